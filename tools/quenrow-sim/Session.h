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
};

class Session {
public:
    Session(const GlobalOptions& options, std::ostream& out);
    ~Session();

    sim::HostModel& Model() { return *model_; }
    host::Repository& Repository() { return *model_->Repository(); }
    OVDoors& Addin() { return *addin_; }
    // A package named by a path of names ("Model/Requirements") or by "#" and its id.
    std::int32_t PackageId(const std::string& reference);
    std::ostream& Out() { return out_; }
    // Prints one event line.
    void Print(const headless::Event& event);
    void Print(const std::string& kind, std::vector<std::pair<std::string, std::string>> fields);
    // Fails when the script still holds actions that nothing used.
    void RequireScriptUsed();

private:
    std::ostream& out_;
    std::unique_ptr<sim::HostModel> model_;
    std::unique_ptr<OVDoors> addin_;
};

}  // namespace torvik::cli
