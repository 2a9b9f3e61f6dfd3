#include "win32/UserInput.h"

#include <commctrl.h>

#include <charconv>

#include "platform/win32/com/Utf16.h"
#include "sim/win32/MouseInput.h"

namespace torvik::cli::win32 {
namespace {

using sim::win32::MiddleOf;
using sim::win32::PostClick;
using sim::win32::PostDoubleClick;

// For a rectangle inside a control, such as a row: left 0, top 16, right 100, bottom 32 gives the
// point 50, 24.
POINT Middle(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

bool IsListView(HWND list) { return ClassOf(list) == WC_LISTVIEWW; }
bool IsComboBox(HWND list) { return ClassOf(list) == L"ComboBox"; }

// A window that is neither a list view nor a combo box is treated as a list box, here and in the
// functions below.
int RowCount(HWND list) {
    if (IsListView(list)) return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    return static_cast<int>(SendMessageW(list, IsComboBox(list) ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

// For a list view this is the first column, cut at 1023 characters by the fixed buffer; the other
// lists are asked for the length first.
std::string RowText(HWND list, int index) {
    wchar_t buffer[1024] = {};
    if (IsListView(list)) {
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = buffer;
        item.cchTextMax = 1024;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return torvik::win32::Narrow(buffer);
    }
    const bool combo = IsComboBox(list);
    const auto length = SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
    SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
    return torvik::win32::Narrow(text);
}

// Sends the WM_COMMAND that a control sends its parent after a user's action, for changes made by
// message, which the control does not report itself.
void NotifyParent(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

}  // namespace

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    // On failure the length is 0 and the name empty, which matches none of the classes compared
    // against.
    const int length = GetClassNameW(window, name, 64);
    return std::wstring(name, static_cast<std::size_t>(length));
}

void Click(HWND window) { PostClick(window, MiddleOf(window)); }
void DoubleClick(HWND window) { PostDoubleClick(window, MiddleOf(window)); }
void PressMouse(HWND window) { sim::win32::PostMouseDown(window, MiddleOf(window)); }

void Stroke(HWND window, UINT key) {
    // The low 16 bits of lParam hold the repeat count, here 1, and the scan code starts at bit 16.
    // The release also sets bits 30 and 31, key was down and is going up: scan code 0x39 gives
    // 0x00390001, then 0xC0390001.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, key, 1 | scan);
    PostMessageW(window, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
}

void TypeText(HWND edit, const std::string& text) {
    SetFocus(edit);
    PostMessageW(edit, EM_SETSEL, 0, -1);
    // The first character typed replaces the selection; with no text, a backspace has to delete
    // it.
    if (text.empty()) PostMessageW(edit, WM_CHAR, VK_BACK, 1);
    for (wchar_t c : torvik::win32::Widen(text)) PostMessageW(edit, WM_CHAR, c, 1);
}

std::optional<int> FindRow(HWND list, const std::string& row) {
    const int count = RowCount(list);
    if (row.size() > 1 && row.front() == '#') {
        int index = -1;
        const auto [end, error] = std::from_chars(row.data() + 1, row.data() + row.size(), index);
        // "#2" is an index when the list has at least 3 rows. "#2a", or a number out of range,
        // falls through and is searched as plain text.
        if (error == std::errc() && end == row.data() + row.size() && index >= 0 && index < count) return index;
    }
    // Of several rows with the same text, the first is taken.
    for (int index = 0; index < count; ++index)
        if (RowText(list, index) == row) return index;
    return std::nullopt;
}

std::optional<std::vector<int>> FindRows(HWND list, const std::string& rows) {
    std::vector<int> found;
    // Only a list view takes several rows, and only when "#" opens the argument and follows a
    // comma, so that a row text with a comma in it stays whole.
    if (IsListView(list) && rows.front() == '#' && rows.find(",#") != std::string::npos) {
        std::size_t from = 0;
        while (from <= rows.size()) {
            const std::size_t comma = rows.find(',', from);
            // For "#1,#3" the comma is at 2, giving "#1"; the next part starts at 3 and, with no
            // comma left, runs to the end. One absent row makes the whole result empty, so the
            // caller waits for all of them.
            const std::optional<int> index = FindRow(list, rows.substr(from, comma - from));
            if (!index) return std::nullopt;
            found.push_back(*index);
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        return found;
    }
    const std::optional<int> index = FindRow(list, rows);
    if (!index) return std::nullopt;
    return std::vector<int>{*index};
}

// Needs at least one row, which a result of FindRows has.
void SelectRows(HWND list, const std::vector<int>& rows, bool doubleClick) {
    if (IsComboBox(list)) {
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(rows.front()), 0);
        // CB_SETCURSEL does not notify the parent, so the form would not learn of the choice
        // without this.
        NotifyParent(list, CBN_SELCHANGE);
        return;
    }
    RECT rect{};
    if (IsListView(list)) {
        // The rows' selection states, as clicks with Ctrl held leave them.
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        // Index -1 addresses all rows: the old selection is cleared before the new rows are set.
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
        for (int row : rows) {
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
        }
        if (!doubleClick) return;
        // Scrolled into view first, so that the rectangle read next lies where a click can reach
        // it.
        SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows.front()), FALSE);
        // LVM_GETITEMRECT reads from left which part of the row is wanted, and then overwrites it
        // with the result.
        rect.left = LVIR_LABEL;
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(rows.front()), reinterpret_cast<LPARAM>(&rect));
    } else {
        SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(rows.front()), 0);
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(rows.front()), reinterpret_cast<LPARAM>(&rect));
    }
    if (doubleClick) {
        PostDoubleClick(list, Middle(rect));
    } else {
        // Only list boxes get here; a real click makes them select the row and notify their parent
        // themselves.
        PostClick(list, Middle(rect));
    }
}

}  // namespace torvik::cli::win32
