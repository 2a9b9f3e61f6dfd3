// The two directions of a transfer once both documents are read.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/CellTable.h"

namespace torvik {

class frmImport;
class OVDoc;
class Options;

// Brings the linked package in line with the module: `values` its objects, `parentRows` the
// row of each one's parent as CheckModuleContent resolved it.
void Synchronize(frmImport& frm, std::int16_t fieldCount, const CellTable& values,
                 const std::vector<std::optional<int>>& parentRows, const CellTable& records, OVDoc& ovDoc,
                 Options& options);

// Lists the package's imported elements whose objects are not in the module; writes nothing.
void CompareForExport(frmImport& frm, const CellTable& values, const CellTable& records);

}  // namespace torvik
