// Every member is called by the name the host gives it, its DISPID looked up once per type of
// the host's objects (com/Dispatch.h). A failed call throws the host's own error.
#include "platform/win32/HostAdapters.h"

#include "platform/Error.h"
#include "platform/win32/com/Results.h"

namespace torvik::win32 {

namespace {

using host::ElementField;

// An object the host must answer; Nothing there is an error of the call.
ComPtr<IDispatch> Required(const VariantValue& value, std::string_view member) {
    // Turns Nothing into an error that names the member, so a caller that wraps the result of
    // Required gets a real adapter, not a null pointer.
    ComPtr<IDispatch> object = AsObject(value, member);
    if (!object)
        throw Error(kErrObjectNotSet, std::string(member), "The host answered no object for " + std::string(member));
    return object;
}

// Null passes through as a null pointer. That is how an object that may be absent, such as the
// selected package, reaches the caller; where absence is an error, the value goes through Required
// first.
template <class Adapter>
std::shared_ptr<Adapter> Wrap(ComPtr<IDispatch> object) {
    return object ? std::make_shared<Adapter>(std::move(object)) : nullptr;
}

// Like the other adapters here, it holds the host's object and no copy of its values, so a getter
// asks the host again each time it is called.
class HostDiagram final : public host::Diagram {
public:
    explicit HostDiagram(ComPtr<IDispatch> object) : object_(std::move(object), "Diagram") {}
    std::int32_t NumericId() override { return AsInt32(object_.Get("NumericId"), "Diagram.NumericId"); }

private:
    DispatchObject object_;
};

// The setters put a property on the host's object, and Save is a call of its own. Its boolean
// answer is passed on as it is: a false does not become an exception, so the caller has to look at
// it.
class HostTaggedValue final : public host::TaggedValue {
public:
    explicit HostTaggedValue(ComPtr<IDispatch> object) : object_(std::move(object), "TaggedValue") {}
    std::string Name() override { return AsText(object_.Get("Name"), "TaggedValue.Name"); }
    std::string Value() override { return AsText(object_.Get("Value"), "TaggedValue.Value"); }
    void SetValue(const std::string& value) override { object_.Put("Value", VariantValue(value)); }
    std::string Notes() override { return AsText(object_.Get("Notes"), "TaggedValue.Notes"); }
    void SetNotes(const std::string& notes) override { object_.Put("Notes", VariantValue(notes)); }
    bool Save() override { return AsBoolean(object_.Call("Save"), "TaggedValue.Save"); }

private:
    DispatchObject object_;
};

// Item is the interface that callers see, Adapter the class built around each object. They must
// belong together, as host::Package and HostPackage do, because a pointer to Adapter is returned
// as a pointer to Item.
template <class Item, class Adapter>
class HostCollection final : public host::Collection<Item> {
public:
    explicit HostCollection(ComPtr<IDispatch> object) : object_(std::move(object), "Collection") {}
    int Count() override { return AsInt32(object_.Get("Count"), "Collection.Count"); }
    // A position must answer an object, so Nothing throws. A new adapter is made on each call:
    // asking twice for the same index gives two different pointers, so compare ids or names, not
    // pointers.
    std::shared_ptr<Item> GetAt(int index) override {
        return Wrap<Adapter>(Required(object_.Call("GetAt", VariantValue(index)), "Collection.GetAt"));
    }
    // A name may be missing, so unlike GetAt this gives a null pointer when the host answers
    // Nothing. An error raised by the host still throws.
    std::shared_ptr<Item> GetByName(const std::string& name) override {
        return Wrap<Adapter>(AsObject(object_.Call("GetByName", VariantValue(name)), "Collection.GetByName"));
    }
    // The new object must come back, so the result is not null. Neither Save nor Refresh is called
    // here; both are left to the caller.
    std::shared_ptr<Item> Create(const std::string& name, const std::string& type) override {
        return Wrap<Adapter>(
            Required(object_.Call("Create", VariantValue(name), VariantValue(type)), "Collection.Create"));
    }
    // The index goes to the host unchanged, and the flag travels as a boolean, not as a number.
    void DeleteAt(int index, bool refresh) override {
        object_.Call("DeleteAt", VariantValue(index), VariantValue::Boolean(refresh));
    }
    void Refresh() override { object_.Call("Refresh"); }

private:
    DispatchObject object_;
};

// Numbers and the lock state have methods of their own, while the other text properties share Get
// and Set, chosen by an ElementField. As with tagged values, a setter does not call Save.
class HostElement final : public host::Element {
public:
    explicit HostElement(ComPtr<IDispatch> object) : object_(std::move(object), "Element") {}
    std::int32_t NumericId() override { return Int("NumericId"); }
    std::string Type() override { return AsText(object_.Get("Type"), "Element.Type"); }
    std::int32_t PackageId() override { return Int("PackageId"); }
    void SetPackageId(std::int32_t id) override { object_.Put("PackageId", VariantValue(id)); }
    std::int32_t ParentId() override { return Int("ParentId"); }
    void SetParentId(std::int32_t id) override { object_.Put("ParentId", VariantValue(id)); }
    std::int32_t Position() override { return Int("Position"); }
    void SetPosition(std::int32_t position) override { object_.Put("Position", VariantValue(position)); }
    std::string Get(ElementField field) override {
        // The name serves twice: as the property asked of the host and, after "Element.", as the
        // label given to the conversion. ElementFieldName must therefore give the host's own
        // spelling.
        const std::string_view name = host::ElementFieldName(field);
        return AsText(object_.Get(name), "Element." + std::string(name));
    }
    void Set(ElementField field, const std::string& value) override {
        object_.Put(host::ElementFieldName(field), VariantValue(value));
    }
    bool Locked() override { return AsBoolean(object_.Get("Locked"), "Element.Locked"); }
    // An element without tagged values is expected to answer an empty collection; Nothing in its
    // place throws.
    std::shared_ptr<host::Collection<host::TaggedValue>> TaggedValues() override {
        return Wrap<HostCollection<host::TaggedValue, HostTaggedValue>>(
            Required(object_.Get("TaggedValues"), "Element.TaggedValues"));
    }
    bool Save() override { return AsBoolean(object_.Call("Save"), "Element.Save"); }

private:
    // Shared by the integer getters: Int("ParentId") reads ParentId and labels the conversion
    // "Element.ParentId".
    std::int32_t Int(std::string_view property) {
        return AsInt32(object_.Get(property), "Element." + std::string(property));
    }

