/*
 * Derives read-only views from the mapping list: what is still free to map, which rules lose their
 * target to another, and the rows of a list box. Each is computed anew from the current entries,
 * so no result has to be kept in step when the list changes. FillListBox builds on IgnoredRules
 * and turns its pairs into a lookup by position.
 */
#include <unordered_map>

#include "common/AsciiCase.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "options/MappingLine.h"
#include "options/Options.h"

namespace torvik {

std::vector<std::string> Options::GetUnusedDOORSAttributes() const {
    std::vector<std::string> unused;
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index)
        if (At(index).Target.empty()) unused.push_back(At(index).Attr);
    return unused;
}

std::vector<std::string> Options::GetUnusedOVFields() const {
    std::vector<std::string> unused;
    for (host::ElementField field : host::kElementFields) unused.emplace_back(host::ElementFieldName(field));
    // Only attribute entries take fields away; the targets of the fixed rules are not looked at.
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) {
        const std::string& target = At(index).Target;
        // Collection keys match without regard to case.
        std::erase_if(unused, [&](const std::string& name) { return EqualsNoCase(name, target); });
    }
    return unused;
}

std::vector<Options::IgnoredRule> Options::IgnoredRules() const {
    std::vector<IgnoredRule> ignored;
    std::unordered_map<std::string, int> winnerOf;  // by what the target writes
    for (int index = 1; index <= LastIndex(); ++index) {
        const MappingEntry& entry = At(index);
        if (entry.Target.empty()) continue;
        // A tagged value is named after its attribute; an element field is named exactly, as the
        // element writer names it.
        const std::string written =
            entry.Target == kTaggedValueTarget ? entry.Target + " " + entry.Attr : entry.Target;
        // try_emplace keeps the first position: rules at 6, 9 and 12 with one element field as
        // target give {9, 6} and {12, 6}. The comparison is exact, so targets that differ only in
        // case count as two here.
        const auto [winner, first] = winnerOf.try_emplace(written, index);
        if (!first) ignored.push_back({index, winner->second});
    }
    return ignored;
}

// An ignored rule's target names the rule that wins it.
void Options::FillListBox(platform::ListView& lv) const {
    // Indexed by list position; 0 can stand for "no winner" because rules start at position 1.
    std::vector<int> winnerAt(static_cast<std::size_t>(LastIndex()) + 1, 0);
    for (const IgnoredRule& rule : IgnoredRules()) winnerAt[static_cast<std::size_t>(rule.ignored)] = rule.winner;
    lv.rows.clear();
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) {
        const MappingEntry& entry = At(index);
        platform::ListView::Row row;
        row.text = entry.ExtraAttr.empty() ? entry.Attr
                                           : entry.Attr + " [" + entry.Separator + " " + entry.ExtraAttr + "]";
        const int winner = winnerAt[static_cast<std::size_t>(index)];
        row.subItem = winner == 0 ? entry.Target
                                  : ResFormat(msg::kIgnoredTarget, {entry.Target, FormatMapping(At(winner))});
        lv.rows.push_back(std::move(row));
    }
    lv.current = lv.rows.empty() ? -1 : 0;
    if (!lv.rows.empty()) lv.rows.front().selected = true;
}

}  // namespace torvik
