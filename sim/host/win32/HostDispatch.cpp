/*
 * Exposes the host's objects to COM callers by name. Each wrapper class holds a pointer to one
 * host object and hands DispatchObject a static table that pairs a member name with a handler for
 * reading or calling and one for assigning. A handler takes its arguments from the Invocation,
 * calls the host object and puts the result back through the same Invocation. Callers start at the
 * repository wrapper and reach the rest through it, as handlers wrap the packages, elements and
 * collections that the host returns. The wrappers keep no copy of the host's data, so reads and
 * assignments go straight to the host object.
 */
#include "sim/host/win32/HostDispatch.h"

#include <array>

#include "sim/win32/DispatchObject.h"

namespace torvik::sim::win32 {

namespace {

// Declared ahead of the classes because the member tables call Wrap before the wrappers it creates
// are defined. The pointer type picks the overload, so a new kind of host item needs its own
// overload here and a definition at the end.
IDispatch* Wrap(host::PackagePtr package);
IDispatch* Wrap(host::ElementPtr element);
IDispatch* Wrap(host::TaggedValuePtr taggedValue);
IDispatch* Wrap(host::ConnectorPtr connector);
IDispatch* Wrap(host::DiagramPtr diagram);

// The host makes a new item of most collections with Create, a connector with AddNew.
template <class Item>
constexpr const wchar_t* kCreateMember = L"Create";
// This specialization has to stand before the first use of the name for connectors, which is in
// the collection table below.
template <>
constexpr const wchar_t* kCreateMember<host::Connector> = L"AddNew";

// One template serves the collections of packages, elements, tagged values and connectors. Only
// the name of the creating member differs between them; the handlers are the same, and Wrap
// selects the right wrapper from the item's pointer type.
template <class Item>
class CollectionObject : public DispatchObject<CollectionObject<Item>> {
public:
    explicit CollectionObject(std::shared_ptr<host::Collection<Item>> collection) : collection_(std::move(collection)) {}

    // Each entry holds the name, the handler for a read or a call, and the handler for an
    // assignment. A nullptr marks the kind of access that the member has no handler for.
    static std::span<const Member<CollectionObject>> Members() {
        // The table is static because the returned span only points at it; a local array would be
        // gone by the time the caller reads the span. The array size is written by hand and has to
        // follow the number of entries: one entry too many does not compile, while one too few can
        // leave a blank entry at the end.
        static constexpr std::array<Member<CollectionObject>, 6> members{{
            {L"Count", [](CollectionObject& self, const Invocation& call) {
                 call.ExpectArguments(0);
                 // The cast fixes the result as a 32-bit integer, whatever integer type Count
                 // returns.
                 call.Return(static_cast<std::int32_t>(self.collection_->Count()));
             }, nullptr},
            {L"GetAt", [](CollectionObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 // If the host answers with a null item, Wrap passes the null on, and the caller
                 // gets Nothing instead of a wrapper around no object.
                 call.Return(Wrap(self.collection_->GetAt(call.Integer(0))));
             }, nullptr},
            {L"GetByName", [](CollectionObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 call.Return(Wrap(self.collection_->GetByName(call.Text(0))));
             }, nullptr},
            {kCreateMember<Item>, [](CollectionObject& self, const Invocation& call) {
                 call.ExpectArguments(2);
                 // The host method is Create for connectors too; AddNew is only the name that the
                 // caller sees. Both texts are passed on in the order in which the caller gave
                 // them.
                 call.Return(Wrap(self.collection_->Create(call.Text(0), call.Text(1))));
             }, nullptr},
            {L"DeleteAt", [](CollectionObject& self, const Invocation& call) {
                 call.ExpectArguments(2);
                 // No result is set here or in Refresh, so a caller learns of a failure only
                 // through an error.
                 self.collection_->DeleteAt(call.Integer(0), call.Boolean(1));
             }, nullptr},
            {L"Refresh", [](CollectionObject& self, const Invocation& call) {
                 call.ExpectArguments(0);
                 self.collection_->Refresh();
             }, nullptr},
        }};
        return members;
    }

private:
    std::shared_ptr<host::Collection<Item>> collection_;
};

// Item is deduced from the argument, so a host getter has to return exactly a shared_ptr to a
// Collection. Unlike Wrap, this does not turn null into Nothing: the collection must exist,
// because the handlers use it without a check.
template <class Item>
IDispatch* WrapCollection(std::shared_ptr<host::Collection<Item>> collection) {
    return NewDispatch<CollectionObject<Item>>(std::move(collection));
}

// Assigning Value or Notes calls the host's setter at once, and Save is a separate call whose
// result goes back to the caller. Name has no handler for assignment.
class TaggedValueObject : public DispatchObject<TaggedValueObject> {
public:
    explicit TaggedValueObject(host::TaggedValuePtr value) : value_(std::move(value)) {}

