#include "platform/win32/forms/ControlWindow.h"

#include <commctrl.h>

#include <stdexcept>

#include "platform/win32/forms/Fonts.h"
#include "platform/win32/forms/FormWindow.h"
#include "platform/win32/LibraryModule.h"
#include "platform/win32/forms/RowList.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowNaming.h"
#include "platform/win32/forms/WindowText.h"

namespace torvik::win32::forms {

using platform::ControlKind;

namespace {

// A drop-down combo box's window also holds its dropped-down list: this many times the
// height of its edit field.
constexpr int kComboListFactor = 8;

struct WindowKind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

WindowKind KindOf(const platform::Control& control) {
    constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
    switch (control.Kind()) {
        case ControlKind::Label: {
            const bool centred = static_cast<const platform::Label&>(control).centred;
            return {L"Static", child | (centred ? SS_CENTER : SS_LEFT), 0};
        }
        case ControlKind::Picture: return {L"Static", child | SS_BITMAP | SS_CENTERIMAGE, 0};
        case ControlKind::Button: {
            const bool isDefault = static_cast<const platform::Button&>(control).isDefault;
            return {L"Button", child | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0};
        }
        case ControlKind::ListBox:
            return {L"ListBox", child | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE};
        case ControlKind::ComboBox:
            return {L"ComboBox", child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0};
        case ControlKind::TextBox: return {L"Edit", child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::ListView:
            return {WC_LISTVIEWW, child | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE};
        case ControlKind::Timer:
        case ControlKind::Menu: break;
    }
    return {nullptr, 0, 0};
}

bool HasCaption(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::Button; }

void SetText(HWND window, const std::string& text) { SetWindowTextW(window, Widen(text).c_str()); }

}  // namespace

ControlWindow::ControlWindow(FormWindow& form, platform::Control& control, int id)
    : form_(form), control_(control), id_(id) {
    const WindowKind kind = KindOf(control);
    if (!kind.className) return;
    window_ = CreateWindowExW(kind.exStyle, kind.className, L"", kind.style, 0, 0, 0, 0, form.Handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                              nullptr);
    if (!window_) throw std::runtime_error("cannot create the window of control " + control.Name());
    NameWindow(window_, control.Name());
    if (control.Kind() == ControlKind::Button)
        SetWindowSubclass(window_, ButtonProc, 0, reinterpret_cast<DWORD_PTR>(this));
    if (control.Kind() == ControlKind::Picture) ShowBitmap(static_cast<platform::Picture&>(control).bitmapId);
    if (control.Kind() == ControlKind::ListView)
        SendMessageW(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
}

ControlWindow::~ControlWindow() {
    if (shown_.timerInterval != 0) KillTimer(form_.Handle(), static_cast<UINT_PTR>(id_));
    if (!window_) return;
    if (control_.Kind() == ControlKind::Button) RemoveWindowSubclass(window_, ButtonProc, 0);
    UnnameWindow(window_);
    DestroyWindow(window_);
}

void ControlWindow::ShowBitmap(std::int32_t bitmapId) {
    if (bitmapId == 0) return;
    bitmap_.Reset(static_cast<HBITMAP>(
        LoadImageW(LibraryModule(), MAKEINTRESOURCEW(bitmapId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)));
    if (bitmap_) SendMessageW(window_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_.Get()));
}

void ControlWindow::Push(FontCache& fonts, Dpi dpi) {
    if (control_.Kind() == ControlKind::Timer) return PushTimer();
    if (!window_) return;
    PushCommon(fonts, dpi);
    switch (control_.Kind()) {
        case ControlKind::ListBox: {
            auto& list = static_cast<platform::ListBox&>(control_);
            if (PushRows(window_, kListBoxRows, list.items, shown_.items) || list.listIndex != shown_.listIndex) {
                SendMessageW(window_, LB_SETCURSEL, static_cast<WPARAM>(list.listIndex), 0);
                shown_.listIndex = list.listIndex;
            }
            break;
        }
        case ControlKind::ComboBox: {
            auto& combo = static_cast<platform::ComboBox&>(control_);
            const bool rows = PushRows(window_, kComboBoxRows, combo.items, shown_.items);
            if (rows || combo.listIndex != shown_.listIndex) {
                SendMessageW(window_, CB_SETCURSEL, static_cast<WPARAM>(combo.listIndex), 0);
                shown_.listIndex = combo.listIndex;
                shown_.text = WindowText(window_);
            }
            if (combo.text != shown_.text) {
                SetText(window_, combo.text);
                shown_.text = combo.text;
            }
            break;
        }
        case ControlKind::TextBox: {
            auto& box = static_cast<platform::TextBox&>(control_);
            if (box.text != shown_.text) {
                shown_.text = box.text;  // before the window's EN_CHANGE, which then finds no change
                SetText(window_, box.text);
            }
            break;
        }
        case ControlKind::ListView: PushListView(dpi); break;
        default: break;
    }
    if (control_.visible != shown_.visible || !shown_.created) {
        ShowWindow(window_, control_.visible ? SW_SHOWNA : SW_HIDE);
        shown_.visible = control_.visible;
    }
    shown_.created = true;
}

void ControlWindow::PushCommon(FontCache& fonts, Dpi dpi) {
    const bool first = !shown_.created;
    if (HasCaption(control_.Kind()) && (first || control_.caption != shown_.caption)) {
        SetText(window_, control_.caption);
        shown_.caption = control_.caption;
    }
    if (first || control_.enabled != shown_.enabled) {
        EnableWindow(window_, control_.enabled);
        shown_.enabled = control_.enabled;
    }
    HFONT font = fonts.Get(control_.fontName, control_.fontCharset, dpi.y);
    if (font != shown_.font) {
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        shown_.font = font;
    }
    if (first || control_.left != shown_.left || control_.top != shown_.top || control_.width != shown_.width ||
        control_.height != shown_.height) {
        RECT place = TwipsRect(control_.left, control_.top, control_.width, control_.height, dpi);
        if (control_.Kind() == ControlKind::ComboBox) place.bottom = place.top + (place.bottom - place.top) * kComboListFactor;
        SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        shown_.left = control_.left;
        shown_.top = control_.top;
        shown_.width = control_.width;
        shown_.height = control_.height;
    }
}

void ControlWindow::PushTimer() {
    const auto& timer = static_cast<const platform::Timer&>(control_);
    const std::int32_t wanted = timer.enabled && timer.interval > 0 ? timer.interval : 0;
    if (wanted == shown_.timerInterval) return;
    if (wanted == 0)
        KillTimer(form_.Handle(), static_cast<UINT_PTR>(id_));
    else
        SetTimer(form_.Handle(), static_cast<UINT_PTR>(id_), static_cast<UINT>(wanted), nullptr);
    shown_.timerInterval = wanted;
}

std::function<void()> ControlWindow::OnCommand(WORD code) {
    switch (control_.Kind()) {
        case ControlKind::Button:
            if (code == BN_CLICKED) return static_cast<platform::Button&>(control_).Click;
            break;
        case ControlKind::ListBox: {
            auto& list = static_cast<platform::ListBox&>(control_);
            if (code == LBN_DBLCLK) return list.DblClick;
            if (code != LBN_SELCHANGE) break;
            const int row = static_cast<int>(SendMessageW(window_, LB_GETCURSEL, 0, 0));
            shown_.listIndex = row;
            return [&list, row] { list.Select(row); };
        }
        case ControlKind::ComboBox: {
            auto& combo = static_cast<platform::ComboBox&>(control_);
            if (code == CBN_DROPDOWN) return combo.DropDown;
            if (code == CBN_SELCHANGE) {
                const int row = static_cast<int>(SendMessageW(window_, CB_GETCURSEL, 0, 0));
                return [this, &combo, row] {
                    combo.Select(row);
                    shown_.listIndex = combo.listIndex;
                    shown_.text = combo.text;  // the combo box shows the row's text itself
                };
            }
            if (code != CBN_EDITCHANGE) break;
            std::string typed = WindowText(window_);
            return [this, &combo, typed = std::move(typed)] {
                // Typed text stands for itself, not for a row of the list.
                combo.text = shown_.text = typed;
                combo.listIndex = shown_.listIndex = -1;
                if (combo.Change) combo.Change();
            };
        }
        case ControlKind::TextBox: {
            auto& box = static_cast<platform::TextBox&>(control_);
            if (code != EN_CHANGE) break;
            std::string typed = WindowText(window_);
            if (typed == shown_.text) break;  // the text that Push set
            return [this, &box, typed = std::move(typed)] {
                box.text = shown_.text = typed;
                if (box.Change) box.Change();
            };
        }
        default: break;
    }
    return {};
}

std::function<void()> ControlWindow::OnNotify(const NMHDR& header) {
    if (control_.Kind() == ControlKind::ListView) return OnListViewNotify(header);
    return {};
}

std::function<void()> ControlWindow::OnTimer() {
    if (control_.Kind() != ControlKind::Timer) return {};
    return static_cast<platform::Timer&>(control_).Tick;
}

LRESULT CALLBACK ControlWindow::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        auto& control = *reinterpret_cast<ControlWindow*>(self);
        control.form_.RunHandler(static_cast<platform::Button&>(control.control_).MouseDown);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace torvik::win32::forms
