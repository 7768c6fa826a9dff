/*
 * Supplies the backend tests with fresh databases and with calls that wait for the asynchronous
 * App. A SQLite location is only a new file name, while a PostgreSQL one is a real database copied
 * from a template that the process builds at first need. The cluster is driven through the psql
 * program. The name of a database goes into one shared list before it is created, and that list
 * drops them all as the program ends.
 */
#include "Bench.h"
#include "CommandRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {
namespace {

class SqliteBench : public StoreBench {
public:
    std::string name() const override { return "Sqlite"; }
    // Only names the file, so a test can also see what happens while no database exists. The
    // counter gives a test that asks twice two files, such as tree-1.db and tree-2.db.
    std::string freshLocation(const std::filesystem::path& folder) const override {
        static std::atomic<int> count = 0;
        return (folder / fmt::format("tree-{}.db", ++count)).string();
    }
};

class PostgresBench : public StoreBench {
public:
    std::string name() const override { return "Postgres"; }
    // The scratch folder plays no part: the database lives in the cluster and goes at the
    // program's end, not with the folder.
    std::string freshLocation(const std::filesystem::path&) const override {
        return postgresAddress(newPostgresDatabase());
    }
    bool seedsFromOptions() const override { return false; }
    bool followsTheGivenClock() const override { return false; }
    bool hearsEveryChange() const override { return false; }
    // Asks only whether the variable holds something, without connecting, so a cluster that does
    // not answer gives failures and not skips.
    bool available() const override { return !postgresCluster().empty(); }
};

// Makes the text one word for the shell. Nothing is special inside single quotes but the quote
// itself, which therefore closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string shell = "'";
    for (const char c : text)
        shell += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return shell + "'";
}

// What the command printed, or nothing when it failed.
std::optional<std::string> outputOf(const std::string& command) {
    CommandRun run = runCommand(command);
    // A command that succeeds and prints nothing gives an empty string, so callers test the
    // optional and not the text.
    if (run.status != 0)
        return std::nullopt;
    return std::move(run.output);
}

// The databases that this run made, dropped as it ends so that the cluster does not fill up.
class MadeDatabases {
public:
    ~MadeDatabases() {
        // Connects to the postgres database, as none can be dropped from a session of its own.
        // FORCE ends sessions that are still open, which would otherwise stop the drop.
        for (const auto& name : names)
            psql(postgresAddress("postgres"), fmt::format("DROP DATABASE IF EXISTS {} WITH (FORCE)", name));
    }
    void add(std::string name) { names.push_back(std::move(name)); }

private:
    std::vector<std::string> names;
};

// Built at first use, so a run that never asks for a PostgreSQL database has nothing to drop.
MadeDatabases& madeDatabases() {
    static MadeDatabases made;
    return made;
}

