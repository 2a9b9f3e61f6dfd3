// End-to-end runs of quenrow-sim: what a person sees, and the clear errors for bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs the quenrow-sim program through the shell and checks its exit status and what it printed.
// Each test has a temporary folder of its own, and the model file in it is what carries state from
// one run to the next. Tests therefore build up their state in order: create a package, link it to
// a module, confirm the options, then make the run they are about. Exit status 0 means success, 1
// a command that could not be carried out, 2 a transfer that did not complete, and 100 or above a
// command line that does not parse.
struct SimRun {
    int exitCode = 0;
    std::string out;  // standard output and standard error, in that order
};

// Gives a test its folder and the helpers that build a command, run it and read back its output.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of the tests from other trees on the machine apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quenrow-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise bring its old model
        // file into this test.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // SetUp does not create this file; the first run of the program does.
    std::string Model() const { return (folder_ / "model.db").string(); }

    // Waits for the run to end before it reads the output. Every call writes to the same two
    // files, so the result holds copies that a later call does not change.
    SimRun Sim(const std::string& arguments) const {
        // std::system returns a wait status, not the exit code: on Linux an exit with 1 comes back
        // as 256, and WEXITSTATUS turns it into 1 again.
        const int status = std::system(SimCommand(arguments, "").c_str());
        return {WEXITSTATUS(status), Output("")};
    }
    // The shell command of a run whose output goes to files named after `run`.
    std::string SimCommand(const std::string& arguments, const std::string& run) const {
        // The arguments go into the command as shell text, so the caller has to quote what holds
        // blanks, "&" or "#". The --model option stands first because global options are accepted
        // only before the command.
        return std::string(QUENROW_SIM) + " --model '" + Model() + "' " + arguments + " >'" + Path(run + "out.txt") +
               "' 2>'" + Path(run + "err.txt") + "'";
    }
    std::string Output(const std::string& run) const { return Read(Path(run + "out.txt")) + Read(Path(run + "err.txt")); }

    // Binary mode writes the CR LF of a mapping template unchanged.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

private:
    // A file that is missing reads as empty, so a run that wrote nothing shows up as a failed text
    // match.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path folder_;
};

TEST_F(CommandLine, DemonstrationTellsTheWholeStory) {
    const SimRun run = Sim(std::string("--doors '") + DEMO_WORLD + "' demo");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Each text is looked for in the whole output, so this proves that the lines are there but not
    // their order.
    for (const char* line : {
             "kind text=Vell",
             "vell-connect result=-1",
             "menu-item menu=-DOORS text=\"&Import\"",
             "progress-line text=\"   SR1: New\"",
             "progress-line text=\"   SR6:\"",
             "progress-line text=\"    ... Priority: High --> Medium\"",
             "progress-line text=\"   1-2: Archived\"",
             "progress-line text=\"   1-2: Restored\"",
             "progress-line text=\"*** Import Complete ***\"",
             "doors-located module=\"/EasyStart/Requirements/System Requirements\" object=1",
         })
        EXPECT_THAT(run.out, HasSubstr(line));
}

TEST_F(CommandLine, ModelIsSetUpAndDumped) {
    // A new model file already holds Model, so a package can be created below it at once.
    EXPECT_THAT(Sim("create-package Model Reqs").out, HasSubstr("package id=2"));
    EXPECT_EQ(Sim("create-element Model/Reqs R1 --field Notes=hello --tag 'Object Identifier=SR1'").exitCode, 0);
    const SimRun dump = Sim("dump Model/Reqs");
    EXPECT_THAT(dump.out, HasSubstr("\"R1\""));
    EXPECT_THAT(dump.out, HasSubstr("tagged \"Object Identifier\" value \"SR1\""));
}

// Build 827 is the first that gets the Vell kind; 826 gets an empty one. Both sides of the limit
// are tested.
TEST_F(CommandLine, MenuFollowsTheHostBuild) {
    EXPECT_THAT(Sim("--build 826 start").out, HasSubstr("kind text=\"\""));
    EXPECT_THAT(Sim("--build 827 start").out, HasSubstr("kind text=Vell"));
}

