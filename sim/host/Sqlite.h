// A thin RAII layer over SQLite: one connection, prepared statements cached by their text and
// reset after every use, and transactions that roll back unless committed.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace torvik::sim {

// One prepared statement. Binding indexes and column indexes follow SQLite (bind from 1,
// columns from 0). Every failure throws a host error naming SQLite's message.
class Statement {
public:
    // `stepTime` sums the time that stepping takes.
    Statement(sqlite3* db, sqlite3_stmt* stmt, std::chrono::nanoseconds& stepTime)
        : db_(db), stmt_(stmt), stepTime_(stepTime) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const std::optional<std::string>& text);
    // True while a row is ready; false when the statement is done.
    bool Step();
    // Steps a statement that answers no rows.
    void Run();
    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    std::int32_t Int32(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    // Back to the start, bindings cleared.
    void Reset();
    sqlite3_stmt* Handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    std::chrono::nanoseconds& stepTime_;
};

// A cached statement in use; it is reset when this handle goes away, so no read stays open.
class StatementUse {
public:
    explicit StatementUse(Statement& statement) : statement_(&statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() { statement_->Reset(); }
    Statement* operator->() const { return statement_; }
    Statement& operator*() const { return *statement_; }

private:
    Statement* statement_;
};

// How long a connection holds the file's locks.
enum class FileLocking {
    kPerTransaction,  // other connections read and write between transactions
    // Taken at the first read and kept until the connection closes: no file lock per transaction
    // and, in WAL mode, no shared-memory index; any other connection waits and fails meanwhile.
    kWholeConnection,
};

class Database {
public:
    // Opens an existing file (create false) or creates it (create true). A file that the
    // process may not write is opened for reading, and nothing is made beside it.
    Database(const std::filesystem::path& path, bool create, FileLocking locking = FileLocking::kPerTransaction);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // The statement of that text, prepared on first use and kept for the connection's life.
    StatementUse Use(const std::string& sql);
    // A statement prepared for one use (texts that change from call to call).
    std::unique_ptr<Statement> PrepareOnce(const std::string& sql);
    // A statement that the caller prepared on this connection, now owned (and timed) as the others.
    std::unique_ptr<Statement> Own(sqlite3_stmt* stmt) { return std::make_unique<Statement>(db_, stmt, sqliteTime_); }
    // Runs statements that answer no rows.
    void Execute(const std::string& sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    sqlite3* Handle() const { return db_; }
    // True when the model can only be read: every write then fails, saying so.
    bool ReadOnly() const;
    [[noreturn]] void Fail(std::string_view what) const;
    // The time that SQLite has taken over the statements so far: the host's storage cost.
    std::chrono::nanoseconds SqliteTime() const { return sqliteTime_; }

private:
    void Open(const std::filesystem::path& path, const std::string& name, int flags);

    sqlite3* db_ = nullptr;
    std::chrono::nanoseconds sqliteTime_{0};
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

// BEGIN IMMEDIATE on construction; rolled back on destruction unless Commit was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void Commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace torvik::sim
