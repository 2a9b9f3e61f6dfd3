// The report list view: columns, rows with their second column, the selected rows and the
// focused row, both ways.
#include "platform/win32/forms/ControlWindow.h"

#include <commctrl.h>

#include "platform/win32/forms/FormWindow.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32::forms {

namespace {

using platform::ListView;

// The message is either an insert or a change of an existing column, as both take the same
// LVCOLUMNW. The subitem number equals the column's index, so text that SetCell writes for that
// number shows under this header.
void SetColumn(HWND window, UINT message, int index, const ListView::Column& column, Dpi dpi) {
    std::wstring header = Widen(column.header);
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    item.pszText = header.data();
    item.cx = TwipsToPixels(column.width, dpi.x);
    item.iSubItem = index;
    SendMessageW(window, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

// Column 0 is the row's own text and column 1 its second text. The message takes the row from its
// wParam, so iItem stays unset.
void SetCell(HWND window, int row, int column, const std::string& text) {
    std::wstring wide = Widen(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(window, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void InsertRow(HWND window, int row, const std::string& text) {
    std::wstring wide = Widen(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = wide.data();
    SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

UINT RowState(bool selected, bool focused) {
    return (selected ? LVIS_SELECTED : 0u) | (focused ? LVIS_FOCUSED : 0u);
}

void SetRowState(HWND window, int row, UINT state) {
    LVITEMW item{};
    // The mask names both bits, so a bit missing from the state is cleared: a state of 0 both
    // deselects the row and takes the focus from it.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = state;
    SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

bool SameColumn(const ListView::Column& a, const ListView::Column& b) {
    return a.header == b.header && a.width == b.width;
}

}  // namespace

// Compares the control with shown_, the record of what the window holds, sends messages just for
// the differences and updates the record along the way.
void ControlWindow::PushListView(Dpi dpi) {
    auto& view = static_cast<ListView&>(control_);
    // The messages below make the list view notify its parent before they return. The flag makes
    // OnListViewNotify ignore those state changes, which would otherwise be read back over the
    // rows while they are half pushed.
    pushing_ = true;
    for (std::size_t i = 0; i < view.columns.size(); ++i) {
        const int index = static_cast<int>(i);
        if (i >= shown_.columns.size()) {
            SetColumn(window_, LVM_INSERTCOLUMNW, index, view.columns[i], dpi);
            shown_.columns.push_back(view.columns[i]);
        } else if (!SameColumn(view.columns[i], shown_.columns[i])) {
            SetColumn(window_, LVM_SETCOLUMNW, index, view.columns[i], dpi);
            shown_.columns[i] = view.columns[i];
        }
    }
    while (shown_.columns.size() > view.columns.size()) {
        shown_.columns.pop_back();
        // After the pop the size is the index of the column that went: with 3 shown and 2 wanted,
        // column 2 is deleted.
        SendMessageW(window_, LVM_DELETECOLUMN, shown_.columns.size(), 0);
    }
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const int row = static_cast<int>(i);
        const ListView::Row& wanted = view.rows[i];
        const bool isNew = i >= shown_.rows.size();
        if (isNew) {
            InsertRow(window_, row, wanted.text);
            // The empty second text matches a freshly inserted row, so the comparison below writes
            // that cell only when there is text for it.
            shown_.rows.push_back({wanted.text, {}, false});
        } else if (wanted.text != shown_.rows[i].text) {
            SetCell(window_, row, 0, wanted.text);
        }
        if (wanted.subItem != shown_.rows[i].subItem) SetCell(window_, row, 1, wanted.subItem);
        const UINT state = RowState(wanted.selected, row == view.current);
        // A new row gets its state unconditionally. If row 3 is new while both current values are
        // already 3, the comparison alone would find nothing to do, yet the window's row has no
        // focus.
        if (isNew || state != RowState(shown_.rows[i].selected, row == shown_.current)) SetRowState(window_, row, state);
        shown_.rows[i] = wanted;
    }
    while (shown_.rows.size() > view.rows.size()) {
        shown_.rows.pop_back();
        SendMessageW(window_, LVM_DELETEITEM, shown_.rows.size(), 0);
    }
    // Updated only after the loop, as each row is compared with the old focus: on a move from row
    // 1 to row 4, row 1 is sent without it and row 4 with it.
    shown_.current = view.current;
    if (view.scrolledTo != shown_.scrolledTo) {
        // Done after the rows are in place, so that a row just added can be scrolled to. A
        // negative value scrolls nowhere but is still recorded, so asking for the same row later
        // counts as a change.
        if (view.scrolledTo >= 0) SendMessageW(window_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(view.scrolledTo), FALSE);
        shown_.scrolledTo = view.scrolledTo;
    }
    pushing_ = false;
}

std::function<void()> ControlWindow::OnListViewNotify(const NMHDR& header) {
    auto& view = static_cast<ListView&>(control_);
    switch (header.code) {
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            if (pushing_ || !(change.uChanged & LVIF_STATE)) break;
            // The user's selection: read every row's state back, as one change may stand for all rows.
            for (std::size_t i = 0; i < view.rows.size(); ++i) {
                const auto state = static_cast<UINT>(
                    SendMessageW(window_, LVM_GETITEMSTATE, i, LVIS_SELECTED | LVIS_FOCUSED));
                // Writing both copies keeps the next push from seeing a difference and sending the
                // selection again.
                view.rows[i].selected = shown_.rows[i].selected = (state & LVIS_SELECTED) != 0;
                // When no row reports the focus, the earlier current row is kept.
                if (state & LVIS_FOCUSED) view.current = shown_.current = static_cast<int>(i);
            }
            // Only a row that gains a state counts as a click; the row that loses the selection in
            // the same move does not.
            if ((change.uNewState & (LVIS_SELECTED | LVIS_FOCUSED)) != 0) DeferItemClick();
            break;
        }
        case NM_CLICK:
            // A click on the row already selected changes no state, so it is caught here. Clicks
            // outside the rows carry -1.
            if (reinterpret_cast<const NMITEMACTIVATE&>(header).iItem >= 0) DeferItemClick();
            break;
        case NM_DBLCLK: return view.DblClick;
        default: break;
    }
    return {};
}

void ControlWindow::DeferItemClick() {
    // One user action can bring several notifications, such as a state change and NM_CLICK; while
    // one click is pending the others are merged into it.
    if (itemClickPending_) return;
    itemClickPending_ = true;
    form_.PostDeferredItemClick(*this);
}

std::function<void()> ControlWindow::OnDeferredItemClick() {
    auto& view = static_cast<ListView&>(control_);
    const bool pending = itemClickPending_;
    // Cleared before the handler is returned, so that a selection change while it runs can queue
    // another click.
    itemClickPending_ = false;
    if (!pending || view.current < 0) return {};
    // The handler and the current row are looked up when the function runs, not when it is made.
    return [&view] {
        if (view.ItemClick) view.ItemClick(view.current);
    };
}

}  // namespace torvik::win32::forms
