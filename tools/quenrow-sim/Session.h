// One run of the command line: the model, the desktop and the add-in, configured from the global
// options, with every event printed to standard output as it happens. The desktop and the way
// the add-in is reached belong to the platform: the headless desktop and the linked add-in on
// Linux (HeadlessSession.cpp), the real desktop and the library over COM on Windows (win32/).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AddinClient.h"
#include "sim/doors/World.h"
#include "sim/headless/Headless.h"
#include "sim/host/HostModel.h"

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
    std::size_t generatedObjects = 0;  // a generated module of this many objects, open in DOORS
    double generatedChanges = 0;       // the fraction of its objects changed, added and removed
    bool doorsProcess = false;         // the simulated DOORS runs in a process of its own (Windows: the default)
    bool exclusiveModel = false;       // the model file locked for the whole command
    bool showStorageTime = false;      // print the time that the model file's SQLite took
    bool showMemory = false;           // Windows: print the private memory at the start and at its peak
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

class Session;

// The simulated DOORS that the options ask for (--doors, --generated-module); none without either.
std::optional<::torvik::sim::doors::World> WorldFromOptions(const GlobalOptions& options);
// Whether the module dialog lists the module, so that it can be picked from the list.
bool ListsAsOpen(::torvik::sim::doors::World& world, const std::string& modulePath);
// How many times DOORS ran the script of this number.
std::size_t ScriptRuns(const ::torvik::sim::doors::World& world, int script);

// The simulated DOORS in a process of its own: what the command line asks it beside the add-in's calls.
class SeparateDoors {
public:
    virtual ~SeparateDoors() = default;
    virtual bool ListsAsOpen(const std::string& modulePath) = 0;
    virtual std::size_t ScriptRuns(int script) = 0;
    // ChangeDemoWorld (DemoWorldChanges.h) in DOORS's process.
    virtual void ChangeDemoWorld(const std::string& change) = 0;
};

// The desktop of a run, set up from the options; it shows the simulated DOORS when the run has one.
class RunDesktop {
public:
    virtual ~RunDesktop() = default;
    // User actions for the dialogs to come, after those given so far.
    virtual void AppendActions(const std::string& script) = 0;
    virtual std::size_t PendingActions() = 0;
    // Throws the ScriptError of a step that failed without raising it into the add-in's call.
    virtual void CheckFailure() = 0;
    virtual std::string ClipboardText() = 0;
    // The simulated DOORS when it runs in a process of its own; null when it runs in this one or not at all.
    virtual SeparateDoors* SeparateDoorsProcess() { return nullptr; }
};

// Defined by the platform's session file.
// Before anything is printed: lines end in a line feed, byte for byte on every platform.
void PrepareStandardStreams();
std::unique_ptr<RunDesktop> OpenRunDesktop(const GlobalOptions& options, Session& session);
std::unique_ptr<AddinClient> NewAddin(Session& session);

// The whole file; a ScriptError names the option and the file when it cannot be read.
std::string ReadRunFile(const std::string& option, const std::string& path);

// The user's actions: the --script file's, then each --do's (named "--do 1", "--do 2" ... in
// errors). A ScriptError names the first line that does not parse or names a form that no
// dialog has.
std::vector<headless::Action> UserActions(const GlobalOptions& options);

class Session {
public:
    Session(const GlobalOptions& options, std::ostream& out);
    ~Session();

    sim::HostModel& Model() { return *model_; }
    host::Repository& Repository() { return *model_->Repository(); }
    // The add-in, created at its first use as the host creates it at start-up.
    AddinClient& Addin();
    // The simulated DOORS of this process; fails when the run has none (a logic error when it runs in a process of its own).
    ::torvik::sim::doors::World& Doors();
    bool HasDoors() { return doors_.has_value() || (desktop_ && desktop_->SeparateDoorsProcess()); }
    // The same questions of DOORS wherever it runs; each fails when the run has no DOORS.
    bool DoorsListsAsOpen(const std::string& modulePath);
    std::size_t DoorsScriptRuns(int script);
    void ChangeDemoDoors(const std::string& change);
    // Fails with the advice to give --doors when the run has no DOORS.
    void RequireDoors();
    // A package named by a path of names ("Model/Requirements") or by "#" and its id; the
    // error for a reference of neither form names the argument that gave it.
    std::int32_t PackageId(const std::string& reference, const std::string& argument);
    std::ostream& Out() { return out_; }
    // Prints one event line; a list of DOORS's modules that repeats the line just printed is left out.
    void Print(const headless::Event& event);
    void Print(const std::string& kind, std::vector<std::pair<std::string, std::string>> fields);
    // An event line made elsewhere (by DOORS's own process), with its kind.
    void PrintLine(const std::string& kind, std::string line);
    // The command is a transfer: it fails with TransferIncomplete unless a progress window
    // reported the end of a transfer.
    void ExpectTransfer() { transferExpected_ = true; }
    // A progress window closed: prints its title and lines, and notes whether its transfer completed.
    void NoteProgressWindow(const std::string& title, const std::vector<std::string>& lines);
    // User actions for the dialogs to come, after those given so far.
    void AppendActions(const std::string& script) { desktop_->AppendActions(script); }
    // The end of a command: fails when a transfer did not complete or the script still holds
    // actions that nothing used, and prints the clipboard when asked.
    void Finish();

private:
    std::ostream& out_;
    // Declared in the order of their making; the add-in goes first, DOORS and the model last.
    std::optional<::torvik::sim::doors::World> doors_;
    std::unique_ptr<RunDesktop> desktop_;
    std::unique_ptr<sim::HostModel> model_;
    std::unique_ptr<AddinClient> addin_;
    bool showClipboard_ = false;
    bool showStorageTime_ = false;
    std::string clipboardOut_;
    bool transferExpected_ = false;
    int completedTransfers_ = 0;
    std::optional<std::string> incompleteTransfer_;  // the last line of a window that did not complete
    std::string lastLine_;                           // the event line printed last
};

}  // namespace torvik::cli
