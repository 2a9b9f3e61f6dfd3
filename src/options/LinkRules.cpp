/*
 * Turns link rules into stored text lines and back, and picks the rule that applies to a link
 * module. LinkRulesText writes a line break, the rules and then the optional mark line; the two
 * readers look for that block after the first blank line at or after a given position. Both
 * readers skip lines they don't recognise, so rules and mark can share the block.
 */
#include <algorithm>

#include "options/LinkRule.h"
#include "common/TextLines.h"

namespace torvik {

namespace {

constexpr char kFieldSeparator = '|';

bool StorableField(std::string_view field) {
    return field.find(kFieldSeparator) == std::string_view::npos && field.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

// Fields are written as they are, so the caller must pass ones without a separator or line break.
std::string FormatLinkRule(const LinkRule& rule) {
    return std::string(kLinkRuleKey) + rule.type + kFieldSeparator + rule.stereotype + kFieldSeparator + rule.linkModule;
}

std::optional<LinkRule> ParseLinkRule(std::string_view line) {
    if (!line.starts_with(kLinkRuleKey)) return std::nullopt;
    line.remove_prefix(kLinkRuleKey.size());
    const std::size_t typeEnd = line.find(kFieldSeparator);
    if (typeEnd == std::string_view::npos) return std::nullopt;
    const std::size_t stereotypeEnd = line.find(kFieldSeparator, typeEnd + 1);
    if (stereotypeEnd == std::string_view::npos) return std::nullopt;
    // After the key, "Trace|derive|/P/Links" has its separators at 5 and 12, so the stereotype is
    // the 6 characters from 6 on. The module takes the whole rest, untrimmed; a third separator
    // would land there and gets the line rejected below. An empty stereotype is accepted.
    LinkRule rule{std::string(line.substr(stereotypeEnd + 1)), TrimBlanks(line.substr(0, typeEnd)),
                  TrimBlanks(line.substr(typeEnd + 1, stereotypeEnd - typeEnd - 1))};
    if (rule.type.empty() || rule.linkModule.empty() || !StorableField(rule.linkModule)) return std::nullopt;
    return rule;
}

const LinkRule* FindLinkRule(const std::vector<LinkRule>& rules, std::string_view linkModule) {
    const LinkRule* every = nullptr;
    for (const LinkRule& rule : rules) {
        // An exact match wins even after a general rule, so the loop can't stop at the latter. The
        // pointer refers into the vector and lasts only until that changes.
        if (rule.linkModule == linkModule) return &rule;
        if (every == nullptr && rule.linkModule == kEveryLinkModule) every = &rule;
    }
    return every;
}

std::size_t FirstEmptyLine(const std::vector<std::string>& lines, std::size_t first) {
    for (std::size_t at = first; at < lines.size(); ++at)
        if (TrimBlanks(lines[at]).empty()) return at;
    return lines.size();
}

std::vector<LinkRule> LinkRulesAfterFirstEmptyLine(const std::vector<std::string>& lines, std::size_t first) {
    std::vector<LinkRule> rules;
    // Without an empty line the start is already past the end, and no rule is read.
    for (std::size_t at = FirstEmptyLine(lines, first) + 1; at < lines.size(); ++at) {
        std::optional<LinkRule> rule = ParseLinkRule(lines[at]);
        // A second rule for the same link module would never apply: the first one wins.
        if (rule && std::none_of(rules.begin(), rules.end(),
                                 [&](const LinkRule& earlier) { return earlier.linkModule == rule->linkModule; }))
            rules.push_back(std::move(*rule));
    }
    return rules;
}

bool MarkSuspectAfterFirstEmptyLine(const std::vector<std::string>& lines, std::size_t first) {
    const std::size_t emptyLine = FirstEmptyLine(lines, first);
    return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(std::min(emptyLine, lines.size())), lines.end(),
                       [](const std::string& line) { return line == kMarkSuspectLine; });
}

std::string LinkRulesText(const std::vector<LinkRule>& rules, bool markSuspect) {
    if (rules.empty() && !markSuspect) return {};
    std::string text(kCrLf);
    for (const LinkRule& rule : rules) text += FormatLinkRule(rule) + std::string(kCrLf);
    if (markSuspect) text += std::string(kMarkSuspectLine) + std::string(kCrLf);
    return text;
}

}  // namespace torvik
