// The forms' platform calls on Windows: repaint, focus, keys, pop-up menus, text width.
#include <stdexcept>

#include "platform/Forms.h"
#include "platform/win32/forms/Fonts.h"
#include "platform/win32/forms/FormWindow.h"
#include "platform/win32/forms/OpenForms.h"
#include "platform/win32/com/UniqueHandle.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowNaming.h"

namespace torvik::platform {

using win32::forms::FormWindow;
using win32::forms::OpenWindowOf;

namespace {

// The virtual keys that SendKeys understands, by their names in braces.
UINT VirtualKey(const std::string& name) {
    if (name == "F1") return VK_F1;
    if (name == "ENTER") return VK_RETURN;
    if (name == "ESC") return VK_ESCAPE;
    return 0;
}

// Splits a string such as "{esc}{F1}" into virtual keys, ignoring letter case. One unknown name
// rejects the whole string, so no part of it is sent.
std::vector<UINT> ParseKeys(const std::string& keys) {
    std::vector<UINT> parsed;
    std::size_t pos = 0;
    while (pos < keys.size()) {
        const std::size_t close = keys.find('}', pos);
        // Text outside braces or a missing closing brace leaves the name empty. That has no
        // virtual key, so the throw below comes before close, possibly npos, is used to advance.
        std::string name = keys[pos] == '{' && close != std::string::npos ? keys.substr(pos + 1, close - pos - 1) : "";
        for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        const UINT key = VirtualKey(name);
        if (key == 0)
            throw std::invalid_argument("keys \"" + keys + "\": only {F1}, {ENTER} and {ESC} can be sent");
        parsed.push_back(key);
        pos = close + 1;
    }
    return parsed;
}

// Builds the lParam that a real key message carries: repeat count 1 in the low word and the scan
// code from bit 16. A release also sets bits 30 and 31, for a key that was down and is now going
// up.
LPARAM KeyData(UINT key, bool release) {
    const LPARAM scanCode = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    return 1 | scanCode | (release ? (LPARAM{1} << 30) | (LPARAM{1} << 31) : 0);
}

void ShowPopupMenu(Form& form, Menu& menu, POINT client) {
    FormWindow* window = OpenWindowOf(form);
    if (!window) return;
    window->Push();
    std::vector<Menu*> entries;
    std::vector<std::string> names;
    const win32::UniqueMenu popup(CreatePopupMenu());
    for (Menu* item : menu.items) {
        if (!item->visible) continue;
        entries.push_back(item);
        names.push_back(item->Name());
        AppendMenuW(popup.Get(), MF_STRING | (item->enabled ? MF_ENABLED : MF_GRAYED), entries.size(),
                    win32::Widen(item->caption).c_str());
    }
    ClientToScreen(window->Handle(), &client);
    UINT chosen = 0;
    {
        const win32::forms::MenuItemNames itemNames(popup.Get(), names);
        win32::forms::PopupMenuMark mark(window->Handle(), menu.Name());
        SetForegroundWindow(window->Handle());
        constexpr UINT kFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON;
        chosen = static_cast<UINT>(
            TrackPopupMenu(popup.Get(), kFlags, client.x, client.y, 0, window->Handle(), nullptr));
    }
    if (chosen == 0 || chosen > entries.size()) return;
    // The chosen item runs inside the handler that opened the menu, which pushes its changes.
    if (const std::function<void()> click = entries[chosen - 1]->Click) click();
}

}  // namespace

void Control::Refresh() {
    if (FormWindow* window = OpenWindowOf(Owner())) window->Refresh(*this);
}

void Control::SetFocus() {
    FormWindow* window = OpenWindowOf(Owner());
    if (!window) return;
    // Windows gives no focus to a disabled or hidden window, so a control that the handler has
    // just enabled or shown must be pushed first.
    window->Push();
    if (const auto* control = window->WindowOf(*this); control && control->Handle()) ::SetFocus(control->Handle());
}

// The keys are posted, as a keyboard would send them, to the form's focused window; they act
// once the handler that sends them has returned.
void Form::SendKeys(const std::string& keys) {
    // Parsed before the window is looked up, so a wrong string throws even when the form is not
    // open.
    const std::vector<UINT> parsed = ParseKeys(keys);
    FormWindow* window = OpenWindowOf(*this);
    if (!window) return;
    HWND focus = GetFocus();
    // Focus outside this form, or none, sends the keys to the form window itself.
    HWND target = focus && (focus == window->Handle() || IsChild(window->Handle(), focus)) ? focus : window->Handle();
    for (UINT key : parsed) {
        PostMessageW(target, WM_KEYDOWN, key, KeyData(key, false));
        PostMessageW(target, WM_KEYUP, key, KeyData(key, true));
    }
}

void Form::PopupMenu(Menu& menu, std::int32_t x, std::int32_t y) {
    const FormWindow* window = OpenWindowOf(*this);
    if (!window) return;
    const win32::forms::Dpi dpi = window->ScreenDpi();
    ShowPopupMenu(*this, menu, {win32::forms::TwipsToPixels(x, dpi.x), win32::forms::TwipsToPixels(y, dpi.y)});
}

void Form::PopupMenu(Menu& menu) {
    const FormWindow* window = OpenWindowOf(*this);
    if (!window) return;
    POINT pointer{};
    GetCursorPos(&pointer);
    // ShowPopupMenu takes client coordinates and converts them back to screen ones.
    ScreenToClient(window->Handle(), &pointer);
    ShowPopupMenu(*this, menu, pointer);
}

std::int32_t Form::TextWidth(const std::string& text) const { return win32::forms::TextWidthTwips(fontName, text); }

}  // namespace torvik::platform
