/*
 * Brings a list window's rows in line with the wanted texts by comparing them with a record of
 * what the window shows. Differing rows are replaced in place, then missing ones are added or
 * surplus ones removed at the end. The record is updated with each message, so both stay in step.
 */
#include "platform/win32/forms/RowList.h"

#include <algorithm>

#include "platform/win32/com/Utf16.h"

namespace torvik::win32::forms {

namespace {

void InsertRow(HWND window, RowMessages messages, std::size_t row, const std::string& text) {
    const std::wstring wide = Widen(text);
    SendMessageW(window, messages.insert, row, reinterpret_cast<LPARAM>(wide.c_str()));
}

// Counts differing rows plus the difference in length: wanted a, b, c against shown a, x gives 1 +
// 1 = 2.
std::size_t RowsToChange(const std::vector<std::string>& wanted, const std::vector<std::string>& shown) {
    const std::size_t common = std::min(wanted.size(), shown.size());
    std::size_t changes = std::max(wanted.size(), shown.size()) - common;
    for (std::size_t row = 0; row < common; ++row) changes += wanted[row] == shown[row] ? 0 : 1;
    return changes;
}

// Adds the rows that `wanted` holds beyond the end of `shown`.
void AppendRows(HWND window, RowMessages messages, const std::vector<std::string>& wanted,
                std::vector<std::string>& shown) {
    for (std::size_t row = shown.size(); row < wanted.size(); ++row) {
        InsertRow(window, messages, row, wanted[row]);
        shown.push_back(wanted[row]);
    }
}

}  // namespace

bool PushRows(HWND window, RowMessages messages, const std::vector<std::string>& wanted,
              std::vector<std::string>& shown) {
    const std::size_t changes = RowsToChange(wanted, shown);
    if (changes == 0) return false;
    // Many rows at once are changed without drawing each (which would cost a repaint per row),
    // then drawn once.
    const bool many = changes > 1;
    if (many) SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    const std::size_t common = std::min(wanted.size(), shown.size());
    for (std::size_t row = 0; row < common; ++row) {
        if (wanted[row] == shown[row]) continue;
        // A row's text is replaced by deleting the row and inserting another at the same index, so
        // the rows after it keep their positions.
        SendMessageW(window, messages.remove, row, 0);
        InsertRow(window, messages, row, wanted[row]);
        shown[row] = wanted[row];
    }
    AppendRows(window, messages, wanted, shown);
    while (shown.size() > wanted.size()) {
        // Removing from the end leaves the indexes of the remaining rows unchanged.
        SendMessageW(window, messages.remove, shown.size() - 1, 0);
        shown.pop_back();
    }
    if (many) {
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        // Switching redraw on again does not itself repaint what changed meanwhile, so the whole
        // window is invalidated.
        InvalidateRect(window, nullptr, TRUE);
    }
    return true;
}

}  // namespace torvik::win32::forms
