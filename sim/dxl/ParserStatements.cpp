// Reading the top level, functions, declarations and statements.
#include <set>

#include "sim/dxl/Errors.h"
#include "sim/dxl/Parser.h"

namespace torvik::sim::dxl {

namespace {

// Declaration refuses these words as variable names, and StartsOperand refuses them as operands,
// apart from the three literals. Without that, in `for m in c do` the concatenation after c would
// read `do` as its next part.
const std::set<std::string, std::less<>> kReserved = {
    "if", "else", "while", "for", "in", "do", "break", "continue", "return", "const", "pragma",
    "true", "false", "null", "and", "or", "by", "then", "current"};

}  // namespace

// Reads all tokens at once. tokens_ does not change afterwards, so the references that Peek and
// Next return stay valid while the parser moves on.
Parser::Parser(std::string_view source, const Library& library) : tokens_(Tokenize(source)), library_(library) {
    // The outermost scope, which holds the globals and is not popped; functions see the globals
    // through it.
    scopes_.emplace_back();
}

// An index past the end gives the last token, so looking ahead needs no bounds check: with 5
// tokens and at_ = 3, Peek(2) gives token 4. There must be at least one token.
const Token& Parser::Peek(std::size_t ahead) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }

const Token& Parser::Next() {
    const Token& token = Peek();
    // The last token is not passed, so further calls return it again.
    if (at_ < tokens_.size() - 1) ++at_;
    return token;
}

bool Parser::Accept(std::string_view symbol) {
    // Only symbols match: a string literal whose text is ";" does not end a statement.
    if (Peek().kind != TokenKind::Symbol || Peek().text != symbol) return false;
    Next();
    return true;
}

void Parser::Expect(std::string_view symbol) {
    if (!Accept(symbol)) Fail(Peek(), "syntax error: '" + std::string(symbol) + "' expected, " + Describe(Peek()) + " not understood");
}

// Parsing stops at the first error. As this does not return, callers need not restore scopes_,
// loops_ or function_, and some end in it without a return of their own.
void Parser::Fail(const Token& at, const std::string& message) const { throw CompileError(at.line, at.column, message); }

void Parser::NotUnderstood(const Token& at) const { Fail(at, "syntax error: " + Describe(at) + " not understood"); }

std::string Parser::Describe(const Token& token) {
    switch (token.kind) {
        case TokenKind::End: return "the end of the script";
        case TokenKind::String: return "\"" + token.text + "\"";
        case TokenKind::Char: return "'" + token.text + "'";
        default: return "'" + token.text + "'";
    }
}

// A semicolon is optional before a line break, a closing brace or the end of the script; two
// statements on one line need it. The brace is not consumed, as the block's reader waits for it.
void Parser::EndStatement() {
    if (Accept(";")) return;
    const Token& next = Peek();
    if (next.kind == TokenKind::End || next.newlineBefore || next.Is("}")) return;
    NotUnderstood(next);
}

// Decides whether juxtaposition continues, both in concatenations and in calls without
// parentheses. A line break ends it, which is what separates statements written without
// semicolons. Of the symbols only "(" qualifies, so a minus after an operand is a subtraction.
bool Parser::StartsOperand(const Token& token) const {
    if (token.newlineBefore) return false;
    Type type = Type::Void;
    switch (token.kind) {
        case TokenKind::Identifier:
            // A type name begins a declaration, not an operand, unless a variable of that name
            // hides it.
            if (FindVariable(token.text) == nullptr && DeclarableType(token.text, type)) return false;
            return kReserved.count(token.text) == 0 || token.Is("true") || token.Is("false") || token.Is("null");
        case TokenKind::Integer: case TokenKind::Real: case TokenKind::String: case TokenKind::Char: return true;
        case TokenKind::Symbol: return token.text == "(";
        case TokenKind::End: return false;
    }
    return false;
}

// The variable check lets a variable named like a type be used in expressions without being read
// as the start of a declaration.
bool Parser::TypeAt(std::size_t ahead, Type& type) const {
    const Token& token = Peek(ahead);
    return token.kind == TokenKind::Identifier && FindVariable(token.text) == nullptr &&
           DeclarableType(token.text, type);
}

