// Shows every dialog of the add-in in each of its states, as the add-in's own code sets them up,
// and saves a picture of each: forms-gallery.exe FOLDER (BMP files, named after the states).
#include <windows.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Capture.h"
#include "addin/frmAbout.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "doors/DoorsApp.h"
#include "doors/frmConnect.h"
#include "doors/frmConnectProgress.h"
#include "import/frmImport.h"
#include "options/frmMapWizard.h"
#include "options/frmOptions.h"
#include "platform/win32/com/Utf16.h"
#include "support/LinkedPackage.h"
#include "support/Steps.h"

namespace torvik::screenshots {
namespace {

using win32::forms::testing::Click;
using win32::forms::testing::LinkedPackage;
using win32::forms::testing::MemoryPackage;
using win32::forms::testing::MemoryRepository;
using win32::forms::testing::ScriptedDoors;
using win32::forms::testing::ControlWindowOf;
using win32::forms::testing::Do;
using win32::forms::testing::FormWindowOf;
using win32::forms::testing::ListViewRowPoint;
using win32::forms::testing::MouseDown;
using win32::forms::testing::MouseUp;
using win32::forms::testing::Step;

std::wstring g_folder;
bool g_failed = false;

void Show(platform::Form& form, std::vector<Step> steps) {
    win32::forms::testing::ShowWithUser(form, std::move(steps), [](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        g_failed = true;
    });
}

void Run(const std::function<void()>& show, std::vector<Step> steps) {
    win32::forms::testing::RunWithUser(show, std::move(steps), [](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        g_failed = true;
    });
}

// Lets the form's timers and paints run for a moment, then saves the picture.
Step Shot(const std::string& form, const std::string& name) {
    auto waited = std::make_shared<int>(0);
    return [=] {
        if (++*waited < 8) return false;
        CaptureForm(FormWindowOf(form), g_folder + win32::Widen(name) + L".bmp");
        return true;
    };
}

Step ClickOn(const std::string& form, const std::string& control) {
    return Do([=] { Click(ControlWindowOf(form, control)); });
}

// A top-level window of DOORS's class with the style of one of its states, off the screen.
class DoorsWindow {
public:
    DoorsWindow(DWORD style, bool visible) {
        static const ATOM registered = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.lpszClassName = L"DOORSWindow";
            return RegisterClassW(&windowClass);
        }();
        (void)registered;
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"DOORSWindow", L"DOORS", WS_POPUP | style | (visible ? WS_VISIBLE : 0),
                                  -4000, -4000, 100, 100, nullptr, nullptr, nullptr, nullptr);
    }
    DoorsWindow(const DoorsWindow&) = delete;
    DoorsWindow& operator=(const DoorsWindow&) = delete;
    ~DoorsWindow() { DestroyWindow(window_); }

private:
    HWND window_;
};

void AboutBox() {
    MemoryRepository repository;
    frmAbout about;
    Run([&] { about.ShowIt(repository); }, {Shot("frmAbout", "about"), ClickOn("frmAbout", "cmdOK")});
}

void ConnectionProgress() {
    std::unique_ptr<DoorsWindow> doors;
    frmConnectProgress dialog;
    Run([&] { dialog.GetDoors(); }, {
        Shot("frmConnectProgress", "connect-progress-no-database"),
        Do([&] { doors = std::make_unique<DoorsWindow>(0x04000000, true); }),
        Shot("frmConnectProgress", "connect-progress-initializing"),
        Do([&] { doors = std::make_unique<DoorsWindow>(0x04C80000, true); }),
        Shot("frmConnectProgress", "connect-progress-login"),
        Do([&] { doors = std::make_unique<DoorsWindow>(0x04C80000, false); }),
        Shot("frmConnectProgress", "connect-progress-confirming"),
        ClickOn("frmConnectProgress", "cmdCancel"),
        });
}

void ModuleSelection(ScriptedDoors& doors) {
    doors.answer.clear();
    frmConnect dialog;
    Show(dialog, {
        Shot("frmConnect", "connect-no-module-open"),
        Do([&] { doors.answer = "/Aircraft/System Requirements\n/Aircraft/Stakeholder Needs\n/Aircraft/Test Cases\n"; }),
        Shot("frmConnect", "connect-modules-open"),
        ClickOn("frmConnect", "cmdCancel"),
    });
}

// The progress window without its run: the gallery writes the lines that a run writes.
class ProgressWindow : public frmImport {
public:
    void Form_Load() override {
        frmImport::Form_Load();
        Timer1.enabled = false;
    }
};

