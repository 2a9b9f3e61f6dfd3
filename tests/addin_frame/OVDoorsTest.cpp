// The add-in class against the stand-in host: start-up, the menu per state, the dispatch of
// clicks and the host's link operations.
#include <gtest/gtest.h>

#include "addin/OVDoors.h"
#include "addin_frame/HostFixture.h"
#include "platform/Error.h"
#include "platform/Forms.h"

namespace torvik {
namespace {

using testing_frame::ExpectOneMessage;

// The captions are also the keys of the dispatch: a click is matched against the whole string,
// ampersand included, so changing a caption here means changing it in the add-in too.
const std::vector<std::string> kLinkedMenu = {"&Import", "Pre&view Import", "&Options", "&Locate in DOORS", "-", "&Help", "&About"};
const std::vector<std::string> kUnlinkedMenu = {"&Help", "&About"};

// The add-in has a context of its own, reached by addin.Context(). It is not the fixture's
// Context(), so a test that plants a DOORS object must use the add-in's.
class OVDoorsTest : public testing_frame::HostTest {
protected:
    // Asks for the entries below "-DOORS", the name that the top-level call answers with.
    Variant Submenu(std::string location = "TreeView") { return addin.OV_GetMenuItems(Repo(), location, "-DOORS"); }
    void Click(const std::string& item) { addin.OV_MenuClick(Repo(), "-DOORS", item); }

    OVDoors addin;
};

// Tests both sides of the limit. A refusal is an empty answer together with one message box; the
// accepted build must show none, or the count after the second call would be 2.
TEST_F(OVDoorsTest, ConnectNeedsBuild827) {
    Model().SetBuildNumber(827);
    EXPECT_EQ(addin.OV_Connect(Repo()), "Vell");
    EXPECT_TRUE(MessageBoxes().empty());

    Model().SetBuildNumber(826);
    EXPECT_EQ(addin.OV_Connect(Repo()), "");
    ExpectOneMessage(MessageBoxes(), "This add-in requires OV 7.1 build 827 or later.", "critical");
    EXPECT_EQ(MessageBoxes()[0].Field("buttons"), "ok");
}

// The tab event and the line event are checked apart, because the line must go to the same tab
// that was opened for it.
TEST_F(OVDoorsTest, PostInitializedGreetsOnTheDoorsTab) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(addin.OV_OnPostInitialized(Repo())));
    std::vector<headless::Event> tabs = HostEventsOf("output-tab");
    std::vector<headless::Event> lines = HostEventsOf("output");
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].Field("tab"), "DOORS");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Field("tab"), "DOORS");
    EXPECT_EQ(lines[0].Field("text"), "Quenrow Initialized.");
    EXPECT_EQ(lines[0].Field("id"), "-1");
}

// An empty menu name means the top level. The answer there is a single text, whereas the submenu
// is answered as a list.
TEST_F(OVDoorsTest, TopLevelAsksForTheSubmenu) {
    std::string location = "MainMenu";
    EXPECT_EQ(addin.OV_GetMenuItems(Repo(), location, ""), Variant(std::string("-DOORS")));
}

// The menu is worked out anew at each request: with the selection unchanged, writing the link file
// alone turns the short menu into the long one.
TEST_F(OVDoorsTest, SubmenuFollowsTheSelectedPackagesLink) {
    Model().SelectNothing();
    EXPECT_EQ(Submenu(), Variant(kUnlinkedMenu)) << "no package selected";

    Model().SelectPackage(PackageId());
    EXPECT_EQ(Submenu(), Variant(kUnlinkedMenu)) << "not linked";

    Link();
    EXPECT_EQ(Submenu(), Variant(kLinkedMenu));

    sim::ElementSpec spec;
    spec.name = "REQ-1";
    // The element has no link of its own; the package that contains it decides.
    Model().SelectElement(Model().CreateElement(PackageId(), spec));
    EXPECT_EQ(Submenu(), Variant(kLinkedMenu)) << "an element of the linked package";

    // The root is the parent of the linked package, so this also shows that a link does not count
    // for the packages above it.
    Model().SelectPackage(Model().FindPackage("Model"));
    EXPECT_EQ(Submenu(), Variant(kUnlinkedMenu)) << "another package";
    EXPECT_TRUE(MessageBoxes().empty());
}

