// The mapping line: Attr, optionally " [" Separator " " ExtraAttr "]", then " --> " Target.
// Options::ParseMapping and Options::FormatMapping read and write it; docs/mapping-lines.md
// describes the grammar and how lines outside it are read.
#pragma once

#include <string>
#include <string_view>

namespace torvik {

// The target that sends a value into a tagged value named after the attribute.
inline constexpr std::string_view kTaggedValueTarget = "(Tagged Value)";
// The attribute that identifies an object: a fixed rule keeps it in the tagged value of its
// name, by which an import pairs the element with its object.
inline constexpr std::string_view kIdentifierAttribute = "Object Identifier";

// The separator token of a combined rule, from what the user typed: a mapping line can hold
// a separator only without blanks, so blanks are dropped ("  - " gives "-", "a b" gives "ab",
// only blanks give the empty token). FormatMapping writes every separator through it.
std::string SeparatorToken(const std::string& typed);

// True for an attribute that starts with the key of an older form of the stored text: a line
// starting with it makes the whole text invalid (Options::IsValidText), so it never becomes an
// entry that Save would write.
bool IsOlderFormKey(const std::string& attr);

// True when a DOORS attribute name can be kept in the mapping list: every form in which a line
// may hold it (unmapped, mapped, either half of a combined rule) reads back as the same name and
// the same rule, after the trimming that loading the stored text does. A name with a line break,
// "[", "]" or " -->", blanks at either end, or the older form's key, is never carried, so that a name that DOORS holds
// can never become, change or remove another rule.
bool CanCarryAttributeName(const std::string& name);

}  // namespace torvik
