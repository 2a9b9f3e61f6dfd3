/*
 * Holds the SQL that builds a model file and the check that an existing file fits it. A new
 * database gets the base tables and then the connector tables through CreateSchema. An existing
 * one is compared by RequireModelSchema with a list of tables and columns, and AddMissingTables
 * supplies the connector tables where they are absent. A column added to the base SQL does not
 * reach the check by itself: the list is kept separately.
 */
#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "HostError.h"
#include "platform/Error.h"

namespace torvik::sim {

namespace {

// The package row points at the t_object row of type "Package" that represents it; that element
// lives in the parent package (Package_ID 0 for a root).
constexpr const char* kSchema = R"sql(
CREATE TABLE t_package (
    Package_ID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL,
    Parent_ID INTEGER NOT NULL DEFAULT 0,
    Package_GUID TEXT NOT NULL UNIQUE,
    TPos INTEGER NOT NULL DEFAULT 0,
    Element_ID INTEGER NOT NULL,
    IsConnected INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX ix_package_parent ON t_package (Parent_ID);
CREATE TABLE t_object (
    Object_ID INTEGER PRIMARY KEY,
    Object_Type TEXT NOT NULL,
    Package_ID INTEGER NOT NULL,
    ParentID INTEGER NOT NULL DEFAULT 0,
    TPos INTEGER NOT NULL DEFAULT 0,
    Locked INTEGER NOT NULL DEFAULT 0,
    Name TEXT,
    Alias TEXT,
    Status TEXT,
    PDATA3 TEXT,
    PDATA2 TEXT,
    Author TEXT,
    PDATA5 TEXT,
    Phase TEXT,
    [Version] TEXT,
    Note TEXT
);
CREATE INDEX ix_object_package ON t_object (Package_ID, ParentID);
CREATE INDEX ix_object_parent ON t_object (ParentID);
CREATE TABLE t_objectproperties (
    PropertyID INTEGER PRIMARY KEY,
    Object_ID INTEGER NOT NULL,
    Property TEXT NOT NULL,
    Value TEXT,
    Notes TEXT
);
CREATE INDEX ix_objectproperties_object ON t_objectproperties (Object_ID);
)sql";

// Model files made before relationships were stored lack these; opening one adds them.
constexpr const char* kConnectorSchema = R"sql(
CREATE TABLE IF NOT EXISTS t_connector (
    Connector_ID INTEGER PRIMARY KEY,
    Name TEXT,
    Connector_Type TEXT NOT NULL,
    Stereotype TEXT,
    Start_Object_ID INTEGER NOT NULL,
    End_Object_ID INTEGER NOT NULL,
    Notes TEXT
);
CREATE INDEX IF NOT EXISTS ix_connector_start ON t_connector (Start_Object_ID);
CREATE INDEX IF NOT EXISTS ix_connector_end ON t_connector (End_Object_ID);
CREATE TABLE IF NOT EXISTS t_connectortag (
    PropertyID INTEGER PRIMARY KEY,
    ElementID INTEGER NOT NULL,
    Property TEXT NOT NULL,
    VALUE TEXT,
    NOTES TEXT
);
CREATE INDEX IF NOT EXISTS ix_connectortag_connector ON t_connectortag (ElementID);
)sql";

struct TableColumns {
    const char* table;
    std::vector<const char*> columns;
};

// The connector tables are not listed, so an older file without them passes the check and can gain
// them from AddMissingTables. Names stand here without SQL quoting: the column created as
// [Version] is reported by SQLite as Version.
const std::vector<TableColumns>& RequiredColumns() {
    static const std::vector<TableColumns> required = {
        {"t_package", {"Package_ID", "Name", "Parent_ID", "Package_GUID", "TPos", "Element_ID", "IsConnected"}},
        {"t_object",
         {"Object_ID", "Object_Type", "Package_ID", "ParentID", "TPos", "Locked", "Name", "Alias", "Status", "PDATA3",
          "PDATA2", "Author", "PDATA5", "Phase", "Version", "Note"}},
        {"t_objectproperties", {"PropertyID", "Object_ID", "Property", "Value", "Notes"}},
    };
    return required;
}

// SQLite treats column names without regard to case, so both sides of the comparison are lowered:
// a file that declares OBJECT_ID still matches Object_ID.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void CreateSchema(Database& db) {
    // These statements have no IF NOT EXISTS, so they fail on a database that already has the
    // tables.
    db.Execute(kSchema);
    AddMissingTables(db);
}

// Can be run again on the same file: existing tables and indexes are skipped and their rows stay.
void AddMissingTables(Database& db) { db.Execute(kConnectorSchema); }

void RequireModelSchema(Database& db, const std::filesystem::path& path) {
    const std::string refused = path.string() + " is not a model file: ";
    try {
        // SQLite does not read the file's content when it opens it, so a file of another format
        // shows itself at the first query. This one forces that read and lets the error be
        // reported with the path.
        db.Execute("SELECT count(*) FROM sqlite_master");
    } catch (const Error& error) {
        ThrowHostError(refused + "it cannot be read as an SQLite database (" + error.Description() + ")");
    }
    for (const TableColumns& table : RequiredColumns()) {
        std::set<std::string> present;
        auto query = db.Use("SELECT name FROM pragma_table_info(?1)");
        query->Bind(1, std::string_view(table.table));
        while (query->Step()) present.insert(Lower(query->Text(0)));
        if (present.empty()) ThrowHostError(refused + "it has no table " + table.table);
        for (const char* column : table.columns)
            if (!present.count(Lower(column)))
                ThrowHostError(refused + "the table " + table.table + " has no column " + column);
    }
}

}  // namespace torvik::sim
