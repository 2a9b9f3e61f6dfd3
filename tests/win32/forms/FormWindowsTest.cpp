// The windows of a shown form: names, classes, twip geometry, ownership and closing, and the
// form's state reaching them.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "TestUser.h"
#include "TestForm.h"
#include "platform/win32/forms/Twips.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowNames.h"
#include "platform/win32/forms/WindowText.h"

namespace torvik::win32::forms::testing {
namespace {

// Shows forms in real windows, plays a user's steps on them and reads the outcome back through
// Win32 calls and messages rather than from the form's fields. ShowWithUser takes the steps in
// order: Do acts or checks, Until waits for a condition, and CloseBox closes the form, so the
// statements after ShowWithUser see it closed. The small helpers turn a window's class, place,
// list row, cell or font into values that can be compared directly.
std::wstring ClassOf(HWND window) {
    wchar_t name[64];
    return {name, static_cast<std::size_t>(GetClassNameW(window, name, 64))};
}

RECT PlaceInParent(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    // GetWindowRect answers in screen coordinates. A null source window stands for the screen, and
    // the count of 2 converts the rectangle's two corners as points of the parent's client area.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string ListBoxRow(HWND list, int row) {
    wchar_t text[256];
    // LB_GETTEXT is given no buffer size, so the row must exist and its text with the terminator
    // must fit in 256 units. The answer is the length without the terminator.
    const auto length = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    return Narrow({text, static_cast<std::size_t>(length)});
}

std::string ListViewCell(HWND view, int row, int column) {
    wchar_t text[256];
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    // The row travels in the message and the column in iSubItem; unlike LB_GETTEXT, this message
    // is told the buffer's size and cuts longer text.
    const auto length = SendMessageW(view, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Narrow({text, static_cast<std::size_t>(length)});
}

TEST(FormWindows, EveryControlIsAWindowOfItsClassAtItsTwipGeometry) {
    TestForm form;
    const Dpi dpi = ScreenDpi();
    ShowWithUser(form, {
        Do([&] {
            HWND window = FormWindowOf("frmTest");
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(WindowText(window), "Test form");
            const std::pair<const char*, const wchar_t*> classes[] = {
                {"lblStatus", L"Static"}, {"List1", L"ListBox"},  {"lvRows", L"SysListView32"},
                {"cmbViews", L"ComboBox"}, {"txtName", L"Edit"}, {"cmdOK", L"Button"}};
            for (const auto& [name, className] : classes) {
                HWND control = ControlWindowOf("frmTest", name);
                ASSERT_NE(control, nullptr) << name;
                // Window class names ignore letter case, so the comparison does too.
                EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), className), 0) << name;
                EXPECT_EQ(WindowName(control), name);
            }
            EXPECT_EQ(ControlWindowOf("frmTest", "Timer1"), nullptr);
            EXPECT_EQ(ControlWindowOf("frmTest", "mnuMappings"), nullptr);

            const RECT list = PlaceInParent(ControlWindowOf("frmTest", "List1"));
            // A twip is 1/1440 inch. At 96 dpi the left edge of 120 twips is 8 pixels, the top of
            // 480 is 32, and the size of 3000 by 1200 is 200 by 80.
            EXPECT_EQ(list.left, MulDiv(120, dpi.x, 1440));
            EXPECT_EQ(list.top, MulDiv(480, dpi.y, 1440));
            EXPECT_EQ(list.right - list.left, MulDiv(3000, dpi.x, 1440));
            EXPECT_EQ(list.bottom - list.top, MulDiv(1200, dpi.y, 1440));
            // The client area holds the controls and a margin of 150 twips right and below.
            RECT client{};
            GetClientRect(window, &client);
            // The margin is added before the conversion, so rounding happens once: at 96 dpi 6390
            // twips give 426 pixels, and 2925 give 195.
            EXPECT_EQ(client.right, MulDiv(6240 + 150, dpi.x, 1440));
            EXPECT_EQ(client.bottom, MulDiv(2775 + 150, dpi.y, 1440));
            EXPECT_TRUE(IsWindowVisible(window));
        }),
        CloseBox("frmTest"),
    });
    EXPECT_FALSE(form.IsOpen());
    EXPECT_EQ(FormWindowOf("frmTest"), nullptr);
    // Opening and closing alone must log nothing beyond the one load.
    EXPECT_EQ(form.log, (std::vector<std::string>{"Form_Load"}));
}

