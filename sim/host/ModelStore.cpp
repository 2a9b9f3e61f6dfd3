/*
 * Maps the model's records to rows of the SQLite tables and back. Reads build a SELECT with a
 * fixed column order, bind its parameters and turn each row into a record by column position.
 * Writes that need several statements open a Transaction, check the placement or existence of what
 * they touch, and then call private row helpers that open none themselves, so the helpers must run
 * inside a caller's transaction. A package is stored as two rows, one in t_package and one of type
 * Package in t_object, which is why many element queries filter that type out.
 */
#include "ModelStore.h"

#include <utility>

#include "Guid.h"
#include "HostError.h"
#include "Schema.h"

namespace torvik::sim {

namespace {

// Column lists whose order the readers below rely on; the fields follow host::kElementFields.
constexpr const char* kPackageColumns = "Package_ID, Name, Parent_ID, Package_GUID, TPos, Element_ID, IsConnected";
// Columns 0 to 5 hold identity, placement and lock, and columns 6 to 15 hold the ten fields. A
// column added before Name shifts kFirstFieldColumn and the indexes in ReadElement.
constexpr const char* kElementColumns =
    "Object_ID, Object_Type, Package_ID, ParentID, TPos, Locked, "
    "Name, Alias, Status, PDATA3, PDATA2, Author, PDATA5, Phase, [Version], Note";
constexpr int kFirstFieldColumn = 6;

// The table of an owner's tagged values and the column that names the owner.
struct TagTable {
    const char* table;
    const char* owner;
};
// Table and column names cannot be bound as SQL parameters, so the statements for tagged values
// splice them in as text. They come only from the two fixed pairs here.
TagTable TagTableOf(TagOwner owner) {
    return owner == TagOwner::Element ? TagTable{"t_objectproperties", "Object_ID"}
                                      : TagTable{"t_connectortag", "ElementID"};
}

std::string Select(const char* columns, const char* rest) { return std::string("SELECT ") + columns + " " + rest; }

PackageRecord ReadPackage(const Statement& row) {
    PackageRecord package;
    package.id = row.Int32(0);
    package.name = row.Text(1);
    package.parentId = row.Int32(2);
    package.guid = row.Text(3);
    package.position = row.Int32(4);
    package.elementId = row.Int32(5);
    package.connected = row.Int(6) != 0;
    return package;
}

ElementRecord ReadElement(const Statement& row) {
    ElementRecord element;
    element.id = row.Int32(0);
    element.type = row.Text(1);
    element.packageId = row.Int32(2);
    element.parentId = row.Int32(3);
    element.position = row.Int32(4);
    element.locked = row.Int(5) != 0;
    for (std::size_t i = 0; i < element.fields.size(); ++i)
        element.fields[i] = row.OptionalText(kFirstFieldColumn + static_cast<int>(i));
    return element;
}

// Expects id, owner id, name, value and notes in that order. The owner's column has a different
// name in each table, but its place in the SELECT is the same, so one reader serves both.
TaggedValueRecord ReadTaggedValue(const Statement& row) {
    TaggedValueRecord taggedValue;
    taggedValue.id = row.Int32(0);
    taggedValue.elementId = row.Int32(1);
    taggedValue.name = row.Text(2);
    taggedValue.value = row.OptionalText(3);
    taggedValue.notes = row.OptionalText(4);
    return taggedValue;
}

template <class Record, class Reader>
std::vector<Record> ReadAll(StatementUse& query, Reader read) {
    // Parameters must be bound before the call, since the first Step runs the query. The records
    // keep the query's order, and no rows give an empty vector.
    std::vector<Record> records;
    while (query->Step()) records.push_back(read(*query));
    return records;
}

// The last insert id belongs to the connection, not to a table, so it has to be read straight
// after the insert, before another one replaces it.
std::int32_t NewId(const Database& db) { return static_cast<std::int32_t>(db.LastInsertId()); }

// Binds the element's placement and fields from ?2 on: type, package, parent, position, locked,
// then the ten fields. Updates leave ?6 out: the lock changes only through SetElementLocked.
void BindElement(Statement& statement, const ElementRecord& element) {
    // ?1 is left to the caller: an update binds the id there, while an insert does not use it.
    // Binding ?6 is accepted even by an update that omits it, because SQLite allows any parameter
    // number up to the highest one used, here ?16.
    statement.Bind(2, std::string_view(element.type))
        .Bind(3, element.packageId)
        .Bind(4, element.parentId)
        .Bind(5, element.position)
        .Bind(6, std::int64_t{element.locked});
    // Parameters count from 1 and columns from 0, so field i is bound at 7 + i but read back from
    // column 6 + i.
    for (std::size_t i = 0; i < element.fields.size(); ++i) statement.Bind(7 + static_cast<int>(i), element.fields[i]);
}

}  // namespace

// Whether the file exists is asked before the database is opened, because opening it for creation
// would itself make the file appear.
ModelStore::ModelStore(const std::filesystem::path& path, FileLocking locking)
    : ModelStore(path, !std::filesystem::exists(path), locking) {}

ModelStore::ModelStore(const std::filesystem::path& path, bool create, FileLocking locking)
    : db_(path, create, locking) {
    if (!create) RequireModelSchema(db_, path);
    if (db_.ReadOnly()) return;
    db_.Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    if (!create) {
        AddMissingTables(db_);
        return;
    }
    // Schema and root package are committed together, so a failure in between does not leave a
    // model without its root. The journal mode is set earlier because SQLite cannot switch to WAL
    // inside a transaction. InsertPackageRows is called directly, as InsertPackage would open a
    // second Transaction within this one.
    Transaction transaction(db_);
    CreateSchema(db_);
    PackageRecord root;
    root.name = kRootPackageName;
    InsertPackageRows(root);
    transaction.Commit();
}

std::optional<PackageRecord> ModelStore::FindPackage(std::int32_t id) {
    auto query = db_.Use(Select(kPackageColumns, "FROM t_package WHERE Package_ID = ?1"));
    query->Bind(1, id);
    if (!query->Step()) return std::nullopt;
    return ReadPackage(*query);
}

std::optional<PackageRecord> ModelStore::FindPackageByGuid(const std::string& guid) {
    auto query = db_.Use(Select(kPackageColumns, "FROM t_package WHERE Package_GUID = ?1"));
    query->Bind(1, std::string_view(guid));
    if (!query->Step()) return std::nullopt;
    return ReadPackage(*query);
}

std::optional<ElementRecord> ModelStore::FindElement(std::int32_t id) {
    auto query = db_.Use(Select(kElementColumns, "FROM t_object WHERE Object_ID = ?1"));
    query->Bind(1, id);
    if (!query->Step()) return std::nullopt;
    return ReadElement(*query);
}

std::vector<PackageRecord> ModelStore::ChildPackages(std::int32_t parentId) {
    auto query = db_.Use(Select(kPackageColumns, "FROM t_package WHERE Parent_ID = ?1 ORDER BY TPos, Package_ID"));
    query->Bind(1, parentId);
    return ReadAll<PackageRecord>(query, ReadPackage);
}

std::vector<PackageRecord> ModelStore::RootPackages() { return ChildPackages(0); }

std::vector<ElementRecord> ModelStore::TopLevelElements(std::int32_t packageId) {
    // A sub-package's own element has the outer package as its Package_ID and 0 as its ParentID,
    // so without the type filter it would be listed among the outer package's elements.
    auto query = db_.Use(Select(kElementColumns,
                                "FROM t_object WHERE Package_ID = ?1 AND ParentID = 0 AND Object_Type <> ?2 "
                                "ORDER BY TPos, Object_ID"));
    query->Bind(1, packageId).Bind(2, std::string_view(kPackageType));
    return ReadAll<ElementRecord>(query, ReadElement);
}

std::vector<ElementRecord> ModelStore::AllElements(std::int32_t packageId) {
    auto query = db_.Use(
        Select(kElementColumns, "FROM t_object WHERE Package_ID = ?1 AND Object_Type <> ?2 ORDER BY Object_ID"));
    query->Bind(1, packageId).Bind(2, std::string_view(kPackageType));
    return ReadAll<ElementRecord>(query, ReadElement);
}

std::optional<std::int32_t> ModelStore::FindElementByName(std::int32_t packageId, const std::string& name) {
    // The ordering makes the answer repeatable when names are duplicated: if elements 4 and 9
    // share the name, 4 is returned.
    auto query = db_.Use(
        "SELECT Object_ID FROM t_object WHERE Package_ID = ?1 AND Name = ?2 AND Object_Type <> ?3 "
        "ORDER BY Object_ID LIMIT 1");
    query->Bind(1, packageId).Bind(2, std::string_view(name)).Bind(3, std::string_view(kPackageType));
    if (!query->Step()) return std::nullopt;
    return query->Int32(0);
}

std::vector<TaggedValueRecord> ModelStore::TaggedValues(std::int32_t ownerId, TagOwner owner) {
    const TagTable tags = TagTableOf(owner);
    auto query = db_.Use(std::string("SELECT PropertyID, ") + tags.owner + ", Property, Value, Notes FROM " + tags.table +
                         " WHERE " + tags.owner + " = ?1 ORDER BY PropertyID");
    query->Bind(1, ownerId);
    return ReadAll<TaggedValueRecord>(query, ReadTaggedValue);
}

std::vector<TaggedValueRecord> ModelStore::TaggedValuesOfPackage(std::int32_t packageId) {
    auto query = db_.Use(
        "SELECT p.PropertyID, p.Object_ID, p.Property, p.Value, p.Notes FROM t_objectproperties p "
        "JOIN t_object o ON o.Object_ID = p.Object_ID WHERE o.Package_ID = ?1 AND o.Object_Type <> ?2 "
        "ORDER BY p.Object_ID, p.PropertyID");
    query->Bind(1, packageId).Bind(2, std::string_view(kPackageType));
    return ReadAll<TaggedValueRecord>(query, ReadTaggedValue);
}

std::optional<bool> ModelStore::ElementLocked(std::int32_t elementId) {
    auto query = db_.Use("SELECT Locked FROM t_object WHERE Object_ID = ?1");
    query->Bind(1, elementId);
    // No row gives nullopt, so a caller can tell a missing element from an unlocked one.
    if (!query->Step()) return std::nullopt;
    return query->Int(0) != 0;
}

void ModelStore::InsertPackage(PackageRecord& package) {
    Transaction transaction(db_);
    // Parent 0 marks a root package and is not looked up. For any other parent the throw comes
    // before a row is written.
    if (package.parentId != 0 && !FindPackage(package.parentId))
        ThrowHostError("No package with id " + std::to_string(package.parentId));
    InsertPackageRows(package);
    transaction.Commit();
}

void ModelStore::InsertPackageRows(PackageRecord& package) {
    // A GUID supplied by the caller is kept; only an empty one is replaced.
    if (package.guid.empty()) package.guid = NewGuid();
    ElementRecord element;
    element.type = kPackageType;
    element.packageId = package.parentId;
    element.position = package.position;
    element.Field(host::ElementField::Name) = package.name;
    // The element goes in first because the package row stores its id. A package created under
    // package 3 gets an element with Package_ID 3 and ParentID 0, and then a t_package row with
    // Parent_ID 3 that points to that element.
    InsertElementRow(element);
    package.elementId = element.id;
    auto insert = db_.Use(
        "INSERT INTO t_package (Name, Parent_ID, Package_GUID, TPos, Element_ID, IsConnected) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert->Bind(1, std::string_view(package.name))
        .Bind(2, package.parentId)
        .Bind(3, std::string_view(package.guid))
        .Bind(4, package.position)
        .Bind(5, package.elementId)
        .Bind(6, std::int64_t{package.connected})
        .Run();
    package.id = NewId(db_);
}

void ModelStore::UpdatePackage(const PackageRecord& package) {
    // The GUID and the link to the element are not among the columns set, so they stay as inserted
    // whatever the record holds.
    auto update = db_.Use(
        "UPDATE t_package SET Name = ?2, Parent_ID = ?3, TPos = ?4, IsConnected = ?5 "
        "WHERE Package_ID = ?1");
    update->Bind(1, package.id)
        .Bind(2, std::string_view(package.name))
        .Bind(3, package.parentId)
        .Bind(4, package.position)
        .Bind(5, std::int64_t{package.connected})
        .Run();
    // SQLite counts a matched row as changed even when its values stay the same, so 0 means that
    // no such id exists.
    if (db_.Changes() == 0) ThrowHostError("No package with id " + std::to_string(package.id));
}

void ModelStore::DeletePackage(std::int32_t packageId) {
    Transaction transaction(db_);
    const std::optional<PackageRecord> package = FindPackage(packageId);
    if (!package) ThrowHostError("No package with id " + std::to_string(packageId));
    // The ids are gathered in full before anything is deleted, because the recursion follows
    // Parent_ID links that the deletes remove. UNION drops ids already found, so the recursion
    // also ends on a loop of parents.
    std::vector<std::int32_t> subtree;
    {
        auto query = db_.Use(
            "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT p.Package_ID FROM t_package p JOIN sub ON "
            "p.Parent_ID = sub.id) SELECT id FROM sub");
        query->Bind(1, packageId);
        while (query->Step()) subtree.push_back(query->Int32(0));
    }
    for (std::int32_t id : subtree) {
        // Tagged values go before the elements, since the subquery finds them through t_object
        // rows that the next statement removes.
        db_.Use(
               "DELETE FROM t_objectproperties WHERE Object_ID IN (SELECT Object_ID FROM t_object WHERE "
               "Package_ID = ?1)")
            ->Bind(1, id)
            .Run();
        db_.Use("DELETE FROM t_object WHERE Package_ID = ?1")->Bind(1, id).Run();
        db_.Use("DELETE FROM t_package WHERE Package_ID = ?1")->Bind(1, id).Run();
    }
    // The top package's own element lies in the outer package, so the loop does not reach it. If
    // package 8 is under 5 and 5 is under 2, the element of 8 has Package_ID 5 and goes in the
    // pass for 5, but the element of 5 has Package_ID 2 and is left for this call.
    DeleteElementRows(package->elementId);
    transaction.Commit();
}

void ModelStore::InsertElement(ElementRecord& element) {
    Transaction transaction(db_);
    CheckPlacement(element);
    InsertElementRow(element);
    transaction.Commit();
}

void ModelStore::InsertElementWithTaggedValues(ElementRecord& element, std::vector<TaggedValueRecord>& taggedValues) {
    Transaction transaction(db_);
    CheckPlacement(element);
    InsertElementRow(element);
    for (TaggedValueRecord& taggedValue : taggedValues) {
        // The owner's id exists only after the element's insert, so whatever owner the caller had
        // set is overwritten. InsertTaggedValue opens no transaction and therefore joins this one.
        taggedValue.elementId = element.id;
        InsertTaggedValue(taggedValue);
    }
    transaction.Commit();
}

void ModelStore::InsertElementRow(ElementRecord& element) {
    // The NULL lets SQLite assign the id. ?1 is skipped so that the numbering matches the update's
    // and BindElement can serve both.
    auto insert = db_.Use(
        "INSERT INTO t_object (Object_ID, Object_Type, Package_ID, ParentID, TPos, Locked, "
        "Name, Alias, Status, PDATA3, PDATA2, Author, PDATA5, Phase, [Version], Note) "
        "VALUES (NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    BindElement(*insert, element);
    insert->Run();
    element.id = NewId(db_);
}

void ModelStore::UpdateElement(const ElementRecord& element) {
    Transaction transaction(db_);
    // Read before the update, because the old package id is needed afterwards to tell whether the
    // element has moved.
    const std::optional<ElementRecord> stored = FindElement(element.id);
    if (!stored) ThrowHostError("No element with id " + std::to_string(element.id));
    CheckPlacement(element);
    // Locked is left out, so saving a record that was read before a lock was set does not undo the
    // lock.
    auto update = db_.Use(
        "UPDATE t_object SET Object_Type = ?2, Package_ID = ?3, ParentID = ?4, TPos = ?5, "
        "Name = ?7, Alias = ?8, Status = ?9, PDATA3 = ?10, PDATA2 = ?11, Author = ?12, PDATA5 = ?13, "
        "Phase = ?14, [Version] = ?15, Note = ?16 WHERE Object_ID = ?1");
    update->Bind(1, element.id);
    BindElement(*update, element);
    update->Run();
    // Nested elements follow into the new package: when 7 moves from package 2 to 3, its child 8
    // and grandchild 9 get package 3 too. The recursion starts at the children and excludes the
    // element itself, whose row is already written.
    if (stored->packageId != element.packageId) {
        db_.Use(
               "WITH RECURSIVE sub(id) AS (SELECT Object_ID FROM t_object WHERE ParentID = ?1 UNION "
               "SELECT o.Object_ID FROM t_object o JOIN sub ON o.ParentID = sub.id) "
               "UPDATE t_object SET Package_ID = ?2 WHERE Object_ID IN sub AND Object_ID <> ?1")
            ->Bind(1, element.id)
            .Bind(2, element.packageId)
            .Run();
    }
    // For such an element packageId is the outer package, which is why it becomes the package's
    // Parent_ID. An absent name is stored as an empty one in t_package.
    if (element.type == kPackageType) {
        // The element speaks for its package: keep the package's name and place in step.
        db_.Use("UPDATE t_package SET Name = ?2, Parent_ID = ?3 WHERE Element_ID = ?1")
            ->Bind(1, element.id)
            .Bind(2, std::string_view(element.Field(host::ElementField::Name).value_or("")))
            .Bind(3, element.packageId)
            .Run();
    }
    transaction.Commit();
}

void ModelStore::DeleteElement(std::int32_t elementId) {
    Transaction transaction(db_);
    // Needed for the error, because the deletes below would simply match nothing for an unknown
    // id.
    if (!FindElement(elementId)) ThrowHostError("No element with id " + std::to_string(elementId));
    DeleteElementRows(elementId);
    transaction.Commit();
}

void ModelStore::DeleteElementRows(std::int32_t elementId) {
    // The whole subtree is listed before the first delete, as the links to nested elements
    // disappear with their rows. Within one element, connector tags go before the connectors that
    // their subquery looks up, and the element's row goes last.
    for (std::int32_t id : ElementSubtree(elementId)) {
        db_.Use("DELETE FROM t_objectproperties WHERE Object_ID = ?1")->Bind(1, id).Run();
        db_.Use("DELETE FROM t_connectortag WHERE ElementID IN (SELECT Connector_ID FROM t_connector WHERE "
                "Start_Object_ID = ?1 OR End_Object_ID = ?1)")
            ->Bind(1, id)
            .Run();
        db_.Use("DELETE FROM t_connector WHERE Start_Object_ID = ?1 OR End_Object_ID = ?1")->Bind(1, id).Run();
        db_.Use("DELETE FROM t_object WHERE Object_ID = ?1")->Bind(1, id).Run();
    }
}

std::vector<std::int32_t> ModelStore::ElementSubtree(std::int32_t elementId) {
    // The starting id is returned without checking that it exists, so the result has at least one
    // entry.
    auto query = db_.Use(
        "WITH RECURSIVE sub(id) AS (SELECT ?1 UNION SELECT o.Object_ID FROM t_object o JOIN sub ON "
        "o.ParentID = sub.id) SELECT id FROM sub");
    query->Bind(1, elementId);
    std::vector<std::int32_t> ids;
    while (query->Step()) ids.push_back(query->Int32(0));
    return ids;
}

void ModelStore::CheckPlacement(const ElementRecord& element) {
    // Package 0 is accepted only for the element of a root package, which has no outer package to
    // lie in.
    if (!FindPackage(element.packageId) && !(element.type == kPackageType && element.packageId == 0))
        ThrowHostError("No package with id " + std::to_string(element.packageId));
    if (element.parentId == 0) return;
    if (element.parentId == element.id)
        ThrowHostError("Element " + std::to_string(element.id) + " cannot be its own parent");
    const std::optional<ElementRecord> parent = FindElement(element.parentId);
    // A package's element cannot be a parent: being inside a package is expressed by packageId,
    // and parentId only nests elements in other elements.
    if (!parent || parent->type == kPackageType)
        ThrowHostError("No element with id " + std::to_string(element.parentId) + " to be the parent");
}

void ModelStore::InsertTaggedValue(TaggedValueRecord& taggedValue, TagOwner owner) {
    // The value is stored as given; the 255-character limit of TaggedValueText is not applied at
    // this level.
    const TagTable tags = TagTableOf(owner);
    auto insert = db_.Use(std::string("INSERT INTO ") + tags.table + " (" + tags.owner +
                          ", Property, Value, Notes) VALUES (?1, ?2, ?3, ?4)");
    insert->Bind(1, taggedValue.elementId)
        .Bind(2, std::string_view(taggedValue.name))
        .Bind(3, taggedValue.value)
        .Bind(4, taggedValue.notes)
        .Run();
    taggedValue.id = NewId(db_);
}

void ModelStore::UpdateTaggedValue(const TaggedValueRecord& taggedValue, TagOwner owner) {
    // The owner kind must be the one the tagged value was read with. Each table has its own ids,
    // so the same PropertyID can name a different row in the other one. The owner's id is not
    // written, so a tagged value stays with its owner.
    auto update = db_.Use(std::string("UPDATE ") + TagTableOf(owner).table +
                          " SET Property = ?2, Value = ?3, Notes = ?4 WHERE PropertyID = ?1");
    update->Bind(1, taggedValue.id)
        .Bind(2, std::string_view(taggedValue.name))
        .Bind(3, taggedValue.value)
        .Bind(4, taggedValue.notes)
        .Run();
    if (db_.Changes() == 0) ThrowHostError("No tagged value with id " + std::to_string(taggedValue.id));
}

void ModelStore::DeleteTaggedValue(std::int32_t taggedValueId, TagOwner owner) {
    db_.Use(std::string("DELETE FROM ") + TagTableOf(owner).table + " WHERE PropertyID = ?1")->Bind(1, taggedValueId).Run();
    // Changes reports on the connection's latest write, so no other statement may run between the
    // delete and this check.
    if (db_.Changes() == 0) ThrowHostError("No tagged value with id " + std::to_string(taggedValueId));
}

void ModelStore::SetElementLocked(std::int32_t elementId, bool locked) {
    // A single statement that SQLite commits by itself, so no Transaction is opened. Apart from
    // the value given at insertion, the lock is written only here.
    db_.Use("UPDATE t_object SET Locked = ?2 WHERE Object_ID = ?1")
        ->Bind(1, elementId)
        .Bind(2, std::int64_t{locked})
        .Run();
    if (db_.Changes() == 0) ThrowHostError("No element with id " + std::to_string(elementId));
}

}  // namespace torvik::sim
