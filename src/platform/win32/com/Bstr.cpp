/*
 * Makes, moves and frees the one BSTR each object owns, and reads BSTRs as UTF-8.
 */
#include "platform/win32/com/Bstr.h"

#include <new>

#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

Bstr::Bstr(std::string_view utf8) {
    const std::wstring wide = Widen(utf8);
    // The explicit length keeps nulls inside the text.
    text_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (!text_) throw std::bad_alloc();
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    // Without this test a self-move would free the text it then keeps.
    if (this != &other) {
        SysFreeString(text_);
        text_ = other.Release();
    }
    return *this;
}

BSTR* Bstr::Out() {
    SysFreeString(text_);
    text_ = nullptr;
    return &text_;
}

BSTR Bstr::Release() noexcept {
    BSTR text = text_;
    text_ = nullptr;
    return text;
}

std::string TextOf(BSTR text) { return text ? Narrow(std::wstring_view(text, SysStringLen(text))) : std::string(); }

}  // namespace torvik::win32
