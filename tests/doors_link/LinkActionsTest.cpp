// Linking a package with a DOORS module and unlinking it, through the host's link operations.
#include <gtest/gtest.h>

#include <filesystem>

#include "addin/OVDoors.h"
#include "common/Utilities.h"
#include "doors_link/LinkFixture.h"
#include "platform/Error.h"
#include "support/AnswerRewritingRepository.h"

namespace torvik {
namespace {

using testing_frame::ExpectOneMessage;

// Name of the tagged value, on the package's element, that holds the options of the link.
constexpr const char kOptionsTag[] = "DoorsConnection";
// Compared character for character, line end included, so any rewriting of the options shows up.
constexpr const char kStoredOptions[] = "stored options\r\n";

// Each test starts with DOORS ready and /Project/System open, and with an add-in object of its
// own. Tests that need another DOORS install it over this one.
class LinkActionsTest : public testing_link::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        InstallDoors(testing_link::kReadyWorld);
    }

    // Goes through the add-in's own entry point, as the host would. The result is -1 when the
    // package was linked and 0 when the operation was refused or cancelled.
    std::int32_t Connect(std::string guid) {
        std::int32_t id = PackageId();
        return addin.Vell_Connect(Repo(), id, guid);
    }
    std::int32_t Connect() { return Connect(PackageGuid()); }

    // Looks the package up again on each call, so the answer reflects the repository and not an
    // object the test still holds. It is null when the tag does not exist, so check it before use.
    host::TaggedValuePtr StoredOptions() {
        return Repo().PackageFromId(PackageId())->Element()->TaggedValues()->GetByName(kOptionsTag);
    }
    // The text goes into the notes, where the tests read it back; the value itself is only
    // "<memo>".
    void StoreOptions() {
        host::TaggedValuePtr options =
            Repo().PackageFromId(PackageId())->Element()->TaggedValues()->Create(kOptionsTag, "<memo>");
        options->SetNotes(kStoredOptions);
        options->Save();
    }
    // Reads the flag from the model's text dump instead of asking the package object. Only the
    // first line counts, as later lines could end in the same words; without a line feed, find
    // gives npos and the whole dump is taken.
    bool ConnectedFlag() {
        const std::string dump = Model().DumpText(PackageId());
        return dump.substr(0, dump.find('\n')).ends_with(" connected true");
    }
    // Replaces the source of the desktop's windows with one that counts and reports none. A count
    // of zero then proves that an operation ended before it looked for DOORS. Not for tests that
    // need DOORS to be found.
    void CountWindowLookups() {
        Desk().SetWindowSource([this](std::uint32_t) {
            ++windowLookups;
            return std::vector<headless::Window>{};
        });
    }

    OVDoors addin;
    int windowLookups = 0;
};

// The 100 ms let the first poll fill the list. The first fill selects the first module, so OK
// answers /Project/System without an explicit selection.
TEST_F(LinkActionsTest, LinkingWritesTheChosenModuleAndClearsTheOptions) {
    StoreOptions();
    Script("wait 100\nfrmConnect cmdOK click\n");
    EXPECT_EQ(Connect(), -1);
    EXPECT_EQ(ReadLinkModulePath(PackageGuid()), "/Project/System");
    EXPECT_FALSE(StoredOptions());
    EXPECT_TRUE(MessageBoxes().empty());
}

// The manual path needs no list and therefore no wait. /Project/Other is not a module of the
// simulated DOORS, so the path is stored without being looked up there.
TEST_F(LinkActionsTest, RelinkingReplacesTheModuleAndDiscardsTheOptions) {
    Link();
    StoreOptions();
    Script("frmConnect cmdManualConnect click\ninput /Project/Other\n");
    EXPECT_EQ(Connect(), -1);
    EXPECT_EQ(ReadLinkModulePath(PackageGuid()), "/Project/Other");
    EXPECT_FALSE(StoredOptions());
}

TEST_F(LinkActionsTest, CancellingLeavesAnEarlierLinkAndItsOptionsAlone) {
    struct Case {
        const char* what;
        const char* doorsState;
        const char* script;
    };
    const Case cases[] = {
        {"the wait for DOORS cancelled", "awaitinglogin", "wait 100\nfrmConnectProgress cmdCancel click\n"},
        {"the module dialog cancelled", "ready", "wait 100\nfrmConnect cmdCancel click\n"},
        {"the module dialog closed", "ready", "wait 100\nfrmConnect close\n"},
    };
    Link();
    StoreOptions();
    // The whole file is kept, not just its module path, so that even a rewrite with the same
    // module would be noticed.
    const std::string linkFile = ReadFile(LinkFilePath(PackageGuid()));
    for (const Case& c : cases) {
        InstallDoorsIn(c.doorsState);
        Script(c.script);
        EXPECT_EQ(Connect(), 0) << c.what;
        EXPECT_EQ(ReadFile(LinkFilePath(PackageGuid())), linkFile) << c.what;
        // An ASSERT, because the next line dereferences the pointer.
        ASSERT_TRUE(StoredOptions()) << c.what;
        EXPECT_EQ(StoredOptions()->Notes(), kStoredOptions) << c.what;
    }
    EXPECT_TRUE(MessageBoxes().empty());
}

