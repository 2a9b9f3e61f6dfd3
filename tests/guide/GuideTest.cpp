// The user's guide quotes the catalogue and shows examples that the add-in makes again here in
// the stand-in world; see guide/GuideFile.h for how a part is marked and updated.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "addin/MenuActions.h"
#include "addin/OVDoors.h"
#include "common/Messages.h"
#include "common/Utilities.h"
#include "guide/GuideFile.h"
#include "import/SuspectMark.h"
#include "import_run/ImportFixture.h"
#include "options/MappingLine.h"
#include "options/frmOptions.h"

namespace torvik::testing_guide {
namespace {

using testing_import::ImportTest;
using testing_import::kModulePath;
using testing_import::kRules;
using testing_import::ModuleWorld;

// Every example and every shown text of the guide has a test below that makes it.
const std::set<std::string> kExamples{"targets",         "combined-values",  "template",         "first-import",
                                      "second-import",   "third-import",     "new-link-options", "new-link-import",
                                      "locate-waits",    "missing-module",   "view-not-loaded",  "duplicate-identifier",
                                      "links-import",    "suspect-import",   "suspect-mark",     "link-rules-dialog"};

// Ends each entry with a line break, as the fence around an example needs.
std::string TextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// One line per message box: its text with line breaks as blanks.
std::string BoxLines(const std::vector<std::string>& texts) {
    std::string out;
    for (std::string text : texts) {
        // "\r\n" has to go first: replacing "\n" before it would leave a stray "\r" behind.
        for (const char* lineBreak : {"\r\n", "\n"})
            for (std::size_t at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak))
                text.replace(at, std::string(lineBreak).size(), " ");
        out += "message: " + text + "\n";
    }
    return out;
}

// Columns padded to the widest entry and two blanks, the last one unpadded.
std::string Table(const std::vector<std::vector<std::string>>& rows) {
    // Widths are counted in bytes. In a column headed "Priority" (8), the entry "High" is followed
    // by 8 + 2 - 4 = 6 blanks.
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Grows to the longest row met so far and never shrinks, so rows may differ in length.
            widths.resize(std::max(widths.size(), row.size()));
            widths[c] = std::max(widths[c], row[c].size());
        }
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row[c] + std::string(widths[c] + 2 - row[c].size(), ' ') : row[c];
        // An empty last cell would leave the padding of the cell before it at the line's end, so
        // trailing blanks are cut. A row of blanks alone gives npos + 1 = 0 and thus an empty
        // line.
        text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
}

TEST(Guide, EveryQuotedMessageIsTheCatalogueText) {
    // The list is read once before the loop, so an update that rewrites the guide does not disturb
    // the walk. A marker whose argument is not a number makes std::stoi throw, which fails the
    // test.
    for (const GuidePart& part : ReadGuideParts())
        if (part.kind == "msg") {
            const std::string problem = CheckGuidePart("msg", part.argument, QuotedMessage(std::stoi(part.argument)));
            EXPECT_TRUE(problem.empty()) << problem;
        }
}

TEST(Guide, EveryQuotedTextOfTheCodeIsTheCodesText) {
    for (const GuidePart& part : ReadGuideParts())
        if (part.kind == "code") {
            const std::string problem = CheckGuidePart("code", part.argument, QuotedCodeText(part.argument));
            EXPECT_TRUE(problem.empty()) << problem;
        }
}

TEST(Guide, EveryExampleIsMadeByATest) {
    std::set<std::string> inGuide;
    for (const GuidePart& part : ReadGuideParts())
        if (part.kind == "example" || part.kind == "shown") inGuide.insert(part.argument);
    // Equality checks both directions: a name marked in the guide but absent from kExamples fails,
    // and so does a name in kExamples that the guide no longer marks.
    EXPECT_EQ(inGuide, kExamples);
}

class GuideExample : public ImportTest {
protected:
    // The text is compared as it is, without Markdown escaping, because it stands in a fenced
    // block; it has to end with a line break.
    void Expect(const std::string& example, const std::string& made) { ExpectPart("example", example, made); }
    // A text the add-in showed, as a sentence or a table of the guide quotes it.
    void ExpectShown(const std::string& name, const std::string& shown) { ExpectPart("shown", name, QuotedText(shown)); }

private:
    void ExpectPart(const std::string& kind, const std::string& name, const std::string& made) {
        // Refuses a name missing from kExamples before the guide is touched. The assertion leaves
        // this helper alone, so the calling test goes on after it.
        ASSERT_TRUE(kExamples.count(name)) << name;
        const std::string problem = CheckGuidePart(kind, name, made);
        EXPECT_TRUE(problem.empty()) << problem;
    }
};

