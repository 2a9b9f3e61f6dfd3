/*
 * Numbers DOM nodes by their place in a vector and reuses freed places, so a number must not be
 * used after its last Release.
 */
#include "sim/doors/PlatformScriptDocument.h"

namespace torvik::sim::doors {

ScriptDocument::Element PlatformScriptDocument::CreateElement(const std::string& name) {
    // Creation counts as the first hold.
    Held element{dom_->CreateElement(name), 1};
    if (free_.empty()) {
        held_.push_back(std::move(element));
        return static_cast<Element>(held_.size() - 1);
    }
    const Element number = free_.back();
    free_.pop_back();
    held_[number] = std::move(element);
    return number;
}

void PlatformScriptDocument::Release(Element element) {
    Held& held = held_[element];
    if (--held.handles > 0) return;
    held.node.reset();
    free_.push_back(element);
}

}  // namespace torvik::sim::doors
