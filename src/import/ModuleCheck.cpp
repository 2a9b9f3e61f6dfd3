#include "import/ModuleCheck.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Errors.h"
#include "common/Messages.h"
#include "common/Resources.h"
#include "import/IdIndex.h"
#include "import/TableColumns.h"
#include "platform/Error.h"

namespace torvik {
namespace {

constexpr const char kSource[] = "DoorsDoc.Load";
// A module with many faults names the first ones; the count says how many more there are.
constexpr std::size_t kFaultsNamed = 10;

class ContentCheck {
public:
    explicit ContentCheck(const CellTable& values) : values_(values), parentRow_(values.Rows()) {}

    std::vector<std::optional<int>> Run() && {
        IndexIdentifiers();
        ResolveParents();
        FindCycles();
        if (faults_.empty()) return std::move(parentRow_);
        std::string description = ResString(msg::kModuleRefused);
        for (std::size_t k = 0; k < faults_.size() && k < kFaultsNamed; ++k) description += "\r\n" + faults_[k];
        if (faults_.size() > kFaultsNamed)
            description += "\r\n... and " + std::to_string(faults_.size() - kFaultsNamed) + " more";
        throw Error(kErrInvalidArgument, kSource, description);
    }

private:
    std::string Identifier(int row) const { return values_.At(row, kIdentifierColumn).Text(); }

    // An object by its identifier and its absolute number, which tells apart objects that
    // share an identifier.
    std::string Object(int row) const {
        return "\"" + Identifier(row) + "\" (absolute number " + values_.At(row, 0).Text() + ")";
    }

    void IndexIdentifiers() {
        ids_.Reserve(static_cast<std::size_t>(values_.Rows()));
        for (int row = 1; row < values_.Rows(); ++row) {
            const std::string identifier = Identifier(row);
            if (identifier.empty()) {
                faults_.push_back("The object with absolute number " + values_.At(row, 0).Text() +
                                  " has no Object Identifier");
            } else if (const std::optional<int> first = ids_.TryAdd(identifier, row)) {
                faults_.push_back("The objects " + Object(*first) + " and " + Object(row) +
                                  " have the same Object Identifier");
            }
        }
    }

    void ResolveParents() {
        for (int row = 1; row < values_.Rows(); ++row) {
            const std::optional<int> parent = ids_.Find(values_.At(row, kParentColumn).TextView());
            if (!parent) continue;
            if (*parent == row)
                faults_.push_back("The object " + Object(row) + " is its own parent");
            else
                parentRow_[static_cast<std::size_t>(row)] = *parent;
        }
    }

    // Each row is walked up once: a walk stops at a row already settled, and a walk that meets
    // a row of its own path has found a cycle, named once from that row.
    void FindCycles() {
        enum class State { kUnseen, kOnPath, kSettled };
        std::vector<State> state(parentRow_.size(), State::kUnseen);
        std::vector<int> path;
        for (int start = 1; start < values_.Rows(); ++start) {
            path.clear();
            std::optional<int> row = start;
            while (row && state[static_cast<std::size_t>(*row)] == State::kUnseen) {
                state[static_cast<std::size_t>(*row)] = State::kOnPath;
                path.push_back(*row);
                row = parentRow_[static_cast<std::size_t>(*row)];
            }
            if (row && state[static_cast<std::size_t>(*row)] == State::kOnPath) NameCycle(path, *row);
            for (int settled : path) state[static_cast<std::size_t>(settled)] = State::kSettled;
        }
    }

    void NameCycle(const std::vector<int>& path, int entry) {
        std::string members;
        bool inCycle = false;
        for (int row : path) {
            inCycle = inCycle || row == entry;
            if (inCycle) members += (members.empty() ? "" : ", ") + Object(row);
        }
        faults_.push_back("The parents of the objects " + members + " form a cycle");
    }

    const CellTable& values_;
    IdIndex ids_;
    std::vector<std::optional<int>> parentRow_;  // the row of each row's parent in the module
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::optional<int>> CheckModuleContent(const CellTable& values) { return ContentCheck(values).Run(); }

}  // namespace torvik
