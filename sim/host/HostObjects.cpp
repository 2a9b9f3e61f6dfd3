/*
 * Implements the host's packages, elements and tagged values as objects that each hold a copy of
 * one store record. Getters and setters mostly work on that copy, and Save writes it back: an id
 * of 0 leads to an insert, another id to an update. Child collections are made on first request
 * from load, create and remove functions that go to the store. An object made by a collection's
 * Create also carries a join callback, which its first successful insert runs once. Saves are
 * counted first, then exposed to injected failures, and updates and removals need the element
 * concerned to be unlocked.
 */
#include "HostObjects.h"

#include <utility>

#include "HostError.h"
#include "SimCollection.h"

namespace torvik::sim {

namespace {

template <class T>
using Join = typename SimCollection<T>::JoinCollection;

// Unlike an element, it never changes owner: record_.elementId is set when the object is made and
// has no setter.
class SimTaggedValue : public host::TaggedValue, public std::enable_shared_from_this<SimTaggedValue> {
public:
    SimTaggedValue(std::shared_ptr<HostContext> context, TaggedValueRecord record, Join<host::TaggedValue> join)
        : context_(std::move(context)), record_(std::move(record)), join_(std::move(join)) {}

    std::string Name() override { return record_.name; }
    // A value or note that is absent in the store reads as empty text, so callers cannot tell the
    // two apart.
    std::string Value() override { return record_.value.value_or(""); }
    void SetValue(const std::string& value) override { record_.value = TaggedValueText(value); }
    std::string Notes() override { return record_.notes.value_or(""); }
    void SetNotes(const std::string& notes) override { record_.notes = notes; }

    bool Save() override {
        HostContext& context = *context_;
        // Counts attempts, so a save that throws further down is included. taggedValuesSaved, at
        // the end, counts distinct values that were written: saving one value twice adds 2 here
        // and 1 there.
        ++context.counts.taggedValueSaves;
        // The name is passed along because a failure can be set for one particular property,
        // through RefuseTaggedValue.
        context.faults.OnSave(SaveKind::TaggedValue, record_.name);
        if (record_.elementId == 0)
            ThrowHostError("The tagged value \"" + record_.name + "\" belongs to an element that is not saved");
        // A tagged value has no lock of its own; its element's lock decides. This also throws when
        // the element is no longer in the store.
        RequireUnlocked(context, record_.elementId);
        if (record_.id != 0) {
            context.store.UpdateTaggedValue(record_);
        } else {
            context.store.InsertTaggedValue(record_);
            // Reached only if the insert succeeded, so a failed first save leaves join_ in place
            // for the next try. The exchange empties join_ before calling it, so it cannot run a
            // second time.
            if (auto join = std::exchange(join_, nullptr)) join(shared_from_this());
        }
        // Has to follow the write, since a new tagged value gets its id only from the insert.
        if (context.taggedValuesReached.Mark(record_.id, ReachMarks::kSaved)) ++context.counts.taggedValuesSaved;
        return true;
    }

    // Not part of the host interface; the collection's remove function reaches these two through a
    // cast.
    std::int32_t Id() const { return record_.id; }
    std::int32_t ElementId() const { return record_.elementId; }

private:
    std::shared_ptr<HostContext> context_;
    TaggedValueRecord record_;
    Join<host::TaggedValue> join_;
};

// Keeps its id twice: in record_ for its own use, and in savedId_ for the tagged value collection,
// which must learn the id even if it was handed out before the first save.
class SimElement : public host::Element, public std::enable_shared_from_this<SimElement> {
public:
    SimElement(std::shared_ptr<HostContext> context, ElementRecord record, Join<host::Element> join)
        : context_(std::move(context)),
          record_(std::move(record)),
          join_(std::move(join)),
          savedId_(std::make_shared<std::int32_t>(record_.id)) {}

    std::int32_t NumericId() override { return record_.id; }
    std::string Type() override { return record_.type; }
    std::int32_t PackageId() override { return record_.packageId; }
    void SetPackageId(std::int32_t id) override { record_.packageId = id; }
    std::int32_t ParentId() override { return record_.parentId; }
    void SetParentId(std::int32_t id) override { record_.parentId = id; }
    std::int32_t Position() override { return record_.position; }
    void SetPosition(std::int32_t position) override { record_.position = position; }
    std::string Get(host::ElementField field) override { return record_.Field(field).value_or(""); }
    void Set(host::ElementField field, const std::string& value) override { record_.Field(field) = value; }

    bool Locked() override {
        // An unsaved element has no row to ask, so it counts as unlocked.
        if (record_.id == 0) return false;
        // Asks the store each time, so a lock set after this object was loaded is seen at once.
        // The loaded flag answers only when the store has no such element any more.
        return context_->store.ElementLocked(record_.id).value_or(record_.locked);
    }

    std::shared_ptr<host::Collection<host::TaggedValue>> TaggedValues() override {
        // Kept after the first call, so callers share one collection for the life of this object.
        if (!taggedValues_) taggedValues_ = MakeTaggedValues();
        return taggedValues_;
    }

