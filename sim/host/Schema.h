// The tables of a model file, and the check that an existing file is a model of this schema.
#pragma once

#include <filesystem>

#include "Sqlite.h"

namespace torvik::sim {

// Creates the tables and indexes in an empty database.
void CreateSchema(Database& db);

// Adds the tables that model files made before them lack (t_connector), empty.
void AddMissingTables(Database& db);

// Throws a host error naming the file when it is not SQLite or lacks a table or column of the
// schema. Only reads: the file is left as it was.
void RequireModelSchema(Database& db, const std::filesystem::path& path);

}  // namespace torvik::sim
