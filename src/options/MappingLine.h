// The mapping line: Attr, optionally " [" Separator " " ExtraAttr "]", then " --> " Target.
// Options::ParseMapping and Options::FormatMapping read and write it; docs/mapping-lines.md
// describes the grammar and how lines outside it are read.
#pragma once

#include <string>
#include <string_view>

namespace torvik {

// The target that sends a value into a tagged value named after the attribute.
inline constexpr std::string_view kTaggedValueTarget = "(Tagged Value)";

// The separator token of a combined rule, from what the user typed: a mapping line can hold
// a separator only without blanks, so blanks are dropped ("  - " gives "-", "a b" gives "ab",
// only blanks give the empty token). FormatMapping writes every separator through it.
std::string SeparatorToken(const std::string& typed);

}  // namespace torvik
