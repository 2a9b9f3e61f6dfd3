/*
 * Controls register themselves with their form as they are constructed, and the lookups scan that
 * list in order.
 */
#include "platform/Forms.h"

namespace torvik::platform {

Control::Control(Form& owner, std::string name, ControlKind kind)
    : owner_(owner), name_(std::move(name)), kind_(kind) {
    // The Form base is constructed before a derived form's member controls, so the list already
    // exists.
    owner.controls_.push_back(this);
}

Control* Form::FindControl(const std::string& name) const {
    for (Control* control : controls_)
        if (control->Name() == name) return control;
    return nullptr;
}

Button* Form::PressableButton(bool Button::*role) const {
    for (Control* control : controls_) {
        if (control->Kind() != ControlKind::Button) continue;
        auto* button = static_cast<Button*>(control);
        // The first holder of the role decides; when it is disabled, no later one is tried.
        if (button->*role) return button->enabled && button->visible ? button : nullptr;
    }
    return nullptr;
}

}  // namespace torvik::platform