Program Parser::Parse() {
    while (Peek().kind != TokenKind::End) TopLevel();
    // Moves the program out, so a parser can be used only once.
    return std::move(program_);
}

void Parser::TopLevel() {
    Type type = Type::Void;
    if (Peek().Is("pragma")) {
        Pragma();
    } else if (TypeAt(0, type) && Peek(1).kind == TokenKind::Identifier && Peek(2).Is("(")) {
        Next();
        FunctionDefinition(type);
    } else {
        Statement(program_.statements);
    }
}

void Parser::Pragma() {
    const Token& pragma = Next();
    if (function_ != nullptr) Fail(pragma, "pragma inside a function");
    const Token& name = Next();
    Expect(",");
    const Token& value = Next();
    if (name.Is("runLim") && value.kind == TokenKind::Integer) {
        program_.runLimit = value.integer;
    } else if (!(name.Is("encoding") && value.kind == TokenKind::String)) {
        Fail(name, "unknown pragma " + Describe(name));
    }
    EndStatement();
}

void Parser::FunctionDefinition(Type result) {
    const Token& name = Next();
    if (function_ != nullptr) Fail(name, "function definition inside a function not understood");
    // Functions and globals share one set of names, but built-ins are not checked, so a script may
    // define a function that hides a built-in.
    if (functions_.count(name.text) != 0 || FindVariable(name.text) != nullptr)
        Fail(name, "identifier (" + name.text + ") already declared");
    auto owned = std::make_unique<Function>();
    Function& function = *owned;
    function.name = name.text;
    function.result = result;
    function.line = name.line;
    // The program owns the function, while functions_ and function_ only point to it. The pointers
    // stay good as the vector grows because each function is allocated by itself.
    program_.functions.push_back(std::move(owned));
    // Registered before the body is read so that the function can call itself; its parameters are
    // complete by then.
    functions_[function.name] = &function;

    function_ = &function;
    scopes_.emplace_back();
    Expect("(");
    // Kept from one parameter to the next, so a name without a type takes the previous one: `int
    // a, string b, c` gives int, string, string.
    Type paramType = Type::Void;
    if (!Accept(")")) {
        do {
            Type declared = Type::Void;
            if (TypeAt(0, declared)) {
                Next();
                paramType = declared;
            } else if (paramType == Type::Void) {
                Fail(Peek(), "syntax error: a parameter type expected, " + Describe(Peek()) + " not understood");
            }
            if (Peek().Is("&")) Fail(Peek(), "reference parameters not understood");
            const Token& paramName = Next();
            if (paramName.kind != TokenKind::Identifier) NotUnderstood(paramName);
            // Parameters are declared ahead of any local of the body, so they take the function's
            // first slots in the order of params.
            Declare(paramName, paramType, false);
            function.params.push_back(paramType);
        } while (Accept(","));
        Expect(")");
    }
    // Kept so that an unclosed body is reported at its opening brace, not at the end of the
    // script.
    const Token& open = Peek();
    if (!open.Is("{")) NotUnderstood(open);
    Next();
    while (!Peek().Is("}")) {
        if (Peek().kind == TokenKind::End) Fail(open, "unclosed '{' of function (" + function.name + ")");
        // The body shares the parameters' scope: redeclaring a parameter directly in it is an
        // error, while a nested block may hide one.
        Statement(function.body);
    }
    Next();
    scopes_.pop_back();
    function_ = nullptr;
}

// Appends to out and returns nothing because one declaration such as `int a, b` yields several
// statements. Only this path accepts declarations; an unbraced branch or loop body goes straight
// to SingleStatement.
void Parser::Statement(std::vector<StmtPtr>& out) {
    Type type = Type::Void;
    if (Peek().Is("const")) {
        Next();
        if (!TypeAt(0, type)) NotUnderstood(Peek());
        Declaration(out, true);
    } else if (TypeAt(0, type) && Peek(1).kind == TokenKind::Identifier) {
        if (Peek(2).Is("(")) Fail(Peek(1), "function definition inside a block not understood");
        Declaration(out, false);
    } else {
        out.push_back(SingleStatement());
    }
}

