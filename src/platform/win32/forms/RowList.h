// The rows of a list box, or of a combo box's list, brought in line with the control's items
// row by row: rows that did not change are not touched, so the user's selection and scroll
// position survive and nothing flickers.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace torvik::win32::forms {

struct RowMessages {
    UINT insert;  // LB_INSERTSTRING, CB_INSERTSTRING
    UINT remove;  // LB_DELETESTRING, CB_DELETESTRING
};
inline constexpr RowMessages kListBoxRows{LB_INSERTSTRING, LB_DELETESTRING};
inline constexpr RowMessages kComboBoxRows{CB_INSERTSTRING, CB_DELETESTRING};

// Whether any row changed; `shown` becomes `wanted`.
bool PushRows(HWND window, RowMessages messages, const std::vector<std::string>& wanted,
              std::vector<std::string>& shown);

}  // namespace torvik::win32::forms
