// What the snapshot keeps of its elements' tagged values until the elements' answer makes the
// records of them: per element (known by its Object_ID text), the cells of the tagged-value
// targets, the Value of each "Object Identifier" tagged value and the text of the first one.
// They lie in tables of compact cells rather than in a map of values per element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CellTable.h"
#include "import/TextPlaces.h"

namespace torvik {

class ElementTaggedValues {
public:
    // `slots`: the tagged-value targets an element has a cell for.
    explicit ElementTaggedValues(std::size_t slots);
    void Reserve(std::size_t elements);

    // The element of that Object_ID text, added when it is new. The rows of an element come one
    // after another, so the last one is found again without a lookup.
    int Element(std::string_view objectId);
    // Sets a tagged-value target's cell of the element.
    void SetCell(int element, std::size_t slot, std::string_view text);
    // Adds an "Object Identifier" value as stored; `text`, what it reads as, is the
    // element's identifier when it is its first.
    void AddIdentifier(int element, std::string_view value, std::string_view text);

    std::optional<int> Find(std::string_view objectId) const;
    CellView Cell(int element, std::size_t slot) const { return cells_.At(element, static_cast<int>(slot)); }
    std::size_t IdentifierCount(int element) const { return elements_[static_cast<std::size_t>(element)].count; }
    // The element's identifier values as stored, in the order they came: the first, then each
    // next one; -1 after the last.
    int FirstIdentifierValue(int element) const { return elements_[static_cast<std::size_t>(element)].first; }
    int NextIdentifierValue(int value) const { return next_[static_cast<std::size_t>(value)]; }
    CellView IdentifierValue(int value) const { return values_.At(value, 0); }
    // The text of the element's first identifier.
    CellView Identifier(int element) const { return cells_.At(element, identifierSlot_); }
    // Whether the element's records are made; each element's are made once.
    bool Taken(int element) const { return elements_[static_cast<std::size_t>(element)].taken; }
    void Take(int element) { elements_[static_cast<std::size_t>(element)].taken = true; }

private:
    bool AboveEveryIdBefore(std::string_view objectId);

    struct Entry {
        int first = -1;
        int last = -1;
        std::size_t count = 0;
        bool taken = false;
    };
    const int identifierSlot_;  // the column of cells_ after the targets'
    CellTable cells_{0, identifierSlot_ + 1};
    TextPlaces<ExactKeys> objectIds_;  // at the places of their elements
    std::vector<Entry> elements_;
    CellTable values_{0, 1};  // the identifier values as stored, as they came
    std::vector<int> next_;   // per identifier value: the element's next one, or -1
    std::string lastObjectId_;
    int lastElement_ = -1;
    bool ascending_ = true;        // every Object_ID so far plain and above the one before
    std::int64_t highestId_ = -1;  // the highest of them
};

}  // namespace torvik
