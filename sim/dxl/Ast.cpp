#include "sim/dxl/Ast.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace torvik::sim::dxl {

namespace {

constexpr std::size_t kMaxParams = 8;
constexpr std::size_t kMaxCallDepth = 10000;

// DXL's int is 32 bits wide and wraps.
std::int64_t Wrap(std::int64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n & 0xFFFFFFFF)); }

std::string RealText(double r) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", r);
    return text;
}

std::int64_t IntArithmetic(Machine& machine, Op op, std::int64_t a, std::int64_t b) {
    switch (op) {
        case Op::Add: return Wrap(a + b);
        case Op::Subtract: return Wrap(a - b);
        case Op::Multiply: return Wrap(a * b);
        case Op::Divide:
        case Op::Remainder:
            if (b == 0) machine.Fail("division by zero");
            return Wrap(op == Op::Divide ? a / b : a % b);
        default: return 0;
    }
}

double RealArithmetic(Machine& machine, Op op, double a, double b) {
    switch (op) {
        case Op::Add: return a + b;
        case Op::Subtract: return a - b;
        case Op::Multiply: return a * b;
        case Op::Divide:
            if (b == 0) machine.Fail("division by zero");
            return a / b;
        default: return 0;
    }
}

template <typename T>
bool Compare(Op op, const T& a, const T& b) {
    switch (op) {
        case Op::Equal: return a == b;
        case Op::NotEqual: return !(a == b);
        case Op::Less: return a < b;
        case Op::LessEqual: return !(b < a);
        case Op::Greater: return b < a;
        case Op::GreaterEqual: return !(a < b);
        default: return false;
    }
}

bool IsComparison(Op op) { return op >= Op::Equal && op <= Op::GreaterEqual; }

// Evaluates the expression, or reads the value it names without copying it.
const Value& Read(Machine& machine, const Expr& expr, Value& scratch) {
    if (const Value* existing = expr.Borrow(machine)) return *existing;
    scratch = expr.Eval(machine);
    return scratch;
}

// Stores the expression's value in `to`: a value that exists is copied into the memory `to`
// already holds, a computed one moved there.
void Store(Machine& machine, const Expr& expr, Value& to) {
    if (const Value* existing = expr.Borrow(machine))
        to = *existing;
    else
        to = expr.Eval(machine);
}

// The arguments and the frame live on the machine's stack, and leave it however the call ends.
class StackMark {
public:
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
        : machine_(machine), callerLocals_(machine.locals), callerLine_(machine.line) {
        machine.locals = frame;
        machine.callLines.push_back(callerLine_);
    }
    ~CallScope() {
        machine_.callLines.pop_back();
        machine_.locals = callerLocals_;
        machine_.line = callerLine_;
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    Machine& machine_;
    Value* callerLocals_;
    int callerLine_;
};

bool IntLike(Type type) { return type == Type::Int || type == Type::Char || type == Type::Bool; }

}  // namespace

Value Concat::Eval(Machine& machine) const {
    // A first part that is computed is a temporary: the result grows from it in place.
    Value result;
    std::size_t next = 0;
    if (parts[0]->Borrow(machine) == nullptr) {
        result = parts[0]->Eval(machine);
        next = 1;
    }
    Value scratch;
    for (; next < parts.size(); ++next) result.text += Read(machine, *parts[next], scratch).text;
    return result;
}

Value Convert::Eval(Machine& machine) const {
    Value v = operand->Eval(machine);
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

std::int64_t Operation::Number(Machine& machine) const {
    switch (op) {
        case Op::And: return left->Number(machine) != 0 && right->Number(machine) != 0;
        case Op::Or: return left->Number(machine) != 0 || right->Number(machine) != 0;
        case Op::Not: return left->Number(machine) == 0;
        case Op::Negate: return Wrap(-left->Number(machine));
        default: break;
    }
    if (IntLike(operandType)) {
        const std::int64_t a = left->Number(machine);
        const std::int64_t b = right->Number(machine);
        return IsComparison(op) ? Compare(op, a, b) : IntArithmetic(machine, op, a, b);
    }
    Value leftScratch;
    Value rightScratch;
    const Value& a = Read(machine, *left, leftScratch);
    const Value& b = Read(machine, *right, rightScratch);
    switch (operandType) {
        case Type::Real: return Compare(op, a.real, b.real);
        case Type::String: return Compare(op, a.text, b.text);
        default: {
            const bool same = a.entity == b.entity && a.number == b.number && a.text == b.text;
            return op == Op::Equal ? same : !same;
        }
    }
}

Value Operation::Eval(Machine& machine) const {
    if (type != Type::Real) return Value::Int(Number(machine));
    Value r;
    if (op == Op::Negate) {
        r.real = -left->Eval(machine).real;
    } else {
        r.real = RealArithmetic(machine, op, left->Eval(machine).real, right->Eval(machine).real);
    }
    return r;
}

std::int64_t EmptyTextTest::Number(Machine& machine) const {
    if (const Value* existing = text->Borrow(machine)) return existing->text.empty() == empty;
    return text->Eval(machine).text.empty() == empty;
}

Value Substring::Eval(Machine& machine) const {
    Value scratch;
    const std::string& s = Read(machine, *text, scratch).text;
    const std::int64_t size = static_cast<std::int64_t>(s.size());
    const std::int64_t from = first->Number(machine);
    if (!range) {
        if (from < 0 || from >= size)
            machine.Fail("string index " + std::to_string(from) + " out of range (length " + std::to_string(size) + ")");
        return Value::Int(static_cast<unsigned char>(s[static_cast<std::size_t>(from)]));
    }
    if (from < 0 || from > size)
        machine.Fail("substring start " + std::to_string(from) + " out of range (length " + std::to_string(size) + ")");
    std::int64_t to = last ? last->Number(machine) : size - 1;
    if (to >= size) to = size - 1;
    if (to < from) return Value::Text("");
    return Value::Text(s.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1)));
}