    static std::span<const Member<TaggedValueObject>> Members() {
        static constexpr std::array<Member<TaggedValueObject>, 4> members{{
            {L"Name", [](TaggedValueObject& self, const Invocation& call) { call.Return(self.value_->Name()); }, nullptr},
            {L"Value", [](TaggedValueObject& self, const Invocation& call) { call.Return(self.value_->Value()); },
             [](TaggedValueObject& self, const Invocation& call) { self.value_->SetValue(call.PutText()); }},
            {L"Notes", [](TaggedValueObject& self, const Invocation& call) { call.Return(self.value_->Notes()); },
             [](TaggedValueObject& self, const Invocation& call) { self.value_->SetNotes(call.PutText()); }},
            {L"Save", [](TaggedValueObject& self, const Invocation& call) {
                 call.ExpectArguments(0);
                 call.Return(self.value_->Save());
             }, nullptr},
        }};
        return members;
    }

private:
    host::TaggedValuePtr value_;
};

// Of the two ends, only SupplierID can be assigned; ClientID is read-only here. The member that
// saves is named Update on a connector, where the other wrappers that can save call it Save.
class ConnectorObject : public DispatchObject<ConnectorObject> {
public:
    explicit ConnectorObject(host::ConnectorPtr connector) : connector_(std::move(connector)) {}

    static std::span<const Member<ConnectorObject>> Members() {
        static constexpr std::array<Member<ConnectorObject>, 9> members{{
            {L"ConnectorID", [](ConnectorObject& self, const Invocation& call) { call.Return(self.connector_->ConnectorId()); }, nullptr},
            {L"Type", [](ConnectorObject& self, const Invocation& call) { call.Return(self.connector_->Type()); }, nullptr},
            {L"Stereotype", [](ConnectorObject& self, const Invocation& call) { call.Return(self.connector_->Stereotype()); },
             [](ConnectorObject& self, const Invocation& call) { self.connector_->SetStereotype(call.PutText()); }},
            {L"Name", [](ConnectorObject& self, const Invocation& call) { call.Return(self.connector_->Name()); },
             [](ConnectorObject& self, const Invocation& call) { self.connector_->SetName(call.PutText()); }},
            {L"Notes", [](ConnectorObject& self, const Invocation& call) { call.Return(self.connector_->Notes()); },
             [](ConnectorObject& self, const Invocation& call) { self.connector_->SetNotes(call.PutText()); }},
            {L"ClientID", [](ConnectorObject& self, const Invocation& call) { call.Return(self.connector_->ClientId()); }, nullptr},
            {L"SupplierID", [](ConnectorObject& self, const Invocation& call) { call.Return(self.connector_->SupplierId()); },
             [](ConnectorObject& self, const Invocation& call) { self.connector_->SetSupplierId(call.PutInteger()); }},
            {L"TaggedValues", [](ConnectorObject& self, const Invocation& call) {
                 // Each read asks the host for the collection and wraps the answer anew, so two
                 // reads of TaggedValues give the caller two separate automation objects.
                 call.Return(WrapCollection(self.connector_->TaggedValues()));
             }, nullptr},
            {L"Update", [](ConnectorObject& self, const Invocation& call) {
                 call.ExpectArguments(0);
                 call.Return(self.connector_->Update());
             }, nullptr},
        }};
        return members;
    }

private:
    host::ConnectorPtr connector_;
};

// The text properties share one pattern and are built by Field. The numeric ones are written out
// because each has its own getter and setter on the host element and takes its new value with
// PutInteger rather than PutText.
class ElementObject : public DispatchObject<ElementObject> {
public:
    explicit ElementObject(host::ElementPtr element) : element_(std::move(element)) {}

