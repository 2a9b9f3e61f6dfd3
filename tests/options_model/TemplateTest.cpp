// The mapping template that the options dialog copies to and pastes from the clipboard.
#include <gtest/gtest.h>

#include "options_model/OptionsFixture.h"

namespace torvik {
namespace {

using testing_frame::ExpectOneMessage;
using testing_model::kCrLf;
using testing_model::kTemplateHeader;
using testing_model::Rules;
using Lines = std::vector<std::string>;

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
    options.SetTemplate(kTemplateHeader);
    EXPECT_EQ(options.Template(), kTemplateHeader + kCrLf);
    EXPECT_EQ(Rules(options), (Lines{"Created By", "Created On", "Last Modified On", "Object Heading", "Object Number",
                                     "Object Text"}));
}

TEST_F(TemplateTest, TextWithoutTheExactHeaderIsRefused) {
    for (const std::string& text : Lines{"", "orvane mapping template\r\nA --> Name", "Orvane Mapping Template \r\nA --> Name",
                             " Orvane Mapping Template\r\nA --> Name", "Orvane Mapping Template\nA --> Name\n",
                             "A --> Name\r\nOrvane Mapping Template\r\n"}) {
        Desk().ClearEvents();
        Options options = Defaults();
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
    source.SortMappings();

    Options target;
    target.AddFixedMappings();
    target.AddMapping("Object Text --> Name");
    target.AddMapping("Local");
    target.SetTemplate(source.Template());
    EXPECT_EQ(target.Template(), source.Template());
    EXPECT_NE(target.FindAttribute("Local"), 0);
}

}  // namespace
}  // namespace torvik
