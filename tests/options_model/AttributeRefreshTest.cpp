// The attribute list follows the module's: from DOORS (RefreshDoorsAttributes) and from an
// export that an import read (RefreshDoorsAttributesFromXML).
#include <gtest/gtest.h>

#include <algorithm>

#include "common/Utilities.h"
#include "options_model/DoorsFixture.h"

namespace torvik {
namespace {

using testing_frame::ExpectOneMessage;
using testing_model::Entries;
using testing_model::Rules;
using testing_model::WithRules;
using Lines = std::vector<std::string>;

// Checks how a refresh brings the options' attribute list in line with a DOORS module. Each test
// builds an Options with known rules, calls the refresh and compares the rules afterwards. With
// DOORS, the refresh runs a script whose answer is the path of an XML export, and takes the
// attribute names from that file; the last two tests hand over a parsed document instead. New
// names join without a target, vanished names leave with their rules, and a refresh that returns
// false leaves the rules as they were.
constexpr char kModule[] = "/Project/Requirements";

class AttributeRefreshTest : public testing_model::DoorsOptionsTest {
protected:
    Options Defaults() {
        Options options;
        options.LoadDefault(Package());
        return options;
    }
};

TEST_F(AttributeRefreshTest, NewAttributesJoinOnceUnmapped) {
    Doors();
    Options options = Defaults();
    ASSERT_TRUE(options.RefreshDoorsAttributes(Context(), kModule));
    // An ASSERT, because the lines below index the first run and would read past the end of an
    // empty list.
    ASSERT_EQ(Doors().Runs().size(), 1u);
    EXPECT_EQ(Doors().Runs()[0].script, 103);
    EXPECT_EQ(Doors().Runs()[0].parameter, std::string(kModule) + "~1~~");
    EXPECT_FALSE(FileExists(Doors().Runs()[0].answer)) << "the export is deleted";

    // The second refresh finds the names of the first already listed, so the list below holds each
    // of them once.
    ASSERT_TRUE(options.RefreshDoorsAttributes(Context(), kModule));
    options.SortMappings();
    // These 14 entries cover the 15 names of the export: Object Heading has no entry of its own
    // because it is the second half of the Object Number rule.
    EXPECT_EQ(Rules(options),
              (Lines{"Absolute Number", "Created By --> (Tagged Value)", "Created On --> (Tagged Value)",
                     "Last Modified On --> (Tagged Value)", "Object Identifier", "Object Level",
                     "Object Number [: Object Heading] --> Name", "Object Parent", "Object Short Text",
                     "Object Text --> Notes", "Object Text (Formatted)", "Priority", "Say \"hi\"", "Status"}));
    // The fixed rules are never compared: "Field Position", which no module has, stays.
    EXPECT_EQ(options.At(4).Attr, "Field Position");
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(AttributeRefreshTest, VanishedAttributesLeaveWithTheirRules) {
    Doors();
    // One rule for each outcome: Priority is in the module and keeps its rule, Gone is dropped
    // with a notice, Gone Too has no target and goes silently, Vanished is the missing first half
    // of a pair, and Deleted the missing second half.
    Options options = WithRules({"Priority --> Status", "Gone --> Alias", "Gone Too", "Vanished [: Status] --> Version",
                                 "Object Text [- Deleted] --> Phase"});
    Lines notices;
    // The callback must be set before the refresh, which reports dropped rules through it. It
    // holds a reference to the local list, so the list has to outlive the refresh.
    options.Notice = [&notices](const std::string& line) { notices.push_back(line); };
    ASSERT_TRUE(options.RefreshDoorsAttributes(Context(), kModule));
    // Each dropped rule is named whole; an unmapped name goes without a word.
    EXPECT_EQ(notices, (Lines{"The rule \"Gone --> Alias\" is dropped: the DOORS module no longer has its attribute",
                              "The rule \"Vanished [: Status] --> Version\" is dropped: the DOORS module no longer "
                              "has its attribute"}));
    options.SortMappings();
    // A combined rule whose first attribute went is split and its partner stays; one whose
    // second attribute went keeps its rule.
    EXPECT_NE(options.FindAttribute("Status"), 0);
    // Status stays in the list but does not inherit the target Version from the rule it was part
    // of.
    EXPECT_EQ(options.GetOVTarget(options.FindAttribute("Status")), "");
    EXPECT_EQ(options.GetMapping("Object Text").Target, "Phase");
    EXPECT_EQ(options.GetMapping("Priority").Target, "Status");
    for (std::string gone : {"Gone", "Gone Too", "Vanished"}) EXPECT_EQ(options.FindAttribute(gone), 0) << gone;
    // The field that the vanished rule used is free again.
    const Lines unused = options.GetUnusedOVFields();
    EXPECT_NE(std::find(unused.begin(), unused.end(), "Alias"), unused.end());
    EXPECT_NE(std::find(unused.begin(), unused.end(), "Version"), unused.end());
}

TEST_F(AttributeRefreshTest, SecondHalfOfACombinedRuleIsNotAddedAgain) {
    Doors();
    Options options = WithRules({"Priority [: Status] --> Name"});
    ASSERT_TRUE(options.RefreshDoorsAttributes(Context(), kModule));
    EXPECT_EQ(options.FindAttribute("Status"), options.FindAttribute("Priority"));
    // The fixed rules end at index 4. The export has 15 names, and Status shares the entry of
    // Priority, which leaves 14 entries: the last index is 18. A separate entry for Status would
    // make it 19.
    EXPECT_EQ(options.LastIndex(), 4 + 14);
}

TEST_F(AttributeRefreshTest, ReloadingTheDefaultsDropsEveryEarlierRule) {
    Doors();
    Options options = Defaults();
    options.AddMapping("Priority --> Status");
    options.AddMapping("Object Text --> Alias");
    options.RestrictToView = "Kept";
    // The last argument asks for the default rules to be loaded again before the module's names
    // are merged in. Without it, both rules added above would stay, since the module has their
    // attributes.
    ASSERT_TRUE(options.RefreshDoorsAttributes(Context(), kModule, true));
    EXPECT_EQ(options.GetOVTarget(options.FindAttribute("Priority")), "");
    // Object Text is back from Alias to its default target.
    EXPECT_EQ(options.GetMapping("Object Text").Target, "Notes");
    // Object Heading is found here through the second half of the Object Number rule, whose target
    // is Name.
    EXPECT_EQ(options.GetMapping("Object Heading").Target, "Name") << "every default rule stays";
    // The reload replaces the rules only; the view setting is not part of them.
    EXPECT_EQ(options.RestrictToView, "Kept");
}

TEST_F(AttributeRefreshTest, ScriptErrorIsShownAndChangesNothing) {
    Doors();
    // The module has no attribute Gone, so this rule would disappear if the refresh went on after
    // the error.
    Options options = WithRules({"Gone --> Alias"});
    EXPECT_FALSE(options.RefreshDoorsAttributes(Context(), "/Project/Nope"));
    ExpectOneMessage(MessageBoxes(), "Error: Module '/Project/Nope' not found.", "critical");
    EXPECT_EQ(MessageBoxes()[0].Field("buttons"), "ok");
    EXPECT_EQ(Rules(options), (Lines{"Gone --> Alias"}));
}

TEST_F(AttributeRefreshTest, ErrorAnswerInAnyCase) {
    // The word is recognised at the start of the answer in any mix of cases, with or without text
    // after it. The whole answer then becomes the message, unchanged.
    for (std::string answer : {"error: lower case", "ERROR", "ErRoR somewhere"}) {
        // Events add up over the loop, and the check below expects exactly one message for each
        // answer.
        Desk().ClearEvents();
        AnswerAlways(answer);
        Options options = WithRules({"A --> Name"});
        EXPECT_FALSE(options.RefreshDoorsAttributes(Context(), kModule)) << answer;
        ExpectOneMessage(MessageBoxes(), answer, "critical");
        EXPECT_EQ(Rules(options), (Lines{"A --> Name"}));
    }
}

TEST_F(AttributeRefreshTest, DoorsUnavailableIsFalseWithoutAMessage) {
    // Queued before the refresh, because the connection dialog opens inside that call. Cancelling
    // it ends the refresh with false and no message box.
    Script("frmConnectProgress cmdCancel click");
    Options options = WithRules({"A --> Name"});
    EXPECT_FALSE(options.RefreshDoorsAttributes(Context(), kModule));
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Rules(options), (Lines{"A --> Name"}));
}

TEST_F(AttributeRefreshTest, AnswerThatIsNoExportChangesNothing) {
    const std::string notXml = Desk().TempFolder() + "not-xml.txt";
    WriteFile(notXml, "Err... something else");
    const std::string noAttributes = Desk().TempFolder() + "no-attributes.xml";
    WriteFile(noAttributes, "<DoorsModule><Objects/></DoorsModule>");
    struct Case {
        std::string answer;
        std::string messageStart;
        bool fileStays;
    };
    // Each row gives the script's answer, the start of the expected message and whether the
    // answered file is still there afterwards. A file that is not XML stays on disk, while an XML
    // export without an attribute list is deleted and its path opens the message.
    const std::vector<Case> cases = {
        {Desk().TempFolder() + "missing.xml", "Cannot read the file", false},
        {"", "Cannot read the file", false},
        {notXml, "", true},
        {noAttributes, noAttributes, false},
    };
    for (const Case& c : cases) {
        Desk().ClearEvents();
        AnswerAlways(c.answer);
        Options options;
        options.LoadDefault(Package());
        const std::vector<MappingEntry> before = Entries(options);
        EXPECT_FALSE(options.RefreshDoorsAttributes(Context(), kModule, true)) << c.answer;
        ASSERT_EQ(MessageBoxes().size(), 1u) << c.answer;
        EXPECT_EQ(MessageBoxes()[0].Field("icon"), "critical");
        EXPECT_TRUE(MessageBoxes()[0].Field("text").starts_with(c.messageStart)) << MessageBoxes()[0].Field("text");
        // The row for the file that is not XML has an empty message start, which fits any text, so
        // this line makes sure that the user is told something.
        EXPECT_FALSE(MessageBoxes()[0].Field("text").empty());
        EXPECT_EQ(Entries(options), before) << c.answer;
        if (!c.answer.empty()) {
            EXPECT_EQ(FileExists(c.answer), c.fileStays) << c.answer;
        }
    }
}

TEST_F(AttributeRefreshTest, FromXmlComparesNamesExactly) {
    auto document = platform::CreateXmlDocument();
    ASSERT_TRUE(document->LoadXml(R"(<DoorsModule><Attributes>)"
                                  R"(<Attribute Name="Say &quot;hi&quot;" ID="12"/><Attribute Name="it's" ID="13"/>)"
                                  R"(<Attribute Name="priority" ID="14"/></Attributes></DoorsModule>)"));
    // The double quote and the apostrophe must match as plain characters. Priority differs from
    // the module's "priority" in case alone, so it counts as vanished: its rule goes, and the
    // lower-case name joins unmapped.
    Options options = WithRules({"Say \"hi\" --> Name", "it's --> Notes", "Priority --> Status"});
    EXPECT_TRUE(options.RefreshDoorsAttributesFromXML(*document));
    options.SortMappings();
    EXPECT_EQ(Rules(options), (Lines{"Say \"hi\" --> Name", "it's --> Notes", "priority"}));
}

TEST_F(AttributeRefreshTest, FromXmlWithoutAttributeListChangesNothing) {
    // The second text has an Attributes element, but under another root, so it does not count as a
    // module's list.
    for (std::string xml : {"<DoorsModule><Objects/></DoorsModule>", "<Other><Attributes/></Other>"}) {
        auto document = platform::CreateXmlDocument();
        ASSERT_TRUE(document->LoadXml(xml));
        Options options;
        options.LoadDefault(Package());
        // This rule is not among the defaults. If the reload asked for below happened before the
        // attribute list was found, the rule would be lost and the comparison would fail.
        options.AddMapping("Priority --> Status");
        const std::vector<MappingEntry> before = Entries(options);
        EXPECT_FALSE(options.RefreshDoorsAttributesFromXML(*document, true)) << xml;
        EXPECT_EQ(Entries(options), before) << xml;
    }
    // This variant shows no message box of its own; the return value is what tells the caller of
    // the failure.
    EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
}  // namespace torvik
