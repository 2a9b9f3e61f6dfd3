/*
 * Serves the texts that the library carries as resources. Messages are looked up by number,
 * scripts and queries by type and id, and a missing one throws torvik::Error, so a returned text
 * needs no further test. ResFormat fetches the message before FormatText fills it. The dialogs'
 * font name is a catalogue text as well, but there a missing message is tolerated.
 */
#include "common/Resources.h"

#include <string_view>

#include "common/Errors.h"
#include "common/Messages.h"
#include "platform/Error.h"
#include "platform/LibraryResources.h"

namespace torvik {
namespace {

// The catalogue's font text that keeps the fonts the dialogs were designed with.
constexpr std::string_view kKeepDesignedFonts = "StandardFont";
constexpr std::int32_t kShiftJisCharset = 128;

std::string_view ResourceBytes(std::string_view type, int id) {
    if (std::optional<std::string_view> bytes = platform::LibraryResource(type, id)) return *bytes;
    throw Error(kErrResourceNotFound, kErrorSource,
                "Resource " + std::string(type) + " " + std::to_string(id) + " not found");
}

}  // namespace

std::string ResString(int id) {
    std::optional<std::string> text = platform::LibraryMessage(id);
    if (!text)
        throw Error(kErrResourceNotFound, kErrorSource,
                    "Message " + std::to_string(id) + " is not in the message catalogue");
    return *text;
}

std::string ResFormat(int id, const std::vector<std::string>& args) {
    return FormatText(ResString(id), args);
}

std::string FormatText(const std::string& text, const std::vector<std::string>& args) {
    std::string result = text;
    std::size_t at = result.find("%s");
    // Each search starts at the front of the already filled text: "%s of %s" with the arguments
    // "a%s", "b" and "c" becomes "a%s of %s", then "ab of %s", then "ab of c".
    for (std::size_t index = 0; index < args.size() && at != std::string::npos; ++index) {
        result.replace(at, 2, args[index]);
        at = result.find("%s");
    }
    std::string lines;
    lines.reserve(result.size());
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The bound on i + 1 lets a backslash that ends the text through unchanged; the extra step
        // below passes over the n.
        if (result[i] == '\\' && i + 1 < result.size() && result[i + 1] == 'n') {
            lines += "\r\n";
            ++i;
        } else {
            lines += result[i];
        }
    }
    return lines;
}

// The resource files are kept in the add-in's own text encoding, so their bytes are the text.
std::string LoadDxl(int id) { return std::string(ResourceBytes("DXL", id)); }
std::string LoadSql(int id) { return std::string(ResourceBytes("SQL", id)); }

void ApplyStandardFont(platform::Form& form) {
    try {
        std::string fontName = ResString(msg::kStandardFont);
        if (fontName != kKeepDesignedFonts) ApplyFontName(form, fontName);
    } catch (const Error&) {
        // A catalogue without the font message leaves the designed fonts.
    }
}

void ApplyFontName(platform::Form& form, const std::string& fontName) {
    form.fontName = fontName;
    for (platform::Control* control : form.Controls()) {
        control->fontName = fontName;
        control->fontCharset = kShiftJisCharset;
    }
}

}  // namespace torvik
