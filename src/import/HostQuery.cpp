#include "import/HostQuery.h"

#include <algorithm>
#include <unordered_map>

#include "common/AsciiCase.h"
#include "common/Errors.h"
#include "common/Resources.h"
#include "import/ImportText.h"
#include "platform/Error.h"
#include "platform/Xml.h"

namespace torvik {
namespace {

// The path of the answer's rows and the depth of each part below the document.
constexpr std::string_view kAnswerPath[] = {"OVDATA", "Dataset_0", "Data", "Row"};
constexpr int kRowDepth = 4;
constexpr int kColumnDepth = kRowDepth + 1;

}  // namespace

// Follows the answer's elements by depth: the rows of the first OVDATA/Dataset_0/Data, and the
// wanted columns of each row, whose text includes that of anything nested in them.
class HostAnswerReader final : public platform::XmlContentHandler {
public:
    HostAnswerReader(const std::vector<std::string_view>& columns, const std::function<void(const HostRow&)>& onRow)
        : onRow_(onRow) {
        row_.texts_.resize(columns.size());
        row_.rank_.resize(columns.size());
        for (std::size_t index = 0; index < columns.size(); ++index) {
            const std::string forms[] = {std::string(columns[index]), AsciiUpper(columns[index]),
                                         AsciiLower(columns[index])};
            for (int rank = 0; rank < HostRow::kAbsent; ++rank) formOf_.try_emplace(forms[rank], Form{index, rank});
        }
    }

    void StartElement(std::string_view name, const platform::XmlAttributes&) override {
        ++depth_;
        if (depth_ == matched_ + 1 && depth_ <= kRowDepth && !dataDone_ && name == kAnswerPath[depth_ - 1]) {
            matched_ = depth_;
            if (depth_ == kRowDepth - 1) holdsData_ = true;
            if (depth_ == kRowDepth) StartRow();
        } else if (depth_ == kColumnDepth && inRow_) {
            StartColumn(name);
        }
    }

    void EndElement() override {
        if (depth_ == kColumnDepth && column_) EndColumn();
        if (depth_ == matched_) {
            if (depth_ == kRowDepth) {
                inRow_ = false;
                onRow_(row_);
            }
            dataDone_ = dataDone_ || depth_ == kRowDepth - 1;  // only the first Data holds rows
            --matched_;
        }
        --depth_;
    }

    void Characters(std::string_view text) override {
        if (column_ && depth_ >= kColumnDepth) row_.texts_[*column_].append(text);
    }

    // Whether the answer had the element that holds the rows: an answer without it is no
    // answer of rows at all (a host's error text, an empty document), not one of no rows.
    bool HoldsData() const { return holdsData_; }

private:
    struct Form {
        std::size_t index;
        int rank;  // 0: as the query writes it, 1: upper case, 2: lower case
    };

    void StartRow() {
        inRow_ = true;
        place_ = 0;
        std::fill(row_.rank_.begin(), row_.rank_.end(), HostRow::kAbsent);
    }

    // The first column of a form counts, and a better form replaces a worse one.
    void StartColumn(std::string_view name) {
        const std::optional<Form> form = FormOf(name);
        if (!form || form->rank >= row_.rank_[form->index]) return;
        column_ = form->index;
        row_.rank_[*column_] = form->rank;
        row_.texts_[*column_].clear();
    }

    // The host writes the columns of every row in the same order, so a name is compared with
    // the one at its place in the row before it is looked up.
    std::optional<Form> FormOf(std::string_view name) {
        const std::size_t place = place_++;
        if (place < lastRow_.size() && lastRow_[place].name == name) return lastRow_[place].form;
        std::optional<Form> form;
        if (const auto found = formOf_.find(std::string(name)); found != formOf_.end()) form = found->second;
        if (place >= lastRow_.size()) lastRow_.resize(place + 1);
        lastRow_[place] = {std::string(name), form};
        return form;
    }

    // Text that is only whitespace reads as none, as the host's DOM readers leave such text out.
    void EndColumn() {
        std::string& text = row_.texts_[*column_];
        if (IsXmlWhitespace(text)) text.clear();
        column_.reset();
    }

    struct PlacedColumn {
        std::string name;
        std::optional<Form> form;
    };

    const std::function<void(const HostRow&)>& onRow_;
    std::unordered_map<std::string, Form> formOf_;
    std::vector<PlacedColumn> lastRow_;  // the columns met at each place of a row, as last met
    std::size_t place_ = 0;              // the place of the row's next column
    HostRow row_;
    int depth_ = 0;
    int matched_ = 0;  // how many parts of the path the open elements match
    bool dataDone_ = false;
    bool holdsData_ = false;
    bool inRow_ = false;
    std::optional<std::size_t> column_;
};

void QueryHostRows(host::Repository& repository, int sqlId, const std::vector<std::string>& arguments,
                   const std::vector<std::string_view>& columns, const std::function<void(const HostRow&)>& onRow,
                   const char* source, const std::string& what) {
    const std::string answer = repository.QueryAsXml(FormatText(LoadSql(sqlId), arguments));
    HostAnswerReader reader(columns, onRow);
    platform::XmlParseError error;
    auto refuse = [&](const std::string& reason) {
        throw Error(kErrUnspecified, source, "The host's " + what + " cannot be read: " + reason);
    };
    if (!platform::ReadXmlText(answer, reader, error)) refuse(error.reason);
    if (!reader.HoldsData()) refuse("it holds no OVDATA/Dataset_0/Data");
}

}  // namespace torvik