TEST(FormWindows, AModalFormDisablesItsOwnerUntilItCloses) {
    HWND host = CreateWindowExW(0, L"Static", L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                nullptr, nullptr, nullptr);
    // The host is made the active window first; the outer form is then expected to have it as
    // owner.
    SetActiveWindow(host);
    TestForm outer("frmOuter");
    TestForm inner("frmInner");
    // The handler does not return until the inner form closes, so the following steps run while
    // the outer form's click is still being handled.
    outer.cmdOK.Click = [&] { platform::ShowModal(inner); };
    ShowWithUser(outer, {
        Do([&] {
            EXPECT_EQ(GetWindow(FormWindowOf("frmOuter"), GW_OWNER), host);
            EXPECT_FALSE(IsWindowEnabled(host));
            Click(ControlWindowOf("frmOuter", "cmdOK"));
        }),
        Until([] { return FormWindowOf("frmInner") != nullptr; }),
        Do([&] {
            // The owners form a chain from host to outer to inner, and each modal form disables
            // the window directly above it.
            EXPECT_EQ(GetWindow(FormWindowOf("frmInner"), GW_OWNER), FormWindowOf("frmOuter"));
            EXPECT_FALSE(IsWindowEnabled(FormWindowOf("frmOuter")));
        }),
        CloseBox("frmInner"),
        Until([] { return FormWindowOf("frmInner") == nullptr; }),
        Do([&] { EXPECT_TRUE(IsWindowEnabled(FormWindowOf("frmOuter"))); }),
        CloseBox("frmOuter"),
    });
    // The host is usable again only after the outer form has closed, which is why this check
    // stands outside the steps.
    EXPECT_TRUE(IsWindowEnabled(host));
    DestroyWindow(host);
}

