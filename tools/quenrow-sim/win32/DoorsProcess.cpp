/*
 * Runs the simulated DOORS by starting this same executable as doors-server and talking to it
 * through COM. The constructor passes two inherited handles on the command line, an event that the
 * new process sets once it serves and a handle by which it notices that this process has ended. It
 * then creates the control object and gives it an EventSink. From there calls go both ways:
 * queries go out by name through the control, and event lines come back through the sink. The
 * destructor asks the process to quit and waits for it.
 */
#include "win32/DoorsProcess.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Results.h"
#include "sim/script/Script.h"
#include "sim/win32/DispatchObject.h"

namespace torvik::cli::win32 {
namespace {

using sim::win32::Invocation;
using sim::win32::Member;
using torvik::win32::UniqueKernelHandle;
using torvik::win32::VariantValue;

// How long DOORS's process may take to end once asked to quit.
constexpr DWORD kQuitWaitMs = 30000;

// DOORS's process prints its script runs' events here, as they happen.
class EventSink : public sim::win32::DispatchObject<EventSink> {
public:
    // Keeps a plain reference, so the session must outlive every use of the sink by DOORS's
    // process.
    explicit EventSink(Session& session) : session_(session) {}

    static std::span<const Member<EventSink>> Members() {
        static constexpr std::array<Member<EventSink>, 1> members{{
            {L"Print", [](EventSink& self, const Invocation& call) {
                 // The event's kind comes first and its finished line second, the order in which
                 // DoorsControl's run sink sends them.
                 call.ExpectArguments(2);
                 self.session_.PrintLine(call.Text(0), call.Text(1));
             }, nullptr},
        }};
        return members;
    }

private:
    Session& session_;
};

// One argument as the C runtime's parser reads it back: quoted, a quote escaped, and the
// backslashes before a quote doubled.
std::string Quoted(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    // Backslashes at the end stand before the closing quote; undoubled, the last would escape it
    // and the argument would run on into the next.
    quoted.append(backslashes * 2, '\\');
    return quoted + '"';
}

// An inherited handle has the same value in the child process, so its number as text is enough to
// name it there.
std::string HandleText(HANDLE handle) { return std::to_string(reinterpret_cast<std::uintptr_t>(handle)); }

std::string ServerCommandLine(const GlobalOptions& options, HANDLE ready, HANDLE client) {
    std::array<char, MAX_PATH> self{};
    GetModuleFileNameA(nullptr, self.data(), static_cast<DWORD>(self.size()));
    std::vector<std::string> arguments{self.data()};
    // Options that shape the world go before the doors-server command because they belong to the
    // whole program, while --ready and --client follow it as its own. Any new option that changes
    // the world must be added here too, or the two processes will differ.
    if (!options.doorsWorld.empty()) arguments.insert(arguments.end(), {"--doors", options.doorsWorld});
    if (options.generatedObjects > 0)
        arguments.insert(arguments.end(), {"--generated-module", std::to_string(options.generatedObjects)});
    if (options.generatedChanges > 0) {
        std::array<char, 32> fraction{};  // the shortest text that reads back as the same number
        // The text is not null-terminated, so it is cut at the returned end pointer. It does not
        // depend on the locale: 0.25 is written with a point everywhere.
        const auto written = std::to_chars(fraction.data(), fraction.data() + fraction.size(), options.generatedChanges);
        arguments.insert(arguments.end(), {"--generated-changes", std::string(fraction.data(), written.ptr)});
    }
    if (options.showMemory) arguments.push_back("--show-memory");
    arguments.insert(arguments.end(), {"doors-server", "--ready", HandleText(ready), "--client", HandleText(client)});
    std::string line;
    for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + Quoted(argument);
    return line;
}

// Suits calls that signal failure with a null handle. It has to come straight after the failing
// call, while GetLastError still tells why that call failed.
UniqueKernelHandle Checked(HANDLE handle, const char* what) {
    if (handle == nullptr) throw torvik::win32::ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), what);
    return UniqueKernelHandle(handle);
}

}  // namespace

DoorsProcess::DoorsProcess(const GlobalOptions& options, Session& session) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    // The event is manual-reset and starts unset, so it stays set once DOORS's process has
    // signalled it.
    const UniqueKernelHandle ready = Checked(CreateEventW(&inherited, TRUE, FALSE, nullptr), "DOORS's process");
    HANDLE self = nullptr;
    // GetCurrentProcess returns a pseudo handle that means "the calling process" wherever it is
    // used, so the child would end up watching itself. The duplicate is a real, inheritable
    // handle, with no more than the right to wait on it.
    DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self, SYNCHRONIZE, TRUE, 0);
    const UniqueKernelHandle client = Checked(self, "DOORS's process");

    std::string commandLine = ServerCommandLine(options, ready.Get(), client.Get());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Handle inheritance is switched on here; without it the numbers on the command line would
    // mean nothing in the child.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
        throw torvik::win32::ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), "DOORS's process");
    const UniqueKernelHandle thread(started.hThread);
    process_.Reset(started.hProcess);

    const std::array<HANDLE, 2> waits{ready.Get(), process_.Get()};
    // The process handle is waited on as well, so a child that fails early ends the wait rather
    // than leaving it to last for ever. If both are signalled, the lower index wins and the event
    // counts.
    if (WaitForMultipleObjects(2, waits.data(), FALSE, INFINITE) != WAIT_OBJECT_0) {
        DWORD status = 0;
        GetExitCodeProcess(process_.Get(), &status);
        throw headless::ScriptError("DOORS's process ended before it served DOORS (exit status " +
                                    std::to_string(status) + ")");
    }
    torvik::win32::ComPtr<IDispatch> control;
    // Can follow at once, since the process registers this class before it sets the ready event.
    const HRESULT created =
        CoCreateInstance(kDoorsControlClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(control.GetAddressOf()));
    if (FAILED(created)) throw torvik::win32::ErrorFromHResult(created, "DOORS's process");
    control_.emplace(std::move(control), "DOORS's process");
    torvik::win32::ComPtr<IDispatch> sink;
    // Attach takes over the new object's first reference without adding another.
    sink.Attach(sim::win32::NewDispatch<EventSink>(session));
    control_->Call("SetSink", VariantValue(sink.Get()));
}

DoorsProcess::~DoorsProcess() {
    if (control_) {
        try {
            // The call fails when the process has already ended. The error is swallowed because an
            // exception must not leave a destructor.
            control_->Call("Quit");
        } catch (const torvik::Error&) {
            // The process is gone already, or ends below.
        }
        // The control is released before the wait, while the other process may still be there to
        // hear of it.
        control_.reset();
    }
    // A process that has not ended within the 30000 ms is ended by force, with exit status 1.
    if (WaitForSingleObject(process_.Get(), kQuitWaitMs) != WAIT_OBJECT_0) TerminateProcess(process_.Get(), 1);
}

bool DoorsProcess::ListsAsOpen(const std::string& modulePath) {
    return torvik::win32::AsBoolean(control_->Call("ListsAsOpen", VariantValue(modulePath)), "ListsAsOpen");
}

std::size_t DoorsProcess::ScriptRuns(int script) {
    // The count travels as a 32-bit integer, the type that the ScriptRuns member at the other end
    // returns.
    return static_cast<std::size_t>(
        torvik::win32::AsInt32(control_->Call("ScriptRuns", VariantValue(std::int32_t{script})), "ScriptRuns"));
}

void DoorsProcess::ChangeDemoWorld(const std::string& change) {
    control_->Call("ChangeDemoWorld", VariantValue(change));
}

}  // namespace torvik::cli::win32
