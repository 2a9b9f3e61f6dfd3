// The About box.
#include <gtest/gtest.h>

#include "addin/frmAbout.h"
#include "addin_frame/FrameFixture.h"

namespace torvik {
namespace {

TEST(VersionText, NumbersAreWrittenInFull) {
    EXPECT_EQ(VersionText(2, 2, 0), "Brackwater Quenrow 2.2.0");
    // A patch number of two digits must be neither cut nor padded.
    EXPECT_EQ(VersionText(2, 2, 10), "Brackwater Quenrow 2.2.10");
}

class AboutBoxTest : public testing_frame::FrameTest {};

TEST_F(AboutBoxTest, LoadShowsTheLibrarysVersion) {
    frmAbout about;
    about.Form_Load();
    EXPECT_EQ(about.Name(), "frmAbout");
    EXPECT_EQ(about.caption, "Quenrow");
    EXPECT_EQ(about.cmdOK.caption, "OK");
    EXPECT_EQ(about.Label1.caption, VersionText(TORVIK_VERSION_MAJOR, TORVIK_VERSION_MINOR, TORVIK_VERSION_PATCH));
    EXPECT_TRUE(about.cmdOK.isDefault);
    EXPECT_TRUE(about.cmdOK.isCancel);
}

TEST_F(AboutBoxTest, EnterEscAndOKCloseIt) {
    for (const char* script : {"frmAbout key {ENTER}\n", "frmAbout key {ESC}\n", "frmAbout cmdOK click\n"}) {
        // Events add up on the desktop, so each round starts afresh; otherwise the second would
        // count two form-close events.
        Desk().Reset();
        // The script must be set before ShowModal, which returns only once the form has closed.
        Script(script);
        frmAbout about;
        platform::ShowModal(about);
        EXPECT_FALSE(about.IsOpen()) << script;
        // Nothing pending means that the scripted key or click was really used.
        EXPECT_EQ(Desk().PendingActions(), 0u) << script;
        ASSERT_EQ(EventsOf("form-close").size(), 1u) << script;
    }
}

}  // namespace
}  // namespace torvik
