// How the options dialog closes: what each way returns, what it saves and which view it
// takes; and the menu's Options action around it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "addin/OVDoors.h"
#include "options_dialogs/DialogFixture.h"
#include "platform/Error.h"

namespace torvik::testing_options {
namespace {

using ::testing::ElementsAre;

// Priority gets the target Status before the dialog closes.
constexpr char kMapPriority[] =
    "frmOptions lvMappings select Priority\n"
    "frmOptions cmdMap click\n"
    "frmMapWizard lstTarget select Status\n"
    "frmMapWizard cmdNext click\n";

// Replaces the last entry of kImportedRules, which works only while Priority closes that sorted
// list. An attribute sorting after it would make back() overwrite the wrong rule.
std::vector<std::string> RulesWithPriorityMapped() {
    std::vector<std::string> rules = kImportedRules;
    rules.back() = "Priority --> Status";
    return rules;
}

// storedView is read only when saved is true. A cancelled case leaves it empty, because the
// expected text is then the one stored before the dialog opened.
struct CloseCase {
    std::string name;
    std::string closing;  // the dialog's last actions
    std::int32_t result;
    bool saved;
    std::string storedView;  // when saved
};

class OptionsClose : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(OptionsClose, ReturnsItsResultAndSavesUnlessCancelled) {
    // The stored text has no view line and leaves Priority unmapped, so both edits made by the
    // script show up in the comparison below.
    StoreOptions(OptionsText(kImportedRules));
    // The blanks around Review belong to the typed text, yet the saving cases expect plain
    // "Review". The closing action comes last, after the wizard has finished its mapping.
    EXPECT_EQ(ShowDialog(std::string(kMapPriority) + "frmOptions cmbViews type  Review \n" + GetParam().closing),
              GetParam().result);
    // A cancelled dialog must also drop the mapping that the wizard had already completed, not
    // just the typed view.
    EXPECT_EQ(StoredOptions(), GetParam().saved ? OptionsText(RulesWithPriorityMapped(), GetParam().storedView)
                                                : OptionsText(kImportedRules));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OptionsClose,
    ::testing::Values(CloseCase{"OK", "frmOptions cmdOK click\n", kOptionsOK, true, "Review"},
                      CloseCase{"Enter", "frmOptions key {ENTER}\n", kOptionsOK, true, "Review"},
                      CloseCase{"SaveAndImport", "frmOptions cmdSaveAndImport click\n", kOptionsSaveAndImport, true,
                                "Review"},
                      CloseCase{"Cancel", "frmOptions cmdCancel click\n", kOptionsCancel, false, ""},
                      CloseCase{"Esc", "frmOptions key {ESC}\n", kOptionsCancel, false, ""},
                      // the close box keeps the rules but not the text of the view box
                      CloseCase{"CloseBox", "frmOptions close\n", kOptionsOK, true, ""}),
    CaseName{});

struct ViewCase {
    std::string name;
    std::string storedView;
    std::string typing;  // a cmbViews action, or nothing
    std::string savedView;
};

// Each case stores a view, optionally types another and presses OK. The rules stay the same
// throughout, so a difference in the text can come only from the view line.
class ViewBox : public DialogTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewBox, OKStoresTheTrimmedViewAndStandardViewAsNone) {
    // An empty storedView makes OptionsText leave out the RestrictToView line altogether.
    StoreOptions(OptionsText(kImportedRules, GetParam().storedView));
    // With no typing the script holds just the OK click, which checks that the view shown on
    // opening is saved back as it was.
    const std::string typing = GetParam().typing.empty() ? "" : "frmOptions cmbViews " + GetParam().typing + "\n";
    ShowDialog(typing + "frmOptions cmdOK click\n");
    EXPECT_EQ(StoredOptions(), OptionsText(kImportedRules, GetParam().savedView));
}

// "Standard view" is matched by exact case: typed that way it removes the stored line, while
// "standard view" is stored as a view name. A bare "type" clears the box, which also stores no
// view. The blank inside "Headings only" survives the trimming.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewBox,
    ::testing::Values(ViewCase{"StandardViewAsOpened", "", "", ""},
                      ViewCase{"StoredViewAsOpened", "Review", "", "Review"},
                      ViewCase{"TypedWithBlanks", "", "type   Headings only  ", "Headings only"},
                      ViewCase{"StandardViewTyped", "Review", "type Standard view", ""},
                      ViewCase{"Emptied", "Review", "type", ""},
                      ViewCase{"OtherCaseIsAView", "", "type standard view", "standard view"}),
    CaseName{});

