// A link file in the data folder, through the reader of its module path.
#include "common/Utilities.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvik;
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    const std::string guid = "{F0000000-0000-0000-0000-000000000000}";
    fuzz::WriteFile(LinkFilePath(guid), fuzz::AsText(data, size));
    ReadLinkModulePath(guid);
    world.ForgetEvents();
    return 0;
}
