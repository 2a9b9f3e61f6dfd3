// What the storage of the options shares between its operations: the tagged value that holds
// the options text, the message about an unusable text, and the default rules as a template.
#pragma once

#include <string>

#include "platform/Host.h"

namespace torvik {

inline constexpr char kConnectionValueName[] = "DoorsConnection";

// The package's element; raises torvik::Error when the package or its element is missing.
host::ElementPtr PackageElement(const host::PackagePtr& package);
// The package's tagged value "DoorsConnection", or nullptr.
host::TaggedValuePtr FindConnectionValue(const host::PackagePtr& package);
// msg::kInvalidOptions: the stored text is unusable and the defaults replace it.
void ShowInvalidOptionsMessage();
// msg::kTemplateHeader, CR LF, msg::kDefaultMappings: the template of the default rules.
std::string DefaultTemplateText();

}  // namespace torvik
