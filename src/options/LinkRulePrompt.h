// The link rules as the options dialog shows and asks for them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "options/LinkRule.h"
#include "platform/Desktop.h"

namespace torvik {

// The rule's row in the dialog's list: the link module, the type and the stereotype if any.
std::string LinkRuleItem(const LinkRule& rule);

// Asks for a rule in three input boxes: the link module (or * for every one), the type and the
// stereotype. nullopt when the first or second is cancelled or left empty, or when a field
// cannot be stored (the user is told).
std::optional<LinkRule> AskLinkRule(platform::Desktop& desktop);

// Adds the rule, or puts it in the place of the rule for the same link module, which would
// otherwise never apply; the rule's place in the list.
std::size_t PutLinkRule(std::vector<LinkRule>& rules, LinkRule rule);

}  // namespace torvik
