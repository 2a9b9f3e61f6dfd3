// The dialogs as a person learns them on the command line: the catalogue of every dialog and
// its controls, and one dialog's state at a moment, as event lines.
#pragma once

#include <string>
#include <vector>

#include "platform/Forms.h"
#include "sim/headless/Headless.h"

namespace torvik::cli {

// Per dialog "form name=… caption=… actions=…", then per control "control form=… name=…
// kind=… caption=… actions=…" (a menu item names its menu instead of actions).
std::vector<headless::Event> FormCatalogue();
// The same catalogue as a Markdown page (docs/forms.md is this page).
std::string FormCatalogueMarkdown();

// "form-state form=… caption=…", then per control "control-state form=… control=… kind=…
// caption=… enabled=… visible=…" with its text and selection where it has them, and per row of
// a list "row form=… control=… index=… text=…" with selected=true on the selected rows.
std::vector<headless::Event> FormState(const platform::Form& form);

}  // namespace torvik::cli
