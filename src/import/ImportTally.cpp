/*
 * Gathers what an import did and renders it as lines of text. Start comes first, as it wipes
 * earlier counts and flags; the Note methods then add up until Lines is called. Changed, moved and
 * restored objects are sets of rows, so a row noted twice counts once.
 */
#include "import/ImportTally.h"

#include <algorithm>

#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik {

void ImportTally::Start(int objects) {
    *this = ImportTally{};
    objects_ = objects;
}

std::vector<std::string> ImportTally::Lines() const {
    std::unordered_set<int> touched = restored_;
    touched.insert(changed_.begin(), changed_.end());
    touched.insert(moved_.begin(), moved_.end());
    // A row may be in several sets, so their union is subtracted: with 10 objects, 2 new, rows 4
    // and 5 changed, 5 and 6 moved, 10 - 2 - 3 leaves 5.
    const int unchanged = objects_ - created_ - static_cast<int>(touched.size());
    const std::string indent = "   ";
    const auto count = [&](int message, std::size_t n) { return indent + ResFormat(message, {std::to_string(n)}); };
    // A negative unchanged count shows as 0, since cast to size_t it would become huge.
    std::vector<std::string> lines = {ResString(msg::kTallyHeading),
                                      count(msg::kTallyNew, static_cast<std::size_t>(created_)),
                                      count(msg::kTallyChanged, changed_.size()),
                                      count(msg::kTallyMoved, moved_.size()),
                                      count(msg::kTallyArchived, static_cast<std::size_t>(archived_)),
                                      count(msg::kTallyRestored, restored_.size()),
                                      count(msg::kTallyUnchanged, static_cast<std::size_t>(std::max(unchanged, 0)))};
    // Without StartLinks these lines are absent rather than zero.
    if (links_) {
        lines.push_back(count(msg::kTallyRelationshipsMade, static_cast<std::size_t>(relationshipsMade_)));
        lines.push_back(count(msg::kTallyRelationshipsRemoved, static_cast<std::size_t>(relationshipsRemoved_)));
        lines.push_back(count(msg::kTallyLinksUnresolved, static_cast<std::size_t>(unresolved_)));
    }
    if (marking_) lines.push_back(count(msg::kTallySuspect, static_cast<std::size_t>(suspect_)));
    return lines;
}

}  // namespace torvik
