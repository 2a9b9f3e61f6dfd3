// The links stage: DOORS links through the link modules that the rules name become
// relationships between the imported elements, kept in step on every import.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "import_run/ImportFixture.h"
#include "sim/host/SaveFaults.h"

namespace torvik::testing_import {
namespace {

// Runs imports from a simulated DOORS world into a simulated model and judges the links stage by
// three results: the relationships read back from the model's dump, the lines of the import
// window, and the counts of host saves. The fixture installs the world and links the package
// before each test, so a test body changes one side, imports again and compares with the same
// expected set. The save counts accumulate, so a test that measures a repeated import resets them
// just before it.
constexpr const char kLinkModule[] = "/Project/Traces";
constexpr const char kTestsPath[] = "/Project/Tests";
// The first field becomes the relationship type seen in the expected sets. The path must equal
// kLinkModule, because the world's links run through that module.
const std::string kLinkRules = std::string(kRules) + "\r\nImportLinks=Dependency|trace|/Project/Traces\r\n";

// REQ1 links to REQ2 and REQ3 and to itself, REQ2 to REQ4 and TST1, REQ4 to a module that is
// not there; TST1 links back to REQ1.
constexpr const char kWorld[] = R"({"modules": [
  {"path": "/Project/Traces", "type": "Link"},
  {"path": "/Project/Requirements", "prefix": "REQ", "open": true, "displayed": true,
   "attributes": [{"name": "Priority"}], "objects": [
    {"absno": 1, "heading": "Intro", "links": [
       {"via": "/Project/Traces", "to": "/Project/Requirements", "absno": 2},
       {"via": "/Project/Traces", "to": "/Project/Requirements", "absno": 3},
       {"via": "/Project/Traces", "to": "/Project/Requirements", "absno": 1}],
     "children": [{"absno": 2, "heading": "Scope", "links": [
       {"via": "/Project/Traces", "to": "/Project/Requirements", "absno": 4},
       {"via": "/Project/Traces", "to": "/Project/Tests", "absno": 1}]}]},
    {"absno": 3, "heading": "Terms"},
    {"absno": 4, "heading": "Usage", "links": [{"via": "/Project/Traces", "to": "/Project/Gone", "absno": 7}]}]},
  {"path": "/Project/Tests", "prefix": "TST", "open": true, "objects": [
    {"absno": 1, "heading": "Test one", "links": [{"via": "/Project/Traces", "to": "/Project/Requirements", "absno": 1}]}]}
]})";

// A relationship by the identifiers of its ends, with its type, stereotype and whether it is
// the import's own, read from the dump of the packages.
std::multiset<std::string> Relationships(sim::HostModel& model, const std::vector<std::int32_t>& packages) {
    // Connectors are collected first and translated afterwards: a supplier may be listed later
    // than its client, or in a later package, and its identifier is not known until every dump has
    // been read.
    std::map<std::string, std::string> identifierOf;
    std::vector<std::pair<std::string, std::string>> connectors;  // client id, rest of the line
    for (std::int32_t package : packages) {
        std::istringstream dump(model.DumpText(package));
        std::string line, element;
        while (std::getline(dump, line)) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            // The id stays current until the next element line, so the tagged value and connector
            // lines that follow are credited to this element.
            if (kind == "element") words >> element;
            const std::string identifierLine = "    tagged \"Object Identifier\" value \"";
            // The identifier runs from the end of the prefix to the next quote: a line ending in
            // value "REQ1" yields REQ1.
            if (line.starts_with(identifierLine))
                identifierOf[element] = line.substr(identifierLine.size(),
                                                    line.find('"', identifierLine.size()) - identifierLine.size());
            if (kind == "connector") connectors.emplace_back(element, line);
        }
    }
    // A multiset keeps duplicates, so a relationship that was made twice fails the comparison
    // instead of merging with the first.
    std::multiset<std::string> relationships;
    for (const auto& [client, line] : connectors) {
        std::istringstream words(line);
        std::string kind, id, type, to, supplier;
        // Splitting at white space leaves the quotes around the type, which is why the expected
        // texts hold \"Dependency\" with its quotes.
        words >> kind >> id >> type >> to >> supplier;
        // The notes tell the import's relationships from the user's; a connector without this text
        // in its notes is marked as the user's.
        const bool own = line.find("notes \"DOORS link: ") != std::string::npos;
        // An end without a known identifier reads as empty text, so it shows up in the comparison
        // rather than being dropped.
        relationships.insert(identifierOf[client] + " " + type + " " + identifierOf[supplier] + (own ? "" : " (user's)"));
    }
    return relationships;
}

class LinkImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(kWorld);
        LinkWithRules(kLinkRules);
    }
    // The qualified name is needed because this member hides the free function of the same name.
    std::multiset<std::string> Relationships() { return testing_import::Relationships(Model(), {PackageId()}); }
    // Adds up all four kinds of save, so that an unchanged import can be held to kMarkSaves as a
    // whole and not only to zero connector saves.
    std::int64_t Saves() {
        const sim::CallCounts& counts = Model().Counts();
        return counts.elementSaves + counts.taggedValueSaves + counts.packageSaves + counts.connectorSaves;
    }
    bool Shows(const std::string& line) { return std::find(Lines().begin(), Lines().end(), line) != Lines().end(); }
};

