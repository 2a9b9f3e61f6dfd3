#include "Sqlite.h"

#include <sqlite3.h>

#include <limits>

#include "HostError.h"

namespace torvik::sim {

namespace {

// A model that the process may not write is read as it is; a write says so in one sentence
// rather than with the statement and SQLite's words.
[[noreturn]] void FailOnReadOnly(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    ThrowHostError("The model file " + std::string(file ? file : "") +
                   " is read-only for this program: nothing can be saved to it.");
}

bool IsReadOnlyFailure(sqlite3* db) { return (sqlite3_extended_errcode(db) & 0xFF) == SQLITE_READONLY; }

[[noreturn]] void FailOn(sqlite3* db, std::string_view what) {
    if (IsReadOnlyFailure(db)) FailOnReadOnly(db);
    ThrowHostError("Model database: " + std::string(what) + ": " + sqlite3_errmsg(db));
}

// The file as an SQLite URI: its absolute path with forward slashes, and the characters that
// a URI gives a meaning of their own escaped.
std::string FileUri(const std::filesystem::path& path, std::string_view query) {
    std::error_code ignored;
    std::string uri = "file:";
    const std::string absolute = std::filesystem::absolute(path, ignored).generic_string();
    if (!absolute.starts_with('/')) uri += '/';
    for (const char c : absolute) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr char kDigits[] = "0123456789ABCDEF";
            uri += '%';
            uri += kDigits[static_cast<unsigned char>(c) >> 4];
            uri += kDigits[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

}  // namespace

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) FailOn(db_, "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // The length is passed, so the view needs no terminating zero, and SQLITE_TRANSIENT makes
    // SQLite copy the text, which may vanish before the step.
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        FailOn(db_, "bind");
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& text) {
    if (text) return Bind(index, std::string_view(*text));
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) FailOn(db_, "bind");
    return *this;
}

bool Statement::Step() {
    const auto start = std::chrono::steady_clock::now();
    const int rc = sqlite3_step(stmt_);
    stepTime_ += std::chrono::steady_clock::now() - start;
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    FailOn(db_, sqlite3_sql(stmt_));
}

// Steps to the end because a statement takes full effect only when it is done; rows it yields are
// dropped.
void Statement::Run() {
    while (Step()) {
    }
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::int32_t Statement::Int32(int column) const {
    const std::int64_t value = Int(column);
    // Refuses instead of cutting off: 2147483648 would otherwise turn into a negative id.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        ThrowHostError("Model database: value out of the 32-bit range in " + std::string(sqlite3_sql(stmt_)));
    return static_cast<std::int32_t>(value);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // NULL reads as an empty string here; OptionalText keeps the two apart.
    if (!text) return {};
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length. Zero bytes inside the text are kept.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string> Statement::OptionalText(int column) const {
    if (IsNull(column)) return std::nullopt;
    return Text(column);
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    // A reset alone keeps the bound values, which would then leak into the next use.
    sqlite3_clear_bindings(stmt_);
}

Database::Database(const std::filesystem::path& path, bool create, FileLocking locking) {
    Open(path, path.string(), SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
    // Before the first read: a WAL file opened so never maps the shared-memory index.
    if (locking == FileLocking::kWholeConnection && !ReadOnly()) Execute("PRAGMA locking_mode=EXCLUSIVE");
    if (create || !ReadOnly()) return;
    // The process may not write the file, and SQLite fell back to reading it. Left so, it
    // would make the log and shared-memory files beside it with the file's own mode, which no
    // later writer could use. Unless a writer's log is there to be read, the file is read as
    // one that does not change, which needs neither.
    sqlite3_close(db_);
    db_ = nullptr;
    std::error_code ignored;
    const bool hasLog = std::filesystem::exists(path.string() + "-wal", ignored);
    Open(path, FileUri(path, hasLog ? "mode=ro" : "mode=ro&immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void Database::Open(const std::filesystem::path& path, const std::string& name, int flags) {
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        ThrowHostError("Cannot open the model file " + path.string() + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
}

bool Database::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

Database::~Database() {
    // The cached statements go first, as sqlite3_close refuses to close a connection that still
    // has some.
    cache_.clear();
    sqlite3_close(db_);
}

StatementUse Database::Use(const std::string& sql) {
    auto found = cache_.find(sql);
    if (found == cache_.end()) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) Fail(sql);
        found = cache_.emplace(sql, Own(stmt)).first;
    }
    return StatementUse(*found->second);
}

std::unique_ptr<Statement> Database::PrepareOnce(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) Fail(sql);
    return Own(stmt);
}

void Database::Execute(const std::string& sql) {
    char* message = nullptr;
    const auto start = std::chrono::steady_clock::now();
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    sqliteTime_ += std::chrono::steady_clock::now() - start;
    if (rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        if (IsReadOnlyFailure(db_)) FailOnReadOnly(db_);
        ThrowHostError("Model database: " + text);
    }
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Database::Changes() const { return sqlite3_changes(db_); }

void Database::Fail(std::string_view what) const { FailOn(db_, what); }

// IMMEDIATE takes the write lock at once, so a competing writer shows up here and not at the first
// change.
Transaction::Transaction(Database& db) : db_(db) { db_.Use("BEGIN IMMEDIATE")->Run(); }

Transaction::~Transaction() {
    // Called directly and its result ignored, so that no exception leaves the destructor.
    if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    db_.Use("COMMIT")->Run();
    // Reached only if COMMIT succeeded; if it threw, the destructor still rolls back.
    open_ = false;
}

}  // namespace torvik::sim
