#include "backend/SqliteStore.h"

#include "backend/Json.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

namespace backend {
namespace {

// Written into the file's header, so that a database of another program is told apart from ours.
constexpr std::int64_t kApplicationId = 0x476c7078;
constexpr std::int64_t kFormatVersion = 2;
// The first format had no log of changes; it gains one as it is opened.
constexpr std::int64_t kFormatWithoutLog = 1;
// Other games read the log every few milliseconds, so this covers minutes of writing; a game that falls further
// behind reads its watched nodes whole instead.
constexpr std::int64_t kKeptChanges = 10000;

// Long enough to ride out another game's commit; longer waits are the caller's, so that requests keep their order.
constexpr std::chrono::milliseconds kBusyWait{200};
constexpr std::chrono::seconds kOpeningPatience{5};

enum class ValueType : std::int64_t { Bool = 0, Integer = 1, Double = 2, Text = 3 };

enum Slot : std::size_t {
    ReadNode,
    ReadBelow,
    ReadAll,
    DeleteNode,
    DeleteBelow,
    DeleteAll,
    Insert,
    DataVersion,
    LogChange,
    ForgetChanges,
    LastChange,
    ChangesAfter,
};

// One row per value. A path is its keys joined by '/', so the subtree of "a/b" is the range between "a/b/" and
// "a/b0" ('0' follows '/'), and the primary key's index finds it.
constexpr const char* kStatementTexts[] = {
    "SELECT type, value FROM node WHERE path = ?1",
    "SELECT path, type, value FROM node WHERE path > ?1 AND path < ?2",
    "SELECT path, type, value FROM node",
    "DELETE FROM node WHERE path = ?1",
    "DELETE FROM node WHERE path > ?1 AND path < ?2",
    "DELETE FROM node",
    "INSERT OR REPLACE INTO node (path, type, value) VALUES (?1, ?2, ?3)",
    "PRAGMA data_version",
    "INSERT INTO change (path, tree) VALUES (?1, ?2)",
    "DELETE FROM change WHERE number <= ?1",
    "SELECT coalesce(max(number), 0) FROM change",
    "SELECT number, path, tree FROM change WHERE number > ?1 ORDER BY number",
};

constexpr const char* kSchema =
    "CREATE TABLE node (path TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
// Each replacement, its leaves as JSON. Numbers are never used twice, so a gap means that changes were forgotten.
constexpr const char* kLogSchema =
    "CREATE TABLE change (number INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, tree TEXT NOT NULL)";

} // namespace

class SqliteStore::Statement {
public:
    // Resets the statement however its use ends.
    class Use {
    public:
        explicit Use(Statement& used) : statement(used) {}
        ~Use() { statement.reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        Statement& statement;
    };

    Statement(SqliteStore& store, const char* sql) : owner(store) {
        const int code =
            sqlite3_prepare_v3(store.connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK)
            store.fail(code, "preparing a statement");
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bindText(int index, std::string_view text) {
        check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }

    void bindInteger(int index, std::int64_t number) { check(sqlite3_bind_int64(statement, index, number)); }

    void bindValue(int index, const Value& value) {
        if (value.isBool())
            bindInteger(index, std::int64_t{value.asBool()});
        else if (value.isInteger())
            bindInteger(index, value.asInteger());
        else if (value.isDouble())
            check(sqlite3_bind_double(statement, index, value.asDouble()));
        else if (value.isText())
            bindText(index, value.asText());
        else
            throw std::logic_error("only plain values reach the store");
    }

    // True while there is a row to read.
    bool step() {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_ROW)
            return true;
        if (code != SQLITE_DONE) {
            sqlite3_reset(statement);
            owner.fail(code, "reading or writing");
        }
        return false;
    }

    // Leaves no read open, which would hold back the write-ahead log for everybody.
    void reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    std::int64_t integer(int column) const { return sqlite3_column_int64(statement, column); }

    std::string text(int column) const {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                     : std::string();
    }