// Of the six links that start in Requirements, these three have both ends in the imported module
// and differ in their ends. The others are REQ1 to itself, REQ2 to TST1 and REQ4 to the module
// that is not there.
const std::multiset<std::string> kMade = {"REQ1 \"Dependency\" REQ2", "REQ1 \"Dependency\" REQ3",
                                          "REQ2 \"Dependency\" REQ4"};

TEST_F(LinkImportTest, FirstImportMakesOneSavePerRelationshipAndAnUnchangedOneWritesNothing) {
    Import();
    EXPECT_EQ(Relationships(), kMade);
    // Three relationships cost three saves, so type, notes and supplier have to be set before a
    // connector's single save.
    EXPECT_EQ(Model().Counts().connectorSaves, 3);
    EXPECT_TRUE(Shows("   REQ1:")) << "the relationships are grouped per object";
    EXPECT_TRUE(Shows("    ... Relationship made: Dependency to REQ2 (/Project/Traces)"));
    EXPECT_TRUE(Shows("    ... Link to itself not imported (/Project/Traces)"));
    EXPECT_TRUE(Shows("   1 link(s) to /Project/Tests not imported: the module is linked to no package of the model"));
    EXPECT_TRUE(Shows("   1 link(s) to /Project/Gone not imported: DOORS cannot read the module"));
    // The links stage's counts close the tally. The 3 unresolved are the link of REQ1 to itself,
    // the one to Tests and the one to Gone.
    EXPECT_EQ(std::vector<std::string>(Tally().end() - 3, Tally().end()),
              (std::vector<std::string>{"   3 relationships made", "   0 relationships removed", "   3 links unresolved"}));

    Model().ResetCounts();
    Import();
    EXPECT_EQ(Saves(), kMarkSaves) << "the import saves only its mark";
    EXPECT_EQ(Relationships(), kMade);
    EXPECT_EQ(Tally().end()[-3], "   0 relationships made");
}

TEST_F(LinkImportTest, AVanishedLinkTakesItsRelationshipAndTheUsersStay) {
    Import();
    const std::int32_t first = Model().FindElement(PackageId(), "Intro");
    const std::int32_t usage = Model().FindElement(PackageId(), "Usage");
    // Made through the host interface without the import's notes, as a user would draw it. It
    // starts at the same element as the relationship that will vanish, so a removal that cleared
    // all of REQ1's connectors would be noticed.
    host::ConnectorPtr users = Repo().ElementFromId(first)->Connectors()->Create("mine", "Association");
    users->SetSupplierId(usage);
    users->Update();
    // The first link of object 1 is the one to object 2; the link to object 3 stays and must keep
    // its relationship.
    Doors().GetObject(kModulePath, 1).links.erase(Doors().GetObject(kModulePath, 1).links.begin());
    Import();
    EXPECT_TRUE(Shows("    ... Relationship removed: Dependency to object 2 of /Project/Requirements (/Project/Traces)"))
        << ::testing::PrintToString(Lines());
    EXPECT_EQ(Relationships(), (std::multiset<std::string>{"REQ1 \"Association\" REQ4 (user's)",
                                                           "REQ1 \"Dependency\" REQ3", "REQ2 \"Dependency\" REQ4"}));
}

TEST_F(LinkImportTest, ElementsInTheTrashCanKeepTheirLinksAndComeBackWithThem) {
    Import();
    Doors().RemoveObject(kModulePath, 4);
    Import();
    EXPECT_EQ(Relationships(), kMade) << "the link to the archived REQ4 stays";
    Doors().RemoveObject(kModulePath, 2);  // REQ2 goes to the Trash Can with its link to REQ4
    Import();
    // Both ends of REQ2 to REQ4 are now archived, and the relationship is still expected.
    EXPECT_EQ(Relationships(), kMade);
    ::torvik::sim::doors::DoorsObject scope;
    scope.absoluteNumber = 2;
    scope.heading = "Scope";
    // The returning object has the same number and its link to 4, though object 4 is still absent
    // from the module.
    scope.links = {{kLinkModule, kModulePath, 4}};
    Doors().AddObject(kModulePath, 1, scope);
    Model().ResetCounts();
    Import();
    EXPECT_EQ(Relationships(), kMade);
    // Zero saves shows that the relationship was kept throughout, not removed and made again with
    // the same ends.
    EXPECT_EQ(Model().Counts().connectorSaves, 0);
}

