/*
 * Refuses an import by turning the pairs of records that share an identifier into a single error
 * text. The pairs are first grouped under the row that has the identifier first, then every row of
 * every group becomes one line naming the element and its package. Names are read from the
 * repository while the text is built, so an element that can't be fetched ends the call with
 * RequireElement's error instead.
 */
#include "import/DuplicateElements.h"

#include <map>
#include <string>

#include "common/Errors.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "import/OVDoc.h"
#include "import/TableColumns.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "Synchronize";

}  // namespace

void RefuseSharedIdentifiers(host::Repository& repository, const CellTable& records, const OVDoc& ovDoc,
                             const std::vector<SharedIdentifier>& shared) {
    // The rows of each identifier, in the order the snapshot has them; a few elements, each
    // fetched once for its name.
    std::map<int, std::vector<int>> rowsByFirst;
    // Pairs with the same first row merge into one group: (3, 7) and (3, 9) give rows 3, 7, 9,
    // with row 3 entered once.
    for (const SharedIdentifier& pair : shared) {
        std::vector<int>& rows = rowsByFirst[pair.first];
        if (rows.empty()) rows.push_back(pair.first);
        rows.push_back(pair.other);
    }
    std::map<std::int32_t, std::string> packageNames;
    std::string description = ResString(msg::kDuplicateElements);
    for (const auto& [first, rows] : rowsByFirst) {
        for (const int row : rows) {
            const std::int32_t id = records.At(row, 0).AsInt32();
            const std::string name = RequireElement(repository, id, kSource)->Get(host::ElementField::Name);
            const std::int32_t packageId = ovDoc.PackageIdOf(row);
            // Each package is asked for once; if the repository returns none, its number stands in
            // for the name.
            auto package = packageNames.find(packageId);
            if (package == packageNames.end()) {
                const host::PackagePtr holder = repository.PackageFromId(packageId);
                package = packageNames.emplace(packageId, holder ? holder->Name() : std::to_string(packageId)).first;
            }
            description += "\r\n" + ResFormat(msg::kDuplicateElementLine, {records.At(row, kIdentifierColumn).Text(),
                                                                          std::to_string(id), name, package->second});
        }
    }
    throw Error(kErrDuplicateKey, kSource, description);
}

}  // namespace torvik