// Goes through the add-in's menu instead of ShowDialog, so the inherited dialog pointer stays null
// here. Tests judge the outcome by stored text, messages and events.
class OptionsAction : public DialogTest {
protected:
    void Click(const std::string& item) { addin.OV_MenuClick(Repo(), "-DOORS", item); }
    OVDoors addin;
};

TEST_F(OptionsAction, ValidOptionsGoStraightToTheDialog) {
    StoreOptions(OptionsText(kImportedRules));
    Script(std::string(kMapPriority) + "frmOptions cmdOK click\n");
    Click("&Options");
    // ShowDialog makes this check itself; a script run through the menu needs it spelled out.
    EXPECT_EQ(Desk().PendingActions(), 0u);
    EXPECT_EQ(StoredOptions(), OptionsText(RulesWithPriorityMapped()));
    EXPECT_TRUE(MessageBoxes().empty());
}

// The marking of suspect relationships: off for a text of today, stored after the mapping
// section (where the older readers stop) when the box is ticked, gone again when cleared.
TEST_F(DialogTest, TheSuspectBoxShowsAndStoresTheLinksMarking) {
    const std::string today = OptionsText(kImportedRules);
    StoreOptions(today);
    EXPECT_EQ(ShowDialog("frmOptions cmdCancel click\n"), kOptionsCancel);
    EXPECT_EQ(ShowDialog("frmOptions cmdOK click\n"), kOptionsOK);
    EXPECT_EQ(StoredOptions(), today) << "a text of today loads and saves unchanged";

    // The setting is preceded by an empty line, which is why the expected text has an extra CR LF
    // before MarkSuspect.
    ShowDialog("frmOptions chkMarkSuspect click\nfrmOptions cmdOK click\n");
    EXPECT_EQ(StoredOptions(), today + "\r\nMarkSuspect=1\r\n");
    // A fresh Options object reads the package, so this proves the stored line loads without help
    // from the dialog.
    Options loaded;
    loaded.Load(Package());
    EXPECT_TRUE(loaded.MarkSuspect);

    ShowDialog("frmOptions chkMarkSuspect keyclick\nfrmOptions cmdCancel click\n");
    EXPECT_EQ(StoredOptions(), today + "\r\nMarkSuspect=1\r\n") << "Cancel keeps it";
    // Cancel left the box's stored state ticked, so this key click clears it again. The empty line
    // has to go together with the setting.
    ShowDialog("frmOptions chkMarkSuspect keyclick\nfrmOptions cmdOK click\n");
    EXPECT_EQ(StoredOptions(), today);
}

TEST_F(OptionsAction, SaveAndImportImportsWithTheRulesJustSaved) {
    InstallDoors(R"({"modules": [{"path": "/Demo/Requirements", "prefix": "REQ", "open": true,
                     "attributes": [{"name": "Priority"}],
                     "objects": [{"absno": 1, "text": "Start fast", "values": {"Priority": "High"}}]}]})");
    StoreOptions(OptionsText(kImportedRules));
    // The import form opens after the options dialog has closed, and the script must close it too.
    Script(std::string(kMapPriority) + "frmOptions cmdSaveAndImport click\nfrmImport cmdClose click\n");
    Click("&Options");
    EXPECT_EQ(Desk().PendingActions(), 0u);
    // The CR LF on both sides makes this match a whole line.
    EXPECT_THAT(*StoredOptions(), ::testing::HasSubstr("\r\nPriority --> Status\r\n"));
    std::shared_ptr<host::Collection<host::Element>> elements = Package()->Elements();
    // Stops the test here when the import made no element, before GetAt(0) is reached.
    ASSERT_EQ(elements->Count(), 1);
    // High can reach Status only through the rule just saved, since the options stored at the
    // start left Priority unmapped.
    EXPECT_EQ(elements->GetAt(0)->Get(host::ElementField::Status), "High");
}

TEST_F(OptionsAction, StopsWhenTheOptionsCannotBeMadeReady) {
    // Overwrites the module path that SetUp wrote to the link file.
    WriteLinkFile(PackageGuid(), "");
    Click("&Options");
    EXPECT_THAT(MessageTexts(), ElementsAre("Module Path not set"));
    EXPECT_TRUE(EventsOf("form-open").empty());
    // No options were stored in this test, so an empty result shows that the failed action left
    // none behind.
    EXPECT_EQ(StoredOptions(), std::nullopt);
}

TEST_F(OptionsAction, NeedsASelectedPackage) {
    Model().SelectNothing();
    EXPECT_THROW(Click("&Options"), Error);
    EXPECT_TRUE(EventsOf("form-open").empty());
}

}  // namespace
}  // namespace torvik::testing_options
