/*
 * Groups the expected texts by length, so that elements of one length share a pattern, and turns
 * each group into SQL terms of an id list and that pattern. Terms are joined with OR until a
 * statement is full and then sent. The ids from all answers gather in one set.
 */
#include "import/TextLengthQuery.h"

#include <algorithm>
#include <map>
#include <string>

#include "common/Cell.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import/HostQuery.h"
#include "import/ImportText.h"

namespace torvik {
namespace {

// The host's databases take statements of 64,000 characters and expressions of some hundred
// terms at least.
constexpr std::size_t kMaxStatement = 60000;
constexpr std::size_t kMaxTerms = 100;
constexpr std::size_t kMaxIdsPerTerm = 1000;

}  // namespace

std::unordered_set<std::int32_t> ElementsWithTextLength(host::Repository& repository, std::string_view column,
                                                        const std::vector<TextLength>& texts, const char* source) {
    std::map<std::size_t, std::vector<std::int32_t>> byLength;
    // Lengths of zero or above the limit are dropped here, so such an element is not asked about
    // on its account.
    for (const TextLength& text : texts)
        if (text.characters > 0 && text.characters <= kMaxLengthPattern) byLength[text.characters].push_back(text.elementId);

    std::unordered_set<std::int32_t> matching;
    const std::string termText = LoadSql(sql::kTextLengthTerm);
    std::string terms;
    std::size_t termCount = 0;
    const auto ask = [&] {
        if (termCount == 0) return;
        QueryHostRows(repository, sql::kTextLengthCheck, {terms}, {"Object_ID"}, [&matching](const HostRow& row) {
            if (const std::optional<std::string_view> id = row.Column(0))
                matching.insert(Cell(LeadingNumber(*id)).AsInt32());
        }, source, "answer to the text length query");
        terms.clear();
        termCount = 0;
    };
    for (const auto& [characters, ids] : byLength) {
        const std::string pattern(characters, '_');
        // 2,500 ids of one length give three terms, of 1,000, 1,000 and 500 ids, each repeating
        // the pattern.
        for (std::size_t first = 0; first < ids.size(); first += kMaxIdsPerTerm) {
            std::string idList;
            for (std::size_t k = first; k < std::min(ids.size(), first + kMaxIdsPerTerm); ++k)
                idList += (idList.empty() ? "" : ",") + std::to_string(ids[k]);
            const std::string term = FormatText(termText, {idList, std::string(column), pattern});
            // The check comes before the append, so a full batch goes out without the new term;
            // the 4 is the length of " OR ".
            if (termCount == kMaxTerms || terms.size() + term.size() + 4 > kMaxStatement) ask();
            terms += (termCount == 0 ? "" : " OR ") + term;
            ++termCount;
        }
    }
    // Sends the last, partly filled batch; without any terms the host is not queried.
    ask();
    return matching;
}

}  // namespace torvik
