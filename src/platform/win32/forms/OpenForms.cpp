/*
 * Holds the state that nested forms share, a list of open forms and a count of running handlers,
 * each created on first use and handed out by reference for callers to change.
 */
#include "platform/win32/forms/OpenForms.h"

#include "platform/win32/forms/FormWindow.h"

namespace torvik::win32::forms {

std::vector<OpenForm>& OpenForms() {
    static std::vector<OpenForm> forms;
    return forms;
}

FormWindow* OpenWindowOf(const platform::Form& form) {
    for (const OpenForm& open : OpenForms())
        if (&open.window->Form() == &form) return open.window;
    return nullptr;
}

int& RunningHandlers() {
    static int running = 0;
    return running;
}

void PushOpenForms() {
    for (const OpenForm& open : OpenForms()) open.window->Push();
}

}  // namespace torvik::win32::forms
