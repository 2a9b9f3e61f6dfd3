// The mapping wizard: its steps, Back, the kept list and separator, the targets on offer and
// the mapping line it answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "addin_frame/FrameFixture.h"
#include "options/MappingLine.h"
#include "options/Options.h"
#include "options/frmMapWizard.h"

namespace torvik {
namespace {

using ::testing::ElementsAre;

// Options in memory: the fixed rules and one entry per line, sorted.
Options OptionsWith(const std::vector<std::string>& rules) {
    Options options;
    // The fixed mappings go in first, then the caller's rules; sorting comes last so that it
    // covers both.
    options.AddFixedMappings();
    for (const std::string& rule : rules) options.AddMapping(rule);
    options.SortMappings();
    return options;
}

// Notes is taken; every other attribute is free.
const std::vector<std::string> kRules = {"Absolute Number", "Created On", "Object Heading",
                                         "Object Identifier", "Object Number", "Object Text --> Notes"};
// Listed in the order the wizard offers them, which is not alphabetical. Tests compare the whole
// list, so the order matters.
const std::vector<std::string> kFreeFields = {"Name",     "Alias",  "Status", "Difficulty", "Priority",
                                              "Author",   "KeyWords", "Phase", "Version"};

// Runs the wizard directly on options held in memory, without the options dialog or a stored
// package.
class WizardTest : public testing_frame::FrameTest {
protected:
    // Runs a wizard on that attribute with the script (lines for frmMapWizard, without the form
    // name) and answers its line; the wizard stays for a look at its controls.
    std::string Run(const std::string& attribute, bool combine, const std::vector<std::string>& actions) {
        std::string script;
        for (const std::string& action : actions) script += "frmMapWizard " + action + "\n";
        Script(script);
        // The wizard is given the attribute's position in the sorted options, looked up at this
        // moment. A test that wants other rules must therefore replace options before it calls
        // Run.
        wizard = std::make_unique<frmMapWizard>(options, static_cast<std::int16_t>(options.FindAttribute(attribute)),
                                                combine);
        // Set before DoWizard, because help is requested while the wizard is running.
        wizard->helpFile = helpFile;
        std::string line = wizard->DoWizard();
        // Actions left over mean that the wizard closed earlier than the script expected.
        EXPECT_EQ(Desk().PendingActions(), 0u);
        return line;
    }

