// The add-in linked into the command line (the Linux build).
#pragma once

#include <memory>

#include "AddinClient.h"
#include "platform/Host.h"

namespace torvik::cli {

std::unique_ptr<AddinClient> NewLinkedAddin(host::Repository& repository);

}  // namespace torvik::cli