    static std::span<const Member<ElementObject>> Members() {
        using host::ElementField;
        // Static const where the other tables are constexpr, as this one is partly filled by calls
        // to Field. It is still initialised once, no later than the first call, and lives until
        // the program ends, so the span stays valid.
        static const std::array<Member<ElementObject>, 19> members{{
            {L"NumericId", [](ElementObject& self, const Invocation& call) { call.Return(self.element_->NumericId()); }, nullptr},
            {L"Type", [](ElementObject& self, const Invocation& call) { call.Return(self.element_->Type()); }, nullptr},
            {L"PackageId", [](ElementObject& self, const Invocation& call) { call.Return(self.element_->PackageId()); },
             [](ElementObject& self, const Invocation& call) { self.element_->SetPackageId(call.PutInteger()); }},
            {L"ParentId", [](ElementObject& self, const Invocation& call) { call.Return(self.element_->ParentId()); },
             [](ElementObject& self, const Invocation& call) { self.element_->SetParentId(call.PutInteger()); }},
            {L"Position", [](ElementObject& self, const Invocation& call) { call.Return(self.element_->Position()); },
             [](ElementObject& self, const Invocation& call) { self.element_->SetPosition(call.PutInteger()); }},
            Field<ElementField::Name>(L"Name"),
            Field<ElementField::Alias>(L"Alias"),
            Field<ElementField::Status>(L"Status"),
            Field<ElementField::Difficulty>(L"Difficulty"),
            Field<ElementField::Priority>(L"Priority"),
            Field<ElementField::Author>(L"Author"),
            Field<ElementField::KeyWords>(L"KeyWords"),
            Field<ElementField::Phase>(L"Phase"),
            Field<ElementField::Version>(L"Version"),
            Field<ElementField::Notes>(L"Notes"),
            {L"Locked", [](ElementObject& self, const Invocation& call) { call.Return(self.element_->Locked()); }, nullptr},
            {L"TaggedValues", [](ElementObject& self, const Invocation& call) {
                 call.Return(WrapCollection(self.element_->TaggedValues()));
             }, nullptr},
            {L"Connectors", [](ElementObject& self, const Invocation& call) {
                 call.Return(WrapCollection(self.element_->Connectors()));
             }, nullptr},
            {L"Save", [](ElementObject& self, const Invocation& call) {
                 call.ExpectArguments(0);
                 call.Return(self.element_->Save());
             }, nullptr},
        }};
        return members;
    }

private:
    // The field is a template argument and not a function parameter so that the two lambdas can
    // use it without capturing it, like the other handlers in these tables.
    // Field<ElementField::Status>(L"Status") thus yields a reader that calls
    // Get(ElementField::Status) and a writer that calls Set(ElementField::Status, text). The name
    // and the enumerator are given separately, and nothing checks that they agree.
    template <host::ElementField field>
    static constexpr Member<ElementObject> Field(const wchar_t* name) {
        return {name, [](ElementObject& self, const Invocation& call) { call.Return(self.element_->Get(field)); },
                [](ElementObject& self, const Invocation& call) { self.element_->Set(field, call.PutText()); }};
    }

    host::ElementPtr element_;
};

// ConnectedFlag is the reverse of the read-only members: its first handler is nullptr, so it can
// be assigned but has no handler for reading.
class PackageObject : public DispatchObject<PackageObject> {
public:
    explicit PackageObject(host::PackagePtr package) : package_(std::move(package)) {}

    static std::span<const Member<PackageObject>> Members() {
        static constexpr std::array<Member<PackageObject>, 8> members{{
            {L"Name", [](PackageObject& self, const Invocation& call) { call.Return(self.package_->Name()); }, nullptr},
            {L"Guid", [](PackageObject& self, const Invocation& call) { call.Return(self.package_->Guid()); }, nullptr},
            {L"NumericId", [](PackageObject& self, const Invocation& call) { call.Return(self.package_->NumericId()); }, nullptr},
            {L"Element", [](PackageObject& self, const Invocation& call) { call.Return(Wrap(self.package_->Element())); }, nullptr},
            {L"Packages", [](PackageObject& self, const Invocation& call) {
                 call.Return(WrapCollection(self.package_->Packages()));
             }, nullptr},
            {L"Elements", [](PackageObject& self, const Invocation& call) {
                 call.Return(WrapCollection(self.package_->Elements()));
             }, nullptr},
            {L"ConnectedFlag", nullptr,
             [](PackageObject& self, const Invocation& call) { self.package_->SetConnectedFlag(call.PutBoolean()); }},
            {L"Save", [](PackageObject& self, const Invocation& call) {
                 call.ExpectArguments(0);
                 call.Return(self.package_->Save());
             }, nullptr},
        }};
        return members;
    }

private:
    host::PackagePtr package_;
};

// Callers can read only the number of a diagram, which is the kind of value that the repository's
// ReleaseDiagram takes as its integer argument.
class DiagramObject : public DispatchObject<DiagramObject> {
public:
    explicit DiagramObject(host::DiagramPtr diagram) : diagram_(std::move(diagram)) {}

    static std::span<const Member<DiagramObject>> Members() {
        static constexpr std::array<Member<DiagramObject>, 1> members{{
            {L"NumericId", [](DiagramObject& self, const Invocation& call) { call.Return(self.diagram_->NumericId()); }, nullptr},
        }};
        return members;
    }

private:
    host::DiagramPtr diagram_;
};

// The root of the object model. Its lookups return wrapped packages, elements and diagrams, while
// the remaining members pass text and numbers directly between the caller and the host.
class RepositoryObject : public DispatchObject<RepositoryObject> {
public:
    explicit RepositoryObject(std::shared_ptr<host::Repository> repository) : repository_(std::move(repository)) {}

