// The add-in's message boxes: every one is titled with the product name, msg::kProductName.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Desktop.h"

namespace torvik {

// A help topic opens in the help file given with it.
platform::MsgAnswer ShowMessage(const std::string& text, platform::MsgIcon icon,
                                platform::MsgButtons buttons = platform::MsgButtons::OK,
                                std::int32_t helpTopic = 0, const std::string& helpFile = {});

}  // namespace torvik