// The two runs are separate processes, so the clipboard passes between them as a file:
// --clipboard-out writes it and --clipboard reads it. Both packages have to be linked first.
TEST_F(CommandLine, TemplateIsCopiedFromOneLinkAndPastedIntoAnother) {
    const std::string doors = std::string("--doors '") + DEMO_WORLD + "' ";
    Sim("create-package Model A");
    Sim("create-package Model B");
    ASSERT_EQ(Sim(doors + "--package Model/A link '/EasyStart/Requirements/System Requirements'").exitCode, 0);
    ASSERT_EQ(Sim(doors + "--package Model/B link '/EasyStart/Requirements/User Requirements'").exitCode, 0);
    // The first cmdOK click answers the options dialog that comes up because the package has no
    // options yet. The remaining steps act on the dialog that the options action then opens, where
    // Priority is mapped before the rules are copied.
    const SimRun copy = Sim(doors + "--package Model/A --clipboard-out '" + Path("template.txt") + "' " +
                            "--do 'frmOptions cmdOK click' --do 'frmOptions lvMappings select Priority' "
                            "--do 'frmOptions cmdMap click' --do 'frmMapWizard lstTarget select Priority' "
                            "--do 'frmMapWizard cmdNext click' --do 'frmOptions cmdMappings click' "
                            "--do 'frmOptions mnuMappings choose &Copy' --do 'frmOptions cmdOK click' options");
    ASSERT_EQ(copy.exitCode, 0) << copy.out;
    const SimRun paste = Sim(doors + "--package Model/B --clipboard '" + Path("template.txt") + "' " +
                             "--do 'frmOptions cmdOK click' --do 'frmOptions cmdMappings click' "
                             "--do 'frmOptions mnuMappings choose Paste' --do 'frmOptions cmdOK click' options");
    ASSERT_EQ(paste.exitCode, 0) << paste.out;
    // The rule is read back in a run of its own, so it must have been stored in the model. The
    // line breaks on both sides make sure it is a whole line.
    EXPECT_THAT(Sim("options-text Model/B").out, HasSubstr("\r\nPriority --> Priority\r\n"));
}

// One command line that must be refused, with a part of the message it must print.
struct BadInput {
    const char* name;
    const char* arguments;
    const char* message;
    int exitCode = 1;  // the command could not be carried out; 100 and above: it does not parse
};

// Combines the fixture's folder and helpers with one BadInput per test.
class CommandLineRefuses : public CommandLine, public ::testing::WithParamInterface<BadInput> {};

