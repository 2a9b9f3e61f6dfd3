// Generated modules for benchmarks: realistic, deterministic, and fast to export.
#include <chrono>

#include "DoorsFixture.h"
#include "sim/doors/Generator.h"
#include "sim/doors/Hierarchy.h"
#include "sim/doors/WorldFile.h"

namespace torvik::sim::doors::testing {
namespace {

// Links are left out of the comparison on purpose: a module generated with links can then equal
// one generated without them. The size check comes first because the loop indexes both vectors
// with the same i.
bool SameObjects(const Module& a, const Module& b) {
    if (a.objects.size() != b.objects.size()) return false;
    for (std::size_t i = 0; i < a.objects.size(); ++i) {
        const DoorsObject& x = a.objects[i];
        const DoorsObject& y = b.objects[i];
        if (x.absoluteNumber != y.absoluteNumber || x.level != y.level || x.heading != y.heading ||
            x.text != y.text || x.values != y.values || x.lastModifiedOn != y.lastModifiedOn)
            return false;
    }
    return true;
}

TEST(GeneratorTest, ModuleHasASeveralLevelHierarchyOfHeadingsAndTexts) {
    GeneratorOptions options;
    options.objects = 2000;
    options.userAttributes = 3;
    const Module module = GenerateModule(options);
    EXPECT_NO_THROW(CheckModule(module));
    ASSERT_EQ(module.objects.size(), 2000u);
    // One slot more than maxDepth, so that a level serves directly as the index; the ASSERT_LE in
    // the loop stops the test before a deeper level could write past the end.
    std::vector<std::size_t> perLevel(static_cast<std::size_t>(options.maxDepth) + 1, 0);
    std::size_t headings = 0;
    for (std::size_t i = 0; i < module.objects.size(); ++i) {
        const DoorsObject& object = module.objects[i];
        ASSERT_LE(object.level, options.maxDepth);
        ++perLevel[static_cast<std::size_t>(object.level)];
        // Objects lie in document order, so an object has children exactly when the next one is
        // deeper. The last object has no next one and counts as a leaf.
        const bool hasChildren = i + 1 < module.objects.size() && module.objects[i + 1].level > object.level;
        EXPECT_EQ(!object.heading.empty(), hasChildren);
        EXPECT_EQ(object.text.empty(), hasChildren);
        headings += hasChildren;
    }
    for (int level = 1; level <= 4; ++level) EXPECT_GT(perLevel[static_cast<std::size_t>(level)], 10u) << level;
    EXPECT_GT(headings, 100u);
    std::size_t exported = 0;
    // The bool adds 0 or 1. Only object attributes that are not system ones count, so the 3
    // expected below are the userAttributes asked for.
    for (const AttributeDefinition& d : module.attributes) exported += d.object && !d.system;
    EXPECT_EQ(exported, 3u);
}

TEST(GeneratorTest, LinksAreZeroToThreePerObjectToOthersAndLeaveTheObjectsAsTheyAre) {
    GeneratorOptions options;
    options.objects = 4000;
    const Module plain = GenerateModule(options);
    // Only this option differs between the two modules, so a difference in the objects could only
    // come from generating links.
    options.links = true;
    const Module linked = GenerateModule(options);
    EXPECT_TRUE(SameObjects(plain, linked));
    std::size_t links = 0;
    for (const DoorsObject& object : linked.objects) {
        ASSERT_LE(object.links.size(), 3u);
        links += object.links.size();
        for (const OutLink& link : object.links) {
            EXPECT_EQ(link.linkModule, options.linkModule);
            EXPECT_EQ(link.targetModule, options.fullName);
            EXPECT_NE(link.targetNumber, object.absoluteNumber);
            // An index below the object count means that the target was found, so no link dangles.
            EXPECT_LT(FindObject(linked, link.targetNumber), linked.objects.size());
        }
    }
    // 1.5 is the middle of 0 to 3. With 4000 objects the tolerance lets totals of about 5600 to
    // 6400 links pass.
    EXPECT_NEAR(static_cast<double>(links) / 4000.0, 1.5, 0.1);
    World world;
    // The link module goes in first, so the module that the links pass through is already in the
    // world when the linked one is added.
    world.AddModule(GenerateLinkModule(options));
    EXPECT_NO_THROW(world.AddModule(linked));
}

TEST(GeneratorTest, SameSeedGivesTheSameModuleAndChanges) {
    GeneratorOptions options;
    options.objects = 3000;
    Module a = GenerateModule(options);
    Module b = GenerateModule(options);
    EXPECT_TRUE(SameObjects(a, b));
    options.seed = 2;
    EXPECT_FALSE(SameObjects(a, GenerateModule(options)));

    // The first three values are shares of the 3000 objects: 0.10 gives 300 changed, 0.05 gives
    // 150 added and 0.02 gives 60 removed, which leaves 3090.
    const ChangeOptions change{0.10, 0.05, 0.02, 7};
    const ChangeCounts counts = ChangeModule(a, change);
    // The same change is applied to the equal twin, so the comparison below covers ChangeModule as
    // well as GenerateModule.
    ChangeModule(b, change);
    EXPECT_TRUE(SameObjects(a, b));
    EXPECT_EQ(counts.changed, 300u);
    EXPECT_EQ(counts.added, 150u);
    EXPECT_EQ(counts.removed, 60u);
    EXPECT_EQ(a.objects.size(), 3000u + 150u - 60u);
    EXPECT_NO_THROW(CheckModule(a));
}

// Well under a second in an optimised build; the sanitizers slow every allocation and access.
#ifdef __SANITIZE_ADDRESS__
constexpr long kExportBudgetMs = 8000;
#else
constexpr long kExportBudgetMs = 2000;
#endif

class GeneratedExportTest : public DoorsTest {};

// The carry-out's speed, which the benchmark relies on (the interpreter's is measured there).
TEST_F(GeneratedExportTest, HundredThousandObjectsExportQuickly) {
    Load("{}");
    world.SetScriptEngine(ScriptEngine::CarryOut);
    GeneratorOptions options;
    options.objects = 100000;
    options.userAttributes = 10;
    world.AddModule(GenerateModule(options));
    // The clock starts after the module is generated and added, so only the script run counts
    // against the budget.
    const auto start = std::chrono::steady_clock::now();
    const std::string path = Run(103, options.fullName + "~0~~");
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), kExportBudgetMs);
    const std::string text = ReadBytes(path);
    std::size_t objects = 0;
    // The closing bracket in the search text keeps an enclosing <Objects> element, and the end
    // tags, out of the count.
    for (std::size_t at = text.find("<Object>"); at != std::string::npos; at = text.find("<Object>", at + 1))
        ++objects;
    EXPECT_EQ(objects, 100000u);
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
