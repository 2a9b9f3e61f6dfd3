// The host's object model as the add-in uses it: repository, packages, elements, collections,
// tagged values, connectors and diagrams. Every failing call throws torvik::Error.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torvik::host {

class Package;
class Element;
class TaggedValue;
class Connector;
class Diagram;
using PackagePtr = std::shared_ptr<Package>;
using ElementPtr = std::shared_ptr<Element>;
using TaggedValuePtr = std::shared_ptr<TaggedValue>;
using ConnectorPtr = std::shared_ptr<Connector>;
using DiagramPtr = std::shared_ptr<Diagram>;

// A collection of the host's objects; items are indexed from 0.
template <class T>
class Collection {
public:
    virtual ~Collection() = default;
    virtual int Count() = 0;
    virtual std::shared_ptr<T> GetAt(int index) = 0;
    // The first item of that name, or nullptr.
    virtual std::shared_ptr<T> GetByName(const std::string& name) = 0;
    // A new item, not yet saved.
    virtual std::shared_ptr<T> Create(const std::string& name, const std::string& type) = 0;
    virtual void DeleteAt(int index, bool refresh) = 0;
    virtual void Refresh() = 0;
};

// The ten text fields of an element, in the order of the element field list.
enum class ElementField { Name, Alias, Status, Difficulty, Priority, Author, KeyWords, Phase, Version, Notes };
inline constexpr ElementField kElementFields[] = {
    ElementField::Name,   ElementField::Alias,    ElementField::Status, ElementField::Difficulty,
    ElementField::Priority, ElementField::Author, ElementField::KeyWords, ElementField::Phase,
    ElementField::Version, ElementField::Notes};

// The property name of a field, as the host spells it.
constexpr std::string_view ElementFieldName(ElementField field) {
    switch (field) {
        case ElementField::Name: return "Name";
        case ElementField::Alias: return "Alias";
        case ElementField::Status: return "Status";
        case ElementField::Difficulty: return "Difficulty";
        case ElementField::Priority: return "Priority";
        case ElementField::Author: return "Author";
        case ElementField::KeyWords: return "KeyWords";
        case ElementField::Phase: return "Phase";
        case ElementField::Version: return "Version";
        case ElementField::Notes: return "Notes";
    }
    return "";
}

// The field of that exact (case-sensitive) name, if any.
inline std::optional<ElementField> ElementFieldFromName(std::string_view name) {
    for (ElementField field : kElementFields)
        if (ElementFieldName(field) == name) return field;
    return std::nullopt;
}

class TaggedValue {
public:
    virtual ~TaggedValue() = default;
    virtual std::string Name() = 0;
    virtual std::string Value() = 0;
    // The host keeps at most 255 characters of a written value.
    virtual void SetValue(const std::string& value) = 0;
    virtual std::string Notes() = 0;
    virtual void SetNotes(const std::string& notes) = 0;
    virtual bool Save() = 0;
};

// A relationship from its client (source) element to its supplier (target) element. Created
// through the client's Connectors collection (Create: the host's AddNew(name, type)) with the
// client set; written fields take effect on Update.
class Connector {
public:
    virtual ~Connector() = default;
    virtual std::int32_t ConnectorId() = 0;  // 0 until the first Update
    virtual std::string Type() = 0;
    virtual std::string Stereotype() = 0;
    virtual void SetStereotype(const std::string& stereotype) = 0;
    virtual std::string Name() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual std::string Notes() = 0;
    virtual void SetNotes(const std::string& notes) = 0;
    virtual std::int32_t ClientId() = 0;
    virtual std::int32_t SupplierId() = 0;
    virtual void SetSupplierId(std::int32_t id) = 0;
    // Its tagged values, which the user sees in the relationship's properties; each is saved
    // on its own (Save), without an Update of the relationship.
    virtual std::shared_ptr<Collection<TaggedValue>> TaggedValues() = 0;
    virtual bool Update() = 0;
};

class Element {
public:
    virtual ~Element() = default;
    virtual std::int32_t NumericId() = 0;
    virtual std::string Type() = 0;
    virtual std::int32_t PackageId() = 0;
    virtual void SetPackageId(std::int32_t id) = 0;
    virtual std::int32_t ParentId() = 0;
    virtual void SetParentId(std::int32_t id) = 0;
    virtual std::int32_t Position() = 0;
    virtual void SetPosition(std::int32_t position) = 0;
    virtual std::string Get(ElementField field) = 0;
    virtual void Set(ElementField field, const std::string& value) = 0;
    virtual bool Locked() = 0;
    virtual std::shared_ptr<Collection<TaggedValue>> TaggedValues() = 0;
    // The relationships the element takes part in, as client or as supplier.
    virtual std::shared_ptr<Collection<Connector>> Connectors() = 0;
    virtual bool Save() = 0;
};

class Package {
public:
    virtual ~Package() = default;
    virtual std::string Name() = 0;
    virtual std::string Guid() = 0;
    virtual std::int32_t NumericId() = 0;
    // The element that represents the package: its tagged values and its lock.
    virtual ElementPtr Element() = 0;
    virtual std::shared_ptr<Collection<Package>> Packages() = 0;
    virtual std::shared_ptr<Collection<host::Element>> Elements() = 0;
    virtual void SetConnectedFlag(bool connected) = 0;
    virtual bool Save() = 0;
};

class Diagram {
public:
    virtual ~Diagram() = default;
    virtual std::int32_t NumericId() = 0;
};

// Type code that SelectedItem returns for an element.
inline constexpr std::int32_t kObjectTypeElement = 4;

class Repository {
public:
    virtual ~Repository() = default;
    virtual std::int32_t BuildNumber() = 0;
    virtual PackagePtr SelectedPackage() = 0;
    // The type code of the selected item; `element` is set when the item is an element.
    virtual std::int32_t SelectedItem(ElementPtr& element) = 0;
    virtual PackagePtr PackageFromId(std::int32_t id) = 0;
    virtual PackagePtr PackageFromGuid(const std::string& guid) = 0;
    virtual ElementPtr ElementFromId(std::int32_t id) = 0;
    virtual void AddOutputTab(const std::string& name) = 0;
    virtual void WriteOutput(const std::string& tab, const std::string& text, std::int32_t id) = 0;
    // Runs a SELECT and answers the rows as OVDATA/Dataset_0/Data/Row/<column> XML text.
    virtual std::string QueryAsXml(const std::string& sql) = 0;
    virtual std::string ConvertFromFormat(const std::string& format, const std::string& text) = 0;
    virtual void ReloadPackage(std::int32_t packageId) = 0;
    virtual DiagramPtr ActiveDiagram() = 0;
    virtual void ReleaseDiagram(std::int32_t diagramId) = 0;
    virtual void ReleaseAllDiagrams() = 0;
};

}  // namespace torvik::host
