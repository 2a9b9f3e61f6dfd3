// The stand-in host's object model as the host hands it to an add-in over COM: a Repository,
// its packages, elements, collections, tagged values and diagrams as IDispatch objects whose
// members are called by name. A failing call returns the host's error in EXCEPINFO.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <memory>

#include "platform/Host.h"

namespace torvik::sim::win32 {

// A new automation object over the repository, with one reference for the caller.
IDispatch* NewRepositoryDispatch(std::shared_ptr<host::Repository> repository);

}  // namespace torvik::sim::win32