TEST_F(GuideExample, Targets) {
    Options options;
    options.LoadDefault(Package());
    // Replaces the default rules by the header text alone before the unused fields are asked for,
    // so that the default rules do not take targets off the list.
    options.SetTemplate(ResString(::torvik::msg::kTemplateHeader));
    std::vector<std::string> targets = options.GetUnusedOVFields();
    targets.emplace_back(kTaggedValueTarget);
    Expect("targets", TextLines(targets));
}

TEST_F(GuideExample, CombinedValues) {
    // The three objects cover the cases of the optional part in brackets: both values present, the
    // first alone and the second alone.
    InstallDoors(R"({"modules": [{"path": ")" + std::string(kModulePath) +
                 R"(", "prefix": "REQ", "open": true, "displayed": true,
      "attributes": [{"name": "Priority"}, {"name": "Risk"}],
      "objects": [{"absno": 1, "values": {"Priority": "High", "Risk": "Moderate"}},
                  {"absno": 2, "values": {"Priority": "High"}},
                  {"absno": 3, "values": {"Risk": "Moderate"}}]}]})");
    LinkWithRules("Priority [: Risk] --> Status\r\n");
    Import();
    std::vector<std::vector<std::string>> rows{{"Priority", "Risk", "Status"}};
    for (std::int32_t number = 1; number <= 3; ++number) {
        const auto& object = Doors().GetObject(kModulePath, number);
        // An attribute that an object does not hold becomes an empty cell, such as Risk for object
        // 2.
        const auto value = [&](const char* attribute) {
            const auto found = object.values.find(attribute);
            return found == object.values.end() ? std::string() : found->second;
        };
        // The element is looked up by prefix and number, "REQ1" to "REQ3"; at() throws, and so
        // fails the test, if the import did not make it or left Status out.
        rows.push_back({value("Priority"), value("Risk"),
                        View().elements.at("REQ" + std::to_string(number)).fields.at("Status")});
    }
    Expect("combined-values", Table(rows));
}

TEST_F(GuideExample, Template) {
    Options options;
    options.LoadDefault(Package());
    std::string text = options.Template();
    // The guide's fences are matched with plain "\n", so the template's line breaks are brought to
    // that form before comparing.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n")) text.replace(at, 2, "\n");
    // Without a final line break the closing fence would be glued to the last rule.
    if (text.empty() || text.back() != '\n') text += '\n';
    Expect("template", text);
}

// The story of the guide's import section: the heading Intro (REQ1) with the requirements REQ2
// and REQ3, then the heading Usage (REQ4), named by DOORS's numbers as the default rule does.
class GuideImports : public GuideExample {
protected:
    void SetUp() override {
        GuideExample::SetUp();
        InstallDoors(ModuleWorld(R"([
          {"absno": 1, "heading": "Intro", "values": {"Priority": "High"},
           "children": [{"absno": 2, "text": "What it covers"},
                        {"absno": 3, "text": "Words"}]},
          {"absno": 4, "heading": "Usage", "values": {"Priority": "Low"}}])"));
        LinkWithRules(
            "Object Number [: Object Heading] --> Name\r\nObject Text --> Notes\r\nPriority --> (Tagged Value)\r\n");
    }

    std::string ImportShown() {
        // Dropping earlier events keeps the message lines to this import, even when a test has
        // imported before.
        Desk().ClearEvents();
        Import();
        return TextLines(Window().shown) + BoxLines(MessageTexts());
    }

