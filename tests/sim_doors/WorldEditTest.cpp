// Changing the world between script runs, as tests and the command line do.
#include "DoorsFixture.h"

namespace torvik::sim::doors::testing {
namespace {

// Each test loads the same small module afresh, changes it through `world`, and then exports it
// with script 103 to see what the scripts would see. Outline reduces that export to number pairs,
// so one comparison checks the order, the nesting and which objects exist. Edits that make no
// sense must throw WorldError.
constexpr const char* kModule = "/P/Reqs";
constexpr const char* kDatabase = R"({"modules": [
  {"path": "/P/Reqs", "prefix": "R", "attributes": [{"name": "Priority"}],
   "objects": [{"absno": 1, "heading": "A", "children": [{"absno": 2, "text": "B", "children": [
                  {"absno": 3, "text": "C"}]}]},
               {"absno": 4, "text": "D"}]}
]})";

class WorldEditTest : public DoorsTest {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        Load(kDatabase);
    }

    // Absolute number and paragraph number of every exported object.
    std::vector<std::pair<std::string, std::string>> Outline() {
        std::vector<std::pair<std::string, std::string>> outline;
        for (const ObjectValues& object : ExportedObjects(Run(103, "/P/Reqs~0~~")))
            outline.emplace_back(object.at("a0"), object.at("a2"));
        return outline;
    }
};

TEST_F(WorldEditTest, AddedObjectBecomesTheParentsLastChild) {
    DoorsObject object;
    object.text = "new";
    const DoorsObject& added = world.AddObject(kModule, 1, object);
    EXPECT_EQ(added.absoluteNumber, 5);
    EXPECT_EQ(added.level, 2);
    world.AddObject(kModule, 0, DoorsObject{});
    // The export walks depth first, so 5 comes after 3, the child of its elder sibling 2, and
    // before 4. Parent 0 stands for the top level, which puts 6 last.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1", "1"}, {"2", "1-1"}, {"3", "1-1-1"}, {"5", "1-2"}, {"4", "0-1"}, {"6", "0-2"}};
    EXPECT_EQ(Outline(), expected);
    // An absolute number may be given, but 4 is already taken. Left unset, as above, it became 5
    // and then 6, following the highest in use.
    object.absoluteNumber = 4;
    EXPECT_THROW(world.AddObject(kModule, 0, object), WorldError);
    EXPECT_THROW(world.AddObject(kModule, 99, DoorsObject{}), WorldError);
}

TEST_F(WorldEditTest, RemovingAnObjectRemovesItsDescendants) {
    // The count includes the object itself: 2 and its child 3.
    EXPECT_EQ(world.RemoveObject(kModule, 2), 2u);
    const std::vector<std::pair<std::string, std::string>> expected = {{"1", "1"}, {"4", "0-1"}};
    EXPECT_EQ(Outline(), expected);
}

TEST_F(WorldEditTest, ValuesAreSetByAttributeName) {
    world.SetValue(kModule, 4, "Object Heading", "Heading D");
    world.SetValue(kModule, 4, "Priority", "High");
    // Object 4 is the last in document order, so back() picks it.
    ObjectValues d = ExportedObjects(Run(103, "/P/Reqs~0~~")).back();
    EXPECT_EQ(d.at("a9"), "Heading D");
    EXPECT_EQ(d.at("a12"), "High");
    world.SetValue(kModule, 4, "Priority", "");
    d = ExportedObjects(Run(103, "/P/Reqs~0~~")).back();
    // An emptied value drops its key from the export instead of appearing as an empty string.
    EXPECT_EQ(d.count("a12"), 0u);
    // Three refusals: an attribute the module does not define, the absolute number, which is fixed
    // once given, and an unknown module.
    EXPECT_THROW(world.SetValue(kModule, 4, "Owner", "x"), WorldError);
    EXPECT_THROW(world.SetValue(kModule, 4, "Absolute Number", "9"), WorldError);
    EXPECT_THROW(world.SetValue("/P/Other", 4, "Priority", "x"), WorldError);
}

}  // namespace
}  // namespace torvik::torvik::sim::doors::testing
