// A game on the shared server rides out the server's restart: its writes wait and land in order, and its listeners
// hear again.
#include "Bench.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using backend::App;
using backend::Error;
using backend::Value;
using bench::HeardValues;
using bench::readNow;
using bench::writeNow;

bool restartServer() {
    const auto script = std::filesystem::path(GLOPTRIX_SOURCE_DIR) / "scripts" / "postgres-test-cluster.sh";
    return std::system(fmt::format("'{}' restart", script.string()).c_str()) == 0;
}

TEST(SharedServer, ARestartInMidPlayLosesNoWriteAndListenersHearAgain) {
    if (bench::postgresCluster().empty() || !std::getenv("GLOPTRIX_TEST_POSTGRES_DATA"))
        GTEST_SKIP() << "no PostgreSQL cluster of our own was given in GLOPTRIX_TEST_POSTGRES";
    const std::string location = bench::postgresAddress(bench::newPostgresDatabase());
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
            restarting = std::thread([] { EXPECT_TRUE(restartServer()); });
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
