// Reading expressions: precedence, DXL's concatenation by juxtaposition, calls with and
// without parentheses, attribute access, substrings, and the choice of overloads.
#include <array>
#include <stdexcept>

#include "sim/dxl/Parser.h"

namespace torvik::sim::dxl {

namespace {

// Binary operators by level, loosest first; concatenation sits between levels 3 and 5. The
// link operator `o -> "name"` binds tightest and is a built-in, as the databases' operators are.
constexpr int kConcatenationLevel = 4;
// One past the last index of kLevels, and so also its size: Binary goes over to Unary on reaching
// it. A new level must shift this and kConcatenationLevel together with the table.
constexpr int kUnaryLevel = 8;
// The index is the level. Entry 4 is empty because Binary hands that level to Concatenation before
// it looks here.
const std::array<std::vector<std::string_view>, kUnaryLevel> kLevels = {{
    {"||"}, {"&&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {}, {"+", "-"}, {"*", "/", "%"}, {"->"}}};

// Callers pass only operators listed here, so a miss is a mistake in the parser and not in the
// script, hence logic_error and not a compile error. "->" is absent: Operator deals with it before
// calling this.
Op OperatorOf(const std::string& text) {
    static const std::array<std::pair<std::string_view, Op>, 13> ops = {{
        {"+", Op::Add}, {"-", Op::Subtract}, {"*", Op::Multiply}, {"/", Op::Divide}, {"%", Op::Remainder},
        {"==", Op::Equal}, {"!=", Op::NotEqual}, {"<", Op::Less}, {"<=", Op::LessEqual}, {">", Op::Greater},
        {">=", Op::GreaterEqual}, {"&&", Op::And}, {"||", Op::Or}}};
    for (const auto& [name, op] : ops)
        if (name == text) return op;
    throw std::logic_error("no binary operator " + text);
}

// Char and Bool are not numbers here, so the parser refuses arithmetic and negation on them.
bool IsNumber(Type type) { return type == Type::Int || type == Type::Real; }

// The literal "" (or null, as a string).
bool IsEmptyText(const Expr& expr) {
    const auto* literal = dynamic_cast<const Literal*>(&expr);
    // The type is checked too, so a null that has not yet been coerced to a string does not count.
    return literal != nullptr && literal->type == Type::String && literal->value.text.empty();
}

// The concatenation of parts already made texts. A "" adds nothing (`x ""` is how a script
// makes a text of x) and is left out; a lone computed part is the text itself, while a lone
// variable stays a concatenation, a copy that is not the variable.
ExprPtr Joined(int line, std::vector<ExprPtr> parts) {
    std::vector<ExprPtr> kept;
    for (ExprPtr& part : parts)
        if (!IsEmptyText(*part)) kept.push_back(std::move(part));
    // If every part was "", none was moved out of parts, so the first is still there to return:
    // `"" ""` gives the literal "". The caller must pass at least one part.
    if (kept.empty()) kept.push_back(std::move(parts.front()));
    // For an int n, `n ""` arrives as a conversion and a "", and the conversion alone is returned.
    // For a string s, `s ""` stays a Concat of one part.
    if (kept.size() == 1 && !kept.front()->IsVariable()) return std::move(kept.front());
    return std::make_unique<Concat>(line, std::move(kept));
}

// Compares types in order and ignores the results. Cost and Coerce use it to find overloads that
// differ only in what they return.
bool SameParams(const Overload& a, const Overload& b) {
    if (a.params.size() != b.params.size()) return false;
    for (std::size_t i = 0; i < a.params.size(); ++i)
        if (a.params[i].type != b.params[i].type) return false;
    return true;
}

}  // namespace

ExprPtr Parser::Expression() { return Assignment(); }

// Assignment groups to the right by calling itself for the right side: `a = b = 3` becomes an
// Assign to a whose value is the Assign to b. The left side is read as an ordinary expression and
// only then required to be a variable.
ExprPtr Parser::Assignment() {
    ExprPtr left = Binary(0);
    const Token& op = Peek();
    const bool simple = op.Is("=");
    if (!simple && !op.Is("+=") && !op.Is("-=") && !op.Is("*=") && !op.Is("/=")) return left;
    Next();
    ExprPtr right = Assignment();
    if (!left->IsVariable()) Fail(op, "incorrect arguments for (" + op.text + "): the left side is not a variable");
    // The cast is valid only after the IsVariable check above.
    if (static_cast<const Variable&>(*left).constant) Fail(op, "assignment to a constant");
    if (simple) {
        ExprPtr value = Coerce(std::move(right), left->type, op, "(=)");
        // Checked above: the left side is a variable.
        return std::make_unique<Assign>(std::unique_ptr<Variable>(static_cast<Variable*>(left.release())), std::move(value));
    }
    // A number is updated in place, with the operator taken from the first character: "+=" gives
    // "+". The amount takes the variable's type, so `r += 1` converts 1 for a real r, while `i +=
    // 2.5` is an error for an int i.
    if (IsNumber(left->type)) {
        ExprPtr amount = Coerce(std::move(right), left->type, op, "(" + op.text + ")");
        return std::make_unique<Update>(std::move(left), OperatorOf(op.text.substr(0, 1)), std::move(amount), false);
    }
    // For other types the whole symbol, such as "+=", is looked up as a function of two arguments,
    // so the library decides which types have it.
    std::vector<ExprPtr> args;
    args.push_back(std::move(left));
    args.push_back(std::move(right));
    return Resolve(op, op.text, std::move(args));
}

// Reads one level of kLevels and calls itself for the tighter ones. The right operand is read one
// level up and the loop folds into left, so `a - b - c` is `(a - b) - c`. Line breaks are not
// looked at here, unlike in Postfix and StartsOperand: a line that begins with an operator
// continues the expression before it.
ExprPtr Parser::Binary(int level) {
    if (level == kConcatenationLevel) return Concatenation();
    if (level == kUnaryLevel) return Unary();
    ExprPtr left = Binary(level + 1);
    for (;;) {
        const Token& op = Peek();
        bool found = false;
        // The kind is checked first so that a string literal whose text is "+" is not taken for an
        // operator.
        if (op.kind == TokenKind::Symbol)
            for (const std::string_view candidate : kLevels[static_cast<std::size_t>(level)]) found = found || op.text == candidate;
        if (!found) return left;
        Next();
        ExprPtr right = Binary(level + 1);
        left = Operator(op, op.text, std::move(left), std::move(right));
    }
}

// Joins operands that stand side by side. Each part is read at the next level, so arithmetic
// inside it is done first: with n = 2, `n + 1 " items"` has the parts 3 and " items". A minus
// cannot start a part, so `"n" -1` is read as a subtraction and refused.
ExprPtr Parser::Concatenation() {
    const Token& first = Peek();
    ExprPtr left = Binary(kConcatenationLevel + 1);
    if (!StartsOperand(Peek())) return left;
    std::vector<ExprPtr> parts;
    // The types must be noted before ToText, which makes every part a string.
    bool anyText = left->type == Type::String || left->type == Type::AttrRef;
    parts.push_back(ToText(std::move(left), first));
    while (StartsOperand(Peek())) {
        const Token& at = Peek();
        ExprPtr part = Binary(kConcatenationLevel + 1);
        anyText = anyText || part->type == Type::String || part->type == Type::AttrRef;
        parts.push_back(ToText(std::move(part), at));
    }
    // ToText accepts numbers, so without this check `1 2` would pass as a text.
    if (!anyText) Fail(first, "incorrectly concatenated tokens: no string among them");
    return Joined(first.line, std::move(parts));
}

// Prefix operators apply to another Unary, so they nest and bind tighter than the binary ones: `!a
// == b` is `(!a) == b`.
ExprPtr Parser::Unary() {
    const Token& op = Peek();
    if (op.Is("!")) {
        Next();
        ExprPtr operand = Coerce(Unary(), Type::Bool, op, "(!)");
        return MakeOperation(Type::Bool, op.line, Op::Not, Type::Bool, std::move(operand), nullptr);
    }
    if (op.Is("-")) {
        Next();
        ExprPtr operand = Unary();
        // No conversion is tried for a minus: the operand must already be an int or a real, and
        // the result keeps its type.
        if (!IsNumber(operand->type)) Fail(op, "incorrect arguments for (-)");
        const Type type = operand->type;
        return MakeOperation(type, op.line, Op::Negate, type, std::move(operand), nullptr);
    }
    return Postfix();
}

// Applies suffixes from left to right, each one wrapping the expression so far, so the result of a
// property can itself be indexed.
ExprPtr Parser::Postfix() {
    ExprPtr expr = Primary();
    for (;;) {
        const Token& op = Peek();
        // A suffix must stand on the line of what it follows; after a line break the expression is
        // left to the caller.
        if (op.newlineBefore) return expr;
        if (op.Is("[")) {
            Next();
            expr = Index(std::move(expr), op);
        } else if (op.Is(".")) {
            Next();
            expr = Property(std::move(expr), op);
        } else if (op.Is("++") || op.Is("--")) {
            Next();
            // The result of an Update is not a variable, so a second ++ or -- after the first is
            // refused here.
            if (!expr->IsVariable() || expr->type != Type::Int) Fail(op, "incorrect arguments for (" + op.text + ")");
            if (static_cast<const Variable&>(*expr).constant) Fail(op, "assignment to a constant");
            auto one = std::make_unique<Literal>(Type::Int, op.line, Value::Int(1));
            expr = std::make_unique<Update>(std::move(expr), op.Is("++") ? Op::Add : Op::Subtract, std::move(one), true);
        } else {
            return expr;
        }
    }
}

// The token is consumed before it is examined, and the error at the end reports that same token.
// Parentheses leave no node of their own, so `(a) = 3` is still an assignment to a variable.
ExprPtr Parser::Primary() {
    const Token& token = Next();
    switch (token.kind) {
        case TokenKind::Integer: return std::make_unique<Literal>(Type::Int, token.line, Value::Int(token.integer));
        case TokenKind::Char: return std::make_unique<Literal>(Type::Char, token.line, Value::Int(token.integer));
        case TokenKind::String: return std::make_unique<Literal>(Type::String, token.line, Value::Text(token.text));
        case TokenKind::Real: {
            Value v;
            v.real = token.real;
            return std::make_unique<Literal>(Type::Real, token.line, v);
        }
        case TokenKind::Identifier:
            if (token.Is("true") || token.Is("false"))
                return std::make_unique<Literal>(Type::Bool, token.line, Value::Bool(token.Is("true")));
            // A null has a type of its own until its context is known; Coerce or ToText then
            // replaces it with a literal of the type needed.
            if (token.Is("null")) return std::make_unique<Literal>(Type::Null, token.line, Value{});
            return Name(token);
        case TokenKind::Symbol:
            if (token.Is("(")) {
                // A full Expression, so an assignment may stand in parentheses, though not
                // directly as a call's argument.
                ExprPtr inner = Expression();
                Expect(")");
                return inner;
            }
            break;
        case TokenKind::End: break;
    }
    NotUnderstood(token);
}

// The order of lookup decides what hides what: a variable comes first, then the form `current =
// x`, then functions and built-ins. A name found nowhere is an error, not an implicit declaration.
ExprPtr Parser::Name(const Token& name) {
    if (const Symbol* symbol = FindVariable(name.text)) return VariableNode(*symbol, name.line);
    // The assignment to `current` is resolved as a function named "current=" with the right side
    // as its only argument.
    if (name.Is("current") && Peek().Is("=")) {
        const Token& op = Next();
        std::vector<ExprPtr> args;
        args.push_back(Expression());
        return Resolve(op, "current=", std::move(args));
    }
    if (functions_.count(name.text) != 0 || library_.Find(name.text) != nullptr) return Call(name);
    if (Peek().Is("="))
        Fail(name, "undeclared variable (" + name.text +
                       "): DOORS would declare it by this assignment, but every variable must be declared");
    Fail(name, "undeclared variable (" + name.text + ")");
}

// Reads a call with or without parentheses; a name with nothing after it is a call without
// arguments. An opening parenthesis on the next line does not belong to the call.
ExprPtr Parser::Call(const Token& name) {
    std::vector<ExprPtr> args;
    if (Peek().Is("(") && !Peek().newlineBefore) {
        args = Arguments();
        if (args.size() == 1) SwallowConcatenation(name.text, args);
    } else if (StartsOperand(Peek())) {
        // A call without parentheses takes the concatenation that follows as its argument.
        args.push_back(Concatenation());
    }
    return Resolve(name, name.text, std::move(args));
}

std::vector<ExprPtr> Parser::Arguments() {
    Expect("(");
    std::vector<ExprPtr> args;
    if (Accept(")")) return args;
    do {
        // Starts below Assignment, so `f(a = 1)` stops at the "=" with a syntax error.
        args.push_back(Binary(0));
    } while (Accept(","));
    Expect(")");
    return args;
}

void Parser::SwallowConcatenation(const std::string& name, std::vector<ExprPtr>& args) {
    // Without a one-string form the call stays as it is, and the Concatenation around it joins the
    // call's result to what follows.
    if (!StartsOperand(Peek()) || !HasOneStringForm(name)) return;
    // Taken now because args[0] is moved out two lines below.
    const int line = args[0]->line;
    std::vector<ExprPtr> parts;
    parts.push_back(std::move(args[0]));
    while (StartsOperand(Peek())) {
        const Token& at = Peek();
        parts.push_back(ToText(Binary(kConcatenationLevel + 1), at));
    }
    parts[0] = ToText(std::move(parts[0]), Peek());
    // The joined text replaces the single argument, so Resolve still sees one argument, now a
    // string, and picks the overload for it.
    args[0] = Joined(line, std::move(parts));
}

// Reads what follows a dot. `o."Name"` and `o.(expr)` resolve the function "." with the object and
// the key, while `o.name` resolves ".name" with the object alone.
ExprPtr Parser::Property(ExprPtr object, const Token& dot) {
    std::vector<ExprPtr> args;
    args.push_back(std::move(object));
    const Token& key = Next();
    if (key.kind == TokenKind::String) {
        args.push_back(std::make_unique<Literal>(Type::String, key.line, Value::Text(key.text)));
        return Resolve(dot, ".", std::move(args));
    }
    if (key.Is("(")) {
        args.push_back(Expression());
        Expect(")");
        return Resolve(dot, ".", std::move(args));
    }
    if (key.kind != TokenKind::Identifier) NotUnderstood(key);
    // Checked ahead of Resolve to tell a property that does not exist from one that exists but
    // does not take this object.
    if (library_.Find("." + key.text) == nullptr)
        Fail(key, "unknown property (" + key.text + ") of " + std::string(TypeName(args[0]->type)));
    return Resolve(key, "." + key.text, std::move(args));
}

// `s[i]` gives a char, while `s[a:b]` and `s[a:]` give a string. The text is coerced first, so
// anything convertible to a string can be indexed.
ExprPtr Parser::Index(ExprPtr text, const Token& bracket) {
    text = Coerce(std::move(text), Type::String, bracket, "([]), which takes a string");
    const Token& at = Peek();
    ExprPtr first = Coerce(Expression(), Type::Int, at, "([]), whose index is an int");
    ExprPtr last;
    bool range = false;
    if (Accept(":")) {
        range = true;
        // With no end given, last stays null and range alone marks the node as a range.
        if (!Peek().Is("]")) {
            const Token& end = Peek();
            last = Coerce(Expression(), Type::Int, end, "([:]), whose end is an int");
        }
    }
    Expect("]");
    return std::make_unique<Substring>(range ? Type::String : Type::Char, bracket.line, std::move(text),
                                       std::move(first), std::move(last), range);
}

// Types a binary operation: finds the one type both operands are to have, checks that the operator
// accepts it, coerces both sides and only then builds the node.
ExprPtr Parser::Operator(const Token& at, const std::string& text, ExprPtr left, ExprPtr right) {
    if (text == "->") {
        std::vector<ExprPtr> args;
        args.push_back(std::move(left));
        args.push_back(std::move(right));
        return Resolve(at, text, std::move(args));
    }
    const Op op = OperatorOf(text);
    const std::string what = "(" + text + ")";
    if (op == Op::And || op == Op::Or) {
        left = Coerce(std::move(left), Type::Bool, at, what);
        right = Coerce(std::move(right), Type::Bool, at, what);
        return MakeOperation(Type::Bool, at.line, op, Type::Bool, std::move(left), std::move(right));
    }
    // Depends on the order of Op: the comparisons must stay together, from Equal to GreaterEqual.
    const bool comparison = op >= Op::Equal && op <= Op::GreaterEqual;
    Type operands = left->type;
    // One real makes both sides real: in `1 + 2.5` the 1 gets an IntToReal conversion and the
    // result is real.
    if (IsNumber(left->type) && IsNumber(right->type)) {
        operands = left->type == Type::Real || right->type == Type::Real ? Type::Real : Type::Int;
    } else if (comparison) {
        // An attribute compares as its text, and null takes the other side's type.
        const Type leftType = left->type == Type::AttrRef ? Type::String : left->type;
        const Type rightType = right->type == Type::AttrRef ? Type::String : right->type;
        // If both sides are null the type stays Null, which is refused below.
        operands = leftType == Type::Null ? rightType : leftType;
    }
    const bool ordered = op != Op::Equal && op != Op::NotEqual;
    // Handles and bools may be tested for equality but not ordered, and % takes only ints.
    const bool valid = comparison ? (operands != Type::Null && operands != Type::Void &&
                                     (!ordered || IsNumber(operands) || operands == Type::Char || operands == Type::String))
                                  : (IsNumber(operands) && (op != Op::Remainder || operands == Type::Int));
    // The costs are tested before coercing so that the message can name both operands' types;
    // Coerce would name just one.
    if (!valid || Cost(*left, operands) < 0 || Cost(*right, operands) < 0)
        Fail(at, "incorrect arguments for " + what + ": " + std::string(TypeName(left->type)) + " and " +
                     std::string(TypeName(right->type)));
    left = Coerce(std::move(left), operands, at, what);
    right = Coerce(std::move(right), operands, at, what);
    // By now a null compared with a string has become an empty string literal, so `s == null`
    // gives the same node as `s == ""`. The empty text may stand on either side.
    if (operands == Type::String && !ordered) {
        const bool whenEmpty = op == Op::Equal;
        if (IsEmptyText(*right)) return std::make_unique<EmptyTextTest>(at.line, std::move(left), whenEmpty);
        if (IsEmptyText(*left)) return std::make_unique<EmptyTextTest>(at.line, std::move(right), whenEmpty);
    }
    return MakeOperation(comparison ? Type::Bool : operands, at.line, op, operands, std::move(left), std::move(right));
}

// Binds a name and its arguments to a call. A function of the script hides all library overloads
// of its name and has just one form. Otherwise the overload with the lowest total Cost wins, and
// its arguments are then coerced to it.
ExprPtr Parser::Resolve(const Token& at, const std::string& name, std::vector<ExprPtr> args) {
    const auto user = functions_.find(name);
    if (user != functions_.end()) {
        const Function& function = *user->second;
        if (function.params.size() != args.size())
            Fail(at, "incorrect arguments for function (" + name + ")");
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (Cost(*args[i], function.params[i]) < 0) Fail(at, "incorrect arguments for function (" + name + ")");
            args[i] = Coerce(std::move(args[i]), function.params[i], at, "function (" + name + ")");
        }
        return std::make_unique<UserCall>(function, at.line, std::move(args));
    }
    static const std::vector<Overload> kNone;
    const std::vector<Overload>* overloads = library_.Find(name);
    const Overload* best = nullptr;
    int bestCost = 0;
    for (const Overload& overload : overloads != nullptr ? *overloads : kNone) {
        if (overload.params.size() != args.size()) continue;
        int cost = 0;
        for (std::size_t i = 0; i < args.size() && cost >= 0; ++i) {
            const Param& param = overload.params[i];
            // A reference parameter needs a variable of exactly its type, since a converted value
            // would no longer be that variable.
            const int one = param.byReference ? (args[i]->IsVariable() && args[i]->type == param.type ? 0 : -1)
                                              : Cost(*args[i], param.type);
            cost = one < 0 ? -1 : cost + one;
        }
        // The strict comparison lets the earlier overload in the library's list win a tie. For an
        // int argument, a form taking an int costs 0 and beats one taking a real, which costs 1.
        if (cost >= 0 && (best == nullptr || cost < bestCost)) {
            best = &overload;
            bestCost = cost;
        }
    }
    const std::string shown = name.size() > 1 && name[0] == '.' ? "property (" + name.substr(1) + ")" : "(" + name + ")";
    if (best == nullptr) Fail(at, "incorrect arguments for function " + shown);
    // Reference arguments already have the right type, so Coerce returns their Variable nodes
    // unchanged.
    for (std::size_t i = 0; i < args.size(); ++i)
        args[i] = Coerce(std::move(args[i]), best->params[i].type, at, "function " + shown);
    return std::make_unique<BuiltinCall>(*best, at.line, std::move(args));
}

// Must agree with Coerce: whatever gets 0 or 1 here, Coerce has to be able to produce, because
// Resolve chooses an overload by these costs and then coerces to it.
int Parser::Cost(const Expr& expr, Type type) const {
    if (expr.type == type) return 0;
    if (expr.type == Type::Null) return IsHandle(type) || type == Type::String ? 1 : -1;
    if (type == Type::Real && expr.type == Type::Int) return 1;
    // A built-in with a twin that takes the same parameters but returns the wanted type costs
    // nothing, since Coerce only switches the overload. Find cannot fail here: the call was
    // resolved under this name.
    if (const auto* call = dynamic_cast<const BuiltinCall*>(&expr)) {
        for (const Overload& other : *library_.Find(call->overload->name))
            if (other.result == type && SameParams(other, *call->overload)) return 0;
    }
    // A type becomes a string if some "@text" overload takes exactly that type, which is why each
    // of those needs a first parameter.
    if (type == Type::String && library_.Find("@text") != nullptr)
        for (const Overload& text : *library_.Find("@text"))
            if (text.params[0].type == expr.type) return 1;
    return -1;
}

ExprPtr Parser::Coerce(ExprPtr expr, Type type, const Token& at, const std::string& what) {
    if (expr->type == type) return expr;
    if (auto* call = dynamic_cast<BuiltinCall*>(expr.get())) {
        for (const Overload& other : *library_.Find(call->overload->name)) {
            if (other.result != type || !SameParams(other, *call->overload)) continue;
            // The overload and the node's type change together, since later checks read only the
            // type. The arguments stay as they are because the parameter types match.
            call->overload = &other;
            call->type = type;
            return expr;
        }
    }
    const int cost = Cost(*expr, type);
    if (cost < 0)
        Fail(at, "incorrect arguments for " + what + ": " + std::string(TypeName(expr->type)) + " where " +
                     std::string(TypeName(type)) + " is needed");
    if (expr->type == Type::Null) return std::make_unique<Literal>(type, expr->line, Value{});
    // Only an int gets this far with Real wanted; the other cases have returned or failed.
    if (type == Type::Real) return std::make_unique<Convert>(Type::Real, Conversion::IntToReal, std::move(expr));
    std::vector<ExprPtr> args;
    args.push_back(std::move(expr));
    // What remains is a conversion to string. The "@text" overload found by Cost takes the
    // expression's own type, so this Resolve needs no further conversion.
    return Resolve(at, "@text", std::move(args));
}

// Turns one part of a concatenation into a string. Basic types get a Convert node and do not
// depend on "@text", so an int can be concatenated even where it could not be passed as a string
// argument.
ExprPtr Parser::ToText(ExprPtr expr, const Token& at) {
    switch (expr->type) {
        case Type::String: return expr;
        case Type::Int: return std::make_unique<Convert>(Type::String, Conversion::IntToText, std::move(expr));
        case Type::Char: return std::make_unique<Convert>(Type::String, Conversion::CharToText, std::move(expr));
        case Type::Bool: return std::make_unique<Convert>(Type::String, Conversion::BoolToText, std::move(expr));
        case Type::Real: return std::make_unique<Convert>(Type::String, Conversion::RealToText, std::move(expr));
        // Null becomes an empty text, which Joined then leaves out.
        case Type::Null: return std::make_unique<Literal>(Type::String, expr->line, Value{});
        default:
            // Tested first so that the error speaks of concatenation.
            if (Cost(*expr, Type::String) < 0)
                Fail(at, "incorrectly concatenated tokens: " + std::string(TypeName(expr->type)) +
                             " cannot be concatenated");
            return Coerce(std::move(expr), Type::String, at, "concatenation");
    }
}

// Looks names up in the same order as Resolve: if the script defines the function, the library's
// overloads of that name do not count.
bool Parser::HasOneStringForm(const std::string& name) const {
    const auto user = functions_.find(name);
    if (user != functions_.end())
        return user->second->params.size() == 1 && user->second->params[0] == Type::String;
    if (const std::vector<Overload>* overloads = library_.Find(name))
        for (const Overload& overload : *overloads)
            if (overload.params.size() == 1 && overload.params[0].type == Type::String) return true;
    return false;
}

}  // namespace torvik::sim::dxl
