// Script 103 carried out in C++: the module export, a file that parses to the document the
// script builds through the XML DOM. The text is written directly (markup escaped, control
// characters left raw, as the DOM leaves them) through a buffer, so that 100,000 objects take
// well under a second.
#include <array>
#include <charconv>
#include <iterator>
#include <fstream>

#include "sim/doors/Attributes.h"
#include "sim/doors/Hierarchy.h"
#include "sim/doors/ModuleAccess.h"
#include "sim/doors/Rtf.h"
#include "sim/doors/Scripts.h"
#include "sim/doors/TempFiles.h"
#include "sim/doors/XmlText.h"

namespace torvik::sim::doors {

namespace {

// This is 1,048,576 bytes. It is a threshold, not a limit: the buffer is looked at after a whole
// object, so it can exceed this by that object's text.
constexpr std::size_t kFlushBytes = 1 << 20;

// The user attributes that the export carries, with IDs from 12 on.
std::vector<const std::string*> ExportedUserAttributes(const Module& module) {
    // The pointers lead into module.attributes, so the definitions must not change while the list
    // is in use. Its order fixes the exported IDs.
    std::vector<const std::string*> names;
    for (const AttributeDefinition& definition : module.attributes)
        if (definition.object && !definition.system) names.push_back(&definition.name);
    return names;
}

// Text gathers in a string and goes to the file in large pieces. Finish must be called at the end,
// because destroying the object does not write what is still in the buffer.
class ExportFile {
public:
    // Binary mode keeps line ends exactly as they are written, and an existing file is emptied.
    explicit ExportFile(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}
    bool IsOpen() const { return out_.is_open(); }
    std::string& Text() { return text_; }
    void MaybeFlush() {
        if (text_.size() >= kFlushBytes) Flush();
    }
    bool Finish() {
        Flush();
        out_.close();
        // A failed write leaves its mark on the stream, so this one test covers the earlier
        // flushes as well as the close.
        return !out_.fail();
    }

private:
    void Flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }
    std::ofstream out_;
    std::string text_;
};

void AppendNumber(std::string& out, long long number) {
    // A long long needs at most 19 digits and a sign, so 24 characters always suffice and the
    // conversion result needs no check.
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    out.append(digits, end);
}

void AppendValue(std::string& out, std::size_t id, std::string_view value) {
    // An empty value leaves no element at all. Otherwise the ID is part of the element's name: ID
    // 3 with the value 2 becomes an element a3 that holds 2.
    if (value.empty()) return;
    out += "<a";
    AppendNumber(out, static_cast<long long>(id));
    out += '>';
    AppendXmlText(out, value);
    out += "</a";
    AppendNumber(out, static_cast<long long>(id));
    out += '>';
}

void AppendAttributes(std::string& out, const std::vector<const std::string*>& userAttributes) {
    out += "<Attributes>";
    // IDs are positions in the list, fixed attributes from 0 and user attributes after them.
    // AppendObject names its elements by the same numbers, so both must keep the same order.
    std::size_t id = 0;
    const auto append = [&](std::string_view name) {
        out += "<Attribute Name=\"";
        AppendXmlAttributeValue(out, name);
        out += "\" ID=\"" + std::to_string(id++) + "\"/>";
    };
    for (const std::string_view name : kFixedAttributes) append(name);
    for (const std::string* name : userAttributes) append(*name);
    out += "</Attributes>";
}

// Writes one object's element. `scratch` is reused from object to object.
void AppendObject(std::string& out, std::string& scratch, const Module& module, const HierarchyWalk& walk,
                  const DisplaySet& display, const std::vector<const std::string*>& userAttributes) {
    const DoorsObject& object = walk.Current();
    const DoorsObject* parent = walk.Parent();
    // The result is the shared scratch string, so it has to be written out before scratch is
    // filled again.
    const auto identifier = [&](const DoorsObject& of) -> const std::string& {
        scratch = module.prefix;
        AppendNumber(scratch, of.absoluteNumber);
        return scratch;
    };
    out += "<Object>";
    scratch.clear();
    AppendNumber(scratch, object.absoluteNumber);
    // The IDs 0 to 11 are written by hand and must match the order of kFixedAttributes; a change
    // there has to be repeated here.
    AppendValue(out, 0, scratch);
    AppendValue(out, 1, identifier(object));
    AppendValue(out, 2, walk.Number());
    scratch.clear();
    AppendNumber(scratch, object.level);
    AppendValue(out, 3, scratch);
    AppendValue(out, 4, object.text);
    AppendValue(out, 5, object.shortText);
    AppendValue(out, 6, object.createdBy);
    AppendValue(out, 7, object.createdOn);
    AppendValue(out, 8, object.lastModifiedOn);
    AppendValue(out, 9, object.heading);
    // A parent outside the display is left out, so that an ordinary object does not point to a
    // hidden one. Table parts name their parent even then.
    if (parent != nullptr && (object.tablePart != TablePart::None || display.Shows(*parent)))
        AppendValue(out, 10, identifier(*parent));
    AppendValue(out, 11, RtfOfText(object.text));
    std::size_t id = kFixedAttributes.size();
    for (const std::string* name : userAttributes) {
        const auto value = object.values.find(*name);
        if (value != object.values.end()) AppendValue(out, id, value->second);
        // The ID advances for a missing value too. With only the first and third user attributes
        // set, the object carries a12 and a14, not a12 and a13.
        ++id;
    }
    out += "</Object>";
}

// Writes the document; false when the file cannot be written.
bool WriteExport(const std::string& path, const Module& module, bool attributesOnly, bool viewOnly) {
    ExportFile file(path);
    if (!file.IsOpen()) return false;
    std::string& out = file.Text();
    const std::vector<const std::string*> userAttributes = ExportedUserAttributes(module);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DoorsModule>";
    AppendAttributes(out, userAttributes);
    if (!attributesOnly) {
        const DisplaySet display(module);
        bool any = false;
        HierarchyWalk walk(module);
        std::string scratch;
        // The walk also passes the objects that are not exported, since numbers and parents depend
        // on them. Skipping an object does not skip its children; each is judged by itself.
        while (walk.Next()) {
            const DoorsObject& object = walk.Current();
            if (object.deleted || object.unreadable) continue;
            if (viewOnly && !display.Shows(object)) continue;
            // The opening element waits for the first object written, so that a module with none
            // to export gets a single empty element instead.
            if (!any) out += "<Objects>";
            any = true;
            AppendObject(out, scratch, module, walk, display, userAttributes);
            file.MaybeFlush();
        }
        out += any ? "</Objects>" : "<Objects/>";
    }
    out += "</DoorsModule>\r\n";
    return file.Finish();
}

}  // namespace

void ExportModule(WorldState& world, ScriptRun& run) {
    const auto [moduleName, flag, viewName] = SplitParameter(run.parameter);
    Module* module = OpenForObjects(world, moduleName, viewName, run);
    // Without a module there is nothing to write or close.
    if (module == nullptr) return;
    // An answer already present after opening suppresses the export, but the module is still
    // closed below if this run opened it.
    if (run.answer.empty()) {
        const std::string path = NewTempFileName(world);
        // The flag "1" limits the file to the attribute list, and a view name limits the objects
        // to the displayed ones. The answer is the file's path, or an error text when writing
        // fails.
        run.answer = WriteExport(path, *module, flag == "1", !viewName.empty())
                         ? path
                         : "Error: XML export failed: the file " + path + " cannot be written.";
    }
    // Only a module that this run opened hidden is closed; one that was open before stays open.
    if (run.openedHidden) Close(*module);
}

}  // namespace torvik::sim::doors
