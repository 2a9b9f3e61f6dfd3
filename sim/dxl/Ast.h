// The compiled form of a script: typed expressions and statements that evaluate themselves.
// Names are resolved, overloads chosen and conversions made explicit by the parser, so that a
// run does no lookup.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/dxl/Library.h"
#include "sim/dxl/Machine.h"

namespace torvik::sim::dxl {

struct Expr {
    explicit Expr(Type t, int atLine) : type(t), line(atLine) {}
    virtual ~Expr() = default;
    virtual Value Eval(Machine& machine) const = 0;
    // The value of an int, bool or char expression, without making a Value.
    virtual std::int64_t Number(Machine& machine) const { return Eval(machine).number; }
    // Evaluates for the effect alone (an expression statement), sparing the copy of the value.
    virtual void Discard(Machine& machine) const { Eval(machine); }
    // The variable this expression names, for assignments and output arguments; null otherwise.
    virtual Value* Ref(Machine&) const { return nullptr; }
    // A value that already exists and outlives the expression's use (a variable's, a
    // literal's), read without copying; null when the expression must be evaluated.
    virtual const Value* Borrow(Machine& machine) const { return Ref(machine); }
    virtual bool IsVariable() const { return false; }
    Type type;
    int line;
};
using ExprPtr = std::unique_ptr<Expr>;

enum class Flow { Next, Break, Continue, Return };

struct Stmt {
    explicit Stmt(int atLine) : line(atLine) {}
    virtual ~Stmt() = default;
    // One execution cycle, then the statement's own work.
    Flow Exec(Machine& machine) const {
        machine.Cycle(line);
        return Run(machine);
    }
    virtual Flow Run(Machine& machine) const = 0;
    int line;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct Function {
    std::string name;
    Type result = Type::Void;
    std::vector<Type> params;
    std::size_t locals = 0;  // parameters first
    std::vector<StmtPtr> body;
    int line = 0;
};

// --- expressions ---

struct Literal : Expr {
    Literal(Type t, int atLine, Value v) : Expr(t, atLine), value(std::move(v)) {}
    Value Eval(Machine&) const override { return value; }
    std::int64_t Number(Machine&) const override { return value.number; }
    const Value* Borrow(Machine&) const override { return &value; }
    Value value;
};

struct Variable final : Expr {
    Variable(Type t, int atLine, std::size_t index, bool isGlobal)
        : Expr(t, atLine), slot(index), global(isGlobal) {}
    Value Eval(Machine& machine) const override { return *Slot(machine); }
    std::int64_t Number(Machine& machine) const override { return Slot(machine)->number; }
    Value* Ref(Machine& machine) const override { return Slot(machine); }
    const Value* Borrow(Machine& machine) const override { return Slot(machine); }
    bool IsVariable() const override { return true; }
    Value* Slot(Machine& machine) const { return global ? &machine.globals[slot] : &machine.locals[slot]; }
    std::size_t slot;
    bool global;
    bool constant = false;
};

// Each part already converted to a string.
struct Concat : Expr {
    Concat(int atLine, std::vector<ExprPtr> operands) : Expr(Type::String, atLine), parts(std::move(operands)) {}
    Value Eval(Machine& machine) const override;
    std::vector<ExprPtr> parts;
};

enum class Conversion { IntToText, CharToText, BoolToText, RealToText, IntToReal };

struct Convert : Expr {
    Convert(Type t, Conversion how, ExprPtr from) : Expr(t, from->line), conversion(how), operand(std::move(from)) {}
    Value Eval(Machine& machine) const override;
    Conversion conversion;
    ExprPtr operand;
};

enum class Op {
    Add, Subtract, Multiply, Divide, Remainder,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    And, Or, Not, Negate
};

// Both operands have `operandType` (int, char, real, bool, string or a handle type).
struct Operation : Expr {
    Operation(Type t, int atLine, Op o, Type operands, ExprPtr a, ExprPtr b)
        : Expr(t, atLine), op(o), operandType(operands), left(std::move(a)), right(std::move(b)) {}
    Value Eval(Machine& machine) const override;
    std::int64_t Number(Machine& machine) const override;
    Op op;
    Type operandType;
    ExprPtr left;
    ExprPtr right;  // null for Not and Negate
};

// s == "" and s != "" (or null), the scripts' commonest test: the one side's length is all it
// takes.
struct EmptyTextTest : Expr {
    EmptyTextTest(int atLine, ExprPtr s, bool whenEmpty) : Expr(Type::Bool, atLine), text(std::move(s)), empty(whenEmpty) {}
    Value Eval(Machine& machine) const override { return Value::Int(Number(machine)); }
    std::int64_t Number(Machine& machine) const override;
    ExprPtr text;
    bool empty;  // true for ==
};

// s[i], s[i:j] (j inclusive) and s[i:] (to the end).
struct Substring : Expr {
    Substring(Type t, int atLine, ExprPtr s, ExprPtr from, ExprPtr to, bool isRange)
        : Expr(t, atLine), text(std::move(s)), first(std::move(from)), last(std::move(to)), range(isRange) {}
    Value Eval(Machine& machine) const override;
    ExprPtr text;
    ExprPtr first;
    ExprPtr last;  // null for s[i:] and s[i]
    bool range;
};

struct BuiltinCall : Expr {
    BuiltinCall(const Overload& chosen, int atLine, std::vector<ExprPtr> arguments);
    Value Eval(Machine& machine) const override;
    const Overload* overload;
    std::vector<ExprPtr> args;
    // One bit per argument, taken from the parameters once: an output, passed as the variable
    // itself; a handle that may not be null.
    std::uint32_t outputs = 0;
    std::uint32_t nonNull = 0;
};

struct UserCall : Expr {
    UserCall(const Function& f, int atLine, std::vector<ExprPtr> arguments)
        : Expr(f.result, atLine), function(&f), args(std::move(arguments)) {}
    Value Eval(Machine& machine) const override;
    const Function* function;
    std::vector<ExprPtr> args;
};

struct Assign : Expr {
    Assign(ExprPtr to, ExprPtr from) : Expr(to->type, to->line), target(std::move(to)), value(std::move(from)) {}
    Value Eval(Machine& machine) const override;
    void Discard(Machine& machine) const override;
    ExprPtr target;
    ExprPtr value;
};

// x += n, x -= n, ... on an int or real variable; x++ and x-- are `+= 1` answering the old value.
struct Update : Expr {
    Update(ExprPtr to, Op o, ExprPtr by, bool postfix)
        : Expr(to->type, to->line), target(std::move(to)), op(o), amount(std::move(by)), answersOld(postfix) {}
    Value Eval(Machine& machine) const override;
    void Discard(Machine& machine) const override { Apply(machine); }
    // The variable's value before the update.
    Value Apply(Machine& machine) const;
    ExprPtr target;
    Op op;
    ExprPtr amount;
    bool answersOld;
};

// --- statements ---

struct ExprStmt : Stmt {
    explicit ExprStmt(ExprPtr e) : Stmt(e->line), expr(std::move(e)) {}
    Flow Run(Machine& machine) const override {
        expr->Discard(machine);
        return Flow::Next;
    }
    ExprPtr expr;
};

struct Block : Stmt {
    explicit Block(int atLine) : Stmt(atLine) {}
    Flow Run(Machine& machine) const override;
    std::vector<StmtPtr> body;
};

struct If : Stmt {
    If(int atLine, ExprPtr c, StmtPtr then, StmtPtr otherwise)
        : Stmt(atLine), condition(std::move(c)), thenBranch(std::move(then)), elseBranch(std::move(otherwise)) {}
    Flow Run(Machine& machine) const override;
    ExprPtr condition;
    StmtPtr thenBranch;
    StmtPtr elseBranch;  // may be null
};

// while (c) and for (init; c; step); each part of a for may be missing.
struct Loop : Stmt {
    explicit Loop(int atLine) : Stmt(atLine) {}
    Flow Run(Machine& machine) const override;
    ExprPtr init;
    ExprPtr condition;
    ExprPtr step;
    StmtPtr body;
};

struct ForIn : Stmt {
    ForIn(int atLine, ExprPtr var, ExprPtr c, IteratorFn fn, StmtPtr b)
        : Stmt(atLine), variable(std::move(var)), collection(std::move(c)), iterate(fn), body(std::move(b)) {}
    Flow Run(Machine& machine) const override;
    ExprPtr variable;
    ExprPtr collection;
    IteratorFn iterate;
    StmtPtr body;
};

struct Jump : Stmt {
    Jump(int atLine, Flow f) : Stmt(atLine), flow(f) {}
    Flow Run(Machine&) const override { return flow; }
    Flow flow;
};

struct Return : Stmt {
    Return(int atLine, ExprPtr v)
        : Stmt(atLine), value(std::move(v)), local(value && value->IsVariable() && !static_cast<Variable&>(*value).global) {}
    Flow Run(Machine& machine) const override {
        // A local dies with its frame: its value moves out instead of being copied.
        if (local)
            machine.returned = std::move(*value->Ref(machine));
        else if (value)
            machine.returned = value->Eval(machine);
        return Flow::Return;
    }
    ExprPtr value;  // null in a void function
    bool local;
};

}  // namespace torvik::sim::dxl
