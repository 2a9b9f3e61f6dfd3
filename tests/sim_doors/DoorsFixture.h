// A simulated DOORS on a fresh headless desktop, with one automation object and the add-in's
// own script exchange: parameter into Result, RunStr with the resource text, answer from Result.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/Resources.h"
#include "platform/Automation.h"
#include "platform/Xml.h"
#include "sim/doors/World.h"
#include "sim/headless/Headless.h"

namespace torvik::sim::doors::testing {

class DoorsTest : public ::testing::Test {
protected:
    void SetUp() override { torvik::headless::Desktop().Reset(); }

    // Installs the world; the automation object exists once DOORS is ready.
    void Load(const std::string& json) {
        world = World::FromText(json);
        world.Install(torvik::headless::Desktop());
        doors.reset();
        if (world.StateNow() == WindowState::Ready)
            doors = torvik::platform::CreateAutomationObject("Doors.Application");
    }

    std::string Run(int script, const std::string& parameter = {}) {
        doors->SetResult(parameter);
        doors->RunStr(torvik::LoadDxl(script));
        return doors->Result();
    }

    World world;
    std::shared_ptr<torvik::platform::DoorsAutomation> doors;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values of each exported object, by element name ("a0", "a1", ...).
using ObjectValues = std::map<std::string, std::string>;

inline std::vector<ObjectValues> ExportedObjects(const std::string& path) {
    auto document = torvik::platform::CreateXmlDocument();
    EXPECT_TRUE(document->Load(path)) << document->ParseError().reason;
    std::vector<ObjectValues> objects;
    for (const auto& object : document->SelectNodes("/DoorsModule/Objects/Object")) {
        ObjectValues values;
        for (const auto& value : object->ChildElements()) values[value->Name()] = value->Text();
        objects.push_back(std::move(values));
    }
    return objects;
}

// The absolute numbers (a0) of the exported objects, in file order.
inline std::vector<std::string> ExportedNumbers(const std::string& path) {
    std::vector<std::string> numbers;
    for (const ObjectValues& object : ExportedObjects(path)) numbers.push_back(object.at("a0"));
    return numbers;
}

}  // namespace torvik::torvik::sim::doors::testing
