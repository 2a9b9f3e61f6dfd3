// The options text in the package: Save, Load, LoadDefault, Clear and the validity test.
#include <gtest/gtest.h>

#include "options_model/OptionsFixture.h"
#include "platform/Error.h"

namespace torvik {
namespace {

using testing_frame::ExpectOneMessage;
using testing_model::kCrLf;
using testing_model::kStoredHead;
using testing_model::Entries;
using testing_model::Rules;
using Lines = std::vector<std::string>;

// The cases drive an Options object through its storage calls and check what ends up in the notes
// of the package's DoorsConnection tagged value. LoadDefault or Load fills the list and ties the
// object to a package, which Save needs. Save then writes the head, an optional view line with a
// blank line, and the sorted rules. A second object loads that text to show that nothing was lost.
// The fixture's StoreText sets texts that Save would not produce itself.
const Lines kDefaultRules = {"Created By --> (Tagged Value)", "Created On --> (Tagged Value)",
                             "Last Modified On --> (Tagged Value)", "Object Number [: Object Heading] --> Name",
                             "Object Text --> Notes"};
const std::string kInvalidMessage = "Invalid or missing connection details.  Restoring default options.";

// Each line gets its own line break, the last one too, as in the stored text. An empty list gives
// an empty string, so the head alone can stand for a text without rules.
std::string Text(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + kCrLf;
    return text;
}

class OptionsStorageTest : public testing_model::OptionsTest {};

TEST_F(OptionsStorageTest, LoadWithoutTextChangesNothing) {
    Options options;
    // The view is set beforehand to show that a Load which finds no text leaves the object as it
    // was. The list stays empty too: not even the four fixed rules are added.
    options.RestrictToView = "Chapter 1";
    EXPECT_FALSE(options.Load(Package()));
    EXPECT_EQ(options.LastIndex(), 0);
    EXPECT_EQ(options.RestrictToView, "Chapter 1");
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(OptionsStorageTest, SaveWritesTheDefaultsLineByLine) {
    Options options;
    options.LoadDefault(Package());
    options.Save();
    EXPECT_EQ(StoredText(), kStoredHead + Text(kDefaultRules));
    EXPECT_EQ(ConnectionValue()->Value(), "<memo>") << "created as a memo";

    // The new rule is appended to the list but is expected as the first rule of the text, because
    // Save writes the rules in sorted order.
    options.AddMapping("Absolute Number");
    options.Save();
    EXPECT_EQ(StoredText(), kStoredHead + Text({"Absolute Number"}) + Text(kDefaultRules));
    int named = 0;
    auto values = Package()->Element()->TaggedValues();
    // Each comparison adds 0 or 1. The values are counted by hand because GetByName would hide a
    // second value of the same name.
    for (int index = 0; index < values->Count(); ++index) named += values->GetAt(index)->Name() == "DoorsConnection";
    EXPECT_EQ(named, 1) << "the second Save writes the same tagged value";
}

TEST_F(OptionsStorageTest, UnchangedTextIsNotWrittenAgain) {
    Options options;
    options.LoadDefault(Package());
    options.Save();
    // Zeroing the counts after the first Save makes the later zero speak for the second Save
    // alone.
    Model().ResetCounts();
    Model().SetPackageLocked(PackageId(), true);  // a write would now be refused
    options.Save();
    EXPECT_EQ(Model().Counts().taggedValueSaves, 0);
    options.AddMapping("Absolute Number");
    EXPECT_THROW(options.Save(), Error) << "a changed text is written, and the lock refuses it";
}

TEST_F(OptionsStorageTest, ViewIsStoredUnlessEmptyOrStandard) {
    // Expectations for one view: what Save puts between head and rules, and what a new object
    // reads back. The standard name is compared with its exact case, so "standard view" is stored
    // like any other view. Spaces around a view are kept.
    struct Case {
        std::string view;
        std::string viewLines;  // what stands between the head and the rules
        std::string readBack;
    };
    const std::vector<Case> cases = {
        {"", "", ""},
        {"Standard view", "", ""},
        {"standard view", "RestrictToView=standard view\r\n\r\n", "standard view"},
        {"Chapter 1", "RestrictToView=Chapter 1\r\n\r\n", "Chapter 1"},
        {" padded ", "RestrictToView= padded \r\n\r\n", " padded "},
        // One line holds the view: a line break would cut the rules off.
        {"Two\r\nLines", "RestrictToView=Two\r\n\r\n", "Two"},
    };
    // The passes share one package, so each Save must also replace the view lines that the pass
    // before left behind.
    for (const Case& c : cases) {
        Options options;
        options.LoadDefault(Package());
        options.RestrictToView = c.view;
        options.Save();
        EXPECT_EQ(StoredText(), kStoredHead + c.viewLines + Text(kDefaultRules)) << c.view;

        // A new object starts with an empty view. This matters because Load leaves the field alone
        // when the text has no view line, so a reused object could show an old value.
        Options loaded;
        ASSERT_TRUE(loaded.Load(Package()));
        EXPECT_EQ(loaded.RestrictToView, c.readBack) << c.view;
        EXPECT_EQ(Rules(loaded), kDefaultRules) << c.view;
    }
}

TEST_F(OptionsStorageTest, RuleThatLooksLikeAViewLineStaysARule) {
    // The bare head is a valid text without rules. Loading it ties the object to the package and
    // leaves just the fixed rules, so the two rules below are the whole stored list.
    StoreText(kStoredHead);
    Options options;
    ASSERT_TRUE(options.Load(Package()));
    options.AddMapping("Zeta");
    // Added second, this rule still sorts before "Zeta" and becomes the first one written. Save
    // therefore puts an empty view line and a blank line ahead of it.
    options.AddMapping("RestrictToView=Old --> Notes");
    options.Save();
    // Without a view the first rule would be the fourth line, where Load looks for the view.
    EXPECT_EQ(StoredText(), kStoredHead + "RestrictToView=" + kCrLf + kCrLf + Text({"RestrictToView=Old --> Notes", "Zeta"}));

    Options loaded;
    loaded.Load(Package());
    EXPECT_EQ(loaded.RestrictToView, "");
    EXPECT_EQ(Rules(loaded), Rules(options));
}

TEST_F(OptionsStorageTest, ValidityOfStoredTexts) {
    // A text is valid when it splits into at least four lines and no line from the fourth on
    // starts with "OVNameAttr=". The wording of the first three lines is not compared. The head
    // ends in two line breaks, so it splits into four pieces, the last one empty, while a text
    // with one break less has three and fails. The key is matched with its exact case and at the
    // very start of the line, so a leading space is enough to pass.
    struct Case {
        std::string text;
        bool valid;
        Lines rules;  // after Load, when valid
    };
    const std::string h1 = testing_model::kHeader1, h2 = testing_model::kHeader2;
    const std::vector<Case> cases = {
        {"", false, {}},
        {h1 + kCrLf + h2 + kCrLf, false, {}},
        {h1 + kCrLf + h2 + kCrLf + "A", false, {}},
        // Exactly four lines, the fourth empty: valid, and no rules.
        {kStoredHead, true, {}},
        {kStoredHead + "A", true, {"A"}},
        {"OVNameAttr=x" + kCrLf + kCrLf + kCrLf + "A", true, {"A"}},
        {kStoredHead + "OVNameAttr=Name", false, {}},
        {kStoredHead + "A" + kCrLf + "OVNameAttr=Name" + kCrLf, false, {}},
        {kStoredHead + "ovnameattr=Name", true, {"ovnameattr=Name"}},
        {kStoredHead + " OVNameAttr=Name", true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Options::IsValidText(c.text), c.valid) << c.text;
        StoreText(c.text);
        // Messages of the previous pass are dropped, since an invalid text must raise exactly one
        // of its own.
        Desk().ClearEvents();
        Options options;
        options.RestrictToView = "Kept";
        // Load returns true for invalid texts as well: it reports them and falls back to the
        // defaults. False means that there is no stored text at all, which differs from an empty
        // one.
        EXPECT_TRUE(options.Load(Package()));
        if (c.valid) {
            EXPECT_TRUE(MessageBoxes().empty()) << c.text;
            EXPECT_EQ(Rules(options), c.rules) << c.text;
        } else {
            ExpectOneMessage(MessageBoxes(), kInvalidMessage, "exclamation");
            EXPECT_EQ(MessageBoxes()[0].Field("buttons"), "ok");
            EXPECT_EQ(Rules(options), kDefaultRules) << c.text;
        }
        // None of these texts has a view line, so the view set before Load survives, even when the
        // defaults are restored.
        EXPECT_EQ(options.RestrictToView, "Kept");
        EXPECT_EQ(options.At(1).Attr, "Object Identifier");
    }
}

TEST_F(OptionsStorageTest, ViewLineOnlyAsTheFourthLine) {
    // The line after the view line is passed over whatever it holds, because Save puts a blank
    // line there. The rule written in that place is therefore lost, and "A" is the first one read.
    StoreText(kStoredHead + "RestrictToView=Chapter 1" + kCrLf + "Skipped --> Name" + kCrLf + "A" + kCrLf);
    Options options;
    options.Load(Package());
    EXPECT_EQ(options.RestrictToView, "Chapter 1");
    EXPECT_EQ(Rules(options), (Lines{"A"}));

    // With a rule on the fourth line, the same key further down is an ordinary attribute name
    // without a target.
    StoreText(kStoredHead + "A" + kCrLf + "RestrictToView=Chapter 2" + kCrLf + "restrictToView=x" + kCrLf);
    Options later;
    later.Load(Package());
    EXPECT_EQ(later.RestrictToView, "");
    EXPECT_EQ(Rules(later), (Lines{"A", "RestrictToView=Chapter 2", "restrictToView=x"}));
}

TEST_F(OptionsStorageTest, BlankLineEndsTheRules) {
    // A line of spaces counts as blank, so the rule for "C" is not read, and the next Save drops
    // it from the text. Load also trims and sorts: "  B  " comes first in the text but second in
    // the list.
    StoreText(kStoredHead + "  B  " + kCrLf + "A --> Name" + kCrLf + "   " + kCrLf + "C --> Notes" + kCrLf);
    Options options;
    options.Load(Package());
    EXPECT_EQ(Rules(options), (Lines{"A --> Name", "B"}));
    options.Save();
    EXPECT_EQ(StoredText(), kStoredHead + Text({"A --> Name", "B"}));
}

TEST_F(OptionsStorageTest, UnmappedAttributesSurviveAndFixedRulesAreNeverWritten) {
    Options options;
    options.LoadDefault(Package());
    options.AddMapping("Priority");
    options.AddMapping("Absolute Number");
    options.Save();
    EXPECT_EQ(StoredText()->find("Object Identifier"), std::string::npos);
    EXPECT_EQ(StoredText()->find("Field Position"), std::string::npos);

    Options loaded;
    loaded.Load(Package());
    // Whole entries are compared, in order. This holds because Save sorts the object's own list,
    // where "Priority" was added before "Absolute Number", and not just the text.
    EXPECT_EQ(Entries(loaded), Entries(options));
    EXPECT_EQ(loaded.GetOVTarget(loaded.FindAttribute("Priority")), "");
}

TEST_F(OptionsStorageTest, LoadDefaultKeepsTheView) {
    Options options;
    options.RestrictToView = "Chapter 1";
    options.AddFixedMappings();
    options.AddMapping("Priority --> Status");
    options.LoadDefault(Package());
    EXPECT_EQ(options.RestrictToView, "Chapter 1");
    // The old list is replaced, not extended: four fixed rules and five defaults make 9, and the
    // rule for "Priority" is gone.
    EXPECT_EQ(options.LastIndex(), 9);
    EXPECT_EQ(Rules(options), kDefaultRules);
}

TEST_F(OptionsStorageTest, ClearRemovesOnlyTheOptionsText) {
    Options options;
    options.Clear(Package()) /* nothing to remove */;

    auto values = Package()->Element()->TaggedValues();
    auto other = values->Create("Other", "x");
    other->Save();
    options.LoadDefault(Package());
    options.Save();
    ASSERT_TRUE(StoredText().has_value());

    options.Clear(Package());
    EXPECT_FALSE(StoredText().has_value());
    // The collection is fetched again so that the count does not rest on one taken before Clear.
    auto after = Package()->Element()->TaggedValues();
    ASSERT_EQ(after->Count(), 1);
    EXPECT_EQ(after->GetAt(0)->Name(), "Other");
    Options loaded;
    EXPECT_FALSE(loaded.Load(Package()));
}

TEST_F(OptionsStorageTest, SaveNeedsALinkedPackage) {
    Options options;
    // Filling the list does not name a package; LoadDefault and Load are the calls here that
    // receive one.
    options.AddFixedMappings();
    EXPECT_THROW(options.Save(), Error);
}

}  // namespace
}  // namespace torvik
