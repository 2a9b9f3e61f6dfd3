// An export file, as DOORS writes it or a user picks it by hand, through the repair and
// DoorsDoc.Load with the default options of a linked package.
#include "fuzz/FuzzWorld.h"
#include "import/RegisterMappings.h"
#include "platform/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvik;
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    const std::string path = world.WriteTemp("export.xml", fuzz::AsText(data, size));
    Options options;
    options.LoadDefault(world.Package());
    OVDoc ovDoc;
    DoorsDoc doorsDoc;
    RegisterMappings(options, ovDoc, doorsDoc);
    try {
        doorsDoc.Load(path, options, world.Repository());
    } catch (const Error&) {
        // Refused as unreadable: the expected end of most inputs.
    }
    world.ForgetEvents();
    return 0;
}