TEST_P(CommandLineRefuses, WithAClearErrorAndItsExitStatus) {
    const SimRun run = Sim(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.out;
    EXPECT_THAT(run.out, HasSubstr(GetParam().message));
}

// Faults found while the command line is parsed end with 105, 106 or 109; those found later end
// with the default 1. Script steps are counted from 1, so a fault in the second --do is told as
// "--do 2" even when the first was accepted. '#abc' is quoted because the shell would otherwise
// take it for a comment.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        BadInput{"UnknownPackage", "--package Model/Nope menu", "No package \"Nope\""},
        BadInput{"ScriptLineThatDoesNotParse", "--do 'frmAbout' click '&About'",
                 "--do 1: expected <form> <control> <verb>: frmAbout"},
        BadInput{"EachDoIsNamedByItsNumber", "--do 'answer yes' --do 'frmAbout cmdOK' click '&About'",
                 "--do 2: expected a verb after the control"},
        BadInput{"FormThatNoDialogHas", "--do 'answer yes' --do 'frmNope cmdOK click' click '&About'",
                 "--do 2: frmNope cmdOK click: no dialog is named frmNope; the dialogs are frmAbout, frmConnect, "
                 "frmConnectProgress, frmImport, frmOptions, frmMapWizard"},
        BadInput{"GlobalOptionAfterTheCommand", "menu --idle-limit 5",
                 "--idle-limit is a global option: give it before the command", 109},
        BadInput{"MisspeltCommand", "imprt", "no command is named \"imprt\": did you mean import?", 106},
        BadInput{"UnknownControl", "--do 'frmAbout cmdNope click' click '&About'", "has no control cmdNope"},
        BadInput{"ActionLeftUnused", "--do 'answer yes' menu", "left unused"},
        BadInput{"DialogLeftOpen", "click '&About'", "form frmAbout is left open"},
        BadInput{"LinkWithoutDoors", "--package Model link /x", "needs a simulated DOORS"},
        BadInput{"PackageIdThatIsNoNumber", "--package '#abc' menu",
                 "--package #abc: expected a path of names (Model/Requirements) or # and a package id (#2)"},
        BadInput{"PackageArgumentWithoutId", "dump '#'", "package #: expected a path of names"},
        BadInput{"ItemThatIsNoNumber", "--item abc menu", "--item: abc is not an element id: expected a whole number",
                 105},
        BadInput{"NegativeIdleLimit", "--idle-limit -5 menu", "--idle-limit: -5 is not a number of milliseconds", 105},
        BadInput{"GeneratedChangesAboveOne", "--generated-changes 2 menu",
                 "--generated-changes: 2 is not a fraction of the objects: expected a number from 0 to 1", 105},
        BadInput{"UnknownField", "create-element Model R --field Nope=1",
                 "--field Nope=1: Nope is not an element field: expected one of Name, Alias", 105},
        BadInput{"UnreadableScript", "--script /nonexistent/script menu", "--script /nonexistent/script: cannot read"}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

// Two imports of one package started together: the one that holds the package's mark writes,
// the other is refused before it writes anything, and each object has one element.
TEST_F(CommandLine, TwoImportsOfOnePackageAtOnceMakeEachElementOnce) {
    // The size matters: with a small module one import could be over before the other begins, and
    // both would then succeed.
    const std::string generated = "--generated-module 5000 --package Model/Reqs ";
    Sim("create-package Model Reqs");
    ASSERT_EQ(Sim(generated + "link '/Benchmark/Requirements/Generated Requirements'").exitCode, 0);
    // The options' rebuild confirms the defaults, then the options action shows them.
    ASSERT_EQ(Sim(generated + "--do 'frmOptions cmdOK click' --do 'frmOptions cmdOK click' options").exitCode, 0);
    // Each import runs in a background subshell with its own file prefix, so the outputs do not
    // mix. The subshell stores the exit code in a file because a plain wait does not pass it on.
    const std::string both = "(" + SimCommand(generated + "import", "a-") + "; echo $? >'" + Path("a-status") + "') & (" +
                             SimCommand(generated + "import", "b-") + "; echo $? >'" + Path("b-status") + "') & wait";
    // This 0 only says that the shell itself ran; the results of the imports are in the status
    // files.
    ASSERT_EQ(std::system(both.c_str()), 0);
    std::vector<std::string> outputs;
    // Either import may be the one that gets the mark, so the statuses are compared without regard
    // to order.
    std::multiset<std::string> statuses;
    for (const std::string run : {"a-", "b-"}) {
        std::ifstream status(Path(run + "status"));
        std::string code;
        status >> code;
        statuses.insert(code);
        // Only the refused import's output is kept; it must show the message box and no new
        // object.
        if (code == "2") outputs.push_back(Output(run));
    }
    EXPECT_EQ(statuses, (std::multiset<std::string>{"0", "2"}));
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_THAT(outputs[0], HasSubstr("msgbox text=\"Another import of this package, begun "));
    EXPECT_THAT(outputs[0], Not(HasSubstr(": New")));

    const std::string dump = Sim("dump Model/Reqs").out;
    // The set and the counter together find duplicates: one object imported twice would give 5001
    // elements but still 5000 identifiers.
    std::set<std::string> identifiers;
    std::size_t elements = 0;
    for (std::size_t at = dump.find("tagged \"Object Identifier\" value \""); at != std::string::npos;
         at = dump.find("tagged \"Object Identifier\" value \"", at + 1)) {
        ++elements;
        // The 7 is the length of the text up to and including the opening quote. For value "SR1"
        // the start falls on the S, and the next quote ends the identifier after three characters.
        const std::size_t start = dump.find("value \"", at) + 7;
        identifiers.insert(dump.substr(start, dump.find('"', start) - start));
    }
    EXPECT_EQ(elements, 5000u);
    EXPECT_EQ(identifiers.size(), 5000u);
    // Nothing of this name may be left in the package once both runs have ended.
    EXPECT_THAT(dump, Not(HasSubstr("DoorsImport")));
    // A further import must not be held up by the earlier two, and must find every object already
    // there.
    const SimRun again = Sim(generated + "import");
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_THAT(again.out, HasSubstr("progress-line text=\"   0 new\""));
}

// The changed generated module is the same in every run: a tenth of 300 objects added and as
// many archived, and then nothing more to do; the host's storage time is told on request.
TEST_F(CommandLine, GeneratedChangesChangeTheModuleAlikeInEveryRun) {
    // A tenth of 300 objects is 30, which gives the 30 new and 30 archived expected below.
    const std::string generated = "--generated-module 300 --package Model/Reqs ";
    Sim("create-package Model Reqs");
    ASSERT_EQ(Sim(generated + "link '/Benchmark/Requirements/Generated Requirements'").exitCode, 0);
    // The first import has no stored options, so the options dialog must be answered; the later
    // imports run without that step.
    ASSERT_EQ(Sim(generated + "--do 'frmOptions cmdOK click' import").exitCode, 0);
    const SimRun changed = Sim(generated + "--generated-changes 0.1 --show-storage-time import");
    EXPECT_EQ(changed.exitCode, 0) << changed.out;
    EXPECT_THAT(changed.out, HasSubstr("progress-line text=\"   30 new\""));
    EXPECT_THAT(changed.out, HasSubstr("progress-line text=\"   30 archived\""));
    EXPECT_THAT(changed.out, HasSubstr("storage: the model file's SQLite took "));
    // The same fraction must produce the same module again. If the changes differed from run to
    // run, this import would report new or changed objects.
    const SimRun again = Sim(generated + "--generated-changes 0.1 import");
    EXPECT_THAT(again.out, HasSubstr("progress-line text=\"   0 new\""));
    EXPECT_THAT(again.out, HasSubstr("progress-line text=\"   0 changed\""));
}

// The module dialog lists open formal modules only: any other module is typed in.
TEST_F(CommandLine, LinkTypesInAnOpenModuleThatIsNotFormal) {
    Sim("create-package Model Reqs");
    Write("world.json", R"({"modules": [{"path": "/P/Notes", "type": "Descriptive", "open": true}]})");
    // The short idle limit ends the run after half a second if a dialog is left waiting. The input
    // box in the output shows that the path was typed in and not picked from the list.
    const SimRun run = Sim("--doors '" + Path("world.json") + "' --package Model/Reqs --idle-limit 500 link /P/Notes");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("inputbox "));
    EXPECT_THAT(run.out, HasSubstr("vell-connect result=-1"));
}

