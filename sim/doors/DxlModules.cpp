// DXL built-ins for the automation result, the database's modules and their views.
#include "sim/doors/DxlSession.h"
#include "sim/doors/ModuleAccess.h"
#include "sim/doors/TempFiles.h"

namespace torvik::sim::doors {

namespace {

using dxl::Args;
using dxl::In;
using dxl::Machine;
using dxl::Nullable;
using dxl::Type;
using dxl::Value;

// The handle holds the module's address, so the world's modules must not move while a script can
// still use it.
Value ModuleHandle(Module* module) { return Value::Entity(module); }

// The first module the script has found by name is the one the run log names: the module of
// the parameter (the link script names the targets' modules after it).
Module* Named(Machine& machine, const std::string& name) {
    DxlSession& session = DxlSession::Of(machine);
    Module* module = session.world.FindModule(name);
    // Records the module's own full name, which Read later compares with. A name that is not found
    // leaves the place free for the next one.
    if (module != nullptr && session.run.module.empty()) session.run.module = module->fullName;
    return module;
}

Value SetResult(Machine& machine, Args a) {
    DxlSession& session = DxlSession::Of(machine);
    // Counted and checked before the assignment, so a second attempt stops the script with the
    // first answer still in place.
    if (++session.answers > 1) machine.Fail("the answer was set a second time (oleSetResult)");
    session.world.result = a[0]->text;
    return Value{};
}

// read(name, display): opens read-only; a module already open is used as it is, and shown in a
// window when the script asks for one.
Value Read(Machine& machine, Args a) {
    Module* module = Named(machine, a[0]->text);
    // The lines below rely on Fail not returning, since they use the module without another test.
    if (module == nullptr) machine.Fail("could not open module (" + a[0]->text + ")");
    const bool display = a[1]->number != 0;
    if (display) {
        OpenDisplayed(*module);
    } else if (!module->open) {
        // Only a module that was closed gets here. openedHidden is set just for the module the run
        // is named after, so opening a link target's module without a window does not set it.
        OpenHidden(*module);
        ScriptRun& run = DxlSession::Of(machine).run;
        if (run.module == module->fullName) run.openedHidden = true;
    }
    return ModuleHandle(module);
}

// load(m, view(name)): an unknown name loads a new, unsaved view that shows what the standard
// view shows; a view that cannot be loaded answers false.
Value Load(Machine&, Args a) {
    Module& module = ModuleOf(*a[0]);
    if (LoadView(module, a[1]->text) == ViewLoad::Failed) return Value::Bool(false);
    // Set only after a successful load, so after a failure `currentView` still answers with the
    // earlier view.
    module.loadedView = a[1]->text;
    return Value::Bool(true);
}

}  // namespace

// A name may be registered several times and is told apart by its types. Two `module` entries take
// the same string and differ only in their result, Bool or ModName, so the choice between them has
// to come from how the script uses the result.
void AddModuleBuiltins(dxl::Library& library) {
    // Parameter and answer share one string: after oleSetResult this returns the answer, so a
    // script must read its parameter first.
    library.Add("oleGetResult", Type::String, {}, [](Machine& m, Args) { return Value::Text(DxlSession::Of(m).world.result); });
    library.Add("oleSetResult", Type::Void, {In(Type::String)}, SetResult);
    library.Add("tempFileName", Type::String, {}, [](Machine& m, Args) { return Value::Text(NewTempFileName(DxlSession::Of(m).world)); });

    library.Add("database", Type::Database, {}, [](Machine& m, Args) { return Value::Entity(&DxlSession::Of(m).world); });
    library.AddIterator(Type::Database, Type::Module, [](Machine& m, const Value&, dxl::Items& items) {
        for (Module& module : DxlSession::Of(m).world.modules)
            if (module.open) items.Add() = ModuleHandle(&module);
    });
    // Even this test for existence goes through Named, so it can settle which module the run is
    // named after.
    library.Add("module", Type::Bool, {In(Type::String)}, [](Machine& m, Args a) { return Value::Bool(Named(m, a[0]->text) != nullptr); });
    // An unknown name does not fail here; the handle is made from a null pointer, which `open`
    // accepts and answers with false.
    library.Add("module", Type::ModName, {In(Type::String)}, [](Machine& m, Args a) { return ModuleHandle(Named(m, a[0]->text)); });
    library.Add("item", Type::Item, {In(Type::String)}, [](Machine& m, Args a) { return ModuleHandle(Named(m, a[0]->text)); });
    // Gives a module only when it is already open, and an empty value otherwise. The item's handle
    // serves unchanged, since both types refer to the same module.
    library.Add("module", Type::Module, {Nullable(Type::Item)}, [](Machine&, Args a) {
        return a[0]->IsNull() || !ModuleOf(*a[0]).open ? Value{} : *a[0];
    });
    // The entity is tested first because a link's module reference may hold only a name, when the
    // database has no such module.
    library.Add("open", Type::Bool, {Nullable(Type::ModName)},
                [](Machine&, Args a) { return Value::Bool(a[0]->entity != nullptr && ModuleOf(*a[0]).open); });
    library.Add("read", Type::Module, {In(Type::String), In(Type::Bool)}, Read);
    // A request to save stops the script before Close, so the module stays open.
    library.Add("close", Type::Bool, {In(Type::Module), In(Type::Bool)}, [](Machine& m, Args a) {
        if (a[1]->number != 0) m.Fail("close: the simulated database is read-only, a module cannot be saved");
        Close(ModuleOf(*a[0]));
        return Value::Bool(true);
    });
    library.Add("isVisible", Type::Bool, {In(Type::Module)}, [](Machine&, Args a) { return Value::Bool(ModuleOf(*a[0]).displayed); });
    library.Add("type", Type::String, {In(Type::Module)}, [](Machine&, Args a) { return Value::Text(ModuleOf(*a[0]).type); });
    library.Add("fullName", Type::String, {In(Type::Module)}, [](Machine&, Args a) { return Value::Text(ModuleOf(*a[0]).fullName); });
    library.Add("isBaseline", Type::Bool, {In(Type::Module)}, [](Machine&, Args) { return Value::Bool(false); });
    // This built-in and the two after it change nothing in the world; those here that need a
    // module take it as an argument.
    library.Add("current=", Type::Void, {In(Type::Module)}, [](Machine&, Args) { return Value{}; });
    library.Add("refresh", Type::Void, {In(Type::Module)}, [](Machine&, Args) { return Value{}; });
    library.Add("bringToFront", Type::Void, {In(Type::Module)}, [](Machine&, Args) { return Value{}; });

    // The list is the module's handle under another type, so the names are read when the loop over
    // it starts, not here.
    library.Add("views", Type::ViewList, {In(Type::Module)}, [](Machine&, Args a) { return *a[0]; });
    library.AddIterator(Type::ViewList, Type::String, [](Machine&, const Value& list, dxl::Items& items) {
        // Added apart from the module's own views, so a module without any still lists one.
        items.Add().text = kStandardView;
        for (const View& view : ModuleOf(list).views) items.Add().text = view.name;
    });
    // Holds only the name and looks nothing up; whether the view can be loaded is settled in
    // `load`.
    library.Add("view", Type::View, {In(Type::String)}, [](Machine&, Args a) {
        Value view = Value::Text(a[0]->text);
        view.number = 1;
        return view;
    });
    library.Add("load", Type::Bool, {In(Type::Module), In(Type::View)}, Load);
    // Until a view has been loaded, the answer is the standard view.
    library.Add("currentView", Type::String, {In(Type::Module)}, [](Machine&, Args a) {
        return Value::Text(ModuleOf(*a[0]).loadedView.value_or(kStandardView));
    });
}

}  // namespace torvik::sim::doors
