// Adding mapping lines to the list: each line removes the entries that hold its attributes and
// takes its place at the end. The entries are found through an index of the names they hold
// and removed ones are only marked until the end, so that a template or stored text of many
// lines is added in one linear pass.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/TextLines.h"
#include "options/MappingLine.h"
#include "options/Options.h"

namespace torvik {
namespace {

// Every name that an entry from position 5 on holds is held by that entry alone: each added
// entry first removes the holders of its names. The index thus finds the entry that
// FindAttribute would find.
class MappingBatch {
public:
    MappingBatch(std::vector<MappingEntry>& mappings, std::size_t firstSearched)
        : mappings_(mappings), firstSearched_(firstSearched), removed_(mappings.size(), false) {
        for (std::size_t at = firstSearched_; at < mappings_.size(); ++at) Hold(at);
    }

    // Beyond the grammar (see ParseMapping), so that every entry is one that Save writes and
    // Load reads back:
    // - a text holding CR LF is several lines, each added in turn;
    // - a line that names no attribute (" --> Name") is ignored like a blank line;
    // - a line whose attribute starts with the older form's key is ignored: written, it would
    //   make the whole stored text invalid;
    // - a combined line without a target is no rule: both attributes join the list unmapped;
    // - a line whose entry would be written as a line that reads back as another rule (such as
    //   "A[-->B -->T": its second attribute "-->B" would be written after a blank, as an
    //   arrow) is ignored, so that no rule changes between Save and Load.
    void Add(const std::string& mapping) {
        if (mapping.find(kCrLf) != std::string::npos) {
            for (const std::string& line : SplitAtCrLf(mapping)) Add(line);
            return;
        }
        std::optional<MappingEntry> entry = Options::ParseMapping(mapping);
        if (!entry || (entry->Attr.empty() && entry->ExtraAttr.empty()) || IsOlderFormKey(entry->Attr)) return;
        if (entry->Target.empty() && !entry->ExtraAttr.empty()) {
            Add(entry->Attr);
            Add(entry->ExtraAttr);
            return;
        }
        if (Options::ParseMapping(Options::FormatMapping(*entry)) != entry) return;
        Remove(entry->Attr);
        Remove(entry->ExtraAttr);
        mappings_.push_back(std::move(*entry));
        removed_.push_back(false);
        Hold(mappings_.size() - 1);
    }

    void Finish() {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < mappings_.size(); ++at) {
            if (removed_[at]) continue;
            if (kept != at) mappings_[kept] = std::move(mappings_[at]);
            ++kept;
        }
        mappings_.resize(kept);
    }

private:
    void Hold(std::size_t at) {
        if (at < firstSearched_) return;
        for (const std::string* name : {&mappings_[at].Attr, &mappings_[at].ExtraAttr})
            if (!name->empty()) holderOf_.try_emplace(*name, at);
    }

    void Remove(const std::string& name) {
        if (name.empty()) return;
        const auto holder = holderOf_.find(name);
        if (holder == holderOf_.end()) return;
        const std::size_t at = holder->second;
        removed_[at] = true;
        for (const std::string* held : {&mappings_[at].Attr, &mappings_[at].ExtraAttr}) {
            const auto entry = holderOf_.find(*held);
            if (entry != holderOf_.end() && entry->second == at) holderOf_.erase(entry);
        }
    }

    std::vector<MappingEntry>& mappings_;
    const std::size_t firstSearched_;
    std::vector<bool> removed_;
    std::unordered_map<std::string, std::size_t> holderOf_;
};

}  // namespace

void Options::AddMappings(const std::vector<std::string>& lines) {
    MappingBatch batch(mappings_, kFirstAttributeIndex);
    for (const std::string& line : lines) batch.Add(line);
    batch.Finish();
}

}  // namespace torvik