// Starts each test with the package Model/Reqs linked to a module of the demonstration world, but
// without options and not yet imported.
class LinkedCommandLine : public CommandLine {
protected:
    void SetUp() override {
        // Must come first, because the runs below need the folder it creates.
        CommandLine::SetUp();
        Sim("create-package Model Reqs");
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with an
        // unlinked package.
        ASSERT_EQ(Sim(Doors() + "link '/EasyStart/Requirements/System Requirements'").exitCode, 0);
    }
    // Ends in a blank so that further options or the command can be appended directly.
    static std::string Doors() { return std::string("--doors '") + DEMO_WORLD + "' --package Model/Reqs "; }
};

// With nothing scripted for its Close button, the progress window closes at the end of the run.
TEST_F(LinkedCommandLine, ImportWithoutACloseClickCompletes) {
    // The click confirms the options dialog of a first import; the progress window gets no step.
    const SimRun run = Sim(Doors() + "--do 'frmOptions cmdOK click' import");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("progress-line text=\"*** Import Complete ***\""));
    EXPECT_THAT(run.out, HasSubstr("doors-export module=\"/EasyStart/Requirements/System Requirements\" file="));
}

TEST_F(LinkedCommandLine, TransferThatDidNotCompleteHasAnExitStatusOfItsOwn) {
    // The options are stored by this import, so the next one goes straight to the transfer and
    // fails there for want of the module.
    ASSERT_EQ(Sim(Doors() + "--do 'frmOptions cmdOK click' import").exitCode, 0);
    // This world holds only /P/Other, so the module the package is linked to is not in it.
    Write("other-world.json", R"({"modules": [{"path": "/P/Other", "open": true}]})");
    const SimRun aborted = Sim("--doors '" + Path("other-world.json") + "' --package Model/Reqs import");
    EXPECT_EQ(aborted.exitCode, 2) << aborted.out;
    EXPECT_THAT(aborted.out, HasSubstr("the transfer did not complete; the last line of its progress window: "
                                       "\"Error Encountered. Process aborted.\""));
    // An import that stops because its package has no link ends with 2 as well, not with 1.
    Sim("create-package Model Unlinked");
    const SimRun unlinked = Sim(std::string("--doors '") + DEMO_WORLD + "' --package Model/Unlinked import");
    EXPECT_EQ(unlinked.exitCode, 2) << unlinked.out;
    EXPECT_THAT(unlinked.out, HasSubstr("msgbox text=\"Module Path not set\""));
}

