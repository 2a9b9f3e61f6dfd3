/*
 * Opening and closing only set fields of the Module. LoadView stores the view's name, not a
 * pointer, and DisplaySet looks that name up again when it is built.
 */
#include "sim/doors/ModuleAccess.h"

namespace torvik::sim::doors {

namespace {

const View* FindView(const Module& module, const std::string& viewName) {
    for (const View& view : module.views)
        if (view.name == viewName) return &view;
    return nullptr;
}

}  // namespace

void OpenHidden(Module& module) {
    module.open = true;
    module.displayed = false;
}

void OpenDisplayed(Module& module) {
    if (module.open && module.displayed) return;
    if (module.open) Close(module);
    module.open = true;
    module.displayed = true;
}

void Close(Module& module) {
    module.open = false;
    module.displayed = false;
    module.loadedView.reset();
    module.currentObject.reset();
}

// After Missing or Failed the view loaded before stays in place.
ViewLoad LoadView(Module& module, const std::string& viewName) {
    if (viewName != kStandardView) {
        const View* view = FindView(module, viewName);
        if (view == nullptr) return ViewLoad::Missing;
        if (!view->loadable) return ViewLoad::Failed;
    }
    module.loadedView = viewName;
    return ViewLoad::Loaded;
}

// "Standard view" is not one of module.views, so view_ stays null for it. Otherwise view_ points
// into module.views, so a set must not outlive the module or a change to its views.
DisplaySet::DisplaySet(const Module& module) : byView_(module.loadedView.has_value()) {
    if (byView_) view_ = FindView(module, *module.loadedView);
}

bool DisplaySet::Shows(const DoorsObject& object) const {
    if (object.deleted) return false;
    if (!byView_) return !object.hiddenInDisplay;
    return view_ == nullptr || view_->displays.count(object.absoluteNumber) != 0;
}

}  // namespace torvik::sim::doors
