// The links stage of an import, after the hierarchy: each DOORS link out of the module's
// objects whose link module a link rule names becomes one relationship from the source's
// element to the target's, marked as the import's own (RelationshipMark.h); a relationship
// whose link has vanished from DOORS goes. Relationships of elements whose objects are not in
// the module (those in the Trash Can) stay as they are, and so do those without the mark.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace torvik {

class frmImport;
struct LinkRule;

// An object of the module with the element this import made or found for it.
struct ImportedObject {
    std::string identifier;
    std::int32_t elementId = 0;
};

struct LinkSources {
    std::string modulePath;
    std::string view;  // the link's view restriction, as the export had it
    std::unordered_map<std::int32_t, ImportedObject> objects;  // by absolute number
    // The element of the package or its Trash Can that carries the identifier (letter case ignored).
    std::function<std::optional<std::int32_t>(std::string_view identifier)> elementOf;
    std::int32_t packageId = 0;
    std::int32_t trashCanId = 0;
};

// Runs the link script and brings the relationships in line; does nothing without rules.
void ImportLinks(frmImport& frm, const std::vector<LinkRule>& rules, const LinkSources& sources);

}  // namespace torvik
