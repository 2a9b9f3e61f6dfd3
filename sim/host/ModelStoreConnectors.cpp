// The connectors of the model file (t_connector).
#include "HostError.h"
#include "ModelStore.h"

namespace torvik::sim {

namespace {

// ReadConnectors reads these columns by position, so a change in their order or number must be
// made there too. A query that uses the list has to give t_connector the alias c.
constexpr const char* kConnectorColumns =
    "c.Connector_ID, c.Name, c.Connector_Type, c.Stereotype, c.Start_Object_ID, c.End_Object_ID, c.Notes";

// Steps the bound query to its end, one record per row, and keeps the order of the query. A NULL
// name, stereotype or notes becomes an empty text, the reverse of what Stored does on writing. No
// rows give an empty vector.
std::vector<ConnectorRecord> ReadConnectors(StatementUse& query) {
    std::vector<ConnectorRecord> connectors;
    while (query->Step()) {
        ConnectorRecord connector;
        connector.id = query->Int32(0);
        connector.name = query->OptionalText(1).value_or("");
        connector.type = query->Text(2);
        connector.stereotype = query->OptionalText(3).value_or("");
        connector.clientId = query->Int32(4);
        connector.supplierId = query->Int32(5);
        connector.notes = query->OptionalText(6).value_or("");
        connectors.push_back(std::move(connector));
    }
    return connectors;
}

// An empty text is stored as NULL, which the host's XML answer leaves out.
std::optional<std::string> Stored(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Binds ?2 to ?7: name, type, stereotype, client, supplier, notes.
void BindConnector(Statement& statement, const ConnectorRecord& connector) {
    // ?1 is left to the caller: UpdateConnector binds the connector's id there and InsertConnector
    // does not use it. The type is bound as it is, without Stored, because its column is NOT NULL.
    statement.Bind(2, Stored(connector.name))
        .Bind(3, std::string_view(connector.type))
        .Bind(4, Stored(connector.stereotype))
        .Bind(5, connector.clientId)
        .Bind(6, connector.supplierId)
        .Bind(7, Stored(connector.notes));
}

}  // namespace

std::vector<ConnectorRecord> ModelStore::Connectors(std::int32_t elementId) {
    // ?1 stands in both conditions but is bound once. A connector from an element to itself meets
    // both and still comes back as one row.
    auto query = db_.Use(std::string("SELECT ") + kConnectorColumns +
                         " FROM t_connector c WHERE c.Start_Object_ID = ?1 OR c.End_Object_ID = ?1 ORDER BY c.Connector_ID");
    query->Bind(1, elementId);
    return ReadConnectors(query);
}

std::vector<ConnectorRecord> ModelStore::ConnectorsOfPackage(std::int32_t packageId) {
    // A connector counts as part of the package that holds its start object. One that starts in
    // package 5 and ends in package 7 is listed for 5 and not for 7. Connectors that start at the
    // element representing a package are left out.
    auto query = db_.Use(std::string("SELECT ") + kConnectorColumns +
                         " FROM t_connector c JOIN t_object o ON o.Object_ID = c.Start_Object_ID "
                         "WHERE o.Package_ID = ?1 AND o.Object_Type <> 'Package' ORDER BY c.Connector_ID");
    query->Bind(1, packageId);
    return ReadConnectors(query);
}

void ModelStore::InsertConnector(ConnectorRecord& connector) {
    // The table declares no foreign keys, so both ends are looked up here, before anything is
    // written. An element that represents a package is refused like a missing one.
    for (const std::int32_t end : {connector.clientId, connector.supplierId}) {
        const std::optional<ElementRecord> element = FindElement(end);
        if (!element || element->type == kPackageType)
            ThrowHostError("No element with id " + std::to_string(end) + " to be an end of the connector");
    }
    // NULL for the INTEGER PRIMARY KEY makes SQLite choose the id. The parameters start at ?2 so
    // that BindConnector fits this statement and the UPDATE alike.
    auto insert = db_.Use(
        "INSERT INTO t_connector (Connector_ID, Name, Connector_Type, Stereotype, Start_Object_ID, End_Object_ID, "
        "Notes) VALUES (NULL, ?2, ?3, ?4, ?5, ?6, ?7)");
    BindConnector(*insert, connector);
    insert->Run();
    // The caller's record receives the new id, which a later UpdateConnector needs to find the
    // row.
    connector.id = static_cast<std::int32_t>(db_.LastInsertId());
}

void ModelStore::UpdateConnector(const ConnectorRecord& connector) {
    auto update = db_.Use(
        "UPDATE t_connector SET Name = ?2, Connector_Type = ?3, Stereotype = ?4, Start_Object_ID = ?5, "
        "End_Object_ID = ?6, Notes = ?7 WHERE Connector_ID = ?1");
    update->Bind(1, connector.id);
    BindConnector(*update, connector);
    update->Run();
    // SQLite counts a matched row as changed even when its values stay the same, so zero means
    // that the id does not exist.
    if (db_.Changes() == 0) ThrowHostError("No connector with id " + std::to_string(connector.id));
}

void ModelStore::DeleteConnector(std::int32_t connectorId) {
    // The connector and its tags go together: an unknown id throws before Commit is reached.
    Transaction transaction(db_);
    db_.Use("DELETE FROM t_connector WHERE Connector_ID = ?1")->Bind(1, connectorId).Run();
    // This has to be checked before the next DELETE, which sets the count anew and may rightly
    // remove nothing when the connector has no tags.
    if (db_.Changes() == 0) ThrowHostError("No connector with id " + std::to_string(connectorId));
    db_.Use("DELETE FROM t_connectortag WHERE ElementID = ?1")->Bind(1, connectorId).Run();
    transaction.Commit();
}

}  // namespace torvik::sim
