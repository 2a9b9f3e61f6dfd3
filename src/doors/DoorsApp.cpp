#include "doors/DoorsApp.h"

#include <algorithm>

#include "common/Errors.h"
#include "common/Resources.h"
#include "platform/Error.h"

namespace torvik {

namespace {

Error NotConnected() { return Error(kErrObjectNotSet, kErrorSource, "Not connected to DOORS"); }

// A call to DOORS, which runs in a process of its own, lets the host's window messages run
// while it waits, and OV_Disconnect may come among them: the exchange holds its own DOORS
// object to the end, and a disconnect before the answer is read ends it.
std::string Exchange(AddinContext& context, int scriptId, const std::string* parameter) {
    const std::shared_ptr<platform::DoorsAutomation> doors = context.DoorsApp;
    if (!doors) throw NotConnected();
    // The script is read first, so that a missing one fails before DOORS is touched.
    std::string script = LoadDxl(scriptId);
    if (parameter) doors->SetResult(*parameter);
    doors->RunStr(script);
    if (!context.DoorsApp) throw NotConnected();
    return doors->Result();
}

}  // namespace

std::string RunDxl(AddinContext& context, int scriptId) { return Exchange(context, scriptId, nullptr); }
std::string RunDxl(AddinContext& context, int scriptId, const std::string& parameter) {
    return Exchange(context, scriptId, &parameter);
}

std::vector<std::string> AnswerLines(const std::string& answer) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < answer.size()) {
        // Without a further line feed the piece runs to the end of the text. "a\n\nb" gives "a",
        // "" and "b"; "a\n" gives just "a".
        const std::size_t end = std::min(answer.find('\n', start), answer.size());
        lines.push_back(answer.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace torvik
