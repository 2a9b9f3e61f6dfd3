// Link rules in the options text and the template: stored after the mapping section, where a
// reader of the text without them stops, and none by default.
#include <gtest/gtest.h>

#include "options_model/OptionsFixture.h"

namespace torvik {
namespace {

using testing_model::kCrLf;
using testing_model::kStoredHead;

// Checks how link rules travel through the stored options text and the template, and how a rule is
// chosen for a link module. A rule is written as ImportLinks= with its type, its third field and
// its module, parted by bars, so the first one here becomes
// "ImportLinks=Realization||/P/Satisfies". The module "*" stands for every module without a rule
// of its own.
const std::vector<LinkRule> kRules = {{"/P/Satisfies", "Realization", ""}, {"*", "Dependency", "trace"}};

class LinkRulesTest : public testing_model::OptionsTest {};

TEST_F(LinkRulesTest, RulesFollowTheMappingsAfterAnEmptyLineAndLoadBack) {
    Options options;
    options.LoadDefault(Package());
    options.Save();
    // The text without rules is the baseline: with rules, the stored text must be this text
    // unchanged, then an empty line, then one line for each rule.
    const std::optional<std::string> withoutRules = StoredText();
    options.LinkRules = kRules;
    options.Save();
    EXPECT_EQ(*StoredText(), *withoutRules + kCrLf + "ImportLinks=Realization||/P/Satisfies" + kCrLf +
                                "ImportLinks=Dependency|trace|*" + kCrLf);

    Options loaded;
    ASSERT_TRUE(loaded.Load(Package()));
    EXPECT_EQ(loaded.LinkRules, kRules);
    EXPECT_EQ(loaded.LastIndex(), options.LastIndex()) << "no rule line is read as a mapping";
    // Saving what was loaded must give the same text again, so repeated saves add no further empty
    // lines or rules.
    loaded.Save();
    EXPECT_EQ(*StoredText(), *withoutRules + kCrLf + "ImportLinks=Realization||/P/Satisfies" + kCrLf +
                                "ImportLinks=Dependency|trace|*" + kCrLf);
}

TEST_F(LinkRulesTest, TodaysTextsHaveNoRulesAndMalformedRuleLinesAreSkipped) {
    Options options;
    options.LoadDefault(Package());
    options.Save();
    Options loaded;
    loaded.Load(Package());
    EXPECT_TRUE(loaded.LinkRules.empty());

    // The first three rule lines are skipped: one has no type, one has too few parts, one has no
    // module. "Trace||/P/L" is the first complete rule, and the Dependency line after it names the
    // same module, so it is ignored.
    StoreText(kStoredHead + "Object Text --> Notes" + kCrLf + kCrLf + "ImportLinks=|x|/P/L" + kCrLf +
                  "ImportLinks=Trace|" + kCrLf + "ImportLinks=Trace||" + kCrLf + "ImportLinks=Trace||/P/L" + kCrLf +
                  "ImportLinks=Dependency||/P/L" + kCrLf + "Object Heading --> Name" + kCrLf);
    Options edited;
    edited.Load(Package());
    EXPECT_EQ(edited.LinkRules, (std::vector<LinkRule>{{"/P/L", "Trace", ""}})) << "the first rule of a module wins";
    // A rule line has no arrow and could pass for an unmapped attribute name, so it must not turn
    // up in the list.
    EXPECT_EQ(edited.FindAttribute("ImportLinks=Trace||/P/L"), 0);
}

TEST_F(LinkRulesTest, TheTemplateCarriesTheRulesAndAPasteWithoutRulesKeepsThem) {
    Options options;
    options.LoadDefault(Package());
    options.LinkRules = kRules;
    const std::string text = options.Template();
    EXPECT_TRUE(text.ends_with(std::string(kCrLf) + "ImportLinks=Realization||/P/Satisfies" + kCrLf +
                               "ImportLinks=Dependency|trace|*" + kCrLf));
    Options other;
    other.LoadDefault(Package());
    other.SetTemplate(text);
    EXPECT_EQ(other.LinkRules, kRules);
    EXPECT_EQ(other.Template(), text);
    EXPECT_EQ(other.FindAttribute("ImportLinks=Dependency|trace|*"), 0);

    Options plain;
    plain.LoadDefault(Package());
    // A template without rule lines leaves the existing rules alone, so pasting one cannot be used
    // to clear them.
    other.SetTemplate(plain.Template());
    EXPECT_EQ(other.LinkRules, kRules);
}

TEST(LinkRuleLookup, AModulesOwnRuleWinsOverTheRuleForEveryModule) {
    EXPECT_EQ(FindLinkRule(kRules, "/P/Satisfies")->type, "Realization");
    // No rule names /P/Other, so the "*" rule applies. With that rule left out, as in the next
    // line, the lookup gives null, which a caller must check before using the result.
    EXPECT_EQ(FindLinkRule(kRules, "/P/Other")->type, "Dependency");
    EXPECT_EQ(FindLinkRule({kRules[0]}, "/P/Other"), nullptr);
    EXPECT_EQ(FindLinkRule({}, "/P/Satisfies"), nullptr);
}

}  // namespace
}  // namespace torvik
