// The forms seam until the Win32 form host exists: showing a form fails with a clear error, so
// an action that needs a dialog ends as a failed call rather than doing nothing.
#include <cstdint>

#include "platform/Error.h"
#include "platform/Forms.h"

namespace torvik::platform {

namespace {
constexpr std::uint32_t kNotImplemented = 0x80004001u;
}

void ShowModal(Form& form) {
    throw Error(kNotImplemented, "Torvik", "The dialog " + form.Name() + " cannot be shown on this system yet");
}

void Control::Refresh() {}
void Control::SetFocus() {}
void Form::SendKeys(const std::string&) {}
void Form::PopupMenu(Menu&, std::int32_t, std::int32_t) {}
void Form::PopupMenu(Menu&) {}
std::int32_t Form::TextWidth(const std::string& text) const { return static_cast<std::int32_t>(text.size()) * 120; }

}  // namespace torvik::platform
