// One field of the parameter of scripts 103 and 104, whose fields are joined by "~". A "~" or a
// backslash inside the field is escaped by a backslash, and the scripts read it back so: a module
// path or a view name holding "~" arrives whole and the fields after it do not shift.
#pragma once

#include <string>
#include <string_view>

namespace torvik {

std::string EscapeScriptField(std::string_view field);

}  // namespace torvik
