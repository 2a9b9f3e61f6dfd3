// The options text stored in the model, through Options.Load and Save: the saved text loads
// back to the same view, rules, link rules and marking of suspect relationships.
#include "common/Messages.h"
#include "common/Resources.h"
#include "fuzz/FuzzWorld.h"
#include "options/Options.h"
#include "options/StoredOptions.h"

namespace {

using namespace torvik;

// The rules and the view, the standard view being the same as none.
std::string Described(const Options& options) {
    const std::string view = options.RestrictToView == ResString(msg::kStandardView) ? "" : options.RestrictToView;
    std::string text = "view <" + view + ">\n";
    for (int index = 1; index <= options.LastIndex(); ++index) {
        const MappingEntry& entry = options.At(index);
        text += "<" + entry.Attr + "> <" + entry.Separator + "> <" + entry.ExtraAttr + "> <" + entry.Target + ">\n";
    }
    for (const LinkRule& rule : options.LinkRules) text += "link " + FormatLinkRule(rule) + "\n";
    return text + (options.MarkSuspect ? "mark suspect\n" : "");
}

void Store(const host::PackagePtr& package, const std::string& text) {
    auto values = package->Element()->TaggedValues();
    host::TaggedValuePtr value = values->GetByName(kConnectionValueName);
    if (!value) value = values->Create(kConnectionValueName, "<memo>");
    value->SetNotes(text);
    value->Save();
    values->Refresh();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzWorld& world = fuzz::FuzzWorld::Get();
    const host::PackagePtr package = world.Package();
    Store(package, fuzz::AsText(data, size));
    Options loaded;
    if (loaded.Load(package)) {
        loaded.Save();
        Options reloaded;
        reloaded.Load(package);
        if (Described(reloaded) != Described(loaded))
            fuzz::Fail("saved options load back to the same view and rules",
                       "loaded:\n" + Described(loaded) + "reloaded:\n" + Described(reloaded));
    }
    world.ForgetEvents();
    return 0;
}