// Turns each name into an assignment that runs where the declaration stands. The type is read once
// and applies to all the names.
void Parser::Declaration(std::vector<StmtPtr>& out, bool constant) {
    Type type = Type::Void;
    DeclarableType(Next().text, type);
    if (type == Type::Void) Fail(Peek(), "a variable cannot be void");
    do {
        const Token& name = Next();
        if (name.kind != TokenKind::Identifier || kReserved.count(name.text) != 0) NotUnderstood(name);
        ExprPtr init;
        if (Accept("=")) {
            // Expression stops at a comma, which leaves the comma to separate the names.
            init = Coerce(Expression(), type, name, "initialisation of (" + name.text + ")");
        } else if (constant) {
            Fail(name, "constant (" + name.text + ") needs a value");
        } else {
            // The empty value is assigned as well, so a declaration inside a loop body resets its
            // variable on every pass.
            init = std::make_unique<Literal>(type, name.line, Value{});
        }
        // The name is visible only after its own initialisation.
        const Symbol& symbol = Declare(name, type, constant);
        out.push_back(std::make_unique<ExprStmtOf<Assign>>(std::make_unique<Assign>(VariableNode(symbol, name.line), std::move(init))));
    } while (Accept(","));
    EndStatement();
}

StmtPtr Parser::SingleStatement() {
    const Token& token = Peek();
    if (token.Is("{")) return BlockStatement();
    if (token.Is("if")) return IfStatement();
    if (token.Is("while")) return WhileStatement();
    if (token.Is("for")) return ForStatement();
    if (token.Is("return")) return ReturnStatement();
    if (token.Is("break") || token.Is("continue")) {
        Next();
        // Function definitions are accepted only at the top level, so loops_ is 0 when a
        // function's body begins.
        if (loops_ == 0) Fail(token, token.text + " outside a loop");
        EndStatement();
        return std::make_unique<Jump>(token.line, token.Is("break") ? Flow::Break : Flow::Continue);
    }
    if (token.Is(";")) {
        Next();
        // An empty statement becomes a block without a body, so the caller still gets a node.
        return std::make_unique<Block>(token.line);
    }
    if (token.Is("pragma")) Fail(token, "pragma inside a block");
    ExprPtr expr = Expression();
    EndStatement();
    return MakeExpressionStatement(std::move(expr));
}

StmtPtr Parser::BlockStatement() {
    const Token& open = Next();
    auto block = std::make_unique<Block>(open.line);
    scopes_.emplace_back();
    while (!Peek().Is("}")) {
        if (Peek().kind == TokenKind::End) Fail(open, "unclosed '{'");
        Statement(block->body);
    }
    Next();
    scopes_.pop_back();
    return block;
}

ExprPtr Parser::BoolExpression() {
    const Token& at = Peek();
    // Only what Cost allows is converted, so an int is not accepted as a condition.
    return Coerce(Expression(), Type::Bool, at, "a condition, which must be bool");
}

ExprPtr Parser::Condition() {
    Expect("(");
    ExprPtr condition = BoolExpression();
    Expect(")");
    return condition;
}

StmtPtr Parser::IfStatement() {
    const Token& token = Next();
    ExprPtr condition = Condition();
    StmtPtr thenBranch = SingleStatement();
    StmtPtr elseBranch;
    // An else goes with the nearest if, and may stand on a new line. On the same line as an
    // unbraced branch it needs a semicolon before it: `if (a) x = 1 else y = 2` fails in
    // EndStatement, while `x = 1; else` is read.
    if (Peek().Is("else")) {
        Next();
        elseBranch = SingleStatement();
    }
    return MakeIf(token.line, std::move(condition), std::move(thenBranch), std::move(elseBranch));
}

StmtPtr Parser::LoopBody() {
    // A counter rather than a flag, so that after an inner loop ends, break is still allowed in
    // the outer one.
    ++loops_;
    StmtPtr body = SingleStatement();
    --loops_;
    return body;
}

StmtPtr Parser::WhileStatement() {
    auto loop = std::make_unique<Loop>(Next().line);
    loop->condition = Condition();
    loop->body = LoopBody();
    return loop;
}

