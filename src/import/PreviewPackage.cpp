// A preview's packages and the collections of packages and elements they hold.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "import/PreviewObjects.h"

namespace torvik::preview {
namespace {

// The model's items of a collection, then those the preview created and saved in it.
template <class T>
class PreviewCollection : public host::Collection<T> {
public:
    // The base joins both halves into one index range and leaves to the derived class how created
    // items are listed, built, named and dropped. A null model means the holding package was
    // itself created, so the model part is empty.
    PreviewCollection(StatePtr state, std::shared_ptr<host::Collection<T>> model)
        : state_(std::move(state)), model_(std::move(model)) {}

    int Count() override { return ModelCount() + static_cast<int>(CreatedIds().size()); }
    std::shared_ptr<T> GetAt(int index) override {
        const int modelCount = ModelCount();
        // Wrap is overloaded for packages and elements, so T picks the right one.
        if (index < modelCount) return Wrap(state_, model_->GetAt(index));
        // With 3 items in the model, index 4 becomes created item 1; past the end, at() throws.
        return FromId(CreatedIds().at(static_cast<std::size_t>(index - modelCount)));
    }
    // The comparison is exact, letter case included, and the first match wins, so an item of the
    // model comes before a created one of the same name.
    std::shared_ptr<T> GetByName(const std::string& name) override {
        for (int i = 0; i < Count(); ++i)
            if (std::shared_ptr<T> item = GetAt(i); NameOf(*item) == name) return item;
        return nullptr;
    }
    void DeleteAt(int index, bool) override {
        if (index < ModelCount()) throw std::logic_error("a preview deletes only what it created");
        std::vector<std::int32_t>& created = CreatedIds();
        const auto at = created.begin() + (index - ModelCount());
        // The id is read through the iterator, so this must come before the erase that invalidates
        // it. Forget touches another container and leaves the iterator valid.
        Forget(*at);
        created.erase(at);
    }
    void Refresh() override {}

protected:
    // The reference may be to the stored list or to one rebuilt on each call, so DeleteAt does
    // both steps: Forget drops the object's data, the erase drops its place in the list.
    virtual std::vector<std::int32_t>& CreatedIds() = 0;
    virtual std::shared_ptr<T> FromId(std::int32_t id) = 0;
    virtual std::string NameOf(T& item) = 0;
    virtual void Forget(std::int32_t id) = 0;

    StatePtr state_;

private:
    int ModelCount() { return model_ ? model_->Count() : 0; }

    std::shared_ptr<host::Collection<T>> model_;
};

class PreviewElements : public PreviewCollection<host::Element> {
public:
    PreviewElements(StatePtr state, std::int32_t packageId, std::shared_ptr<host::Collection<host::Element>> model)
        : PreviewCollection(std::move(state), std::move(model)), packageId_(packageId) {}

    // The element has an id and can be fetched by it at once, but isn't counted here until its
    // Save lists it. The package id set below is what that Save reads.
    host::ElementPtr Create(const std::string& name, const std::string& type) override {
        const std::int32_t id = state_->NextId();
        ElementChange& element = state_->elements[id];
        element.created = true;
        element.type = type;
        element.packageId = packageId_;
        element.fields[host::ElementField::Name] = name;
        return ElementOf(state_, id, nullptr);
    }

private:
    // This is the stored list itself, kept in saving order, so an erase through it lasts. Asking
    // for a package without created elements adds an empty list.
    std::vector<std::int32_t>& CreatedIds() override { return state_->createdElements[packageId_]; }
    host::ElementPtr FromId(std::int32_t id) override { return ElementOf(state_, id, nullptr); }
    std::string NameOf(host::Element& item) override { return item.Get(host::ElementField::Name); }
    void Forget(std::int32_t id) override { state_->elements.erase(id); }

    std::int32_t packageId_;
};

class PreviewPackages : public PreviewCollection<host::Package> {
public:
    PreviewPackages(StatePtr state, std::int32_t parentId, std::shared_ptr<host::Collection<host::Package>> model)
        : PreviewCollection(std::move(state), std::move(model)), parentId_(parentId) {}

