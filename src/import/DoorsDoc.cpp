#include "import/DoorsDoc.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "common/OutputTab.h"
#include "import/ExportRepair.h"
#include "import/ImportText.h"
#include "import/ModuleCheck.h"
#include "import/TableColumns.h"
#include "options/Options.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "DoorsDoc.Load";
constexpr const char kFieldPosition[] = "Field Position";
constexpr const char kAbsoluteNumberNode[] = "a0";
constexpr std::int32_t kPositionStep = 10;

std::string ParseErrorDescription(const std::string& path, const platform::XmlParseError& error) {
    return "Error Parsing XML Result\r\nFile: " + path + "\r\nLine: " + std::to_string(error.line) +
           "\r\nPos: " + std::to_string(error.linePos) + "\r\nAbs: " + std::to_string(error.filePos) +
           "\r\nReason: " + error.reason;
}

// Loads the export, or, when the parser rejects it, its repaired copy; `loadedPath` tells
// which file the document came from.
std::unique_ptr<platform::XmlDocument> LoadExport(const std::string& path, host::Repository& repository,
                                                  std::string& loadedPath) {
    loadedPath = path;
    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    if (document->Load(path)) return document;
    platform::XmlParseError error = document->ParseError();
    if (error.errorCode == 0) throw Error(kErrUnreadableExport, kSource, "Can't read XML (" + path + ")");

    WriteOutputLine(repository, "XML Error detected - " + path + " - " + error.reason);
    WriteOutputLine(repository, "Attempting to post-process xml file...");
    loadedPath = RepairExportFile(path);
    document = platform::CreateXmlDocument();
    if (document->Load(loadedPath)) {
        WriteOutputLine(repository, "Success.");
        return document;
    }
    error = document->ParseError();
    WriteOutputLine(repository, "XML Error detected - " + loadedPath + " - " + error.reason);
    throw Error(kErrUnreadableExport, kSource, ParseErrorDescription(loadedPath, error));
}

// The child elements of a part that every export holds; a file without it is refused before
// anything (the options included) is changed.
std::vector<platform::XmlNodePtr> RequirePart(platform::XmlDocument& document, const std::string& xpath,
                                              const std::string& path) {
    platform::XmlNodePtr part = document.SelectSingleNode(xpath);
    if (!part)
        throw Error(kErrUnreadableExport, kSource,
                    "The file " + path + " is not a DOORS module export: it has no " + xpath + " element");
    return part->ChildElements();
}

}  // namespace

DoorsDoc::DoorsDoc() : fields_(1) {}

void DoorsDoc::AddField(const std::string& attr, const std::string& separator, const std::string& extraAttr) {
    fields_.push_back(FieldSpec{attr, extraAttr, separator, {}, {}});
}

const CellTable& DoorsDoc::GetData() const { return values_; }

void DoorsDoc::Load(const std::string& path, Options& options, host::Repository& repository) {
    std::string loadedPath;
    std::unique_ptr<platform::XmlDocument> document = LoadExport(path, repository, loadedPath);
    const std::vector<platform::XmlNodePtr> attributes = RequirePart(*document, "DoorsModule/Attributes", loadedPath);
    const std::vector<platform::XmlNodePtr> objects = RequirePart(*document, "DoorsModule/Objects", loadedPath);

    ResolveNodes(attributes);
    // The objects are read and checked before the options follow the file, so that a file
    // refused for a broken record or for its content leaves the stored options as they were.
    CellTable values = ReadObjects(objects, loadedPath);
    CheckModuleContent(values);
    if (options.RefreshDoorsAttributesFromXML(*document, false)) options.Save();
    values_ = std::move(values);
    AssignPositions();
}

void DoorsDoc::ResolveNodes(const std::vector<platform::XmlNodePtr>& attributes) {
    std::unordered_map<std::string, std::string> nodeByName;  // the first Attribute of a name wins
    for (const platform::XmlNodePtr& attribute : attributes) {
        if (attribute->Name() != "Attribute") continue;
        nodeByName.try_emplace(attribute->GetAttribute("Name").value_or(""),
                               "a" + attribute->GetAttribute("ID").value_or(""));
    }
    auto resolve = [&nodeByName](const std::string& name, std::string& node) {
        auto found = nodeByName.find(name);
        if (found != nodeByName.end()) node = found->second;
    };
    for (std::size_t i = 1; i < fields_.size(); ++i) {
        FieldSpec& field = fields_[i];
        if (field.Attr == kFieldPosition) {
            field.AttrNode.clear();
            continue;
        }
        resolve(field.Attr, field.AttrNode);
        if (!field.ExtraAttr.empty()) resolve(field.ExtraAttr, field.ExtraNode);
    }
}

