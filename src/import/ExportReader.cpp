#include "import/ExportReader.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "import/ImportText.h"

namespace torvik {

namespace {

// Numbers up to this one are looked up in a list rather than by hashing the name.
constexpr std::size_t kListedNumbers = 4096;

// The number of a name written "a" and a number without leading zeros, as the export names the
// children of a record after the attributes' IDs; none for any other name ("a07" must not be
// taken for "a7").
std::optional<std::size_t> AttributeNumber(std::string_view name) {
    if (name.size() < 2 || name.size() > 7 || name[0] != 'a' || (name[1] == '0' && name.size() > 2))
        return std::nullopt;
    std::size_t number = 0;
    for (const char digit : name.substr(1)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * 10 + static_cast<std::size_t>(digit - '0');
    }
    return number;
}

}  // namespace

ExportRecord::ExportRecord(ChildSlots slots)
    : slots_(std::move(slots)), texts_(slots_.size()), present_(slots_.size(), 0) {
    for (const auto& [name, slot] : slots_) {
        const std::optional<std::size_t> number = AttributeNumber(name);
        if (!number || *number >= kListedNumbers) continue;
        if (*number >= slotOfNumber_.size()) slotOfNumber_.resize(*number + 1, kNoSlot);
        slotOfNumber_[*number] = slot;
    }
}

void ExportRecord::Clear() { std::fill(present_.begin(), present_.end(), 0); }

std::size_t ExportRecord::SlotOf(std::string_view name) const {
    if (const std::optional<std::size_t> number = AttributeNumber(name); number && *number < kListedNumbers)
        return *number < slotOfNumber_.size() ? slotOfNumber_[*number] : kNoSlot;
    const auto found = slots_.find(name);
    return found == slots_.end() ? kNoSlot : found->second;
}

std::string* ExportRecord::Child(std::string_view name) {
    const std::size_t slot = SlotOf(name);
    if (slot == kNoSlot || present_[slot] != 0) return nullptr;
    present_[slot] = 1;
    std::string& text = texts_[slot];
    text.clear();
    return &text;
}

void ExportRecord::Assign(const ExportElement& element) {
    Clear();
    for (const auto& [name, text] : element.items)
        if (std::string* slot = Child(name)) *slot = text;
}

namespace {

constexpr int kListDepth = 2;                    // DoorsModule/Attributes, DoorsModule/Objects
constexpr int kItemDepth = kListDepth + 1;       // an attribute or an object record
constexpr int kChildDepth = kItemDepth + 1;      // a value of an object record

// Follows the export by depth: the first attribute list and the first object list below the
// root DoorsModule, their elements, and the texts of each object record's children.
class ExportHandler final : public platform::XmlContentHandler {
public:
    ExportHandler(const ExportReading& reading, ExportContent& content) : reading_(reading), content_(content) {}

    void StartElement(std::string_view name, const platform::XmlAttributes& attributes) override {
        ++depth_;
        if (depth_ == 1) {
            inModule_ = name == "DoorsModule";
        } else if (depth_ == kListDepth && inModule_) {
            list_ = List::None;
            if (name == "Attributes" && !content_.hasAttributeList) list_ = List::Attributes;
            if (name == "Objects" && !content_.hasObjectList) list_ = List::Objects;
            if (list_ == List::Attributes) content_.hasAttributeList = true;
            if (list_ == List::Objects) content_.hasObjectList = true;
        } else if (depth_ == kItemDepth && list_ == List::Attributes) {
            ExportElement& attribute = content_.attributes.emplace_back(ExportElement{std::string(name), {}});
            for (const auto& [attributeName, value] : attributes)
                attribute.items.emplace_back(std::string(attributeName), std::string(value));
        } else if (depth_ == kItemDepth && list_ == List::Objects) {
            if (record_)
                record_->Clear();
            else
                content_.objects.push_back(ExportElement{std::string(name), {}});
        } else if (depth_ == kChildDepth && list_ == List::Objects) {
            if (record_) {
                text_ = record_->Child(name);
            } else {
                text_ = &content_.objects.back().items.emplace_back(std::string(name), std::string()).second;
            }
        }
    }

    void EndElement() override {
        if (depth_ == kChildDepth && text_) {
            if (IsXmlWhitespace(*text_)) text_->clear();
            text_ = nullptr;
        }
        if (depth_ == kItemDepth && list_ == List::Objects && record_) reading_.onObject(*record_);
        if (depth_ == kListDepth) {
            if (list_ == List::Attributes) record_.emplace(reading_.onAttributeList(content_.attributes));
            list_ = List::None;
        }
        --depth_;
    }

    void Characters(std::string_view text) override {
        if (text_) text_->append(text);
    }

private:
    enum class List { None, Attributes, Objects };
    const ExportReading& reading_;
    ExportContent& content_;
    int depth_ = 0;
    bool inModule_ = false;
    List list_ = List::None;
    std::optional<ExportRecord> record_;  // the record being read, once the attribute list is known
    std::string* text_ = nullptr;         // the record's child being read, if it is kept
};

}  // namespace

bool ReadExport(const std::string& path, const ExportReading& reading, ExportContent& content,
                platform::XmlParseError& error) {
    content = ExportContent{};
    ExportHandler handler(reading, content);
    if (platform::ReadXmlFile(path, handler, error)) return true;
    // The record of the DOM's load, so that a rejected export is reported as every other load
    // of the add-in reports its file; the reader's own when the DOM sees no fault.
    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    if (!document->Load(path)) error = document->ParseError();
    return false;
}

}  // namespace torvik
