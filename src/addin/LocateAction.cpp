#include "addin/MenuActions.h"

namespace torvik {

void RunLocate(host::Repository&) {
    // Locate in DOORS arrives with the DOORS link.
}

}  // namespace torvik
