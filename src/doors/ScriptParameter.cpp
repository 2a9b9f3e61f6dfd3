/*
 * Puts a backslash before each tilde or backslash, so a~b\c becomes a\~b\\c.
 */
#include "doors/ScriptParameter.h"

namespace torvik {

std::string EscapeScriptField(std::string_view field) {
    std::string escaped;
    escaped.reserve(field.size());
    for (const char c : field) {
        if (c == '~' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace torvik