    void ChangeInDoors() {
        // The changes cover one case each: REQ2 gets a new text and priority, REQ5 is new, REQ4
        // disappears, and REQ3 is taken out and added again in another place under its old number.
        Doors().SetValue(kModulePath, 2, "Object Text", "What it covers now");
        Doors().SetValue(kModulePath, 2, "Priority", "Medium");
        sim::doors::DoorsObject limits;
        limits.absoluteNumber = 5;
        limits.text = "What it does not cover";
        Doors().AddObject(kModulePath, 1, limits);
        Doors().RemoveObject(kModulePath, 4);
        // A copy, not a reference, since the object is removed before it is added again.
        const sim::doors::DoorsObject terms = Doors().GetObject(kModulePath, 3);
        Doors().RemoveObject(kModulePath, 3);
        Doors().AddObject(kModulePath, 0, terms);
    }

    void UsageReturns() {
        sim::doors::DoorsObject usage;
        // The number of the removed object is used again, so the import meets the identifier REQ4
        // that an element already holds.
        usage.absoluteNumber = 4;
        usage.heading = "Usage";
        usage.values["Priority"] = "Low";
        Doors().AddObject(kModulePath, 0, usage);
    }
};

// A test case of the model realises the requirement REQ2 (the element "1-1"); with the link's
// marking on, the second import marks that relationship suspect.
TEST_F(GuideImports, SuspectRelationships) {
    // The first import has to come before the relationship, because it makes the element that the
    // relationship points to.
    Import();
    // REQ2 has no heading, so the rule "Object Number [: Object Heading]" leaves just the number
    // as its name.
    const std::int32_t scope = Model().FindElement(PackageId(), "1-1");
    const std::int32_t check = Model().CreateElement(PackageId(), {.name = "Coverage check", .type = "TestCase"});
    host::ConnectorPtr realises = Repo().ElementFromId(check)->Connectors()->Create("", "Realization");
    realises->SetSupplierId(scope);
    realises->Update();
    Options options;
    // Loading first keeps the rules that SetUp stored; only the marking changes, and it must be
    // saved before the next import can find it.
    options.Load(Package());
    options.MarkSuspect = true;
    options.Save();
    ChangeInDoors();
    const std::string shown = ImportShown();
    // Cuts the message boxes off but keeps the line break before them, hence the + 1. If no
    // message was shown, npos + 1 wraps to 0 and the example comes out empty, so the comparison
    // fails.
    Expect("suspect-import", shown.substr(0, shown.find("\nmessage:") + 1));
    // The connector was created on the test case but is read from the requirement, its other end,
    // where it is the first one.
    std::string mark = Repo().ElementFromId(scope)->Connectors()->GetAt(0)->TaggedValues()->GetByName(kSuspectTagName)->Notes();
    for (std::size_t at = mark.find("\r\n"); at != std::string::npos; at = mark.find("\r\n")) mark.replace(at, 2, "\n");
    Expect("suspect-mark", mark);
}

TEST_F(GuideImports, FirstImport) { Expect("first-import", ImportShown()); }

TEST_F(GuideImports, SecondImport) {
    Import();
    ChangeInDoors();
    Expect("second-import", ImportShown());
    // The element of a removed object is expected to be kept and moved, not deleted.
    EXPECT_EQ(View().elements.at("REQ4").package, "Trash Can");
}

TEST_F(GuideImports, ThirdImport) {
    Import();
    ChangeInDoors();
    Import();
    // The object returns after the second import has moved its element, so the third has to bring
    // that same element back from the trash.
    UsageReturns();
    Expect("third-import", ImportShown());
    EXPECT_EQ(View().elements.at("REQ4").package, "linked package");
}

// What a user meets, in order: each window as it opens and as it closes, each message box, and
// what DOORS was made to show; with `storedRules`, how many rules the link's stored options hold
// as each window opens and at the end.
class GuideStory : public GuideExample {
protected:
    void SetUp() override {
        GuideExample::SetUp();
        // The hook can run several times while one form-open is still the last event; the count
        // check keeps the first reading. The key is the event's index, which Story uses to find
        // the reading again.
        Desk().SetFormChangeHook([this](const platform::Form&) {
            const std::vector<headless::Event>& events = Desk().Events();
            if (storedRules && !events.empty() && events.back().kind == "form-open" &&
                !atOpening_.count(events.size() - 1))
                atOpening_[events.size() - 1] = StoredRules();
        });
    }

    // The story starts again from here.
    void ClearStory() {
        // These are cleared together: the readings are keyed by event index, and indexes start
        // from 0 again once the events are gone.
        Desk().ClearEvents();
        Doors().ClearRuns();
        atOpening_.clear();
    }