    static std::span<const Member<RepositoryObject>> Members() {
        static constexpr std::array<Member<RepositoryObject>, 14> members{{
            {L"BuildNumber", [](RepositoryObject& self, const Invocation& call) { call.Return(self.repository_->BuildNumber()); }, nullptr},
            {L"SelectedPackage", [](RepositoryObject& self, const Invocation& call) {
                 call.Return(Wrap(self.repository_->SelectedPackage()));
             }, nullptr},
            // The selected object comes back through the by-reference argument.
            {L"SelectedItem", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 host::ElementPtr element;
                 // This call has to come first, because it fills in element, which the next line
                 // moves away. The type is kept in a local so that it can be returned after the
                 // object is set.
                 const std::int32_t type = self.repository_->SelectedItem(element);
                 // If the host left the element null, the caller's variable is set to Nothing, and
                 // the type is still returned.
                 call.SetOutObject(0, Wrap(std::move(element)));
                 call.Return(type);
             }, nullptr},
            {L"PackageFromId", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 // An id for which the host returns null gives the caller Nothing, not an error.
                 // The same holds for the lookups by GUID and by element id below.
                 call.Return(Wrap(self.repository_->PackageFromId(call.Integer(0))));
             }, nullptr},
            {L"PackageFromGuid", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 call.Return(Wrap(self.repository_->PackageFromGuid(call.Text(0))));
             }, nullptr},
            {L"ElementFromId", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 call.Return(Wrap(self.repository_->ElementFromId(call.Integer(0))));
             }, nullptr},
            {L"AddOutputTab", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 self.repository_->AddOutputTab(call.Text(0));
             }, nullptr},
            {L"WriteOutput", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(3);
                 // The arguments are read by position: two texts, then an integer. A change of
                 // order here would change what existing callers have to pass.
                 self.repository_->WriteOutput(call.Text(0), call.Text(1), call.Integer(2));
             }, nullptr},
            {L"QueryAsXml", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 call.Return(self.repository_->QueryAsXml(call.Text(0)));
             }, nullptr},
            {L"ConvertFromFormat", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(2);
                 call.Return(self.repository_->ConvertFromFormat(call.Text(0), call.Text(1)));
             }, nullptr},
            {L"ReloadPackage", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 self.repository_->ReloadPackage(call.Integer(0));
             }, nullptr},
            {L"ActiveDiagram", [](RepositoryObject& self, const Invocation& call) {
                 // Gives Nothing when the host returns no active diagram, so callers have to test
                 // the result before they read its NumericId.
                 call.Return(Wrap(self.repository_->ActiveDiagram()));
             }, nullptr},
            {L"ReleaseDiagram", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(1);
                 self.repository_->ReleaseDiagram(call.Integer(0));
             }, nullptr},
            {L"ReleaseAllDiagrams", [](RepositoryObject& self, const Invocation& call) {
                 call.ExpectArguments(0);
                 self.repository_->ReleaseAllDiagrams();
             }, nullptr},
        }};
        return members;
    }

private:
    std::shared_ptr<host::Repository> repository_;
};

// Nothing (a null object) stays Nothing.
template <class Object, class Pointer>
IDispatch* WrapOrNothing(Pointer item) {
    // The null test comes before the move, so only a real item reaches the wrapper's constructor
    // and the handlers can use their pointer without checking it. No wrapper is remembered: asking
    // twice for the same element makes two objects, and callers should compare ids rather than
    // object references.
    return item == nullptr ? nullptr : NewDispatch<Object>(std::move(item));
}

// The overloads are defined down here because creating a wrapper needs its complete class.
IDispatch* Wrap(host::PackagePtr package) { return WrapOrNothing<PackageObject>(std::move(package)); }
IDispatch* Wrap(host::ElementPtr element) { return WrapOrNothing<ElementObject>(std::move(element)); }
IDispatch* Wrap(host::TaggedValuePtr taggedValue) { return WrapOrNothing<TaggedValueObject>(std::move(taggedValue)); }
IDispatch* Wrap(host::ConnectorPtr connector) { return WrapOrNothing<ConnectorObject>(std::move(connector)); }
IDispatch* Wrap(host::DiagramPtr diagram) { return WrapOrNothing<DiagramObject>(std::move(diagram)); }

}  // namespace

// The repository must not be null: it is wrapped without the test that Wrap makes, and the
// handlers use it directly. The wrapper shares ownership, so the repository lives at least as long
// as the wrapper does.
IDispatch* NewRepositoryDispatch(std::shared_ptr<host::Repository> repository) {
    return NewDispatch<RepositoryObject>(std::move(repository));
}

}  // namespace torvik::sim::win32
