/*
 * Turns one finished script run of the simulated DOORS into one event, choosing its name and
 * fields by the script number. For the export and the links, an answer that starts with "Error" is
 * reported in an error field instead of as a result.
 */
#include "DoorsEvents.h"

#include <algorithm>
#include <string>

namespace torvik::cli {
namespace {

// Every script answers a failure with a text of this start.
bool IsErrorAnswer(const std::string& answer) { return answer.starts_with("Error"); }

}  // namespace

headless::Event DoorsRunEvent(const ::torvik::sim::doors::ScriptRun& run) {
    switch (run.script) {
        case 101: return {"doors-list-modules", {{"answer", run.answer}}};
        case 102: return {"doors-list-views", {{"module", run.parameter}, {"answer", run.answer}}};
        case 103:
            return {"doors-export",
                    {{"module", run.module}, {IsErrorAnswer(run.answer) ? "error" : "file", run.answer}}};
        case 110:
            if (IsErrorAnswer(run.answer)) return {"doors-links", {{"module", run.module}, {"error", run.answer}}};
            // The links are counted by the newlines in the answer: "a\nb\n" gives 2 and an empty
            // answer gives 0.
            return {"doors-links", {{"module", run.module},
                                    {"links", std::to_string(std::count(run.answer.begin(), run.answer.end(), '\n'))}}};
        // Every other script number is reported as a locate; an empty run.located means that no
        // object was shown.
        default:
            if (run.located) return {"doors-located", {{"module", run.module}, {"object", std::to_string(*run.located)}}};
            return {"doors-located", {{"module", run.module}, {"object", "none"}, {"answer", run.answer}}};
    }
}

}  // namespace torvik::cli