CellTable DoorsDoc::ReadObjects(const std::vector<platform::XmlNodePtr>& objects, const std::string& path) const {
    // Every node name that is read gets a slot; each object's children are then sorted into
    // the slots in one pass (the first child of a name counts).
    std::unordered_map<std::string, std::size_t> slotOf{{kAbsoluteNumberNode, 0}};
    struct FieldSlots {
        int column;
        std::size_t node;
        std::optional<std::size_t> extra;
    };
    std::vector<FieldSlots> reads;
    auto slot = [&slotOf](const std::string& node) { return slotOf.try_emplace(node, slotOf.size()).first->second; };
    for (std::size_t i = 1; i < fields_.size(); ++i) {
        const FieldSpec& field = fields_[i];
        if (field.AttrNode.empty()) continue;  // its second attribute is not read either
        std::optional<std::size_t> extra;
        if (!field.ExtraNode.empty()) extra = slot(field.ExtraNode);
        reads.push_back({static_cast<int>(i), slot(field.AttrNode), extra});
    }

    CellTable values(static_cast<int>(objects.size()) + 1, static_cast<int>(fields_.size()));
    std::vector<platform::XmlNodePtr> slots(slotOf.size());
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const int row = static_cast<int>(index) + 1;
        std::fill(slots.begin(), slots.end(), nullptr);
        for (platform::XmlNodePtr& child : objects[index]->ChildElements()) {
            auto found = slotOf.find(child->Name());
            if (found != slotOf.end() && !slots[found->second]) slots[found->second] = std::move(child);
        }
        if (!slots[0])
            throw Error(kErrUnreadableExport, kSource,
                        "The file " + path + " is not a DOORS module export: its object record " +
                            std::to_string(row) + " has no " + kAbsoluteNumberNode + " element");
        values.At(row, 0) = Cell(LeadingNumber(slots[0]->Text()));

        for (const FieldSlots& read : reads) {
            Cell& cell = values.At(row, read.column);
            if (const platform::XmlNodePtr& node = slots[read.node]) cell = Cell(LineFeedsToCrLf(node->Text()));
            if (!read.extra || !slots[*read.extra]) continue;
            const std::string second = slots[*read.extra]->Text();  // appended as read
            const std::string& separator = fields_[static_cast<std::size_t>(read.column)].Separator;
            if (!second.empty()) cell = Cell(cell.Text() + separator + " " + second);
        }
    }
    return values;
}

// The children of each parent are numbered 10, 20, 30 ... in module order, starting from
// the top-level objects (the children of the empty identifier). Rows are grouped by parent
// once and the tree is walked with a stack, so deep hierarchies cannot exhaust the call stack.
// Each identifier has its children numbered once: a row reached again through a duplicate
// identifier keeps its numbering, and an identifier cycle cannot loop. The numbers depend only
// on each parent's children in module order, so the order in which parents are visited does
// not change them. Rows that no chain from the top reaches keep an empty position.
void DoorsDoc::AssignPositions() {
    std::unordered_map<std::string, std::vector<int>> childrenOf;
    for (int row = 1; row < values_.Rows(); ++row) childrenOf[values_.At(row, kParentColumn).Text()].push_back(row);

    std::unordered_set<std::string> numbered;
    std::vector<std::string> pending{std::string()};
    while (!pending.empty()) {
        std::string parent = std::move(pending.back());
        pending.pop_back();
        auto children = childrenOf.find(parent);
        if (children == childrenOf.end() || !numbered.insert(std::move(parent)).second) continue;
        std::int32_t position = 0;
        for (int row : children->second) {
            position += kPositionStep;
            values_.At(row, kPositionColumn) = Cell(position);
            pending.push_back(values_.At(row, kIdentifierColumn).Text());
        }
    }
}

}  // namespace torvik
