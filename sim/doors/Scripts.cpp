/*
 * Answers the module list, view list and object lookup scripts from the simulated world, turning a
 * parameter text into an answer text. Scripts that work on a module start with ScriptModule, which
 * either records the module in the run or leaves an error as the answer, so the caller just
 * returns on nullptr. Failures a script can meet here are thus answers, not exceptions. Listing
 * views puts a module it found closed back as it was, while locating an object leaves the module
 * displayed.
 */
#include "sim/doors/Scripts.h"

#include "sim/doors/Hierarchy.h"
#include "sim/doors/ModuleAccess.h"

namespace torvik::sim::doors {

namespace {

// The number text of script 104: 1 to 9 decimal digits, as the script checks before intOf().
bool ParseAbsoluteNumber(const std::string& text, std::int32_t& number) {
    // Nine digits reach at most 999999999, which fits 32 bits, so the sum below cannot overflow.
    // Leading zeros pass: "007" gives 7.
    if (text.empty() || text.size() > 9) return false;
    number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

}  // namespace

// The text a\~b~c gives "a~b", "c" and "". A backslash before any other character is dropped and
// that character kept; one at the very end vanishes.
std::array<std::string, 3> SplitParameter(std::string_view parameter) {
    std::array<std::string, 3> fields;
    std::size_t field = 0;
    bool escaped = false;
    for (const char c : parameter) {
        if (!escaped && c == '\\') {
            escaped = true;
            continue;
        }
        // The count runs on past the third field, and text found there matches neither branch, so
        // a~b~c~d loses the d.
        if (!escaped && c == '~')
            ++field;
        else if (field < fields.size())
            fields[field] += c;
        escaped = false;
    }
    return fields;
}

Module* ScriptModule(WorldState& world, ScriptRun& run, const std::string& moduleName) {
    Module* module = world.FindModule(moduleName);
    if (module == nullptr)
        run.answer = "Error: Module '" + moduleName + "' not found.";
    else
        run.module = module->fullName;
    return module;
}

std::string ViewNotAvailable(const std::string& viewName) {
    return "Error: View '" + viewName + "' not available.";
}

void ListModules(WorldState& world, ScriptRun& run) {
    run.answer.clear();
    for (const Module& module : world.modules)
        if (IsListedAsOpen(module)) run.answer += module.fullName + "\n";
}

void ListViews(WorldState& world, ScriptRun& run) {
    Module* module = ScriptModule(world, run, run.parameter);
    if (module == nullptr) return;
    // Only a module found closed is opened and closed again; closing one that was already open
    // would change what the user sees.
    run.openedHidden = !module->open;
    if (run.openedHidden) OpenHidden(*module);
    run.answer = std::string(kStandardView) + "\n";
    for (const View& view : module->views) run.answer += view.name + "\n";
    if (run.openedHidden) Close(*module);
}

void LocateObject(WorldState& world, ScriptRun& run) {
    const auto [moduleName, numberText, viewName] = SplitParameter(run.parameter);
    Module* module = ScriptModule(world, run, moduleName);
    if (module == nullptr) return;
    OpenDisplayed(*module);
    // The display comes first, so the module stays displayed even when the view or the object then
    // fails.
    if (!viewName.empty() && LoadView(*module, viewName) != ViewLoad::Loaded) {
        run.answer = ViewNotAvailable(viewName);
        return;
    }
    std::int32_t number = 0;
    // A malformed number and an unknown one get the same answer, and the current object stays as
    // it was.
    if (!ParseAbsoluteNumber(numberText, number) ||
        FindObject(*module, number) == module->objects.size()) {
        run.answer = "Error: Object ID '" + numberText + "' not found in DOORS Module.";
        return;
    }
    run.answer.clear();
    module->currentObject = number;
    run.located = number;
}

}  // namespace torvik::sim::doors