// A module that DOORS never opens: the dialog waits for the row until the idle limit, then the
// run says so; DOORS's list, read again ten times a second, is printed once.
TEST_F(LinkedCommandLine, RowThatNeverAppearsIsToldAtTheIdleLimitWithoutTheListRepeated) {
    // No --idle-limit is given, so the default of 60000 ms applies, and the message must repeat
    // the step that was waiting.
    const SimRun run = Sim(Doors() + "--do 'frmConnect List1 select /No/Such' vell-connect");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("form frmConnect is left open: no row \"/No/Such\" appeared in List1 within the "
                                   "idle limit of 60000 ms (--do 1: frmConnect List1 select /No/Such)"));
    // Ten readings a second over 60 seconds make about 600 lists; a single one may be printed.
    std::size_t lists = 0;
    for (std::size_t at = run.out.find("doors-list-modules "); at != std::string::npos;
         at = run.out.find("doors-list-modules ", at + 1))
        ++lists;
    EXPECT_EQ(lists, 1u) << run.out;
}

// The link command answers the module dialog itself; a refused link is told as such.
TEST_F(LinkedCommandLine, LinkOfALockedPackageSaysThePackageIsNotLinked) {
    Sim("create-package Model Locked");
    Sim("lock Model/Locked");
    // The lock stops the command before the module dialog is answered. The answers that link
    // prepared for it must not be reported as unused steps, since the user never wrote them.
    const SimRun run = Sim(std::string("--doors '") + DEMO_WORLD + "' --package Model/Locked link '/P/M'");
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("msgbox text=\"Package locked. Cannot proceed with operation.\""));
    EXPECT_THAT(run.out, HasSubstr("the package is not linked: Vell_Connect answered 0"));
    EXPECT_THAT(run.out, Not(HasSubstr("left unused")));
}

// The order of the two runs matters: the first creates the model file, and the second finds it and
// must stay silent.
TEST_F(CommandLine, NewModelFileIsToldOnStandardError) {
    const std::string told = "--model names no file: a new model file was created";
    EXPECT_THAT(Sim("menu").out, HasSubstr(told));
    EXPECT_THAT(Sim("menu").out, Not(HasSubstr(told)));
}

// Menu texts are matched with their "&", so Import does not find "&Import". This is told to the
// user but is not an error, and the exit status stays 0.
TEST_F(LinkedCommandLine, ClickOnATextThatIsNotOnTheMenuIsTold) {
    const SimRun run = Sim(Doors() + "click Import");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("\"Import\" is not on the menu; its items are: \"&Import\" \"Pre&view Import\" \"&Options\""));
}

TEST_F(LinkedCommandLine, DumpSaysWhetherThePackageIsLinked) {
    EXPECT_THAT(Sim("dump Model/Reqs").out,
                HasSubstr("link linked=true module=\"/EasyStart/Requirements/System Requirements\""));
    // The link belongs to the package itself: Model contains the linked package but is not linked.
    EXPECT_THAT(Sim("dump Model").out, HasSubstr("link linked=false"));
}

// The add-in shows nothing when it does not ask DOORS; the command line gives the true reason.
TEST_F(LinkedCommandLine, LocateSaysWhyDoorsShowedNothing) {
    // Runs locate, which must end with 0 even when nothing is shown, and returns the output from
    // the reason onwards. If there is no such line it returns the whole output, so the failed
    // match shows what was printed.
    const auto reason = [this](const std::string& arguments) {
        const SimRun run = Sim(Doors() + arguments + "locate");
        EXPECT_EQ(run.exitCode, 0) << run.out;
        const std::size_t at = run.out.find("doors-located object=none reason=");
        return at == std::string::npos ? run.out : run.out.substr(at);
    };
    // From here on each step removes one obstacle and the next reason comes up: no options, no
    // element selected, no rule, no stored value. The steps cannot be reordered.
    EXPECT_THAT(reason(""), HasSubstr("the selected package has no link options"));
    ASSERT_EQ(Sim(Doors() + "--do 'frmOptions cmdOK click' import").exitCode, 0);
    EXPECT_THAT(reason(""), HasSubstr("the selection is not an element (--item)"));
    const std::string dump = Sim("dump Model/Reqs").out;
    const std::size_t element = dump.find("\n  element ");
    ASSERT_NE(element, std::string::npos) << dump;
    // The 11 is the length of the searched text: a line break, two blanks, "element" and a blank.
    // The id runs from there to the next blank.
    const std::string item = "--item " + dump.substr(element + 11, dump.find(' ', element + 11) - element - 11) + " ";
    // The default rules map no "Absolute Number".
    EXPECT_THAT(reason(item), HasSubstr("DOORS was not asked: no rule maps \\\"Absolute Number\\\""));
    // The pasted template adds the missing rule, but the elements get the tagged value only with
    // the next import, which is why the following reason is a different one.
    Write("rule.txt", "Orvane Mapping Template\r\nAbsolute Number --> (Tagged Value)\r\n");
    ASSERT_EQ(Sim(Doors() + "--clipboard '" + Path("rule.txt") +
                  "' --do 'frmOptions cmdMappings click' --do 'frmOptions mnuMappings choose &Paste' "
                  "--do 'frmOptions cmdOK click' options")
                  .exitCode,
              0);
    EXPECT_THAT(reason(item), HasSubstr("the element holds no \\\"Absolute Number\\\" tagged value"));
    // Now that the rule exists, this import stores the number in the elements, and the same
    // element can be located.
    ASSERT_EQ(Sim(Doors() + "import").exitCode, 0);
    const SimRun located = Sim(Doors() + item + "locate");
    EXPECT_THAT(located.out, HasSubstr("doors-located module=\"/EasyStart/Requirements/System Requirements\" object="));
}

