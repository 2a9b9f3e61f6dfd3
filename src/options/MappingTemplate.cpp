#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/TextLines.h"
#include "options/Options.h"
#include "options/StoredOptions.h"

namespace torvik {
std::string DefaultTemplateText() {
    return ResString(msg::kTemplateHeader) + std::string(kCrLf) + ResString(msg::kDefaultMappings);
}

std::string Options::Template() const {
    std::string text = ResString(msg::kTemplateHeader) + std::string(kCrLf);
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index)
        if (!At(index).Target.empty()) text += FormatMapping(At(index)) + std::string(kCrLf);
    return text;
}

// The template's lines are trimmed as Load trims the stored lines, so that a pasted rule reads
// the same after Save and Load; a bare attribute name thus loses its outer blanks here.
void Options::SetTemplate(const std::string& text) {
    const std::vector<std::string> lines = SplitAtCrLf(text);
    if (lines.empty() || lines.front() != ResString(msg::kTemplateHeader)) {
        ShowMessage(ResString(msg::kNotATemplate), platform::MsgIcon::Exclamation);
        return;
    }
    // Every rule is unmapped first: its attributes come back unmapped after the entries that
    // were unmapped already, as unmapping the rules one by one leaves them.
    std::vector<std::string> added;
    std::vector<MappingEntry> kept;
    for (int index = 0; index <= LastIndex(); ++index) {
        MappingEntry& entry = mappings_[static_cast<std::size_t>(index)];
        if (index < kFirstAttributeIndex || entry.Target.empty()) {
            kept.push_back(std::move(entry));
            continue;
        }
        added.push_back(std::move(entry.Attr));
        if (!entry.ExtraAttr.empty()) added.push_back(std::move(entry.ExtraAttr));
    }
    mappings_ = std::move(kept);
    for (std::size_t at = 1; at < lines.size(); ++at) added.push_back(TrimBlanks(lines[at]));
    AddMappings(added);
    SortMappings();
}

}  // namespace torvik