// The lock is checked first: the user gets the message without DOORS being searched for, and no
// link file appears.
TEST_F(LinkActionsTest, ALockedPackageIsRefusedBeforeDoorsIsLookedFor) {
    CountWindowLookups();
    Model().SetPackageLocked(PackageId(), true);
    EXPECT_EQ(Connect(), 0);
    ExpectOneMessage(MessageBoxes(), "Package locked. Cannot proceed with operation.", "exclamation");
    EXPECT_EQ(windowLookups, 0);
    EXPECT_FALSE(HasLinkFile(PackageGuid()));
}

// Without the data folder the link could not be written: the user hears of the folder before
// DOORS is looked for, and the add-in passes no error to the host.
TEST_F(LinkActionsTest, ADataFolderThatCannotBeHadIsMessage139BeforeDoorsIsLookedFor) {
    // An ordinary file, used in the second pass as the application-data root: no folder can be
    // created beneath a file. The path is worked out before the desktop's settings are changed.
    const std::string file = DataFolder() + "not-a-folder";
    WriteFile(file, "");
    CountWindowLookups();
    // Failing shell first, then a shell that answers Ok but names an unusable root. Both causes
    // must end in the same single message and a result of 0.
    for (const bool shellFails : {true, false}) {
        SCOPED_TRACE(shellFails ? "the shell has no folder" : "the application-data root is a file");
        Desk().ClearEvents();
        Desk().SetAppDataStatus(shellFails ? platform::FolderStatus::Failed : platform::FolderStatus::Ok);
        if (!shellFails) Desk().SetAppDataRoot(file);
        EXPECT_EQ(Connect(), 0);
        ExpectOneMessage(MessageBoxes(), "Failed to create data folder", "critical");
    }
    EXPECT_EQ(windowLookups, 0);
}

TEST_F(LinkActionsTest, AGuidThatCannotNameALinkFileIsRefused) {
    CountWindowLookups();
    // Empty, parent folder, and names with a slash, a backslash or a colon. Joined to the data
    // folder, several of these would lead out of it or into a subfolder.
    for (const std::string guid : {"", "..", "../../outside", "{A}/x", "{A}\\x", "C:{A}"}) {
        // Unlike the lock and the data folder, this refusal reaches the caller as an error and
        // shows no message box.
        try {
            Connect(guid);
            ADD_FAILURE() << "accepted \"" << guid << "\"";
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), 5u) << guid;
            EXPECT_NE(error.Description().find("GUID"), std::string::npos) << error.Description();
        }
    }
    EXPECT_EQ(windowLookups, 0);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_TRUE(std::filesystem::is_empty(PathFromText(DataFolder())));
    // Where the link file of "../../outside" would have landed. The check of the data folder alone
    // would not notice it.
    EXPECT_FALSE(std::filesystem::exists(PathFromText(DataFolder() + "../../outside.xml")));
}

TEST_F(LinkActionsTest, UnlinkingRemovesTheLinkAndTheOptions) {
    Link();
    StoreOptions();
    // Set by the test itself, so that the flag found cleared at the end must have been cleared by
    // the unlinking.
    host::PackagePtr package = Repo().PackageFromId(PackageId());
    package->SetConnectedFlag(true);
    package->Save();
    Script("answer yes\n");

    EXPECT_TRUE(addin.Vell_Disconnect(Repo(), PackageGuid()));
    EXPECT_FALSE(HasLinkFile(PackageGuid()));
    EXPECT_FALSE(StoredOptions());
    EXPECT_FALSE(ConnectedFlag());
    const std::vector<headless::Event> reloads = HostEventsOf("reload-package");
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_EQ(reloads[0].Field("package"), std::to_string(PackageId()));
    EXPECT_EQ(addin.Vell_GetConnectedPackages(Repo()), Variant());
}

// The question comes before any change, so after a "no" the link file and the options remain and
// the host reloads nothing.
TEST_F(LinkActionsTest, UnlinkingAnsweredNoChangesNothing) {
    Link();
    StoreOptions();
    Script("answer no\n");
    EXPECT_FALSE(addin.Vell_Disconnect(Repo(), PackageGuid()));
    EXPECT_TRUE(HasLinkFile(PackageGuid()));
    ASSERT_TRUE(StoredOptions());
    EXPECT_TRUE(HostEventsOf("reload-package").empty());
}