    Value value(int typeColumn, int valueColumn) const {
        switch (static_cast<ValueType>(integer(typeColumn))) {
        case ValueType::Bool:
            return Value(integer(valueColumn) != 0);
        case ValueType::Integer:
            return Value(integer(valueColumn));
        case ValueType::Double:
            return Value(sqlite3_column_double(statement, valueColumn));
        case ValueType::Text:
            return Value(text(valueColumn));
        }
        throw StoreError(StoreError::Kind::Broken, fmt::format("{} is damaged: a value of unknown type", owner.file));
    }

private:
    void check(int code) const {
        if (code != SQLITE_OK)
            owner.fail(code, "binding a value");
    }

    SqliteStore& owner;
    sqlite3_stmt* statement = nullptr;
};

namespace {

ValueType typeOf(const Value& value) {
    if (value.isBool())
        return ValueType::Bool;
    if (value.isInteger())
        return ValueType::Integer;
    return value.isDouble() ? ValueType::Double : ValueType::Text;
}

// Runs a statement that answers one row and hands that row to `read`. Returns SQLite's code, SQLITE_ROW when a row
// came.
int readOneRow(sqlite3* connection, const char* sql, const std::function<void(sqlite3_stmt*)>& read) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW)
        read(statement);
    sqlite3_finalize(statement);
    return code;
}

// A new database holds the player's record and is theirs alone; SQLite gives the files it keeps beside it (the
// write-ahead log, its index, a journal) the database's own mode. Should another game make the file first, or the
// folder be missing, opening it tells.
void createForTheOwnerOnly(const std::string& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0)
        ::close(descriptor);
}

} // namespace

SqliteStore::SqliteStore(std::string location, OpenMode mode, const std::vector<Leaf>& seed)
    : file(std::move(location)) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto status = fs::status(file, error);
    const bool present = fs::exists(status);
    if (!present && mode == OpenMode::Existing)
        throw StoreError(StoreError::Kind::Broken, fmt::format("{}: there is no database here", file));
    if (present && !fs::is_regular_file(status))
        throw StoreError(StoreError::Kind::Broken, fmt::format("{} is not a database file", file));
    // An empty file holds nothing to lose, so it may become a new database.
    const bool blank = !present || fs::file_size(file, error) == 0;
    if (!present)
        createForTheOwnerOnly(file);

    const int flags = SQLITE_OPEN_READWRITE | (blank ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
    connection.reset(opened);
    if (code != SQLITE_OK)
        fail(code, "opening");
    if (sqlite3_db_readonly(connection.get(), "main") == 1)
        throw StoreError(StoreError::Kind::Broken, fmt::format("{} is read-only; it was left as it is", file));
    sqlite3_busy_timeout(connection.get(), static_cast<int>(kBusyWait.count()));

    // Another game may be creating the same file at this moment, and hold it for a moment.
    retryWhileBusy(kOpeningPatience, kBusyWait, [&] {
        const bool fresh = blank || holdsNothing();
        if (!fresh) {
            checkOurs();
            checkIntact();
        }
        useWriteAheadLog();
        execute("PRAGMA synchronous=FULL");
        if (fresh)
            createIfBlank(seed);
        else
            addLogIfMissing();
    });
    prepareStatements();
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::Closer::operator()(sqlite3* opened) const {
    sqlite3_close_v2(opened);
}

void SqliteStore::prepareStatements() {
    if (statements.empty())
        for (const char* text : kStatementTexts)
            statements.push_back(std::make_unique<Statement>(*this, text));
}

// A game that ends while it creates the file leaves a database without a single table: nothing to lose, so it is
// made anew. Anything that is not SQLite at all fails here.
bool SqliteStore::holdsNothing() {
    return pragmaNumber("PRAGMA application_id") == 0 && pragmaNumber("SELECT count(*) FROM sqlite_schema") == 0;
}

void SqliteStore::checkOurs() {
    const auto id = pragmaNumber("PRAGMA application_id");
    if (id != kApplicationId)
        throw StoreError(StoreError::Kind::Broken,
                         fmt::format("{} is a database of another program; it was left as it is", file));
    const auto version = pragmaNumber("PRAGMA user_version");
    if (version != kFormatVersion && version != kFormatWithoutLog)
        throw StoreError(StoreError::Kind::Broken,
                         fmt::format("{} is of an unknown format version; it was left as it is", file));
}

void SqliteStore::checkIntact() {
    const std::string verdict = pragmaText("PRAGMA quick_check(1)", "checking");
    if (verdict != "ok")
        throw StoreError(StoreError::Kind::Broken,
                         fmt::format("{} is damaged ({}); it was left as it is", file, verdict));
}

void SqliteStore::useWriteAheadLog() {
    const std::string journal = pragmaText("PRAGMA journal_mode=WAL", "choosing the write-ahead log");
    if (journal != "wal")
        throw StoreError(StoreError::Kind::Broken,
                         fmt::format("{} cannot keep a write-ahead log beside it (journal mode {})", file, journal));
}

// Another game may be creating the same file at this moment: whoever takes the write lock first creates and seeds
// it, and the other finds it made. A database that is already ours is left alone.
void SqliteStore::createIfBlank(const std::vector<Leaf>& seed) {
    execute("BEGIN IMMEDIATE");
    try {
        const auto id = pragmaNumber("PRAGMA application_id");
        if (id == 0 && pragmaNumber("SELECT count(*) FROM sqlite_schema") == 0) {
            execute(kSchema);
            execute(kLogSchema);
            execute(fmt::format("PRAGMA application_id={}", kApplicationId).c_str());
            execute(fmt::format("PRAGMA user_version={}", kFormatVersion).c_str());
            prepareStatements();
            replace(Path(), seed);
        } else if (id != kApplicationId) {
            throw StoreError(StoreError::Kind::Broken,
                             fmt::format("{} is a database of another program; it was left as it is", file));
        }
        execute("COMMIT");
    } catch (...) {
        rollback();
        throw;
    }
}

void SqliteStore::addLogIfMissing() {
    if (pragmaNumber("PRAGMA user_version") != kFormatWithoutLog)
        return;
    execute("BEGIN IMMEDIATE");
    try {
        if (pragmaNumber("PRAGMA user_version") == kFormatWithoutLog) {
            execute(kLogSchema);
            execute(fmt::format("PRAGMA user_version={}", kFormatVersion).c_str());
        }
        execute("COMMIT");
    } catch (...) {
        rollback();
        throw;
    }
}

void SqliteStore::execute(const char* sql) {
    const int code = sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        fail(code, sql);
}

std::int64_t SqliteStore::pragmaNumber(const char* sql) {
    std::int64_t number = 0;
    const int code =
        readOneRow(connection.get(), sql, [&number](sqlite3_stmt* row) { number = sqlite3_column_int64(row, 0); });
    if (code != SQLITE_ROW)
        fail(code, sql);
    return number;
}

std::string SqliteStore::pragmaText(const char* sql, const std::string& doing) {
    std::string text;
    const int code = readOneRow(connection.get(), sql, [&text](sqlite3_stmt* row) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    });
    if (code != SQLITE_ROW)
        fail(code, doing);
    return text;
}

