// The operators. The commonest forms in the scripts (the logical ones, comparisons of ints,
// tests of a handle against null) get nodes of their own, whose work is fixed when the script
// is compiled; every other form is an Operation that chooses its work as it runs.
#include "sim/dxl/Arithmetic.h"
#include "sim/dxl/Ast.h"

namespace torvik::sim::dxl {

namespace {

template <Op kOp>
struct Logical final : Expr {
    Logical(int atLine, ExprPtr a, ExprPtr b) : Expr(Type::Bool, atLine), left(std::move(a)), right(std::move(b)) {}
    Value Eval(Machine& machine) const override { return Value::Int(ComputeNumber(machine)); }
    std::int64_t ComputeNumber(Machine& machine) const override {
        if constexpr (kOp == Op::And)
            return left->Number(machine) != 0 && right->Number(machine) != 0;
        else if constexpr (kOp == Op::Or)
            return left->Number(machine) != 0 || right->Number(machine) != 0;
        else
            return left->Number(machine) == 0;
    }
    ExprPtr left;
    ExprPtr right;  // null for Not
};

template <Op kOp>
struct IntComparison final : Expr {
    IntComparison(int atLine, ExprPtr a, ExprPtr b) : Expr(Type::Bool, atLine), left(std::move(a)), right(std::move(b)) {}
    Value Eval(Machine& machine) const override { return Value::Int(ComputeNumber(machine)); }
    std::int64_t ComputeNumber(Machine& machine) const override {
        const std::int64_t a = left->Number(machine);
        return Compare(kOp, a, right->Number(machine));
    }
    ExprPtr left;
    ExprPtr right;
};

// h == null and h != null: the handle is null and holds no name.
struct NullTest final : Expr {
    NullTest(int atLine, ExprPtr h, bool whenNull) : Expr(Type::Bool, atLine), handle(std::move(h)), null(whenNull) {}
    Value Eval(Machine& machine) const override { return Value::Int(ComputeNumber(machine)); }
    std::int64_t ComputeNumber(Machine& machine) const override {
        Value scratch;
        const Value& v = handle->Read(machine, scratch);
        return (v.IsNull() && v.text.empty()) == null;
    }
    ExprPtr handle;
    bool null;
};

bool IsNullLiteral(const Expr& expr) {
    const auto* literal = dynamic_cast<const Literal*>(&expr);
    return literal != nullptr && literal->value.IsNull() && literal->value.text.empty();
}

template <template <Op> class Node>
ExprPtr ForComparison(Op op, int line, ExprPtr left, ExprPtr right) {
    switch (op) {
        case Op::Equal: return std::make_unique<Node<Op::Equal>>(line, std::move(left), std::move(right));
        case Op::NotEqual: return std::make_unique<Node<Op::NotEqual>>(line, std::move(left), std::move(right));
        case Op::Less: return std::make_unique<Node<Op::Less>>(line, std::move(left), std::move(right));
        case Op::LessEqual: return std::make_unique<Node<Op::LessEqual>>(line, std::move(left), std::move(right));
        case Op::Greater: return std::make_unique<Node<Op::Greater>>(line, std::move(left), std::move(right));
        default: return std::make_unique<Node<Op::GreaterEqual>>(line, std::move(left), std::move(right));
    }
}

}  // namespace

ExprPtr MakeOperation(Type type, int line, Op op, Type operandType, ExprPtr left, ExprPtr right) {
    switch (op) {
        case Op::And: return std::make_unique<Logical<Op::And>>(line, std::move(left), std::move(right));
        case Op::Or: return std::make_unique<Logical<Op::Or>>(line, std::move(left), std::move(right));
        case Op::Not: return std::make_unique<Logical<Op::Not>>(line, std::move(left), nullptr);
        default: break;
    }
    if (IsComparison(op) && IntLike(operandType)) return ForComparison<IntComparison>(op, line, std::move(left), std::move(right));
    if ((op == Op::Equal || op == Op::NotEqual) && IsHandle(operandType)) {
        if (IsNullLiteral(*right)) return std::make_unique<NullTest>(line, std::move(left), op == Op::Equal);
        if (IsNullLiteral(*left)) return std::make_unique<NullTest>(line, std::move(right), op == Op::Equal);
    }
    return std::make_unique<Operation>(type, line, op, operandType, std::move(left), std::move(right));
}

std::int64_t Operation::ComputeNumber(Machine& machine) const {
    if (op == Op::Negate) return Wrap(-left->Number(machine));
    if (IntLike(operandType)) return IntArithmetic(machine, op, left->Number(machine), right->Number(machine));
    Value leftScratch;
    Value rightScratch;
    const Value& a = left->Read(machine, leftScratch);
    const Value& b = right->Read(machine, rightScratch);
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
    if (type != Type::Real) return Value::Int(ComputeNumber(machine));
    Value r;
    if (op == Op::Negate) {
        r.real = -left->Eval(machine).real;
    } else {
        r.real = RealArithmetic(machine, op, left->Eval(machine).real, right->Eval(machine).real);
    }
    return r;
}

}  // namespace torvik::sim::dxl
