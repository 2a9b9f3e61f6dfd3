// The desktop of the form host's tests.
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
