// The user script of the tests: a step that keeps waiting fails the test.
#pragma once

#include <gtest/gtest.h>

#include "support/Steps.h"

namespace torvik::win32::forms::testing {

inline void ShowWithUser(platform::Form& form, std::vector<Step> steps) {
    ShowWithUser(form, std::move(steps), [](const std::string& what) { ADD_FAILURE() << what; });
}

}  // namespace torvik::win32::forms::testing
