/*
 * Tells from a document's first bytes whether a document type stands before the root element. Text
 * marked as UTF-16 is turned into UTF-8 first; then one loop drops spaces, processing instructions
 * and comments until something else decides the answer or the bytes run out.
 */
#include "platform/win32/XmlProlog.h"

#include <string>

#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

namespace {

bool IsUtf16(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

// UTF-16 bytes (marked by their byte-order mark) as UTF-8 text.
std::string Utf16Text(std::string_view bytes) {
    const bool littleEndian = bytes.starts_with("\xFF\xFE");
    std::wstring wide;
    wide.reserve(bytes.size() / 2);
    // Starts after the two-byte mark; an odd last byte is left out. In little-endian order 3C 00
    // gives 0x003C, the character <.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const auto low = static_cast<unsigned char>(bytes[littleEndian ? at : at + 1]);
        const auto high = static_cast<unsigned char>(bytes[littleEndian ? at + 1 : at]);
        wide.push_back(static_cast<wchar_t>(high << 8 | low));
    }
    return Narrow(wide);
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// `rest` is ASCII as far as the prolog goes.
std::optional<bool> PrologHoldsDocumentType(std::string_view rest) {
    constexpr std::string_view kDocumentType = "<!DOCTYPE";
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    for (;;) {
        while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
        std::string_view end;
        if (rest.starts_with("<?")) {
            end = "?>";
        } else if (rest.starts_with("<!--")) {
            end = "-->";
        } else if (kDocumentType.starts_with(rest) || std::string_view("<!--").starts_with(rest)) {
            // What is left is empty or only the start of an opening, such as "<!D", so more bytes
            // are needed to tell.
            return std::nullopt;
        } else {
            return rest.starts_with(kDocumentType);
        }
        // The search skips the two opening characters, so "<?>" does not close itself with its own
        // question mark.
        const std::size_t closing = rest.find(end, 2);
        if (closing == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(closing + end.size());
    }
}

}  // namespace

std::optional<bool> HasDocumentType(std::string_view bytes) {
    return IsUtf16(bytes) ? PrologHoldsDocumentType(Utf16Text(bytes)) : PrologHoldsDocumentType(bytes);
}

}  // namespace torvik::win32
