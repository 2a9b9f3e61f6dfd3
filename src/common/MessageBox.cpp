/*
 * Fills a box description and has the desktop show it, returning the user's answer; the title is
 * looked up first, so a catalogue without it throws before a box appears.
 */
#include "common/MessageBox.h"

#include "common/Messages.h"
#include "common/Resources.h"

namespace torvik {

platform::MsgAnswer ShowMessage(const std::string& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                std::int32_t helpTopic, const std::string& helpFile) {
    platform::MessageBoxSpec spec;
    spec.text = text;
    spec.icon = icon;
    spec.buttons = buttons;
    spec.title = ResString(msg::kProductName);
    spec.helpTopic = helpTopic;
    spec.helpFile = helpFile;
    return platform::TheDesktop().MessageBox(spec);
}

}  // namespace torvik
