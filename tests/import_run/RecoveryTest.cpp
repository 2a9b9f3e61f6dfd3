// An import that fails part-way keeps what it wrote and reports the failure; the next import of
// the same module then leaves the package as a run without the failure does, a missing and an
// empty tagged value being the same value to the import. Each case imports into "Requirements"
// with a failure injected and then again without it, and compares the result with a package
// "Reference" that went through the same module states without any.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "import_run/ImportFixture.h"
#include "sim/doors/Model.h"

namespace torvik::testing_import {
namespace {

// Intro (REQ1) holds Scope (REQ2) and Terms (REQ3), which holds Glossary (REQ5); then Usage
// (REQ4) and Annex (REQ6). Several objects lack a value for a mapped tagged value.
constexpr const char kObjects[] = R"([
  {"absno": 1, "heading": "Intro", "text": "About it", "createdBy": "ann", "values": {"Priority": "High"},
   "children": [
     {"absno": 2, "heading": "Scope", "text": "What it covers", "createdBy": "ann"},
     {"absno": 3, "heading": "Terms", "text": "Words", "children": [{"absno": 5, "heading": "Glossary"}]}]},
  {"absno": 4, "heading": "Usage", "text": "How to use it", "createdBy": "bob", "values": {"Priority": "Low"}},
  {"absno": 6, "heading": "Annex"}])";

constexpr const char kAborted[] = "Error Encountered. Process aborted.";

enum class Failure { ElementSave, TaggedValueSave, PackageSave, RefusedTaggedValue, DoorsDisconnect, DoorsCallFailed };

struct FailureCase {
    std::string name;
    Failure failure;
    std::int64_t n = 0;          // the n-th save or DOORS call from the start of the failing import
    std::string refused = {};    // the tagged value the host refuses
    // The failure is a refused tagged value that the run reports and then offers to exclude;
    // the user answers No. Every other failure ends the run in the error handler.
    bool offersExclusion = false;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// The cases of a failure at each element save and at each tagged value save of one import. A
// failed tagged value save from `firstRefusable` on is one the run reports and offers to
// exclude; one before it (the import's mark, the link options) ends the run.
std::vector<FailureCase> EverySave(std::int64_t elementSaves, std::int64_t taggedValueSaves,
                                   std::int64_t firstRefusable) {
    std::vector<FailureCase> cases;
    for (std::int64_t n = 1; n <= elementSaves; ++n)
        cases.push_back({"ElementSave" + std::to_string(n), Failure::ElementSave, n});
    for (std::int64_t n = 1; n <= taggedValueSaves; ++n)
        cases.push_back({"TaggedValueSave" + std::to_string(n), Failure::TaggedValueSave, n, "", n >= firstRefusable});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; }

class RecoveryTest : public ImportTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        InstallDoors(ModuleWorld(kObjects));
        LinkWithRules();
        reference_ = Model().CreatePackage(Model().FindPackage("Model"), "Reference");
        LinkPackage(reference_.id, reference_.guid);
    }

    void ImportInto(std::int32_t packageId, const std::string& script = kCloseWindow) {
        Model().SelectPackage(packageId);
        Import(script);
    }
    // Both packages take the module as it is now, without failures.
    void ImportBoth() {
        ImportInto(PackageId());
        ImportInto(reference_.id);
    }

    void InjectFailure(const FailureCase& c) {
        switch (c.failure) {
            case Failure::ElementSave: Model().FailNthSave(sim::SaveKind::Element, c.n); break;
            case Failure::TaggedValueSave: Model().FailNthSave(sim::SaveKind::TaggedValue, c.n); break;
            case Failure::PackageSave: Model().FailNthSave(sim::SaveKind::Package, c.n); break;
            case Failure::RefusedTaggedValue: Model().RefuseTaggedValue(c.refused); break;
            case Failure::DoorsDisconnect:
                Doors().AddFault(::torvik::sim::doors::FaultKind::Disconnect, Doors().CallCount() + static_cast<std::uint64_t>(c.n));
                break;
            case Failure::DoorsCallFailed:
                Doors().AddFault(::torvik::sim::doors::FaultKind::CallFailed, Doors().CallCount() + static_cast<std::uint64_t>(c.n));
                break;
        }
    }

    // The failing import reports its failure; then the faults are gone and the next import
    // must reach the reference's state.
    void FailThenRecover(const FailureCase& c) {
        InjectFailure(c);
        ImportInto(PackageId(), c.offersExclusion ? "answer no\n" + std::string(kCloseWindow) : kCloseWindow);
        if (c.offersExclusion) {
            EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(),
                                    [](const std::string& line) { return line.starts_with("ERROR: "); }));
            EXPECT_EQ(Lines().back(), "");
        } else {
            EXPECT_EQ(Lines().back(), kAborted);
        }
        EXPECT_TRUE(Window().closeEnabled);
        Model().ClearFaults();
        Doors().ClearFaults();

        ImportInto(PackageId());
        EXPECT_EQ(Lines().back(), "");
        ImportInto(reference_.id);
        EXPECT_EQ(ViewOf(PackageId()).WithoutEmptyTaggedValues().Text(),
                  ViewOf(reference_.id).WithoutEmptyTaggedValues().Text());
    }

    // The saves of the import that the failing one stands for, run into the reference.
    sim::CallCounts CleanImportCounts() {
        Model().ResetCounts();
        ImportInto(reference_.id);
        return Model().Counts();
    }

    sim::CreatedPackage reference_;
};

