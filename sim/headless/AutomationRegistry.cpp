// Automation classes of the stand-in world, created by their class names.
#include <map>

#include "platform/Error.h"
#include "sim/headless/Headless.h"

namespace torvik {

namespace {

using Factory = std::function<std::shared_ptr<platform::DoorsAutomation>()>;

// The number that the system gives for a class name that nothing is registered under.
constexpr std::uint32_t kInvalidClassString = 0x800401F3u;

std::map<std::string, Factory>& Registry() {
    static std::map<std::string, Factory> registry;
    return registry;
}

}  // namespace

void headless::RegisterAutomationClass(const std::string& className, Factory factory) {
    if (factory)
        Registry()[className] = std::move(factory);
    else
        Registry().erase(className);
}

std::shared_ptr<platform::DoorsAutomation> platform::CreateAutomationObject(
    const std::string& className) {
    const auto found = Registry().find(className);
    if (found == Registry().end())
        throw Error(kInvalidClassString, "CreateAutomationObject", "Invalid class string");
    return found->second();
}

}  // namespace torvik