// Held while a test program gives its template the schema. The schema's roles belong to the whole cluster, and CTest
// runs many test programs at once: two applying the schema side by side would trip over each other's roles.
class SchemaLock {
public:
    // Waits until no other process holds the lock. O_CLOEXEC keeps the descriptor out of the psql
    // commands started meanwhile, so closing it here is what lets the lock go.
    SchemaLock() : descriptor(::open(GLOPTRIX_BUILD_DIR "/postgres-schema.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600)) {
        if (descriptor >= 0)
            ::flock(descriptor, LOCK_EX);
    }
    ~SchemaLock() {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    SchemaLock(const SchemaLock&) = delete;
    SchemaLock& operator=(const SchemaLock&) = delete;

private:
    int descriptor;
};

// The database that each test's own is copied from, made once per run.
const std::string& templateDatabase() {
    // The initializer of a local static runs once, even with several threads asking; the lock
    // inside it is released as it returns.
    static const std::string name = [] {
        const SchemaLock lock;
        const std::string made = fmt::format("gloptrix_template_{}", getpid());
        madeDatabases().add(made);
        const auto admin = postgresAddress("postgres");
        const auto schema = std::filesystem::path(GLOPTRIX_SOURCE_DIR) / "server" / "schema.sql";
        // Three separate commands, because psql runs the statements of one -c together in a
        // transaction, where databases cannot be created or dropped. ON_ERROR_STOP makes a failing
        // statement in the schema fail the whole command; psql would otherwise carry on and report
        // success.
        if (!psql(admin, fmt::format("DROP DATABASE IF EXISTS {}", made)) ||
            !psql(admin, fmt::format("CREATE DATABASE {}", made)) ||
            !outputOf(fmt::format("psql -X -q -v ON_ERROR_STOP=1 -d {} -f {} 2>&1", quoted(postgresAddress(made)),
                                  quoted(schema.string()))))
            ADD_FAILURE() << "the test cluster cannot be given the schema";
        // Each test starts from an empty tree, as with a new file; the seed is the schema's own test.
        psql(postgresAddress(made), "DELETE FROM gloptrix.node");
        // The logins of the rules' tests: a player, and a login in neither group.
        psql(postgresAddress(made), "DO $$ BEGIN "
                                    "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'test_player') THEN "
                                    "CREATE ROLE test_player LOGIN IN ROLE gloptrix_player; END IF; "
                                    "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'test_stranger') THEN "
                                    "CREATE ROLE test_stranger LOGIN; END IF; END $$");
        return made;
    }();
    return name;
}

} // namespace

std::string postgresCluster() {
    const char* cluster = std::getenv("GLOPTRIX_TEST_POSTGRES");
    return cluster ? cluster : "";
}

// The process number keeps programs that run at once apart, and the counter keeps their tests
// apart. The first call also builds the template. PostgreSQL copies a template only while nobody
// is connected to it, so no test may open the template itself.
std::string newPostgresDatabase() {
    static std::atomic<int> count = 0;
    const std::string made = fmt::format("gloptrix_test_{}_{}", getpid(), ++count);
    madeDatabases().add(made);
    const auto admin = postgresAddress("postgres");
    if (!psql(admin, fmt::format("DROP DATABASE IF EXISTS {}", made)) ||
        !psql(admin, fmt::format("CREATE DATABASE {} TEMPLATE {}", made, templateDatabase())))
        ADD_FAILURE() << "the test cluster cannot make a database";
    return made;
}

// A login takes the place of everything between the scheme and the host: ADMIN@HOST:PORT with
// test_player and database d ends in test_player@HOST:PORT/d. Without an @ nothing is replaced and
// the login is put in front of the host.
std::string postgresAddress(const std::string& database, const std::string& login) {
    std::string cluster = postgresCluster();
    if (!login.empty()) {
        const auto scheme = cluster.find("://") + 3;
        const auto at = cluster.find('@', scheme);
        cluster.replace(scheme, at == std::string::npos ? 0 : at + 1 - scheme, login + "@");
    }
    return cluster + "/" + database;
}

// The options leave bare rows, without headings or padding. Error text is thrown away, so nullopt
// is the only sign of a failure.
std::optional<std::string> psql(const std::string& address, const std::string& sql) {
    return outputOf(
        fmt::format("psql -X -q -A -t -v ON_ERROR_STOP=1 -d {} -c {} 2>/dev/null", quoted(address), quoted(sql)));
}

// The benches are static because the test parameters keep pointers to them until the tests have
// run. PostgreSQL is listed even when out of reach, so its tests show as skipped.
std::vector<const StoreBench*> storeBenches() {
    static const SqliteBench sqlite;
    static const PostgresBench postgres;
    return {&sqlite, &postgres};
}

std::string benchName(const testing::TestParamInfo<const StoreBench*>& info) {
    return info.param->name();
}

backend::Options optionsFor(const std::string& location, const std::string& deviceSecret) {
    backend::Options options;
    options.location = location;
    options.deviceSecret = deviceSecret;
    options.accountSecret = "account secret";
    return options;
}

// The callback writes into locals of this function, so it has to run within settle(), before they
// go.
backend::Snapshot readNow(backend::App& app, const backend::Path& path) {
    backend::Snapshot result;
    bool answered = false;
    app.database().read(path, [&](backend::Error error, const backend::Snapshot& snapshot) {
        EXPECT_EQ(error, backend::Error::None) << path.text();
        result = snapshot;
        answered = true;
    });
    app.settle();
    EXPECT_TRUE(answered) << path.text();
    return result;
}

// Starts from Unavailable, so that a write nobody answered cannot pass for a success.
backend::Error writeNow(backend::App& app, const backend::Path& path, backend::Value value) {
    backend::Error result = backend::Error::Unavailable;
    bool answered = false;
    app.database().write(path, std::move(value), [&](backend::Error error) {
        result = error;
        answered = true;
    });
    app.settle();
    EXPECT_TRUE(answered) << path.text();
    return result;
}

} // namespace bench
