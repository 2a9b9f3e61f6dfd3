/*
 * Turns source text into tokens in a single forward pass. Run alternates between skipping blanks
 * and comments and scanning one token, until it appends an End token and returns. The position,
 * the line number and the start of the current line are shared by all the steps, and columns are
 * computed from them, so each line break passed has to go through NewLine. The first error throws
 * CompileError, and no tokens are returned then.
 */
#include "sim/dxl/Lexer.h"

#include <array>
#include <cctype>
#include <charconv>

#include "sim/dxl/Errors.h"

namespace torvik::sim::dxl {

namespace {

// Longest first, so that "+=" is not read as "+" and "=".
constexpr std::array<std::string_view, 33> kSymbols = {
    "->", "&&", "||", "==", "!=", "<=", ">=", "++", "--", "+=", "-=", "*=", "/=", "(", ")", "{", "}",
    "[",  "]",  ",",  ";",  ":",  ".",  "=",  "<",  ">",  "+",  "-",  "*",  "/",  "%",  "!", "&"};

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Scanner {
public:
    explicit Scanner(std::string_view source) : source_(source) {}

    std::vector<Token> Run() {
        std::vector<Token> tokens;
        bool newline = false;
        for (;;) {
            newline = SkipSpaceAndComments() || newline;
            Token token;
            // The position is taken after the blanks and before Scan moves on, so it names the
            // token's first character.
            token.line = line_;
            token.column = Column();
            token.newlineBefore = newline;
            newline = false;
            // The token still has its default kind, End, and carries the position where the source
            // stops.
            if (at_ >= source_.size()) {
                tokens.push_back(token);
                return tokens;
            }
            Scan(token);
            tokens.push_back(std::move(token));
        }
    }

private:
    // Columns start at 1 and count bytes, a tab being one: with the line starting at 10 and the
    // position at 14, the column is 5.
    int Column() const { return static_cast<int>(at_ - lineStart_) + 1; }
    [[noreturn]] void Fail(const std::string& message) const { throw CompileError(line_, Column(), message); }

    // Call this only after stepping past the line break, since the current position becomes the
    // start of the new line.
    void NewLine() {
        ++line_;
        lineStart_ = at_;
    }

    // True when a line break was passed.
    bool SkipSpaceAndComments() {
        bool newline = false;
        while (at_ < source_.size()) {
            const char c = source_[at_];
            if (c == '\n') {
                ++at_;
                NewLine();
                newline = true;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at_;
            } else if (source_.substr(at_, 2) == "//") {
                while (at_ < source_.size() && source_[at_] != '\n') ++at_;
            } else if (source_.substr(at_, 2) == "/*") {
                // Kept so that an unterminated comment is reported where it opens, not at the end
                // of the source.
                const int line = line_;
                const int column = Column();
                at_ += 2;
                while (at_ < source_.size() && source_.substr(at_, 2) != "*/") {
                    if (source_[at_++] == '\n') {
                        NewLine();
                        newline = true;
                    }
                }
                if (at_ >= source_.size()) throw CompileError(line, column, "unterminated comment");
                at_ += 2;
            } else {
                break;
            }
        }
        return newline;
    }

    // The first character decides the kind of token; Run has already made sure there is one.
    // Keywords come out as identifiers, and "-5" as the symbol "-" followed by the integer 5.
    void Scan(Token& token) {
        const char c = source_[at_];
        if (IsIdentifierStart(c)) {
            const std::size_t start = at_;
            while (at_ < source_.size() && IsIdentifierPart(source_[at_])) ++at_;
            token.kind = TokenKind::Identifier;
            token.text = std::string(source_.substr(start, at_ - start));
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ScanNumber(token);
        } else if (c == '"') {
            ++at_;
            token.kind = TokenKind::String;
            token.text = ScanQuoted('"');
        } else if (c == '\'') {
            ++at_;
            token.kind = TokenKind::Char;
            token.text = ScanQuoted('\'');
            // The size is tested after escapes are resolved, so '\n' passes while '' and 'ab'
            // fail.
            if (token.text.size() != 1) Fail("a character literal holds one character");
            // Going through unsigned char keeps the code between 0 and 255 where plain char is
            // signed.
            token.integer = static_cast<unsigned char>(token.text[0]);
        } else {
            for (const std::string_view symbol : kSymbols) {
                if (source_.substr(at_, symbol.size()) != symbol) continue;
                token.kind = TokenKind::Symbol;
                token.text = std::string(symbol);
                at_ += symbol.size();
                return;
            }
            Fail(std::string("syntax error: '") + c + "' not understood");
        }
    }

    void ScanNumber(Token& token) {
        const std::size_t start = at_;
        while (at_ < source_.size() && std::isdigit(static_cast<unsigned char>(source_[at_]))) ++at_;
        // A dot belongs to the number only when a digit follows it: "1.5" is one real, while "1.x"
        // is the integer 1, the symbol "." and an identifier.
        const bool real = at_ + 1 < source_.size() && source_[at_] == '.' &&
                          std::isdigit(static_cast<unsigned char>(source_[at_ + 1]));
        if (real) {
            ++at_;
            while (at_ < source_.size() && std::isdigit(static_cast<unsigned char>(source_[at_]))) ++at_;
        }
        const std::string_view digits = source_.substr(start, at_ - start);
        token.text = std::string(digits);
        if (real) {
            token.kind = TokenKind::Real;
            token.real = std::stod(token.text);
            return;
        }
        token.kind = TokenKind::Integer;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), token.integer);
        // The number is read as 64 bits and then held to the 32-bit maximum, so 2147483648 is
        // refused, even after a minus sign, which is a token of its own.
        if (error != std::errc() || token.integer > 2147483647LL) Fail("integer constant too large: " + token.text);
    }

    // Starts just after the opening quote and leaves the position just after the closing one. A
    // literal cannot run over a line end; a break in its value has to be written as \n.
    std::string ScanQuoted(char quote) {
        std::string text;
        for (;;) {
            if (at_ >= source_.size() || source_[at_] == '\n') Fail("unterminated string or character literal");
            const char c = source_[at_++];
            if (c == quote) return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            // A backslash may be the last character of the source, and reading the escaped one
            // would then go past the end.
            if (at_ >= source_.size()) Fail("unterminated string or character literal");
            const char escaped = source_[at_++];
            switch (escaped) {
                case 'n': text += '\n'; break;
                case 't': text += '\t'; break;
                case 'r': text += '\r'; break;
                case '\\': case '"': case '\'': text += escaped; break;
                default: Fail(std::string("unknown escape sequence \\") + escaped);
            }
        }
    }

    // Only a view: the caller's text must outlive the scan, while the tokens own copies of theirs.
    std::string_view source_;
    std::size_t at_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view source) { return Scanner(source).Run(); }

}  // namespace torvik::sim::dxl
