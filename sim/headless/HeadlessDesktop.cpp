// The headless desktop's configuration and its plain desktop services.
#include <filesystem>
#include <iterator>
#include <system_error>

#include "sim/headless/DesktopState.h"

namespace torvik::headless {

using platform::FolderStatus;
using platform::WindowHandle;

namespace {

// Asks the window source afresh on each call, so a window found once can be gone or changed at a
// later virtual time. The first entry with the handle wins. With no source or no match the result
// is empty, which the callers below turn into an empty name, false or 0.
std::optional<Window> FindWindow(const detail::DesktopState& state, WindowHandle handle) {
    if (!state.windowSource) return std::nullopt;
    // The list is a temporary that dies with the loop, so the match can be moved out instead of
    // copied.
    for (Window& window : state.windowSource(static_cast<std::uint32_t>(state.now)))
        if (window.handle == handle) return std::move(window);
    return std::nullopt;
}

std::string PointerName(platform::Pointer pointer) {
    switch (pointer) {
        case platform::Pointer::Default: return "default";
        case platform::Pointer::Hourglass: return "hourglass";
        case platform::Pointer::ArrowHourglass: return "arrow-hourglass";
    }
    return "default";
}

}  // namespace

// Built on the first call, so code that runs during static initialization can use it too.
HeadlessDesktop& Desktop() {
    static HeadlessDesktop desktop;
    return desktop;
}

// Serves the member initializer as well as Reset, so a new desktop and a reset one start from the
// same state.
std::shared_ptr<detail::DesktopState> HeadlessDesktop::MakeState(std::uint32_t startMs) {
    return std::make_shared<detail::DesktopState>(startMs);
}

// Swaps in a new state instead of clearing fields, so whatever was configured before the call must
// be set again. RunModal holds its own pointer to the old state, which therefore lives on until
// that form's loop ends.
void HeadlessDesktop::Reset(std::uint32_t startMs) { state_ = MakeState(startMs); }

void HeadlessDesktop::SetScript(std::vector<Action> actions) {
    state_->script.assign(std::make_move_iterator(actions.begin()),
                          std::make_move_iterator(actions.end()));
}

// Queues behind what is still pending: with a and b left, appending c gives a, b, c, whereas
// SetScript drops a and b.
void HeadlessDesktop::AppendScript(std::vector<Action> actions) {
    state_->script.insert(state_->script.end(), std::make_move_iterator(actions.begin()),
                          std::make_move_iterator(actions.end()));
}

std::size_t HeadlessDesktop::PendingActions() const { return state_->script.size(); }

// "/home/u//" becomes "/home/u", while "/" stays because a single character is not removed. An
// empty root stays empty, which AppDataFolder reads as the default folder.
void HeadlessDesktop::SetAppDataRoot(std::string root) {
    // The shell names the folder without a trailing separator.
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    state_->appDataRoot = std::move(root);
}

void HeadlessDesktop::SetAppDataStatus(FolderStatus status) { state_->appDataStatus = status; }
// An empty folder becomes the separator alone, not a return to the default; from here on
// TempFolder gives the set value until Reset.
void HeadlessDesktop::SetTempFolder(std::string folder) {
    // The seam promises a trailing separator; callers append file names to the folder as it is.
    if (folder.empty() || folder.back() != platform::kPathSeparator) folder += platform::kPathSeparator;
    state_->tempFolder = std::move(folder);
}
void HeadlessDesktop::SetLibraryFolder(std::string folder) {
    state_->libraryFolder = std::move(folder);
}

void HeadlessDesktop::SetWindowSource(std::function<std::vector<Window>(std::uint32_t)> source) {
    state_->windowSource = std::move(source);
}

void HeadlessDesktop::SetInitialForegroundWindow(WindowHandle window) {
    state_->foreground = window;
}
// Step fails the run only when the summed idle time exceeds this: with 60000, a wait that brings
// the sum to exactly 60000 still goes on.
void HeadlessDesktop::SetIdleLimitMs(std::uint32_t ms) { state_->idleLimitMs = ms; }

void HeadlessDesktop::SetEventSink(std::function<void(const Event&)> sink) {
    state_->eventSink = std::move(sink);
}

void HeadlessDesktop::SetFormCloseHook(std::function<void(const platform::Form&)> hook) {
    state_->formCloseHook = std::move(hook);
}

void HeadlessDesktop::SetFormChangeHook(std::function<void(const platform::Form&)> hook) {
    state_->formChangeHook = std::move(hook);
}

// Also runs when the idle limit is exceeded, since FailStuck serves both cases.
void HeadlessDesktop::SetStuckHook(std::function<void(const platform::Form&)> hook) {
    state_->stuckHook = std::move(hook);
}

// The order matters: SelfAnswer takes the first entry whose button can be pressed, and only after
// the script and the timers have offered nothing.
void HeadlessDesktop::SetSelfAnsweringButtons(std::vector<SelfAnsweringButton> buttons) {
    state_->selfAnswering = std::move(buttons);
}

void HeadlessDesktop::SetRefreshHook(std::function<void(const platform::Control&)> hook) {
    state_->refreshHook = std::move(hook);
}

void HeadlessDesktop::Refresh(const platform::Control& control) {
    if (state_->refreshHook) state_->refreshHook(control);
}

const std::vector<Event>& HeadlessDesktop::Events() const { return state_->events; }
void HeadlessDesktop::ClearEvents() { state_->events.clear(); }
void HeadlessDesktop::Record(Event event) { state_->Record(std::move(event)); }
// The state counts in 64 bits and this keeps the low 32, so the tick count after 4294967295 is 0.
std::uint32_t HeadlessDesktop::Now() const { return static_cast<std::uint32_t>(state_->now); }
PointerPosition HeadlessDesktop::MousePointer() const { return state_->pointer; }
const std::optional<std::string>& HeadlessDesktop::Failure() const { return state_->failure; }

void HeadlessDesktop::ClipboardClear() { state_->clipboard.clear(); }
void HeadlessDesktop::ClipboardSetText(const std::string& text) { state_->clipboard = text; }
std::string HeadlessDesktop::ClipboardGetText() { return state_->clipboard; }

// The list is fetched once, so the visitor sees a fixed set of handles even if it lets time pass;
// a false from it ends the enumeration.
void HeadlessDesktop::EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) {
    if (!state_->windowSource) return;
    for (const Window& window : state_->windowSource(Now()))
        if (!visit(window.handle)) return;
}