// The link and the selection are in place first, so the long menu is expected at each location and
// a location that mattered would show.
TEST_F(OVDoorsTest, MenuLocationIsIgnored) {
    Link();
    Model().SelectPackage(PackageId());
    for (std::string location : {"MainMenu", "TreeView", "Diagram", "", "anything"}) {
        std::string asked = location;
        EXPECT_EQ(Submenu(location), Variant(kLinkedMenu)) << location;
        EXPECT_EQ(location, asked) << "left as the host passed it";
    }
}

TEST_F(OVDoorsTest, OtherMenuNamesAreInvalid) {
    for (const std::string name : {"-doors", "DOORS", "-DOORS ", "Help"}) {
        // ExpectOneMessage demands exactly one box, so those of the names before have to go.
        Desk().ClearEvents();
        std::string location = "TreeView";
        EXPECT_EQ(addin.OV_GetMenuItems(Repo(), location, name), Variant(std::string())) << name;
        ExpectOneMessage(MessageBoxes(), "Invalid Menu", "critical");
    }
}

// The linked, locked package makes a wrong match visible: an import let through would show the
// lock message, and help or about would leave events of their own. No event at all thus means that
// no item matched. The separator "-" is no command either.
TEST_F(OVDoorsTest, ItemsMatchExactly) {
    Link();
    Model().SelectPackage(PackageId());
    Model().SetPackageLocked(PackageId(), true);
    for (const std::string item : {"Import", "&import", "&Import ", "Help", "&HELP", "About", "-", ""}) {
        Click(item);
        EXPECT_TRUE(Desk().Events().empty()) << item;
    }
}

TEST_F(OVDoorsTest, ImportOnALockedPackageIsRefused) {
    Link();
    Model().SelectPackage(PackageId());
    Model().SetPackageLocked(PackageId(), true);
    Click("&Import");
    ExpectOneMessage(MessageBoxes(), "Package locked. Cannot proceed with operation.", "exclamation");
}

// With nothing selected the error leaves OV_MenuClick for the caller, unlike the locked package,
// which is answered with a message box.
TEST_F(OVDoorsTest, ImportWithoutASelectedPackageFailsClearly) {
    Model().SelectNothing();
    try {
        Click("&Import");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.Description(), "No package is selected in the model tree");
    }
}

TEST_F(OVDoorsTest, HelpOpensTopic1000BesideTheLibrary) {
    // The menu's name plays no part in the dispatch; the item's caption alone picks the command.
    addin.OV_MenuClick(Repo(), "ignored", "&Help");
    std::vector<headless::Event> help = EventsOf("help");
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].Field("file"), Desk().LibraryFolder() + "/OVDOORS.chm");
    EXPECT_EQ(help[0].Field("topic"), "1000");
    // The path is also kept in the add-in's context.
    EXPECT_EQ(addin.Context().helpFile, Desk().LibraryFolder() + "/OVDOORS.chm");
}

TEST_F(OVDoorsTest, AboutShowsTheVersion) {
    std::string label;
    // The label is read while the form closes, since the form may be gone once the click returns.
    // Hook and script must both be set before the click, which does not return until Esc has
    // closed the form.
    Desk().SetFormCloseHook([&](const platform::Form& form) { label = form.FindControl("Label1")->caption; });
    Script("frmAbout key {ESC}\n");
    Click("&About");
    ASSERT_EQ(EventsOf("form-open").size(), 1u);
    EXPECT_EQ(EventsOf("form-open")[0].Field("form"), "frmAbout");
    EXPECT_EQ(EventsOf("form-open")[0].Field("caption"), "Quenrow");
    EXPECT_EQ(label, "Brackwater Quenrow " + std::to_string(TORVIK_VERSION_MAJOR) + "." +
                         std::to_string(TORVIK_VERSION_MINOR) + "." + std::to_string(TORVIK_VERSION_PATCH));
}

TEST_F(OVDoorsTest, ShowHelpDoesNothing) {
    addin.OV_ShowHelp("-DOORS", "&Help");
    EXPECT_TRUE(Desk().Events().empty());
}

TEST_F(OVDoorsTest, DisconnectDropsTheDoorsObject) {
    // Does nothing on purpose: the test needs only an object to hold, to see that disconnecting
    // lets go of it.
    struct Idle : platform::DoorsAutomation {
        void SetResult(const std::string&) override {}
        std::string Result() override { return {}; }
        void RunStr(const std::string&) override {}
    };
    addin.Context().DoorsApp = std::make_shared<Idle>();
    addin.OV_Disconnect();
    EXPECT_EQ(addin.Context().DoorsApp, nullptr);
}

