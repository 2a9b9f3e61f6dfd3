// The add-in's queries of the host's database, and the reading of their answers.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Host.h"

namespace torvik {

// One row of the host's answer: the texts of the columns a query reads, by their place in the
// list it gave. The host may name a column as the query writes it, all upper case or all lower
// case; the first of these forms that the row holds is read.
class HostRow {
public:
    // nullopt when the row lacks the column.
    std::optional<std::string_view> Column(std::size_t index) const {
        if (rank_[index] == kAbsent) return std::nullopt;
        return texts_[index];
    }

private:
    friend class HostAnswerReader;
    static constexpr int kAbsent = 3;
    std::vector<std::string> texts_;
    std::vector<int> rank_;  // which form of its name the column was read under; kAbsent: none
};

// Runs the SQL text of that id with its "%s" filled by `arguments` in turn and hands over the rows of
// the answer (OVDATA/Dataset_0/Data/Row/<column>) one by one, in answer order, without keeping
// the answer as a document. An answer that does not parse, or that is no answer of rows (it
// lacks OVDATA/Dataset_0/Data), must not read as one without rows: it throws torvik::Error
// (kErrUnspecified, from `source`) "The host's <what> cannot be read: <reason>", after the rows
// before the fault were handed over.
void QueryHostRows(host::Repository& repository, int sqlId, const std::vector<std::string>& arguments,
                   const std::vector<std::string_view>& columns, const std::function<void(const HostRow&)>& onRow,
                   const char* source, const std::string& what);

}  // namespace torvik
