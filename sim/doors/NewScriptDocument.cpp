// Scripts build their documents in MSXML on Windows, as in DOORS; on Linux in the stand-in
// world's compact document, which writes the same file as the platform's DOM in a fraction of
// its time and memory.
#ifdef _WIN32
#include "sim/doors/PlatformScriptDocument.h"
#else
#include "sim/doors/CompactDocument.h"
#endif

namespace torvik::sim::doors {

std::unique_ptr<ScriptDocument> NewScriptDocument() {
#ifdef _WIN32
    return std::make_unique<PlatformScriptDocument>();
#else
    return std::make_unique<CompactDocument>();
#endif
}

}  // namespace torvik::sim::doors
