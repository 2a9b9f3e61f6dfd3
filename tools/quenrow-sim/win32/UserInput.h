// What a user's mouse and keyboard send to a control window: clicks at a point, key strokes,
// typed characters, and the rows of list controls found by their exact text.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace torvik::cli::win32 {

std::wstring ClassOf(HWND window);

// The left button pressed and released (or double-clicked) in the middle of the window.
void Click(HWND window);
void DoubleClick(HWND window);
// The left button pressed and held.
void PressMouse(HWND window);
// A key pressed and released while the window has the focus.
void Stroke(HWND window, UINT key);
// The window's whole text replaced by typing: everything selected, then the characters.
void TypeText(HWND edit, const std::string& text);

// The index of a row given as its exact text or as "#<index>"; nothing while the list has no
// such row.
std::optional<int> FindRow(HWND list, const std::string& row);
// The rows "#1,#3" of a multiple selection, or the one row of any other argument.
std::optional<std::vector<int>> FindRows(HWND list, const std::string& rows);
// A user's selection of rows: a click on a list box row, the list view's selection, the combo
// box's choice from its list. `doubleClick` double-clicks the (first) row.
void SelectRows(HWND list, const std::vector<int>& rows, bool doubleClick);

}  // namespace torvik::cli::win32