void WriteImportLines(frmImport& window) {
    window.Progress(ResString(msg::kConnectingLine));
    window.Progress(ResString(msg::kCheckingModuleLine));
    window.Progress(ResString(msg::kCheckingPackageLine));
    window.Progress(ResString(msg::kComparingLine));
    window.Progress(ResString(msg::kProcessingTrashLine));
    window.Progress("   " + ResFormat(msg::kArchivedLine, {"2.3-4"}));
    window.Progress(ResString(msg::kSynchronizingLine));
    window.ProgressModify("SR-12", "Name: 2.1: Wheel brakes -> 2.1: Wheel brake system");
    window.ProgressModify("SR-12", "Notes changed");
    window.ProgressModify("SR-14", "Name: 2.1-3 -> 2.2-1");
    window.Progress("   " + ResFormat(msg::kNewLine, {"SR-31"}));
}

void ImportProgress() {
    ProgressWindow running;
    Show(running, {
        Do([&] { WriteImportLines(running); }),
        Shot("frmImport", "import-running"),
        Do([&] {
            running.Progress(ResString(msg::kHierarchyLine));
            running.Progress(ResString(msg::kUpdatingUiLine));
            running.Progress(ResString(msg::kCompleteLine));
            running.Progress("");
            running.cmdClose.enabled = true;
            running.cmdClose.Refresh();
        }),
        Shot("frmImport", "import-complete"),
        ClickOn("frmImport", "cmdClose"),
    });
    ProgressWindow failed;
    failed.Direction = kDirectionExport;
    Show(failed, {
        Do([&] {
            failed.Progress(ResString(msg::kConnectingLine));
            failed.Progress(ResString(msg::kCheckingModuleLine));
            failed.Progress(ResFormat(msg::kErrorLine, {"Module '/Aircraft/Retired' not found."}));
            failed.Progress("Error Encountered. Process aborted.");
            failed.cmdClose.enabled = true;
            failed.cmdClose.Refresh();
        }),
        Shot("frmImport", "export-failed"),
        ClickOn("frmImport", "cmdClose"),
    });
}

void OptionsDialog() {
    MemoryRepository repository;
    const std::shared_ptr<MemoryPackage> package = LinkedPackage();
    Run([&] { ShowOptions(repository, package); },
        {
            Shot("frmOptions", "options"),
            Do([] {
                HWND view = ControlWindowOf("frmOptions", "lvMappings");
                Click(view, ListViewRowPoint(view, 2));
            }),
            Shot("frmOptions", "options-mapped-row-selected"),
            // A long press of the button opens the menu over the button.
            Do([] { MouseDown(ControlWindowOf("frmOptions", "cmdMappings")); }),
            Do([] {}),
            Do([] {}),
            Do([] {}),
            Do([] { MouseUp(ControlWindowOf("frmOptions", "cmdMappings")); }),
            [] { return FindWindowW(L"#32768", nullptr) != nullptr; },
            Shot("frmOptions", "options-mappings-menu"),
            Do([] { PostMessageW(FindWindowW(L"#32768", nullptr), WM_KEYDOWN, VK_ESCAPE, 1); }),
            [] { return FindWindowW(L"#32768", nullptr) == nullptr; },
            ClickOn("frmOptions", "cmdCancel"),
        });
    package->element->locked = true;
    Run([&] { ShowOptions(repository, package); },
        {Shot("frmOptions", "options-locked"), ClickOn("frmOptions", "cmdCancel")});
}

void MappingWizard() {
    const std::shared_ptr<MemoryPackage> package = LinkedPackage();
    Options options;
    options.Load(package);
    const auto priority = static_cast<std::int16_t>(options.FindAttribute("Priority"));
    Run([&] { DoWizard(options, priority, false); },
        {Shot("frmMapWizard", "wizard-map"), ClickOn("frmMapWizard", "cmdCancel")});
    Run([&] { DoWizard(options, priority, true); },
        {
            Shot("frmMapWizard", "wizard-combine-attribute"),
            ClickOn("frmMapWizard", "cmdNext"),
            Shot("frmMapWizard", "wizard-combine-separator"),
            ClickOn("frmMapWizard", "cmdNext"),
            Shot("frmMapWizard", "wizard-combine-target"),
            ClickOn("frmMapWizard", "cmdCancel"),
        });
}

}  // namespace
}  // namespace torvik::screenshots

int main(int argc, char** argv) {
    using namespace torvik::screenshots;
    if (argc != 2) {
        std::fprintf(stderr, "usage: forms-gallery FOLDER\n");
        return 2;
    }
    g_folder = torvik::win32::Widen(argv[1]) + L"\\";
    auto doors = std::make_shared<ScriptedDoors>();
    torvik::DoorsApp = doors;
    try {
        AboutBox();
        ConnectionProgress();
        ModuleSelection(*doors);
        ImportProgress();
        OptionsDialog();
        MappingWizard();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return g_failed ? 1 : 0;
}