class FirstImportRecoveryTest : public RecoveryTest {};

TEST_P(FirstImportRecoveryTest, NextImportReachesTheStateOfACleanImport) { FailThenRecover(GetParam()); }

// The first import saves its mark (tagged value save 1), the Trash Can (package save 1) and the
// link options after reading the export (tagged value save 2); per object in module order one
// element save makes the element with its name, notes, position and parent (element saves 1 to
// 6), followed by its identifier, Created By and Priority (tagged value saves 3 to 20). No
// element is fetched.
constexpr std::int64_t kFirstImportElementSaves = 6, kFirstImportTaggedValueSaves = 20;

TEST_F(FirstImportRecoveryTest, EverySaveOfTheImportIsACase) {
    const sim::CallCounts counts = CleanImportCounts();
    EXPECT_EQ(counts.elementSaves, kFirstImportElementSaves);
    EXPECT_EQ(counts.taggedValueSaves, kFirstImportTaggedValueSaves);
    EXPECT_EQ(counts.elementFetches, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySave, FirstImportRecoveryTest,
                         ::testing::ValuesIn(EverySave(kFirstImportElementSaves, kFirstImportTaggedValueSaves, 3)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstImportRecoveryTest,
    ::testing::Values(FailureCase{"TrashCan", Failure::PackageSave, 1},
                      FailureCase{"RefusedPriority", Failure::RefusedTaggedValue, 0, "Priority", true},
                      FailureCase{"RefusedIdentifier", Failure::RefusedTaggedValue, 0, "Object Identifier", true},
                      FailureCase{"DoorsGoneAtTheParameter", Failure::DoorsDisconnect, 1},
                      FailureCase{"DoorsGoneAtTheScript", Failure::DoorsDisconnect, 2},
                      FailureCase{"DoorsGoneAtTheAnswer", Failure::DoorsDisconnect, 3},
                      FailureCase{"DoorsCallFailed", Failure::DoorsCallFailed, 2}),
    CaseName);

// The module changes between imports: Annex vanishes and comes back, Usage vanishes, new
// objects arrive below a new parent, values change and Terms moves to the top with Glossary.
class UpdateRecoveryTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        ImportBoth();
        annex_ = Doors().GetObject(kModulePath, 6);
        Doors().RemoveObject(kModulePath, 6);
        ImportBoth();

        Doors().AddObject(kModulePath, 0, annex_);
        Doors().RemoveObject(kModulePath, 4);
        ::torvik::sim::doors::DoorsObject chapter;
        chapter.heading = "Maintenance";
        chapter.text = "Keeping it going";
        const std::int32_t chapterNumber = Doors().AddObject(kModulePath, 1, chapter).absoluteNumber;
        ::torvik::sim::doors::DoorsObject section;
        section.heading = "Cleaning";
        section.values["Priority"] = "High";
        Doors().AddObject(kModulePath, chapterNumber, section);
        Doors().SetValue(kModulePath, 2, "Object Text", "What it covers now");
        Doors().SetValue(kModulePath, 1, "Priority", "Medium");
        ::torvik::sim::doors::DoorsObject terms = Doors().GetObject(kModulePath, 3);
        ::torvik::sim::doors::DoorsObject glossary = Doors().GetObject(kModulePath, 5);
        Doors().RemoveObject(kModulePath, 3);
        Doors().AddObject(kModulePath, 0, terms);
        Doors().AddObject(kModulePath, 3, glossary);
    }

    ::torvik::sim::doors::DoorsObject annex_;
};

