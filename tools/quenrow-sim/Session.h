// One run of the command line: the model, the headless desktop and the add-in, configured from
// the global options, with every event printed to standard output as it happens.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/OVDoors.h"
#include "platform/Forms.h"
#include "sim/doors/World.h"
#include "sim/host/HostModel.h"
#include "platform/linux/Headless.h"

namespace torvik::cli {

struct GlobalOptions {
    std::string model;
    std::string appData;  // default: the model file's path + ".appdata"
    std::string temp;
    std::int32_t build = sim::kDefaultBuildNumber;
    std::string package;  // selected package: a path of names or #id
    std::optional<std::int32_t> item;  // selected element id
    std::string scriptFile;
    std::vector<std::string> actions;
    std::uint32_t idleLimitMs = headless::kDefaultIdleLimitMs;
    std::string doorsWorld;     // a simulated DOORS world file; none: no DOORS runs
    std::string clipboardFile;  // the clipboard's text before the command
    bool showClipboard = false; // print the clipboard's text after the command
    std::string clipboardOut;   // a file that receives the clipboard's text after the command
    bool showForms = false;     // print a dialog's state as it opens and after each action on it
};

// A transfer that did not run to its end: it aborted, or a check before it ended it. The
// command line exits with a status of its own for it.
class TransferIncomplete : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
    // The command is a transfer: it fails with TransferIncomplete unless a progress window
    // reported the end of a transfer.
    void ExpectTransfer() { transferExpected_ = true; }
    // The end of a command: fails when a transfer did not complete or the script still holds
    // actions that nothing used, and prints the clipboard when asked.
    void Finish();

private:
    std::ostream& out_;
    std::unique_ptr<sim::HostModel> model_;
    std::unique_ptr<OVDoors> addin_;
    std::optional<::torvik::sim::doors::World> doors_;
    void PrintFormChange(const platform::Form& form);
    void NoteProgressWindow(const platform::Form& form);

    bool showClipboard_ = false;
    std::string clipboardOut_;
    bool showForms_ = false;
    std::map<std::string, std::vector<std::string>> shownForms_;  // the state last printed, by form
    bool transferExpected_ = false;
    int completedTransfers_ = 0;
    std::optional<std::string> incompleteTransfer_;  // the last line of a window that did not complete
};

}  // namespace torvik::cli