TEST_F(LinkImportTest, ThousandsOfLinksOnOneObjectAreEachOneRelationshipUnderOneHeading) {
    constexpr int kTargets = 3000;
    for (int n = 0; n < kTargets; ++n) {
        ::torvik::sim::doors::DoorsObject target;
        target.heading = "Target " + std::to_string(n);
        // Parent 0 puts the target at the top level. The number is left to the world, so it has to
        // be taken from the returned object before a link can name it.
        const std::int32_t number = Doors().AddObject(kModulePath, 0, target).absoluteNumber;
        Doors().GetObject(kModulePath, 4).links.push_back({kLinkModule, kModulePath, number});
    }
    Import();
    // The 3 relationships of the unchanged world plus one for each target give 3003.
    EXPECT_EQ(Model().Counts().connectorSaves, 3 + kTargets);
    // All the new links start at object 4, so their lines must share a single heading.
    EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "   REQ4:"), 1);
    EXPECT_EQ(Tally().end()[-3], "   " + std::to_string(3 + kTargets) + " relationships made");
    Model().ResetCounts();
    Import();
    EXPECT_EQ(Saves(), kMarkSaves) << "the import saves only its mark";
}

TEST_F(LinkImportTest, APreviewListsTheRelationshipsAndWritesNone) {
    Script(kCloseWindow);
    RunPreview(Context(), Repo());
    // The line names REQ2 although the model holds no such element yet, as nothing was imported
    // before the preview.
    EXPECT_TRUE(Shows("    ... Relationship made: Dependency to REQ2 (/Project/Traces)"));
    EXPECT_EQ(Model().Counts().connectorSaves, 0);
    EXPECT_TRUE(Relationships().empty());
}

TEST_F(LinkImportTest, AFailingLinkScriptEndsTheImportAfterTheObjectsAndTheNextOneCompletesIt) {
    WrapDoors([](platform::DoorsAutomation& inner, const std::string& dxl) {
        // Only the script whose text equals resource 110 gets the error answer, so the objects are
        // still exported and imported before the links stage fails.
        if (dxl == LoadDxl(110)) inner.SetResult("Error: Module '/Project/Requirements' not found.");
    });
    // The failure raises a message that has to be answered before the window can be closed.
    Import("answer ok\n" + std::string(kCloseWindow));
    EXPECT_EQ(Lines().back(), "Error Encountered. Process aborted.");
    EXPECT_EQ(View().elements.size(), 4u) << "the objects were imported";
    EXPECT_TRUE(Relationships().empty());
    // Installing the world again replaces the failing wrapper, so the next import gets real
    // answers.
    InstallDoors(kWorld);
    Import();
    EXPECT_EQ(Relationships(), kMade);
}

TEST_F(LinkImportTest, AFailedSaveAtEveryRelationshipConvergesOnTheNextImport) {
    // One round for each of the three relationships: with n = 2 the first is saved and the second
    // fails, so the next import must add what is missing without doubling the first.
    for (std::int64_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        Import();
        // Intro (REQ1) and Scope (REQ2) are the clients of all the relationships in kMade.
        // Deleting their connectors makes the import save three again, so that the n-th save is
        // reached.
        for (const char* source : {"Intro", "Scope"}) {  // every relationship is made again below
            auto connectors = Repo().ElementFromId(Model().FindElement(PackageId(), source))->Connectors();
            while (connectors->Count() > 0) connectors->DeleteAt(0, true);
        }
        Model().FailNthSave(sim::SaveKind::Connector, n);
        Import("answer ok\n" + std::string(kCloseWindow));
        EXPECT_EQ(Lines().back(), "Error Encountered. Process aborted.");
        Import();
        EXPECT_EQ(Relationships(), kMade);
        Model().ResetCounts();
        Import();
        EXPECT_EQ(Saves(), kMarkSaves) << "the import saves only its mark";
    }
}

// Requirements and Tests link to each other; whichever is imported first, importing the other
// resolves the first one's links into it, each link ends as one relationship, and a further
// import of either writes nothing.
class TwoModulesTest : public LinkImportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoModulesTest, EitherOrderEndsWithTheSameRelationshipsEachOnce) {
    const sim::CreatedPackage tests = Model().CreatePackage(Model().FindPackage("Model"), "Tests");
    // Both packages get the same link rules, so each import can make relationships to the other's
    // elements.
    LinkPackage(tests.id, tests.guid, kLinkRules, {}, kTestsPath);
    const std::vector<std::int32_t> order =
        GetParam() ? std::vector<std::int32_t>{PackageId(), tests.id} : std::vector<std::int32_t>{tests.id, PackageId()};
    for (std::int32_t package : order) {
        // The import works on the selected package, so the selection decides which module is read.
        Model().SelectPackage(package);
        Import();
    }
    const std::multiset<std::string> expected = {"REQ1 \"Dependency\" REQ2", "REQ1 \"Dependency\" REQ3",
                                                 "REQ2 \"Dependency\" REQ4", "REQ2 \"Dependency\" TST1",
                                                 "TST1 \"Dependency\" REQ1"};
    // Both packages are dumped together, since a supplier in the other package could not be
    // translated to its identifier otherwise.
    EXPECT_EQ(testing_import::Relationships(Model(), {PackageId(), tests.id}), expected);
    for (std::int32_t package : order) {
        Model().ResetCounts();
        Model().SelectPackage(package);
        Import();
        EXPECT_EQ(Saves(), kMarkSaves) << "the import saves only its mark";
    }
}

// Bool() yields false and true: Tests first, then Requirements first.
INSTANTIATE_TEST_SUITE_P(Orders, TwoModulesTest, ::testing::Bool());

}  // namespace
}  // namespace torvik::testing_import
