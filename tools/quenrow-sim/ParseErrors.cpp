/*
 * Rewords two kinds of parser error in terms of this command line. A leftover argument is compared
 * with the global options, and a missing command is explained by the nearest command names, found
 * by edit distance or prefix. Any other case yields the empty text.
 */
#include "ParseErrors.h"

#include <algorithm>
#include <vector>

namespace torvik::cli {
namespace {

// The number of single-character insertions, deletions and replacements between two words.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    // A single row is enough: before pass i, row[j] is the distance from the first i - 1
    // characters of a to the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Keeps the previous row's value at j - 1, which the loop has already overwritten. Swapped
        // letters cost two: "lnik" is 2 from "link".
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    // The filter overload walks all defined commands; without a filter the parser returns only
    // those found on the command line. Nameless entries, such as option groups, are skipped.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        if (!command->get_name().empty()) names.push_back(command->get_name());
    return names;
}

// The commands within two edits of the word, or that start with it; all commands when none is.
std::string NearestCommands(const CLI::App& app, const std::string& word) {
    const std::vector<std::string> names = CommandNames(app);
    std::string near;
    // "lok" suggests both "lock" (1 edit) and "link" (2), but not "unlock" (3). The prefix test
    // catches "create", which is far from "create-package" in edits.
    for (const std::string& name : names)
        if (EditDistance(word, name) <= 2 || name.starts_with(word)) near += (near.empty() ? "" : ", ") + name;
    if (!near.empty()) return "did you mean " + near + "?";
    std::string all;
    for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
    return "the commands are " + all;
}

// The first argument left over after the command that names a global option.
std::string GlobalOptionAfterCommand(const CLI::App& app) {
    for (const CLI::App* command : app.get_subcommands())
        for (const std::string& left : command->remaining())
            if (left.starts_with("-") && app.get_option_no_throw(left) != nullptr) return left;
    return {};
}

}  // namespace

std::string ExplainParseError(const CLI::App& app, const CLI::ParseError& error) {
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        const std::string option = GlobalOptionAfterCommand(app);
        if (!option.empty())
            return option + " is a global option: give it before the command (quenrow-sim --model FILE " + option +
                   " ... COMMAND [arguments])";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && app.get_subcommands().empty()) {
        for (const std::string& left : app.remaining())
            if (!left.starts_with("-"))
                return "no command is named \"" + left + "\": " + NearestCommands(app, left) +
                       " (quenrow-sim --help lists every command)";
    }
    return {};
}

}  // namespace torvik::cli
