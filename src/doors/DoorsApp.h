// The automation channel to DOORS: the one DOORS object of the add-in, and the exchange of
// one script run, one text in and one text out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Automation.h"

namespace torvik {

// The DOORS automation object; every acquisition replaces it, OV_Disconnect drops it.
extern std::shared_ptr<platform::DoorsAutomation> DoorsApp;

// Runs the DXL script of that resource id in DOORS and returns its answer (`Result` after the
// run). The parameter, when given, goes into `Result` before the run. Throws torvik::Error
// when there is no DOORS object, or when OV_Disconnect dropped it while the script ran, and
// passes on every failure of DOORS.
std::string RunDxl(int scriptId);
std::string RunDxl(int scriptId, const std::string& parameter);

// The lines of a script's list answer, each ended by a line feed (the last may lack it).
std::vector<std::string> AnswerLines(const std::string& answer);

}  // namespace torvik
