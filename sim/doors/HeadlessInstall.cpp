// The world on the headless desktop: its windows as the desktop's window source, and its
// automation class in the desktop's registry.
#include "sim/doors/DoorsApplication.h"
#include "sim/doors/DoorsWindows.h"
#include "sim/doors/World.h"
#include "sim/doors/WorldState.h"

namespace torvik::sim::doors {

namespace {

// The one world whose class and windows are registered, so that a world going away unregisters
// only what is its own.
const WorldState* installedWorld = nullptr;

}  // namespace

void World::Install(torvik::headless::HeadlessDesktop& desktop) {
    Uninstall();
    Start([&desktop] { return desktop.Now(); }, [&desktop] { return desktop.TempFolder(); });
    installedWorld = state_.get();
    const std::weak_ptr<WorldState> weak = state_;
    desktop.SetWindowSource([weak](std::uint32_t nowMs) {
        const std::shared_ptr<WorldState> world = weak.lock();
        if (world == nullptr) return std::vector<torvik::headless::Window>{};
        return WindowsIn(StateAt(world->timeline, nowMs - world->startedAtMs));
    });
    torvik::headless::RegisterAutomationClass(kAutomationClassName, [weak] { return NewAutomationObject(weak); });
    const WorldState* self = state_.get();
    state_->uninstall = [&desktop, self] {
        if (installedWorld != self) return;
        desktop.SetWindowSource({});
        torvik::headless::RegisterAutomationClass(kAutomationClassName, {});
        installedWorld = nullptr;
    };
}

}  // namespace torvik::sim::doors
