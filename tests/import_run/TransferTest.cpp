// The transfer driver: its parameters, the diagram release, the foreground window, its early
// stops, and the one error handler with each of its messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "addin/OVDoors.h"
#include "common/Resources.h"
#include "common/ScriptIds.h"
#include "import_run/ImportFixture.h"
#include "sim/doors/Model.h"
#include "support/AnswerRewritingRepository.h"

namespace torvik::testing_import {
namespace {

// Two objects at the top without text or values, enough to tell a full import, which makes two
// elements, from one through a view.
constexpr const char kObjects[] = R"([{"absno": 1, "heading": "Intro"}, {"absno": 2, "heading": "Usage"}])";
// Starts with a comma because it continues the module's description after the objects. The view
// displays object 1 only, so an import through it makes a single element.
constexpr const char kViews[] = R"(, "views": [{"name": "Baseline", "displays": [1]}])";
constexpr const char kAborted[] = "Error Encountered. Process aborted.";

// Every test starts with a linked package that names no view. Tests that need another link, view
// or package replace this setup before they import.
class TransferTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(kObjects, kViews));
        LinkWithRules();
    }

    // The export script's runs in this test (the attribute refresh passes "~1~~").
    std::vector<std::string> ExportParameters() { return ScriptParameters(103); }

    // Expects the run to have ended in the error handler with exactly this one message box.
    void ExpectFailure(const std::string& text, const std::string& icon) {
        // A failed assertion leaves only this helper, not the test that called it. It also guards
        // the accesses to the first box below.
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].Field("text"), text);
        EXPECT_EQ(MessageBoxes()[0].Field("icon"), icon);
        EXPECT_EQ(MessageBoxes()[0].Field("title"), "Quenrow");
        EXPECT_EQ(Lines().back(), kAborted);
        EXPECT_TRUE(Window().closeEnabled);
    }
};

TEST_F(TransferTest, ParameterEndsInTwoTildesWithoutAView) {
    Import();
    EXPECT_EQ(ExportParameters(), (std::vector<std::string>{"/Project/Requirements~0~~"}));
    EXPECT_EQ(View().elements.size(), 2u);
}

TEST_F(TransferTest, ParameterEndsInTheViewName) {
    // Links again with the same rules plus a view, whose name then becomes the last part of the
    // parameter. Of the two objects only the displayed one arrives.
    LinkWithRules(kRules, "Baseline");
    Import();
    EXPECT_EQ(ExportParameters(), (std::vector<std::string>{"/Project/Requirements~0~Baseline"}));
    EXPECT_EQ(View().elements.size(), 1u);
}

TEST_F(TransferTest, ExportFileIsDeletedOnceRead) {
    Import();
    // The refresh of the attributes needs no script run of its own here, so the first run is the
    // export and its answer is the path of the file.
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_FALSE(FileExists(Doors().Runs()[0].answer));
}

TEST_F(TransferTest, ViewErrorAddsTheViewAdvice) {
    // Differs from the existing view "Baseline" only in its first letter: view names are matched
    // with regard to case, so DOORS reports the view as missing.
    LinkWithRules(kRules, "baseline");
    Import();
    ExpectFailure("View 'baseline' not available.\r\n\r\n" + ResString(144) + "\r\n(Error Code: 800403E8)",
                  "exclamation");
    // The run ends before "Checking OV package contents", so a failed export never gets as far as
    // reading or changing the package.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Connecting to DOORS", "Checking contents of DOORS module", kAborted}));
    EXPECT_TRUE(View().elements.empty());
}

TEST_F(TransferTest, OtherScriptErrorShowsTheTextAfterItsPrefix) {
    // Points the link at a module that the simulated DOORS does not have. Unlike the error about a
    // view, this one is shown without any added advice.
    WriteLinkFile(PackageGuid(), "/Project/Missing");
    Import();
    ExpectFailure("Module '/Project/Missing' not found.\r\n(Error Code: 800403E8)", "exclamation");
}

TEST_F(TransferTest, EmptyAnswerIsAnInvalidResponse) {
    // Replaces the script's answer, normally the path of the export file, with an empty one.
    WrapDoors([](platform::DoorsAutomation& doors, const std::string&) { doors.SetResult(""); });
    Import();
    ExpectFailure("Invalid response from DOORS\r\n(Error Code: 800403E8)", "exclamation");
}

