// The run on Windows: the real desktop in a single-threaded apartment, as the host's user-
// interface thread is; the simulated DOORS as the COM server "Doors.Application" with real
// windows, in a process of its own or (--doors-in-process) in this one; the library created through
// COM and handed the model as IDispatch objects.
#include <windows.h>
#include <ole2.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Session.h"
#include "platform/Error.h"
#include "platform/win32/Clipboard.h"
#include "sim/host/win32/HostDispatch.h"
#include "platform/win32/com/Utf16.h"
#include "win32/Apartment.h"
#include "win32/ComAddin.h"
#include "win32/DoorsProcess.h"
#include "win32/MemoryReport.h"
#include "win32/ScriptRunner.h"
#include "win32/ServedDoors.h"

namespace torvik::cli {
namespace {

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
        // After TMP and TEMP: DOORS's own process has the same temporary folder.
        if (options.doorsProcess && (!options.doorsWorld.empty() || options.generatedObjects > 0))
            separate_.emplace(options, session);
        else if (session.HasDoors())
            served_.emplace(session.Doors());
        if (options.showMemory) memory_.emplace("quenrow-sim");
    }

    void AppendActions(const std::string& script) override { runner_.Append(headless::ParseScript(script)); }
    std::size_t PendingActions() override { return runner_.Pending(); }
    void CheckFailure() override {
        if (runner_.Failure()) throw headless::ScriptError(*runner_.Failure());
    }
    std::string ClipboardText() override { return torvik::win32::clipboard::GetText(); }
    SeparateDoors* SeparateDoorsProcess() override { return separate_ ? &*separate_ : nullptr; }

private:
    win32::Apartment apartment_;
    win32::ScriptRunner runner_;
    std::optional<win32::ServedDoors> served_;
    std::optional<win32::DoorsProcess> separate_;
    std::optional<win32::MemoryReport> memory_;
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
