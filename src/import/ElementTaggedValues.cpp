#include "import/ElementTaggedValues.h"

namespace torvik {

ElementTaggedValues::ElementTaggedValues(std::size_t slots) : identifierSlot_(static_cast<int>(slots)) {}

void ElementTaggedValues::Reserve(std::size_t elements) {
    objectIds_.Reserve(elements);
    elements_.reserve(elements);
}

int ElementTaggedValues::Element(std::string_view objectId) {
    if (lastElement_ >= 0 && objectId == lastObjectId_) return lastElement_;
    lastObjectId_ = objectId;
    const std::optional<std::size_t> known = objectIds_.Insert(objectId);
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
