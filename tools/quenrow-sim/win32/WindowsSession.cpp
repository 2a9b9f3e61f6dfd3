// The run on Windows: the real desktop in a single-threaded apartment, as the host's user-
// interface thread is; the simulated DOORS as the COM server "Doors.Application" with real
// windows; the library created through COM and handed the model as IDispatch objects.
#include <windows.h>
#include <ole2.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Session.h"
#include "platform/Error.h"
#include "platform/win32/Clipboard.h"
#include "sim/doors/win32/DoorsServer.h"
#include "sim/doors/win32/DoorsWindowSet.h"
#include "sim/host/win32/HostDispatch.h"
#include "platform/win32/com/Utf16.h"
#include "win32/ComAddin.h"
#include "win32/ScriptRunner.h"

namespace torvik::cli {
namespace {

// DOORS's windows catch up with the timeline this often while any message loop runs.
constexpr UINT kWindowPeriodMs = 20;

std::string TempFolderWithSeparator() {
    std::string folder = std::filesystem::temp_directory_path().string();
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

class Apartment {
public:
    Apartment() {
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(result)) throw torvik::Error(static_cast<std::uint32_t>(result), "quenrow-sim", "COM is not available");
    }
    ~Apartment() { CoUninitialize(); }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

class WindowsRunDesktop : public RunDesktop {
public:
    WindowsRunDesktop(const GlobalOptions& options, Session& session)
        : runner_([&session](const headless::Event& event) { session.Print(event); },
                  [&session](const std::string& title, const std::vector<std::string>& lines) {
                      session.NoteProgressWindow(title, lines);
                  },
                  options.idleLimitMs) {
        if (options.showForms)
            throw headless::ScriptError("--show-forms is not supported by the Windows build yet: its dialogs are "
                                        "real windows in the library, whose state the command line cannot read");
        if (!options.appData.empty())
            throw headless::ScriptError("--appdata has no effect on Windows: the library keeps its data in the "
                                        "user's roaming application-data folder");
        // The clipboard is the system's: without --clipboard it keeps what it holds.
        if (!options.clipboardFile.empty())
            torvik::win32::clipboard::SetText(ReadRunFile("--clipboard", options.clipboardFile));
        runner_.Append(UserActions(options));
        // At the end of a run the progress window closes as a user would close it.
        runner_.SetSelfAnsweringButtons({{"frmImport", "cmdClose"}});
        // The library's temporary folder is the process's: TMP and TEMP name it.
        if (!options.temp.empty()) {
            SetEnvironmentVariableW(L"TMP", torvik::win32::Widen(options.temp).c_str());
            SetEnvironmentVariableW(L"TEMP", torvik::win32::Widen(options.temp).c_str());
        }
        if (session.HasDoors()) {
            ::torvik::sim::doors::World& world = session.Doors();
            world.Start([] { return static_cast<std::uint32_t>(GetTickCount()); }, TempFolderWithSeparator);
            server_.emplace([&world] { return world.NewAutomationObject(); });
            windows_.emplace([&world] { return world.StateNow(); }, kWindowPeriodMs);
        }
    }

    void AppendActions(const std::string& script) override { runner_.Append(headless::ParseScript(script)); }
    std::size_t PendingActions() override { return runner_.Pending(); }
    void CheckFailure() override {
        if (runner_.Failure()) throw headless::ScriptError(*runner_.Failure());
    }
    std::string ClipboardText() override { return torvik::win32::clipboard::GetText(); }

private:
    Apartment apartment_;
    win32::ScriptRunner runner_;
    std::optional<::torvik::sim::doors::win32::DoorsServer> server_;
    std::optional<::torvik::sim::doors::win32::DoorsWindowSet> windows_;
};

}  // namespace

void PrepareStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::unique_ptr<RunDesktop> OpenRunDesktop(const GlobalOptions& options, Session& session) {
    return std::make_unique<WindowsRunDesktop>(options, session);
}

std::unique_ptr<AddinClient> NewAddin(Session& session) {
    return win32::NewComAddin(sim::win32::NewRepositoryDispatch(session.Model().Repository()));
}

}  // namespace torvik::cli
