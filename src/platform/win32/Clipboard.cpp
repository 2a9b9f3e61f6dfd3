/*
 * Clears, writes and reads the clipboard's text, converting between the program's strings and
 * UTF-16. Each function holds the clipboard through a scope object that closes it on return or
 * exception. Writing fills its memory block before opening, which keeps the time the clipboard is
 * held short.
 */
#include "platform/win32/Clipboard.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/com/ComError.h"
#include "platform/win32/com/UniqueHandle.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32::clipboard {

namespace {

// Another program may hold the clipboard for a moment; it is asked again a few times.
constexpr int kOpenAttempts = 10;
// With ten attempts, the sleeps add up to about 200 ms before the constructor throws.
constexpr DWORD kOpenRetryMs = 20;

class OpenClipboardScope {
public:
    OpenClipboardScope() {
        for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
            if (OpenClipboard(nullptr)) return;
            Sleep(kOpenRetryMs);
        }
        throw ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), "Clipboard");
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    ~OpenClipboardScope() { CloseClipboard(); }
};

}  // namespace

void Clear() {
    OpenClipboardScope open;
    EmptyClipboard();
}

void SetText(const std::string& text) {
    const std::wstring wide = Widen(text);
    // One more character for the terminator: "ab" takes 3 wide characters, 6 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) throw ErrorFromHResult(E_OUTOFMEMORY, "Clipboard");
    {
        const GlobalLockScope<wchar_t> locked(memory.Get());
        if (!locked.Data()) throw ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), "Clipboard");
        std::memcpy(locked.Data(), wide.c_str(), bytes);
    }
    OpenClipboardScope open;
    EmptyClipboard();
    // Ownership passes only on success; until then memory keeps the block and frees it if this
    // throws.
    if (!SetClipboardData(CF_UNICODETEXT, memory.Get()))
        throw ErrorFromHResult(HRESULT_FROM_WIN32(GetLastError()), "Clipboard");
    memory.Release();  // the clipboard's now
}

std::string GetText() {
    OpenClipboardScope open;
    // The handle stays the clipboard's: it is not freed here, and the text is copied out before
    // the clipboard closes.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const GlobalLockScope<const wchar_t> locked(data);
    const wchar_t* text = locked.Data();
    if (!text) return {};
    // The text ends at its terminator or at the end of its memory, whichever comes first.
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') ++length;
    return Narrow(std::wstring_view(text, length));
}

}  // namespace torvik::win32::clipboard
