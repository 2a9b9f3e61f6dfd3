// Reading world files: the demonstration world, mistakes in a file, and deep hierarchies.
#include <cstdlib>

#include "DoorsFixture.h"
#include "support/ReproFiles.h"

namespace torvik::sim::doors::testing {
namespace {

// World files are read in three ways: the demonstration world from disk is taken through its
// start-up states and exported, short faulty texts must be refused with a telling message, and a
// very deep hierarchy must survive reading and export. The fixture tests need a world installed on
// the desktop before a script can run, while the error tests just parse text and need neither
// desktop nor automation object.
class WorldFileTest : public DoorsTest {};

TEST_F(WorldFileTest, DemonstrationWorldLoadsAndBecomesReady) {
    const char* source = std::getenv("TORVIK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    world = World::FromFile(std::string(source) + "/sim/doors/demo-world.json");
    // Load is not used here, so the test installs the world and, further down, creates the
    // automation object itself. The timeline counts from this call.
    world.Install(torvik::headless::Desktop());
    EXPECT_EQ(world.StateNow(), WindowState::Initializing);
    const Module& module = world.GetModule("/EasyStart/Requirements/System Requirements");
    EXPECT_EQ(module.prefix, "SR");
    EXPECT_GE(module.objects.size(), 12u);
    torvik::headless::Desktop().AdvanceClock(1500);
    EXPECT_EQ(world.StateNow(), WindowState::AwaitingLogin);
    // Adds to the 1500 already passed, so the state is read at 11500 ms after installation.
    torvik::headless::Desktop().AdvanceClock(10000);
    EXPECT_EQ(world.StateNow(), WindowState::Ready);
    doors = torvik::platform::CreateAutomationObject("Doors.Application");
    // The open link module is left out of the list.
    EXPECT_EQ(Run(101), "/EasyStart/Requirements/System Requirements\n"
                        "/EasyStart/Requirements/User Requirements\n");
    const std::string path = Run(103, "/EasyStart/Requirements/System Requirements~0~~");
    EXPECT_EQ(ExportedObjects(path).size(), module.objects.size() - 1);  // one is deleted
}

TEST(WorldFileErrorsTest, MistakesAreNamed) {
    struct Case {
        const char* json;
        const char* message;  // a part of the error's text
    };
    // Each text has one mistake, and the message must name the spot as closely as it can. An
    // object without a number cannot be named itself, so the message points to the one before it.
    // "Standard view" counts as defined twice because a module has it without being told.
    for (const Case& c : {
             Case{"[", "not JSON"},
             Case{R"({"modules": [{"path": "/A", "objects": [{"absno": 1, "txt": "x"}]}]})",
                  "object 1: unknown key \"txt\""},
             Case{R"({"modules": [{"path": "/A", "objects": [{"absno": 1}, {"text": "x"}]}]})",
                  "the object after object 1: \"absno\" is missing"},
             Case{R"({"modules": [{"path": "/A", "objects": [{"absno": 1}, {"absno": 1}]}]})",
                  "object 1 appears twice"},
             Case{R"({"modules": [{"path": "/A", "objects": [{"absno": 1, "values": {"P": "x"}}]}]})",
                  "\"P\" is not an attribute"},
             Case{R"({"modules": [{"path": "/A", "views": [{"name": "V", "displays": [4]}]}]})",
                  "displays object 4"},
             Case{R"({"modules": [{"path": "/A", "views": [{"name": "Standard view"}]}]})",
                  "defined twice"},
             Case{R"({"modules": [{"path": "/A", "attributes": [{"name": "Object Text"}]}]})",
                  "is a system attribute"},
             Case{R"({"modules": [{"path": "/A"}, {"path": "/A"}]})", "two modules"},
             Case{R"({"modules": [{"path": "/A", "displayed": true}]})", "displayed but not open"},
             Case{R"({"modules": [{"path": "/A", "type": "Baseline"}]})", "type must be"},
             Case{R"({"modules": [{"path": "/A", "objects": [{"absno": 1, "table": "column"}]}]})",
                  "table, row or cell"},
             Case{R"({"windows": [{"from": 5, "state": "ready"}, {"from": 1, "state": "ready"}]})",
                  "back in time"},
             Case{R"({"windows": [{"from": 0, "state": "loggedin"}]})", "unknown state"},
             Case{R"({"faults": [{"call": 0, "kind": "fail"}]})", "count from 1"},
             Case{R"({"faults": [{"call": 2, "kind": "crash"}]})", "unknown kind"},
             Case{R"({"modules": [{"path": "/A", "open": "yes"}]})", "\"open\" must be true or false"},
         }) {
        try {
            World::FromText(c.json);
            // Runs only if the text was accepted. It does not throw, so the loop goes on to the
            // other cases.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const WorldError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << "\n  for " << c.json;
        }
    }
}

TEST(WorldFileErrorsTest, NumberBeyondADoubleIsAWorldFileError) {
    try {
        // A number too large for a double must end as a WorldError like other unreadable text, not
        // as an exception of another type from the JSON reader.
        World::FromText(torvik::testing_support::ReadReproFile("world-number-overflow.json"));
        ADD_FAILURE() << "accepted";
    } catch (const WorldError& error) {
        EXPECT_NE(std::string(error.what()).find("not JSON"), std::string::npos) << error.what();
    }
}

TEST_F(WorldFileTest, HierarchyOfAHundredThousandLevelsReadsAndExports) {
    // Code that called itself once per level would need a hundred thousand nested calls, enough to
    // exhaust a usual stack. Reading, walking and export must therefore manage without such
    // recursion.
    constexpr int kDepth = 100000;
    std::string json = R"({"modules": [{"path": "/Deep", "prefix": "D", "paragraphNumbers": false, "objects": [)";
    // Each round opens one object and its children list, and the next object goes inside it. The
    // second loop closes the same number, and the last piece closes the objects list, the module,
    // the modules list and the whole text.
    for (int i = 1; i <= kDepth; ++i) json += R"({"absno": )" + std::to_string(i) + R"(, "children": [)";
    for (int i = 1; i <= kDepth; ++i) json += "]}";
    json += "]}]}";
    Load(json);
    const Module& module = world.GetModule("/Deep");
    ASSERT_EQ(module.objects.size(), static_cast<std::size_t>(kDepth));
    // Levels start at 1 and the objects are stored parent before child, so the last one is the
    // deepest.
    EXPECT_EQ(module.objects.back().level, kDepth);
    const std::string text = ReadBytes(Run(103, "/Deep~0~~"));
    // The match is on one unbroken run of text, so it also shows that no "a2" stands between "a1"
    // and "a3", as paragraph numbers are switched off for this module. "a10" names the parent, one
    // number lower.
    EXPECT_NE(text.find("<a0>100000</a0><a1>D100000</a1><a3>100000</a3><a10>D99999</a10></Object>"),
              std::string::npos);
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