    bool Save() override {
        HostContext& context = *context_;
        ++context.counts.elementSaves;
        context.faults.OnSave(SaveKind::Element);
        if (record_.id != 0) {
            // Only an update checks the lock: before the insert there is no id under which a lock
            // could be looked up.
            RequireUnlocked(context, record_.id);
            context.store.UpdateElement(record_);
        } else {
            // The insert puts the new id into record_. It is copied to savedId_ before join runs,
            // so whatever the callback reaches already finds the element saved.
            context.store.InsertElement(record_);
            *savedId_ = record_.id;
            if (auto join = std::exchange(join_, nullptr)) join(shared_from_this());
        }
        // True only for the first save of this id since the counts were reset, which makes
        // elementsSaved a count of distinct elements.
        if (context.elementsReached.Mark(record_.id, ReachMarks::kSaved)) ++context.counts.elementsSaved;
        return true;
    }

private:
    // The collection may outlive this object; it shares only the element's id.
    std::shared_ptr<host::Collection<host::TaggedValue>> MakeTaggedValues() {
        using Collection = SimCollection<host::TaggedValue>;
        // The functions below capture these two pointers and not the element. Capturing a
        // shared_ptr to the element would form a cycle, because the element owns the collection,
        // and neither would be freed. Through the const pointer the collection can read the id but
        // not change it.
        std::shared_ptr<const std::int32_t> elementId = savedId_;
        std::shared_ptr<HostContext> context = context_;
        Collection::Source source;
        source.load = [context, elementId] {
            std::vector<host::TaggedValuePtr> items;
            // Empty until the element is saved; the id is read again at each load.
            if (*elementId == 0) return items;
            for (TaggedValueRecord& record : context->store.TaggedValues(*elementId))
                items.push_back(std::make_shared<SimTaggedValue>(context, std::move(record), nullptr));
            return items;
        };
        // The second argument of Create is the tagged value's first Value, as the host takes it.
        source.create = [context, elementId](const std::string& name, const std::string& value,
                                             Join<host::TaggedValue> join) {
            TaggedValueRecord record;
            // Copied now, not at Save, so the element must already be saved when Create is called.
            // With 0 here, Save throws.
            record.elementId = *elementId;
            record.name = name;
            record.value = TaggedValueText(value);
            return std::make_shared<SimTaggedValue>(context, std::move(record), std::move(join));
        };
        source.remove = [context](host::TaggedValue& item) {
            // The cast is valid because load and create, the two functions that supply this
            // collection's items, make nothing but SimTaggedValue objects.
            auto& taggedValue = static_cast<SimTaggedValue&>(item);
            // Comes before the delete, so a locked element keeps its tagged values.
            RequireUnlocked(*context, taggedValue.ElementId());
            context->store.DeleteTaggedValue(taggedValue.Id());
        };
        return std::make_shared<Collection>(std::move(source));
    }

    std::shared_ptr<HostContext> context_;
    ElementRecord record_;
    Join<host::Element> join_;
    std::shared_ptr<std::int32_t> savedId_;  // 0 until the first save
    std::shared_ptr<host::Collection<host::TaggedValue>> taggedValues_;
};

// A package's lock is that of its own element, record_.elementId. Its child collections exist only
// once it is saved, which RequireSaved enforces.
class SimPackage : public host::Package, public std::enable_shared_from_this<SimPackage> {
public:
    SimPackage(std::shared_ptr<HostContext> context, PackageRecord record, Join<host::Package> join)
        : context_(std::move(context)), record_(std::move(record)), join_(std::move(join)) {}

    std::string Name() override { return record_.name; }
    std::string Guid() override { return record_.guid; }
    std::int32_t NumericId() override { return record_.id; }

    // Fetched on first use and then kept, so changes made through one call are still there on the
    // next. The join is null because this element's row already exists.
    host::ElementPtr Element() override {
        if (!element_) {
            RequireSaved();
            std::optional<ElementRecord> record = context_->store.FindElement(record_.elementId);
            if (!record) ThrowHostError("The element of package " + std::to_string(record_.id) + " is missing");
            element_ = std::make_shared<SimElement>(context_, std::move(*record), nullptr);
        }
        return element_;
    }

    std::shared_ptr<host::Collection<host::Package>> Packages() override {
        // If the package is not saved, MakePackages throws before the assignment, so packages_
        // stays null and a call after Save can succeed.
        if (!packages_) packages_ = MakePackages();
        return packages_;
    }

    std::shared_ptr<host::Collection<host::Element>> Elements() override {
        if (!elements_) elements_ = MakeElements();
        return elements_;
    }

    // Changes only the copy; Save has to follow for the store to get it.
    void SetConnectedFlag(bool connected) override { record_.connected = connected; }

