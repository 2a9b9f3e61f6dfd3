/*
 * Turns the link script's answer into link records in one pass: the answer is cut at line feeds,
 * each line at tabs, and the fields are checked before a record is kept. One line that fails
 * throws, so the caller gets the full list or none. The records' texts point into the answer,
 * which must outlive them.
 */
#include "import/LinkAnswer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/Error.h"

namespace torvik {

namespace {

constexpr const char kSource[] = "LinkAnswer";
constexpr std::string_view kScriptError = "Error: ";
constexpr std::size_t kFields = 7;

[[noreturn]] void Refuse(std::string_view line) {
    throw Error(kErrLinkScriptFailed, kSource, "DOORS answered the list of links with a line it does not write: " +
                                                   std::string(line.substr(0, 200)));
}

std::int32_t Number(std::string_view text, std::string_view line) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Parsing stops at the first character that is no digit, so "12a" yields 12 and is refused
    // only because the end falls short; empty, zero, negative and overflowing numbers are refused
    // too.
    if (error != std::errc() || end != text.data() + text.size() || number <= 0) Refuse(line);
    return number;
}

DoorsLink ReadLine(std::string_view line) {
    std::array<std::string_view, kFields> fields;
    std::size_t count = 0;
    for (std::string_view rest = line;; ++count) {
        const std::size_t tab = rest.find('\t');
        // Checked before the store, since an eighth field would land past the array.
        if (count == kFields) Refuse(line);
        fields[count] = rest.substr(0, tab);
        if (tab == std::string_view::npos) break;
        rest.remove_prefix(tab + 1);
    }
    // The break skips the last ++count, so a full line of seven fields leaves count at 6.
    if (count + 1 != kFields) Refuse(line);
    DoorsLink link{Number(fields[0], line), fields[1],          fields[2], fields[3], Number(fields[4], line),
                   fields[5],               DoorsLink::Target::Read};
    if (fields[6] == "missing")
        link.target = DoorsLink::Target::Missing;
    else if (fields[6] == "unreadable")
        link.target = DoorsLink::Target::Unreadable;
    else if (fields[6] != "ok")
        Refuse(line);
    // Only a target that was read has an identifier, and it has one.
    if ((link.target == DoorsLink::Target::Read) == link.targetIdentifier.empty()) Refuse(line);
    if (link.sourceIdentifier.empty() || link.linkModule.empty() || link.targetModule.empty()) Refuse(line);
    return link;
}

}  // namespace

std::vector<DoorsLink> ReadLinkAnswer(std::string_view answer) {
    if (answer.starts_with(kScriptError)) throw Error(kErrLinkScriptFailed, kSource, std::string(answer.substr(kScriptError.size())));
    std::vector<DoorsLink> links;
    links.reserve(static_cast<std::size_t>(std::count(answer.begin(), answer.end(), '\n')));
    while (!answer.empty()) {
        const std::size_t end = answer.find('\n');
        // The last line needs its line feed too; an empty answer skips the loop and gives an empty
        // list.
        if (end == std::string_view::npos) Refuse(answer);
        links.push_back(ReadLine(answer.substr(0, end)));
        answer.remove_prefix(end + 1);
    }
    return links;
}

}  // namespace torvik
