// The forms shown at this moment, each modal over the one before it.
#pragma once

#include <vector>

#include "platform/Forms.h"

namespace torvik::win32::forms {

class FormWindow;

struct OpenForm {
    FormWindow* window;
    // Handlers running when the form was shown: its timers fire only while no more are, so that
    // a handler busy with a message box or a nested loop is never entered again by a tick.
    int handlersAtShow;
};

std::vector<OpenForm>& OpenForms();
// The window of the form while it is shown; nullptr otherwise.
FormWindow* OpenWindowOf(const platform::Form& form);
// Event handlers running at this moment, nested ones included.
int& RunningHandlers();
// Brings the windows of every open form in line with their state.
void PushOpenForms();

}  // namespace torvik::win32::forms
