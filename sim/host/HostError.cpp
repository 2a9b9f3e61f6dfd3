/*
 * Turns a description into an Error with the shared number and source.
 */
#include "HostError.h"

#include <utility>

#include "platform/Error.h"

namespace torvik::sim {

void ThrowHostError(std::string description) {
    throw Error(kHostErrorNumber, kHostErrorSource, std::move(description));
}

}  // namespace torvik::sim
