// The host objects of the stand-in model: packages, elements, tagged values and connectors over the store.
// Fields are held in the object and written by Save, each save its own transaction.
#pragma once

#include <memory>

#include "HostContext.h"
#include "platform/Host.h"

namespace torvik::sim {

host::PackagePtr MakePackage(const std::shared_ptr<HostContext>& context, PackageRecord record);
host::ElementPtr MakeElement(const std::shared_ptr<HostContext>& context, ElementRecord record);

// The Connectors collection of the element whose id `elementId` holds (0 until it is saved).
std::shared_ptr<host::Collection<host::Connector>> MakeConnectors(const std::shared_ptr<HostContext>& context,
                                                                  std::shared_ptr<const std::int32_t> elementId);

// Throws the host's refusal when the element is locked or gone.
void RequireUnlocked(HostContext& context, std::int32_t elementId);

}  // namespace torvik::sim
