// The tests of the Windows form host: real windows, real messages, on this thread.
#include <gtest/gtest.h>

#include "TestDesktop.h"

namespace torvik::win32::forms::testing {
TestDesktop& Desktop() {
    static TestDesktop desktop;
    return desktop;
}
}  // namespace torvik::win32::forms::testing

namespace torvik::platform {
platform::Desktop& TheDesktop() { return win32::forms::testing::Desktop(); }
}  // namespace torvik::platform

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