    DispatchObject object_;
};

// Packages gives a collection whose items are HostPackage again, so a caller can walk the package
// tree to any depth with the same two adapters.
class HostPackage final : public host::Package {
public:
    explicit HostPackage(ComPtr<IDispatch> object) : object_(std::move(object), "Package") {}
    std::string Name() override { return AsText(object_.Get("Name"), "Package.Name"); }
    std::string Guid() override { return AsText(object_.Get("Guid"), "Package.Guid"); }
    std::int32_t NumericId() override { return AsInt32(object_.Get("NumericId"), "Package.NumericId"); }
    host::ElementPtr Element() override {
        return Wrap<HostElement>(Required(object_.Get("Element"), "Package.Element"));
    }
    std::shared_ptr<host::Collection<host::Package>> Packages() override {
        return Wrap<HostCollection<host::Package, HostPackage>>(Required(object_.Get("Packages"), "Package.Packages"));
    }
    std::shared_ptr<host::Collection<host::Element>> Elements() override {
        return Wrap<HostCollection<host::Element, HostElement>>(Required(object_.Get("Elements"), "Package.Elements"));
    }
    void SetConnectedFlag(bool connected) override {
        object_.Put("ConnectedFlag", VariantValue::Boolean(connected));
    }
    bool Save() override { return AsBoolean(object_.Call("Save"), "Package.Save"); }

private:
    DispatchObject object_;
};

// The starting point from which the other adapters are reached. What the user has selected or open
// may be absent, so those members can give null; lookups by id or GUID go through Required and
// throw instead.
class HostRepository final : public host::Repository {
public:
    explicit HostRepository(ComPtr<IDispatch> object) : object_(std::move(object), "Repository") {}
    std::int32_t BuildNumber() override { return AsInt32(object_.Get("BuildNumber"), "Repository.BuildNumber"); }
    host::PackagePtr SelectedPackage() override {
        return Wrap<HostPackage>(AsObject(object_.Get("SelectedPackage"), "Repository.SelectedPackage"));
    }
    std::int32_t SelectedItem(host::ElementPtr& element) override {
        // The host answers twice: the type as the result of the call, the object through this
        // by-reference argument. The call stands in a statement of its own so that item is filled
        // before it is read.
        VariantValue item;
        const std::int32_t type =
            AsInt32(object_.Call("SelectedItem", VariantValue::Reference(item)), "Repository.SelectedItem");
        // Assigned in both cases, so a pointer left from an earlier call does not survive. It is
        // null for a type other than element, and also when the host names an element but hands
        // over Nothing, so test the pointer as well as the type.
        element = type == host::kObjectTypeElement
                      ? Wrap<HostElement>(AsObject(item, "Repository.SelectedItem"))
                      : nullptr;
        return type;
    }
    host::PackagePtr PackageFromId(std::int32_t id) override {
        return Wrap<HostPackage>(Required(object_.Call("PackageFromId", VariantValue(id)), "Repository.PackageFromId"));
    }
    host::PackagePtr PackageFromGuid(const std::string& guid) override {
        return Wrap<HostPackage>(
            Required(object_.Call("PackageFromGuid", VariantValue(guid)), "Repository.PackageFromGuid"));
    }
    // An id without an element does not give null: either the host's own error or the one from
    // Required is thrown.
    host::ElementPtr ElementFromId(std::int32_t id) override {
        return Wrap<HostElement>(Required(object_.Call("ElementFromId", VariantValue(id)), "Repository.ElementFromId"));
    }
    void AddOutputTab(const std::string& name) override { object_.Call("AddOutputTab", VariantValue(name)); }
    void WriteOutput(const std::string& tab, const std::string& text, std::int32_t id) override {
        object_.Call("WriteOutput", VariantValue(tab), VariantValue(text), VariantValue(id));
    }
    std::string QueryAsXml(const std::string& sql) override {
        return AsText(object_.Call("QueryAsXml", VariantValue(sql)), "Repository.QueryAsXml");
    }
    std::string ConvertFromFormat(const std::string& format, const std::string& text) override {
        return AsText(object_.Call("ConvertFromFormat", VariantValue(format), VariantValue(text)),
                      "Repository.ConvertFromFormat");
    }
    void ReloadPackage(std::int32_t packageId) override { object_.Call("ReloadPackage", VariantValue(packageId)); }
    host::DiagramPtr ActiveDiagram() override {
        return Wrap<HostDiagram>(AsObject(object_.Get("ActiveDiagram"), "Repository.ActiveDiagram"));
    }
    void ReleaseDiagram(std::int32_t diagramId) override { object_.Call("ReleaseDiagram", VariantValue(diagramId)); }
    void ReleaseAllDiagrams() override { object_.Call("ReleaseAllDiagrams"); }

private:
    DispatchObject object_;
};

}  // namespace

// Built without Wrap, so a null argument would not come back as a null pointer; hence the
// precondition in the header. The adapter takes over the reference. Adapters obtained from it hold
// their own objects and may outlive it.
std::shared_ptr<host::Repository> RepositoryOver(ComPtr<IDispatch> repository) {
    return std::make_shared<HostRepository>(std::move(repository));
}

}  // namespace torvik::win32
