#include "addin/MenuActions.h"
#include "addin/SuspectLinks.h"

namespace torvik {

void RunClearSuspect(host::Repository& repository, bool wholePackage) {
    host::PackagePtr package = repository.SelectedPackage();
    if (!package) return;
    if (wholePackage) {
        ClearSuspectMarks(repository, SuspectRelationshipsOf(repository, package, std::nullopt), package->Name());
        return;
    }
    const std::optional<std::int32_t> element = SelectedElementOf(repository, package);
    if (!element) return;
    host::ElementPtr selected = repository.ElementFromId(*element);
    ClearSuspectMarks(repository, SuspectRelationshipsOf(repository, package, element),
                      selected ? selected->Get(host::ElementField::Name) : std::to_string(*element));
}

}  // namespace torvik
