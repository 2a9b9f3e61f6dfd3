// One DOORS module as the export script wrote it: the values of the mapped fields per object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/CellTable.h"
#include "platform/Error.h"
#include "platform/Host.h"
#include "import/ExportReader.h"

namespace torvik {

class Options;

// The export file cannot be read: it does not parse, even after repair, or it lacks the
// parts that every export holds.
inline constexpr std::uint32_t kErrUnreadableExport = kAddinErrorBase + 1001;

struct FieldSpec {
    std::string Attr;
    std::string ExtraAttr;
    std::string Separator;
    std::string AttrNode;   // "a" + the attribute's ID once Load found Attr; else empty
    std::string ExtraNode;  // the same for ExtraAttr
};

class DoorsDoc {
public:
    DoorsDoc();
    void AddField(const std::string& attr, const std::string& separator = {}, const std::string& extraAttr = {});
    // The value table: row r (1 to N) the r-th object in module order, column 0 its absolute
    // number (double), column c the text of field c; 4 holds the sibling position (10, 20 ...).
    // An empty table before Load.
    // The table itself: callers only read it, so a 100,000-row table is not copied.
    const CellTable& GetData() const;
    // By row of the value table: the row of the object's parent, its identifier matched as the
    // import matches identifiers (CheckModuleContent); none for a parent the module does not
    // hold. Empty before Load.
    const std::vector<std::optional<int>>& ParentRows() const;
    // Reads the export file in one pass, repairing it once when the parser rejects it, refuses
    // a module whose content cannot be imported (CheckModuleContent) and brings the options'
    // attribute list in line with it (saving the options). Failures throw torvik::Error;
    // kErrUnreadableExport when the file cannot be read.
    void Load(const std::string& path, Options& options, host::Repository& repository);
    const std::vector<FieldSpec>& Fields() const { return fields_; }
    // The user rules' columns whose attribute the export does not list: the refresh of Load
    // dropped their rules, so their cells are empty for want of a value, not empty values.
    std::vector<std::int16_t> ColumnsWithoutAttribute() const;

private:
    class ValueRows;
    std::string ReadExportFile(const std::string& path, host::Repository& repository, ExportContent& content,
                               std::optional<ValueRows>& rows);
    void ResolveNodes(const std::vector<ExportElement>& attributes);
    void AssignPositions(const std::vector<std::optional<int>>& parentRows);
    std::vector<FieldSpec> fields_;  // index 0 unused
    CellTable values_;
    std::vector<std::optional<int>> parentRows_;
};

}  // namespace torvik
