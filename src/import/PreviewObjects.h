// The objects a preview repository hands out (see PreviewHost.h): each reads the model through
// the object it wraps (none for an object the preview created) and keeps its changes in the
// shared state.
#pragma once

#include <cstdint>
#include <memory>

#include "import/PreviewState.h"
#include "platform/Host.h"

namespace torvik::preview {

using StatePtr = std::shared_ptr<State>;

host::ElementPtr ElementOf(const StatePtr& state, std::int32_t id, host::ElementPtr model);
// The element of that id as the preview sees it, or nullptr.
host::ElementPtr ElementFromId(const StatePtr& state, std::int32_t id);
host::PackagePtr PackageOf(const StatePtr& state, std::int32_t id, host::PackagePtr model);
// The package of that id as the preview sees it, or nullptr.
host::PackagePtr PackageFromId(const StatePtr& state, std::int32_t id);
// A package of the model, wrapped; nullptr stays nullptr.
host::PackagePtr Wrap(const StatePtr& state, host::PackagePtr model);
host::ElementPtr Wrap(const StatePtr& state, host::ElementPtr model);
// The relationships of an element as the preview sees them: the model's (none for an element
// the preview created); made and removed ones change nothing.
std::shared_ptr<host::Collection<host::Connector>> ConnectorsOf(std::int32_t elementId, const host::ElementPtr& model);

}  // namespace torvik::preview
