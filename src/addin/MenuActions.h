// The actions behind the add-in's menu items, each in a file of its own. Each action makes the
// dialogs and windows it needs and lets them go when it ends; OVDoors hands each its context.
#pragma once

#include <cstdint>

#include "doors/AddinContext.h"
#include "import/frmImport.h"
#include "platform/Host.h"

namespace torvik {

// Imports the linked module into the selected package, unless the package is locked.
void RunImport(AddinContext& context, host::Repository& repository);
// Shows what an import of the selected package would change, and changes nothing; a locked
// package may be previewed too.
void RunPreview(AddinContext& context, host::Repository& repository);
// Lists the package's elements whose objects are not in the module; no lock check.
void RunExport(AddinContext& context, host::Repository& repository);
// Runs one transfer, kDirectionImport or kDirectionExport, in a new progress window.
void RunTransfer(AddinContext& context, host::Repository& repository, std::int32_t direction);
// Checks and edits the selected package's link options, and imports on "Save and Import".
void RunOptions(AddinContext& context, host::Repository& repository);
// Shows the DOORS object behind the selected element.
void RunLocate(AddinContext& context, host::Repository& repository);

}  // namespace torvik
