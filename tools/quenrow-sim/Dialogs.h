// The add-in's dialogs as the command line knows them: to list them, and to refuse at once a
// user action for a form that no dialog has.
#pragma once

#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "sim/script/Script.h"

namespace torvik::cli {

// Every dialog of the add-in, as it stands before it is shown.
std::vector<std::unique_ptr<platform::Form>> AllDialogs();

// Throws a ScriptError naming the first action for a form that no dialog has, with the forms
// that there are.
void CheckDialogNames(const std::vector<headless::Action>& actions);

}  // namespace torvik::cli
