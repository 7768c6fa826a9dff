// A game on the shared server rides out a restart of the server: its writes wait and land in order, and its listeners
// hear again.
#include "Bench.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

namespace {

using backend::App;
using backend::Error;
using backend::Value;
using bench::HeardValues;
using bench::readNow;
using bench::writeNow;

// What a restart does to the games of one database, without touching the others that tests run beside it: their
// connections end, and for a while no new one is let in.
void restartFor(const std::string& database) {
    const auto admin = bench::postgresAddress("postgres");
    EXPECT_TRUE(bench::psql(admin, fmt::format("ALTER DATABASE {} ALLOW_CONNECTIONS false", database)));
    EXPECT_TRUE(bench::psql(admin, fmt::format("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                               "WHERE datname = '{}'",
                                               database)));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(bench::psql(admin, fmt::format("ALTER DATABASE {} ALLOW_CONNECTIONS true", database)));
}

TEST(SharedServer, ARestartInMidPlayLosesNoWriteAndListenersHearAgain) {
    if (bench::postgresCluster().empty())
        GTEST_SKIP() << "no PostgreSQL cluster was given in GLOPTRIX_TEST_POSTGRES";
    const std::string database = bench::newPostgresDatabase();
    const std::string location = bench::postgresAddress(database);
    App game(bench::optionsFor(location, "game"));
    App other(bench::optionsFor(location, "other"));
    HeardValues room;
    other.database().addValueListener({"Chat", "J_1"}, &room);
    other.settle();

    constexpr int kTurns = 60;
    std::vector<Error> answers;
    std::thread restarting;
    for (int turn = 0; turn < kTurns; ++turn) {
        game.database().write({"Data", "n"}, turn, [&](Error error) { answers.push_back(error); });
        game.database().write({"Data", "t" + std::to_string(turn)}, turn);
        game.endTurn();
        game.pump();
        if (turn == kTurns / 3)
            restarting = std::thread([&] { restartFor(database); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    restarting.join();
    game.settle();
    EXPECT_EQ(answers, std::vector<Error>(kTurns, Error::None));
    EXPECT_EQ(readNow(game, {"Data", "n"}).value(), Value(kTurns - 1));
    EXPECT_EQ(readNow(game, {"Data"}).children().size(), static_cast<std::size_t>(kTurns + 1));

    writeNow(game, {"Chat", "J_1"}, "after the restart");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((room.heard.empty() || room.heard.back().value() != Value("after the restart")) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        other.pump();
    }
    ASSERT_FALSE(room.heard.empty());
    EXPECT_EQ(room.heard.back().value(), Value("after the restart"));
    EXPECT_TRUE(room.cancelled.empty());
}

} // namespace
