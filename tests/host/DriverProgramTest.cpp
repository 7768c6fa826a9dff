// Drives the real gloptrix-drive program with small scripts in a home of its own.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Where every run's virtual clock starts.
constexpr const char* kNow = "1800000000";
// Seconds of play after which a launched game has loaded its record.
constexpr int kLoaded = 6;

std::string readFile(const fs::path& file) {
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class DriverProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "gloptrix-drive-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    struct Run {
        int status = -1;
        std::string out;
        std::string err;
    };

    // Runs the driver on the home with `arguments`, feeding `input` on standard input (or a script file).
    Run drive(const std::string& input, const std::string& arguments = {}, bool asScript = false) {
        return driveIn(folder / "home", input, arguments, asScript);
    }

    Run driveIn(const fs::path& home, const std::string& input, const std::string& arguments = {},
                bool asScript = false) {
        const fs::path commands = folder / "commands.txt";
        std::ofstream(commands) << input;
        const std::string command =
            fmt::format("{}/gloptrix-drive --home {} --now {} {} {} {} >{} 2>{}", GLOPTRIX_BUILD_DIR, home.string(),
                        kNow, arguments, asScript ? commands.string() : "", asScript ? "" : "<" + commands.string(),
                        (folder / "out.txt").string(), (folder / "err.txt").string());
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(folder / "out.txt"), readFile(folder / "err.txt")};
    }

    // Runs the driver in a long wait, ends it with the signal and checks that it closed as its window would, saving
    // the play.
    void endBySignal(int ending);

    // The play time that the home's saved record holds, in seconds.
    int savedPlaySeconds() {
        const Run asked = drive("get Data/$uid/B/T/pt\n");
        EXPECT_TRUE(asked.out.starts_with("ok ")) << asked.out << asked.err;
        return asked.out.starts_with("ok ") ? std::stoi(asked.out.substr(3)) : -1;
    }

    fs::path folder;
};

