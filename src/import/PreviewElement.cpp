// A preview's elements and their tagged values.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "import/PreviewObjects.h"

namespace torvik::preview {
namespace {

// Holds no text of its own: setters write to the shared change record, and getters ask that record
// before the model. The record is keyed by element id and tagged value name, so any two objects
// made for the same pair see each other's changes at once, even before Save.
class PreviewTaggedValue : public host::TaggedValue {
public:
    PreviewTaggedValue(StatePtr state, std::int32_t elementId, std::string name, host::TaggedValuePtr model)
        : state_(std::move(state)), elementId_(elementId), name_(std::move(name)), model_(std::move(model)) {}

    std::string Name() override { return name_; }
    std::string Value() override { return Read(&TaggedValueChange::value, &host::TaggedValue::Value); }
    void SetValue(const std::string& value) override { Change().value = value; }
    std::string Notes() override { return Read(&TaggedValueChange::notes, &host::TaggedValue::Notes); }
    void SetNotes(const std::string& notes) override { Change().notes = notes; }

    // A created tagged value joins its element's collection with its first save, as in the host.
    bool Save() override {
        // Only a tagged value without a model object has anything to do here, since its text is
        // already in the shared state. The created flag keeps a second save from listing the name
        // twice.
        ElementChange& element = state_->elements[elementId_];
        if (!model_ && !Change().created) {
            Change().created = true;
            element.createdTaggedValues.push_back(name_);
        }
        return true;
    }

private:
    // Adds an empty record when there is none. That changes no reading, as an unset value or notes
    // still falls through to the model.
    TaggedValueChange& Change() { return state_->elements[elementId_].taggedValues[name_]; }

    // The two member pointers pair a changed text with the model's getter for the same property.
    // The lookups use find, so that reading leaves no records behind. A text set to empty still
    // counts as a change and hides the model's; only an unset one falls through, and without a
    // model object that gives an empty string.
    std::string Read(std::optional<std::string> TaggedValueChange::*changed, std::string (host::TaggedValue::*read)()) {
        if (const auto element = state_->elements.find(elementId_); element != state_->elements.end())
            if (const auto tv = element->second.taggedValues.find(name_); tv != element->second.taggedValues.end())
                if (const std::optional<std::string>& value = tv->second.*changed) return *value;
        return model_ ? ((*model_).*read)() : std::string();
    }

    StatePtr state_;
    std::int32_t elementId_;
    std::string name_;
    host::TaggedValuePtr model_;
};

// The model's tagged values of an element, less those the preview deleted, then those it created.
class PreviewTaggedValues : public host::Collection<host::TaggedValue> {
public:
    PreviewTaggedValues(StatePtr state, std::int32_t elementId,
                        std::shared_ptr<host::Collection<host::TaggedValue>> model)
        : state_(std::move(state)), elementId_(elementId), model_(std::move(model)) {}

    int Count() override { return static_cast<int>(Items().size()); }
    // Each call returns a new wrapper. An index outside the current list, a negative one included,
    // throws std::out_of_range.
    host::TaggedValuePtr GetAt(int index) override { return Items().at(static_cast<std::size_t>(index)); }
    host::TaggedValuePtr GetByName(const std::string& name) override {
        for (const host::TaggedValuePtr& item : Items())
            if (item->Name() == name) return item;
        return nullptr;
    }
    host::TaggedValuePtr Create(const std::string& name, const std::string&) override {
        // The new object is not in the list until its Save puts the name in createdTaggedValues;
        // the second argument is not used.
        return std::make_shared<PreviewTaggedValue>(state_, elementId_, name, nullptr);
    }
    void DeleteAt(int index, bool) override {
        // The index counts in the combined list, so it is turned into a name before the state
        // changes.
        const std::string name = GetAt(index)->Name();
        ElementChange& element = state_->elements[elementId_];
        std::vector<std::string>& created = element.createdTaggedValues;
        // A name the preview created is dropped with its texts, as the model has nothing to hide.
        // Any other name gets the deleted flag, which makes Items pass over the model's object.
        if (const auto it = std::find(created.begin(), created.end(), name); it != created.end()) {
            created.erase(it);
            element.taggedValues.erase(name);
        } else {
            element.taggedValues[name].deleted = true;
        }
    }
    void Refresh() override {}

private:
    std::vector<host::TaggedValuePtr> Items() {
        const auto element = state_->elements.find(elementId_);
        // An element without a record, or a name without one, has not been deleted.
        const auto deleted = [&](const std::string& name) {
            if (element == state_->elements.end()) return false;
            const auto tv = element->second.taggedValues.find(name);
            return tv != element->second.taggedValues.end() && tv->second.deleted;
        };
        std::vector<host::TaggedValuePtr> items;
        for (int i = 0; model_ && i < model_->Count(); ++i) {
            host::TaggedValuePtr item = model_->GetAt(i);
            std::string name = item->Name();
            if (!deleted(name)) items.push_back(std::make_shared<PreviewTaggedValue>(state_, elementId_, name, item));
        }
        if (element != state_->elements.end())
            for (const std::string& name : element->second.createdTaggedValues)
                items.push_back(std::make_shared<PreviewTaggedValue>(state_, elementId_, name, nullptr));
        return items;
    }

