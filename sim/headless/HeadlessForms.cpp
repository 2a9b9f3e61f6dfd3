// The forms' platform calls and the process's desktop, on the headless desktop.
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "sim/headless/Headless.h"

namespace torvik::platform {

Desktop& TheDesktop() { return headless::Desktop(); }

// Nothing is painted on the headless desktop; controls are read as state, and a repaint only
// tells the desktop's refresh hook.
void Control::Refresh() { headless::Desktop().Refresh(*this); }
void Control::SetFocus() {}

void Form::SendKeys(const std::string& keys) { headless::Desktop().SendKeys(*this, keys); }

void Form::PopupMenu(Menu& menu, std::int32_t x, std::int32_t y) {
    headless::Desktop().PopupMenu(*this, menu, x, y);
}

void Form::PopupMenu(Menu& menu) {
    const headless::PointerPosition pointer = headless::Desktop().MousePointer();
    headless::Desktop().PopupMenu(*this, menu, pointer.x, pointer.y);
}

std::int32_t Form::TextWidth(const std::string& text) const {
    std::int32_t characters = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;  // not a continuation byte
    return characters * headless::kTwipsPerCharacter;
}

void RunModal(Form& form) { headless::Desktop().RunModal(form); }

}  // namespace torvik::platform
