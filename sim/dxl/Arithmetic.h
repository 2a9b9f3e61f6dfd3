// DXL's arithmetic and comparisons on unboxed operands, shared by the operator nodes and the
// updates (`+=`, `++`).
#pragma once

#include <cstdint>

#include "sim/dxl/Ast.h"

namespace torvik::sim::dxl {

// DXL's int is 32 bits wide and wraps.
inline std::int64_t Wrap(std::int64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n & 0xFFFFFFFF)); }

inline std::int64_t IntArithmetic(Machine& machine, Op op, std::int64_t a, std::int64_t b) {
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

inline double RealArithmetic(Machine& machine, Op op, double a, double b) {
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

constexpr bool IsComparison(Op op) { return op >= Op::Equal && op <= Op::GreaterEqual; }
constexpr bool IntLike(Type type) { return type == Type::Int || type == Type::Char || type == Type::Bool; }

}  // namespace torvik::sim::dxl
