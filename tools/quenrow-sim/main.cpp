// quenrow-sim: runs the add-in in the stand-in world. See the README for the commands and the
// form of what it prints.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "AddinCommands.h"
#include "Arguments.h"
#include "Demo.h"
#include "FormCommands.h"
#include "LinkCommands.h"
#include "ModelCommands.h"
#include "ParseErrors.h"
#include "Session.h"
#include "TransferCommands.h"
#include "platform/Error.h"
#ifdef _WIN32
#include "win32/WindowsOptions.h"
#endif

namespace {

// The exit statuses: 0 done; 1 the command could not be carried out (its error on standard
// error); 2 the command ran but its transfer did not complete; 100 and above: the command
// line does not parse.
constexpr int kExitTransferIncomplete = 2;

// The number is padded to eight hexadecimal digits, and the source is left out when it is empty.
// Number 0x80004005 from quenrow-sim ends as "(error 80004005, quenrow-sim)"; with no source it
// ends as "(error 80004005)".
std::string DescribeError(const torvik::Error& error) {
    char number[16];
    std::snprintf(number, sizeof number, "%08X", error.Number());
    return error.Description() + " (error " + number + (error.Source().empty() ? "" : ", " + error.Source()) + ")";
}

}  // namespace

// Binds the global options to one GlobalOptions object, lets each command group add its
// subcommands, then parses. The chosen subcommand's callback runs inside the parse call, so the
// handlers at the end turn both bad command lines and failed commands into exit statuses.
int main(int argc, char** argv) {
    using namespace torvik::cli;
    // Comes before anything can be printed, including help and parse errors.
    PrepareStandardStreams();
    CLI::App app{"quenrow-sim: the Quenrow add-in in the stand-in world (a SQLite host model, a simulated "
                 "DOORS and a headless desktop). Every message box, output line, help request and "
                 "progress list is printed as one line per event."};
    app.footer("Global options go before the command: quenrow-sim --model FILE [global options] COMMAND "
               "[arguments].\nExit status: 0 done; 1 the command could not be carried out; 2 its transfer did not "
               "complete; 100 and above: the command line does not parse.");
    // The parser writes into this object and the runner reads it by reference, so it has to live
    // in main until parsing, and with it the command, is over.
    GlobalOptions options;
    app.add_option("--model", options.model,
                   "the model file (created with a root package \"Model\" when missing, which standard error says); "
                   "every command but forms needs it");
    app.add_option("--appdata", options.appData, "the application-data root (default: the model file + .appdata)");
    app.add_option("--temp", options.temp, "the temporary folder (default: a fresh folder per run)");
    // The default shown in the help is whatever GlobalOptions holds at this point. A value that
    // fails the check is a parse error, so no command runs with it.
    app.add_option("--build", options.build, "the host's build number")
        ->capture_default_str()
        ->check(WholeNumber("a build number"));
    app.add_option("--package", options.package, "the selected package: a path of names (Model/Requirements) or #id");
    app.add_option("--item", options.item, "the selected item: an element id")->check(WholeNumber("an element id"));
    app.add_option("--script", options.scriptFile, "a file of user actions, one per line");
    app.add_option("--do", options.actions,
                   "one user action (repeatable; used after the script file's; errors name it --do 1, --do 2 ...; "
                   "an action for a form that no dialog has is refused at once)");
    app.add_option("--idle-limit", options.idleLimitMs, "virtual milliseconds a dialog may wait for nothing; the run then fails, saying what it waited for")
        ->capture_default_str()
        ->check(NonNegativeNumber("a number of milliseconds"));
    app.add_option("--doors", options.doorsWorld, "a simulated DOORS world file (JSON; see docs/doors-world.md)");
    app.add_option("--generated-module", options.generatedObjects,
                   "add a generated module of N objects to DOORS, open (as quenrow-bench makes them), with 0 to 3 "
                   "links per object to others of it through the link module /Benchmark/Requirements/Satisfies");
    app.add_option("--generated-changes", options.generatedChanges,
                   "change, add and remove this fraction (0 to 1) of the generated module's objects, as quenrow-bench "
                   "does before its changed re-import (the same changes in every run)")
        ->check(Fraction("a fraction of the objects"));
    app.add_flag("--exclusive-model", options.exclusiveModel,
                 "keep the model file locked for the whole command: no file lock per save (under Wine each goes "
                 "through the Wine server), and no other process can use the file meanwhile");
    app.add_flag("--show-storage-time", options.showStorageTime,
                 "print to standard error how long the model file's SQLite took over the command (the stand-in "
                 "host's own cost, apart from the add-in's)");
    app.add_option("--clipboard", options.clipboardFile, "a file whose text is on the clipboard before the command");
    app.add_flag("--show-clipboard", options.showClipboard, "print the clipboard's text after the command");
    app.add_option("--clipboard-out", options.clipboardOut, "write the clipboard's text to a file after the command");
    app.add_flag("--show-forms", options.showForms,
                 "print a dialog's controls as it opens and whatever a scripted action changes in it");
    // Exactly one subcommand is required: none at all, or a second one, is a parse error.
    app.require_subcommand(1);
    // DOORS's module paths start with "/": never options, on Windows either.
    app.allow_windows_style_options(false);

    // Every command gets a fresh Session, built when its callback runs and the options are filled
    // in. Finish is reached only when the command returns normally; an exception skips it,
    // destroys the session and goes on to the handlers below.
    const SessionRunner run = [&options](const std::function<void(Session&)>& command) {
        Session session(options, std::cout);
        command(session);
        session.Finish();
    };
    // The groups can only declare things here, since no option has its parsed value yet. Commands
    // that need a session get the runner; the forms command gets none, which is why it works
    // without --model.
    AddModelCommands(app, run);
    AddAddinCommands(app, run);
    AddLinkCommands(app, run);
    AddTransferCommands(app, run);
    AddDemoCommand(app, run, options);
    AddFormsCommand(app);
#ifdef _WIN32
    // These options write to the same GlobalOptions, so they too must be added before the parse.
    torvik::cli::win32::AddWindowsOptions(app, options);
#endif

    try {
        // Exceptions from a command's callback, from building its Session or from Finish also come
        // out of this call.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // An empty explanation means there is no wording of our own for this error, and CLI11 then
        // reports it in its usual way below.
        if (const std::string explained = ExplainParseError(app, error); !explained.empty()) {
            std::cerr << "quenrow-sim: " << explained << '\n';
            return error.get_exit_code();
        }
        // A request for help also arrives as a ParseError; exit prints the help text and returns 0
        // for it.
        return app.exit(error);
    } catch (const TransferIncomplete& incomplete) {
        // The first handler that matches wins, so this one stands before the broader ones; behind
        // them an incomplete transfer could end with status 1 in place of 2.
        std::cerr << "quenrow-sim: " << incomplete.what() << '\n';
        return kExitTransferIncomplete;
    } catch (const torvik::Error& error) {
        // Handled ahead of std::exception so that the error's number and source are printed and
        // not just its message.
        std::cerr << "quenrow-sim: " << DescribeError(error) << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "quenrow-sim: " << error.what() << '\n';
        return 1;
    }
    // Reached only when the command and its session's Finish both completed without an exception.
    return 0;
}
