// Splits DXL source into tokens. A newline is not a token: each token records whether a line
// break came before it, and the parser decides where that ends a statement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvik::sim::dxl {

enum class TokenKind { Identifier, Integer, Real, String, Char, Symbol, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // identifier, symbol, or the literal's value with escapes resolved
    long long integer = 0;
    double real = 0;
    int line = 1;
    int column = 1;
    bool newlineBefore = false;

    bool Is(std::string_view symbol) const {
        return (kind == TokenKind::Symbol || kind == TokenKind::Identifier) && text == symbol;
    }
};

// Throws CompileError for a character or literal that DXL does not have.
std::vector<Token> Tokenize(std::string_view source);

}  // namespace torvik::sim::dxl
