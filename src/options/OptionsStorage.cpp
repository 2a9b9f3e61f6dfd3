#include "common/Errors.h"
#include "common/MessageBox.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "common/TextLines.h"
#include "options/Options.h"
#include "options/StoredOptions.h"
#include "platform/Error.h"

namespace torvik {
namespace {


constexpr std::string_view kViewKey = "RestrictToView=";
constexpr std::string_view kOlderFormLine = "\r\nOVNameAttr=";
// Lines 0 and 1 hold msg::kOptionsHeader, line 2 is empty; line 3 is the view line or the first rule.
constexpr std::size_t kViewLine = 3;
constexpr std::size_t kRulesAfterView = 5;

// The view as one line of the stored text holds it: up to its first line break.
std::string StoredViewName(const std::string& view) { return view.substr(0, view.find(kCrLf)); }

}  // namespace

host::ElementPtr PackageElement(const host::PackagePtr& package) {
    if (!package) throw Error(kErrObjectNotSet, kErrorSource, "The options have no linked package");
    host::ElementPtr element = package->Element();
    if (!element) throw Error(kErrObjectNotSet, kErrorSource, "The package \"" + package->Name() + "\" has no element");
    return element;
}

host::TaggedValuePtr FindConnectionValue(const host::PackagePtr& package) {
    return PackageElement(package)->TaggedValues()->GetByName(kConnectionValueName);
}

void ShowInvalidOptionsMessage() { ShowMessage(ResString(msg::kInvalidOptions), platform::MsgIcon::Exclamation); }

host::ElementPtr Options::LinkedElement() const { return PackageElement(package_); }

bool Options::IsValidText(const std::string& notes) {
    return SplitAtCrLf(notes).size() > kViewLine && notes.find(kOlderFormLine) == std::string::npos;
}

void Options::LoadDefault(const host::PackagePtr& package) {
    package_ = package;
    mappings_.resize(1);
    AddFixedMappings();
    SetTemplate(DefaultTemplateText());
}

bool Options::Load(const host::PackagePtr& package) {
    package_ = package;
    host::TaggedValuePtr value = FindConnectionValue(package);
    if (!value) return false;
    const std::string notes = value->Notes();
    if (!IsValidText(notes)) {
        ShowInvalidOptionsMessage();
        LoadDefault(package);
        return true;
    }

    mappings_.resize(1);
    AddFixedMappings();
    const std::vector<std::string> lines = SplitAtCrLf(notes);
    std::size_t first = kViewLine;
    if (lines[kViewLine].starts_with(kViewKey)) {
        RestrictToView = lines[kViewLine].substr(kViewKey.size());
        first = kRulesAfterView;
    }
    std::vector<std::string> rules;
    for (std::size_t at = first; at < lines.size(); ++at) {
        std::string line = TrimBlanks(lines[at]);
        if (line.empty()) break;
        rules.push_back(std::move(line));
    }
    AddMappings(rules);
    SortMappings();
    return true;
}

void Options::Clear(const host::PackagePtr& package) {
    std::shared_ptr<host::Collection<host::TaggedValue>> values = PackageElement(package)->TaggedValues();
    const int count = values->Count();
    for (int index = 0; index < count; ++index) {
        if (values->GetAt(index)->Name() == kConnectionValueName) {
            values->DeleteAt(index, true);
            values->Refresh();
            return;
        }
    }
}

void Options::Save() {
    host::ElementPtr element = LinkedElement();
    SortMappings();

    std::string text = ResString(msg::kOptionsHeader) + std::string(kCrLf) + std::string(kCrLf);
    const std::string view = StoredViewName(RestrictToView);
    std::vector<std::string> rules;
    for (int index = kFirstAttributeIndex; index <= LastIndex(); ++index) rules.push_back(FormatMapping(At(index)));
    // Without a view the first rule is the fourth line, where Load looks for the view; a rule
    // that starts with the view key gets an empty view line before it, so that it stays a rule.
    if (!view.empty() && view != ResString(msg::kStandardView))
        text += std::string(kViewKey) + view + std::string(kCrLf) + std::string(kCrLf);
    else if (!rules.empty() && rules.front().starts_with(kViewKey))
        text += std::string(kViewKey) + std::string(kCrLf) + std::string(kCrLf);
    for (const std::string& rule : rules) text += rule + std::string(kCrLf);

    std::shared_ptr<host::Collection<host::TaggedValue>> values = element->TaggedValues();
    host::TaggedValuePtr value = values->GetByName(kConnectionValueName);
    // Every import saves the options after reading the module's attribute list; a text that is
    // already stored is not written again, so an import that changes nothing writes nothing.
    if (value && value->Notes() == text) return;
    if (!value) value = values->Create(kConnectionValueName, "<memo>");
    value->SetNotes(text);
    value->Save();
    values->Refresh();
}

}  // namespace torvik
