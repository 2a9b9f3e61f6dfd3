/*
 * Applies one of two named changes to the simulated DOORS module of the demonstration.
 * ChangeDemoWorld picks the change by its name, and the two form a pair: "restore" puts back the
 * object that "edit" removed, so it belongs after it.
 */
#include "DemoWorldChanges.h"

#include "sim/script/Script.h"

namespace torvik::cli {
namespace {

constexpr const char* kModule = kDemoModule;

// SR6 changes its text and priority, a new object arrives, SR3 is deleted.
void Edit(::torvik::sim::doors::World& doors) {
    doors.SetValue(kModule, 6, "Object Text", "The machine shall offer the programmes Cotton, Synthetics, Wool and Eco.");
    doors.SetValue(kModule, 6, "Priority", "Medium");
    ::torvik::sim::doors::DoorsObject added;
    added.text = "The machine shall signal the end of a programme with a sound.";
    added.values = {{"Priority", "Low"}};
    doors.AddObject(kModule, 4, added);
    doors.RemoveObject(kModule, 3);
}

// SR3 comes back.
void Restore(::torvik::sim::doors::World& doors) {
    ::torvik::sim::doors::DoorsObject back;
    // The number is set explicitly so that the object returns as number 3, the one Edit removes.
    // The object added in Edit leaves its number unset.
    back.absoluteNumber = 3;
    back.createdBy = "amartin";
    back.createdOn = back.lastModifiedOn = "14/02/2023";
    back.text = "The machine shall fit a standard kitchen niche of 60 cm width.";
    back.values = {{"Priority", "Medium"}};
    doors.AddObject(kModule, 1, back);
}

}  // namespace

void ChangeDemoWorld(::torvik::sim::doors::World& world, const std::string& change) {
    if (change == "edit") return Edit(world);
    if (change == "restore") return Restore(world);
    // An unknown name raises an error, so a misspelt change cannot pass as one that did nothing.
    throw headless::ScriptError("the demonstration makes no change \"" + change + "\" in DOORS");
}

}  // namespace torvik::cli
