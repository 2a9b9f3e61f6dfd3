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

// The tagged values of the element or connector whose id `ownerId` holds (0 until it is saved);
// `lockingElementId` names the element whose lock refuses their writes (null: the owner).
std::shared_ptr<host::Collection<host::TaggedValue>> MakeTaggedValues(const std::shared_ptr<HostContext>& context,
                                                                      std::shared_ptr<const std::int32_t> ownerId,
                                                                      TagOwner owner,
                                                                      std::shared_ptr<const std::int32_t> lockingElementId);

// Throws the host's refusal when the element is locked or gone.
void RequireUnlocked(HostContext& context, std::int32_t elementId);

}  // namespace torvik::sim
