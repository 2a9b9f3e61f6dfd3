#include "options/MappingLine.h"

#include "common/TextLines.h"
#include "options/Options.h"

namespace torvik {
namespace {

constexpr std::string_view kArrow = " -->";
constexpr std::string_view kWrittenArrow = " --> ";
constexpr std::string_view kOlderFormKey = "OVNameAttr=";

// The second attribute of a combined line: the text up to the arrow, trimmed, without the "]"
// that closes the bracket when it is there. A hand-edited line that lacks the "]" keeps its
// last character.
std::string SecondAttribute(std::string_view text) {
    std::string name = TrimBlanks(text);
    if (!name.empty() && name.back() == ']') name.pop_back();
    return TrimBlanks(name);
}

}  // namespace

std::string SeparatorToken(const std::string& typed) {
    std::string token;
    for (char ch : typed)
        if (ch != ' ') token += ch;
    return token;
}

bool IsOlderFormKey(const std::string& attr) { return TrimBlanks(attr).starts_with(kOlderFormKey); }

bool CanCarryAttributeName(const std::string& name) {
    if (name.empty() || TrimBlanks(name) != name || IsOlderFormKey(name)) return false;
    if (name.find_first_of("\r\n[]") != std::string::npos || name.find(kArrow) != std::string::npos) return false;
    const MappingEntry forms[] = {
        {name, "", "", ""},
        {name, "", "", std::string(kTaggedValueTarget)},
        {name, "X", ":", std::string(kTaggedValueTarget)},
        {"X", name, ":", std::string(kTaggedValueTarget)},
    };
    for (const MappingEntry& form : forms)
        if (Options::ParseMapping(Options::FormatMapping(form)) != form) return false;
    return true;
}

// Reads one mapping line. Lines that the written forms never produce are read so that no rule
// is lost and the entry formats back to a line that reads the same:
// - A "[" after the arrow belongs to the target; only a "[" before the arrow opens a bracket.
// - "[" and the arrow with no blank between them ("A [B] --> Name"): separator and second
//   attribute cannot be told apart, so the bracket's content without its "]" is the second
//   attribute and the separator is empty; the entry is written "A [ B] --> Name".
// - A bracket that ends up without a second attribute ("A [: ] --> Name") joins nothing: the
//   separator is dropped and the entry is a plain rule.
std::optional<MappingEntry> Options::ParseMapping(const std::string& mapping) {
    if (TrimBlanks(mapping).empty()) return std::nullopt;
    MappingEntry entry;
    const std::string_view line = mapping;
    const std::size_t arrow = line.find(kArrow);
    if (arrow == std::string_view::npos) {
        entry.Attr = mapping;
        return entry;
    }
    entry.Target = TrimBlanks(line.substr(arrow + kArrow.size()));

    const std::size_t bracket = line.find('[');
    if (bracket == std::string_view::npos || bracket > arrow) {
        entry.Attr = TrimBlanks(line.substr(0, arrow));
        return entry;
    }
    entry.Attr = TrimBlanks(line.substr(0, bracket));
    // The arrow starts with a blank, so a blank is always found, at the arrow at the latest.
    const std::size_t blank = line.find(' ', bracket);
    if (blank < arrow) {
        entry.Separator = std::string(line.substr(bracket + 1, blank - bracket - 1));
        entry.ExtraAttr = SecondAttribute(line.substr(blank, arrow - blank));
    } else {
        entry.ExtraAttr = SecondAttribute(line.substr(bracket + 1, arrow - bracket - 1));
    }
    if (entry.ExtraAttr.empty()) entry.Separator.clear();
    return entry;
}

std::string Options::FormatMapping(const MappingEntry& entry) {
    if (!entry.ExtraAttr.empty())
        return entry.Attr + " [" + SeparatorToken(entry.Separator) + " " + entry.ExtraAttr + "]" +
               std::string(kWrittenArrow) + entry.Target;
    if (!entry.Target.empty()) return entry.Attr + std::string(kWrittenArrow) + entry.Target;
    return entry.Attr;
}

}  // namespace torvik
