// Pictures every dialog of the add-in in each of its states as a user meets them in one story of
// the stand-in world: a model of the stand-in host, the simulated DOORS of a world file serving
// "Doors.Application" with its real windows, and the add-in's own actions (link, options,
// imports) driven by a user's mouse and keyboard. Everything the pictures show comes from that
// run: forms-gallery.exe FOLDER WORLD saves BMP files, named after the states, into FOLDER.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Capture.h"
#include "addin/MenuActions.h"
#include "addin/OVDoors.h"
#include "addin/frmAbout.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/Utilities.h"
#include "options/frmOptions.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowText.h"
#include "sim/doors/World.h"
#include "sim/doors/win32/DoorsServer.h"
#include "sim/doors/win32/DoorsWindowSet.h"
#include "sim/host/HostModel.h"
#include "support/Steps.h"

namespace torvik::screenshots {
namespace {

using win32::forms::testing::Click;
using win32::forms::testing::ControlWindowOf;
using win32::forms::testing::Do;
using win32::forms::testing::FormWindowOf;
using win32::forms::testing::ListViewRowPoint;
using win32::forms::testing::MouseDown;
using win32::forms::testing::MouseUp;
using win32::forms::testing::Step;
using win32::forms::WindowText;
using win32::forms::testing::Until;

constexpr const char kModule[] = "/EasyStart/Requirements/System Requirements";
// DOORS's windows catch up with the world's timeline this often.
constexpr UINT kWindowPeriodMs = 20;

// Ends with a backslash, so a file name can be appended directly. Set in main before any dialog is
// shown.
std::wstring g_folder;
// Set when a script reports a failure. The gallery goes on with the next dialog, and main turns
// the flag into the exit code.
bool g_failed = false;

void Stuck(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    g_failed = true;
}

void Run(const std::function<void()>& show, std::vector<Step> steps) {
    win32::forms::testing::RunWithUser(show, std::move(steps), Stuck);
}

// Lets the form's timers and paints run for a moment, then saves the picture.
Step Shot(const std::string& form, const std::string& name) {
    // The step is a copyable function whose captures are const, so the count lives behind a shared
    // pointer and all copies use the same one.
    auto waited = std::make_shared<int>(0);
    return [=] {
        // Answers false seven times and takes the picture on the eighth try. The count is not
        // reset, so each picture needs a Shot of its own.
        if (++*waited < 8) return false;
        CaptureForm(FormWindowOf(form), g_folder + win32::Widen(name) + L".bmp");
        return true;
    };
}

Step ClickOn(const std::string& form, const std::string& control) {
    // The window is looked up when the step runs; when the list of steps is built, the dialog does
    // not exist yet.
    return Do([=] { Click(ControlWindowOf(form, control)); });
}

// Waits for the control of an open form to show that text.
Step UntilText(const std::string& form, const std::string& control, const std::string& text) {
    return Until([=] {
        HWND window = ControlWindowOf(form, control);
        return window != nullptr && WindowText(window) == text;
    });
}

Step UntilEnabled(const std::string& form, const std::string& control) {
    return Until([=] {
        HWND window = ControlWindowOf(form, control);
        return window != nullptr && IsWindowEnabled(window);
    });
}

// The row of a list view that shows the text in its first column; -1 when there is none.
int ListViewRow(HWND view, const std::string& text) {
    const std::wstring wide = win32::Widen(text);
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = wide.c_str();
    return static_cast<int>(SendMessageW(view, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

// A click on the row of the options' rules that shows the attribute.
Step ClickRule(const std::string& attribute) {
    return Until([=] {
        HWND view = ControlWindowOf("frmOptions", "lvMappings");
        const int row = view ? ListViewRow(view, attribute) : -1;
        if (row < 0) return false;
        Click(view, ListViewRowPoint(view, row));
        return true;
    });
}

// Waits for a message box of the add-in and presses its OK button, as the user reads it.
Step AnswerMessageBox() {
    return Until([] {
        HWND box = FindWindowW(L"#32770", win32::Widen(ResString(msg::kProductName)).c_str());
        if (box == nullptr) return false;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
    });
}

// DOORS's windows stand where the world puts them; they are moved off the pictures.
BOOL CALLBACK MoveDoorsWindowAway(HWND window, LPARAM) {
    wchar_t name[32];
    const int length = GetClassNameW(window, name, 32);
    if (std::wstring(name, static_cast<std::size_t>(length)) == L"DOORSWindow")
        SetWindowPos(window, nullptr, -4000, -4000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

Step MoveDoorsAway() {
    return Do([] { EnumWindows(MoveDoorsWindowAway, 0); });
}

std::string TempFolderWithSeparator() {
    std::string folder = std::filesystem::temp_directory_path().string();
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

class Apartment {
public:
    Apartment() {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) throw std::runtime_error("COM is not available");
    }
    ~Apartment() { CoUninitialize(); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

// The story: a package of a new model linked with the module while DOORS starts, its options
// confirmed and edited, two imports with changes in DOORS between them, an import of a module
// that DOORS no longer has, and the options of the package once it is locked.
class Story {
public:
    Story(const std::string& worldFile, const std::filesystem::path& modelFile)
        : world_(sim::doors::World::FromFile(worldFile)), model_(OpenNewModel(modelFile)) {
        requirements_ = model_->CreatePackage(model_->FindPackage("Model"), "System Requirements");
        model_->SelectPackage(requirements_.id);
    }

    void AboutBox() {
        frmAbout about;
        Run([&] { about.ShowIt(Repository()); }, {Shot("frmAbout", "about"), ClickOn("frmAbout", "cmdOK")});
    }

    // DOORS starts with no database open, asks for a login and confirms it; its modules are
    // opened only once the module dialog is up.
    void Link() {
        using sim::doors::WindowState;
        // Each state lasts long enough for its picture on a busy machine.
        world_.SetTimeline({{0, WindowState::NoDatabase},
                            {2000, WindowState::Initializing},
                            {4000, WindowState::AwaitingLogin},
                            {6000, WindowState::ConfirmingPassword},
                            {8000, WindowState::Ready}});
        std::vector<std::string> modules;
        for (const sim::doors::Module& module : world_.Modules()) modules.push_back(module.fullName);
        for (const std::string& module : modules) world_.CloseModule(module);
        world_.Start([] { return static_cast<std::uint32_t>(GetTickCount()); }, TempFolderWithSeparator);
        server_.emplace([this] { return world_.NewAutomationObject(); });
        windows_.emplace([this] { return world_.StateNow(); }, kWindowPeriodMs);
        const auto status = [](int message) { return UntilText("frmConnectProgress", "lblStatus", ResString(message)); };
        std::int32_t id = requirements_.id;
        std::string guid = requirements_.guid;
        Run([&] { addin_.Vell_Connect(Repository(), id, guid); },
            {
                status(msg::kNoDatabaseStatus), MoveDoorsAway(), Shot("frmConnectProgress", "connect-progress-no-database"),
                status(msg::kInitializingStatus), MoveDoorsAway(), Shot("frmConnectProgress", "connect-progress-initializing"),
                status(msg::kAwaitingLoginStatus), MoveDoorsAway(), Shot("frmConnectProgress", "connect-progress-login"),
                status(msg::kConfirmingPasswordStatus), MoveDoorsAway(),
                Shot("frmConnectProgress", "connect-progress-confirming"),
                Until([] { return FormWindowOf("frmConnect") != nullptr; }), MoveDoorsAway(),
                Shot("frmConnect", "connect-no-module-open"),
                Do([this, modules] {
                    for (const std::string& module : modules) world_.OpenModule(module, true);
                }),
                UntilEnabled("frmConnect", "cmdOK"), Shot("frmConnect", "connect-modules-open"),
                ClickOn("frmConnect", "cmdOK"),
            });
    }

    // The first Options on the new link confirms the rules it made, then the item's own dialog
    // maps Priority to a tagged value and shows how Status would be combined.
    void EditOptions() {
        Run([&] { RunOptions(addin_.Context(), Repository()); },
            {
                Shot("frmOptions", "options"),
                ClickRule("Created On"),
                Shot("frmOptions", "options-mapped-row-selected"),
                // A long press of the button opens the menu over the button.
                Do([] { MouseDown(ControlWindowOf("frmOptions", "cmdMappings")); }),
                Do([] {}),
                Do([] {}),
                Do([] {}),
                Do([] { MouseUp(ControlWindowOf("frmOptions", "cmdMappings")); }),
                Until([] { return FindWindowW(L"#32768", nullptr) != nullptr; }),
                Shot("frmOptions", "options-mappings-menu"),
                Do([] { PostMessageW(FindWindowW(L"#32768", nullptr), WM_KEYDOWN, VK_ESCAPE, 1); }),
                Until([] { return FindWindowW(L"#32768", nullptr) == nullptr; }),
                ClickOn("frmOptions", "cmdOK"),
                Until([] { return FormWindowOf("frmOptions") != nullptr; }),
                ClickRule("Priority"),
                ClickOn("frmOptions", "cmdMap"),
                Shot("frmMapWizard", "wizard-map"),
                ClickOn("frmMapWizard", "cmdNext"),
                ClickRule("Status"),
                ClickOn("frmOptions", "cmdCombine"),
                Shot("frmMapWizard", "wizard-combine-attribute"),
                ClickOn("frmMapWizard", "cmdNext"),
                Shot("frmMapWizard", "wizard-combine-separator"),
                ClickOn("frmMapWizard", "cmdNext"),
                Shot("frmMapWizard", "wizard-combine-target"),
                ClickOn("frmMapWizard", "cmdCancel"),
                ClickOn("frmOptions", "cmdOK"),
            });
    }

    // The first import, then in DOORS a changed text and priority, a new object and a deleted
    // one, and the second import that shows them.
    void Imports() {
        Run([&] { RunImport(addin_.Context(), Repository()); },
            {UntilEnabled("frmImport", "cmdClose"), ClickOn("frmImport", "cmdClose")});
        world_.SetValue(kModule, 6, "Object Text", "The machine shall offer the programmes Cotton, Synthetics, Wool and Eco.");
        world_.SetValue(kModule, 6, "Priority", "Medium");
        sim::doors::DoorsObject added;
        added.text = "The machine shall signal the end of a programme with a sound.";
        added.values = {{"Priority", "Low"}};
        world_.AddObject(kModule, 4, added);
        world_.RemoveObject(kModule, 3);
        Run([&] { RunImport(addin_.Context(), Repository()); },
            {
                AnswerMessageBox(),  // the count of archived items
                UntilEnabled("frmImport", "cmdClose"),
                Shot("frmImport", "import-complete"),
                Do([] {  // the user scrolls back to the changes
                    HWND list = ControlWindowOf("frmImport", "List1");
                    const std::wstring line = win32::Widen(ResString(msg::kProcessingTrashLine));
                    const LRESULT row = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>(line.c_str()));
                    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
                }),
                Shot("frmImport", "import-changes"),
                ClickOn("frmImport", "cmdClose"),
            });
    }

    // The module was renamed in DOORS: the link names a module that DOORS does not have.
    void ImportOfAModuleThatDoorsDoesNotHave() {
        WriteLinkFile(requirements_.guid, "/EasyStart/Requirements/Retired Requirements");
        Run([&] { RunImport(addin_.Context(), Repository()); },
            {AnswerMessageBox(), UntilEnabled("frmImport", "cmdClose"), Shot("frmImport", "import-failed"),
             ClickOn("frmImport", "cmdClose")});
        WriteLinkFile(requirements_.guid, kModule);
    }

    void LockedOptions() {
        model_->SetPackageLocked(requirements_.id, true);
        Run([&] { ShowOptions(addin_.Context(), Repository(), Repository().PackageFromId(requirements_.id)); },
            {Shot("frmOptions", "options-locked"), ClickOn("frmOptions", "cmdCancel")});
    }

private:
    static std::unique_ptr<sim::HostModel> OpenNewModel(const std::filesystem::path& file) {
        std::filesystem::remove(file);
        return sim::OpenModel(file);
    }

    host::Repository& Repository() { return *model_->Repository(); }

    sim::doors::World world_;
    std::unique_ptr<sim::HostModel> model_;
    sim::CreatedPackage requirements_;
    std::optional<sim::doors::win32::DoorsServer> server_;
    std::optional<sim::doors::win32::DoorsWindowSet> windows_;
    // The add-in as the host keeps it: the DOORS object of the link goes on to the options and
    // the imports, and is let go before DOORS.
    OVDoors addin_;
};

}  // namespace
}  // namespace torvik::screenshots

int main(int argc, char** argv) {
    using namespace torvik::screenshots;
    if (argc != 3) {
        std::fprintf(stderr, "usage: forms-gallery FOLDER WORLD\n");
        return 2;
    }
    g_folder = torvik::win32::Widen(argv[1]) + L"\\";
    try {
        Apartment apartment;
        Story story(argv[2], std::filesystem::path(g_folder) / L"gallery.qdb");
        story.AboutBox();
        story.Link();
        story.EditOptions();
        story.Imports();
        story.ImportOfAModuleThatDoorsDoesNotHave();
        story.LockedOptions();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return g_failed ? 1 : 0;
}
