/*
 * Words link rules for display, asks the user for one field by field, and puts a rule into a list
 * keyed by link module. A rule leaves the prompts only if its stored line reads back unchanged.
 */
#include "options/LinkRulePrompt.h"

#include <algorithm>

#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/TextLines.h"

namespace torvik {

namespace {

constexpr char kDefaultType[] = "Dependency";

}  // namespace

std::string LinkRuleItem(const LinkRule& rule) {
    const std::string linkModule =
        rule.linkModule == kEveryLinkModule ? ResString(msg::kEveryLinkModuleItem) : rule.linkModule;
    if (rule.stereotype.empty()) return ResFormat(msg::kLinkRuleItem, {linkModule, rule.type});
    return ResFormat(msg::kLinkRuleItemStereotype, {linkModule, rule.type, rule.stereotype});
}

std::optional<LinkRule> AskLinkRule(platform::Desktop& desktop) {
    const std::string title = ResString(msg::kLinkRuleTitle);
    // An answer of blanks alone counts as empty: it ends the prompts for module and type, but is a
    // valid stereotype.
    const auto ask = [&](int prompt, const std::string& defaultText) {
        return TrimBlanks(desktop.InputBox(ResString(prompt), title, defaultText));
    };
    LinkRule rule;
    rule.linkModule = ask(msg::kLinkRuleModulePrompt, std::string(kEveryLinkModule));
    if (rule.linkModule.empty()) return std::nullopt;
    rule.type = ask(msg::kLinkRuleTypePrompt, kDefaultType);
    if (rule.type.empty()) return std::nullopt;
    rule.stereotype = ask(msg::kLinkRuleStereotypePrompt, {});
    // The stored line must read back as this very rule.
    if (ParseLinkRule(FormatLinkRule(rule)) != rule) {
        // A type such as "A|B" ends here, as "|" separates the stored fields; a line that does not
        // parse at all differs from the rule too.
        ShowMessage(ResString(msg::kLinkRuleNotStorable), platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    return rule;
}

// Replaces the first rule with exactly the same link module in place, else appends, and returns
// the rule's index. With rules for "*" and "/A", putting "/A" returns 1, and putting "/B" returns
// 2.
std::size_t PutLinkRule(std::vector<LinkRule>& rules, LinkRule rule) {
    const auto same = std::find_if(rules.begin(), rules.end(),
                                   [&](const LinkRule& held) { return held.linkModule == rule.linkModule; });
    if (same == rules.end()) {
        rules.push_back(std::move(rule));
        return rules.size() - 1;
    }
    *same = std::move(rule);
    return static_cast<std::size_t>(same - rules.begin());
}

}  // namespace torvik