TEST_P(UpdateRecoveryTest, NextImportReachesTheStateOfACleanImport) { FailThenRecover(GetParam()); }

// This import saves its mark (tagged value save 1) and archives Usage (element save 1); in
// module order it changes the priority of Intro (tagged value save 2) and the notes of Scope (2),
// creates Maintenance below Intro (3, tagged values 3 to 5) and Cleaning below it (4, tagged
// values 6 to 8), restores Annex with its new position (5) and moves Terms (6): one save for each
// element that changes, whatever changes, and a fetch only of those that exist (Usage, Intro,
// Scope, Annex, Terms).
constexpr std::int64_t kUpdateElementSaves = 6, kUpdateTaggedValueSaves = 8;

TEST_F(UpdateRecoveryTest, EverySaveOfTheImportIsACase) {
    const sim::CallCounts counts = CleanImportCounts();
    EXPECT_EQ(counts.elementSaves, kUpdateElementSaves);
    EXPECT_EQ(counts.taggedValueSaves, kUpdateTaggedValueSaves);
    EXPECT_EQ(counts.elementFetches, 5);
}

INSTANTIATE_TEST_SUITE_P(EverySave, UpdateRecoveryTest,
                         ::testing::ValuesIn(EverySave(kUpdateElementSaves, kUpdateTaggedValueSaves, 2)), CaseName);
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateRecoveryTest,
    ::testing::Values(FailureCase{"RefusedCreatedBy", Failure::RefusedTaggedValue, 0, "Created By", true},
                      FailureCase{"DoorsGone", Failure::DoorsDisconnect, 2}),
    CaseName);

// Intro becomes unreadable: it is no longer exported, while its children still name it as
// their parent. The import detaches Scope and Terms (element saves 1 and 2), archives Intro (3)
// and renumbers what lost its place (4 to 8).
class ArchiveRecoveryTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        ImportBoth();
        Doors().GetObject(kModulePath, 1).unreadable = true;
    }
};

TEST_P(ArchiveRecoveryTest, NextImportReachesTheStateOfACleanImport) { FailThenRecover(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveRecoveryTest,
    ::testing::Values(FailureCase{"FirstDetachedChild", Failure::ElementSave, 1},
                      FailureCase{"SecondDetachedChild", Failure::ElementSave, 2},
                      FailureCase{"ArchivedParent", Failure::ElementSave, 3},
                      FailureCase{"FirstPosition", Failure::ElementSave, 4},
                      FailureCase{"LastPosition", Failure::ElementSave, 8}),
    CaseName);

// Terms vanishes with Glossary below it. Glossary goes to the Trash Can detached from Terms in
// one save (element save 1), which comes before that of Terms (2), so that an import failing
// between them has detached it all the same.
class SubtreeArchiveRecoveryTest : public RecoveryTest {
protected:
    void SetUp() override {
        RecoveryTest::SetUp();
        ImportBoth();
        Doors().RemoveObject(kModulePath, 3);
    }
};

TEST_P(SubtreeArchiveRecoveryTest, NextImportReachesTheStateOfACleanImport) { FailThenRecover(GetParam()); }

TEST_F(SubtreeArchiveRecoveryTest, EachArchivedElementIsSavedOnce) {
    const sim::CallCounts counts = CleanImportCounts();
    EXPECT_EQ(counts.elementSaves, 2);
    EXPECT_EQ(counts.elementsSaved, 2);
    EXPECT_EQ(counts.elementFetches, 2);
    // The snapshot's three (the tagged values' range, the tagged values, the elements), and one
    // for the children of both archived elements.
    EXPECT_EQ(counts.queries, 4);
}

INSTANTIATE_TEST_SUITE_P(EverySave, SubtreeArchiveRecoveryTest, ::testing::ValuesIn(EverySave(2, 0, 1)), CaseName);

}  // namespace
}  // namespace torvik::testing_import
