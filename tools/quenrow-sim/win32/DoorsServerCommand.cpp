// DOORS's own process (`doors-server`, started by the command line): the world of the options,
// served until the command line that started it quits it or ends.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "DemoWorldChanges.h"
#include "DoorsEvents.h"
#include "platform/win32/com/Dispatch.h"
#include "sim/script/Script.h"
#include "sim/win32/DispatchObject.h"
#include "sim/win32/RegisteredClass.h"
#include "win32/Apartment.h"
#include "win32/DoorsProcess.h"
#include "win32/MemoryReport.h"
#include "win32/ServedDoors.h"

namespace torvik::cli::win32 {
namespace {

using sim::win32::Invocation;
using sim::win32::Member;
using torvik::win32::VariantValue;

// What the command line asks of DOORS's process beside the add-in's calls.
class DoorsControl : public sim::win32::DispatchObject<DoorsControl> {
public:
    // The world belongs to ServeDoors and is held by reference, so it must outlive each control
    // object.
    explicit DoorsControl(::torvik::sim::doors::World& world) : world_(world) {}

    static std::span<const Member<DoorsControl>> Members() {
        // Callers find these members by name, so a name or argument count changed here must change
        // in DoorsProcess too. The array's size has to follow the number of entries.
        static constexpr std::array<Member<DoorsControl>, 5> members{{
            {L"SetSink", [](DoorsControl& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 self.SetSink(call.Object(0));
             }, nullptr},
            {L"ListsAsOpen", [](DoorsControl& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 call.Return(ListsAsOpen(self.world_, call.Text(0)));
             }, nullptr},
            {L"ScriptRuns", [](DoorsControl& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 call.Return(static_cast<std::int32_t>(ScriptRuns(self.world_, call.Integer(0))));
             }, nullptr},
            {L"ChangeDemoWorld", [](DoorsControl& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 ::torvik::cli::ChangeDemoWorld(self.world_, call.Text(0));
             }, nullptr},
            {L"Quit", [](DoorsControl& self, const Invocation&) {
                 // The sink is dropped first, while the command line is still waiting in its Quit
                 // call and can take the release. PostQuitMessage just queues WM_QUIT, so this
                 // call can still return before the message loop ends.
                 self.world_.SetRunSink({});
                 PostQuitMessage(0);
             }, nullptr},
        }};
        return members;
    }

private:
    // Each script run's event line goes to the command line while the add-in's call waits.
    void SetSink(IDispatch* object) {
        // Ownership is taken before the null check, so the reference is released on every way out.
        torvik::win32::ComPtr<IDispatch> owned;
        owned.Attach(object);
        if (!owned) throw sim::win32::DispatchFault{DISP_E_TYPEMISMATCH, 0};
        // The world keeps this function, and with it the sink object, until the sink is replaced
        // or cleared. The lambda is mutable because calling through the sink changes the captured
        // object's state.
        world_.SetRunSink([sink = torvik::win32::DispatchObject(std::move(owned), "event sink")](
                              const ::torvik::sim::doors::ScriptRun& run) mutable {
            const headless::Event event = DoorsRunEvent(run);
            sink.Call("Print", VariantValue(event.kind), VariantValue(event.Line()));
        });
    }

    ::torvik::sim::doors::World& world_;
};

// Runs the thread's messages (COM's calls among them) until WM_QUIT or the client's end.
void ServeUntilQuit(HANDLE client) {
    for (;;) {
        // The client handle is object 0, so that result means the command line's process has
        // ended, even if it never sent Quit. A result of one more means that messages are waiting.
        if (MsgWaitForMultipleObjects(1, &client, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) return;
        MSG message;
        // The queue is emptied before waiting again, because the wait wakes for new input and not
        // for messages that were already seen and left behind.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace

// The order of the locals matters, as they are destroyed in reverse: the registered class and the
// served DOORS go before the world they use, and all of them before the apartment closes COM.
void ServeDoors(const GlobalOptions& options, HANDLE ready, HANDLE client) {
    std::optional<MemoryReport> memory;
    if (options.showMemory) memory.emplace("DOORS's process");
    Apartment apartment;
    std::optional<::torvik::sim::doors::World> world = WorldFromOptions(options);
    if (!world) throw headless::ScriptError("doors-server needs a simulated DOORS: give --doors FILE");
    const ServedDoors served(*world);
    const sim::win32::RegisteredClass control(
        kDoorsControlClsid, CLSCTX_LOCAL_SERVER,
        [&world] { return sim::win32::NewDispatch<DoorsControl>(*world); }, "DOORS's process");
    // Set only once both DOORS and the control class are in place, because the command line
    // creates the control as soon as it wakes.
    SetEvent(ready);
    ServeUntilQuit(client);
    // Matters when the client ended without Quit: the sink still holds a COM reference, which has
    // to go while the apartment exists. After Quit it clears an already empty sink.
    world->SetRunSink({});
}

}  // namespace torvik::cli::win32
