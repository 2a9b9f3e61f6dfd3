#include "platform/win32/XmlProlog.h"

#include <string>

#include "platform/win32/com/Utf16.h"

namespace torvik::win32 {

namespace {

// The bytes as UTF-8 text: UTF-16 (marked by its byte-order mark) is converted, anything else
// is ASCII in the prolog already.
std::string PrologText(std::string_view bytes) {
    const bool littleEndian = bytes.substr(0, 2) == "\xFF\xFE";
    if (!littleEndian && bytes.substr(0, 2) != "\xFE\xFF") return std::string(bytes);
    std::wstring wide;
    wide.reserve(bytes.size() / 2);
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        const auto low = static_cast<unsigned char>(bytes[littleEndian ? at : at + 1]);
        const auto high = static_cast<unsigned char>(bytes[littleEndian ? at + 1 : at]);
        wide.push_back(static_cast<wchar_t>(high << 8 | low));
    }
    return Narrow(wide);
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

}  // namespace

bool HasDocumentType(std::string_view bytes) {
    const std::string text = PrologText(bytes);
    std::string_view rest = text;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    for (;;) {
        while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
        std::string_view end;
        if (rest.substr(0, 2) == "<?") {
            end = "?>";
        } else if (rest.substr(0, 4) == "<!--") {
            end = "-->";
        } else {
            return rest.substr(0, 9) == "<!DOCTYPE";
        }
        const std::size_t closing = rest.find(end, 2);
        if (closing == std::string_view::npos) return false;
        rest.remove_prefix(closing + end.size());
    }
}

}  // namespace torvik::win32
