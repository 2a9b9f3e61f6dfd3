// What the user does at the real windows reaches the form's state and fires its handlers.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "TestUser.h"
#include "TestDesktop.h"
#include "TestForm.h"
#include "platform/win32/forms/Twips.h"
#include "platform/win32/forms/WindowNames.h"

namespace torvik::win32::forms::testing {
namespace {

using Log = std::vector<std::string>;

// The form's log, once it holds `count` entries.
Step Logged(const TestForm& form, std::size_t count) {
    // The form is held by reference and must outlive the steps. With >= an extra entry does not
    // stall the script; the exact comparison of the log after the run reports it instead.
    return [&form, count] { return form.log.size() >= count; };
}

// The log reaches 3 entries: one from loading, one from the handler set here, and one from the
// click that the button's release completes.
TEST(UserActions, AMouseClickOnAButtonIsAMouseDownThenAClick) {
    TestForm form;
    form.cmdOK.MouseDown = [&] { form.Log("cmdOK.MouseDown"); };
    ShowWithUser(form, {
        Do([] { Click(ControlWindowOf("frmTest", "cmdOK")); }),
        Logged(form, 3),
        CloseBox("frmTest"),
    });
    EXPECT_EQ(form.log, (Log{"Form_Load", "cmdOK.MouseDown", "cmdOK.Click"}));
}

TEST(UserActions, EnterAndEscPressTheDefaultAndCancelButtonsWhileTheyCanBePressed) {
    TestForm form;
    ShowWithUser(form, {
        Do([] { PressKey("frmTest", VK_RETURN); }),
        Logged(form, 2),
        Do([] { PressKey("frmTest", VK_ESCAPE); }),
        Logged(form, 3),
        Do([&] {
            // Changed through the form's fields while it is shown, so the keys in the next step
            // meet a disabled default button and a hidden cancel button.
            form.cmdOK.enabled = false;
            form.cmdCancel.visible = false;
        }),
        Do([] {
            // These keys should log nothing, so there is no entry to wait for. The two empty steps
            // that follow give the message loop turns to deliver them before the form closes.
            PressKey("frmTest", VK_RETURN);
            PressKey("frmTest", VK_ESCAPE);
        }),
        Do([] {}),
        Do([] {}),
        CloseBox("frmTest"),
    });
    EXPECT_EQ(form.log, (Log{"Form_Load", "cmdOK.Click", "cmdCancel.Click"}));
}

TEST(UserActions, F1AndAHelpButtonThatSendsF1OpenTheFormsHelpTopic) {
    TestForm form;
    form.helpFile = "C:\\addin\\OVDOORS.chm";
    // The desktop is shared by the whole program; calls left from before would break the exact
    // counts of 1 and 2 below.
    Desktop().helpCalls.clear();
    ShowWithUser(form, {
        Do([] { PressKey("frmTest", VK_F1); }),
        Until([] { return Desktop().helpCalls.size() == 1; }),
        Do([] { Click(ControlWindowOf("frmTest", "cmdHelp")); }),
        Until([] { return Desktop().helpCalls.size() == 2; }),
        CloseBox("frmTest"),
    });
    // Both ways to ask for help, the key and the button, must pass the same file and topic.
    for (const TestDesktop::HelpCall& call : Desktop().helpCalls) {
        EXPECT_EQ(call.file, "C:\\addin\\OVDOORS.chm");
        EXPECT_EQ(call.topic, 5740);
    }
}

// Rows count from 0. The click on row 1 brings the log to 2 entries; the double click on row 2
// adds a Click and then a DblClick, which makes 4.
TEST(UserActions, ListBoxRowsAreSelectedAndDoubleClicked) {
    TestForm form;
    ShowWithUser(form, {
        Do([] {
            HWND list = ControlWindowOf("frmTest", "List1");
            Click(list, ListBoxRowPoint(list, 1));
        }),
        Logged(form, 2),
        Do([&] {
            EXPECT_EQ(form.List1.listIndex, 1);
            HWND list = ControlWindowOf("frmTest", "List1");
            DoubleClick(list, ListBoxRowPoint(list, 2));
        }),
        Logged(form, 4),
        CloseBox("frmTest"),
    });
    EXPECT_EQ(form.log, (Log{"Form_Load", "List1.Click 1", "List1.Click 2", "List1.DblClick"}));
    EXPECT_EQ(form.List1.listIndex, 2);
}

// The empty steps after the first ItemClick leave time for a surplus one to arrive before the log
// is compared.
TEST(UserActions, ListViewRowClickedSelectsItAndFiresOneItemClick) {
    TestForm form;
    ShowWithUser(form, {
        Do([] {
            HWND view = ControlWindowOf("frmTest", "lvRows");
            Click(view, ListViewRowPoint(view, 2));
        }),
        Logged(form, 2),
        Do([] {}),
        Do([] {}),
        Do([&] {
            EXPECT_EQ(form.log, (Log{"Form_Load", "lvRows.ItemClick 2"})) << "one click, one ItemClick";
            EXPECT_EQ(form.lvRows.current, 2);
            HWND view = ControlWindowOf("frmTest", "lvRows");
            // The wait that follows counts DblClick entries rather than the log's length, so the
            // test does not fix how many ItemClicks a double click brings.
            DoubleClick(view, ListViewRowPoint(view, 2));
        }),
        Until([&] { return std::count(form.log.begin(), form.log.end(), "lvRows.DblClick") == 1; }),
        CloseBox("frmTest"),
    });
    // Checks the unselected rows too: row 2 alone may carry the flag.
    for (std::size_t row = 0; row < form.lvRows.rows.size(); ++row)
        EXPECT_EQ(form.lvRows.rows[row].selected, row == 2) << row;
}

TEST(UserActions, TypingChangesTheTextOfTextBoxAndComboBox) {
    TestForm form;
    // Chosen before the form is shown, so the combo box starts with a row's text for the typing to
    // replace.
    form.cmbViews.Select(0);
    ShowWithUser(form, {
        Do([] { Type(ControlWindowOf("frmTest", "txtName"), L"ab"); }),
        Logged(form, 3),
        Do([] {
            HWND combo = ControlWindowOf("frmTest", "cmbViews");
            // The text of a combo box with an edit field lives in a child window of class Edit,
            // which is where the characters must go.
            HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
            SetFocus(edit);
            // From 0 to -1 selects the whole text, so the typed R replaces it and one Change is
            // logged, with R alone as the text.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            Type(edit, L"R");
        }),
        Logged(form, 4),
        CloseBox("frmTest"),
    });
    EXPECT_EQ(form.log, (Log{"Form_Load", "txtName.Change a", "txtName.Change ab", "cmbViews.Change R"}));
    EXPECT_EQ(form.txtName.text, "ab");
    EXPECT_EQ(form.cmbViews.text, "R");
    // Typed text is not a choice from the list, so the index falls back to -1.
    EXPECT_EQ(form.cmbViews.listIndex, -1);
}

TEST(UserActions, TheComboBoxDropsDownAndItsRowIsSelected) {
    TestForm form;
    // Fills the list at the moment it opens. The count of 3 read from the real window later shows
    // that the new rows reached it while it was dropping down.
    form.cmbViews.DropDown = [&] {
        form.Log("cmbViews.DropDown");
        form.cmbViews.items = {"Standard view", "Review", "Filled on drop-down"};
    };
    ShowWithUser(form, {
        Do([] {
            HWND combo = ControlWindowOf("frmTest", "cmbViews");
            SetFocus(combo);
            PressKey("frmTest", VK_F4);
        }),
        Logged(form, 2),
        Do([&] { EXPECT_EQ(SendMessageW(ControlWindowOf("frmTest", "cmbViews"), CB_GETCOUNT, 0, 0), 3); }),
        Do([] {
            // Three presses are to end on row 2, the text that the DropDown handler put there;
            // Return then takes it as the choice.
            PressKey("frmTest", VK_DOWN);
            PressKey("frmTest", VK_DOWN);
            PressKey("frmTest", VK_DOWN);
            PressKey("frmTest", VK_RETURN);
        }),
        Until([&] { return form.cmbViews.listIndex == 2; }),
        CloseBox("frmTest"),
    });
    EXPECT_EQ(form.cmbViews.text, "Filled on drop-down");
}

TEST(UserActions, APopupMenuItemChosenRunsItsClick) {
    TestForm form;
    std::string openMenu;
    RECT menuPlace{};
    POINT wanted{};
    ShowWithUser(form, {
        Do([] { Click(ControlWindowOf("frmTest", "cmdMappings")); }),
        Until([] { return FindWindowW(L"#32768", nullptr) != nullptr; }),
        Do([&] {
            // Read while the menu is still open, as are the menu's place and the form's origin;
            // the checks come after the run.
            openMenu = OpenPopupMenuName(FormWindowOf("frmTest"));
            HWND menu = FindWindowW(L"#32768", nullptr);
            GetWindowRect(menu, &menuPlace);
            const Dpi dpi = ScreenDpi();
            // A twip is 1/1440 inch, so pixels are twips * dpi / 1440: 1500 twips at 96 dpi give
            // 100 pixels. ClientToScreen then makes the point comparable with the menu's window
            // rectangle.
            wanted = {MulDiv(form.cmdMappings.left, dpi.x, 1440), MulDiv(form.cmdMappings.top, dpi.y, 1440)};
            ClientToScreen(FormWindowOf("frmTest"), &wanted);
            // Posted to the menu's own window, since an open menu runs its own message loop. Two
            // Downs move to the second item that can be highlighted, and Return chooses it.
            for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
                PostMessageW(menu, WM_KEYDOWN, key, 1);
                // 3 shifted by 30 sets bits 30 and 31, which mark a key that was down and is now
                // released; the low 1 is the repeat count.
                PostMessageW(menu, WM_KEYUP, key, 1 | (LPARAM{3} << 30));
            }
        }),
        Logged(form, 4),
        CloseBox("frmTest"),
    });
    EXPECT_EQ(openMenu, "mnuMappings");
    // The menu opens at the point given in twips of the form's client area.
    EXPECT_EQ(menuPlace.left, wanted.x);
    EXPECT_EQ(menuPlace.top, wanted.y);
    EXPECT_EQ(form.log, (Log{"Form_Load", "cmdMappings.MouseDown", "cmdMappings.Click", "mnuMappingsPaste.Click"}));
    // Without a window there is no open menu, and the name is empty.
    EXPECT_EQ(OpenPopupMenuName(nullptr), "");
}

TEST(UserActions, TheCloseBoxAsksTheForm) {
    // The override logs and does not unload, so the close box leaves the form open. That is why
    // the last step calls Unload itself instead of using CloseBox.
    struct StaysOpen : TestForm {
        void Form_CloseBox() override { Log("Form_CloseBox"); }
    } form;
    ShowWithUser(form, {
        CloseBox("frmTest"),
        Logged(form, 2),
        Do([&] { EXPECT_TRUE(form.IsOpen()); }),
        Do([] { PressKey("frmTest", VK_ESCAPE); }),
        Logged(form, 3),
        Do([&] { form.Unload(); }),
    });
    EXPECT_EQ(form.log, (Log{"Form_Load", "Form_CloseBox", "cmdCancel.Click"}));
}

TEST(UserActions, TimersTickOnTheRealClockAndNotWhileANestedFormIsOpen) {
    TestForm outer("frmOuter");
    TestForm inner("frmInner");
    int ticks = 0;
    // In milliseconds; three ticks take at least 3 * 40 = 120, the bound checked at the end.
    outer.Timer1.interval = 40;
    outer.Timer1.enabled = true;
    outer.OnTick = [&] {
        // The first tick stays inside ShowModal until the inner form closes. The count was raised
        // before that call, so it reads 1 during the whole nested run if the outer timer is held
        // back.
        if (++ticks == 1) platform::ShowModal(inner);
        if (ticks == 3) outer.Unload();
    };
    // Copied by a step after five empty ones, which give a wrongly running timer time to tick
    // before the inner form closes.
    int ticksWhileInnerOpen = 0;
    const ULONGLONG start = GetTickCount64();
    ShowWithUser(outer, {
        Until([] { return FormWindowOf("frmInner") != nullptr; }),
        Do([] {}), Do([] {}), Do([] {}), Do([] {}), Do([] {}),
        Do([&] { ticksWhileInnerOpen = ticks; }),
        CloseBox("frmInner"),
    });
    EXPECT_EQ(ticksWhileInnerOpen, 1);
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(GetTickCount64() - start, 120u);
}

TEST(UserActions, AnErrorInAHandlerClosesTheFormAndLeavesShowModal) {
    TestForm form;
    form.cmdOK.Click = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(
        {
            try {
                // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees
                // the exception type.
                ShowWithUser(form, {Do([] { Click(ControlWindowOf("frmTest", "cmdOK")); })});
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "handler failed");
                throw;
            }
        },
        std::runtime_error);
    // The exception must leave neither the open state nor a real window behind.
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(FormWindowOf("frmTest"), nullptr);
    // The form can be shown again.
    form.cmdOK.Click = [&form] { form.Unload(); };
    ShowWithUser(form, {Do([] { Click(ControlWindowOf("frmTest", "cmdOK")); })});
}

}  // namespace
}  // namespace torvik::win32::forms::testing
