#include "common/MessageBox.h"

#include "common/Resources.h"

namespace torvik {

namespace {
constexpr int kTitleMessage = 110;
}

platform::MsgAnswer ShowMessage(const std::string& text, platform::MsgIcon icon, platform::MsgButtons buttons,
                                std::int32_t helpTopic) {
    platform::MessageBoxSpec spec;
    spec.text = text;
    spec.icon = icon;
    spec.buttons = buttons;
    spec.title = ResString(kTitleMessage);
    spec.helpTopic = helpTopic;
    return platform::TheDesktop().MessageBox(spec);
}

}  // namespace torvik
