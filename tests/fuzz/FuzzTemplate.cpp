// A template pasted from the clipboard, through SetTemplate: the template copied after the
// paste pastes back to the same template.
#include "fuzz/FuzzWorld.h"
#include "options/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvik;
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    Options pasted;
    pasted.LoadDefault(world.Package());
    pasted.SetTemplate(fuzz::AsText(data, size));
    const std::string copied = pasted.Template();
    Options again;
    again.LoadDefault(world.Package());
    again.SetTemplate(copied);
    if (again.Template() != copied)
        fuzz::Fail("a copied template pastes back to the same template", copied + "\npasted back as\n" + again.Template());
    world.ForgetEvents();
    return 0;
}
