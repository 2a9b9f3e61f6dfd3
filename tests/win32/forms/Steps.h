// Small steps for UserScript.
#pragma once

#include <functional>

#include "UserScript.h"

namespace torvik::win32::forms::testing {

// An action that is done at once.
inline Step Do(std::function<void()> action) {
    return [action = std::move(action)] {
        action();
        return true;
    };
}

// Waits until the condition holds.
inline Step Until(std::function<bool()> condition) { return condition; }

// The form's close box.
inline Step CloseBox(const std::string& form) {
    return Do([form] { PostMessageW(FormWindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0); });
}

}  // namespace torvik::win32::forms::testing
