// How many of a module's objects an import found new, changed, moved (parent or position),
// archived, restored and unchanged; the progress list ends with these counts.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace torvik {

class ImportTally {
public:
    // `objects`: how many objects the module has.
    void Start(int objects);
    void NoteNew() { ++created_; }
    void NoteArchived() { ++archived_; }
    // Rows are the package snapshot's rows of existing elements.
    void NoteRestored(int row) { restored_.insert(row); }
    void NoteChanged(int row) { changed_.insert(row); }
    void NoteMoved(int row) { moved_.insert(row); }
    // The links stage ran: the counts of its relationships follow the others.
    void StartLinks() { links_ = true; }
    void NoteRelationshipMade() { ++relationshipsMade_; }
    void NoteRelationshipRemoved() { ++relationshipsRemoved_; }
    void NoteUnresolved() { ++unresolved_; }
    // The import marks suspect relationships: their count follows the others.
    void StartSuspectMarking() { marking_ = true; }
    void NoteSuspect(int relationships) { suspect_ += relationships; }

    // The heading and one line per count.
    std::vector<std::string> Lines() const;

private:
    int objects_ = 0;
    int created_ = 0;
    int archived_ = 0;
    bool links_ = false;
    int relationshipsMade_ = 0;
    int relationshipsRemoved_ = 0;
    int unresolved_ = 0;
    bool marking_ = false;
    int suspect_ = 0;
    std::unordered_set<int> restored_, changed_, moved_;
};

}  // namespace torvik