std::string HeadlessDesktop::WindowClassName(WindowHandle window) {
    const std::optional<Window> found = FindWindow(*state_, window);
    return found ? found->className : std::string();
}

bool HeadlessDesktop::IsWindowVisible(WindowHandle window) {
    const std::optional<Window> found = FindWindow(*state_, window);
    return found && found->visible;
}

std::uint32_t HeadlessDesktop::WindowStyle(WindowHandle window) {
    const std::optional<Window> found = FindWindow(*state_, window);
    return found ? found->style : 0;
}

WindowHandle HeadlessDesktop::ForegroundWindow() { return state_->foreground; }

// The handle is stored without a look at the window source, so ForegroundWindow answers it even
// when no such window is listed.
void HeadlessDesktop::SetForegroundWindow(WindowHandle window) {
    state_->foreground = window;
    state_->Record({"foreground", {{"window", std::to_string(window)}}});
}

void HeadlessDesktop::MinimizeWindow(WindowHandle window) {
    state_->Record({"minimize", {{"window", std::to_string(window)}}});
}

std::uint32_t HeadlessDesktop::TickCount() { return Now(); }

void HeadlessDesktop::SetPointer(platform::Pointer pointer) {
    state_->Record({"pointer", {{"shape", PointerName(pointer)}}});
}

// Pending messages are the runner's business: the add-in is busy in a handler, and nothing is
// delivered before the handler returns.
void HeadlessDesktop::DoEvents() {}

void HeadlessDesktop::ShowHelp(const std::string& helpFile, std::int32_t topic) {
    state_->Record({"help", {{"file", helpFile}, {"topic", std::to_string(topic)}}});
}

void HeadlessDesktop::ExploreSelect(const std::string& path) {
    state_->Record({"explorer", {{"select", path}}});
}

platform::FolderAnswer HeadlessDesktop::AppDataFolder() {
    detail::DesktopState& state = *state_;
    if (state.appDataStatus != FolderStatus::Ok) return {state.appDataStatus, {}};
    const std::string root =
        state.appDataRoot.empty() ? state.scratch.Path() + "appdata" : state.appDataRoot;
    // With an error code these calls report failure instead of throwing. The result of the
    // creation is ignored because an existing folder also yields false; the directory test
    // decides, so a plain file at that path gives Failed.
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (!std::filesystem::is_directory(root, error)) return {FolderStatus::Failed, {}};
    return {FolderStatus::Ok, root};
}

std::string HeadlessDesktop::TempFolder() {
    return state_->tempFolder ? *state_->tempFolder : state_->scratch.Path();
}

std::string HeadlessDesktop::LibraryFolder() { return state_->libraryFolder; }

void HeadlessDesktop::SetSetting(const std::string& name, std::string value) {
    state_->settings[name] = std::move(value);
}

// A setting stored as empty text comes back as empty text; only a name that was not set gives
// nothing.
std::optional<std::string> HeadlessDesktop::Setting(const std::string& name) {
    const auto found = state_->settings.find(name);
    if (found == state_->settings.end()) return std::nullopt;
    return found->second;
}

}  // namespace torvik::headless
