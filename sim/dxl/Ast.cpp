#include "sim/dxl/Ast.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "sim/dxl/Arithmetic.h"

namespace torvik::sim::dxl {

namespace {

// BuiltinCall::Eval holds its argument pointers in an array of this size and does not check the
// count, so no overload may take more parameters.
constexpr std::size_t kMaxParams = 8;
constexpr std::size_t kMaxCallDepth = 10000;

std::string RealText(double r) {
    char text[32];
    // %g keeps six significant digits: 0.1234567 gives 0.123457 and 2.0 gives 2.
    std::snprintf(text, sizeof text, "%g", r);
    return text;
}

// The failures of calls, out of line: the calls' own code stays small.
[[noreturn]] [[gnu::cold]] void FailNullArgument(Machine& machine, const Overload& overload, std::size_t index) {
    machine.Fail("null " + std::string(TypeName(overload.params[index].type)) +
                 " parameter was passed into argument position " + std::to_string(index + 1) + " of (" + overload.name + ")");
}

[[noreturn]] [[gnu::cold]] void FailStackOverflow(Machine& machine, const Function& function) {
    machine.Fail("stack overflow in function (" + function.name + ")");
}

[[noreturn]] [[gnu::cold]] void FailWithoutReturn(Machine& machine, const Function& function) {
    machine.line = function.line;
    machine.Fail("function (" + function.name + ") ended without returning a value");
}

// The arguments and the frame live on the machine's stack, and leave it however the call ends.
class StackMark {
public:
    // Notes the depth before anything is pushed, so the destructor drops exactly what was added
    // since.
    explicit StackMark(Machine& machine) : machine_(machine), depth_(machine.Depth()) {}
    ~StackMark() { machine_.Pop(depth_); }
    StackMark(const StackMark&) = delete;
    StackMark& operator=(const StackMark&) = delete;

private:
    Machine& machine_;
    std::size_t depth_;
};

// A user function's frame and line for as long as it runs; the caller's come back however the
// call ends, so that an error suppressed around an enclosing built-in leaves the caller intact.
class CallScope {
public:
    CallScope(Machine& machine, Value* frame)
        : machine_(machine), callerLocals_(machine.locals), call_{machine.line, machine.calls} {
        machine.locals = frame;
        machine.calls = &call_;
        ++machine.callDepth;
    }
    ~CallScope() {
        --machine_.callDepth;
        machine_.calls = call_.caller;
        machine_.locals = callerLocals_;
        machine_.line = call_.line;
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    Machine& machine_;
    Value* callerLocals_;
    CallRecord call_;
};

}  // namespace

std::vector<Operand> Operands(std::vector<ExprPtr> exprs) {
    std::vector<Operand> operands;
    operands.reserve(exprs.size());
    for (ExprPtr& expr : exprs) operands.emplace_back(std::move(expr));
    return operands;
}

Value Concat::Eval(Machine& machine) const {
    // A first part that is computed is a temporary: the result grows from it in place.
    Value result;
    std::size_t next = 0;
    if (parts[0].Borrow(machine) == nullptr) {
        result = parts[0]->Eval(machine);
        next = 1;
    }
    Value scratch;
    for (; next < parts.size(); ++next) result.text += parts[next].Read(machine, scratch).text;
    return result;
}

Value Convert::Eval(Machine& machine) const {
    Value scratch;
    const Value& v = operand.Read(machine, scratch);
    switch (conversion) {
        case Conversion::IntToText: return Value::Text(std::to_string(v.number));
        case Conversion::CharToText: return Value::Text(std::string(1, static_cast<char>(v.number)));
        case Conversion::BoolToText: return Value::Text(v.number != 0 ? "true" : "false");
        case Conversion::RealToText: return Value::Text(RealText(v.real));
        case Conversion::IntToReal: {
            Value r;
            r.real = static_cast<double>(v.number);
            return r;
        }
    }
    return v;
}

std::int64_t EmptyTextTest::ComputeNumber(Machine& machine) const {
    if (const Value* existing = text.Borrow(machine)) return existing->text.empty() == empty;
    return text->Eval(machine).text.empty() == empty;
}

Value Substring::Eval(Machine& machine) const {
    Value scratch;
    const std::string& s = text.Read(machine, scratch).text;
    const std::int64_t size = static_cast<std::int64_t>(s.size());
    const std::int64_t from = first.Number(machine);
    if (!range) {
        if (from < 0 || from >= size)
            machine.Fail("string index " + std::to_string(from) + " out of range (length " + std::to_string(size) + ")");
        return Value::Int(static_cast<unsigned char>(s[static_cast<std::size_t>(from)]));
    }
    if (from < 0 || from > size)
        machine.Fail("substring start " + std::to_string(from) + " out of range (length " + std::to_string(size) + ")");
    std::int64_t to = last ? last.Number(machine) : size - 1;
    if (to >= size) to = size - 1;
    if (to < from) return Value::Text("");
    return Value::Text(s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1)));
}

