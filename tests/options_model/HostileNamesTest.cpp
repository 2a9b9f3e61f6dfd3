// Names that DOORS holds never become part of another rule: the attribute refresh leaves out
// every name that a mapping line cannot carry, and every entry it keeps survives Save and Load.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "options/MappingLine.h"
#include "options_model/OptionsFixture.h"
#include "platform/Xml.h"
#include "support/ReproFiles.h"

namespace torvik {
namespace {

using testing_model::Entries;

TEST(CanCarryAttributeName, RefusesNamesThatALineReadsAsSomethingElse) {
    for (const char* name : {"Priority", "Object Text (Formatted)", "Say \"hi\"", "a-->b", "a->b", "x\ty", "-- x"})
        EXPECT_TRUE(CanCarryAttributeName(name)) << name;
    for (const char* name : {"", " X", "X ", "Priority --> Notes", "X\r\nPriority --> Alias", "X\nY", "X\rY",
                             "Size [mm]", "a]b", "[", "-->B", "Object Number [: Priority]", "OVNameAttr=x"})
        EXPECT_FALSE(CanCarryAttributeName(name)) << name;
}

// A module export whose attribute list holds these names, built in memory so that any bytes
// can be names.
std::unique_ptr<platform::XmlDocument> ModuleWith(const std::vector<std::string>& names) {
    std::unique_ptr<platform::XmlDocument> document = platform::CreateXmlDocument();
    platform::XmlNodePtr root = document->CreateElement("DoorsModule");
    document->SetDocumentElement(root);
    platform::XmlNodePtr attributes = document->CreateElement("Attributes");
    root->AppendChild(attributes);
    for (std::size_t id = 0; id < names.size(); ++id) {
        platform::XmlNodePtr attribute = document->CreateElement("Attribute");
        attribute->SetAttribute("Name", names[id]);
        attribute->SetAttribute("ID", std::to_string(id));
        attributes->AppendChild(attribute);
    }
    return document;
}

class HostileNamesTest : public testing_model::OptionsTest {
protected:
    // Maps every name the list takes to a tagged value, refreshes from all the names (and those
    // of the default rules), and checks that no rule changed, that every name that can be
    // carried is in the list, that the left-out names were reported, and that the list reads back
    // from its stored text as it is.
    void ExpectRefreshKeepsEveryRule(const std::vector<std::string>& names) {
        Options options;
        options.LoadDefault(Package());
        for (const std::string& name : names)
            if (options.AddAttribute(name)) options.AddMapping(name + " --> (Tagged Value)");
        const std::vector<MappingEntry> mapped = Entries(options);
        std::vector<std::string> notices;
        options.Notice = [&notices](const std::string& line) { notices.push_back(line); };

        std::vector<std::string> moduleNames = names;  // the default rules' attributes are there too
        for (const MappingEntry& entry : mapped) moduleNames.push_back(entry.Attr);
        ASSERT_TRUE(options.RefreshDoorsAttributesFromXML(*ModuleWith(moduleNames)));
        options.SortMappings();
        const std::vector<MappingEntry> after = Entries(options);
        for (const MappingEntry& entry : mapped) {
            if (entry.Target.empty()) continue;
            EXPECT_NE(std::find(after.begin(), after.end(), entry), after.end()) << entry.Attr;
        }
        for (const std::string& name : names) {
            if (CanCarryAttributeName(name)) {
                EXPECT_NE(options.FindAttribute(name), 0) << name;
            } else {
                EXPECT_EQ(options.FindAttribute(name), 0) << name;
                const std::string notice =
                    "The DOORS attribute \"" + name + "\" is left out of the mapping list: a mapping rule cannot hold its name";
                EXPECT_NE(std::find(notices.begin(), notices.end(), notice), notices.end()) << name;
            }
        }
        for (int index = Options::kFirstAttributeIndex; index <= options.LastIndex(); ++index)
            EXPECT_TRUE(CanCarryAttributeName(options.At(index).Attr)) << options.At(index).Attr;

        options.Save();
        Options reloaded;
        ASSERT_TRUE(reloaded.Load(Package()));
        EXPECT_EQ(Entries(reloaded), Entries(options));
    }
};

TEST_F(HostileNamesTest, NamesThatWouldRewriteOrRemoveRulesAreLeftOut) {
    ExpectRefreshKeepsEveryRule({"Priority", "Priority --> Notes", "X\r\nPriority --> Alias", "Y\nZ",
                                 "Object Heading", "Q [: Object Heading]", "Q [: Object Heading] -->", " Padded "});
}

// The fuzzer's inputs: a mode byte, then names separated by NUL bytes.
std::vector<std::string> NamesOf(const std::string& input) {
    std::vector<std::string> names;
    std::string name;
    for (std::size_t at = 1; at <= input.size(); ++at) {
        if (at == input.size() || input[at] == '\0') {
            names.push_back(std::move(name));
            name.clear();
        } else {
            name += input[at];
        }
    }
    return names;
}

TEST_F(HostileNamesTest, FuzzedNamesChangeNoRule) {
    for (const char* file : {"options-attr-name-arrow-rewrites-rule.bin", "options-attr-name-clobbers-other.bin"}) {
        SCOPED_TRACE(file);
        ExpectRefreshKeepsEveryRule(NamesOf(testing_support::ReadReproFile(file)));
    }
}

// "A[-->B -->T" reads as A combined with "-->B"; written, that entry would read back as the rule
// A --> "B] --> T". The line is no rule, and nothing else in the list changes.
TEST_F(HostileNamesTest, LineThatCannotBeWrittenBackIsNoRule) {
    const std::string line = testing_support::ReadReproFile("options-mapping-roundtrip.bin").substr(1);
    ASSERT_EQ(line, "A[-->B -->T");
    Options options;
    options.LoadDefault(Package());
    options.AddMapping("A --> Name");
    const std::vector<MappingEntry> before = Entries(options);
    options.AddMapping(line);
    EXPECT_EQ(Entries(options), before);
}

}  // namespace
}  // namespace torvik