TEST_F(TransferTest, OtherErrorsShowTheirDescriptionAndNumber) {
    // The Trash Can is the first package an import creates, so the failure hits directly after
    // "Comparing..." and before any element is made.
    Model().FailNthSave(sim::SaveKind::Package, 1);  // the Trash Can
    Import();
    ExpectFailure("Save failed: injected failure of package save 1\r\n(Error Code: 80020009)", "exclamation");
    EXPECT_EQ(Lines()[Lines().size() - 2], "Comparing...");
}

// A well-formed answer that is no answer of rows must not read as a package without imported
// elements, which would make every element again: the import stops before it saves anything.
TEST_F(TransferTest, HostAnswerThatIsNoAnswerOfRowsEndsTheImportBeforeAnySave) {
    // Fills the package first: the danger is that existing elements are overlooked, which an empty
    // package could not show.
    Import();
    ASSERT_EQ(View().elements.size(), 2u);
    const std::string before = View().Text();
    testing_support::AnswerRewritingRepository host(Repo());
    for (const int query : {sql::kSnapshotElementRange, sql::kSnapshotTaggedValues, sql::kSnapshot}) {
        const std::string sql = LoadSql(query);
        // The text before the first placeholder is the same whatever values are filled in, so it
        // identifies the query when it reaches the host.
        const std::string queryStart = sql.substr(0, sql.find("%s"));
        for (const std::string answer : {"<OVDATA/>", "<Error>Query failed: database is locked</Error>"}) {
            SCOPED_TRACE(std::to_string(query) + " answered " + answer);
            // Only the query under test gets the false answer and all others pass through
            // unchanged. The lambda refers to the variables of the loops, so it is valid only
            // within this pass and is set again in the next.
            host.rewrite = [&](std::string original) {
                return host.queries.back().starts_with(queryStart) ? answer : original;
            };
            Desk().ClearEvents();
            Model().ResetCounts();
            // `RunImport` is called directly here, to hand it the wrapped host, so the script that
            // closes the window has to be set separately.
            Script(kCloseWindow);
            RunImport(Context(), host);
            ASSERT_EQ(MessageBoxes().size(), 1u);
            const std::string text = MessageBoxes()[0].Field("text");
            EXPECT_TRUE(text.starts_with("The host's answer to the package")) << text;
            EXPECT_NE(text.find(" cannot be read: it holds no OVDATA/Dataset_0/Data\r\n(Error Code: 80004005)"),
                      std::string::npos)
                << text;
            EXPECT_EQ(Lines().back(), kAborted);
            // Even an import that changes nothing makes `kMarkSaves` saves. A sum equal to it
            // means that no element, package or other tagged value was written.
            EXPECT_EQ(Model().Counts().elementSaves + Model().Counts().taggedValueSaves +
                          Model().Counts().packageSaves,
                      kMarkSaves);
            EXPECT_EQ(View().Text(), before);
        }
    }
}

TEST_F(TransferTest, DoorsBroughtToTheFrontIsMinimised) {
    Desk().SetInitialForegroundWindow(0x2001);
    // Runs along with the DOORS script and puts another window in front of the one set above, as
    // DOORS may do while it works.
    WrapDoors([](platform::DoorsAutomation&, const std::string&) { Desk().SetForegroundWindow(0x1003); });
    Import();
    const std::vector<headless::Event> minimized = EventsOf("minimize");
    ASSERT_EQ(minimized.size(), 1u);
    // The window minimised must be the very one that came to the front, not the window the user
    // had there before.
    EXPECT_EQ(minimized[0].Field("window"), EventsOf("foreground").at(0).Field("window"));
}

TEST_F(TransferTest, NothingIsMinimisedWhenTheForegroundStays) {
    Desk().SetInitialForegroundWindow(0x2001);
    Import();
    EXPECT_TRUE(EventsOf("minimize").empty());
}

// One combination of host build and open diagram, with the release events that the import is
// expected to cause, in order.
struct DiagramCase {
    const char* name;
    std::int32_t build;
    std::int32_t diagram;
    std::vector<std::string> releases;
};

class DiagramReleaseTest : public TransferTest, public ::testing::WithParamInterface<DiagramCase> {};

TEST_P(DiagramReleaseTest, OpenDiagramIsReleasedAsTheBuildAllows) {
    Model().SetBuildNumber(GetParam().build);
    Model().SetActiveDiagram(GetParam().diagram);
    Import();
    std::vector<std::string> releases;
    // Keeps only the release events, since the host records other events during an import too.
    for (const headless::Event& event : Model().Events())
        if (event.kind.starts_with("release")) releases.push_back(event.Line());
    EXPECT_EQ(releases, GetParam().releases);
}

