#include <algorithm>

#include "common/Errors.h"
#include "options/MappingLine.h"
#include "options/Options.h"
#include "options/TextLines.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char* kFixedMappings[] = {
    "Object Identifier --> (Tagged Value)",
    "Object Level --> (Calculated) Level",
    "Object Parent --> (Calculated) Parent",
    "Field Position --> (Calculated) Position",
};

// The key of an older form of the stored text; a line starting with it makes the whole text
// invalid (Options::IsValidText), so it never becomes an entry that Save would write.
constexpr std::string_view kOlderFormKey = "OVNameAttr=";

bool IsOlderFormKey(const std::string& attr) { return TrimBlanks(attr).starts_with(kOlderFormKey); }

}  // namespace

Options::Options() : mappings_(1) {}

int Options::LastIndex() const { return static_cast<int>(mappings_.size()) - 1; }

void Options::RequireIndex(int index, int lowest) const {
    if (index < lowest || index > LastIndex())
        throw Error(kErrSubscript, kErrorSource,
                    "Mapping position " + std::to_string(index) + " is outside the list (" +
                        std::to_string(lowest) + " to " + std::to_string(LastIndex()) + ")");
}

const MappingEntry& Options::At(int index) const {
    RequireIndex(index, 0);
    return mappings_[static_cast<std::size_t>(index)];
}

std::string Options::GetAttributeName(int index) const { return At(index).Attr; }
std::string Options::GetOVTarget(int index) const { return At(index).Target; }

int Options::FindAttribute(const std::string& name) const {
    if (name.empty()) return 0;  // names no attribute; would otherwise match every plain entry's ExtraAttr
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) {
        const MappingEntry& entry = mappings_[static_cast<std::size_t>(index)];
        if (entry.Attr == name || entry.ExtraAttr == name) return index;
    }
    return 0;
}

MappingEntry Options::GetMapping(const std::string& name) const {
    const int index = FindAttribute(name);
    if (index == 0) throw Error(kErrAttributeNotFound, kErrorSource, "Can't find attribute");
    return At(index);
}

int Options::FirstMappedIndex() const {
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index)
        if (!mappings_[static_cast<std::size_t>(index)].Target.empty()) return index;
    return 0;
}

// Beyond the grammar (see ParseMapping), so that every entry is one that Save writes and Load
// reads back:
// - a text holding CR LF is several lines, each added in turn;
// - a line that names no attribute (" --> Name") is ignored like a blank line;
// - a line whose attribute starts with the older form's key is ignored: written, it would make
//   the whole stored text invalid;
// - a combined line without a target is no rule: both attributes join the list unmapped;
// - a line whose entry would be written as a line that reads back as another rule (such as
//   "A[-->B -->T": its second attribute "-->B" would be written after a blank, as an arrow) is
//   ignored, so that no rule changes between Save and Load.
void Options::AddMapping(const std::string& mapping) {
    if (mapping.find(kCrLf) != std::string::npos) {
        for (const std::string& line : SplitAtCrLf(mapping)) AddMapping(line);
        return;
    }
    std::optional<MappingEntry> entry = ParseMapping(mapping);
    if (!entry || (entry->Attr.empty() && entry->ExtraAttr.empty()) || IsOlderFormKey(entry->Attr)) return;
    if (entry->Target.empty() && !entry->ExtraAttr.empty()) {
        AddMapping(entry->Attr);
        AddMapping(entry->ExtraAttr);
        return;
    }
    if (ParseMapping(FormatMapping(*entry)) != entry) return;
    if (int index = FindAttribute(entry->Attr); index != 0) RemoveIndex(index);
    if (int index = FindAttribute(entry->ExtraAttr); index != 0) RemoveIndex(index);
    mappings_.push_back(std::move(*entry));
}

void Options::RemoveIndex(int index) {
    RequireIndex(index, 1);
    mappings_.erase(mappings_.begin() + index);
}

// The entry leaves its position first, so that it goes even when its Attr is empty; then its
// attributes come back unmapped.
void Options::UnmapEntry(int index) {
    RequireIndex(index, kFirstAttributeIndex);
    const MappingEntry entry = mappings_[static_cast<std::size_t>(index)];
    RemoveIndex(index);
    AddMapping(entry.Attr);
    if (!entry.ExtraAttr.empty()) AddMapping(entry.ExtraAttr);
}

void Options::UnmapIndex(int index) {
    UnmapEntry(index);
    SortMappings();
}

bool Options::AddAttribute(const std::string& name) {
    if (!CanCarryAttributeName(name) || FindAttribute(name) != 0) return false;
    const int last = LastIndex();
    AddMapping(name);
    return LastIndex() > last;
}

void Options::RemoveAttribute(const std::string& name) {
    int index = FindAttribute(name);
    if (index == 0) return;
    if (!mappings_[static_cast<std::size_t>(index)].Target.empty()) {
        UnmapIndex(index);
        index = FindAttribute(name);
    }
    if (index != 0) RemoveIndex(index);
}

// By character codes, so that upper case sorts before lower case; equal names keep their order.
void Options::SortMappings() {
    if (LastIndex() <= kFirstAttributeIndex) return;
    std::stable_sort(mappings_.begin() + kFirstAttributeIndex, mappings_.end(),
                     [](const MappingEntry& a, const MappingEntry& b) { return a.Attr < b.Attr; });
}

void Options::AddFixedMappings() {
    for (const char* line : kFixedMappings) AddMapping(line);
}

}  // namespace torvik