    // A package takes two ids, its own and that of the element representing it: on a fresh state,
    // -1 and -2. Both entries are needed, since Element() builds its result from the second.
    host::PackagePtr Create(const std::string& name, const std::string&) override {
        const std::int32_t id = state_->NextId();
        const std::int32_t elementId = state_->NextId();
        state_->packages[id] = CreatedPackage{name, parentId_, elementId, false};
        ElementChange& element = state_->elements[elementId];
        element.created = true;
        element.type = "Package";
        element.fields[host::ElementField::Name] = name;
        return PackageOf(state_, id, nullptr);
    }

private:
    // No list of packages is stored: the saved ones with this parent are picked out of the state
    // on each call. Erasing from the result alone therefore wouldn't last; Forget is what removes
    // a package.
    std::vector<std::int32_t>& CreatedIds() override {
        created_.clear();
        for (const auto& [id, package] : state_->packages)
            if (package.parentId == parentId_ && package.saved) created_.push_back(id);
        // The map has no useful order, and indexes must stay the same between calls. Sorting
        // through reverse iterators gives descending ids, such as -1, -3, -5.
        std::sort(created_.rbegin(), created_.rend());  // ids count down: the first created comes first
        return created_;
    }
    host::PackagePtr FromId(std::int32_t id) override { return PackageOf(state_, id, nullptr); }
    std::string NameOf(host::Package& item) override { return item.Name(); }
    void Forget(std::int32_t id) override { state_->packages.erase(id); }

    std::int32_t parentId_;
    // A member, so that CreatedIds can return a reference to it; the next call overwrites the
    // contents.
    std::vector<std::int32_t> created_;
};

// Without a model, the package lives in the state under its id, and this object can be remade from
// that id at any time.
class PreviewPackage : public host::Package {
public:
    PreviewPackage(StatePtr state, std::int32_t id, host::PackagePtr model)
        : state_(std::move(state)), id_(id), model_(std::move(model)) {}

    std::string Name() override { return model_ ? model_->Name() : Created().name; }
    // A created package has no GUID yet: the host gives it one when it saves it.
    std::string Guid() override { return model_ ? model_->Guid() : std::string(); }
    std::int32_t NumericId() override { return id_; }
    host::ElementPtr Element() override {
        // The element of a package has its own id, so changes to it are kept under that one, not
        // under the package's.
        return model_ ? Wrap(state_, model_->Element()) : ElementOf(state_, Created().elementId, nullptr);
    }
    std::shared_ptr<host::Collection<host::Package>> Packages() override {
        // The id goes along so that packages created here can be found again by parent, even from
        // another object for this package.
        return std::make_shared<PreviewPackages>(state_, id_, model_ ? model_->Packages() : nullptr);
    }
    std::shared_ptr<host::Collection<host::Element>> Elements() override {
        return std::make_shared<PreviewElements>(state_, id_, model_ ? model_->Elements() : nullptr);
    }
    void SetConnectedFlag(bool) override {}
    bool Save() override {
        // The flag is what makes the parent's CreatedIds include the package; setting it again
        // changes nothing.
        if (!model_) Created().saved = true;
        return true;
    }

private:
    // Unlike operator[], at() throws for a package that was deleted, instead of quietly adding a
    // nameless one.
    CreatedPackage& Created() { return state_->packages.at(id_); }

    StatePtr state_;
    std::int32_t id_;
    host::PackagePtr model_;
};

}  // namespace

host::PackagePtr PackageOf(const StatePtr& state, std::int32_t id, host::PackagePtr model) {
    return std::make_shared<PreviewPackage>(state, id, std::move(model));
}

host::PackagePtr Wrap(const StatePtr& state, host::PackagePtr model) {
    if (!model) return nullptr;
    const std::int32_t id = model->NumericId();
    return PackageOf(state, id, std::move(model));
}

host::PackagePtr PackageFromId(const StatePtr& state, std::int32_t id) {
    // The state holds no entries for packages of the model, so being found is enough to know it
    // was created.
    if (const auto created = state->packages.find(id); created != state->packages.end())
        return PackageOf(state, id, nullptr);
    return Wrap(state, state->model.PackageFromId(id));
}

}  // namespace torvik::preview
