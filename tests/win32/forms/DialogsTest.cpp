// The add-in's own dialogs in real windows, driven by a user's mouse and keyboard: they work on
// Windows as they are.
#include <windows.h>

#include <gtest/gtest.h>

#include "TestDesktop.h"
#include "TestUser.h"
#include "addin/frmAbout.h"
#include "doors/DoorsApp.h"
#include "doors/frmConnect.h"
#include "options/frmMapWizard.h"
#include "support/LinkedPackage.h"

namespace torvik::win32::forms::testing {
namespace {

struct KeyCase {
    const char* name;
    UINT key;
};

class AboutBoxKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AboutBoxKeys, CloseTheAboutBox) {
    frmAbout about;
    ShowWithUser(about, {Do([] { PressKey("frmAbout", GetParam().key); })});
    EXPECT_FALSE(about.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(EnterAndEsc, AboutBoxKeys,
                         ::testing::Values(KeyCase{"Enter", VK_RETURN}, KeyCase{"Esc", VK_ESCAPE}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The module list fills from DOORS on the dialog's real timer; F1 and the Help button open the
// same topic; a double click on a module closes the dialog with it.
TEST(Dialogs, ModuleSelectionListsDoorsModulesAndHelpsAtItsTopic) {
    auto doors = std::make_shared<ScriptedDoors>();
    doors->answer = "/Aircraft/System Requirements\n/Aircraft/Test Cases\n";
    AddinContext context(Desktop());
    context.DoorsApp = doors;
    Desktop().helpCalls.clear();
    frmConnect dialog(context);
    ShowWithUser(dialog, {
        Until([] { return SendMessageW(ControlWindowOf("frmConnect", "List1"), LB_GETCOUNT, 0, 0) == 2; }),
        Do([] {
            EXPECT_TRUE(IsWindowEnabled(ControlWindowOf("frmConnect", "cmdOK")));
            PressKey("frmConnect", VK_F1);
        }),
        Until([] { return Desktop().helpCalls.size() == 1; }),
        Do([] { Click(ControlWindowOf("frmConnect", "cmdHelp")); }),
        Until([] { return Desktop().helpCalls.size() == 2; }),
        Do([] {
            HWND list = ControlWindowOf("frmConnect", "List1");
            DoubleClick(list, ListBoxRowPoint(list, 1));
        }),
    });
    context.DoorsApp.reset();
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.List1.listIndex, 1);
    for (const TestDesktop::HelpCall& call : Desktop().helpCalls) EXPECT_EQ(call.topic, 5740);
}

TEST(Dialogs, MappingWizardAnswersWithTheTargetTheUserClicked) {
    Options options;
    options.Load(LinkedPackage());
    const auto priority = static_cast<std::int16_t>(options.FindAttribute("Priority"));
    std::string answer;
    RunWithUser([&] { answer = DoWizard(options, priority, false, {}); },
                {
                    Do([] {
                        HWND targets = ControlWindowOf("frmMapWizard", "lstTarget");
                        Click(targets, ListBoxRowPoint(targets, 2));  // "(Tagged Value)", "Alias", "Status"
                    }),
                    Do([] { Click(ControlWindowOf("frmMapWizard", "cmdNext")); }),
                },
                [](const std::string& what) { ADD_FAILURE() << what; });
    EXPECT_EQ(answer, "Priority --> Status");
}

}  // namespace
}  // namespace torvik::win32::forms::testing