TEST(FormWindows, TheWindowsFollowWhatAHandlerChanged) {
    TestForm form;
    // The handler changes only the form's fields and touches no window; the steps below check that
    // the windows catch up.
    form.cmdOK.Click = [&form] {
        form.caption = "Changed form";
        form.lblStatus.caption = "Changed";
        form.cmdCancel.enabled = false;
        form.cmdHelp.visible = false;
        form.List1.items = {"alpha", "epsilon"};
        form.List1.listIndex = 1;
        form.cmbViews.items.push_back("Third");
        // Indexes count from 0, so 2 is the entry just added and must be selected after the push.
        form.cmbViews.Select(2);
        form.txtName.text = "set by code";
        // Three rows remain after this, so index 2 below is the last row.
        form.lvRows.rows.pop_back();
        form.lvRows.rows[1] = {"r1x", "Status", false};
        form.lvRows.rows[2].selected = true;
        form.lvRows.current = 2;
        form.lvRows.columns[1].header = "Target";
    };
    ShowWithUser(form, {
        Do([] { Click(ControlWindowOf("frmTest", "cmdOK")); }),
        Until([&] { return form.log.size() == 1 && WindowText(FormWindowOf("frmTest")) == "Changed form"; }),
        Do([] {
            EXPECT_EQ(WindowText(ControlWindowOf("frmTest", "lblStatus")), "Changed");
            EXPECT_FALSE(IsWindowEnabled(ControlWindowOf("frmTest", "cmdCancel")));
            EXPECT_FALSE(IsWindowVisible(ControlWindowOf("frmTest", "cmdHelp")));
            HWND list = ControlWindowOf("frmTest", "List1");
            EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
            EXPECT_EQ(ListBoxRow(list, 1), "epsilon");
            EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
            HWND combo = ControlWindowOf("frmTest", "cmbViews");
            EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
            EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
            EXPECT_EQ(WindowText(combo), "Third");
            EXPECT_EQ(WindowText(ControlWindowOf("frmTest", "txtName")), "set by code");
            HWND view = ControlWindowOf("frmTest", "lvRows");
            EXPECT_EQ(SendMessageW(view, LVM_GETITEMCOUNT, 0, 0), 3);
            EXPECT_EQ(ListViewCell(view, 1, 0), "r1x");
            EXPECT_EQ(ListViewCell(view, 1, 1), "Status");
            // Row 0 was not touched by the handler and must keep its text while its neighbours
            // change.
            EXPECT_EQ(ListViewCell(view, 0, 1), "Name");
            // The answer holds only the bits asked for. The selected flag of row 2 shows as
            // LVIS_SELECTED, and the list's current row as LVIS_FOCUSED.
            EXPECT_EQ(SendMessageW(view, LVM_GETITEMSTATE, 2, LVIS_SELECTED | LVIS_FOCUSED),
                      LVIS_SELECTED | LVIS_FOCUSED);
            EXPECT_EQ(SendMessageW(view, LVM_GETITEMSTATE, 1, LVIS_SELECTED), 0);
            wchar_t header[32];
            LVCOLUMNW column{};
            // The mask names the fields wanted; without LVCF_TEXT the header buffer would not be
            // filled.
            column.mask = LVCF_TEXT;
            column.pszText = header;
            column.cchTextMax = 32;
            SendMessageW(view, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
            EXPECT_STREQ(header, L"Target");
        }),
        CloseBox("frmTest"),
    });
}

// A progress list that repaints after each of many lines shows the first at once, all of them
// once the handler is done, and stays linear in the lines however slow the painting.
TEST(FormWindows, ARepaintedListShowsItsLinesAtOnceAndStaysLinear) {
    // Static, so that the step without captures can pass it to EXPECT_EQ, which binds it by
    // reference.
    static constexpr int kLines = 20000;
    TestForm form;
    std::vector<LRESULT> shownAtRefresh;
    form.cmdOK.Click = [&] {
        HWND list = ControlWindowOf("frmTest", "List1");
        form.List1.items.clear();
        for (int line = 0; line < kLines; ++line) {
            form.List1.items.push_back("line " + std::to_string(line));
            form.List1.listIndex = line;
            form.List1.Refresh();
            // Asked while the handler is still running, so a count of 1 proves that Refresh itself
            // brought the line to the window.
            if (line == 0) shownAtRefresh.push_back(SendMessageW(list, LB_GETCOUNT, 0, 0));
        }
        // Changes a line that is already shown, near the other end of the list from the current
        // one; the count must stay the same and the new text must still arrive.
        form.List1.items[0] = "heading";
        form.List1.Refresh();
    };
    const ULONGLONG start = GetTickCount64();
    ShowWithUser(form, {
        Do([] { Click(ControlWindowOf("frmTest", "cmdOK")); }),
        Until([&] { return !shownAtRefresh.empty(); }),
        Do([] {
            HWND list = ControlWindowOf("frmTest", "List1");
            EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), kLines);
            EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), kLines - 1);
            EXPECT_EQ(ListBoxRow(list, 0), "heading");
        }),
        CloseBox("frmTest"),
    });
    EXPECT_EQ(shownAtRefresh, (std::vector<LRESULT>{1}));
    // The limit covers opening and closing the form as well. Writing all lines again at each
    // refresh would come to 20000 * 20001 / 2, about 200 million row writes, instead of some
    // 20000.
    EXPECT_LT(GetTickCount64() - start, 10000u);
}

std::wstring FontFace(HWND window) {
    LOGFONTW font{};
    // WM_GETFONT answers null for a control that uses the system font; the zeroed structure then
    // yields an empty name. Otherwise the name is the one the font was created with, not that of a
    // substitute Windows draws with.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfFaceName;
}

// The standard font reaches the windows of the controls that carry it; the others keep the
// designed font.
TEST(FormWindows, ControlsShowTheFontTheyCarry) {
    TestForm form;
    form.lblStatus.fontName = form.List1.fontName = "Courier New";
    // Only one of the two controls gets a charset, and the face name must come out the same for
    // both.
    form.lblStatus.fontCharset = 128;
    ShowWithUser(form, {
        Do([] {
            EXPECT_EQ(FontFace(ControlWindowOf("frmTest", "lblStatus")), L"Courier New");
            EXPECT_EQ(FontFace(ControlWindowOf("frmTest", "List1")), L"Courier New");
            EXPECT_EQ(FontFace(ControlWindowOf("frmTest", "cmdOK")), L"MS Shell Dlg");
        }),
        CloseBox("frmTest"),
    });
}

TEST(FormWindows, TextWidthGrowsWithTheText) {
    TestForm form;
    // The form is never shown here, so measuring must work without its windows being open.
    EXPECT_EQ(form.TextWidth(""), 0);
    EXPECT_GT(form.TextWidth("DOORS"), 0);
    // Trailing blanks must count towards the width.
    EXPECT_GT(form.TextWidth("DOORS    "), form.TextWidth("DOORS"));
}

}  // namespace
}  // namespace torvik::win32::forms::testing