void DriverProgram::endBySignal(int ending) {
    SCOPED_TRACE(strsignal(ending));
    const std::string driver = std::string(GLOPTRIX_BUILD_DIR) + "/gloptrix-drive";
    const std::string home = (folder / "home").string();
    const int playedBefore = savedPlaySeconds();
    const fs::path answers = folder / "answers.txt";
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&files, input[1]);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, answers.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* arguments[] = {driver.c_str(), "--home", home.c_str(), "--now", kNow, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, driver.c_str(), &files, nullptr, const_cast<char**>(arguments), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    close(input[0]);

    // The record loads, then a wait far longer than the test is cut short by the signal.
    const std::string commands = fmt::format("wait {}\nwait 100000\n", kLoaded);
    ASSERT_EQ(write(input[1], commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    for (int attempt = 0; attempt < 100 && readFile(answers).empty(); ++attempt)
        usleep(50'000);
    usleep(100'000);
    kill(child, ending);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(input[1]);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(answers), "ok\nok\n");
    EXPECT_GE(savedPlaySeconds(), playedBefore + kLoaded) << "the play time was saved on leaving";
    EXPECT_EQ(drive("skip 1\n").out, "ok\n") << "the home is free again";
}

TEST_F(DriverProgram, AnswersEachCommandOnALine) {
    const Run run = drive("# starts on the first scene\n"
                          "wait 0.5\n"
                          "\n"
                          "skip 3600\n"
                          "expect shown ShareSheet == false\n"
                          "expect popup == null\n"
                          "set Test/value {\"b\": [true, 2.5], \"a\": \"x\"}\n"
                          "get Test/value\n"
                          "expect get Test/value == {\"a\": \"x\", \"b\": {\"0\": true, \"1\": 2.5}}\n"
                          "expect get Test/value/a == \"y\"\n"
                          "text Nowhere\n"
                          "shot " +
                          (folder / "frame.png").string() +
                          "\n"
                          "background\n"
                          "foreground\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ok\n"
                       "ok\n"
                       "ok\n"
                       "ok\n"
                       "ok\n"
                       "ok {\"a\":\"x\",\"b\":{\"0\":true,\"1\":2.5}}\n"
                       "ok\n"
                       "error expected \"y\", got \"x\"\n"
                       "error no node Nowhere\n"
                       "ok\n"
                       "ok\n"
                       "ok\n");

    // A PNG of the screen's pixels: the width and height stand big-endian at bytes 16 and 20.
    const std::string png = readFile(folder / "frame.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto number = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(number(16), 1080u);
    EXPECT_EQ(number(20), 1920u);
}

TEST_F(DriverProgram, TheDatabaseKeepsTheVirtualTime) {
    const Run run = drive("set Test/t {\".sv\": \"timestamp\"}\n"
                          "expect get Test/t == 1800000000000\n"
                          "skip 86400\n"
                          "set Test/t {\".sv\": \"timestamp\"}\n"
                          "expect get Test/t == 1800086400000\n");
    EXPECT_EQ(run.out, "ok\nok\nok\nok\nok\n") << run.err;
}

TEST_F(DriverProgram, AScriptEndsAtItsFirstErrorAndStandardInputGoesOn) {
    // Moving the clock runs no frames, so what the game does on a second launch cannot change the answers.
    const std::string commands = "skip 1\njump\nskip 1\n";
    const Run script = drive(commands, "", true);
    EXPECT_EQ(script.status, 1);
    EXPECT_EQ(script.out, "ok\nerror unknown command \"jump\"\n");

    const Run interactive = drive(commands);
    EXPECT_EQ(interactive.status, 0) << interactive.err;
    EXPECT_EQ(interactive.out, "ok\nerror unknown command \"jump\"\nok\n");
}

TEST_F(DriverProgram, KillEndsAtOnceAndTheDatabaseKeepsWhatWasSet) {
    const Run killed = drive("set Test/n 7\nkill\nwait 1\n");
    EXPECT_EQ(killed.status, 0) << killed.err;
    EXPECT_EQ(killed.out, "ok\nok\n");

    const Run after = drive("expect get Test/n == 7\n");
    EXPECT_EQ(after.out, "ok\n") << after.err;
}

TEST_F(DriverProgram, GetAndSetActOnTheOperatorsDatabaseWhenOneIsGiven) {
    const std::string game = (folder / "game.db").string();
    const std::string operatorDb = (folder / "operator.db").string();
    const Run both =
        drive("set Test/n 7\nexpect get Test/n == 7\n", fmt::format("--db {} --operator-db {}", game, operatorDb));
    EXPECT_EQ(both.out, "ok\nok\n") << both.err;

    EXPECT_EQ(drive("expect get Test/n == 7\n", "--db " + operatorDb).out, "ok\n");
    EXPECT_EQ(drive("expect get Test/n == null\n", "--db " + game).out, "ok\n") << "the game's own is untouched";
}

TEST_F(DriverProgram, OneGameAtATimeHoldsAHome) {
    const fs::path firstAnswers = folder / "first.txt";
    // The first driver waits on an open pipe, holding the home, until the test closes it.
    FILE* first = popen(fmt::format("{}/gloptrix-drive --home {} >{} 2>&1", GLOPTRIX_BUILD_DIR,
                                    (folder / "home").string(), firstAnswers.string())
                            .c_str(),
                        "w");
    ASSERT_NE(first, nullptr);
    std::fputs("wait 0.1\n", first);
    std::fflush(first);
    // Its first answer shows that it holds the home.
    for (int attempt = 0; attempt < 100 && readFile(firstAnswers).empty(); ++attempt)
        usleep(50'000);
    ASSERT_EQ(readFile(firstAnswers), "ok\n");

    const Run second = drive("wait 0.1\n");
    EXPECT_EQ(pclose(first), 0);
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another game is already running in this home"), std::string::npos) << second.err;
    EXPECT_EQ(second.out, "");
}

// SIGINT at the keyboard, SIGTERM from the system, SIGHUP when the terminal that started the game is closed.
TEST_F(DriverProgram, AnEndSignalClosesTheGameAsItsWindowWould) {
    // A player who has passed the title once: each launch loads the record and saves it on leaving.
    ASSERT_EQ(drive("wait 4\ntap Button_Start\nwait 1\nkill\n").out, "ok\nok\nok\nok\n");
    for (const int ending : {SIGTERM, SIGINT, SIGHUP})
        endBySignal(ending);
}

TEST_F(DriverProgram, AGameThatLeavesChangesUnsavedSaysSoAndEndsWithAFailure) {
    // A player who has passed the title once: the next launch loads the record and saves it on leaving.
    ASSERT_EQ(drive("wait 4\ntap Button_Start\nwait 1\nkill\n").out, "ok\nok\nok\nok\n");

    const Run offline = drive("wait 6\noffline\nwait 1\n");
    EXPECT_EQ(offline.out, "ok\nok\nok\n");
    EXPECT_EQ(offline.status, 3) << offline.err;
    const std::string said = fmt::format("gloptrix: {}: ", (folder / "home" / "gloptrix.db").string());
    EXPECT_TRUE(offline.err.starts_with(said) && offline.err.ends_with(" could not be saved\n")) << offline.err;

    const Run online = drive("wait 6\n");
    EXPECT_EQ(online.status, 0) << online.err;
    EXPECT_EQ(online.err, "");
}

TEST_F(DriverProgram, BadOptionsAndHomesAreOneLineAndAFailure) {
    const auto expectOneLineFailure = [](const Run& run, const std::string& what) {
        EXPECT_NE(run.status, 0) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_FALSE(run.err.empty()) << what;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
    };
    for (const std::string arguments : {"--size 0x5", "--size 540", "--seed x", "--colour red", "missing.txt"})
        expectOneLineFailure(drive("wait 0.1\n", arguments), arguments);

    std::ofstream(folder / "file") << "not a folder";
    expectOneLineFailure(driveIn(folder / "file", "wait 0.1\n"), "a file for a home");
}

} // namespace