// A host call that fails while the package is unlinked fails the operation and leaves the
// package linked; unlinking it again then completes it.
TEST_F(LinkActionsTest, UnlinkingThatTheHostFailsCanBeDoneAgain) {
    // Passes calls on to the real repository, but refuses ReloadPackage while the switch is set.
    // The refused call never reaches the base, so it leaves no reload-package event.
    struct FailingReload : testing_support::AnswerRewritingRepository {
        using AnswerRewritingRepository::AnswerRewritingRepository;
        bool fails = false;
        void ReloadPackage(std::int32_t packageId) override {
            if (fails) throw Error(0x80004005u, "Repository", "The model view is busy");
            AnswerRewritingRepository::ReloadPackage(packageId);
        }
    };
    FailingReload host(Repo());
    // Kept as functions because the fault must be set after the test's own package save. Set any
    // earlier, FailNthSave would hit that save instead of the one made by the unlinking.
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"the package's save", [this] { Model().FailNthSave(sim::SaveKind::Package, 1); }},
        {"the reload", [&host] { host.fails = true; }},
    };
    for (const auto& [what, inject] : failures) {
        SCOPED_TRACE(what);
        Link();
        StoreOptions();
        host::PackagePtr package = Repo().PackageFromId(PackageId());
        package->SetConnectedFlag(true);
        package->Save();
        inject();
        Script("answer yes\n");
        EXPECT_THROW(addin.Vell_Disconnect(host, PackageGuid()), Error);
        // The link file has to outlast both failures: unlinking a package that has none is itself
        // an error, so a retry would otherwise be impossible.
        EXPECT_TRUE(HasLinkFile(PackageGuid()));

        host.fails = false;
        Script("answer yes\n");
        EXPECT_TRUE(addin.Vell_Disconnect(host, PackageGuid()));
        EXPECT_FALSE(HasLinkFile(PackageGuid()));
        EXPECT_FALSE(StoredOptions());
        EXPECT_FALSE(ConnectedFlag());
        // One reload over both attempts. It also shows that a failed save stops the operation
        // before the host is asked to reload.
        EXPECT_EQ(HostEventsOf("reload-package").size(), 1u);
        // Both logs are emptied, the desktop's and the model's, or the next pass would count this
        // one's reload as well.
        Desk().ClearEvents();
        Model().ClearEvents();
    }
}

// A folder that has the link file's name is no link file: it stays, and so do the options.
TEST_F(LinkActionsTest, UnlinkingWithoutALinkFileFailsAndKeepsTheOptions) {
    StoreOptions();
    // The first pass finds nothing at the path, the second a folder. Both give error 53, file not
    // found, and the package is not reloaded.
    for (const bool folderInItsPlace : {false, true}) {
        if (folderInItsPlace) std::filesystem::create_directory(PathFromText(LinkFilePath(PackageGuid())));
        Script("answer yes\n");
        try {
            addin.Vell_Disconnect(Repo(), PackageGuid());
            ADD_FAILURE() << "a missing link file went unnoticed";
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), 53u);
        }
        EXPECT_TRUE(StoredOptions());
        EXPECT_TRUE(HostEventsOf("reload-package").empty());
    }
    EXPECT_TRUE(std::filesystem::is_directory(PathFromText(LinkFilePath(PackageGuid()))));
}

// A package whose GUID cannot name a link file: unlinking refuses it before asking, and the
// options action reports that it has no module path, as the import does.
TEST_F(LinkActionsTest, AGuidThatCannotNameALinkFileIsTheAddinsError) {
    // The third argument becomes the package's GUID. It has no separator, but CON is a device name
    // on Windows even with an extension, so a check for separators alone would let it through.
    const sim::CreatedPackage device = Model().CreatePackage(Model().FindPackage("Model"), "Device", "con.xml");
    try {
        addin.Vell_Disconnect(Repo(), device.guid);
        ADD_FAILURE() << "accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 5u);
        EXPECT_EQ(error.Description(), "The package GUID \"con.xml\" cannot name a link file");
    }
    EXPECT_TRUE(MessageBoxes().empty());

    // The menu action takes its package from the selection, not from an argument. Here the same
    // GUID ends in a message box instead of an error.
    Model().SelectPackage(device.id);
    addin.OV_MenuClick(Repo(), "-DOORS", "&Options");
    ExpectOneMessage(MessageBoxes(), "Module Path not set", "critical");
}

// A property name in the wrong case is answered with an empty Variant, not with an error.
TEST_F(LinkActionsTest, IconPropertyNameIsCaseSensitive) {
    EXPECT_EQ(addin.Vell_GetProperty(Repo(), PackageGuid(), "iconid"), Variant());
}

}  // namespace
}  // namespace torvik
