#include "code-texts/CodeTexts.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "dll/RegistryTable.h"
#include "options/MappingLine.h"
#include "options/frmOptions.h"

namespace torvik::codetexts {
namespace {

constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
    {"kTaggedValueTarget", kTaggedValueTarget},
    {"kIdentifierAttribute", kIdentifierAttribute},
    {"kMappingsCopyCaption", kMappingsCopyCaption},
    {"kMappingsPasteCaption", kMappingsPasteCaption},
    {"kMappingsDefaultCaption", kMappingsDefaultCaption},
    {"kProgId", win32::kProgId},
    {"TORVIK_HOST_ADDIN_KEY", TORVIK_DEFAULT_HOST_ADDIN_KEY},
};

}  // namespace

std::string CodeText(const std::string& name) {
    // The table holds views, so a match is copied into a string that the caller owns.
    for (const auto& [textName, text] : kTexts)
        if (textName == name) return std::string(text);
    throw std::runtime_error("no text of the code named " + name);
}

}  // namespace torvik::codetexts
