// An owned BSTR.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

namespace torvik::win32 {

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::string_view utf8);
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept : text_(other.Release()) {}
    Bstr& operator=(Bstr&& other) noexcept;
    ~Bstr() { SysFreeString(text_); }

    BSTR Get() const { return text_; }
    // For an out-parameter: frees the current text and lends the slot.
    BSTR* Out();
    // Hands the text to the caller, who frees it.
    BSTR Release() noexcept;

private:
    BSTR text_ = nullptr;
};

// The UTF-8 text of a BSTR; a null BSTR is the empty text.
std::string TextOf(BSTR text);

}  // namespace torvik::win32
