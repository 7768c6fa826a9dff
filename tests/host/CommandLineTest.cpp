// Every program read its command line the same way: --version answers the game's version, and a line that cannot be
// run is one line on standard error naming the problem, with the status 2 and nothing else done.
#include "CommandRun.h"
#include "ScratchFolder.h"

#include "State/Version.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tests start the built programs as separate processes and judge them by status, output and
// the files they leave. run() sends standard error to a file in the scratch folder and errors()
// reads it back, so it answers for the latest run only. The home folder named to each program is
// never made by the tests, so its absence afterwards shows that a refused line or --version
// stopped before creating it.
constexpr const char* kPrograms[] = {"gloptrix", "gloptrix-drive", "gloptrix-db", "gloptrix-bench"};

class CommandLine : public ::testing::Test {
protected:
    // The program's standard output comes back; its standard error is kept for errors().
    CommandRun run(const std::string& program, const std::string& arguments) const {
        // The home goes ahead of the arguments, which the shell splits into words, so a caller
        // must quote a path itself. With /dev/null as input, a program that reads it meets the end
        // at once instead of waiting.
        return runCommand(fmt::format("'{}/{}' --home '{}' {} 2>'{}' </dev/null", GLOPTRIX_BUILD_DIR, program,
                                      (scratch.path() / "home").string(), arguments,
                                      (scratch.path() / "errors.txt").string()));
    }

    std::string errors() const {
        std::ifstream stream(scratch.path() / "errors.txt");
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    ScratchFolder scratch{"host"};
};

TEST_F(CommandLine, EveryProgramAnswersItsVersion) {
    for (const std::string program : kPrograms) {
        const CommandRun version = run(program, "--version");
        EXPECT_EQ(version.status, 0) << program << ": " << errors();
        EXPECT_EQ(version.output, fmt::format("{} {}\n", program, kAppVersion));
        EXPECT_FALSE(fs::exists(scratch.path() / "home")) << program << " did nothing else";
    }
}

TEST_F(CommandLine, ALineThatCannotBeRunIsOneLineNamingTheProblemAndStatusTwo) {
    struct Case {
        const char* program;
        const char* arguments;
        const char* named; // what the line must say
    };
    // A size needs both sides in range: 540 lacks the height, and 0x960 has a width of 0. Words
    // left over are repeated in the message: get takes Server/V, so Server/U Comment is what
    // remains.
    const Case cases[] = {
        {"gloptrix", "--colour red", "--colour"},
        {"gloptrix", "--size 540", "from 1 to 16384"},
        {"gloptrix-drive", "--size 0x960", "from 1 to 16384"},
        {"gloptrix-drive", "--seed x", "--seed"},
        {"gloptrix-db", "", "a command is needed: get, set or remove"},
        {"gloptrix-db", "list Server", "unknown command \"list\""},
        {"gloptrix-db", "set Server/V/a", "set: JSON is required"},
        {"gloptrix-db", "get Server --colour", "--colour"},
        {"gloptrix-db", "--colour red", "not expected: --colour red"},
        {"gloptrix-db", "get Server/V Server/U Comment", "not expected: Server/U Comment"},
        {"gloptrix-bench", "--size 540x960", "not expected: --size 540x960"},
        {"gloptrix-bench", "--players 0", "--players"},
    };
    for (const Case& line : cases) {
        const std::string what = fmt::format("{} {}", line.program, line.arguments);
        const CommandRun refused = run(line.program, line.arguments);
        const std::string said = errors();
        EXPECT_EQ(refused.status, 2) << what << ": " << said;
        EXPECT_EQ(refused.output, "") << what;
        EXPECT_TRUE(said.starts_with(fmt::format("{}: ", line.program))) << what << ": " << said;
        // Exactly one newline, so no usage text may follow the message.
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << what << ": " << said;
        EXPECT_NE(said.find(line.named), std::string::npos) << what << ": " << said;
        EXPECT_FALSE(fs::exists(scratch.path() / "home")) << what << " did nothing";
    }
}

TEST_F(CommandLine, TheConsoleTakesTheHomeAndTheDatabaseAfterItsWordsToo) {
    const std::string database = (scratch.path() / "console.db").string();
    // Set and get run as two processes, so the 5 read back must have gone through the file named
    // by --db. The second has nothing to find if the first fails, hence the assertion.
    ASSERT_EQ(run("gloptrix-db", fmt::format("set Server/V/a 5 --db '{}'", database)).status, 0) << errors();
    EXPECT_EQ(run("gloptrix-db", fmt::format("get Server/V --db '{}'", database)).output, "{\"a\":5}\n") << errors();
}

} // namespace
