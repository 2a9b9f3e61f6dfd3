// The mapping template that the options dialog copies to and pastes from the clipboard.
#include <gtest/gtest.h>

#include <chrono>

#include "options_model/OptionsFixture.h"

namespace torvik {
namespace {

using testing_frame::ExpectOneMessage;
using testing_model::kCrLf;
using testing_model::kTemplateHeader;
using testing_model::Rules;
using Lines = std::vector<std::string>;

// A template is a header line followed by the rules that have a target. The tests read it from one
// Options object, apply it with SetTemplate to the same or another object, and check the resulting
// list. Applying first removes the targets of all present rules and then adds the lines, so
// attributes are never lost, only unmapped. A text with a wrong header must change nothing and
// raise one message.
class TemplateTest : public testing_model::OptionsTest {
protected:
    Options Defaults() {
        Options options;
        options.LoadDefault(Package());
        return options;
    }
};

TEST_F(TemplateTest, ReadListsTheMappedEntriesInListOrder) {
    Options options = Defaults();
    // This attribute has no target and is therefore missing from the expected text.
    options.AddMapping("Absolute Number");
    options.AddMapping("Priority --> Status");
    options.SortMappings();
    EXPECT_EQ(options.Template(), kTemplateHeader + kCrLf + "Created By --> (Tagged Value)" + kCrLf +
                                      "Created On --> (Tagged Value)" + kCrLf + "Last Modified On --> (Tagged Value)" +
                                      kCrLf + "Object Number [: Object Heading] --> Name" + kCrLf +
                                      "Object Text --> Notes" + kCrLf + "Priority --> Status" + kCrLf);
}

TEST_F(TemplateTest, ReadWithoutMappedAttributesIsTheHeaderAlone) {
    Options options = Defaults();
    // The header is accepted without a line break behind it, while reading adds one. With no rules
    // following, all defaults lose their targets. The combined rule falls apart into "Object
    // Heading" and "Object Number", so five rules become six attributes.
    options.SetTemplate(kTemplateHeader);
    EXPECT_EQ(options.Template(), kTemplateHeader + kCrLf);
    EXPECT_EQ(Rules(options), (Lines{"Created By", "Created On", "Last Modified On", "Object Heading", "Object Number",
                                     "Object Text"}));
}

TEST_F(TemplateTest, TextWithoutTheExactHeaderIsRefused) {
    // The first line, up to a full line break, must equal the header in case and spacing. A bare
    // line feed does not end that line, so header and rule run together in the fifth text.
    for (const std::string& text : Lines{"", "orvane mapping template\r\nA --> Name", "Orvane Mapping Template \r\nA --> Name",
                             " Orvane Mapping Template\r\nA --> Name", "Orvane Mapping Template\nA --> Name\n",
                             "A --> Name\r\nOrvane Mapping Template\r\n"}) {
        Desk().ClearEvents();
        Options options = Defaults();
        // This copy covers the fixed rules as well, so it shows that a refused text leaves the
        // whole list untouched.
        const std::vector<MappingEntry> before = testing_model::Entries(options);
        options.SetTemplate(text);
        ExpectOneMessage(MessageBoxes(), "Please copy a template from an existing DOORS connection before applying it.",
                         "exclamation");
        EXPECT_EQ(MessageBoxes()[0].Field("buttons"), "ok");
        EXPECT_EQ(testing_model::Entries(options), before) << text;
    }
}

TEST_F(TemplateTest, WriteReplacesTheRulesAndKeepsTheAttributes) {
    Options options = Defaults();
    options.AddMapping("Absolute Number --> Alias");
    options.AddMapping("Priority");
    // Unlike in the stored text, a blank line does not end the rules here: the three lines after
    // it still count. Spaces around a line are trimmed, and "Spaced" joins as an attribute without
    // a target.
    options.SetTemplate(kTemplateHeader + kCrLf + "Priority --> Status" + kCrLf + kCrLf + "Unknown --> (Tagged Value)" +
                        kCrLf + "   Object Text --> Notes   " + kCrLf + "  Spaced  " + kCrLf);
    EXPECT_TRUE(MessageBoxes().empty());
    // Unmentioned attributes stay unmapped, a combined rule splits, unknown attributes join.
    EXPECT_EQ(Rules(options),
              (Lines{"Absolute Number", "Created By", "Created On", "Last Modified On", "Object Heading", "Object Number",
                     "Object Text --> Notes", "Priority --> Status", "Spaced", "Unknown --> (Tagged Value)"}));
}

TEST_F(TemplateTest, CopiedRulesApplyToAnotherLink) {
    Options source = Defaults();
    source.AddMapping("Priority --> Priority");
    source.AddMapping("Object Heading [- Object Short Text] --> Alias");
    // SetTemplate leaves the target's list sorted, so the source is sorted as well; otherwise the
    // two templates could differ in order alone.
    source.SortMappings();

    Options target;
    // No package is given to this object, as pasting a template works on the list alone.
    target.AddFixedMappings();
    target.AddMapping("Object Text --> Name");
    target.AddMapping("Local");
    target.SetTemplate(source.Template());
    EXPECT_EQ(target.Template(), source.Template());
    // FindAttribute returns 0 for an unknown attribute, so this shows that "Local" is still
    // listed, though without a target.
    EXPECT_NE(target.FindAttribute("Local"), 0);
}

// Pasting over a list of rules unmaps them all and adds every line; a pass per line over the
// list would take minutes for this many lines under the sanitizers.
TEST_F(TemplateTest, LargeTemplateIsPastedInLinearTime) {
    constexpr int kLines = 20000;
    std::string first = kTemplateHeader, second = kTemplateHeader;
    for (int i = 0; i < kLines; ++i) {
        first += kCrLf + "A" + std::to_string(i) + " --> (Tagged Value)";
        // The second text gives every attribute a new target. Even numbers become plain rules, and
        // odd ones also bring in a new attribute: 3 gives "A3 [: B3] --> Name".
        second += kCrLf + "A" + std::to_string(i) + (i % 2 == 0 ? " --> Notes" : " [: B" + std::to_string(i) + "] --> Name");
    }
    Options options = Defaults();
    // The time covers both pastes. The second one is the harder case, because it meets a list that
    // already holds 20000 rules.
    const auto start = std::chrono::steady_clock::now();
    options.SetTemplate(first);
    options.SetTemplate(second);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // The six default attributes and A0 to A19999 unmapped or remapped, B1, B3 ... joined.
    EXPECT_EQ(options.LastIndex(), 4 + 6 + kLines);
    EXPECT_EQ(options.At(options.FindAttribute("A2")).Target, "Notes");
    // A combined rule is one entry that is found by either of its attributes. That is why the B
    // names add nothing to the count above: 4 + 6 + 20000 = 20010.
    EXPECT_EQ(Options::FormatMapping(options.At(options.FindAttribute("B3"))), "A3 [: B3] --> Name");
}

}  // namespace
}  // namespace torvik
