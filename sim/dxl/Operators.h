// The operators' nodes of their own: the commonest forms in the scripts (the logical ones,
// comparisons of ints, tests of a handle against null), whose work is fixed when the script is
// compiled; every other form is an Operation that chooses its work as it runs. MakeOperation
// chooses among them.
#pragma once

#include "sim/dxl/Arithmetic.h"
#include "sim/dxl/Ast.h"

namespace torvik::sim::dxl {

// &&, || and !; an operand of a type named here is tested without a dispatch.
template <Op kOp, typename Left = Expr, typename Right = Expr>
struct Logical final : Expr {
    Logical(int atLine, Child<Left> a, Child<Right> b)
        : Expr(Type::Bool, atLine), left(std::move(a)), right(std::move(b)) {}
    Value Eval(Machine& machine) const override { return Value::Int(ComputeNumber(machine)); }
    std::int64_t ComputeNumber(Machine& machine) const override {
        if constexpr (kOp == Op::And)
            return NumberOf(left, machine) != 0 && NumberOf(right, machine) != 0;
        else if constexpr (kOp == Op::Or)
            return NumberOf(left, machine) != 0 || NumberOf(right, machine) != 0;
        else
            return NumberOf(left, machine) == 0;
    }
    Child<Left> left;
    Child<Right> right;  // none for Not
};

template <Op kOp>
struct IntComparison final : Expr {
    IntComparison(int atLine, ExprPtr a, ExprPtr b) : Expr(Type::Bool, atLine), left(std::move(a)), right(std::move(b)) {}
    Value Eval(Machine& machine) const override { return Value::Int(ComputeNumber(machine)); }
    std::int64_t ComputeNumber(Machine& machine) const override {
        const std::int64_t a = left.Number(machine);
        return Compare(kOp, a, right.Number(machine));
    }
    Operand left;
    Operand right;
};

// h == null and h != null: the handle is null and holds no name.
struct NullTest final : Expr {
    NullTest(int atLine, ExprPtr h, bool whenNull) : Expr(Type::Bool, atLine), handle(std::move(h)), null(whenNull) {}
    Value Eval(Machine& machine) const override { return Value::Int(ComputeNumber(machine)); }
    std::int64_t ComputeNumber(Machine& machine) const override {
        Value scratch;
        const Value& v = handle.Read(machine, scratch);
        return (v.IsNull() && v.text.empty()) == null;
    }
    Operand handle;
    bool null;
};

}  // namespace torvik::sim::dxl
