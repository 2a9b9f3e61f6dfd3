// The held mouse button (press) and the mouse pointer that the mouse verbs move, as a pop-up
// menu opened at the pointer sees it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestForm.h"

namespace torvik::headless::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MousePointer : public HeadlessTest {
protected:
    // The sizes are chosen so that each control has its own middle, worked out as left plus half
    // the width and top plus half the height. The button gives 1000 + 600 = 1600 and 2000 + 180 =
    // 2180, the list 300 + 1000 = 1300 and 400 + 500 = 900.
    MousePointer() {
        form.cmdMappings.left = 1000;
        form.cmdMappings.top = 2000;
        form.cmdMappings.width = 1200;
        form.cmdMappings.height = 360;
        form.List1.left = 300;
        form.List1.top = 400;
        form.List1.width = 2000;
        form.List1.height = 1000;
        form.cmdMappings.Click = [this] {
            form.Log("cmdMappings.Click");
            // No position is passed, so the menu opens at the mouse pointer and its event shows
            // where the pointer is.
            form.PopupMenu(form.mnuMappings);
        };
    }

    std::vector<std::string> Popups() {
        std::vector<std::string> lines;
        for (const Event& event : Desktop().Events())
            if (event.kind == "popup") lines.push_back(event.Line());
        return lines;
    }

    TestForm form;
};

// The press sends MouseDown at 1000 and no Click. The Click comes with the keyclick at 1150, so a
// script can let time pass while the button is held.
TEST_F(MousePointer, PressHoldsTheButtonDownUntilAKeyclickLetsItGo) {
    EXPECT_EQ(Run(form,
                  "frmTest cmdMappings press\n"
                  "wait 150\n"
                  "frmTest cmdMappings keyclick\n"
                  "frmTest cmdOK keyclick\n"),
              "");
    EXPECT_THAT(form.log, ElementsAre("Form_Load@1000", "cmdMappings.MouseDown@1000",
                                      "cmdMappings.Click@1150", "cmdOK.Click@1150"));
}

TEST_F(MousePointer, MouseVerbsMoveThePointerToTheMiddleOfTheirControl) {
    // The pointer starts at the corner, before any mouse verb has moved it.
    EXPECT_EQ(Desktop().MousePointer().x, 0);
    EXPECT_EQ(Desktop().MousePointer().y, 0);
    // The double click on the list moves the pointer but opens nothing, so there are three
    // pop-ups. The first keyclick shows the list's middle, and the press then brings the pointer
    // back to the button before the second.
    EXPECT_EQ(Run(form,
                  "frmTest cmdMappings click\n"
                  "frmTest List1 dblclick\n"
                  "frmTest cmdMappings keyclick\n"
                  "frmTest cmdMappings press\n"
                  "frmTest cmdMappings keyclick\n"
                  "frmTest close\n"),
              "");
    // keyclick leaves the pointer where the last mouse verb put it
    EXPECT_THAT(Popups(), ElementsAre("popup form=frmTest menu=mnuMappings x=1600 y=2180",
                                      "popup form=frmTest menu=mnuMappings x=1300 y=900",
                                      "popup form=frmTest menu=mnuMappings x=1600 y=2180"));
}

TEST_F(MousePointer, PressIsForButtonsAndTakesNoArgument) {
    // An argument is refused while the script is read. A control of the wrong kind is found out
    // only when the line is played, because the script does not know the form's controls.
    EXPECT_THROW(ParseScript("frmTest cmdOK press hard\n"), ScriptError);
    EXPECT_THAT(Run(form, "frmTest List1 press\n"),
                HasSubstr("List1 of form frmTest is a list box and does not take \"press\""));
}

// A press is held to the same rule as a click: the button must be enabled.
TEST_F(MousePointer, PressOnADisabledButtonEndsTheRun) {
    form.cmdStart.enabled = false;
    EXPECT_THAT(Run(form, "frmTest cmdStart press\n"),
                HasSubstr("control cmdStart of form frmTest is disabled"));
}

}  // namespace
}  // namespace torvik::headless::testing
