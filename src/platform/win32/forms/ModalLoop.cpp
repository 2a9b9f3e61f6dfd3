// Showing a form modally over the window that is active (the host's, or the form below it):
// the owner is disabled and the form's own message loop runs until the form unloads.

#include "platform/Forms.h"
#include "platform/win32/forms/FormWindow.h"
#include "platform/win32/forms/OpenForms.h"

namespace torvik::win32::forms {

namespace {

HWND OwnerOfNewForm() {
    const std::vector<OpenForm>& open = OpenForms();
    return open.empty() ? GetActiveWindow() : open.back().window->Handle();
}

// The owner takes no input while the form is shown; it is enabled again before the form's
// window goes, so that it becomes the active window again.
class OwnerDisabled {
public:
    explicit OwnerDisabled(HWND owner) : owner_(owner && IsWindowEnabled(owner) ? owner : nullptr) {
        if (owner_) EnableWindow(owner_, FALSE);
    }
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;
    ~OwnerDisabled() {
        if (owner_) EnableWindow(owner_, TRUE);
    }

private:
    HWND owner_;
};

// The form is one of the open forms for as long as this lives, and is closed afterwards however
// the loop ended.
class OpenFormEntry {
public:
    explicit OpenFormEntry(FormWindow& window) : window_(window) {
        OpenForms().push_back({&window, RunningHandlers()});
    }
    OpenFormEntry(const OpenFormEntry&) = delete;
    OpenFormEntry& operator=(const OpenFormEntry&) = delete;
    ~OpenFormEntry() {
        OpenForms().pop_back();
        window_.Form().Unload();
    }

private:
    FormWindow& window_;
};

bool IsHelpKey(const MSG& message, HWND form) {
    return message.message == WM_KEYDOWN && message.wParam == VK_F1 &&
           (message.hwnd == form || IsChild(form, message.hwnd));
}

void RunLoop(FormWindow& window) {
    MSG message;
    while (window.Form().IsOpen()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The thread is asked to quit: the form closes and the request goes on to the
            // loop that owns the thread.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (IsHelpKey(message, window.Handle())) {
            window.ShowHelp();
        } else if (!IsDialogMessageW(window.Handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void RunModal(platform::Form& form) {
    HWND owner = OwnerOfNewForm();
    FormWindow window(form, owner);
    {
        OpenFormEntry entry(window);
        window.RunHandler([&form] { form.Form_Load(); });
        if (form.IsOpen()) {
            OwnerDisabled disabled(owner);
            window.Show();
            RunLoop(window);
        }
    }
    if (std::exception_ptr error = window.TakeError()) std::rethrow_exception(error);
}

}  // namespace

}  // namespace torvik::win32::forms

namespace torvik::platform {

void RunModal(Form& form) { win32::forms::RunModal(form); }

}  // namespace torvik::platform