BuiltinCall::BuiltinCall(const Overload& chosen, int atLine, std::vector<ExprPtr> arguments)
    : Expr(chosen.result, atLine), overload(&chosen), args(std::move(arguments)) {
    if (args.size() > kMaxParams) throw std::logic_error("built-in (" + chosen.name + ") has too many parameters");
    for (std::size_t i = 0; i < args.size(); ++i) {
        const Param& param = chosen.params[i];
        if (param.byReference) outputs |= 1U << i;
        if (IsHandle(param.type) && !param.mayBeNull) nonNull |= 1U << i;
    }
}

Value BuiltinCall::Eval(Machine& machine) const {
    const StackMark mark(machine);
    std::array<Value*, kMaxParams> pointers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::uint32_t bit = 1U << i;
        // A variable is passed as it is: an output is written straight into it. An input that
        // exists already (a variable, a literal) is not copied: built-ins never write an input.
        Value* pointer = (outputs & bit) != 0 ? args[i]->Ref(machine) : const_cast<Value*>(args[i]->Borrow(machine));
        if (pointer == nullptr) {
            pointer = machine.Push(1);
            *pointer = args[i]->Eval(machine);
        }
        if ((nonNull & bit) != 0 && pointer->IsNull()) {
            const Type handle = overload->params[i].type;
            machine.Fail("null " + std::string(TypeName(handle)) + " parameter was passed into argument position " +
                         std::to_string(i + 1) + " of (" + overload->name + ")");
        }
        pointers[i] = pointer;
    }
    try {
        return overload->fn(machine, pointers.data());
    } catch (Fault& fault) {
        if (!machine.Suppressed()) throw;
        machine.Record(std::move(fault.message));
        return Value{};
    }
}

Value UserCall::Eval(Machine& machine) const {
    if (machine.callLines.size() >= kMaxCallDepth) machine.Fail("stack overflow in function (" + function->name + ")");
    const StackMark mark(machine);
    Value* frame = machine.Push(function->locals);
    for (std::size_t i = 0; i < args.size(); ++i) Store(machine, *args[i], frame[i]);
    const CallScope scope(machine, frame);
    bool returned = false;
    for (const StmtPtr& statement : function->body) {
        const Flow flow = statement->Exec(machine);
        if (flow == Flow::Return) {
            returned = true;
            break;
        }
    }
    if (!returned && function->result != Type::Void) {
        machine.line = function->line;
        machine.Fail("function (" + function->name + ") ended without returning a value");
    }
    return function->result == Type::Void ? Value{} : std::move(machine.returned);
}

Value Assign::Eval(Machine& machine) const {
    Discard(machine);
    return *target->Ref(machine);
}

void Assign::Discard(Machine& machine) const {
    if (const Value* existing = value->Borrow(machine)) {
        *target->Ref(machine) = *existing;
        return;
    }
    Value v = value->Eval(machine);
    *target->Ref(machine) = std::move(v);
}

Value Update::Apply(Machine& machine) const {
    const Value by = amount->Eval(machine);
    Value* variable = target->Ref(machine);
    Value old = *variable;
    if (type == Type::Real)
        variable->real = RealArithmetic(machine, op, variable->real, by.real);
    else
        variable->number = IntArithmetic(machine, op, variable->number, by.number);
    return old;
}

Value Update::Eval(Machine& machine) const {
    Value old = Apply(machine);
    return answersOld ? old : *target->Ref(machine);
}

Flow Block::Run(Machine& machine) const {
    for (const StmtPtr& statement : body) {
        const Flow flow = statement->Exec(machine);
        if (flow != Flow::Next) return flow;
    }
    return Flow::Next;
}

Flow If::Run(Machine& machine) const {
    if (condition->Number(machine) != 0) return thenBranch->Exec(machine);
    return elseBranch ? elseBranch->Exec(machine) : Flow::Next;
}

Flow Loop::Run(Machine& machine) const {
    if (init) init->Discard(machine);
    while (!condition || condition->Number(machine) != 0) {
        const Flow flow = body->Exec(machine);
        if (flow == Flow::Break) break;
        if (flow == Flow::Return) return flow;
        if (step) step->Discard(machine);
    }
    return Flow::Next;
}

Flow ForIn::Run(Machine& machine) const {
    Items items = machine.TakeList();
    iterate(machine, collection->Eval(machine), items);
    Flow result = Flow::Next;
    for (std::size_t i = 0; i < items.Size(); ++i) {
        // A copy into the memory the variable holds already, from a list whose memory is kept.
        *variable->Ref(machine) = items[i];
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
