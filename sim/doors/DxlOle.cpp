// DXL's OLE automation, for the one class the scripts create: "MSXML2.DOMDocument", carried
// out on the build's script document (NewScriptDocument). As in DOORS a failing call is never a
// DXL error: it answers the automation error's text, and the empty text on success.
#include <string_view>

#include "platform/Error.h"
#include "sim/doors/DxlSession.h"

namespace torvik::sim::doors {

namespace {

using dxl::Args;
using dxl::In;
using dxl::Machine;
using dxl::OleArg;
using dxl::Out;
using dxl::Type;
using dxl::Value;

constexpr const char* kUnknownName = "Unknown name.";
constexpr const char* kBadParameters = "Invalid number of parameters.";
constexpr const char* kTypeMismatch = "Type mismatch.";

// Using a closed handle is a DXL error, unlike a failing call on a live object, whose error text
// goes back to the script.
OleObject& Live(Machine& machine, const Value& handle) {
    OleObject* object = DxlSession::Of(machine).ole.Find(handle.number);
    if (object == nullptr) machine.Fail("a closed OleAutoObj was used");
    return *object;
}

// The call's outcome: the error text (empty on success) and, when the caller takes one, the
// object it answers.
struct Outcome {
    // An empty text is the only sign of success. A missing result does not mean failure, since it
    // is also missing when the caller did not want one or the method answers no object.
    std::string error;
    std::optional<OleObject> result;
};

// Success with the object answered; made only when the caller takes it.
Outcome Answer(OleObject object) { return Outcome{{}, object}; }

// Success with a further handle to an object the script holds.
Outcome Again(ScriptDocument& dom, const OleObject& object) {
    // An element is held once for each handle to it, so a second handle needs a hold of its own.
    // Other kinds are answered without one.
    if (object.kind == OleObject::Kind::Element) dom.Hold(object.node);
    return Answer(object);
}

// The methods the two classes know, told apart by their length before their text.
enum class MethodName { CreateElement, CreateProcessingInstruction, AppendChild, SetAttribute, Save, Unknown };

// Names must match exactly, including case: "appendChild" has 11 characters and is compared with
// one candidate only, while "AppendChild" has the same length but ends as Unknown.
MethodName NameOf(const std::string& method) {
    const auto is = [&](std::string_view name) { return std::string_view(method) == name; };
    switch (method.size()) {
        case 13: return is("createElement") ? MethodName::CreateElement : MethodName::Unknown;
        case 27:
            return is("createProcessingInstruction") ? MethodName::CreateProcessingInstruction : MethodName::Unknown;
        case 11: return is("appendChild") ? MethodName::AppendChild : MethodName::Unknown;
        case 12: return is("setAttribute") ? MethodName::SetAttribute : MethodName::Unknown;
        case 4: return is("save") ? MethodName::Save : MethodName::Unknown;
        default: return MethodName::Unknown;
    }
}

// A wrong count and an argument that is not a string give the same false, so callers report both
// as an invalid number of parameters.
bool Texts(const std::vector<OleArg>& args, std::size_t count) {
    if (args.size() != count) return false;
    for (const OleArg& arg : args)
        if (arg.type != Type::String) return false;
    return true;
}

// `wanted` tells whether the script takes the answered object. Arguments are checked before the
// document is touched, so a rejected call leaves it unchanged.
Outcome CallDocument(Machine& machine, OleObject& document, MethodName method, const std::vector<OleArg>& args,
                     bool wanted) {
    OleObjects& objects = DxlSession::Of(machine).ole;
    ScriptDocument& dom = objects.DocumentOf(document);
    if (method == MethodName::CreateElement) {
        if (!Texts(args, 1)) return {kBadParameters, {}};
        const ScriptDocument::Element element = dom.CreateElement(args[0].value.text);
        if (wanted) return Answer(OleObject{OleObject::Kind::Element, document.document, element});
        // No handle will be made for this element, so its hold is given up at once; otherwise
        // nothing would be left to release it later.
        dom.Release(element);
        return {};
    }
    if (method == MethodName::CreateProcessingInstruction) {
        if (!Texts(args, 2)) return {kBadParameters, {}};
        // An instruction is stored beside the document until it is appended, so if no handle is
        // wanted there is nothing to create.
        return wanted ? Answer(objects.AddInstruction(document, args[0].value.text, args[1].value.text)) : Outcome{};
    }
    if (method == MethodName::AppendChild) {
        if (args.size() != 1 || args[0].type != Type::OleAutoObj) return {kTypeMismatch, {}};
        // A closed child handle raises a DXL error here instead of answering an error text.
        const OleObject child = Live(machine, args[0].value);
        if (child.document != document.document) return {"The node belongs to another document.", {}};
        if (child.kind == OleObject::Kind::Instruction) {
            const OleObjects::Instruction& instruction = objects.InstructionOf(child);
            // The document is given the target and data, not the handle, so the same instruction
            // can be appended more than once.
            dom.AppendProcessingInstruction(instruction.target, instruction.data);
        } else if (child.kind == OleObject::Kind::Element) {
            // Checked before the child is attached, so a second root element is refused and the
            // first one stays in place.
            if (dom.HasDocumentElement()) return {"Only one top level element is allowed in an XML document.", {}};
            dom.SetDocumentElement(child.node);
        } else {
            return {kTypeMismatch, {}};
        }
        // The answer is the appended child itself, as in the DOM, so the script ends up with two
        // handles to one node.
        return wanted ? Again(dom, child) : Outcome{};
    }
    if (method == MethodName::Save) {
        if (!Texts(args, 1)) return {kBadParameters, {}};
        // If saving throws a torvik::Error, Call turns it into the answered text.
        dom.Save(args[0].value.text);
        return {};
    }
    return {kUnknownName, {}};
}

Outcome CallElement(Machine& machine, OleObject& element, MethodName method, const std::vector<OleArg>& args,
                    bool wanted) {
    ScriptDocument& dom = DxlSession::Of(machine).ole.DocumentOf(element);
    if (method == MethodName::AppendChild) {
        if (args.size() != 1 || args[0].type != Type::OleAutoObj) return {kTypeMismatch, {}};
        const OleObject child = Live(machine, args[0].value);
        // Here the kind is tested before the owning document, so an instruction from another
        // document answers "Type mismatch."; in CallDocument the same child is reported as
        // belonging to another document.
        if (child.kind != OleObject::Kind::Element) return {kTypeMismatch, {}};
        if (child.document != element.document) return {"The node belongs to another document.", {}};
        dom.AppendChild(element.node, child.node);
        return wanted ? Again(dom, child) : Outcome{};
    }
    if (method == MethodName::SetAttribute) {
        if (!Texts(args, 2)) return {kBadParameters, {}};
        dom.SetAttribute(element.node, args[0].value.text, args[1].value.text);
        return {};
    }
    return {kUnknownName, {}};
}

// Shared by both forms of oleMethod. The argument block and the target must be live before
// anything is dispatched, and the target's kind then decides which methods exist. A torvik::Error
// thrown on the way becomes the answered text, which keeps the script running.
Outcome Call(Machine& machine, const Value& object, const std::string& method, const Value& argsHandle, bool wanted) {
    std::vector<OleArg>* args = machine.argumentBlocks.Find(argsHandle.number);
    if (args == nullptr) machine.Fail("a deleted OleAutoArgs was used");
    OleObject& target = Live(machine, object);
    try {
        switch (target.kind) {
            case OleObject::Kind::Document: return CallDocument(machine, target, NameOf(method), *args, wanted);
            case OleObject::Kind::Element: return CallElement(machine, target, NameOf(method), *args, wanted);
            // An instruction has no methods of its own; it serves only as an argument to
            // appendChild.
            case OleObject::Kind::Instruction: return {kUnknownName, {}};
        }
    } catch (const torvik::Error& error) {
        return {error.Description(), {}};
    }
    return {kUnknownName, {}};
}

Value Method(Machine& machine, Args a) {
    return Value::Text(Call(machine, *a[0], a[1]->text, *a[2], false).error);
}

Value MethodWithResult(Machine& machine, Args a) {
    // The result gets its handle only here. After a failed call, or one that answers no object,
    // the script's variable is set to null, so it does not keep an earlier handle.
    Outcome outcome = Call(machine, *a[0], a[1]->text, *a[2], true);
    *a[3] = outcome.result ? Value::Int(DxlSession::Of(machine).ole.Add(*outcome.result)) : Value{};
    return Value::Text(std::move(outcome.error));
}

Value Put(Machine& machine, Args a) {
    const OleObject& target = Live(machine, *a[0]);
    // The only property known is "text", and only on elements. A document or an instruction
    // answers the same text as a misspelt property.
    if (target.kind != OleObject::Kind::Element || a[1]->text != "text") return Value::Text(kUnknownName);
    try {
        DxlSession::Of(machine).ole.DocumentOf(target).SetText(target.node, a[2]->text);
    } catch (const torvik::Error& error) {
        return Value::Text(error.Description());
    }
    return Value{};
}

Value Get(Machine& machine, Args a) {
    const OleObject& target = Live(machine, *a[0]);
    // On this error path the script's output variable is left as it was, so the answered text must
    // be looked at first.
    if (target.kind != OleObject::Kind::Element || a[1]->text != "text") return Value::Text(kUnknownName);
    *a[2] = Value::Text(DxlSession::Of(machine).ole.DocumentOf(target).Text(target.node));
    return Value{};
}

}  // namespace

void AddOleBuiltins(dxl::Library& library) {
    library.Add("oleCreateAutoObject", Type::OleAutoObj, {In(Type::String)}, [](Machine& m, Args a) {
        // Any other class gives a null handle and no error, so the script has to test what it got.
        if (a[0]->text != "MSXML2.DOMDocument") return Value{};
        return Value::Int(DxlSession::Of(m).ole.AddDocument(NewScriptDocument()));
    });
    library.Add("oleCloseAutoObject", Type::Void, {In(Type::OleAutoObj)}, [](Machine& m, Args a) {
        // Closing the same handle twice is a DXL error, not an answered text.
        if (!DxlSession::Of(m).ole.Remove(a[0]->number)) m.Fail("a closed OleAutoObj was closed again");
        return Value{};
    });
    // The two forms differ in the output parameter. The shorter one passes `wanted` as false, so
    // no handle is made that the script could not close.
    library.Add("oleMethod", Type::String, {In(Type::OleAutoObj), In(Type::String), In(Type::OleAutoArgs)}, Method);
    library.Add("oleMethod", Type::String,
                {In(Type::OleAutoObj), In(Type::String), In(Type::OleAutoArgs), Out(Type::OleAutoObj)}, MethodWithResult);
    library.Add("olePut", Type::String, {In(Type::OleAutoObj), In(Type::String), In(Type::String)}, Put);
    library.Add("oleGet", Type::String, {In(Type::OleAutoObj), In(Type::String), Out(Type::String)}, Get);
}

}  // namespace torvik::sim::doors
