// The floors against which the import's stages are read: libxml2 parsing the export file
// alone, with the options of the add-in's DOM, and the host answering the snapshot query alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Host.h"

namespace quenrow::bench {

// The median of three parses of the file, `before` run ahead of each; the document is freed
// outside the time. Throws std::runtime_error when libxml2 rejects the file.
double BareParseMs(const std::string& path, const std::function<void()>& before);

// What the snapshot reads, each asked for at once: the elements (SQL 101) and all their tagged
// values (SQL 103 over every element id) of the package and, when it has one, its Trash Can;
// `answerBytes` receives the size of both answers.
double SnapshotQueryMs(torvik::host::Repository& repository, const torvik::host::PackagePtr& package,
                       std::uintmax_t& answerBytes);

}  // namespace quenrow::bench
