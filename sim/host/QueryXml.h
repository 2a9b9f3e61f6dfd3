// The host's query answer: one read-only SELECT run on the model, its rows as XML text.
#pragma once

#include <string>

#include "Sqlite.h"

namespace torvik::sim {

// Answers <OVDATA><Dataset_0><Data><Row><Column>text</Column>...</Row>...</Data></Dataset_0></OVDATA>:
// one Row per result row in the query's order, one child per selected column named as SQLite
// names the column, a NULL value left out of its row. Anything but a single read-only SELECT
// (or WITH ... SELECT) is refused with a host error.
std::string QueryAsXml(Database& db, const std::string& sql);

}  // namespace torvik::sim
