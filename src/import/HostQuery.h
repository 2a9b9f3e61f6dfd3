// The add-in's queries of the host's database, and the reading of their answers.
#pragma once

#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/Xml.h"

namespace torvik {

// Runs the SQL text of that id with its "%s" filled by `argument` and answers the host's rows
// as a document. An answer that does not parse must not read as one without rows: it throws
// torvik::Error (kErrUnspecified, from `source`) "The host's <what> cannot be read: <reason>".
std::unique_ptr<platform::XmlDocument> QueryHost(host::Repository& repository, int sqlId, const std::string& argument,
                                                 const char* source, const std::string& what);

}  // namespace torvik
