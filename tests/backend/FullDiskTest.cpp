// A disk that fills during play: the changes wait in order, as while offline, and land once there is room again.
#include "Bench.h"
#include "SmallDisk.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <thread>

namespace {

using backend::App;
using backend::Error;
using backend::Value;
using bench::optionsFor;
using bench::readNow;
using bench::writeNow;

// Room for the database and a little more, so that a full disk is quick to reach and to free.
constexpr std::size_t kDiskBytes = 1 << 20;

// Text that no store can squeeze into less room than it takes, and more than any log kept beside the file holds.
std::string roomyText() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string text(256 * 1024, ' ');
    for (char& c : text)
        c = static_cast<char>(letter(random));
    return text;
}

// Gives the store's thread time to try the waiting turns, and delivers whatever came of it.
void letItTry(App& game) {
    game.endTurn();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    game.pump();
}

// Delivers the answers as they come until the condition holds, for ten seconds at most. Settling would not wait while
// the store finds no room, and it may not have tried again since room came back.
void deliverUntil(App& game, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        game.endTurn();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game.pump();
    }
}

void changesWaitForRoomAndLandInOrder(const std::string& location, const SmallDisk& disk) {
    App game(optionsFor(location));
    ASSERT_EQ(writeNow(game, {"B", "T", "l"}, 1), Error::None);

    testing::internal::CaptureStderr();
    disk.fill();
    std::vector<std::string> answers;
    const auto answer = [&answers](std::string what) {
        return [&answers, what](Error error) { answers.push_back(error == Error::None ? what : what + " failed"); };
    };
    game.database().write({"B", "T", "page"}, roomyText(), answer("page"));
    game.endTurn();
    game.database().write({"B", "T", "l"}, 2, answer("level"));
    game.database().read({"B", "T", "l"}, [&answers](Error, const backend::Snapshot& level) {
        answers.push_back(fmt::format("read {}", level.value().asInteger()));
    });
    letItTry(game);
    letItTry(game);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(answers.empty()) << answers.front();
    EXPECT_NE(said.find("no room"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "said once: " << said;

    game.settle();
    EXPECT_TRUE(answers.empty()) << "settling does not wait for room, nor does it lose what waits";

    disk.free();
    deliverUntil(game, [&answers] { return answers.size() == 3; });
    EXPECT_EQ(answers, (std::vector<std::string>{"page", "level", "read 2"}));
    EXPECT_EQ(writeNow(game, {"B", "T", "l"}, 3), Error::None) << "bought after the room came back";

    App reader(optionsFor(location, "reader"));
    EXPECT_EQ(readNow(reader, {"B", "T", "page"}).value(), Value(roomyText()));
    EXPECT_EQ(readNow(reader, {"B", "T", "l"}).value(), Value(3));
}

class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (!disk.mounted())
            GTEST_SKIP() << "a small disk of the test's own cannot be mounted here (it takes root)";
    }

    bench::ScratchFolder scratch;
    // Declared after the scratch folder, so that it is unmounted before the folder goes.
    SmallDisk disk{scratch.path() / "disk", kDiskBytes};
};

TEST_F(FullDisk, OnTheEmbeddedStoreChangesWaitForRoomAndLandInOrder) {
    changesWaitForRoomAndLandInOrder((disk.path() / "tree.db").string(), disk);
}

// Leaving waits a while for room: what fits when room comes back within it is saved, and the rest is named.
TEST_F(FullDisk, LeavingWaitsAWhileForRoomAndThenSaysWhatCouldNotBeSaved) {
    for (const bool roomComesBack : {true, false}) {
        const auto files = disk.path() / (roomComesBack ? "saved" : "lost");
        std::filesystem::create_directory(files);
        const std::string location = (files / "tree.db").string();
        auto game = std::make_unique<App>(optionsFor(location));
        writeNow(*game, {"B", "T", "l"}, 1);
        disk.fill();
        game->database().write({"B", "T", "l"}, 2);
        game->database().write({"B", "T", "page"}, roomyText());
        testing::internal::CaptureStderr();
        std::thread freeing([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            if (roomComesBack)
                disk.free();
        });
        game.reset();
        freeing.join();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("could not be saved") == std::string::npos, roomComesBack) << said;
        EXPECT_EQ(said.find("2 changes could not be saved") != std::string::npos, !roomComesBack) << said;

        disk.free();
        App reader(optionsFor(location, "reader"));
        EXPECT_EQ(readNow(reader, {"B", "T", "l"}).value(), Value(roomComesBack ? 2 : 1)) << roomComesBack;
        EXPECT_EQ(readNow(reader, {"B", "T", "page"}).exists(), roomComesBack);
        std::filesystem::remove_all(files);
    }
}

// The disk fills, a change waits, and the game is killed: what was saved before is whole, and play goes on.
TEST_F(FullDisk, AKillWhileChangesWaitForRoomLosesOnlyWhatWaited) {
    const std::string location = (disk.path() / "tree.db").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        App game(optionsFor(location));
        writeNow(game, {"B", "T", "l"}, 1);
        disk.fill();
        game.database().write({"B", "T", "page"}, roomyText());
        game.database().write({"B", "T", "l"}, 2);
        letItTry(game);
        const char done = 'k';
        if (::write(ready[1], &done, 1) != 1)
            std::_Exit(1);
        ::pause();
    }
    ::close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);

    disk.free();
    testing::internal::CaptureStderr();
    {
        App game(optionsFor(location));
        EXPECT_EQ(readNow(game, {"B", "T"}), backend::Snapshot("T", std::vector{backend::Snapshot("l", 1)}));
        EXPECT_EQ(writeNow(game, {"B", "T", "l"}, 4), Error::None);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the file is not damaged";
    App reader(optionsFor(location, "reader"));
    EXPECT_EQ(readNow(reader, {"B", "T", "l"}).value(), Value(4));
}

// The shared server keeps the tree in a tablespace of its own on the small disk, so that its writes meet the full
// disk itself, while its log of transactions stays where it was.
TEST_F(FullDisk, OnTheSharedServerChangesWaitForRoomAndLandInOrder) {
    const char* data = std::getenv("GLOPTRIX_TEST_POSTGRES_DATA");
    if (bench::postgresCluster().empty() || !data)
        GTEST_SKIP() << "no PostgreSQL cluster was given in GLOPTRIX_TEST_POSTGRES";
    struct stat cluster {};
    ASSERT_EQ(::stat(data, &cluster), 0);
    const auto space = disk.path() / "space";
    std::filesystem::create_directory(space);
    ASSERT_EQ(::chown(space.c_str(), cluster.st_uid, cluster.st_gid), 0);

    const std::string database = bench::newPostgresDatabase();
    const std::string tablespace = fmt::format("gloptrix_small_{}", ::getpid());
    const auto admin = bench::postgresAddress("postgres");
    ASSERT_TRUE(bench::psql(admin, fmt::format("CREATE TABLESPACE {} LOCATION '{}'", tablespace, space.string())));
    const auto moved =
        bench::psql(bench::postgresAddress(database), "ALTER TABLE gloptrix.node SET TABLESPACE " + tablespace);
    if (moved)
        changesWaitForRoomAndLandInOrder(bench::postgresAddress(database), disk);
    else
        ADD_FAILURE() << "the tree cannot be moved to the small disk";
    bench::psql(admin, fmt::format("DROP DATABASE {} WITH (FORCE)", database));
    EXPECT_TRUE(bench::psql(admin, "DROP TABLESPACE " + tablespace));
}

} // namespace
