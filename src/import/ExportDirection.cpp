// The export direction: lists the package's imported elements whose objects are not in the
// module. It writes nothing, neither to DOORS nor to the model.
#include "common/Messages.h"
#include "common/Resources.h"
#include "import/IdIndex.h"
#include "import/Synchronize.h"
#include "import/TableColumns.h"
#include "import/frmImport.h"

namespace torvik {

void CompareForExport(frmImport& frm, const CellTable& values, const CellTable& records) {
    // Two objects with the same identifier (letter case ignored) end the run here.
    IdIndex moduleIds;
    for (int i = 1; i < values.Rows(); ++i) moduleIds.Add(values.At(i, kIdentifierColumn).Text(), i);
    for (int j = 1; j < records.Rows(); ++j) {
        const std::string identifier = records.At(j, kIdentifierColumn).Text();
        if (!moduleIds.Find(identifier)) frm.Progress("   " + ResFormat(msg::kNewLine, {identifier}));
    }
    frm.cmdClose.enabled = true;
    frm.Progress(ResString(msg::kCompleteLine));
    frm.Progress("");
}

}  // namespace torvik
