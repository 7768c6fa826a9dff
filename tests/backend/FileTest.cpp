/*
 * Checks how App and Console treat a SQLite file in the states they may find it in: new, barely
 * begun, of an older format, read-only, or no usable database at all. The files are prepared with
 * plain bytes, direct SQLite calls or an App, and then opened through the real classes. What
 * callers are told, what is printed on stderr and what is left on disk are all compared, because a
 * refused file must keep its bytes.
 */
#include "Bench.h"

#include "backend/Console.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace {

using backend::App;
using backend::Error;
using backend::Snapshot;
using bench::optionsFor;

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file closed before the function
// returns.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

void makeTextFile(const fs::path& file) {
    writeFile(file, "these are somebody's notes, not a database\n");
}

// SQLite itself opens this file without complaint, so the refusal has to come from the backend
// noticing that the tables are not its own.
void makeForeignDatabase(const fs::path& file) {
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    sqlite3_exec(other, "CREATE TABLE recipes (name TEXT); INSERT INTO recipes VALUES ('soup')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(other);
}

// One of ours, with its table's pages scribbled over after the header.
void makeDamagedDatabase(const fs::path& file) {
    {
        // The App has to close before the file is read, so that its writes are in the file itself
        // and not in the log beside it. 200 values of 100 characters make at least 20,000 bytes,
        // enough to pass the size check below.
        App app(optionsFor(file.string()));
        for (int index = 0; index < 200; ++index)
            app.database().write({"Data", "P" + std::to_string(index)}, std::string(100, 'x'));
    }
    std::string bytes = contentsOf(file);
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay whole, so the file still looks like one of ours from its start;
    // the damage shows only when later pages are read.
    for (std::size_t at = 4096; at < bytes.size(); at += 7)
        bytes[at] = '\x5a';
    writeFile(file, bytes);
}

// The name becomes the end of the test's name, so it may hold only letters and digits and must
// differ from the others.
struct BadFile {
    const char* name;
    void (*make)(const fs::path&);
};

class BadFiles : public testing::TestWithParam<BadFile> {};

INSTANTIATE_TEST_SUITE_P(Kinds, BadFiles,
                         testing::Values(BadFile{"Text", makeTextFile}, BadFile{"Foreign", makeForeignDatabase},
                                         BadFile{"Damaged", makeDamagedDatabase}),
                         [](const auto& kind) { return std::string(kind.param.name); });

TEST_P(BadFiles, AreNamedAnsweredUnavailableAndLeftAsTheyAre) {
    bench::ScratchFolder scratch;
    const fs::path file = scratch.path() / "gloptrix.db";
    GetParam().make(file);
    const std::string before = contentsOf(file);

    // Capturing starts before the App is made, so a complaint printed while it opens the file is
    // caught too.
    testing::internal::CaptureStderr();
    {
        App app(optionsFor(file.string()));
        std::vector<Error> errors;
        app.database().write({"a"}, 1, [&](Error error) { errors.push_back(error); });
        app.database().read({"a"}, [&](Error error, const Snapshot&) { errors.push_back(error); });
        bench::HeardValues listener;
        app.database().addValueListener({"a"}, &listener);
        app.settle();
        // Each request gets its own answer, in the order asked; the listener is told through
        // OnCancelled and not through a value.
        EXPECT_EQ(errors, (std::vector<Error>{Error::Unavailable, Error::Unavailable}));
        EXPECT_EQ(listener.cancelled, (std::vector<Error>{Error::Unavailable}));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;

    // The Console reports by exception what the App reports through callbacks, and it too must
    // name the file.
    backend::Console console(file.string());
    try {
        console.set("a", "1");
        ADD_FAILURE() << "the console wrote to it";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(contentsOf(file), before);
    // SQLite keeps a -wal file beside a database that it works on in WAL mode; none may be left
    // next to a file that was refused.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}

// A game killed while it created the file leaves SQLite's header and not one table.
TEST(InterruptedStarts, LeaveAnEmptyDatabaseThatIsMadeAnewAndSeeded) {
    bench::ScratchFolder scratch;
    const fs::path file = scratch.path() / "gloptrix.db";
    sqlite3* first = nullptr;
    sqlite3_open(file.c_str(), &first);
    // Switching the journal mode makes SQLite write its header, so the file has a size but no
    // table, as the check below confirms. Whether a database is new therefore cannot be judged by
    // the file's size.
    sqlite3_exec(first, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(first);
    ASSERT_GT(fs::file_size(file), 0u);

    auto options = optionsFor(file.string());
    options.seed = R"({"Comment":{"R":1}})";
    App app(options);
    EXPECT_EQ(bench::readNow(app, {"Comment", "R"}).value(), backend::Value(1));
}

TEST(NewFiles, ThatTwoGamesCreateAtOnceAreSeededOnceAndServeBoth) {
    bench::ScratchFolder scratch;
    // Two starts meet at a different moment each time, so the race is run ten times, each on a
    // file that does not exist yet.
    for (int round = 0; round < 10; ++round) {
        const std::string file = (scratch.path() / fmt::format("new-{}.db", round)).string();
        auto options = optionsFor(file);
        options.seed = R"({"Comment":{"R":1}})";
        // Both threads share the options and only read them; each has an App of its own, like two
        // separate games.
        auto play = [&options](const char* key) {
            App app(options);
            EXPECT_EQ(bench::writeNow(app, {"Data", key}, key), Error::None) << key;
            // Both games overwrite the seeded 1 with 2. If the slower one seeded after the other's
            // write, the 1 could come back, which the last check looks for.
            bench::writeNow(app, {"Comment", "R"}, 2);
        };
        std::thread first(play, "first");
        std::thread second(play, "second");
        first.join();
        second.join();
        App reader(options);
        // Both games are finished by now, so the root must hold the keys "first" and "second" and
        // the written 2.
        const Snapshot root = bench::readNow(reader, {});
        EXPECT_EQ(root.child("Data").children().size(), 2u) << file;
        EXPECT_EQ(root.child("Comment").child("R").value(), backend::Value(2)) << "seeded again after a write";
    }
}

// A database holds every player's record: the one that a game or the console makes, and the files that SQLite keeps
// beside it, are their owner's alone, whatever the umask lets others have.
TEST(NewFiles, AreReadableAndWritableByTheirOwnerAlone) {
    bench::ScratchFolder scratch;
    // With 022 a file made with SQLite's usual mode 0644 would stay readable to others, so 600 can
    // only come from the backend's own care. The umask belongs to the whole process and is put
    // back at the end.
    const mode_t umaskBefore = ::umask(022);
    const auto expectOwnersAlone = [](const fs::path& file) {
        ASSERT_TRUE(fs::exists(file)) << file;
        // Compared as octal text, so that a failure reads as 644 against 600.
        EXPECT_EQ(fmt::format("{:o}", static_cast<unsigned>(fs::status(file).permissions())), "600") << file;
    };
    const fs::path game = scratch.path() / "gloptrix.db";
    {
        App app(optionsFor(game.string()));
        EXPECT_EQ(bench::writeNow(app, {"Data", "a"}, 1), Error::None);
        // Checked while the App is open, because SQLite removes the -wal and -shm files when the
        // last connection closes. The empty ending stands for the database itself.
        for (const char* beside : {"", "-wal", "-shm"})
            expectOwnersAlone(game.string() + beside);
    }
    const fs::path console = scratch.path() / "console.db";
    // The Console is a temporary and has closed the file before its permissions are read.
    backend::Console(console.string()).set("Data/a", "1");
    expectOwnersAlone(console);
    ::umask(umaskBefore);
}

// The first format kept no log of changes; such a database gains one and goes on.
TEST(OlderFiles, GainALogOfChangesAndKeepTheirTree) {
    bench::ScratchFolder scratch;
    const fs::path file = scratch.path() / "gloptrix.db";
    sqlite3* older = nullptr;
    sqlite3_open(file.c_str(), &older);
    // Builds the old format by hand, with the node table and one value but no table for changes.
    // The row's 3 must be readable after the upgrade.
    sqlite3_exec(older,
                 "PRAGMA journal_mode=WAL; PRAGMA application_id=1198289016; PRAGMA user_version=1;"
                 "CREATE TABLE node (path TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                 "INSERT INTO node VALUES ('Server/V/a', 1, 3)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(older);

    App first(optionsFor(file.string(), "first"));
    App second(optionsFor(file.string(), "second"));
    EXPECT_EQ(bench::readNow(first, {"Server", "V", "a"}).value(), backend::Value(3));
    bench::HeardValues listener;
    second.database().addValueListener({"Server", "V", "a"}, &listener);
    // Lets the listener hear the present value, 3, before the write. Otherwise it might hear only
    // the 4, and the count of two below would fail.
    second.settle();
    bench::writeNow(first, {"Server", "V", "a"}, 4);
    // The write came from another App, so the second one learns of it by looking into the database
    // for changes.
    second.catchUp();
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].value(), backend::Value(4));
}

TEST(Locations, ThatAreEmptyAreRefusedRatherThanKeptInAScratchFile) {
    testing::internal::CaptureStderr();
    {
        App app(optionsFor(""));
        // SQLite takes an empty name for a private temporary database that vanishes on closing, so
        // without a refusal this write would seem to succeed and be lost.
        EXPECT_EQ(bench::writeNow(app, {"a"}, 1), Error::Unavailable);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no database was named"), std::string::npos);
}

TEST(ReadOnlyFiles, AreNamedAndLeftAsTheyAre) {
    // Permission bits do not hold the superuser back, so the write below would go through.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write to any file";
    bench::ScratchFolder scratch;
    const fs::path file = scratch.path() / "gloptrix.db";
    {
        App app(optionsFor(file.string()));
        bench::writeNow(app, {"a"}, 1);
    }
    // Done after the first App has closed, as permissions are checked when a file is opened. The
    // owner keeps the right to read, so contentsOf still works.
    fs::permissions(file, fs::perms::owner_read);
    const std::string before = contentsOf(file);
    testing::internal::CaptureStderr();
    {
        App app(optionsFor(file.string()));
        EXPECT_EQ(bench::writeNow(app, {"a"}, 2), Error::Unavailable);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(file.string() + " is read-only"), std::string::npos) << said;
    // The refused 2 must not have reached the file, which still holds the first App's 1.
    EXPECT_EQ(contentsOf(file), before);
}

} // namespace
