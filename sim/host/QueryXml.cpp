#include "QueryXml.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "HostError.h"

namespace torvik::sim {

namespace {

// The text after leading blanks and SQL comments.
std::string_view SkipBlanksAndComments(std::string_view sql) {
    for (;;) {
        while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.front()))) sql.remove_prefix(1);
        if (sql.substr(0, 2) == "--") {
            const std::size_t end = sql.find('\n');
            sql = end == std::string_view::npos ? std::string_view() : sql.substr(end + 1);
        } else if (sql.substr(0, 2) == "/*") {
            const std::size_t end = sql.find("*/", 2);
            sql = end == std::string_view::npos ? std::string_view() : sql.substr(end + 2);
        } else {
            return sql;
        }
    }
}

bool StartsWithKeyword(std::string_view sql, std::string_view keyword) {
    if (sql.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(sql[i])) != keyword[i]) return false;
    return sql.size() == keyword.size() ||
           !(std::isalnum(static_cast<unsigned char>(sql[keyword.size()])) || sql[keyword.size()] == '_');
}

[[noreturn]] void Refuse(std::string_view why) { ThrowHostError("Query refused: " + std::string(why)); }

// Prepares the one statement of the text; refuses several statements and anything but a read.
std::unique_ptr<Statement> PrepareSingleSelect(Database& database, const std::string& sql) {
    sqlite3* const db = database.Handle();
    const std::string_view start = SkipBlanksAndComments(sql);
    if (!StartsWithKeyword(start, "SELECT") && !StartsWithKeyword(start, "WITH"))
        Refuse("only a SELECT statement can be run");
    const char* tail = nullptr;
    sqlite3_stmt* prepared = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &prepared, &tail);
    std::unique_ptr<Statement> statement = database.Own(prepared);
    if (rc != SQLITE_OK) ThrowHostError("Query failed: " + std::string(sqlite3_errmsg(db)));
    if (!prepared) Refuse("the text holds no statement");
    while (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const int nextRc = sqlite3_prepare_v2(db, tail, -1, &next, &tail);
        const std::unique_ptr<Statement> another = database.Own(next);
        if (nextRc != SQLITE_OK || next) Refuse("the text holds more than one statement");
    }
    if (!sqlite3_stmt_readonly(prepared) || sqlite3_column_count(prepared) == 0)
        Refuse("only a read-only SELECT can be run");
    return statement;
}

// A column name as an XML element name: characters that a name cannot hold become "_".
std::string ElementName(const char* column) {
    std::string name = column ? column : "";
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.' || u >= 0x80)) c = '_';
    }
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-' || name[0] == '.')
        name.insert(0, "_");
    return name;
}

// Length of the valid UTF-8 sequence at the start of `text` that encodes a character XML allows,
// 0 when the bytes there are not valid UTF-8; `allowed` tells whether XML allows that character.
std::size_t DecodeCharacter(std::string_view text, bool& allowed) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
        allowed = lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r';
        return 1;
    } else if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0u) != 0x80u) return 0;
        code = (code << 6) | (byte & 0x3Fu);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    allowed = code != 0xFFFE && code != 0xFFFF;
    return length;
}

bool IsPlain(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '&' && c != '<' && c != '>';
}

// Appends the value as element content: markup escaped, characters that XML 1.0 cannot carry
// left out, bytes that are not UTF-8 replaced by U+FFFD. CR stays raw, as the host writes it.
void AppendEscaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t run = i;
        while (run < text.size() && IsPlain(text[run])) ++run;
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) break;
        switch (text[i]) {
            case '&':
                out += "&amp;";
                ++i;
                continue;
            case '<':
                out += "&lt;";
                ++i;
                continue;
            case '>':
                out += "&gt;";
                ++i;
                continue;
            default: break;
        }
        bool allowed = false;
        const std::size_t length = DecodeCharacter(text.substr(i), allowed);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (allowed) out.append(text.data() + i, length);
        i += length;
    }
}

// An answer written in pieces and joined once at its exact size: a text that grew by doubling
// would hold up to twice its size, and three times while it moves to its last capacity.
class AnswerText {
public:
    // The piece to append to; a new one once the current one is full.
    std::string& Piece() {
        if (pieces_.empty() || pieces_.back().size() >= kPieceBytes) {
            pieces_.emplace_back();
            pieces_.back().reserve(kPieceBytes);
        }
        return pieces_.back();
    }

    // Each piece is freed as soon as it is copied, so that the answer is held about once.
    std::string Join() {
        std::size_t size = 0;
        for (const std::string& piece : pieces_) size += piece.size();
        std::string text;
        text.reserve(size);
        for (std::string& piece : pieces_) {
            text += piece;
            piece = std::string();
        }
        return text;
    }

private:
    // Large enough that the allocator maps each piece on its own and gives it back to the
    // system when it is freed (glibc maps whatever exceeds 32 MB); only what is written of a
    // piece takes memory.
    static constexpr std::size_t kPieceBytes = std::size_t{32} << 20;
    std::vector<std::string> pieces_;
};

}  // namespace

std::string QueryAsXml(Database& db, const std::string& sql) {
    const std::unique_ptr<Statement> statement = PrepareSingleSelect(db, sql);
    sqlite3_stmt* const stmt = statement->Handle();
    const int columns = sqlite3_column_count(stmt);
    std::vector<std::string> openTags, closeTags;
    for (int c = 0; c < columns; ++c) {
        const std::string name = ElementName(sqlite3_column_name(stmt, c));
        openTags.push_back("<" + name + ">");
        closeTags.push_back("</" + name + ">");
    }
    AnswerText out;
    out.Piece() += "<OVDATA><Dataset_0><Data>";
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) ThrowHostError("Query failed: " + std::string(sqlite3_errmsg(db.Handle())));
        std::string& piece = out.Piece();
        piece += "<Row>";
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) continue;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
            piece += openTags[c];
            AppendEscaped(piece, std::string_view(text ? text : "", text ? size : 0));
            piece += closeTags[c];
        }
        piece += "</Row>";
    }
    out.Piece() += "</Data></Dataset_0></OVDATA>";
    return out.Join();
}

}  // namespace torvik::sim