// SQLite says SQLITE_FULL when its files cannot grow; a write that the system refuses for want of room may also come
// back as an I/O error, whose cause the system's own error number tells.
bool SqliteStore::lacksRoom(int code) const {
    if ((code & 0xff) == SQLITE_FULL)
        return true;
    const int cause = connection ? sqlite3_system_errno(connection.get()) : 0;
    return (code & 0xff) == SQLITE_IOERR && (cause == ENOSPC || cause == EDQUOT);
}

void SqliteStore::fail(int code, const std::string& doing) const {
    const std::string reason = connection ? sqlite3_errmsg(connection.get()) : sqlite3_errstr(code);
    if (lacksRoom(code))
        throw StoreError(StoreError::Kind::Full,
                         fmt::format("{} has no room left on its disk ({}); the changes wait for room", file, reason));
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw StoreError(StoreError::Kind::Busy, fmt::format("{} is busy", file));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw StoreError(
            StoreError::Kind::Broken,
            fmt::format("{} is not a Gloptrix database, or it is damaged ({}); it was left as it is", file, reason));
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        throw StoreError(StoreError::Kind::Broken, fmt::format("{} cannot be written ({})", file, reason));
    default:
        throw StoreError(StoreError::Kind::Broken, fmt::format("{}: {} failed ({})", file, doing, reason));
    }
}

SqliteStore::Statement& SqliteStore::prepared(std::size_t which) {
    return *statements.at(which);
}

