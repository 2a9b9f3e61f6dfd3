#include "common/MessageBox.h"
#include "common/Resources.h"
#include "options/Options.h"
#include "options/StoredOptions.h"
#include "options/TextLines.h"

namespace torvik {
namespace {
constexpr int kTemplateHeaderMessage = 141;
constexpr int kNotATemplateMessage = 142;
constexpr int kDefaultMappingsMessage = 143;
}  // namespace

std::string DefaultTemplateText() {
    return ResString(kTemplateHeaderMessage) + std::string(kCrLf) + ResString(kDefaultMappingsMessage);
}

std::string Options::Template() const {
    std::string text = ResString(kTemplateHeaderMessage) + std::string(kCrLf);
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index)
        if (!At(index).Target.empty()) text += FormatMapping(At(index)) + std::string(kCrLf);
    return text;
}

// The template's lines are trimmed as Load trims the stored lines, so that a pasted rule reads
// the same after Save and Load; a bare attribute name thus loses its outer blanks here.
void Options::SetTemplate(const std::string& text) {
    const std::vector<std::string> lines = SplitAtCrLf(text);
    if (lines.empty() || lines.front() != ResString(kTemplateHeaderMessage)) {
        ShowMessage(ResString(kNotATemplateMessage), platform::MsgIcon::Exclamation);
        return;
    }
    for (int index = FirstMappedIndex(); index != 0; index = FirstMappedIndex()) UnmapEntry(index);
    for (std::size_t at = 1; at < lines.size(); ++at) AddMapping(TrimBlanks(lines[at]));
    SortMappings();
}

}  // namespace torvik
