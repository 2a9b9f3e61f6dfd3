// The compiled form of a script: typed expressions and statements that evaluate themselves.
// Names are resolved, overloads chosen and conversions made explicit by the parser, so that a
// run does no lookup.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "sim/dxl/Library.h"
#include "sim/dxl/Machine.h"

namespace torvik::sim::dxl {

// Where an expression's value is: computed by the expression, or already held by a variable's
// slot or a literal, to be read there without a virtual call.
struct Location {
    enum class Place : std::uint8_t { Computed, Local, Global, Constant };
    Place place = Place::Computed;
    std::size_t slot = 0;            // a variable's
    const Value* literal = nullptr;  // a literal's value

    // The variable's value; null for anything but a variable.
    Value* Ref(Machine& machine) const {
        if (place == Place::Local) return &machine.locals[slot];
        if (place == Place::Global) return &machine.globals[slot];
        return nullptr;
    }
    // A value that already exists and outlives its use (a variable's, a literal's), read
    // without copying; null when the expression must be evaluated.
    const Value* Borrow(Machine& machine) const {
        if (Value* variable = Ref(machine)) return variable;
        return literal;
    }
    bool IsVariable() const { return place == Place::Local || place == Place::Global; }
};

struct Expr {
    explicit Expr(Type t, int atLine) : type(t), line(atLine) {}
    virtual ~Expr() = default;
    virtual Value Eval(Machine& machine) const = 0;
    // The value of an int, bool or char expression that is computed (neither a variable nor a
    // literal), without making a Value.
    virtual std::int64_t ComputeNumber(Machine& machine) const { return Eval(machine).number; }
    // Evaluates for the effect alone (an expression statement), sparing the copy of the value.
    virtual void Discard(Machine& machine) const { Eval(machine); }
    // Evaluates into `to`; a node whose result can be made in place, or trade places with
    // `to`, spares the temporary.
    virtual void Into(Machine& machine, Value& to) const { to.Take(Eval(machine)); }
    bool IsVariable() const { return location.IsVariable(); }
    Type type;
    int line;
    Location location;
};
using ExprPtr = std::unique_ptr<Expr>;

// An expression as the node that uses it holds it. Where the expression is a variable or a
// literal, its location is kept here too, so that reading it looks at no other node: a
// tree's walk is a chain of dependent loads, and each link saved counts.
class Operand {
public:
    Operand() = default;  // none: a part that may be missing
    Operand(ExprPtr expr) : location_(expr ? expr->location : Location{}), expr_(std::move(expr)) {}