    bool Save() override {
        HostContext& context = *context_;
        ++context.counts.packageSaves;
        context.faults.OnSave(SaveKind::Package);
        if (record_.id != 0) {
            // Checks the package's element, not record_.id, which is a package id and belongs to
            // another set of numbers.
            RequireUnlocked(context, record_.elementId);
            context.store.UpdatePackage(record_);
            return true;
        }
        // Fills in record_.id, which RequireSaved tests from then on. Later saves and Element()
        // also depend on the elementId in the same record.
        context.store.InsertPackage(record_);
        if (auto join = std::exchange(join_, nullptr)) join(shared_from_this());
        return true;
    }

    std::int32_t ElementId() const { return record_.elementId; }

private:
    void RequireSaved() const {
        if (record_.id == 0) ThrowHostError("The package \"" + record_.name + "\" is not saved yet");
    }

    std::shared_ptr<host::Collection<host::Package>> MakePackages() {
        // Must stay ahead of the copy of the id below, which would otherwise fix 0 as the parent
        // for good.
        RequireSaved();
        using Collection = SimCollection<host::Package>;
        std::shared_ptr<HostContext> context = context_;
        // A plain copy is enough here, where SimElement shares a pointer: the package is already
        // saved, and nothing in this class changes its id after that.
        const std::int32_t id = record_.id;
        Collection::Source source;
        source.load = [context, id] {
            std::vector<host::PackagePtr> items;
            for (PackageRecord& record : context->store.ChildPackages(id))
                items.push_back(std::make_shared<SimPackage>(context, std::move(record), nullptr));
            return items;
        };
        // A package has no type of its own: the second argument of Create is not used.
        source.create = [context, id](const std::string& name, const std::string&, Join<host::Package> join) {
            PackageRecord record;
            record.name = name;
            // The new package belongs to this one from the start, but has no row until its own
            // Save.
            record.parentId = id;
            return std::make_shared<SimPackage>(context, std::move(record), std::move(join));
        };
        source.remove = [context](host::Package& item) {
            // Needed for ElementId, which the lock check uses and which SimPackage adds to the
            // host interface. Items of this collection are made by load and create above, both as
            // SimPackage.
            auto& package = static_cast<SimPackage&>(item);
            RequireUnlocked(*context, package.ElementId());
            context->store.DeletePackage(package.NumericId());
        };
        return std::make_shared<Collection>(std::move(source));
    }

    std::shared_ptr<host::Collection<host::Element>> MakeElements() {
        RequireSaved();
        using Collection = SimCollection<host::Element>;
        std::shared_ptr<HostContext> context = context_;
        const std::int32_t id = record_.id;
        Collection::Source source;
        source.load = [context, id] {
            std::vector<host::ElementPtr> items;
            // Asks for the top level only; nested elements do not appear in this collection.
            for (ElementRecord& record : context->store.TopLevelElements(id))
                items.push_back(std::make_shared<SimElement>(context, std::move(record), nullptr));
            return items;
        };
        source.create = [context, id](const std::string& name, const std::string& type, Join<host::Element> join) {
            ElementRecord record;
            record.type = type;
            // Only the package is set here. A caller that wants the element nested sets the parent
            // id before Save.
            record.packageId = id;
            record.Field(host::ElementField::Name) = name;
            return std::make_shared<SimElement>(context, std::move(record), std::move(join));
        };
        source.remove = [context](host::Element& item) {
            // No cast is needed as for packages and tagged values: the element's own id, which the
            // host interface offers, is also the one that carries the lock.
            RequireUnlocked(*context, item.NumericId());
            context->store.DeleteElement(item.NumericId());
        };
        return std::make_shared<Collection>(std::move(source));
    }

    std::shared_ptr<HostContext> context_;
    PackageRecord record_;
    Join<host::Package> join_;
    // These three are caches, null until first asked for. Rows added to the store by other means
    // do not reset them.
    host::ElementPtr element_;
    std::shared_ptr<host::Collection<host::Package>> packages_;
    std::shared_ptr<host::Collection<host::Element>> elements_;
};

}  // namespace

// Wraps a record that is already in the store, hence the null join. Each call makes a separate
// object with its own copy, so two objects for one package do not see each other's unsaved
// changes.
host::PackagePtr MakePackage(const std::shared_ptr<HostContext>& context, PackageRecord record) {
    return std::make_shared<SimPackage>(context, std::move(record), nullptr);
}

host::ElementPtr MakeElement(const std::shared_ptr<HostContext>& context, ElementRecord record) {
    return std::make_shared<SimElement>(context, std::move(record), nullptr);
}

// Tells three cases apart: no value means that the element does not exist, true that it is locked,
// and false lets the caller go on. The first test must come first, because *locked may be read
// only when there is a value. Callers run this before they write, so a refusal leaves the store
// unchanged.
void RequireUnlocked(HostContext& context, std::int32_t elementId) {
    const std::optional<bool> locked = context.store.ElementLocked(elementId);
    if (!locked) ThrowHostError("No element with id " + std::to_string(elementId));
    if (*locked) ThrowHostError("Element locked");
}

}  // namespace torvik::sim