StmtPtr Parser::ForInStatement(const Token& token) {
    const Token& name = Next();
    // The loop variable must already be declared; the loop does not create one.
    const Symbol* symbol = name.kind == TokenKind::Identifier ? FindVariable(name.text) : nullptr;
    if (symbol == nullptr) Fail(name, "undeclared variable (" + name.text + ") as the loop variable");
    if (!Peek().Is("in")) NotUnderstood(Peek());
    Next();
    const Token& at = Peek();
    ExprPtr collection = Expression();
    // The iterator is chosen by the exact types of the collection and the variable, with no
    // conversion tried.
    const IteratorFn iterate = library_.FindIterator(collection->type, symbol->type);
    if (iterate == nullptr)
        Fail(at, "incorrect arguments for (for " + std::string(TypeName(symbol->type)) + " in " +
                     std::string(TypeName(collection->type)) + " do)");
    if (!Peek().Is("do")) NotUnderstood(Peek());
    Next();
    StmtPtr body = LoopBody();
    return std::make_unique<ForIn>(token.line, VariableNode(*symbol, name.line), std::move(collection), iterate,
                                   std::move(body));
}

StmtPtr Parser::ForStatement() {
    const Token& token = Next();
    // Without a parenthesis this is the `for x in y do` form.
    if (!Peek().Is("(")) return ForInStatement(token);
    auto loop = std::make_unique<Loop>(token.line);
    Expect("(");
    // Each part of the header may be left out and then stays null. The first part is an
    // expression, so a counter has to be declared before the loop.
    if (!Peek().Is(";")) loop->init = Expression();
    Expect(";");
    if (!Peek().Is(";")) loop->condition = BoolExpression();
    Expect(";");
    if (!Peek().Is(")")) loop->step = Expression();
    Expect(")");
    loop->body = LoopBody();
    return loop;
}

StmtPtr Parser::ReturnStatement() {
    const Token& token = Next();
    if (function_ == nullptr) Fail(token, "return outside a function");
    ExprPtr value;
    const Token& next = Peek();
    // A value must begin on the line of the return; after a line break the return counts as bare,
    // which is an error in a function with a result.
    const bool bare = next.kind == TokenKind::End || next.newlineBefore || next.Is(";") || next.Is("}");
    if (function_->result == Type::Void) {
        if (!bare) Fail(next, "return with a value in the void function (" + function_->name + ")");
    } else {
        if (bare) Fail(token, "return without a value in the function (" + function_->name + ")");
        value = Coerce(Expression(), function_->result, next, "the return value of (" + function_->name + ")");
    }
    EndStatement();
    return std::make_unique<Return>(token.line, std::move(value));
}

// Searches from the innermost scope outwards, so a local hides a global of the same name. The
// caller gets null if there is none.
const Parser::Symbol* Parser::FindVariable(const std::string& name) const {
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        const auto found = scope->find(name);
        if (found != scope->end()) return &found->second;
    }
    return nullptr;
}

Parser::Symbol& Parser::Declare(const Token& name, Type type, bool constant) {
    auto& scope = scopes_.back();
    // Only the current scope is checked, so an inner block may reuse an outer name. Inside a
    // function, a local may also take a function's name, and Name then finds the variable first.
    if (scope.count(name.text) != 0 || (function_ == nullptr && functions_.count(name.text) != 0))
        Fail(name, "identifier (" + name.text + ") already declared");
    Symbol symbol;
    symbol.type = type;
    symbol.constant = constant;
    // Variables in blocks at the top level are global too, since this asks only whether a function
    // is being read.
    symbol.global = function_ == nullptr;
    // Slots are not given back when a scope ends, so every variable keeps one of its own and the
    // counters end as the sizes needed.
    symbol.slot = symbol.global ? program_.globals++ : function_->locals++;
    return scope[name.text] = symbol;
}

std::unique_ptr<Variable> Parser::VariableNode(const Symbol& symbol, int line) const {
    auto node = std::make_unique<Variable>(symbol.type, line, symbol.slot, symbol.global);
    // Assignment and Postfix see only the node, so it must carry the flag for them to refuse
    // changes to a constant.
    node->constant = symbol.constant;
    return node;
}

// Calls in the program point to overloads inside the library, so the library must outlive the
// program. An error in the script leaves here as a CompileError.
Program Compile(std::string_view source, const Library& library) { return Parser(source, library).Parse(); }

}  // namespace torvik::sim::dxl
