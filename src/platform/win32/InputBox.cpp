/*
 * Asks for one line of text in a modal dialog whose template is built in memory instead of a
 * resource. ShowInputBox lays out the controls and passes the dialog a state object on its own
 * stack. The dialog procedure fills the controls from that state and, on OK, writes the edited
 * text back before it ends the dialog.
 */
#include "platform/win32/InputBox.h"

#include <vector>

#include "platform/win32/LibraryModule.h"
#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Utf16.h"
#include "platform/win32/forms/WindowText.h"

namespace torvik::win32 {

namespace {

struct InputBoxState {
    std::wstring prompt;
    std::wstring title;
    // Carries the default text in and the answer out.
    std::wstring text;
};

// A dialog template in memory: the dialog, then each control, every part DWORD-aligned.
class DialogTemplate {
public:
    DialogTemplate(DWORD style, short width, short height, WORD controls) {
        Align();
        DLGTEMPLATE dialog{style, 0, controls, 0, 0, width, height};
        Append(&dialog, sizeof dialog);
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        words_.push_back(0);  // no caption yet: set when the dialog starts
        // Size and name are expected here only because the caller's style holds DS_SETFONT.
        words_.push_back(8);  // font size, then its name
        AppendText(L"MS Shell Dlg");
    }

    void AddControl(DWORD style, short x, short y, short width, short height, WORD id, WORD systemClass) {
        Align();
        DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | style, 0, x, y, width, height, id};
        Append(&item, sizeof item);
        // 0xFFFF announces that the class follows as an atom, not as a name.
        words_.push_back(0xFFFF);
        words_.push_back(systemClass);
        words_.push_back(0);  // no text yet
        words_.push_back(0);  // no creation data
    }

    // Valid until the next AddControl, which may move the buffer.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Align() {
        // Two WORDs make a DWORD, so an odd count needs one more. The dialog part takes 26 words,
        // so the first control follows at once; it takes 13, ending at 39, and the second starts
        // at 40.
        if (words_.size() % 2) words_.push_back(0);
    }
    void Append(const void* data, std::size_t bytes) {
        const auto* words = static_cast<const WORD*>(data);
        words_.insert(words_.end(), words, words + bytes / sizeof(WORD));
    }
    void AppendText(const wchar_t* text) {
        for (; *text; ++text) words_.push_back(static_cast<WORD>(*text));
        words_.push_back(0);
    }

    std::vector<WORD> words_;
};

// The system's atoms of the standard control classes.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the pointer; messages before it must not use state.
    auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            state = reinterpret_cast<InputBoxState*>(lParam);
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            SetWindowTextW(dialog, state->title.c_str());
            SetDlgItemTextW(dialog, kInputBoxPromptId, state->prompt.c_str());
            SetDlgItemTextW(dialog, kInputBoxTextId, state->text.c_str());
            SetDlgItemTextW(dialog, IDOK, L"OK");
            SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
            // Selects the whole text, so that typing replaces the default.
            SendDlgItemMessageW(dialog, kInputBoxTextId, EM_SETSEL, 0, -1);
            SetFocus(GetDlgItem(dialog, kInputBoxTextId));
            return FALSE;  // the focus is set
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                state->text = forms::WideWindowText(GetDlgItem(dialog, kInputBoxTextId));
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            // Escape and the title bar's close button arrive here too.
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

std::string ShowInputBox(HWND owner, const std::string& prompt, const std::string& title, const std::string& defaultText) {
    // Measured in dialog units. The last argument must equal the number of AddControl calls below,
    // whose order is also the Tab order.
    DialogTemplate layout(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 240, 96, 4);
    layout.AddControl(SS_LEFT, 7, 7, 170, 56, kInputBoxPromptId, kStaticClass);
    layout.AddControl(BS_DEFPUSHBUTTON | WS_TABSTOP, 184, 7, 50, 14, IDOK, kButtonClass);
    layout.AddControl(BS_PUSHBUTTON | WS_TABSTOP, 184, 25, 50, 14, IDCANCEL, kButtonClass);
    layout.AddControl(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 72, 226, 14, kInputBoxTextId, kEditClass);
    InputBoxState state{Widen(prompt), Widen(title), Widen(defaultText)};
    // Returns only once the dialog has ended, so layout and state outlive their use.
    const INT_PTR answer = DialogBoxIndirectParamW(LibraryModule(), layout.Get(), owner, InputBoxProc,
                                                   reinterpret_cast<LPARAM>(&state));
    if (answer == -1) throw ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), "InputBox");
    // Cancel and an empty answer both give the empty string.
    return answer == IDOK ? Narrow(state.text) : std::string();
}

}  // namespace torvik::win32
