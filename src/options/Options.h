// A link's options: the view that restricts the import and the mapping list, stored in the
// notes of the tagged value "DoorsConnection" of the package's element.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "doors/AddinContext.h"
#include "options/MappingEntry.h"
#include "platform/Error.h"
#include "platform/Forms.h"
#include "platform/Host.h"
#include "platform/Xml.h"

namespace torvik {

// A name that the mapping list lacks.
inline constexpr std::uint32_t kErrAttributeNotFound = kAddinErrorBase;

class Options {
public:
    // The position of the first attribute entry; 1 to 4 hold the fixed rules.
    static constexpr int kFirstAttributeIndex = 5;

    Options();

    // The view to which the import is restricted; empty for the whole module.
    std::string RestrictToView;

    // Receives one line for each module attribute that a refresh leaves out of the list
    // because a mapping line cannot hold its name; nothing is reported when it is not set.
    std::function<void(const std::string& line)> Notice;

    // Storage.
    void LoadDefault(const host::PackagePtr& package);
    bool Load(const host::PackagePtr& package);
    void Clear(const host::PackagePtr& package);
    void Save();
    std::string Template() const;
    void SetTemplate(const std::string& text);
    // The validity test of a stored options text.
    static bool IsValidText(const std::string& notes);

    // The mapping list: positions 1 to 4 hold the fixed rules, 5 and up one entry per attribute.
    // Positions outside the list raise torvik::Error (subscript out of range).
    void AddMapping(const std::string& mapping);
    // AddMapping for each line in turn, in time linear in the lines and the list.
    void AddMappings(const std::vector<std::string>& lines);
    void UnmapIndex(int index);
    // Row r (0-based) shows position r + 5; the first row ends up selected and current.
    void FillListBox(platform::ListView& lv) const;
    std::vector<std::string> GetUnusedDOORSAttributes() const;
    std::vector<std::string> GetUnusedOVFields() const;
    // A rule whose target an earlier rule (in list order, the fixed rules first) already writes
    // is ignored: one winner per target keeps an unchanged module from rewriting that target
    // on every import. Each ignored position is paired with its winner's, in list order.
    struct IgnoredRule {
        int ignored;
        int winner;
    };
    std::vector<IgnoredRule> IgnoredRules() const;
    std::string GetAttributeName(int index) const;
    std::string GetOVTarget(int index) const;
    int FindAttribute(const std::string& name) const;
    // Raises torvik::Error kErrAttributeNotFound "Can't find attribute" for a name the list lacks.
    MappingEntry GetMapping(const std::string& name) const;
    // False also for a name that a mapping line cannot carry (CanCarryAttributeName).
    bool AddAttribute(const std::string& name);
    void RemoveAttribute(const std::string& name);
    void SortMappings();
    void AddFixedMappings();
    static std::optional<MappingEntry> ParseMapping(const std::string& mapping);
    static std::string FormatMapping(const MappingEntry& entry);
    void RemoveIndex(int index);
    // The last position of the mapping list (0 when it holds only position 0).
    int LastIndex() const;
    const MappingEntry& At(int index) const;

    // The attribute list follows the module's. Both leave the list unchanged and answer false
    // when the module's attribute list cannot be read (RefreshDoorsAttributes has then told
    // the user); true when the list was brought in line. The module is read from the
    // context's DOORS.
    bool RefreshDoorsAttributes(AddinContext& context, const std::string& modulePath, bool reloadDefaults = false);
    bool RefreshDoorsAttributesFromXML(platform::XmlDocument& d, bool reloadDefaults = false);

    // Rebuilds missing or invalid stored options; true when the caller may go on.
    bool EnsureOK(AddinContext& context, host::Repository& repository, const host::PackagePtr& package,
                  std::string modulePath);

private:
    // The linked package's element; raises torvik::Error when no package is linked.
    host::ElementPtr LinkedElement() const;
    // UnmapIndex without the sort, for callers that unmap many entries and sort once.
    void UnmapEntry(int index);
    void RequireIndex(int index, int lowest) const;

    host::PackagePtr package_;
    std::vector<MappingEntry> mappings_;  // index 0 unused
};

}  // namespace torvik
