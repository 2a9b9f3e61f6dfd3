// DXL built-ins for a module's objects, their attributes and the attribute definitions.
#include "sim/doors/Attributes.h"
#include "sim/doors/DxlSession.h"
#include "sim/doors/Hierarchy.h"
#include "sim/doors/ModuleAccess.h"
#include "sim/doors/Rtf.h"

namespace torvik::sim::doors {

namespace {

using dxl::Args;
using dxl::In;
using dxl::Machine;
using dxl::Type;
using dxl::Value;

// The handle's number is the object's position in module.objects, not its absolute number, so it
// means something only while that vector keeps its order.
Value ObjectHandle(Module& module, std::size_t index) {
    return Value::Entity(&module, static_cast<std::int64_t>(index));
}

// With the prefix "SRS-" and absolute number 12 this gives "SRS-12"; an empty prefix leaves the
// bare number.
std::string Identifier(const Module& module, const DoorsObject& object) {
    return module.prefix + std::to_string(object.absoluteNumber);
}

std::size_t ParentIndex(Machine& machine, const Value& object) {
    return DxlSession::Of(machine).Hierarchy(ModuleOf(object)).parents[static_cast<std::size_t>(object.number)];
}

// The reference leads into the session's hierarchy index, which holds it for the rest of the run,
// so the caller need not copy it at once.
const std::string& Number(Machine& machine, const Value& handle) {
    return DxlSession::Of(machine).Hierarchy(ModuleOf(handle)).numbers[static_cast<std::size_t>(handle.number)];
}

// An attribute reference (`o."Name"`, `o.(name)`) is its object's handle with the attribute in
// the high bits, resolved once from its name: its place in kFixedAttributes, or after them the
// place of the module's definition.
constexpr int kAttributeBits = 32;
// Object 5 with attribute 2 is stored as (2 << 32) | 5 = 8589934597; the mask brings back 5 and a
// right shift by 32 brings back 2.
constexpr std::int64_t kObjectMask = (std::int64_t{1} << kAttributeBits) - 1;

// kNoAttribute when the module has no attribute of that name.
constexpr std::size_t kNoAttribute = static_cast<std::size_t>(-1);
// Fixed names are tried first, so a module definition that shares a fixed attribute's name is not
// reached by that name.
std::size_t AttributeIndex(const Module& module, std::string_view name) {
    const std::size_t fixed = FixedAttributeIndex(name);
    if (fixed < kFixedAttributes.size()) return fixed;
    for (std::size_t i = 0; i < module.attributes.size(); ++i)
        if (module.attributes[i].name == name) return kFixedAttributes.size() + i;
    return kNoAttribute;
}

Value ObjectOfAttribute(const Value& ref) { return Value::Entity(ref.entity, ref.number & kObjectMask); }

// The attribute's value as the text it becomes when concatenated with "", into `out`.
void AttributeText(Machine& machine, const Value& ref, std::string& out) {
    const Value handle = ObjectOfAttribute(ref);
    const Module& module = ModuleOf(handle);
    DoorsObject& object = ObjectOf(handle);
    const auto attribute = static_cast<std::size_t>(ref.number >> kAttributeBits);
    // Values are kept under the definition's name. With 12 fixed attributes, place 14 is
    // module.attributes[2]. An object without an entry for it reads as empty text, the same as one
    // whose value is empty.
    if (attribute >= kFixedAttributes.size()) {
        const auto value = object.values.find(module.attributes[attribute - kFixedAttributes.size()].name);
        if (value == object.values.end())
            out.clear();
        else
            out = value->second;
        return;
    }
    // Fields that the object holds as text come from TextField; the others are computed on each
    // read. The closing else takes whatever fixed name is left, so a newly added fixed attribute
    // needs a branch of its own before it, or it would read as the parent's identifier.
    const std::string_view name = kFixedAttributes[attribute];
    if (const std::string* field = TextField(object, name)) {
        out = *field;
    } else if (name == "Absolute Number") {
        out = std::to_string(object.absoluteNumber);
    } else if (name == "Object Identifier") {
        out = Identifier(module, object);
    } else if (name == "Object Number") {
        out = Number(machine, handle);
    } else if (name == "Object Level") {
        out = std::to_string(object.level);
    } else if (name == "Object Text (Formatted)") {
        out = RtfOfText(object.text);
    } else {  // "Object Parent"
        // A top-level object has no parent and reads as empty text.
        const std::size_t parent = ParentIndex(machine, handle);
        out = parent == HierarchyWalk::kNoParent ? std::string() : Identifier(module, module.objects[parent]);
    }
}

// The definitions as `for ad in m` visits them: the fixed system attributes, then the module's.
const std::string& DefinitionName(const Value& ad) {
    // The fixed names are copied into strings once, so that a fixed and a module attribute can
    // both be returned as a string reference.
    static const std::vector<std::string> fixed(kFixedAttributes.begin(), kFixedAttributes.end());
    const auto index = static_cast<std::size_t>(ad.number);
    return index < fixed.size() ? fixed[index] : ModuleOf(ad).attributes[index - fixed.size()].name;
}

// A null result marks a fixed attribute, which has no definition in the module. The number counts
// through the fixed names first, as in AttributeIndex.
const AttributeDefinition* UserDefinition(const Value& ad) {
    const auto index = static_cast<std::size_t>(ad.number);
    return index < kFixedAttributes.size() ? nullptr : &ModuleOf(ad).attributes[index - kFixedAttributes.size()];
}

template <TablePart kPart>
Value IsPart(Machine&, Args a) {
    return Value::Bool(ObjectOf(*a[0]).tablePart == kPart);
}

// One DisplaySet serves the whole pass. Without table parts only Table and Row objects are
// dropped; cells stay in as long as the display shows them.
template <bool kWithTableParts>
void DisplayedObjects(Machine&, const Value& handle, dxl::Items& items) {
    Module& module = ModuleOf(handle);
    const DisplaySet display(module);
    for (std::size_t i = 0; i < module.objects.size(); ++i) {
        const DoorsObject& object = module.objects[i];
        const bool part = object.tablePart == TablePart::Table || object.tablePart == TablePart::Row;
        if (display.Shows(object) && (kWithTableParts || !part)) items.Add() = ObjectHandle(module, i);
    }
}

}  // namespace

// Several names and iterators are registered more than once and told apart by their types:
// "canRead" takes an object or an attribute reference, and a loop over a module yields objects or
// attribute definitions.
void AddObjectBuiltins(dxl::Library& library) {
    // The module's handle is passed through unchanged. Only the declared result type differs from
    // that of "all", and that type selects the iterator which runs.
    library.Add("entire", Type::EntireObjects, {In(Type::Module)}, [](Machine&, Args a) { return *a[0]; });
    library.AddIterator(Type::EntireObjects, Type::Object, [](Machine&, const Value& handle, dxl::Items& items) {
        Module& module = ModuleOf(handle);
        items.Reserve(module.objects.size());
        // No filter applies here, so deleted, unreadable and hidden objects are visited too.
        for (std::size_t i = 0; i < module.objects.size(); ++i) items.Add() = ObjectHandle(module, i);
    });
    library.Add("all", Type::DisplayObjects, {In(Type::Module)}, [](Machine&, Args a) { return *a[0]; });
    library.AddIterator(Type::DisplayObjects, Type::Object, DisplayedObjects<true>);
    library.AddIterator(Type::Module, Type::Object, DisplayedObjects<false>);
    library.Add("object", Type::Object, {In(Type::Int), In(Type::Module)}, [](Machine& m, Args a) {
        Module& module = ModuleOf(*a[1]);
        // Find answers the number of objects when none has this absolute number, and the script
        // then gets a null object instead of an error.
        const std::size_t index = DxlSession::Of(m).objectIndexes.Find(module, static_cast<std::int32_t>(a[0]->number));
        return index == module.objects.size() ? Value{} : ObjectHandle(module, index);
    });
    library.Add("current=", Type::Void, {In(Type::Object)}, [](Machine& m, Args a) {
        // What is remembered is the absolute number, not the position held in the handle, both in
        // the module and in the run's log entry.
        const std::int32_t number = ObjectOf(*a[0]).absoluteNumber;
        ModuleOf(*a[0]).currentObject = number;
        DxlSession::Of(m).run.located = number;
        return Value{};
    });

    library.Add("isDeleted", Type::Bool, {In(Type::Object)}, [](Machine&, Args a) { return Value::Bool(ObjectOf(*a[0]).deleted); });
    library.Add("canRead", Type::Bool, {In(Type::Object)}, [](Machine&, Args a) { return Value::Bool(!ObjectOf(*a[0]).unreadable); });
    library.Add("isVisible", Type::Bool, {In(Type::Object)},
                [](Machine&, Args a) { return Value::Bool(DisplaySet(ModuleOf(*a[0])).Shows(ObjectOf(*a[0]))); });
    library.Add("identifier", Type::String, {In(Type::Object)},
                [](Machine&, Args a) { return Value::Text(Identifier(ModuleOf(*a[0]), ObjectOf(*a[0]))); });
    library.Add("number", Type::String, {In(Type::Object)}, [](Machine& m, Args a) { return Value::Text(Number(m, *a[0])); });
    library.Add("level", Type::Int, {In(Type::Object)}, [](Machine&, Args a) { return Value::Int(ObjectOf(*a[0]).level); });
    library.Add("parent", Type::Object, {In(Type::Object)}, [](Machine& m, Args a) {
        // At the top level the script receives a null object, which is how a climb through the
        // parents ends.
        const std::size_t parent = ParentIndex(m, *a[0]);
        return parent == HierarchyWalk::kNoParent ? Value{} : ObjectHandle(ModuleOf(*a[0]), parent);
    });
    library.Add("table", Type::Bool, {In(Type::Object)}, IsPart<TablePart::Table>);
    library.Add("row", Type::Bool, {In(Type::Object)}, IsPart<TablePart::Row>);
    library.Add("cell", Type::Bool, {In(Type::Object)}, IsPart<TablePart::Cell>);

    // An attribute's text is written where it goes, into memory that a loop over an object's
    // attributes holds from one object to the next.
    library.Add(".", Type::AttrRef, {In(Type::Object), In(Type::String)}, [](Machine& m, Args a) {
        // The name is resolved when the reference is made, so an unknown attribute fails here and
        // AttributeText can rely on a valid place.
        const std::size_t attribute = AttributeIndex(ModuleOf(*a[0]), a[1]->text);
        if (attribute == kNoAttribute) m.Fail("unknown attribute (" + a[1]->text + ")");
        // The shift binds tighter than the bitwise or, so the attribute is moved to the high bits
        // before it joins the object's position.
        return Value::Entity(a[0]->entity, a[0]->number | static_cast<std::int64_t>(attribute) << kAttributeBits);
    });
    library.AddInto("@text", Type::String, {In(Type::AttrRef)}, [](Machine& m, Args a, Value& text) {
        AttributeText(m, *a[0], text.text);
        // The value written into may still carry what an earlier call left there, so the parts
        // other than the text are reset.
        text.number = 0;
        text.real = 0;
        text.entity = nullptr;
    });
    // Readability belongs to the object as a whole, so the answer is the same for each of its
    // attributes.
    library.Add("canRead", Type::Bool, {In(Type::AttrRef)},
                [](Machine&, Args a) { return Value::Bool(!ObjectOf(ObjectOfAttribute(*a[0])).unreadable); });
    library.Add("richText", Type::String, {In(Type::AttrRef)},
                [](Machine& m, Args a) {
                    std::string text;
                    AttributeText(m, *a[0], text);
                    return Value::Text(RtfFragmentOfText(text));
                });

    library.AddIterator(Type::Module, Type::AttrDef, [](Machine&, const Value& handle, dxl::Items& items) {
        // Numbering fixed attributes first and the module's after them is what DefinitionName and
        // UserDefinition count on.
        const std::size_t count = kFixedAttributes.size() + ModuleOf(handle).attributes.size();
        for (std::size_t i = 0; i < count; ++i) items.Add() = Value::Entity(handle.entity, static_cast<std::int64_t>(i));
    });
    library.Add(".name", Type::String, {In(Type::AttrDef)}, [](Machine&, Args a) { return Value::Text(DefinitionName(*a[0])); });
    library.Add(".object", Type::Bool, {In(Type::AttrDef)}, [](Machine&, Args a) {
        const AttributeDefinition* definition = UserDefinition(*a[0]);
        // Fixed attributes have no definition to ask and count as object attributes; ".system"
        // likewise answers true for them.
        return Value::Bool(definition == nullptr || definition->object);
    });
    library.Add(".system", Type::Bool, {In(Type::AttrDef)}, [](Machine&, Args a) {
        const AttributeDefinition* definition = UserDefinition(*a[0]);
        return Value::Bool(definition == nullptr || definition->system);
    });
}

}  // namespace torvik::sim::doors
