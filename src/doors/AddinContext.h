// What the add-in's actions share while the host keeps its OVDoors: the desktop they show things
// on, the DOORS automation object and the help file that the dialogs' help opens. OVDoors owns
// the one context and hands it to each action, which hands it on to what talks to DOORS.
#pragma once

#include <memory>
#include <string>

#include "platform/Automation.h"
#include "platform/Desktop.h"

namespace torvik {

struct AddinContext {
    explicit AddinContext(platform::Desktop& desktopServices) : desktop(desktopServices) {}
    AddinContext(const AddinContext&) = delete;
    AddinContext& operator=(const AddinContext&) = delete;

    platform::Desktop& desktop;
    // The DOORS automation object: replaced by every ConnectDoors, dropped by OV_Disconnect.
    std::shared_ptr<platform::DoorsAutomation> DoorsApp;
    std::string helpFile;
};

}  // namespace torvik