    std::string Story() {
        std::string story;
        const std::vector<headless::Event>& events = Desk().Events();
        for (std::size_t i = 0; i < events.size(); ++i) {
            const headless::Event& event = events[i];
            // With storedRules off nothing was recorded, so the lookup yields an empty string and
            // the line ends after "opens".
            if (event.kind == "form-open")
                story += event.Field("caption") + " opens" + atOpening_[i] + "\n";
            else if (event.kind == "form-close")
                story += event.Field("caption") + " closes\n";
            else if (event.kind == "msgbox")
                story += "message: " + event.Field("text") + "\n";
        }
        // Script runs are kept in a list apart from the desktop's events, so these lines follow
        // the windows and messages whatever the real order was.
        for (const ::torvik::sim::doors::ScriptRun& run : Doors().Runs())
            if (run.located) story += "DOORS shows object " + std::to_string(*run.located) + " of " + run.module + "\n";
        if (storedRules) story += "afterwards" + StoredRules() + "\n";
        return story;
    }

    // Has to be set before the first window opens, or that window's line lacks its count.
    bool storedRules = false;

private:
    std::string StoredRules() {
        // Reads the package afresh instead of asking the open dialog, so unsaved changes in a
        // window do not count.
        Options stored;
        if (!stored.Load(Package())) return "; no options stored";
        const std::string text = stored.Template();
        std::size_t lines = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
        // Counts a last line that has no line break. A header and two rules make three lines with
        // or without a final "\r\n", and taking off the header gives 2.
        if (!text.empty() && !text.ends_with("\r\n")) ++lines;
        return "; options stored with " + std::to_string(lines - 1) + " rules";
    }

    std::map<std::size_t, std::string> atOpening_;  // by the index of the form-open event
};

// A link that has just been made has no options: the first action that needs them makes them.
class GuideNewLink : public GuideStory {
protected:
    void SetUp() override {
        GuideStory::SetUp();
        InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro"}])"));
        // Writes the link file alone and stores no options, which is the state these stories start
        // from.
        WriteLinkFile(PackageGuid(), kModulePath);
        storedRules = true;
    }
};

TEST_F(GuideNewLink, OptionsOpensTwice) {
    // One line per opening: each click on OK answers one of the two windows expected in the story.
    Script("frmOptions cmdOK click\nfrmOptions cmdOK click\n");
    RunOptions(Context(), Repo());
    Expect("new-link-options", Story());
}

TEST_F(GuideNewLink, CancelOfTheFirstImportKeepsTheDefaultsAndStopsTheImport) {
    Script("frmOptions cmdCancel click\n");
    RunImport(Context(), Repo());
    Expect("new-link-import", Story());
    // Cancelling must stop the import before it makes an element, even though the story goes on to
    // report the stored options.
    EXPECT_TRUE(View().elements.empty());
}

TEST_F(GuideStory, LocateWaitsForDoors) {
    InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro"}])"));
    LinkWithRules("Object Heading --> Name\r\nAbsolute Number --> (Tagged Value)\r\n");
    // Runs while DOORS is ready, so that there is an element to select; the waiting starts with
    // the world installed afterwards.
    Import();
    Model().SelectElement(Model().FindElement(PackageId(), "Intro"));
    std::string notRunning = ModuleWorld(R"([{"absno": 1, "heading": "Intro"}])");
    // Position 1 is just behind the opening brace of the JSON text, and the trailing comma joins
    // the new key to those that follow. DOORS then reports no database at first and is ready from
    // 3000 on.
    notRunning.insert(1, R"("windows": [{"from": 0, "state": "nodatabase"}, {"from": 3000, "state": "ready"}], )");
    InstallDoors(notRunning);
    // Leaves out what the preparing import recorded, so the story begins with the menu click.
    ClearStory();
    OVDoors().OV_MenuClick(Repo(), "-DOORS", ResString(msg::kMenuLocate));
    Expect("locate-waits", Story());
}

