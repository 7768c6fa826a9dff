// The embedded store: the tree in one SQLite file, one row per value, in WAL mode with synchronous=FULL so that
// several games may share the file and a commit survives a power cut. A file that is not ours is never written.
#pragma once

#include "backend/Store.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class SqliteStore final : public Store {
public:
    class Statement;

    SqliteStore(std::string file, OpenMode mode, const std::vector<Leaf>& seed);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void begin(bool forWriting) override;
    void commit() override;
    void rollback() noexcept override;
    Snapshot read(const Path& path) override;
    void replace(const Path& path, const std::vector<Leaf>& leaves) override;
    std::uint64_t lastChange() override;
    std::optional<std::vector<Change>> changesAfter(std::uint64_t number) override;
    std::uint64_t changeMark() override;
    const std::string& name() const override { return file; }

private:
    void prepareStatements();
    bool holdsNothing();
    void addLogIfMissing();
    void logChange(const std::string& at, const std::vector<Leaf>& leaves);
    void checkOurs();
    void checkIntact();
    void useWriteAheadLog();
    void createIfBlank(const std::vector<Leaf>& seed);
    void execute(const char* sql);
    // The one value that a pragma or a query answers. A failure names the statement, or what was being done.
    std::int64_t pragmaNumber(const char* sql);
    std::string pragmaText(const char* sql, const std::string& doing);
    [[noreturn]] void fail(int code, const std::string& doing) const;
    bool lacksRoom(int code) const;
    Statement& prepared(std::size_t which);

    struct Closer {
        void operator()(sqlite3* opened) const;
    };

    std::string file;
    // Declared first, so that the statements are finalised before it closes.
    std::unique_ptr<sqlite3, Closer> connection;
    std::vector<std::unique_ptr<Statement>> statements;
};

} // namespace backend
