// DXL built-ins for the links out of an object: `for l in o -> "*" do`, the link's link module,
// its target module and the target's absolute number.
#include "sim/doors/DxlSession.h"

namespace torvik::sim::doors {

namespace {

using dxl::Args;
using dxl::In;
using dxl::Machine;
using dxl::Type;
using dxl::Value;

constexpr int kLinkBits = 32;

// A link is its object's handle with the link's place among the object's links in the high bits.
Value LinkHandle(const Value& object, std::size_t link) {
    return Value::Entity(object.entity, object.number | static_cast<std::int64_t>(link) << kLinkBits);
}

const DoorsObject& SourceOf(const Value& handle) {
    return ModuleOf(handle).objects[static_cast<std::size_t>(handle.number & ((std::int64_t{1} << kLinkBits) - 1))];
}

const OutLink& LinkOf(const Value& handle) {
    return SourceOf(handle).links[static_cast<std::size_t>(handle.number >> kLinkBits)];
}

// A module reference by name: the module's handle, or, for a name the database no longer has,
// a reference that holds only the name.
Value ModuleReference(Machine& machine, const std::string& fullName) {
    Module* module = DxlSession::Of(machine).world.FindModule(fullName);
    if (module != nullptr) return Value::Entity(module);
    Value reference = Value::Text(fullName);
    reference.number = 1;
    return reference;
}

}  // namespace

void AddLinkBuiltins(dxl::Library& library) {
    // o -> "name": through the link module of that full name; "*" through every link module.
    library.Add("->", Type::OutLinks, {In(Type::Object), In(Type::String)}, [](Machine&, Args a) {
        Value links = *a[0];
        links.text = a[1]->text;
        return links;
    });
    library.AddIterator(Type::OutLinks, Type::Link, [](Machine&, const Value& links, dxl::Items& items) {
        const std::vector<OutLink>& all = ObjectOf(links).links;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (links.text == "*" || all[i].linkModule == links.text) items.Add() = LinkHandle(links, i);
    });
    library.Add("module", Type::ModName, {In(Type::Link)},
                [](Machine& m, Args a) { return ModuleReference(m, LinkOf(*a[0]).linkModule); });
    library.Add("target", Type::ModName, {In(Type::Link)},
                [](Machine& m, Args a) { return ModuleReference(m, LinkOf(*a[0]).targetModule); });
    library.Add("targetAbsNo", Type::Int, {In(Type::Link)}, [](Machine&, Args a) { return Value::Int(LinkOf(*a[0]).targetNumber); });
    library.Add("sourceAbsNo", Type::Int, {In(Type::Link)}, [](Machine&, Args a) { return Value::Int(SourceOf(*a[0]).absoluteNumber); });
    library.Add("fullName", Type::String, {In(Type::ModName)},
                [](Machine&, Args a) { return Value::Text(a[0]->entity == nullptr ? a[0]->text : ModuleOf(*a[0]).fullName); });
}

}  // namespace torvik::sim::doors
