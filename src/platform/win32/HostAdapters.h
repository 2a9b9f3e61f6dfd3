// The host's object model over the host's IDispatch objects.
#pragma once

#include <memory>

#include "platform/Host.h"
#include "platform/win32/com/Dispatch.h"

namespace torvik::win32 {

// `repository` must not be null.
std::shared_ptr<host::Repository> RepositoryOver(ComPtr<IDispatch> repository);

}  // namespace torvik::win32
