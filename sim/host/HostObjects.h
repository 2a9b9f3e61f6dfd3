// The host objects of the stand-in model: packages, elements and tagged values over the store.
// Fields are held in the object and written by Save, each save its own transaction.
#pragma once

#include <memory>

#include "HostContext.h"
#include "platform/Host.h"

namespace torvik::sim {

host::PackagePtr MakePackage(const std::shared_ptr<HostContext>& context, PackageRecord record);
host::ElementPtr MakeElement(const std::shared_ptr<HostContext>& context, ElementRecord record);

// Throws the host's refusal when the element is locked or gone.
void RequireUnlocked(HostContext& context, std::int32_t elementId);

}  // namespace torvik::sim
