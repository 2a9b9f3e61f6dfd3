// A linked package in memory whose options hold the default rules and nine of a module's
// attributes, five of them mapped.
#pragma once

#include <memory>

#include "common/Messages.h"
#include "common/Resources.h"
#include "options/Options.h"
#include "support/MemoryHost.h"

namespace torvik::win32::forms::testing {

inline std::shared_ptr<MemoryPackage> LinkedPackage() {
    auto package = std::make_shared<MemoryPackage>();
    Options options;
    options.LoadDefault(package);
    for (const char* attribute : {"Object Number", "Object Heading", "Object Text", "Created By", "Created On",
                                  "Last Modified On", "Priority", "Verification Method", "Owner"})
        options.AddAttribute(attribute);
    options.SetTemplate(ResString(msg::kTemplateHeader) + "\r\n" + ResString(msg::kDefaultMappings));
    options.SortMappings();
    options.Save();
    return package;
}

}  // namespace torvik::win32::forms::testing