    const Value* Borrow(Machine& machine) const { return location_.Borrow(machine); }
    Value* Ref(Machine& machine) const { return location_.Ref(machine); }
    // The value of an int, bool or char expression, without making a Value.
    std::int64_t Number(Machine& machine) const {
        if (const Value* existing = Borrow(machine)) return existing->number;
        return expr_->ComputeNumber(machine);
    }
    // Stores the value in `to` (an assignment's variable, an argument's slot): a value that
    // exists is copied into the memory `to` already holds, a computed one goes there by Into.
    void Store(Machine& machine, Value& to) const {
        if (const Value* existing = Borrow(machine))
            to = *existing;
        else
            expr_->Into(machine, to);
    }
    // The value where it is, or evaluated into `scratch`.
    const Value& Read(Machine& machine, Value& scratch) const {
        if (const Value* existing = Borrow(machine)) return *existing;
        scratch = expr_->Eval(machine);
        return scratch;
    }
    const Expr* operator->() const { return expr_.get(); }
    const Expr& operator*() const { return *expr_; }
    explicit operator bool() const { return expr_ != nullptr; }

private:
    Location location_;
    ExprPtr expr_;
};

std::vector<Operand> Operands(std::vector<ExprPtr> exprs);

// How a node holds a child of the node type `Node`: a node of a final type as itself, so that
// it is called without a dispatch; any expression (Node = Expr) as an Operand.
template <typename Node>
using Child = std::conditional_t<std::is_same_v<Node, Expr>, Operand, std::unique_ptr<Node>>;

inline std::int64_t NumberOf(const Operand& operand, Machine& machine) { return operand.Number(machine); }
template <typename Node>
std::int64_t NumberOf(const std::unique_ptr<Node>& node, Machine& machine) {
    return node->ComputeNumber(machine);
}

// The node as a `Node`, when it is one; `expr` then gives it up.
template <typename Node>
std::unique_ptr<Node> TakeAs(ExprPtr& expr) {
    auto* node = dynamic_cast<Node*>(expr.get());
    if (node == nullptr) return nullptr;
    expr.release();
    return std::unique_ptr<Node>(node);
}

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

struct Literal final : Expr {
    Literal(Type t, int atLine, Value v) : Expr(t, atLine), value(std::move(v)) {
        location.place = Location::Place::Constant;
        location.literal = &value;
    }
    Literal(const Literal&) = delete;
    Literal& operator=(const Literal&) = delete;
    Value Eval(Machine&) const override { return value; }
    Value value;
};

struct Variable final : Expr {
    Variable(Type t, int atLine, std::size_t index, bool isGlobal) : Expr(t, atLine) {
        location.place = isGlobal ? Location::Place::Global : Location::Place::Local;
        location.slot = index;
    }
    Value Eval(Machine& machine) const override { return *location.Ref(machine); }
    bool constant = false;
};

// Each part already converted to a string.
struct Concat : Expr {
    Concat(int atLine, std::vector<ExprPtr> operands) : Expr(Type::String, atLine), parts(Operands(std::move(operands))) {}
    Value Eval(Machine& machine) const override;
    std::vector<Operand> parts;
};

enum class Conversion { IntToText, CharToText, BoolToText, RealToText, IntToReal };

struct Convert : Expr {
    Convert(Type t, Conversion how, ExprPtr from) : Expr(t, from->line), conversion(how), operand(std::move(from)) {}
    Value Eval(Machine& machine) const override;
    Conversion conversion;
    Operand operand;
};

enum class Op {
    Add, Subtract, Multiply, Divide, Remainder,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    And, Or, Not, Negate
};

// Both operands have `operandType` (int, char, real, bool, string or a handle type). Made by
// MakeOperation, which gives the commonest forms a node of their own.
struct Operation : Expr {
    Operation(Type t, int atLine, Op o, Type operands, ExprPtr a, ExprPtr b)
        : Expr(t, atLine), op(o), operandType(operands), left(std::move(a)), right(std::move(b)) {}
    Value Eval(Machine& machine) const override;
    Op op;
    Type operandType;
    Operand left;
    Operand right;  // none for Negate
    std::int64_t ComputeNumber(Machine& machine) const override;
};

// An operation of `type` on operands of `operandType`; `right` is null for Not and Negate.
ExprPtr MakeOperation(Type type, int line, Op op, Type operandType, ExprPtr left, ExprPtr right);

// s == "" and s != "" (or null), the scripts' commonest test: the one side's length is all it
// takes.
struct EmptyTextTest final : Expr {
    EmptyTextTest(int atLine, ExprPtr s, bool whenEmpty) : Expr(Type::Bool, atLine), text(std::move(s)), empty(whenEmpty) {}
    Value Eval(Machine& machine) const override { return Value::Int(ComputeNumber(machine)); }
    std::int64_t ComputeNumber(Machine& machine) const override;
    Operand text;
    bool empty;  // true for ==
};

// s[i], s[i:j] (j inclusive) and s[i:] (to the end).
struct Substring : Expr {
    Substring(Type t, int atLine, ExprPtr s, ExprPtr from, ExprPtr to, bool isRange)
        : Expr(t, atLine), text(std::move(s)), first(std::move(from)), last(std::move(to)), range(isRange) {}
    Value Eval(Machine& machine) const override;
    Operand text;
    Operand first;
    Operand last;  // none for s[i:] and s[i]
    bool range;
};

struct BuiltinCall final : Expr {
    BuiltinCall(const Overload& chosen, int atLine, std::vector<ExprPtr> arguments);
    Value Eval(Machine& machine) const override;
    void Into(Machine& machine, Value& to) const override;
    void Discard(Machine& machine) const override;
    std::int64_t ComputeNumber(Machine& machine) const override;
    const Overload* overload;
    std::vector<Operand> args;
    // One bit per argument, taken from the parameters once: an output, passed as the variable
    // itself; a handle that may not be null.
    std::uint32_t outputs = 0;
    std::uint32_t nonNull = 0;

private:
    // Evaluates the arguments (on the machine's stack where they are computed) and calls the
    // built-in with the result going to `to`; under noError() a failure leaves `to` empty.
    void Call(Machine& machine, Value& to) const;
};

struct UserCall final : Expr {
    UserCall(const Function& f, int atLine, std::vector<ExprPtr> arguments)
        : Expr(f.result, atLine), function(&f), args(Operands(std::move(arguments))) {}
    Value Eval(Machine& machine) const override;
    void Discard(Machine& machine) const override { Invoke(machine); }
    // The result trades places with `to`: neither text's memory is given up.
    void Into(Machine& machine, Value& to) const override;
    const Function* function;
    std::vector<Operand> args;

private:
    // Runs the call; a function with a result leaves it in machine.returned.
    void Invoke(Machine& machine) const;
};

struct Assign final : Expr {
    Assign(std::unique_ptr<Variable> to, ExprPtr from)
        : Expr(to->type, to->line), target(std::move(to)), value(std::move(from)) {}
    Value Eval(Machine& machine) const override;
    void Discard(Machine& machine) const override { value.Store(machine, *target.Ref(machine)); }
    Operand target;  // a variable
    Operand value;
};

// x += n, x -= n, ... on an int or real variable; x++ and x-- are `+= 1` answering the old value.
struct Update final : Expr {
    Update(ExprPtr to, Op o, ExprPtr by, bool postfix)
        : Expr(to->type, to->line), target(std::move(to)), op(o), amount(std::move(by)), answersOld(postfix) {}
    Value Eval(Machine& machine) const override;
    void Discard(Machine& machine) const override { Apply(machine, nullptr); }
    // The amount is evaluated first; `old`, when given, then takes the variable's value.
    void Apply(Machine& machine, Value* old) const;
    Operand target;  // a variable
    Op op;
    Operand amount;
    bool answersOld;
};

// --- statements ---

// An expression evaluated for its effect. `Node` is the expression's own type where it is one
// of the commonest statements (an assignment, a call, an update), so that its work is called
// directly; Expr otherwise.
template <typename Node>
struct ExprStmtOf final : Stmt {
    explicit ExprStmtOf(std::unique_ptr<Node> e) : Stmt(e->line), expr(std::move(e)) {}
    Flow Run(Machine& machine) const override {
        expr->Discard(machine);
        return Flow::Next;
    }
    std::unique_ptr<Node> expr;
};
using ExprStmt = ExprStmtOf<Expr>;

StmtPtr MakeExpressionStatement(ExprPtr expr);

struct Block final : Stmt {
    explicit Block(int atLine) : Stmt(atLine) {}
    Flow Run(Machine& machine) const override;
    std::vector<StmtPtr> body;
};

// if (c) ... else ...; `Condition` is the condition's own type where it is one of the scripts'
// commonest tests (see MakeIf), so that the test is called directly; Expr otherwise.
template <typename Condition>
struct IfOf final : Stmt {
    IfOf(int atLine, Child<Condition> c, StmtPtr then, StmtPtr otherwise)
        : Stmt(atLine), condition(std::move(c)), thenBranch(std::move(then)), elseBranch(std::move(otherwise)) {}
    Flow Run(Machine& machine) const override {
        if (Holds(machine)) return thenBranch->Exec(machine);
        return elseBranch ? elseBranch->Exec(machine) : Flow::Next;
    }
    bool Holds(Machine& machine) const { return NumberOf(condition, machine) != 0; }
    Child<Condition> condition;
    StmtPtr thenBranch;
    StmtPtr elseBranch;  // may be null
};
using If = IfOf<Expr>;

StmtPtr MakeIf(int line, ExprPtr condition, StmtPtr thenBranch, StmtPtr elseBranch);

// while (c) and for (init; c; step); each part of a for may be missing.
struct Loop : Stmt {
    explicit Loop(int atLine) : Stmt(atLine) {}
    Flow Run(Machine& machine) const override;
    ExprPtr init;
    Operand condition;
    ExprPtr step;
    StmtPtr body;
};

struct ForIn : Stmt {
    ForIn(int atLine, ExprPtr var, ExprPtr c, IteratorFn fn, StmtPtr b)
        : Stmt(atLine), variable(std::move(var)), collection(std::move(c)), iterate(fn), body(std::move(b)) {}
    Flow Run(Machine& machine) const override;
    Operand variable;
    Operand collection;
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
        : Stmt(atLine), local(v && v->location.place == Location::Place::Local), value(std::move(v)) {}
    Flow Run(Machine& machine) const override {
        // A local dies with its frame: its value moves out instead of being copied.
        if (local)
            machine.returned = std::move(*value.Ref(machine));
        else if (value)
            value.Store(machine, machine.returned);
        return Flow::Return;
    }
    bool local;
    Operand value;  // none in a void function
};

}  // namespace torvik::sim::dxl