// Every dialog, every control and what the user can do with it; the page in docs is this list.
TEST_F(CommandLine, FormsListsEveryDialogWithItsControls) {
    const SimRun run = Sim("forms");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    for (const char* line : {"form name=frmConnect caption=\"DOORS Connection\" actions=\"key close\"",
                             "control form=frmConnect name=List1 kind=\"list box\" caption=\"\" actions=\"select dblclick\"",
                             "control form=frmImport name=cmdClose kind=button caption=Close actions=\"click keyclick press\"",
                             "control form=frmOptions name=mnuMappingsCopy kind=menu caption=\"&Copy\" menu=mnuMappings",
                             "form name=frmMapWizard", "form name=frmAbout", "form name=frmConnectProgress"})
        EXPECT_THAT(run.out, HasSubstr(line));
    // The page is read from the source tree and compared byte for byte, so any change to a dialog
    // or control needs the page to be generated again.
    std::ifstream page(std::string(SOURCE_DIR) + "/docs/forms.md", std::ios::binary);
    EXPECT_EQ(Sim("forms --markdown").out, std::string(std::istreambuf_iterator<char>(page), {}))
        << "docs/forms.md is out of date: run scripts/update-docs.sh";
}

TEST_F(LinkedCommandLine, ShowFormsPrintsADialogAsItOpensAndWhatAnActionChanges) {
    // The first click answers the dialog shown for the missing options; the selection and the
    // cancel act on the one the options action opens.
    const SimRun run = Sim(Doors() + "--show-forms --do 'frmOptions cmdOK click' --do 'frmOptions lvMappings select Priority' "
                                     "--do 'frmOptions cmdCancel click' options");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_THAT(run.out, HasSubstr("form-state form=frmOptions caption=Options"));
    EXPECT_THAT(run.out, HasSubstr("control-state form=frmOptions control=cmdRemove kind=button caption=\"&Remove\" "
                                   "enabled=false visible=true"));
    // The index is the row's place among the default rules, so it changes when a rule is added or
    // removed before Priority.
    EXPECT_THAT(run.out, HasSubstr("row form=frmOptions control=lvMappings index=11 text=Priority selected=true"));
}

TEST_F(CommandLine, FileThatIsNotAModelIsRefusedAndLeftAlone) {
    // Takes the place of the model file before the first run, so the program opens it instead of
    // creating one.
    Write("model.db", "not a model");
    const SimRun run = Sim("menu");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr("is not a model file"));
    // Reading the file back shows that the refusal left its content as it was.
    std::ifstream in(Model());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a model");
}

TEST_F(CommandLine, ClickOnAControlThatStaysDisabledEndsTheRun) {
    Sim("create-package Model Reqs");
    // With no modules there is nothing to select, so the OK button stays disabled and the click
    // waits until the idle limit.
    Write("empty-world.json", R"({"modules": []})");
    const SimRun run = Sim("--doors '" + Path("empty-world.json") + "' --package Model/Reqs --idle-limit 500 " +
                           "--do 'frmConnect cmdOK click' vell-connect");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, HasSubstr("form frmConnect is left open"));
    EXPECT_THAT(run.out, HasSubstr("frmConnect cmdOK click"));
    // What the user would see of the dialog that waits.
    EXPECT_THAT(run.out, HasSubstr("control-state form=frmConnect control=cmdOK kind=button caption=OK enabled=false"));
    // The dialog was never answered, so the connect call must not report a result.
    EXPECT_THAT(run.out, Not(HasSubstr("vell-connect result")));
}

}  // namespace