// Builds 810 and 811 lie on either side of the change: the older one releases the diagram by its
// number, the newer one releases all at once. Diagram 0 means that none is open, so nothing is
// released.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramReleaseTest,
    ::testing::Values(DiagramCase{"OldBuildReleasesTheOneDiagram", 810, 7, {"release-diagram diagram=7"}},
                      DiagramCase{"Build811ReleasesAll", 811, 7, {"release-all-diagrams"}},
                      DiagramCase{"NoDiagramNoRelease", 1000, 0, {}}),
    [](const ::testing::TestParamInfo<DiagramCase>& param) { return std::string(param.param.name); });

// One way of losing DOORS at one of the calls an export makes: passing the parameter, running the
// script, fetching the answer.
struct DoorsFaultCase {
    const char* name;
    ::torvik::sim::doors::FaultKind kind;
    std::uint64_t call;  // counted from the first call of the transfer: its export's SetResult
};

class DoorsFaultTest : public TransferTest, public ::testing::WithParamInterface<DoorsFaultCase> {};

// The error code is not shown: the advice to keep DOORS running is what the user needs.
TEST_P(DoorsFaultTest, LostDoorsShowsTheCommunicationMessage) {
    // The setup may already have made calls, so the number is counted on from the current total.
    // With call 2, the fault strikes the second call after this point, the script.
    Doors().AddFault(GetParam().kind, Doors().CallCount() + GetParam().call);
    Import();
    ExpectFailure(ResString(140), "exclamation");
    EXPECT_TRUE(View().elements.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoorsFaultTest,
    ::testing::Values(DoorsFaultCase{"DisconnectedAtTheParameter", ::torvik::sim::doors::FaultKind::Disconnect, 1},
                      DoorsFaultCase{"DisconnectedAtTheScript", ::torvik::sim::doors::FaultKind::Disconnect, 2},
                      DoorsFaultCase{"DisconnectedAtTheAnswer", ::torvik::sim::doors::FaultKind::Disconnect, 3},
                      DoorsFaultCase{"CallFailedAtTheScript", ::torvik::sim::doors::FaultKind::CallFailed, 2}),
    [](const ::testing::TestParamInfo<DoorsFaultCase>& param) { return std::string(param.param.name); });

class UnreadableExportTest : public TransferTest {
protected:
    // The export file is replaced by one that no repair can make readable.
    void BreakExports() {
        // `Result()` is the path of the export just written. The file is overwritten with XML
        // whose elements are never closed, while the path stays valid, so the import opens the
        // file and fails only in reading it.
        WrapDoors([this](platform::DoorsAutomation& doors, const std::string&) {
            exportFile_ = doors.Result();
            WriteFile(exportFile_, "<DoorsModule><Attributes>");
        });
    }
    // Set when the script runs, so it is empty until the import has started.
    std::string exportFile_;
};

TEST_F(UnreadableExportTest, ShowsTheSupportMessageThenOffersToBrowse) {
    BreakExports();
    // The answers are used in the order of the boxes: OK for the error message, then Yes for the
    // question whether to browse to the file.
    Import("answer ok\nanswer yes\n" + std::string(kCloseWindow));
    const std::vector<headless::Event> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const std::string text = boxes[0].Field("text");
    EXPECT_TRUE(text.starts_with("Unexpected data encountered during import:\r\n\r\nError Parsing XML Result\r\nFile: "))
        << text;
    EXPECT_TRUE(text.ends_with("\r\n(Error Code: 800403E9)\r\n\r\nFor further assistance, go to " + ResString(181) +
                               "\r\n"))
        << text;
    EXPECT_EQ(boxes[0].Field("icon"), "critical");
    EXPECT_EQ(boxes[0].Field("buttons"), "ok");
    EXPECT_EQ(boxes[0].Field("help"), "6740");
    EXPECT_EQ(boxes[1].Field("text"), "Browse to xml file?");
    EXPECT_EQ(boxes[1].Field("icon"), "question");
    EXPECT_EQ(boxes[1].Field("buttons"), "yesno");
    EXPECT_EQ(boxes[1].Field("title"), "Quenrow");
    const std::vector<headless::Event> explorer = EventsOf("explorer");
    ASSERT_EQ(explorer.size(), 1u);
    // The folder opens with the broken export selected. Unlike a file that was read successfully,
    // it is not deleted.
    EXPECT_EQ(explorer[0].Field("select"), exportFile_);
    EXPECT_EQ(Lines().back(), kAborted);
    EXPECT_TRUE(FileExists(exportFile_));  // left for the user to look at
}

TEST_F(UnreadableExportTest, SupportAddressIsTheInstallationsSettingWhenItHasOne) {
    // Must be set before the import, which then shows this address in place of the built-in text
    // 181.
    Desk().SetSetting("SupportAddress", "mailto:help@example.org");
    BreakExports();
    Import("answer ok\nanswer no\n" + std::string(kCloseWindow));
    ASSERT_FALSE(MessageBoxes().empty());
    EXPECT_TRUE(MessageBoxes()[0].Field("text").ends_with("For further assistance, go to mailto:help@example.org\r\n"));
}

TEST_F(UnreadableExportTest, NoLeavesTheFileAndDoesNothingElse) {
    BreakExports();
    Import("answer ok\nanswer no\n" + std::string(kCloseWindow));
    EXPECT_EQ(MessageBoxes().size(), 2u);
    EXPECT_TRUE(EventsOf("explorer").empty());
    EXPECT_TRUE(FileExists(exportFile_));
    EXPECT_EQ(Lines().back(), kAborted);
}

// The error handler catches every failure of the run, but a failure of the headless desktop's
// script is raised again by its first message box and so still ends the scripted run.
TEST_F(TransferTest, ScriptFailureInsideTheRunIsNotSwallowed) {
    // A refused tagged value leads to the question about excluding it, and the default script has
    // no answer for that.
    Model().RefuseTaggedValue("Priority");
    EXPECT_THROW(Import(), headless::ScriptError);  // the exclusion question has no answer
    // The failure is kept by the desktop as well as thrown, so its text can be examined after the
    // exception was caught.
    ASSERT_TRUE(Desk().Failure());
    EXPECT_NE(Desk().Failure()->find("asks a question"), std::string::npos);
}

TEST_F(TransferTest, MissingModulePathClosesTheWindowAfterMessage178) {
    for (const std::string& linkFile : {std::string(), std::string("<DoorsConnection/>")}) {
        SCOPED_TRACE(linkFile.empty() ? "no link file" : "no ModelPath");
        // Removes the link written by the setup, or by the previous pass. The first pass leaves no
        // file at all; the second writes one that is well formed but names no module.
        std::filesystem::remove(PathFromText(LinkFilePath(PackageGuid())));
        if (!linkFile.empty()) WriteFile(LinkFilePath(PackageGuid()), linkFile);
        Desk().ClearEvents();
        // The script is empty because the window closes by itself after the message. Its close
        // button was never enabled, since the transfer did not start.
        Import("");
        testing_frame::ExpectOneMessage(MessageBoxes(), "Module Path not set", "critical");
        EXPECT_EQ(Lines(), (std::vector<std::string>{"Connecting to DOORS"}));
        EXPECT_FALSE(Window().closeEnabled);
        EXPECT_TRUE(ExportParameters().empty());
    }
}

// Without the data folder no link can be read: the user hears of the folder, not of the link.
TEST_F(TransferTest, DataFolderThatCannotBeHadIsMessage139NotModulePathNotSet) {
    const std::string scratch = DataFolder() + "scratch/";
    // Prepares both obstacles: a plain file to serve as the root, and a root in which a file
    // already occupies the path of the data folder, so that the folder cannot be created.
    std::filesystem::create_directories(PathFromText(scratch + "taken/Brackwater"));
    WriteFile(scratch + "file", "not a folder");
    WriteFile(scratch + "taken/Brackwater/VellDOORS", "not a folder");
    const struct {
        const char* what;
        platform::FolderStatus status;
        std::string root;
    } cases[] = {
        {"the shell has no folder", platform::FolderStatus::Failed, ""},
        {"the application-data root is a file", platform::FolderStatus::Ok, scratch + "file"},
        {"the data folder's path is a file", platform::FolderStatus::Ok, scratch + "taken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Desk().SetAppDataStatus(c.status);
        // An empty root leaves the current one in place. In that case the failed status alone has
        // to cause the message.
        if (!c.root.empty()) Desk().SetAppDataRoot(c.root);
        Desk().ClearEvents();
        Import("");
        testing_frame::ExpectOneMessage(MessageBoxes(), "Failed to create data folder", "critical");
        EXPECT_EQ(Lines(), (std::vector<std::string>{"Connecting to DOORS"}));
        EXPECT_TRUE(ExportParameters().empty());
    }
}

// A package just linked has no stored options: they are rebuilt and shown for confirmation.
TEST_F(TransferTest, CancelledOptionsCheckClosesTheWindow) {
    const sim::CreatedPackage fresh = Model().CreatePackage(Model().FindPackage("Model"), "Fresh");
    // Writes the link file only, without storing any rules, which is the state that makes the
    // import ask for the options.
    WriteLinkFile(fresh.guid, kModulePath);
    Model().SelectPackage(fresh.id);
    Import("frmOptions cmdCancel click\n");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Connecting to DOORS"}));
    EXPECT_FALSE(Window().closeEnabled);
    // Rebuilding the options may run the script to refresh the attributes, which passes "~1~~". An
    // export would pass "~0~", so the last run, if there is one, must be a refresh.
    EXPECT_TRUE(ExportParameters().empty() || ExportParameters().back().ends_with("~1~~"));
    EXPECT_TRUE(ViewOf(fresh.id).elements.empty());
}

TEST_F(TransferTest, ConfirmedOptionsCheckGoesOnWithTheImport) {
    const sim::CreatedPackage fresh = Model().CreatePackage(Model().FindPackage("Model"), "Fresh");
    WriteLinkFile(fresh.guid, kModulePath);
    Model().SelectPackage(fresh.id);
    // Once the options are confirmed, the same run continues to its end, so the script closes the
    // import window as after any other import.
    Import("frmOptions cmdOK click\n" + std::string(kCloseWindow));
    EXPECT_EQ(Lines().back(), "");
    EXPECT_EQ(ViewOf(fresh.id).elements.size(), 2u);
}

TEST_F(TransferTest, CancelledWaitForDoorsClosesTheWindowSilently) {
    // DOORS is there but never has a database open, so the waiting window stays until the script
    // cancels it.
    InstallDoors(R"({"windows": [{"from": 0, "state": "nodatabase"}]})");
    Import("frmConnectProgress cmdCancel click\n");
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Connecting to DOORS"}));
    EXPECT_EQ(WindowsClosed(), 1u);
}

TEST_F(TransferTest, LockedPackageIsRefusedBeforeTheWindowOpens) {
    Model().SetPackageLocked(PackageId(), true);
    OVDoors addin;
    // No window may open, so the script has nothing to do. The count of closed windows below
    // confirms that none was shown.
    Script("");
    addin.OV_MenuClick(Repo(), "-DOORS", "&Import");
    testing_frame::ExpectOneMessage(MessageBoxes(), "Package locked. Cannot proceed with operation.", "exclamation");
    EXPECT_EQ(WindowsClosed(), 0u);
}

TEST_F(TransferTest, ExportFromTheMenuMakesNoLockCheck) {
    Model().SetPackageLocked(PackageId(), true);
    OVDoors addin;
    Script(kCloseWindow);
    addin.OV_MenuClick(Repo(), "-DOORS", "&Export");
    EXPECT_EQ(Window().caption, "Export Progress");
    // Other messages are allowed here, since this test is only about the one for a locked package.
    for (const std::string& text : MessageTexts()) EXPECT_NE(text, ResString(182));
}

TEST_F(TransferTest, ImportFromTheMenuRunsTheTransfer) {
    OVDoors addin;
    Script(kCloseWindow);
    addin.OV_MenuClick(Repo(), "-DOORS", "&Import");
    EXPECT_EQ(Window().caption, "Import Progress");
    EXPECT_EQ(View().elements.size(), 2u);
}

// A close before the run has ended is ignored: the run then happens, and a later close works.
TEST_F(TransferTest, CloseBoxWorksOnlyOnceTheRunEnded) {
    // The first close comes before the run and must have no effect; the wait lets the run finish,
    // and the second close then works. Exactly one closed window and two imported elements show
    // both.
    Import("frmImport close\nwait 200\nfrmImport close\n");
    EXPECT_EQ(WindowsClosed(), 1u);
    EXPECT_EQ(Lines().back(), "");
    EXPECT_EQ(View().elements.size(), 2u);
}

TEST_F(TransferTest, HelpButtonWorksBeforeAndAfterTheRun) {
    Context().helpFile = "/opt/quenrow/OVDOORS.chm";
    Import("frmImport cmdHelp click\nwait 200\nfrmImport cmdHelp click\n" + std::string(kCloseWindow));
    const std::vector<headless::Event> help = EventsOf("help");
    // Two events, one for each click: the button does not depend on the state of the run, unlike
    // the close box. Both script lines must therefore reach the help file.
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[1].Field("topic"), "6340");
    EXPECT_EQ(help[1].Field("file"), "/opt/quenrow/OVDOORS.chm");
}

TEST_F(TransferTest, EnterClosesTheWindowOnceTheRunEnded) {
    Import("wait 200\nfrmImport key {ENTER}\n");
    EXPECT_EQ(WindowsClosed(), 1u);
    EXPECT_EQ(Lines().back(), "");
}

}  // namespace
}  // namespace torvik::testing_import