    StatePtr state_;
    std::int32_t elementId_;
    std::shared_ptr<host::Collection<host::TaggedValue>> model_;
};

// Lays the element's change record over the model's element. Without a model object the record is
// all there is, and whatever it lacks reads as 0 or an empty string.
class PreviewElement : public host::Element {
public:
    PreviewElement(StatePtr state, std::int32_t id, host::ElementPtr model)
        : state_(std::move(state)), id_(id), model_(std::move(model)) {}

    std::int32_t NumericId() override { return id_; }
    std::string Type() override { return model_ ? model_->Type() : Change().type; }
    std::int32_t PackageId() override { return Read(&ElementChange::packageId, &host::Element::PackageId); }
    void SetPackageId(std::int32_t id) override { Change().packageId = id; }
    std::int32_t ParentId() override { return Read(&ElementChange::parentId, &host::Element::ParentId); }
    void SetParentId(std::int32_t id) override { Change().parentId = id; }
    std::int32_t Position() override { return Read(&ElementChange::position, &host::Element::Position); }
    void SetPosition(std::int32_t position) override { Change().position = position; }
    // The map tells a field set to empty, which is returned as such, from one never set, which the
    // model answers.
    std::string Get(host::ElementField field) override {
        if (const ElementChange* change = Changed())
            if (const auto value = change->fields.find(field); value != change->fields.end()) return value->second;
        return model_ ? model_->Get(field) : std::string();
    }
    void Set(host::ElementField field, const std::string& value) override { Change().fields[field] = value; }
    bool Locked() override { return model_ && model_->Locked(); }
    std::shared_ptr<host::Collection<host::TaggedValue>> TaggedValues() override {
        // Every call gives a new collection, but all of them work on the same state under this
        // element's id.
        return std::make_shared<PreviewTaggedValues>(state_, id_, model_ ? model_->TaggedValues() : nullptr);
    }
    std::shared_ptr<host::Collection<host::Connector>> Connectors() override { return ConnectorsOf(id_, model_); }

    // A created element joins its package's collection with its first save, as in the host.
    bool Save() override {
        if (model_) return true;
        // The id is filed under the package the element names at this moment, so the package has
        // to be set before the first save. Saving again under the same package finds the id and
        // adds nothing.
        std::vector<std::int32_t>& created = state_->createdElements[PackageId()];
        if (std::find(created.begin(), created.end(), id_) == created.end()) created.push_back(id_);
        return true;
    }

private:
    ElementChange& Change() { return state_->elements[id_]; }
    const ElementChange* Changed() const {
        const auto change = state_->elements.find(id_);
        return change == state_->elements.end() ? nullptr : &change->second;
    }
    // Zero is a real value here, which is why the changes are optionals: after SetParentId(0) on
    // an element whose model parent is 12, ParentId gives 0 and not 12.
    std::int32_t Read(std::optional<std::int32_t> ElementChange::*changed, std::int32_t (host::Element::*read)()) {
        if (const ElementChange* change = Changed())
            if (const std::optional<std::int32_t>& value = change->*changed) return *value;
        return model_ ? ((*model_).*read)() : 0;
    }

    StatePtr state_;
    std::int32_t id_;
    host::ElementPtr model_;
};

}  // namespace

host::ElementPtr ElementOf(const StatePtr& state, std::int32_t id, host::ElementPtr model) {
    return std::make_shared<PreviewElement>(state, id, std::move(model));
}

host::ElementPtr Wrap(const StatePtr& state, host::ElementPtr model) {
    if (!model) return nullptr;
    // The id is read in a statement of its own, because the order in which call arguments are
    // evaluated is not fixed and the pointer could be moved away first.
    const std::int32_t id = model->NumericId();
    return ElementOf(state, id, std::move(model));
}

host::ElementPtr ElementFromId(const StatePtr& state, std::int32_t id) {
    // A record alone does not make an element the preview's own, since changed model elements have
    // one too. Only the created flag does, and such an id must not be asked of the model.
    if (const auto change = state->elements.find(id); change != state->elements.end() && change->second.created)
        return ElementOf(state, id, nullptr);
    return Wrap(state, state->model.ElementFromId(id));
}

}  // namespace torvik::preview
