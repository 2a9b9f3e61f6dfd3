// An unchanged module imported again writes nothing, whatever it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/Utilities.h"
#include "import_run/ImportFixture.h"
#include "support/ReproFiles.h"

namespace torvik::testing_import {
namespace {

class SettlingTest : public ImportTest {
protected:
    // Imports once, then again with the saves counted.
    void ImportTwice() {
        Import();
        ASSERT_EQ(Lines().back(), "") << "the first import failed";
        Model().ResetCounts();
        Import();
    }
    void ExpectNothingWritten() {
        EXPECT_EQ(Model().Counts().elementSaves, 0);
        EXPECT_EQ(Model().Counts().taggedValueSaves, kMarkSaves);
        EXPECT_EQ(Model().Counts().packageSaves, 0);
    }
};

TEST_F(SettlingTest, SecondRuleForATargetIsIgnoredAndSaidSo) {
    InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro", "text": "What it is"}])"));
    LinkWithRules("Object Text --> Name\r\nObject Heading --> Name\r\n");
    ImportTwice();
    ExpectNothingWritten();
    EXPECT_EQ(View().elements.at("REQ1").name, "Intro");
    const std::string line = "Rule ignored: Object Text --> Name (Object Heading --> Name comes first with the same target)";
    EXPECT_NE(std::find(Lines().begin(), Lines().end(), line), Lines().end());
}

// A CR alone and the line feeds of a combined rule's second value come back from the host as
// CR LF.
TEST_F(SettlingTest, LineBreaksInTheirStoredFormAreNoChange) {
    InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro", "text": "one\ntwo\r\nthree"}])"));
    LinkWithRules("Object Heading [: Object Text] --> Notes\r\n");
    ImportTwice();
    ExpectNothingWritten();
    EXPECT_EQ(View().elements.at("REQ1").fields.at("Notes"), "Intro: one\ntwo\r\nthree");
}

TEST_F(SettlingTest, ValueWithALoneCarriageReturnIsNoChange) {
    InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro"}])"));
    LinkWithRules();
    WrapDoors([](platform::DoorsAutomation& doors, const std::string&) {
        const std::string path = doors.Result();
        if (!FileExists(path)) return;
        std::string xml = ReadFile(path);
        xml.replace(xml.find("Intro"), 5, "In&#13;tro");
        WriteFile(path, xml);
    });
    ImportTwice();
    ExpectNothingWritten();
}

// The host's answer reads a CR alone, a LF alone and CR LF all as CR LF; the import still
// stores each value as DOORS gives it, and a change of the line break alone is written.
TEST_F(SettlingTest, EveryTargetKeepsTheLineBreakDoorsGivesThroughChanges) {
    InstallDoors(ModuleWorld(R"([{"absno": 1}])"));
    LinkWithRules();
    ::torvik::sim::doors::DoorsObject& object = Doors().GetModule(kModulePath).objects.at(0);
    for (const std::string text : {"a\rb", "a\r\nb", "a\rb", "a\r\r\nb", "a\r\nb"}) {
        SCOPED_TRACE(::testing::PrintToString(text));
        object.heading = object.text = object.values["Priority"] = text;
        ImportTwice();
        ExpectNothingWritten();
        const ModelView view = View();
        const ImportedElement& element = view.elements.at("REQ1");
        EXPECT_EQ(element.name, text);
        EXPECT_EQ(element.fields.at("Notes"), text);
        EXPECT_NE(std::find(element.taggedValues.begin(), element.taggedValues.end(), "Priority=" + text + "|"),
                  element.taggedValues.end());
    }
}

// The host's answer shows a CR LF as a line feed, but whether the element holds the record's
// CR LF pairs shows in the stored text's length, which a query can tell: only an element whose
// text the length cannot vouch for is read.
TEST_F(SettlingTest, LengthOfTheStoredTextSparesReadingTheElement) {
    InstallDoors(ModuleWorld(R"([{"absno": 1}])"));
    LinkWithRules("Object Text --> Notes\r\n");
    ::torvik::sim::doors::DoorsObject& object = Doors().GetModule(kModulePath).objects.at(0);
    const struct {
        std::string text;
        std::int64_t fetches;
    } cases[] = {{"one\r\ntwo\r\nthree", 0},
                 {"one\r\ntwo\rthree", 1},                  // a CR alone, which the answer shows as a line feed
                 {"one\r\ntwo \xF0\x9F\x98\x80", 1}};     // a character that some databases count as two
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.text));
        object.text = c.text;
        ImportTwice();
        ExpectNothingWritten();
        EXPECT_EQ(Model().Counts().elementFetches, c.fetches);
        EXPECT_EQ(View().elements.at("REQ1").fields.at("Notes"), c.text);
    }
}

// A value longer than a tagged value holds is kept in its notes, which the host's answer does
// not carry.
TEST_F(SettlingTest, LongTaggedValueIsNoChangeUntilItChanges) {
    InstallDoors(ModuleWorld(R"([{"absno": 1}])"));
    LinkWithRules();
    std::string& priority = Doors().GetModule(kModulePath).objects.at(0).values["Priority"];
    for (const std::string& text : {std::string(300, 'x'), std::string(300, 'x') + "\r\ny", std::string(300, 'y')}) {
        priority = text;
        ImportTwice();
        ExpectNothingWritten();
        const std::vector<std::string> taggedValues = View().elements.at("REQ1").taggedValues;
        EXPECT_NE(std::find(taggedValues.begin(), taggedValues.end(), "Priority=<memo>|" + text), taggedValues.end());
    }
}

TEST_F(SettlingTest, CharacterThatXmlRefusesIsRemovedOnce) {
    std::string world = testing_support::ReadReproFile("world-value-ufffe-blocks-import.json");
    world.replace(world.find("/P/M"), 4, kModulePath);
    InstallDoors(world);
    LinkWithRules();
    ImportTwice();
    ExpectNothingWritten();
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(View().elements.at("R3").fields.at("Notes"), "Second");
    std::size_t repaired = 0;
    for (const headless::Event& event : HostEventsOf("output")) repaired += event.Field("text") == "Success.";
    EXPECT_EQ(repaired, 2u);
}

}  // namespace
}  // namespace torvik::testing_import
