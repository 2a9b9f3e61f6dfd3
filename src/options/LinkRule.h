// Which DOORS links a link imports, and as which relationships: one rule per link module, or
// one for every link module ("*"). Without rules a link imports no links.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvik {

inline constexpr std::string_view kEveryLinkModule = "*";

struct LinkRule {
    std::string linkModule;  // a full name, or kEveryLinkModule
    std::string type;        // the relationship's type, e.g. "Dependency", "Realization", "Trace"
    std::string stereotype;  // may be empty

    bool operator==(const LinkRule&) const = default;
};

// The stored form, one line: "ImportLinks=" type "|" stereotype "|" link module. The link
// module comes last so that any name fits; type and stereotype hold no "|".
inline constexpr std::string_view kLinkRuleKey = "ImportLinks=";
std::string FormatLinkRule(const LinkRule& rule);
// nullopt for a line that is not a rule: no key, no type, no link module, or a field that
// cannot be stored.
std::optional<LinkRule> ParseLinkRule(std::string_view line);

// The rule for links of that link module: its own, else the one for every link module; null
// when the links of that module are not imported.
const LinkRule* FindLinkRule(const std::vector<LinkRule>& rules, std::string_view linkModule);

// The rule lines of a stored text or a template: those starting with the key after its first
// empty line, where the older readers stop, so that they never read a rule as a mapping.
std::vector<LinkRule> LinkRulesAfterFirstEmptyLine(const std::vector<std::string>& lines, std::size_t first);
// The place of the first line from `first` on that is empty once trimmed; lines.size() if none.
std::size_t FirstEmptyLine(const std::vector<std::string>& lines, std::size_t first);
// The line of the same section that switches on the marking of suspect relationships.
inline constexpr std::string_view kMarkSuspectLine = "MarkSuspect=1";
bool MarkSuspectAfterFirstEmptyLine(const std::vector<std::string>& lines, std::size_t first);
// The text that carries the rules (and the marking, when it is on) after the mapping lines: an
// empty line and one line each, every one ended by CR LF; nothing without either.
std::string LinkRulesText(const std::vector<LinkRule>& rules, bool markSuspect = false);

}  // namespace torvik
