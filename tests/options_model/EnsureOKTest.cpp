// The check of the stored options before use: valid text goes on at once, missing or invalid
// text is rebuilt from the defaults and the module's attributes and confirmed in the dialog.
#include <gtest/gtest.h>

#include "options_model/DoorsFixture.h"

namespace torvik {
namespace {

using testing_frame::ExpectOneMessage;
using testing_model::kCrLf;
using testing_model::kStoredHead;
using testing_model::Rules;

// Checks the steps that EnsureOK takes before the stored options are used. Valid text returns true
// at once. Otherwise the module path is settled, the defaults are merged with the module's
// attributes, the result is stored, and the options dialog asks for confirmation. A failure before
// the storing step leaves the stored text untouched. Dialog clicks are queued with Script before
// the call, because the dialog opens inside it.
const std::string kInvalidMessage = "Invalid or missing connection details.  Restoring default options.";

class EnsureOKTest : public testing_model::DoorsOptionsTest {
protected:
    // Uses a new Options each time, so the tests judge the outcome by the stored text, the
    // messages and the dialogs. With an empty path, the package's link file supplies the module.
    bool EnsureOK(const std::string& modulePath = {}) {
        Options options;
        return options.EnsureOK(Context(), Repo(), Package(), modulePath);
    }
    std::vector<headless::Event> FormsOpened() { return EventsOf("form-open"); }
    // The rules as the stored text holds them.
    std::vector<std::string> StoredRules() {
        Options options;
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(options.Load(Package()));
        return Rules(options);
    }
};

TEST_F(EnsureOKTest, ValidTextGoesOnWithoutDoors) {
    Doors();
    Link();
    const std::string text = kStoredHead + "Priority --> Status" + kCrLf;
    StoreText(text);
    EXPECT_TRUE(EnsureOK());
    EXPECT_TRUE(Doors().Runs().empty());
    // Not even a connection is opened for valid text, so the options can be used while DOORS is
    // not running.
    EXPECT_EQ(Context().DoorsApp, nullptr);
    EXPECT_TRUE(FormsOpened().empty());
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(StoredText(), text);
}

TEST_F(EnsureOKTest, MissingTextIsRebuiltSilently) {
    Doors();
    Link();
    Script("frmOptions cmdOK click");
    EXPECT_TRUE(EnsureOK());
    EXPECT_TRUE(MessageBoxes().empty());
    ASSERT_EQ(FormsOpened().size(), 1u);
    EXPECT_EQ(FormsOpened()[0].Field("form"), "frmOptions");
    // The defaults, and every other attribute of the module unmapped.
    EXPECT_EQ(StoredRules(),
              (std::vector<std::string>{"Absolute Number", "Created By --> (Tagged Value)", "Created On --> (Tagged Value)",
                                        "Last Modified On --> (Tagged Value)", "Object Identifier", "Object Level",
                                        "Object Number [: Object Heading] --> Name", "Object Parent", "Object Short Text",
                                        "Object Text --> Notes", "Object Text (Formatted)", "Priority", "Say \"hi\"",
                                        "Status"}));
}

TEST_F(EnsureOKTest, InvalidTextIsReportedAndRebuiltWithoutEarlierRules) {
    Doors();
    Link();
    // The head and the first rule are good, yet the OVNameAttr line makes the whole text invalid.
    // Nothing is salvaged from it: Priority ends up without its target Status.
    StoreText(kStoredHead + "Priority --> Status" + kCrLf + "OVNameAttr=Object Heading" + kCrLf);
    Script("frmOptions cmdOK click");
    EXPECT_TRUE(EnsureOK());
    ExpectOneMessage(MessageBoxes(), kInvalidMessage, "exclamation");
    Options stored;
    stored.Load(Package());
    EXPECT_EQ(stored.GetOVTarget(stored.FindAttribute("Priority")), "");
    EXPECT_EQ(stored.GetMapping("Object Text").Target, "Notes");
}

TEST_F(EnsureOKTest, ModulePathArgumentComesBeforeTheLinkFile) {
    Doors();
    // The link file names a module that DOORS does not have, so the call can succeed only if the
    // argument is used instead.
    WriteLinkFile(PackageGuid(), "/Project/Nope");
    // The button that saves and imports confirms the options just as OK does.
    Script("frmOptions cmdSaveAndImport click");
    EXPECT_TRUE(EnsureOK("/Project/Requirements"));
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_EQ(Doors().Runs()[0].parameter, "/Project/Requirements~1~~");
}

TEST_F(EnsureOKTest, NoModulePathStopsWithoutChange) {
    Doors();
    WriteLinkFile(PackageGuid(), "");
    EXPECT_FALSE(EnsureOK());
    ExpectOneMessage(MessageBoxes(), "Module Path not set", "critical");
    EXPECT_FALSE(StoredText().has_value());

    // Clears the first half's message, so that the count of two below belongs to the second call
    // alone.
    Desk().ClearEvents();
    const std::string invalid = kStoredHead;  // valid head, but an older key below
    StoreText(invalid + "OVNameAttr=x" + kCrLf);
    Options options;
    EXPECT_FALSE(options.EnsureOK(Context(), Repo(), Package(), ""));
    // The invalid text is reported first and the missing path after it. Although the first message
    // announces the defaults, the stored text stays as it was, because the call stops before
    // saving.
    ASSERT_EQ(MessageBoxes().size(), 2u);
    EXPECT_EQ(MessageBoxes()[0].Field("text"), kInvalidMessage);
    EXPECT_EQ(MessageBoxes()[1].Field("text"), "Module Path not set");
    EXPECT_EQ(StoredText(), invalid + "OVNameAttr=x" + kCrLf);
    EXPECT_TRUE(Doors().Runs().empty());
}

TEST_F(EnsureOKTest, FailedRefreshSavesNothing) {
    Doors();
    Link();
    EXPECT_FALSE(EnsureOK("/Project/Nope"));
    ExpectOneMessage(MessageBoxes(), "Error: Module '/Project/Nope' not found.", "critical");
    EXPECT_FALSE(StoredText().has_value());
    // The refresh comes before the dialog, so its failure means that there is nothing to confirm.
    EXPECT_TRUE(FormsOpened().empty());
}

TEST_F(EnsureOKTest, CancelInTheDialogStopsButKeepsTheRebuiltText) {
    Doors();
    Link();
    Script("frmOptions cmdCancel click");
    EXPECT_FALSE(EnsureOK());
    // The rebuilt text is saved before the dialog opens, so Cancel stops the current action
    // without undoing the save.
    ASSERT_TRUE(StoredText().has_value());
    EXPECT_TRUE(Options::IsValidText(*StoredText()));
}

}  // namespace
}  // namespace torvik
