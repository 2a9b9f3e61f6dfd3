// Reading a module export in one pass, keeping the attribute list and the object records as
// plain texts rather than a document.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Xml.h"

namespace torvik {

using NamedTexts = std::vector<std::pair<std::string, std::string>>;

// An element of the export: its name, and its attributes (attribute list) or the texts of its
// child elements (object record), in document order. The text of an element is that of all
// text within it; text that is only whitespace counts as none, as the DOM readers leave it out.
struct ExportElement {
    std::string name;
    NamedTexts items;
};

struct ExportContent {
    bool hasAttributeList = false;        // a DoorsModule/Attributes element
    bool hasObjectList = false;           // a DoorsModule/Objects element
    std::vector<ExportElement> attributes;  // the child elements of the first attribute list
    std::vector<ExportElement> objects;     // object records met before the attribute list
};

// What the reader asks of its caller: the attribute list once it has been read, so that the
// caller can tell which children of the object records it reads. From then on `keepChild` is
// asked about each child and `onObject` receives each record as it ends, to take what it
// needs: the records are not kept. The export script writes the attribute list first; records
// before it are kept whole in ExportContent::objects.
struct ExportReading {
    std::function<void(const std::vector<ExportElement>& attributes)> onAttributeList;
    std::function<bool(std::string_view name)> keepChild;
    std::function<void(const ExportElement& record)> onObject;
};

// False, with `error` filled as the DOM reports a load that fails, when the file cannot be
// read or parsed.
bool ReadExport(const std::string& path, const ExportReading& reading, ExportContent& content,
                platform::XmlParseError& error);

}  // namespace torvik
