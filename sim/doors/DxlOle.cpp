// DXL's OLE automation, for the one class the scripts create: "MSXML2.DOMDocument", carried
// out on the platform's XML DOM. As in DOORS a failing call is never a DXL error: it answers
// the automation error's text, and the empty text on success.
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

OleObject& Live(Machine& machine, const Value& handle) {
    OleObject* object = DxlSession::Of(machine).ole.Find(handle.number);
    if (object == nullptr) machine.Fail("a closed OleAutoObj was used");
    return *object;
}

// The call's outcome: the error text (empty on success) and, when the caller takes one, the
// object it answers.
struct Outcome {
    std::string error;
    std::optional<OleObject> result;
};

// Success with the object answered; made only when the caller takes it.
Outcome Answer(OleObject object) { return Outcome{{}, std::move(object)}; }

bool Texts(const std::vector<OleArg>& args, std::size_t count) {
    if (args.size() != count) return false;
    for (const OleArg& arg : args)
        if (arg.type != Type::String) return false;
    return true;
}

Outcome CallDocument(Machine& machine, OleObject& document, const std::string& method, const std::vector<OleArg>& args,
                     bool wanted) {
    torvik::platform::XmlDocument& dom = *document.document;
    if (method == "createElement") {
        if (!Texts(args, 1)) return {kBadParameters, {}};
        torvik::platform::XmlNodePtr element = dom.CreateElement(args[0].value.text);
        return wanted ? Answer(OleObject{OleObject::Kind::Element, nullptr, &dom, std::move(element), {}, {}}) : Outcome{};
    }
    if (method == "createProcessingInstruction") {
        if (!Texts(args, 2)) return {kBadParameters, {}};
        return wanted ? Answer(OleObject{OleObject::Kind::Instruction, nullptr, &dom, nullptr, args[0].value.text,
                                         args[1].value.text})
                      : Outcome{};
    }
    if (method == "appendChild") {
        if (args.size() != 1 || args[0].type != Type::OleAutoObj) return {kTypeMismatch, {}};
        OleObject& child = Live(machine, args[0].value);
        if (child.owner != &dom) return {"The node belongs to another document.", {}};
        if (child.kind == OleObject::Kind::Instruction) {
            dom.AppendProcessingInstruction(child.target, child.data);
        } else if (child.kind == OleObject::Kind::Element) {
            if (dom.DocumentElement() != nullptr) return {"Only one top level element is allowed in an XML document.", {}};
            dom.SetDocumentElement(child.element);
        } else {
            return {kTypeMismatch, {}};
        }
        return wanted ? Answer(child) : Outcome{};
    }
    if (method == "save") {
        if (!Texts(args, 1)) return {kBadParameters, {}};
        dom.Save(args[0].value.text);
        return {};
    }
    return {kUnknownName, {}};
}

Outcome CallElement(Machine& machine, OleObject& element, const std::string& method, const std::vector<OleArg>& args,
                    bool wanted) {
    if (method == "appendChild") {
        if (args.size() != 1 || args[0].type != Type::OleAutoObj) return {kTypeMismatch, {}};
        OleObject& child = Live(machine, args[0].value);
        if (child.kind != OleObject::Kind::Element) return {kTypeMismatch, {}};
        if (child.owner != element.owner) return {"The node belongs to another document.", {}};
        element.element->AppendChild(child.element);
        return wanted ? Answer(child) : Outcome{};
    }
    if (method == "setAttribute") {
        if (!Texts(args, 2)) return {kBadParameters, {}};
        element.element->SetAttribute(args[0].value.text, args[1].value.text);
        return {};
    }
    return {kUnknownName, {}};
}

Outcome Call(Machine& machine, const Value& object, const std::string& method, const Value& argsHandle, bool wanted) {
    std::vector<OleArg>* args = machine.argumentBlocks.Find(argsHandle.number);
    if (args == nullptr) machine.Fail("a deleted OleAutoArgs was used");
    OleObject& target = Live(machine, object);
    try {
        switch (target.kind) {
            case OleObject::Kind::Document: return CallDocument(machine, target, method, *args, wanted);
            case OleObject::Kind::Element: return CallElement(machine, target, method, *args, wanted);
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
    Outcome outcome = Call(machine, *a[0], a[1]->text, *a[2], true);
    *a[3] = outcome.result ? Value::Int(DxlSession::Of(machine).ole.Add(std::move(*outcome.result))) : Value{};
    return Value::Text(std::move(outcome.error));
}

Value Put(Machine& machine, Args a) {
    OleObject& target = Live(machine, *a[0]);
    if (target.kind != OleObject::Kind::Element || a[1]->text != "text") return Value::Text(kUnknownName);
    try {
        target.element->SetText(a[2]->text);
    } catch (const torvik::Error& error) {
        return Value::Text(error.Description());
    }
    return Value{};
}

Value Get(Machine& machine, Args a) {
    OleObject& target = Live(machine, *a[0]);
    if (target.kind != OleObject::Kind::Element || a[1]->text != "text") return Value::Text(kUnknownName);
    *a[2] = Value::Text(target.element->Text());
    return Value{};
}

}  // namespace

void AddOleBuiltins(dxl::Library& library) {
    library.Add("oleCreateAutoObject", Type::OleAutoObj, {In(Type::String)}, [](Machine& m, Args a) {
        if (a[0]->text != "MSXML2.DOMDocument") return Value{};
        OleObject document;
        document.document = torvik::platform::CreateXmlDocument();
        document.owner = document.document.get();
        return Value::Int(DxlSession::Of(m).ole.Add(std::move(document)));
    });
    library.Add("oleCloseAutoObject", Type::Void, {In(Type::OleAutoObj)}, [](Machine& m, Args a) {
        if (!DxlSession::Of(m).ole.Remove(a[0]->number)) m.Fail("a closed OleAutoObj was closed again");
        return Value{};
    });
    library.Add("oleMethod", Type::String, {In(Type::OleAutoObj), In(Type::String), In(Type::OleAutoArgs)}, Method);
    library.Add("oleMethod", Type::String,
                {In(Type::OleAutoObj), In(Type::String), In(Type::OleAutoArgs), Out(Type::OleAutoObj)}, MethodWithResult);
    library.Add("olePut", Type::String, {In(Type::OleAutoObj), In(Type::String), In(Type::String)}, Put);
    library.Add("oleGet", Type::String, {In(Type::OleAutoObj), In(Type::String), Out(Type::String)}, Get);
}

}  // namespace torvik::sim::doors
