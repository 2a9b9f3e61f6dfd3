// The real window of one control of a shown form, and what it shows. Push brings the window in
// line with the control's state; the On... members take what the user did in the window into
// the state and answer the handler that the user's action fires.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/win32/com/UniqueHandle.h"
#include "platform/win32/forms/Twips.h"

namespace torvik::win32::forms {

class FontCache;
class FormWindow;

// What a control's window shows, as last pushed or as the user left it.
struct ShownState {
    bool created = false;
    std::string caption;
    bool enabled = true;
    bool visible = true;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    HFONT font = nullptr;
    std::vector<std::string> items;
    int listIndex = -1;
    std::string text;
    std::vector<platform::ListView::Column> columns;
    std::vector<platform::ListView::Row> rows;
    int current = -1;
    int scrolledTo = -1;
    std::int32_t timerInterval = 0;  // 0 while the timer is not armed
};

class ControlWindow {
public:
    // Creates the window (none for a timer) as a child of the form window, with control id `id`.
    ControlWindow(FormWindow& form, platform::Control& control, int id);
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;
    ~ControlWindow();

    platform::Control& Control() const { return control_; }
    HWND Handle() const { return window_; }
    int Id() const { return id_; }

    void Push(FontCache& fonts, Dpi dpi);

    // WM_COMMAND from the window with this notification code.
    std::function<void()> OnCommand(WORD code);
    // WM_NOTIFY from the window.
    std::function<void()> OnNotify(const NMHDR& header);
    // WM_TIMER for this control.
    std::function<void()> OnTimer();
    // The list view's click that OnNotify deferred until its selection changes had all come.
    std::function<void()> OnDeferredItemClick();

private:
    // A picture's bitmap from the library's resources; none when the library has no such one.
    void ShowBitmap(std::int32_t bitmapId);
    void PushCommon(FontCache& fonts, Dpi dpi);
    void PushTimer();
    void PushListView(Dpi dpi);
    std::function<void()> OnListViewNotify(const NMHDR& header);
    // One ItemClick for all the selection changes and the click that one user action makes.
    void DeferItemClick();
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR subclassId, DWORD_PTR self);

    FormWindow& form_;
    platform::Control& control_;
    int id_;
    HWND window_ = nullptr;
    UniqueBitmap bitmap_;
    ShownState shown_;
    // Set while Push changes the list view, whose notifications are then not the user's.
    bool pushing_ = false;
    bool itemClickPending_ = false;
};

}  // namespace torvik::win32::forms
