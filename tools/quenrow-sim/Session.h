// One run of the command line: the model, the headless desktop and the add-in, configured from
// the global options, with every event printed to standard output as it happens.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/OVDoors.h"
#include "sim/doors/World.h"
#include "sim/host/HostModel.h"
#include "platform/linux/Headless.h"

namespace torvik::cli {

struct GlobalOptions {
    std::string model;
    std::string appData;  // default: the model file's path + ".appdata"
    std::string temp;
    std::int32_t build = 900;
    std::string package;  // selected package: a path of names or #id
    std::optional<std::int32_t> item;  // selected element id
    std::string scriptFile;
    std::vector<std::string> actions;
    std::uint32_t idleLimitMs = headless::kDefaultIdleLimitMs;
    std::string doorsWorld;     // a simulated DOORS world file; none: no DOORS runs
    std::string clipboardFile;  // the clipboard's text before the command
    bool showClipboard = false; // print the clipboard's text after the command
    std::string clipboardOut;   // a file that receives the clipboard's text after the command
};

class Session {
public:
    Session(const GlobalOptions& options, std::ostream& out);
    ~Session();

    sim::HostModel& Model() { return *model_; }
    host::Repository& Repository() { return *model_->Repository(); }
    OVDoors& Addin() { return *addin_; }
    // The simulated DOORS; fails when the run has none.
    ::torvik::sim::doors::World& Doors();
    bool HasDoors() const { return doors_.has_value(); }
    // A package named by a path of names ("Model/Requirements") or by "#" and its id; the
    // error for a reference of neither form names the argument that gave it.
    std::int32_t PackageId(const std::string& reference, const std::string& argument);
    std::ostream& Out() { return out_; }
    // Prints one event line.
    void Print(const headless::Event& event);
    void Print(const std::string& kind, std::vector<std::pair<std::string, std::string>> fields);
    // The end of a command: fails when the script still holds actions that nothing used, and
    // prints the clipboard when asked.
    void Finish();

private:
    std::ostream& out_;
    std::unique_ptr<sim::HostModel> model_;
    std::unique_ptr<OVDoors> addin_;
    std::optional<::torvik::sim::doors::World> doors_;
    bool showClipboard_ = false;
    std::string clipboardOut_;
};

}  // namespace torvik::cli
