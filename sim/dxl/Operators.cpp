/*
 * Chooses the node for an operator once its operands are typed, and gives the general Operation
 * node its evaluation. MakeOperation expects operands the parser has already coerced: it sends &&,
 * \|\| and ! to Logical, int-like comparisons to IntComparison and handles against null to
 * NullTest, and leaves the rest to Operation. Operation switches on operandType at run time; Eval
 * hands every result that is not real to ComputeNumber.
 */
#include "sim/dxl/Operators.h"

#include "sim/dxl/Arithmetic.h"

namespace torvik::sim::dxl {

namespace {

bool IsNullLiteral(const Expr& expr) {
    const auto* literal = dynamic_cast<const Literal*>(&expr);
    // Both conditions mirror NullTest: a handle without an entity may still hold a name, and that
    // does not count as null.
    return literal != nullptr && literal->value.IsNull() && literal->value.text.empty();
}

// A logical operation whose operands are tests of a text's emptiness or of a handle against
// null, the scripts' commonest conditions, gets a node that tests them directly.
template <Op kOp>
ExprPtr LogicalNode(int line, ExprPtr left, ExprPtr right) {
    if (dynamic_cast<const EmptyTextTest*>(left.get()) != nullptr) {
        auto test = TakeAs<EmptyTextTest>(left);
        if (auto text = TakeAs<EmptyTextTest>(right))
            return std::make_unique<Logical<kOp, EmptyTextTest, EmptyTextTest>>(line, std::move(test), std::move(text));
        if (auto handle = TakeAs<NullTest>(right))
            return std::make_unique<Logical<kOp, EmptyTextTest, NullTest>>(line, std::move(test), std::move(handle));
        // The right side fitted neither form, so the test taken out of left goes back; otherwise
        // the general node would get an empty left operand.
        left = std::move(test);
    }
    return std::make_unique<Logical<kOp>>(line, std::move(left), std::move(right));
}

ExprPtr IntComparisonNode(Op op, int line, ExprPtr left, ExprPtr right) {
    switch (op) {
        case Op::Equal: return std::make_unique<IntComparison<Op::Equal>>(line, std::move(left), std::move(right));
        case Op::NotEqual: return std::make_unique<IntComparison<Op::NotEqual>>(line, std::move(left), std::move(right));
        case Op::Less: return std::make_unique<IntComparison<Op::Less>>(line, std::move(left), std::move(right));
        case Op::LessEqual: return std::make_unique<IntComparison<Op::LessEqual>>(line, std::move(left), std::move(right));
        case Op::Greater: return std::make_unique<IntComparison<Op::Greater>>(line, std::move(left), std::move(right));
        // GreaterEqual is the only comparison left here, because MakeOperation calls this only
        // when IsComparison holds.
        default: return std::make_unique<IntComparison<Op::GreaterEqual>>(line, std::move(left), std::move(right));
    }
}

}  // namespace

ExprPtr MakeOperation(Type type, int line, Op op, Type operandType, ExprPtr left, ExprPtr right) {
    switch (op) {
        case Op::And: return LogicalNode<Op::And>(line, std::move(left), std::move(right));
        case Op::Or: return LogicalNode<Op::Or>(line, std::move(left), std::move(right));
        // Parser::Unary passes a null right operand for !, and it is not used.
        case Op::Not: return std::make_unique<Logical<Op::Not>>(line, std::move(left), Operand{});
        default: break;
    }
    if (IsComparison(op) && IntLike(operandType)) return IntComparisonNode(op, line, std::move(left), std::move(right));
    if ((op == Op::Equal || op == Op::NotEqual) && IsHandle(operandType)) {
        // The literal is dropped and only the other side is evaluated: both `h == null` and `null
        // == h` become a NullTest of h with whenNull true.
        if (IsNullLiteral(*right)) return std::make_unique<NullTest>(line, std::move(left), op == Op::Equal);
        if (IsNullLiteral(*left)) return std::make_unique<NullTest>(line, std::move(right), op == Op::Equal);
    }
    return std::make_unique<Operation>(type, line, op, operandType, std::move(left), std::move(right));
}

std::int64_t Operation::ComputeNumber(Machine& machine) const {
    if (op == Op::Negate) return Wrap(-left.Number(machine));
    if (IntLike(operandType)) return IntArithmetic(machine, op, left.Number(machine), right.Number(machine));
    // Each operand has its own scratch, since a may still refer to the first while b is read.
    Value leftScratch;
    Value rightScratch;
    const Value& a = left.Read(machine, leftScratch);
    const Value& b = right.Read(machine, rightScratch);
    switch (operandType) {
        case Type::Real: return Compare(op, a.real, b.real);
        case Type::String: return Compare(op, a.text, b.text);
        default: {
            // Handles are equal only if all three fields agree. Any op other than == is answered
            // as !=.
            const bool same = a.entity == b.entity && a.number == b.number && a.text == b.text;
            return op == Op::Equal ? same : !same;
        }
    }
}

Value Operation::Eval(Machine& machine) const {
    // The type is the result's, not the operands': `1.5 < 2.0` has type Bool, so it goes to
    // ComputeNumber, which compares reals by operandType.
    if (type != Type::Real) return Value::Int(ComputeNumber(machine));
    Value leftScratch;
    Value r;
    const double a = left.Read(machine, leftScratch).real;
    if (op == Op::Negate) {
        r.real = -a;
    } else {
        Value rightScratch;
        r.real = RealArithmetic(machine, op, a, right.Read(machine, rightScratch).real);
    }
    return r;
}

}  // namespace torvik::sim::dxl
