/*
 * Checks what becomes of requests while the store cannot take them: the game is offline, is killed
 * in the middle of a turn, or finds the SQLite file locked by another connection. Requests wait in
 * the order they were made, and their callbacks run once they have landed and the test delivers
 * the answers. Destroying the App is the last chance for waiting changes, and those that are lost
 * are counted on standard error. What really reached the store is read through another App on the
 * same location.
 */
#include "Bench.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace {

using backend::App;
using backend::Error;
using backend::Path;
using backend::Snapshot;
using backend::Value;
using bench::HeardValues;
using bench::optionsFor;
using bench::readNow;
using bench::writeNow;

class Link : public bench::StoreTest {};

INSTANTIATE_TEST_SUITE_P(Stores, Link, testing::ValuesIn(bench::storeBenches()), bench::benchName);

TEST_P(Link, WhileOfflineRequestsWaitInOrderAndListenersHearNothing) {
    App game(optionsFor(location, "game"));
    App other(optionsFor(location, "other"));
    HeardValues listener;
    game.database().addValueListener({"Chat", "J_1"}, &listener);
    // Delivers the first report, of a node that does not exist yet, so that the listener's count
    // stands at 1 before the game goes offline.
    game.settle();

    game.setOnline(false);
    EXPECT_FALSE(game.online());
    std::vector<std::string> answers;
    game.database().write({"B", "T", "l"}, 2, [&](Error) { answers.push_back("write"); });
    game.database().read({"B", "T", "l"}, [&](Error, const Snapshot& level) {
        answers.push_back("read " + std::to_string(level.value().asInteger()));
    });
    // Returns although two requests are still waiting: settling does not wait for the game to come
    // online again.
    game.settle();
    writeNow(other, {"Chat", "J_1"}, "said while away");
    // A report that wrongly got through would need a moment to arrive. Without the pause the
    // counts below could pass merely by being early.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game.settle();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(listener.heard.size(), 1u);
    // The other game sees no level, so the waiting write has not reached the store, not just gone
    // unanswered.
    other.catchUp();
    EXPECT_FALSE(readNow(other, {"B", "T", "l"}).exists());

    game.setOnline(true);
    game.catchUp();
    // The read was asked for after the write and must see its 2, though both were made offline. An
    // answer of 0 would mean that the read had overtaken the write.
    EXPECT_EQ(answers, (std::vector<std::string>{"write", "read 2"}));
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1].value(), Value("said while away"));
    EXPECT_EQ(readNow(other, {"B", "T", "l"}).value(), Value(2));
}

TEST_P(Link, LeavingSaysOnStandardErrorWhatCouldNotBeSaved) {
    testing::internal::CaptureStderr();
    {
        App game(optionsFor(location));
        game.setOnline(false);
        game.database().write({"B", "G", "g0"}, 100);
        game.database().write({"B", "G", "g1"}, 200);
        game.database().read({"B"}, {});
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("2 changes could not be saved"), std::string::npos) << said;
    App again(optionsFor(location));
    EXPECT_FALSE(readNow(again, {"B"}).exists());
}

// Each turn writes all of its keys with the turn's number; a kill at any moment must leave them all alike.
TEST_P(Link, AKillMidTurnLeavesNoneOfTheTurn) {
    constexpr int kKeys = 400;
    // The delays spread the kills over opening the store, the first turn and later turns. The rows
    // stay from one round to the next, while each child starts again at turn 1.
    for (const int delayMilliseconds : {5, 20, 45, 80}) {
        // No App is open in the parent at this point, and the child opens its own. A fork copies
        // only the calling thread, and an SQLite connection must not be carried across it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            App game(optionsFor(location));
            // Never ends, so the child cannot run on into the parent's half of the test. Only the
            // kill stops it.
            for (int turn = 1;; ++turn) {
                for (int key = 0; key < kKeys; ++key)
                    game.database().write({"B", "L", "l" + std::to_string(key)}, turn);
                game.endTurn();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMilliseconds));
        kill(child, SIGKILL);
        // Waits until the child is gone, and with it its hold on the store, before the reader
        // opens the same location.
        waitpid(child, nullptr, 0);

        App reader(optionsFor(location, "reader"));
        const Snapshot rows = readNow(reader, {"B", "L"});
        // Nothing there means that the kill came before the first turn landed, which is a proper
        // outcome too.
        if (!rows.exists())
            continue;
        // A turn cut in half would show either as fewer than 400 rows or, over an older turn, as
        // rows with two different numbers.
        ASSERT_EQ(rows.children().size(), static_cast<std::size_t>(kKeys)) << "after " << delayMilliseconds << " ms";
        const Value first = rows.children().front().value();
        for (const auto& row : rows.children())
            ASSERT_EQ(row.value(), first) << row.key() << " after " << delayMilliseconds << " ms";
    }
}

// Another program holds the file's write lock: the game's turns wait for it, in order, and then all land.
TEST(LinkOnSqlite, WhileTheDatabaseIsBusyRequestsWaitInOrder) {
    bench::ScratchFolder scratch;
    const std::string location = (scratch.path() / "busy.db").string();
    App game(optionsFor(location));
    writeNow(game, {"a"}, 0);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(location.c_str(), &holder), SQLITE_OK);
    sqlite3_stmt* journal = nullptr;
    sqlite3_prepare_v2(holder, "PRAGMA journal_mode", -1, &journal, nullptr);
    ASSERT_EQ(sqlite3_step(journal), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)), "wal") << "so that games share it";
    // An unfinished statement would make sqlite3_close refuse to close the connection further
    // down.
    sqlite3_finalize(journal);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take none until the first write,
    // and the game would not be held up.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::vector<std::string> answers;
    game.database().write({"a"}, 1, [&](Error error) { answers.push_back(error == Error::None ? "w1" : "failed"); });
    // Ends the first turn here, so that w1 waits in a turn of its own, and w2 waits with the read
    // in the next one.
    game.endTurn();
    game.database().write({"a"}, 2, [&](Error error) { answers.push_back(error == Error::None ? "w2" : "failed"); });
    game.database().read(
        {"a"}, [&](Error, const Snapshot& a) { answers.push_back("read " + std::to_string(a.value().asInteger())); });
    game.endTurn();
    // Long enough for the game to try and meet the lock, so that the empty answers show waiting
    // and not just slowness.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    game.pump();
    EXPECT_TRUE(answers.empty());

    // The holder wrote nothing, so rolling back only gives up the lock. Settling then brings all
    // three answers, and the read sees 2, the later write.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    game.settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"w1", "w2", "read 2"}));
}

TEST(LinkOnSqlite, LeavingWaitsForABusyDatabaseToSaveTheLastTurn) {
    bench::ScratchFolder scratch;
    const std::string location = (scratch.path() / "busy.db").string();
    auto game = std::make_unique<App>(optionsFor(location));
    writeNow(*game, {"B", "T", "pt"}, 0);

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(location.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock has to be released from another thread, because this one is held inside
    // game.reset() until the last turn is saved. From here on the holder belongs to that thread,
    // which also closes it.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    });
    game->database().write({"B", "T", "pt"}, 3600);
    testing::internal::CaptureStderr();
    game.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    // A thread must be joined before its object is destroyed, or the program is terminated. It
    // also makes sure that the holder is closed before the reader opens the file.
    release.join();
    EXPECT_EQ(said, "");
    App reader(optionsFor(location));
    EXPECT_EQ(readNow(reader, {"B", "T", "pt"}).value(), Value(3600));
}

} // namespace