    Options options = OptionsWith(kRules);
    std::unique_ptr<frmMapWizard> wizard;
    std::string helpFile;  // the one the options dialog hands its wizard
};

TEST_F(WizardTest, MapOffersTaggedValueFirstThenTheFreeFields) {
    // The script selects nothing, so the answer shows that the first target is already selected
    // when the list appears.
    EXPECT_EQ(Run("Created On", false, {"cmdNext click"}), "Created On --> (Tagged Value)");
    std::vector<std::string> expected{"(Tagged Value)"};
    expected.insert(expected.end(), kFreeFields.begin(), kFreeFields.end());
    EXPECT_EQ(wizard->lstTarget.items, expected);
    EXPECT_EQ(wizard->caption, "Configure attribute mapping");
    EXPECT_EQ(wizard->lblPrompt.caption,
              "Select either (Tagged Value) or the name of an OV Property to which Created On should be imported:");
    // Plain mapping has a single step, so the first button press is also the last.
    EXPECT_EQ(wizard->cmdNext.caption, "&Finish");
    EXPECT_FALSE(wizard->cmdBack.enabled) << "mapping never goes back";
    EXPECT_TRUE(wizard->lstTarget.visible);
    EXPECT_FALSE(wizard->lstExtra.visible || wizard->txtSep.visible || wizard->lblSep.visible);
}

TEST_F(WizardTest, ObjectIdentifierIsOfferedOnlyTheElementFields) {
    // The identifier becomes a tagged value in any case, so the list leaves that entry out and
    // starts with the free fields.
    EXPECT_EQ(Run("Object Identifier", false, {"lstTarget select Alias", "cmdNext click"}),
              "Object Identifier --> Alias");
    EXPECT_EQ(wizard->lstTarget.items, kFreeFields);
    EXPECT_EQ(wizard->lblPrompt.caption,
              "Object Identifier is always imported as (Tagged Value).  Additionally, you may import this "
              "attribute as one of the following OV Properties:");
}

TEST_F(WizardTest, CombinePicksTheSecondAttributeTheSeparatorAndTheTarget) {
    // The first Next takes the second attribute, the second accepts the preset ":" and the third
    // finishes with the target. Together they give "[: Object Heading]" in the answer.
    EXPECT_EQ(Run("Object Number", true,
                  {"lstExtra select Object Heading", "cmdNext click", "cmdNext click", "lstTarget select Name",
                   "cmdNext click"}),
              "Object Number [: Object Heading] --> Name");
    // Object Text is missing because it is mapped to Notes, and Object Number because it is the
    // attribute being combined.
    EXPECT_THAT(wizard->lstExtra.items,
                ElementsAre("Absolute Number", "Created On", "Object Heading", "Object Identifier"))
        << "the unmapped attributes but the attribute itself";
}

TEST_F(WizardTest, CombiningTheIdentifierNamesTheCombinedAttributes) {
    // Cancelled on the target step, whose prompt can still be read because the wizard object
    // outlives its run.
    EXPECT_EQ(Run("Object Identifier", true, {"cmdNext click", "cmdNext click", "cmdCancel click"}), "");
    EXPECT_EQ(wizard->lblPrompt.caption,
              "Object Identifier is always imported as (Tagged Value).  Additionally, you may import the "
              "combined attributes as one of the following OV Properties:");
}

// moves leads to the step under test; the remaining fields say what that step must show.
struct StepCase {
    bool combine;
    std::vector<std::string> moves;  // before the wizard is cancelled
    std::string prompt;
    bool extraShown, separatorShown, targetShown, backEnabled;
    std::string next;
};

class WizardSteps : public WizardTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(WizardSteps, ShowOneQuestionAndTheButtonsThatFit) {
    const StepCase& step = GetParam();
    std::vector<std::string> actions = step.moves;
    // Cancelling leaves the controls as they were on the step reached, where another Next would
    // have changed them.
    actions.push_back("cmdCancel click");
    EXPECT_EQ(Run("Object Number", step.combine, actions), "");
    EXPECT_EQ(wizard->lblPrompt.caption, step.prompt);
    EXPECT_EQ(wizard->lstExtra.visible, step.extraShown);
    EXPECT_EQ(wizard->txtSep.visible, step.separatorShown);
    EXPECT_EQ(wizard->lblSep.visible, step.separatorShown);
    EXPECT_EQ(wizard->lstTarget.visible, step.targetShown);
    EXPECT_EQ(wizard->cmdBack.enabled, step.backEnabled);
    EXPECT_EQ(wizard->cmdNext.caption, step.next);
    EXPECT_TRUE(wizard->cmdNext.enabled);
    // The help topic depends on the mode and not on the step.
    EXPECT_EQ(wizard->helpContextId, step.combine ? 6140 : 6040);
}

// These prompts name Object Number because the step test runs the wizard on that attribute.
const std::string kExtraPrompt = "Which DOORS attribute do you want to combine with Object Number?";
const std::string kSeparatorPrompt = "Specify the token that you want to separate these two fields:";
const std::string kTargetPrompt =
    "Select either (Tagged Value) or the name of an OV Property to which Object Number should be imported:";

// Combining goes through second attribute, separator and target; Back is off on the first step and
// Next turns into Finish on the last. Going back restores the earlier step's prompt and buttons,
// and Enter does the same as Next. Mapping alone starts on the target step and has nowhere to go
// back to.
INSTANTIATE_TEST_SUITE_P(
    Steps, WizardSteps,
    ::testing::Values(
        StepCase{true, {}, kExtraPrompt, true, false, false, false, "&Next >"},
        StepCase{true, {"cmdNext click"}, kSeparatorPrompt, false, true, false, true, "&Next >"},
        StepCase{true, {"cmdNext click", "cmdNext click"}, kTargetPrompt, false, false, true, true, "&Finish"},
        StepCase{true, {"cmdNext click", "cmdNext click", "cmdBack click"}, kSeparatorPrompt, false, true, false,
                 true, "&Next >"},
        StepCase{true, {"cmdNext click", "cmdNext click", "cmdBack click", "cmdBack click"}, kExtraPrompt, true,
                 false, false, false, "&Next >"},
        StepCase{true, {"key {ENTER}", "key {ENTER}"}, kTargetPrompt, false, false, true, true, "&Finish"},
        StepCase{false, {}, kTargetPrompt, false, false, true, false, "&Finish"}));

TEST_F(WizardTest, GoingBackKeepsTheSeparatorAndTakesTheNewSecondAttribute) {
    // The first pass picks Object Heading and types "-". Two steps back, Created On replaces the
    // heading, and the following clicks accept the separator and the first target untouched. The
    // answer therefore mixes the old "-" with the new attribute.
    EXPECT_EQ(Run("Object Number", true,
                  {"lstExtra select Object Heading", "cmdNext click", "txtSep type -", "cmdNext click",
                   "cmdBack click", "cmdBack click", "lstExtra select Created On", "cmdNext click",
                   "cmdNext click", "cmdNext click"}),
              "Object Number [- Created On] --> (Tagged Value)");
    EXPECT_EQ(wizard->txtSep.text, "-");
    // Coming back to the first step must not append the attributes a second time, so there are
    // still four.
    EXPECT_THAT(wizard->lstExtra.items,
                ElementsAre("Absolute Number", "Created On", "Object Heading", "Object Identifier"))
        << "filled once";
}

TEST_F(WizardTest, DoubleClickActsAsNext) {
    // Each double click takes the first row of its list and moves on, with the preset ":" accepted
    // in between.
    EXPECT_EQ(Run("Object Number", true, {"lstExtra dblclick", "cmdNext click", "lstTarget dblclick"}),
              "Object Number [: Absolute Number] --> (Tagged Value)");
}

TEST_F(WizardTest, CombineWithNothingToPickMapsTheAttributeAlone) {
    // Only Object Number is unmapped here, which leaves no partner to combine it with.
    options = OptionsWith({"Object Number", "Object Text --> Notes"});
    // All three steps are still walked through. Without a second attribute the bracketed part is
    // left out of the line, separator included.
    EXPECT_EQ(Run("Object Number", true, {"cmdNext click", "cmdNext click", "cmdNext click"}),
              "Object Number --> (Tagged Value)");
    EXPECT_TRUE(wizard->lstExtra.items.empty());
}

// Every element field has its rule; Created On and Object Identifier are free.
const std::vector<std::string> kAllFieldsUsed = {
    "A1 --> Name",   "A2 --> Alias",  "A3 --> Status", "A4 --> Difficulty", "A5 --> Priority", "A6 --> Author",
    "A7 --> KeyWords", "A8 --> Phase", "A9 --> Version", "B1 --> Notes", "Created On", "Object Identifier"};

TEST_F(WizardTest, WithEveryFieldInUseOnlyTheTaggedValueIsLeft) {
    // Notes and the nine other fields each have a rule, so no element field is free.
    options = OptionsWith(kAllFieldsUsed);
    EXPECT_EQ(Run("Created On", false, {"cmdNext click"}), "Created On --> (Tagged Value)");
    // The tagged value can serve any number of attributes, so it stays on offer when the fields
    // run out.
    EXPECT_THAT(wizard->lstTarget.items, ElementsAre("(Tagged Value)"));
}

TEST_F(WizardTest, WithEveryFieldInUseTheIdentifierHasNothingToFinish) {
    options = OptionsWith(kAllFieldsUsed);
    // Neither the double click nor Enter may finish the wizard while the list is empty. That the
    // later Cancel click is also used up shows the form was still open.
    EXPECT_EQ(Run("Object Identifier", false, {"lstTarget dblclick", "key {ENTER}", "cmdCancel click"}), "");
    EXPECT_TRUE(wizard->lstTarget.items.empty());
    EXPECT_EQ(wizard->lstTarget.listIndex, -1);
    EXPECT_FALSE(wizard->cmdNext.enabled);
}

class WizardCancel : public WizardTest, public ::testing::WithParamInterface<std::string> {};

// Cancelled on the last step, when a second attribute and a separator have already been chosen;
// none of that may reach the answer.
TEST_P(WizardCancel, AnswersTheEmptyText) {
    EXPECT_EQ(Run("Object Number", true, {"cmdNext click", "cmdNext click", GetParam()}), "");
}

// The close box counts as Cancel here, whereas closing the options dialog keeps its rules.
INSTANTIATE_TEST_SUITE_P(Ways, WizardCancel, ::testing::Values("cmdCancel click", "key {ESC}", "close"));

TEST_F(WizardTest, HelpOpensTheTopicOfTheMode) {
    helpFile = "/opt/quenrow/OVDOORS.chm";
    // Asks twice, by button and by F1, so the topic for mapping is expected twice and the one for
    // combining once. The events of both runs are collected together.
    Run("Object Number", false, {"cmdHelp click", "key {F1}", "close"});
    Run("Object Number", true, {"cmdHelp click", "close"});
    std::vector<std::string> topics;
    for (const headless::Event& event : EventsOf("help")) topics.push_back(event.Field("topic"));
    EXPECT_THAT(topics, ElementsAre("6040", "6040", "6140"));
}

// The line grammar cannot hold a blank inside the separator; whatever is typed, the answer
// reads back as the same rule.
class WizardSeparator : public WizardTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(WizardSeparator, AnswerParsesBackToTheSameRule) {
    const std::string line = Run("Object Number", true,
                                 {"lstExtra select Object Heading", "cmdNext click", "txtSep type " + GetParam(),
                                  "cmdNext click", "lstTarget select Name", "cmdNext click"});
    // An answer the parser rejects gives an empty optional, and the assertion below stops before
    // it is dereferenced.
    const std::optional<MappingEntry> rule = Options::ParseMapping(line);
    ASSERT_TRUE(rule) << line;
    EXPECT_EQ(rule->Attr, "Object Number");
    EXPECT_EQ(rule->ExtraAttr, "Object Heading");
    // The expected value passes through SeparatorToken because the typed text may not survive as
    // it is, for example when it contains blanks.
    EXPECT_EQ(rule->Separator, SeparatorToken(GetParam()));
    EXPECT_EQ(rule->Target, "Name");
    // Formatting the parsed rule must give the very same line, so the answer is already in the
    // form the options are written in.
    EXPECT_EQ(Options::FormatMapping(*rule), line);
}

// Covers blanks around, inside and instead of a separator, an empty one, and "]" and "-->", which
// are themselves marks of the mapping line and could end the bracket or start the target too
// early.
INSTANTIATE_TEST_SUITE_P(Typed, WizardSeparator, ::testing::Values(":", " - ", "a b", "   ", "", "]", "-->"));

}  // namespace
}  // namespace torvik
