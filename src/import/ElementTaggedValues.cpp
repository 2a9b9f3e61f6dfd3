/*
 * Collects tagged values per element while they arrive as rows. Element turns an Object_ID text
 * into an index that cells_, elements_ and objectIds_ share; SetCell and AddIdentifier take that
 * index, and Find gives it back later. The identifier values of all elements lie in one table,
 * chained per element through next_.
 */
#include "import/ElementTaggedValues.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace torvik {

ElementTaggedValues::ElementTaggedValues(std::size_t slots) : identifierSlot_(static_cast<int>(slots)) {}

void ElementTaggedValues::Reserve(std::size_t elements) {
    objectIds_.Reserve(elements);
    elements_.reserve(elements);
}

// The host answers in ascending Object_ID: while every id has been a number written plainly (no
// sign, no leading zero) and above the one before, a next such id is new without a lookup.
bool ElementTaggedValues::AboveEveryIdBefore(std::string_view objectId) {
    constexpr std::size_t kMostDigits = 18;  // within a 64-bit number
    // "7" and then "12" count as ascending; "012" or "-3" is not plain.
    const bool plain = !objectId.empty() && objectId.size() <= kMostDigits && (objectId[0] != '0' || objectId.size() == 1) &&
                       std::all_of(objectId.begin(), objectId.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::int64_t id = -1;
    if (plain) std::from_chars(objectId.data(), objectId.data() + objectId.size(), id);
    // Once false this stays false: after 7, 12, 9 even 15 is looked up, because AddNew must only
    // get ids that are surely new.
    ascending_ = ascending_ && plain && id > highestId_;
    highestId_ = std::max(highestId_, id);
    return ascending_;
}

int ElementTaggedValues::Element(std::string_view objectId) {
    if (lastElement_ >= 0 && objectId == lastObjectId_) return lastElement_;
    lastObjectId_ = objectId;
    std::optional<std::size_t> known;
    if (AboveEveryIdBefore(objectId))
        objectIds_.AddNew(objectId);
    else
        known = objectIds_.Insert(objectId);
    // Both tables grow together, so the new element's index fits each of them.
    if (!known) {
        cells_.AddRow();
        elements_.emplace_back();
    }
    lastElement_ = static_cast<int>(known.value_or(elements_.size() - 1));
    return lastElement_;
}

void ElementTaggedValues::SetCell(int element, std::size_t slot, std::string_view text) {
    cells_.Set(element, static_cast<int>(slot), CellView(text));
}

void ElementTaggedValues::AddIdentifier(int element, std::string_view value, std::string_view text) {
    Entry& entry = elements_[static_cast<std::size_t>(element)];
    const int added = values_.AddRow();
    values_.Set(added, 0, CellView(value));
    next_.push_back(-1);
    // Values 0, 3 and 5 of one element give first 0, next_[0] = 3, next_[3] = 5 and last 5.
    if (entry.last >= 0)
        next_[static_cast<std::size_t>(entry.last)] = added;
    else
        entry.first = added;
    entry.last = added;
    if (entry.count++ == 0) cells_.Set(element, identifierSlot_, CellView(text));
}

std::optional<int> ElementTaggedValues::Find(std::string_view objectId) const {
    const std::optional<std::size_t> place = objectIds_.Find(objectId);
    if (!place) return std::nullopt;
    return static_cast<int>(*place);
}

}  // namespace torvik