// The separator is added only where the folder does not already end in one.
TEST(HelpFilePath, OneSeparatorBetweenFolderAndFile) {
    const std::string sep(1, platform::kPathSeparator);
    EXPECT_EQ(HelpFilePath("lib"), "lib" + sep + "OVDOORS.chm");
    EXPECT_EQ(HelpFilePath("lib" + sep), "lib" + sep + "OVDOORS.chm");
}

// A folder that already ends in the library's name is kept as it is spelled. The match ignores
// case, so "Torvik.DLL" gets no second file name, only the icon's number.
TEST(IconReference, LibraryNameAddedUnlessTheFolderNamesADll) {
    const std::string sep(1, platform::kPathSeparator);
    EXPECT_EQ(IconReference("lib"), "lib" + sep + "Torvik.dll#101");
    EXPECT_EQ(IconReference("lib" + sep + "Torvik.DLL"), "lib" + sep + "Torvik.DLL#101");
}

// Adds nothing to the fixture; it gives the link operations a suite name of their own.
class VellTest : public OVDoorsTest {};

// Names match by exact case and length; an unknown one answers an empty Variant and raises no
// error. The icon does not depend on the package, so an empty GUID will do.
TEST_F(VellTest, PropertiesByExactName) {
    Desk().SetLibraryFolder("/opt/addins");
    EXPECT_EQ(addin.Vell_GetProperty(Repo(), PackageGuid(), "HiddenMenus"), Variant(std::int32_t{7}));
    EXPECT_EQ(addin.Vell_GetProperty(Repo(), "", "IconID"), Variant(std::string("/opt/addins/Torvik.dll#101")));
    for (const std::string name : {"iconid", "hiddenmenus", "Language", "", "IconID "})
        EXPECT_EQ(addin.Vell_GetProperty(Repo(), PackageGuid(), name), Variant()) << name;
}

TEST_F(VellTest, ViewAnswersZero) { EXPECT_EQ(addin.Vell_View(Repo(), PackageGuid(), "code"), 0); }

// Link() writes only the link file and leaves the model alone, so the file by itself makes a
// package connected. A caller must expect an empty Variant when there is none.
TEST_F(VellTest, ConnectedPackagesAreTheLinkFiles) {
    EXPECT_EQ(addin.Vell_GetConnectedPackages(Repo()), Variant()) << "empty, not an empty list";
    Link();
    EXPECT_EQ(addin.Vell_GetConnectedPackages(Repo()), Variant(std::vector<std::string>{PackageGuid()}));
}

// A refused connection answers 0, and the user learns the reason from the message.
TEST_F(VellTest, ConnectOnALockedPackageIsRefused) {
    Model().SetPackageLocked(PackageId(), true);
    std::int32_t id = PackageId();
    std::string guid = PackageGuid();
    EXPECT_EQ(addin.Vell_Connect(Repo(), id, guid), 0);
    ExpectOneMessage(MessageBoxes(), "Package locked. Cannot proceed with operation.", "exclamation");
}

TEST_F(VellTest, DisconnectAnsweredNoChangesNothing) {
    Link();
    // The answer has to be scripted before the call, which asks its question and waits for the
    // reply.
    Script("answer no\n");
    EXPECT_FALSE(addin.Vell_Disconnect(Repo(), PackageGuid()));
    ExpectOneMessage(MessageBoxes(), "Are you sure you wish to disconnect?", "exclamation");
    EXPECT_EQ(MessageBoxes()[0].Field("buttons"), "yesno");
    EXPECT_TRUE(HasLinkFile(PackageGuid()));
}

// The question comes before the lock check, so even a yes ends in a refusal: box 0 is the
// question, box 1 the lock message, and the link file stays.
TEST_F(VellTest, DisconnectOnALockedPackageIsRefused) {
    Link();
    Model().SetPackageLocked(PackageId(), true);
    Script("answer yes\n");
    EXPECT_FALSE(addin.Vell_Disconnect(Repo(), PackageGuid()));
    // ASSERT ends the test on a wrong count, so the index 1 below is never out of range.
    ASSERT_EQ(MessageBoxes().size(), 2u);
    EXPECT_EQ(MessageBoxes()[1].Field("text"), "Package locked. Cannot proceed with operation.");
    EXPECT_TRUE(HasLinkFile(PackageGuid()));
}

}  // namespace
}  // namespace torvik
