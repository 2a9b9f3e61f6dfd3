// The help file that F1 in any form and the Help button of a message box open.
#include "platform/Forms.h"

namespace torvik::platform {

namespace {

std::string& HelpFile() {
    static std::string path;
    return path;
}

}  // namespace

void SetApplicationHelpFile(const std::string& path) { HelpFile() = path; }
const std::string& ApplicationHelpFile() { return HelpFile(); }

}  // namespace torvik::platform