// The messages of the guide's table that come from DOORS's answers and from the model.
TEST_F(GuideExample, MessageOfAModuleThatDoorsDoesNotHave) {
    InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro"}])"));
    // The path must stay misspelt: it has to differ from the module that the world holds.
    LinkPackage(PackageId(), PackageGuid(), kRules, {}, "/Project/Requirments");
    Import();
    // Stops the test here if there is no message, since front() on an empty list is undefined.
    ASSERT_EQ(MessageTexts().size(), 1u);
    ExpectShown("missing-module", MessageTexts().front());
}

TEST_F(GuideExample, MessageOfAViewThatDoesNotLoad) {
    // The view exists in the module but is marked as not loadable, which sets this message apart
    // from that of an unknown view. The text starts with a comma because it continues the module's
    // JSON.
    InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro"}])",
                             R"(, "views": [{"name": "Baseline", "displays": [1], "loadable": false}])"));
    LinkWithRules(kRules, "Baseline");
    Import();
    ASSERT_EQ(MessageTexts().size(), 1u);
    ExpectShown("view-not-loaded", MessageTexts().front());
}

TEST_F(GuideExample, MessageOfAnIdentifierThatTwoElementsHold) {
    InstallDoors(ModuleWorld(R"([{"absno": 1, "heading": "Intro"}])"));
    LinkWithRules();
    Import();
    // Gives a second element the identifier that the first import wrote to Intro, so the next
    // import finds REQ1 twice.
    Model().CreateElement(PackageId(), {.name = "Intro copy", .taggedValues = {{.name = "Object Identifier", .value = "REQ1"}}});
    Desk().ClearEvents();
    Import();
    ASSERT_EQ(MessageTexts().size(), 1u);
    ExpectShown("duplicate-identifier", MessageTexts().front());
}

// The guide's links: Intro (REQ1) is satisfied by Scope (REQ2) and Terms (REQ3) through the
// link module "/Project/Satisfies", and Terms links to a module that is linked to no package.
// Two rules added in the options dialog: its list's rows, then the rule lines that OK stored.
TEST_F(GuideExample, LinkRulesDialog) {
    LinkWithRules("Object Heading --> Name\r\n");
    // Each click on the add button is followed by the three inputs it asks for; the empty "input "
    // line answers the third one of the first rule and must not be dropped, or the later answers
    // would shift.
    Script("frmOptions cmdAddLinkRule click\ninput /Project/Satisfies\ninput Realization\ninput \n"
           "frmOptions cmdAddLinkRule click\ninput *\ninput Trace\ninput trace\n"
           "frmOptions cmdOK click\n");
    // The dialog object outlives its window, so its list can still be read after OK.
    frmOptions dialog(Context());
    dialog.ShowOptions(Repo(), Package());
    std::string made;
    for (const std::string& row : dialog.lstLinkRules.items) made += "list: " + row + "\n";
    // A fresh Options loaded from the package shows what OK really stored, independent of the
    // dialog's own state.
    Options stored;
    stored.Load(Package());
    for (const LinkRule& rule : stored.LinkRules) made += "stored: " + FormatLinkRule(rule) + "\n";
    Expect("link-rules-dialog", made);
}

TEST_F(GuideExample, LinksImport) {
    InstallDoors(R"({"modules": [{"path": "/Project/Satisfies", "type": "Link"},
      {"path": "/Project/Requirements", "prefix": "REQ", "open": true, "displayed": true, "objects": [
        {"absno": 1, "heading": "Intro", "children": [
          {"absno": 2, "heading": "Scope", "links": [{"via": "/Project/Satisfies", "to": "/Project/Requirements", "absno": 1}]},
          {"absno": 3, "heading": "Terms", "links": [{"via": "/Project/Satisfies", "to": "/Project/Requirements", "absno": 1},
                                                     {"via": "/Project/Satisfies", "to": "/Project/Glossary", "absno": 4}]}]}]},
      {"path": "/Project/Glossary", "prefix": "GL", "objects": [{"absno": 4, "heading": "Word"}]}]})");
    // The empty line separates the mapping rules from the options after them. The link rule names
    // the module "/Project/Satisfies", through which all three links of the world run, including
    // the one to the glossary.
    LinkWithRules("Object Heading --> Name\r\n\r\nImportLinks=Realization||/Project/Satisfies\r\n");
    Import();
    // Compares the lines shown in the window alone; message boxes are not part of this example.
    Expect("links-import", TextLines(Window().shown));
}

}  // namespace
}  // namespace torvik::testing_guide