void SqliteStore::begin(bool forWriting) {
    execute(forWriting ? "BEGIN IMMEDIATE" : "BEGIN");
}

void SqliteStore::commit() {
    execute("COMMIT");
}

void SqliteStore::rollback() noexcept {
    if (!sqlite3_get_autocommit(connection.get()))
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

Snapshot SqliteStore::read(const Path& path) {
    const std::string at = path.text();
    if (!path.keys().empty()) {
        auto& node = prepared(ReadNode);
        Statement::Use use(node);
        node.bindText(1, at);
        if (node.step())
            return Snapshot(path.key(), node.value(0, 1));
    }
    auto& below = prepared(path.keys().empty() ? ReadAll : ReadBelow);
    Statement::Use use(below);
    if (!path.keys().empty()) {
        below.bindText(1, at + '/');
        below.bindText(2, at + '0');
    }
    const std::size_t skipped = at.empty() ? 0 : at.size() + 1;
    std::vector<Leaf> leaves;
    while (below.step())
        leaves.push_back({Path::parse(std::string_view(below.text(0)).substr(skipped)).keys(), below.value(1, 2)});
    return assemble(path.key(), std::move(leaves));
}

void SqliteStore::replace(const Path& path, const std::vector<Leaf>& leaves) {
    const auto& keys = path.keys();
    const std::string at = joinedKeys(keys);
    if (keys.empty()) {
        auto& all = prepared(DeleteAll);
        Statement::Use use(all);
        all.step();
    } else {
        auto& node = prepared(DeleteNode);
        std::string above;
        for (std::size_t depth = 0; depth < keys.size(); ++depth) {
            above += (depth ? "/" : "") + keys[depth];
            Statement::Use use(node);
            node.bindText(1, above);
            node.step();
        }
        auto& below = prepared(DeleteBelow);
        Statement::Use use(below);
        below.bindText(1, at + '/');
        below.bindText(2, at + '0');
        below.step();
    }
    logChange(at, leaves);
    auto& insert = prepared(Insert);
    for (const auto& leaf : leaves) {
        if (leaf.value.isNull())
            continue;
        const std::string below = joinedKeys(leaf.keys);
        if (at.empty() && below.empty())
            throw std::logic_error("the root holds only children");
        Statement::Use use(insert);
        insert.bindText(1, at.empty() ? below : below.empty() ? at : at + '/' + below);
        insert.bindInteger(2, static_cast<std::int64_t>(typeOf(leaf.value)));
        insert.bindValue(3, leaf.value);
        insert.step();
    }
}

void SqliteStore::logChange(const std::string& at, const std::vector<Leaf>& leaves) {
    auto& log = prepared(LogChange);
    {
        Statement::Use use(log);
        log.bindText(1, at);
        log.bindText(2, jsonOf(assemble("", leaves)));
        log.step();
    }
    auto& forget = prepared(ForgetChanges);
    Statement::Use use(forget);
    forget.bindInteger(1, sqlite3_last_insert_rowid(connection.get()) - kKeptChanges);
    forget.step();
}

std::uint64_t SqliteStore::lastChange() {
    auto& last = prepared(LastChange);
    Statement::Use use(last);
    last.step();
    return static_cast<std::uint64_t>(last.integer(0));
}

std::optional<std::vector<Change>> SqliteStore::changesAfter(std::uint64_t number) {
    auto& after = prepared(ChangesAfter);
    Statement::Use use(after);
    after.bindInteger(1, static_cast<std::int64_t>(number));
    std::vector<Change> changes;
    while (after.step()) {
        const auto found = static_cast<std::uint64_t>(after.integer(0));
        if (found != number + changes.size() + 1)
            return std::nullopt;
        const std::string at = after.text(1);
        try {
            changes.push_back({found, at.empty() ? Path() : Path::parse(at), leavesOfJson(after.text(2))});
        } catch (const std::runtime_error&) {
            throw StoreError(StoreError::Kind::Broken, fmt::format("{} is damaged: a change cannot be read", file));
        }
    }
    return changes;
}

std::uint64_t SqliteStore::changeMark() {
    auto& version = prepared(DataVersion);
    Statement::Use use(version);
    version.step();
    return static_cast<std::uint64_t>(version.integer(0));
}

} // namespace backend
