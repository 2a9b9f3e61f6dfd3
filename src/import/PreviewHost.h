// The host as a preview sees it: every read goes to the model, every change stays in memory.
// A preview runs the whole import against it, so it shows exactly what an import would do and
// leaves the model, the link options and the host's views as they were.
#pragma once

#include <memory>

#include "platform/Host.h"

namespace torvik {

// A repository over `model` that answers reads from the model, with the changes made through
// it laid over them, and writes nothing: saves succeed without reaching the host, created
// objects get ids of their own (below zero, so they never meet one of the host's), and the
// calls that act on the host's windows (reloading a package, releasing diagrams) do nothing.
std::unique_ptr<host::Repository> MakePreviewRepository(host::Repository& model);

}  // namespace torvik
