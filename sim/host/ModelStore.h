// The model's rows in the SQLite file: packages, elements, tagged values and connectors, read and written
// one operation at a time. Every write is its own transaction, so what was saved survives a crash.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Sqlite.h"
#include "Utf8.h"
#include "platform/Host.h"

namespace torvik::sim {

inline constexpr const char* kPackageType = "Package";
inline constexpr const char* kRootPackageName = "Model";

struct PackageRecord {
    std::int32_t id = 0;
    std::string name;
    std::int32_t parentId = 0;
    std::string guid;
    std::int32_t position = 0;
    std::int32_t elementId = 0;
    bool connected = false;
};

struct ElementRecord {
    std::int32_t id = 0;
    std::string type;
    std::int32_t packageId = 0;
    std::int32_t parentId = 0;
    std::int32_t position = 0;
    bool locked = false;
    // Indexed by host::ElementField; a field never written is absent (NULL in the table).
    std::array<std::optional<std::string>, std::size(host::kElementFields)> fields;

    std::optional<std::string>& Field(host::ElementField field) { return fields[static_cast<std::size_t>(field)]; }
    const std::optional<std::string>& Field(host::ElementField field) const {
        return fields[static_cast<std::size_t>(field)];
    }
};

// A tagged value's Value as the host keeps it: at most 255 characters.
inline std::string TaggedValueText(std::string_view value) { return std::string(KeepCharacters(value, 255)); }

// Elements keep their tagged values in t_objectproperties, connectors theirs in t_connectortag.
enum class TagOwner { Element, Connector };

struct TaggedValueRecord {
    std::int32_t id = 0;
    std::int32_t elementId = 0;  // the owner's id: an element's, or a connector's
    std::string name;
    std::optional<std::string> value;
    std::optional<std::string> notes;
};

// A relationship: from the client (Start_Object_ID) to the supplier (End_Object_ID).
struct ConnectorRecord {
    std::int32_t id = 0;
    std::string name;
    std::string type;
    std::string stereotype;
    std::int32_t clientId = 0;
    std::int32_t supplierId = 0;
    std::string notes;
};

class ModelStore {
public:
    // Opens the model file, or creates it with the schema and the root package "Model" when it
    // does not exist. A file that is not a model is refused and left untouched.
    explicit ModelStore(const std::filesystem::path& path, FileLocking locking = FileLocking::kPerTransaction);

    std::optional<PackageRecord> FindPackage(std::int32_t id);
    std::optional<PackageRecord> FindPackageByGuid(const std::string& guid);
    std::optional<ElementRecord> FindElement(std::int32_t id);
    // Ordered by position, then id.
    std::vector<PackageRecord> ChildPackages(std::int32_t parentId);
    std::vector<PackageRecord> RootPackages();
    // The package's elements directly at its top (parent 0), package elements left out.
    std::vector<ElementRecord> TopLevelElements(std::int32_t packageId);
    // All elements of the package at any nesting, package elements left out, ordered by id.
    std::vector<ElementRecord> AllElements(std::int32_t packageId);
    // The first element of that name in the package (any nesting, lowest id), package elements
    // left out.
    std::optional<std::int32_t> FindElementByName(std::int32_t packageId, const std::string& name);
    // In the order they were created.
    std::vector<TaggedValueRecord> TaggedValues(std::int32_t ownerId, TagOwner owner = TagOwner::Element);
    // The tagged values of all elements of the package (package elements left out), by element
    // id, then in the order they were created.
    std::vector<TaggedValueRecord> TaggedValuesOfPackage(std::int32_t packageId);
    // The element's connectors, as client or as supplier, in the order they were created.
    std::vector<ConnectorRecord> Connectors(std::int32_t elementId);
    // The connectors whose client is an element of the package (package elements left out),
    // in the order they were created.
    std::vector<ConnectorRecord> ConnectorsOfPackage(std::int32_t packageId);
    // Whether the element is locked; nullopt when there is no such element.
    std::optional<bool> ElementLocked(std::int32_t elementId);

    // Each write below is one transaction. Inserts fill in the new id (and a package's GUID
    // and element).
    void InsertPackage(PackageRecord& package);
    void UpdatePackage(const PackageRecord& package);
    // The package with its sub-packages, their elements and tagged values.
    void DeletePackage(std::int32_t packageId);
    void InsertElement(ElementRecord& element);
    // Moving an element to another package takes its nested elements along.
    void UpdateElement(const ElementRecord& element);
    // The element with its nested elements and all their tagged values.
    void DeleteElement(std::int32_t elementId);
    void InsertTaggedValue(TaggedValueRecord& taggedValue, TagOwner owner = TagOwner::Element);
    void UpdateTaggedValue(const TaggedValueRecord& taggedValue, TagOwner owner = TagOwner::Element);
    void DeleteTaggedValue(std::int32_t taggedValueId, TagOwner owner = TagOwner::Element);
    // Both ends must be elements; a connector goes with either of them, its tagged values with it.
    void InsertConnector(ConnectorRecord& connector);
    void UpdateConnector(const ConnectorRecord& connector);
    void DeleteConnector(std::int32_t connectorId);
    void SetElementLocked(std::int32_t elementId, bool locked);
    // An element with its tagged values, in one transaction (administration).
    void InsertElementWithTaggedValues(ElementRecord& element, std::vector<TaggedValueRecord>& taggedValues);

    Database& Db() { return db_; }

private:
    ModelStore(const std::filesystem::path& path, bool create, FileLocking locking);
    void InsertPackageRows(PackageRecord& package);
    void InsertElementRow(ElementRecord& element);
    void CheckPlacement(const ElementRecord& element);
    std::vector<std::int32_t> ElementSubtree(std::int32_t elementId);
    void DeleteElementRows(std::int32_t elementId);

    Database db_;
};

}  // namespace torvik::sim
