// The compiler of the DXL subset: a recursive-descent parser that resolves every name, chooses
// every overload and makes every conversion explicit while it reads. Its statements and its
// expressions are read in two files; this header is private to them and to Compile.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/dxl/Lexer.h"
#include "sim/dxl/Program.h"

namespace torvik::sim::dxl {

class Parser {
public:
    Parser(std::string_view source, const Library& library);
    Program Parse();

private:
    struct Symbol {
        Type type = Type::Void;
        std::size_t slot = 0;
        bool global = false;
        bool constant = false;
    };

    // --- tokens ---
    const Token& Peek(std::size_t ahead = 0) const;
    const Token& Next();
    bool Accept(std::string_view symbol);
    void Expect(std::string_view symbol);
    [[noreturn]] void Fail(const Token& at, const std::string& message) const;
    [[noreturn]] void NotUnderstood(const Token& at) const;
    static std::string Describe(const Token& token);
    void EndStatement();
    // True when the token, on the same line, can begin an operand of a concatenation.
    bool StartsOperand(const Token& token) const;
    bool TypeAt(std::size_t ahead, Type& type) const;

    // --- statements (ParserStatements.cpp) ---
    void TopLevel();
    void Pragma();
    void FunctionDefinition(Type result);
    void Statement(std::vector<StmtPtr>& out);
    void Declaration(std::vector<StmtPtr>& out, bool constant);
    StmtPtr SingleStatement();
    StmtPtr BlockStatement();
    StmtPtr IfStatement();
    StmtPtr WhileStatement();
    StmtPtr ForStatement();
    StmtPtr ForInStatement(const Token& forToken);
    StmtPtr LoopBody();
    StmtPtr ReturnStatement();
    ExprPtr Condition();  // ( bool )
    ExprPtr BoolExpression();

    // --- names ---
    const Symbol* FindVariable(const std::string& name) const;
    Symbol& Declare(const Token& name, Type type, bool constant);
    std::unique_ptr<Variable> VariableNode(const Symbol& symbol, int line) const;

    // --- expressions (ParserExpressions.cpp) ---
    ExprPtr Expression();
    ExprPtr Assignment();
    ExprPtr Binary(int level);
    ExprPtr Concatenation();
    ExprPtr Unary();
    ExprPtr Postfix();
    ExprPtr Primary();
    ExprPtr Name(const Token& name);
    ExprPtr Call(const Token& name);
    std::vector<ExprPtr> Arguments();
    ExprPtr Property(ExprPtr object, const Token& dot);
    ExprPtr Index(ExprPtr text, const Token& bracket);
    ExprPtr Operator(const Token& at, const std::string& op, ExprPtr left, ExprPtr right);
    // Swallows what follows a one-string call, as DXL does: `f(a) " " b` is `f(a " " b)`.
    void SwallowConcatenation(const std::string& name, std::vector<ExprPtr>& args);

    // --- types ---
    ExprPtr Resolve(const Token& at, const std::string& name, std::vector<ExprPtr> args);
    // The expression as a value of `type`, or a compile error that names `what`.
    ExprPtr Coerce(ExprPtr expr, Type type, const Token& at, const std::string& what);
    // 0: the type as it is; 1: by a conversion; -1: not at all.
    int Cost(const Expr& expr, Type type) const;
    ExprPtr ToText(ExprPtr expr, const Token& at);
    bool HasOneStringForm(const std::string& name) const;

    std::vector<Token> tokens_;
    std::size_t at_ = 0;
    const Library& library_;
    Program program_;
    std::map<std::string, Function*, std::less<>> functions_;
    std::vector<std::map<std::string, Symbol, std::less<>>> scopes_;
    Function* function_ = nullptr;  // the function being read; null at the top level
    int loops_ = 0;
};

}  // namespace torvik::sim::dxl
