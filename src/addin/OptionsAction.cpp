#include "addin/MenuActions.h"

namespace torvik {

void RunOptions(host::Repository&) {
    // The options action arrives with the link options and their dialog.
}

}  // namespace torvik
