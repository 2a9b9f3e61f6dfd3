#include "platform/win32/Clipboard.h"

#include <windows.h>

#include <cstring>

#include "platform/win32/com/ComError.h"
#include "platform/win32/com/Utf16.h"

namespace torvik::win32::clipboard {

namespace {

// Another program may hold the clipboard for a moment; it is asked again a few times.
constexpr int kOpenAttempts = 10;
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
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) throw ErrorFromHResult(E_OUTOFMEMORY, "Clipboard");
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    OpenClipboardScope open;
    EmptyClipboard();
    // The clipboard owns the memory once it takes it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        const HRESULT failure = HRESULT_FROM_WIN32(GetLastError());
        GlobalFree(memory);
        throw ErrorFromHResult(failure, "Clipboard");
    }
}

std::string GetText() {
    OpenClipboardScope open;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (!text) return {};
    // The text ends at its terminator or at the end of its memory, whichever comes first.
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && text[length] != L'\0') ++length;
    std::string result = Narrow(std::wstring_view(text, length));
    GlobalUnlock(data);
    return result;
}

}  // namespace torvik::win32::clipboard
