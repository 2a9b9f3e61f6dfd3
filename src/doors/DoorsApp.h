// The automation channel to DOORS: the exchange of one script run with the context's DOORS
// object, one text in and one text out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "doors/AddinContext.h"

namespace torvik {

// Runs the DXL script of that resource id in the context's DOORS and returns its answer
// (`Result` after the run). The parameter, when given, goes into `Result` before the run.
// Throws torvik::Error when there is no DOORS object, or when OV_Disconnect dropped it while
// the script ran, and passes on every failure of DOORS.
std::string RunDxl(AddinContext& context, int scriptId);
std::string RunDxl(AddinContext& context, int scriptId, const std::string& parameter);

// The lines of a script's list answer, each ended by a line feed (the last may lack it).
std::vector<std::string> AnswerLines(const std::string& answer);

}  // namespace torvik
