// The options with a simulated DOORS beside the stand-in host: a module "/Project/Requirements"
// (the module the frame fixture's Link() names) with three user attributes, one holding a
// double quote.
#pragma once

#include <memory>
#include <string>

#include "doors/DoorsApp.h"
#include "options_model/OptionsFixture.h"
#include "platform/Automation.h"
#include "sim/doors/World.h"
#include "sim/headless/Headless.h"
#include "support/TestDoors.h"

namespace torvik::testing_model {

inline const std::string kWorld = R"({
  "modules": [{
    "path": "/Project/Requirements", "prefix": "REQ", "open": true, "displayed": true,
    "attributes": [{"name": "Priority"}, {"name": "Status"}, {"name": "Say \"hi\""}],
    "objects": [{"absno": 1, "text": "The unit shall start."}]
  }]
})";

// The attribute names of that module's export, in export order.
inline const std::vector<std::string> kModuleAttributes = {
    "Absolute Number", "Object Identifier", "Object Number",  "Object Level", "Object Text",
    "Object Short Text", "Created By",      "Created On",     "Last Modified On", "Object Heading",
    "Object Parent",   "Object Text (Formatted)", "Priority", "Status", "Say \"hi\""};

// A DOORS automation object whose every script answers the same text.
class FixedAnswerDoors : public platform::DoorsAutomation {
public:
    explicit FixedAnswerDoors(std::string answer) : answer_(std::move(answer)) {}
    void SetResult(const std::string& text) override { result_ = text; }
    std::string Result() override { return result_; }
    void RunStr(const std::string&) override { result_ = answer_; }

private:
    std::string answer_;
    std::string result_;
};

class DoorsOptionsTest : public OptionsTest {
protected:
    void TearDown() override {
        doors_.Drop(Context());
        OptionsTest::TearDown();
    }

    ::torvik::sim::doors::World& Doors() {
        if (!doors_.Installed()) doors_.Install(Desk(), kWorld);
        return doors_.World();
    }
    // DOORS is ready, but every script answers `answer`.
    void AnswerAlways(const std::string& answer) {
        Doors();
        headless::RegisterAutomationClass("Doors.Application",
                                          [answer] { return std::make_shared<FixedAnswerDoors>(answer); });
    }

private:
    testing_support::TestDoors doors_;
};

}  // namespace torvik::testing_model
