// The layout of the options dialogs' controls, in twips of the dialog's client area.
#pragma once

#include <cstdint>

#include "platform/Forms.h"

namespace torvik {

inline void Place(platform::Control& control, std::int32_t left, std::int32_t top, std::int32_t width,
                  std::int32_t height) {
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
}

}  // namespace torvik