BuiltinCall::BuiltinCall(const Overload& chosen, int atLine, std::vector<ExprPtr> arguments)
    : Expr(chosen.result, atLine), overload(&chosen), args(Operands(std::move(arguments))) {
    if (args.size() > kMaxParams) throw std::logic_error("built-in (" + chosen.name + ") has too many parameters");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Param& param = chosen.params[i];
        if (param.byReference) outputs |= 1U << i;
        if (IsHandle(param.type) && !param.mayBeNull) nonNull |= 1U << i;
    }
}

void BuiltinCall::Call(Machine& machine, Value& to) const {
    const StackMark mark(machine);
    std::array<Value*, kMaxParams> pointers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::uint32_t bit = 1U << i;
        // A variable is passed as it is: an output is written straight into it. An input that
        // exists already (a variable, a literal) is not copied: built-ins never write an input.
        Value* pointer = (outputs & bit) != 0 ? args[i].Ref(machine) : const_cast<Value*>(args[i].Borrow(machine));
        if (pointer == nullptr) {
            pointer = machine.Push(1);
            args[i]->Into(machine, *pointer);
        }
        if ((nonNull & bit) != 0 && pointer->IsNull()) FailNullArgument(machine, *overload, i);
        pointers[i] = pointer;
    }
    try {
        if (overload->into != nullptr)
            overload->into(machine, pointers.data(), to);
        else
            to.Take(overload->fn(machine, pointers.data()));
    } catch (Fault& fault) {
        if (!machine.Suppressed()) throw;
        machine.Record(std::move(fault.message));
        to.Reset();
    }
}

Value BuiltinCall::Eval(Machine& machine) const {
    Value result;
    Call(machine, result);
    return result;
}

void BuiltinCall::Into(Machine& machine, Value& to) const { Call(machine, to); }

void BuiltinCall::Discard(Machine& machine) const {
    Value ignored;
    Call(machine, ignored);
}

std::int64_t BuiltinCall::ComputeNumber(Machine& machine) const {
    Value result;
    Call(machine, result);
    return result.number;
}

void UserCall::Invoke(Machine& machine) const {
    if (machine.callDepth >= kMaxCallDepth || machine.StackSpent()) FailStackOverflow(machine, *function);
    const StackMark mark(machine);
    Value* frame = machine.Push(function->locals);
    for (std::size_t i = 0; i < args.size(); ++i) args[i].Store(machine, frame[i]);
    const CallScope scope(machine, frame);
    bool returned = false;
    for (const StmtPtr& statement : function->body) {
        const Flow flow = statement->Exec(machine);
        if (flow == Flow::Return) {
            returned = true;
            break;
        }
    }
    if (!returned && function->result != Type::Void) FailWithoutReturn(machine, *function);
}

Value UserCall::Eval(Machine& machine) const {
    Invoke(machine);
    return function->result == Type::Void ? Value{} : std::move(machine.returned);
}

void UserCall::Into(Machine& machine, Value& to) const {
    Invoke(machine);
    to.Swap(machine.returned);
}

Value Assign::Eval(Machine& machine) const {
    Discard(machine);
    return *target.Ref(machine);
}

void Update::Apply(Machine& machine, Value* old) const {
    if (type == Type::Real) {
        Value scratch;
        const double by = amount.Read(machine, scratch).real;
        Value* variable = target.Ref(machine);
        if (old != nullptr) *old = *variable;
        variable->real = RealArithmetic(machine, op, variable->real, by);
    } else {
        const std::int64_t by = amount.Number(machine);
        Value* variable = target.Ref(machine);
        if (old != nullptr) *old = *variable;
        variable->number = IntArithmetic(machine, op, variable->number, by);
    }
}

Value Update::Eval(Machine& machine) const {
    Value old;
    Apply(machine, &old);
    return answersOld ? old : *target.Ref(machine);
}

Flow Block::Run(Machine& machine) const {
    for (const StmtPtr& statement : body) {
        const Flow flow = statement->Exec(machine);
        // Break, Continue and Return all cut the block short and go up unchanged to the loop or
        // function that handles them.
        if (flow != Flow::Next) return flow;
    }
    return Flow::Next;
}

Flow Loop::Run(Machine& machine) const {
    if (init) init->Discard(machine);
    while (!condition || condition.Number(machine) != 0) {
        const Flow flow = body->Exec(machine);
        if (flow == Flow::Break) break;
        if (flow == Flow::Return) return flow;
        if (step) step->Discard(machine);
    }
    return Flow::Next;
}

Flow ForIn::Run(Machine& machine) const {
    Items items = machine.TakeList();
    Value scratch;
    iterate(machine, collection.Read(machine, scratch), items);
    Flow result = Flow::Next;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        // A copy into the memory the variable holds already, from a list whose memory is kept.
        *variable.Ref(machine) = items[i];
        const Flow flow = body->Exec(machine);
        if (flow == Flow::Break) break;
        if (flow == Flow::Return) {
            result = flow;
            break;
        }
    }
    machine.GiveBack(std::move(items));
    return result;
}

}  // namespace torvik::sim::dxl
