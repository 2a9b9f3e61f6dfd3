// The library as the host reaches it: created through COM by its ProgID "Torvik.OVDoors" and
// called through IDispatch by name. The repository goes by reference, as every object argument
// does; texts go by value where the contract says so and by reference otherwise, and by-reference
// arguments are read back after the call.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <memory>

#include "AddinClient.h"

namespace torvik::cli::win32 {

// Takes over the reference on `repository`. Throws torvik::Error when the class cannot be created.
std::unique_ptr<AddinClient> NewComAddin(IDispatch* repository);

}  // namespace torvik::cli::win32
