// Modules refused on their content: every fault is found before anything is written, and the
// error names the objects.
#include <gtest/gtest.h>

#include "common/Errors.h"
#include "import/DoorsDoc.h"
#include "import_docs/DoorsDocFixture.h"
#include "import_docs/ExportFiles.h"
#include "platform/Error.h"

namespace torvik::testing_import {
namespace {

struct ContentCase {
    const char* name;
    // ExportXml numbers the objects from 1 in this order, which is where the absolute numbers in
    // the expected texts come from.
    std::vector<ExportObject> objects;
    std::vector<std::string> named;  // texts the error must hold; empty when the module is accepted
};

class ModuleContent : public DoorsDocTest, public ::testing::WithParamInterface<ContentCase> {};

// Handles both outcomes: an empty list of named texts means that the module must load, any other
// list that Load must throw.
TEST_P(ModuleContent, IsRefusedBeforeTheOptionsFollowIt) {
    const ContentCase& c = GetParam();
    try {
        Read(ExportXml(c.objects, {"Priority Class"}));
        // Reached only when Read returns, so a case that expects faults fails here.
        EXPECT_TRUE(c.named.empty()) << "accepted";
    } catch (const Error& error) {
        // Stops at once for a module that should have been accepted, as the checks below apply to
        // refusals only.
        ASSERT_FALSE(c.named.empty()) << error.Description();
        EXPECT_EQ(error.Number(), kErrInvalidArgument);
        EXPECT_EQ(error.Source(), "DoorsDoc.Load");
        // Each text may stand anywhere in the description, so a case fixes the wording of a fault
        // but not the order of several.
        for (const std::string& text : c.named)
            EXPECT_NE(error.Description().find(text), std::string::npos) << error.Description();
        // Checked only after a refusal, because a module that is accepted does save its options.
        EXPECT_FALSE(Repo().PackageFromId(PackageId())->Element()->TaggedValues()->GetByName("DoorsConnection"));
    }
}

// Letter case is ignored for identifiers and parents alike, so "R1" with parent "r1" is its own
// parent. A cycle is listed by going from each object to its parent: C1 has parent C3, C3 has C2,
// and C2 leads back to C1. P and Q can't be reached from any top object, so a walk down from the
// top would miss them. "EveryFaultIsNamed" needs the check to go on after the first fault. A
// parent outside the module, such as "GONE", is no fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleContent,
    ::testing::Values(
        ContentCase{"SameIdentifierTwice",
                    {{.identifier = "R1"}, {.identifier = "R2"}, {.identifier = "R2"}},
                    {"\"R2\" (absolute number 2) and \"R2\" (absolute number 3) have the same Object Identifier"}},
        ContentCase{"SameIdentifierInAnotherCase",
                    {{.identifier = "req-1"}, {.identifier = "REQ-1"}},
                    {"\"req-1\" (absolute number 1) and \"REQ-1\" (absolute number 2)"}},
        ContentCase{"EmptyIdentifier",
                    {{.identifier = "R1"}, {.identifier = ""}},
                    {"The object with absolute number 2 has no Object Identifier"}},
        ContentCase{"OwnParent",
                    {{.identifier = "R1", .parent = "r1"}},
                    {"\"R1\" (absolute number 1) is its own parent"}},
        ContentCase{"CycleOutOfReachOfTheTop",
                    {{.identifier = "A"}, {.identifier = "P", .parent = "Q"}, {.identifier = "Q", .parent = "P"}},
                    {"\"P\" (absolute number 2), \"Q\" (absolute number 3) form a cycle"}},
        ContentCase{"CycleBelowAChain",
                    {{.identifier = "T", .parent = "C1"},
                     {.identifier = "C1", .parent = "C3"},
                     {.identifier = "C2", .parent = "C1"},
                     {.identifier = "C3", .parent = "C2"}},
                    {"\"C1\" (absolute number 2), \"C3\" (absolute number 4), \"C2\" (absolute number 3) form a cycle"}},
        ContentCase{"EveryFaultIsNamed",
                    {{.identifier = "X"}, {.identifier = "x"}, {.identifier = "Y", .parent = "Y"}},
                    {"have the same Object Identifier", "is its own parent"}},
        ContentCase{"ParentOutsideTheModuleAndDeepTreeAreAccepted",
                    {{.identifier = "A"}, {.identifier = "A1", .parent = "A"}, {.identifier = "A11", .parent = "a1"},
                     {.identifier = "B", .parent = "GONE"}},
                    {}}),
    [](const ::testing::TestParamInfo<ContentCase>& param) { return std::string(param.param.name); });

// The description is capped so that a badly broken module still gives a readable message: of 25
// faults ten are written out, and 25 - 10 = 15 are counted.
TEST_F(DoorsDocTest, ModuleWithManyFaultsNamesTheFirstTenAndCountsTheRest) {
    std::vector<ExportObject> objects;
    // Each object names itself as parent in the other letter case, which gives exactly one fault
    // per object.
    for (int i = 1; i <= 25; ++i) objects.push_back({.identifier = "S" + std::to_string(i), .parent = "s" + std::to_string(i)});
    try {
        Read(ExportXml(objects));
        FAIL() << "accepted";
    } catch (const Error& error) {
        EXPECT_NE(error.Description().find("\"S10\" (absolute number 10) is its own parent"), std::string::npos);
        // The quotes belong to the search text, so it matches this identifier alone and not a
        // longer one that contains it.
        EXPECT_EQ(error.Description().find("\"S11\""), std::string::npos);
        EXPECT_NE(error.Description().find("... and 15 more"), std::string::npos) << error.Description();
    }
}

}  // namespace
}  // namespace torvik::testing_import
