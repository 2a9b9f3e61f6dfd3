// The host's answers to the snapshot's queries, through OVDoc.Load with the fixed targets and one
// target of every kind.
#include "fuzz/FuzzWorld.h"
#include "import/OVDoc.h"
#include "platform/Error.h"
#include "support/SnapshotAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvik;
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    OVDoc doc;
    try {
        testing_support::LoadSnapshotFromAnswer(doc, world.Repository(), world.Package(), fuzz::AsText(data, size));
    } catch (const Error&) {
        // An answer that cannot be read is reported to the caller.
    }
    world.ForgetEvents();
    return 0;
}
