// What the scripts do to a module: open it with or without a window, close it, load a view,
// and which objects its current display shows.
#pragma once

#include <string>

#include "sim/doors/Model.h"

namespace torvik::sim::doors {

// Opens a module that is not open, for reading, without a window.
void OpenHidden(Module& module);
// Opens the module for reading in a window. A module open without a window is closed and
// opened again displayed; a displayed module stays as it is.
void OpenDisplayed(Module& module);
// Closes without saving; the display, the loaded view and the current object go with it.
void Close(Module& module);

enum class ViewLoad { Loaded, Missing, Failed };
// Loads the view of exactly that name, case included, into the module.
ViewLoad LoadView(Module& module, const std::string& viewName);

// The objects that the module's current display shows: those of the loaded view ("Standard
// view" shows all), or without a loaded view those not hidden in the display. A deleted object
// is never shown.
class DisplaySet {
public:
    explicit DisplaySet(const Module& module);
    bool Shows(const DoorsObject& object) const;

private:
    bool byView_ = false;
    const View* view_ = nullptr;  // null with byView_: "Standard view"
};

}  // namespace torvik::sim::doors
