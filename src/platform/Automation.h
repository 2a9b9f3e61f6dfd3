// The DOORS automation object: a text property `Result` and the method `RunStr`.
#pragma once

#include <memory>
#include <string>

namespace torvik::platform {

class DoorsAutomation {
public:
    virtual ~DoorsAutomation() = default;
    virtual void SetResult(const std::string& text) = 0;
    virtual std::string Result() = 0;
    // Runs a complete DXL script; returns when it has finished.
    virtual void RunStr(const std::string& dxl) = 0;
};

// Creates the automation object registered under `className` ("Doors.Application").
// Throws torvik::Error when no such object can be created.
std::shared_ptr<DoorsAutomation> CreateAutomationObject(const std::string& className);

}  // namespace torvik::platform
