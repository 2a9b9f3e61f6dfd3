// The hierarchy of a module's flat object list: parents, paragraph numbers and subtrees, each
// found in time linear in the module whatever its depth.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "sim/doors/Model.h"

namespace torvik::sim::doors {

// DOORS numbers an object as a heading when it has a heading and no text; any other object is
// a text object, whose number has a hyphen part.
inline bool IsNumberedAsHeading(const DoorsObject& object) { return !object.heading.empty() && object.text.empty(); }

// Walks the objects in module order and knows the parent and the paragraph number of the
// object it stands on.
class HierarchyWalk {
public:
    explicit HierarchyWalk(const Module& module) : module_(module) {}
    // Steps to the next object; false after the last.
    bool Next();
    std::size_t Index() const { return index_; }
    const DoorsObject& Current() const { return module_.objects[index_]; }
    // Null for a top-level object.
    const DoorsObject* Parent() const;
    // The parent's index; kNoParent for a top-level object.
    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
    std::size_t ParentIndex() const { return levels_.size() < 2 ? kNoParent : levels_[levels_.size() - 2].object; }
    // The number the world gives, else DOORS's: a heading is numbered among its parent's
    // headings ("1", "1.2"), a text object among its parent's text objects after a hyphen
    // ("1.2-1"; "0-1" at the top level; a heading below it is "0-1.1"). Empty when the module
    // has paragraph numbers turned off.
    const std::string& Number() const;

private:
    // The last object met at one depth, and how many headings and text objects its parent
    // has had up to it.
    struct Level {
        std::size_t object = 0;
        int headings = 0;
        int texts = 0;
        std::string number;  // the counted one
    };
    const Module& module_;
    std::size_t index_ = static_cast<std::size_t>(-1);
    std::vector<Level> levels_;  // [level - 1]
};

// Throws WorldError unless the levels form a tree: the first object at level 1, each next one
// at most one level deeper than the one before it.
void CheckLevels(const Module& module);

// One past the last descendant of the object at `index`.
std::size_t SubtreeEnd(const Module& module, std::size_t index);

// The index of the object with that absolute number, or objects.size().
std::size_t FindObject(const Module& module, std::int32_t absoluteNumber);

// FindObject for many look-ups in modules whose objects do not change meanwhile: each module
// is indexed at its first look-up.
class ObjectIndexes {
public:
    std::size_t Find(const Module& module, std::int32_t absoluteNumber);

private:
    std::map<const Module*, std::unordered_map<std::int32_t, std::size_t>> places_;
};

}  // namespace torvik::sim::doors
