// The operator's console as an operator runs it, on a home of its own.
#include "CommandRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Gives each test an empty home and removes it afterwards, so no database carries over from one
// test to the next.
class OperatorConsole : public ::testing::Test {
protected:
    OperatorConsole() {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the path, which is why it is cleared before use.
        home = std::filesystem::temp_directory_path() / fmt::format("gloptrix-console-{}", ::getpid());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
    }
    ~OperatorConsole() override { std::filesystem::remove_all(home); }

    /// The arguments are already quoted for the shell; the output holds standard output and error together.
    CommandRun run(const std::string& arguments) const {
        // The arguments go in without further quoting so that the shell splits them into words and
        // a '' arrives as an empty argument. Errors are merged into the output, so one string
        // shows whatever the console said.
        return runCommand(
            fmt::format("'{}/gloptrix-db' --home '{}' {} 2>&1", GLOPTRIX_BUILD_DIR, home.string(), arguments));
    }

    std::filesystem::path home;
};

TEST_F(OperatorConsole, AnEmptyPathReadsTheWholeTreeButNeverReplacesOrRemovesIt) {
    ASSERT_EQ(run("set Data/ABC123/B/T/l 12").status, 0);
    const std::string before = run("get ''").output;
    ASSERT_NE(before.find("\"ABC123\""), std::string::npos) << before;

    // Three ways to lose the whole tree: removing it, setting it to null and replacing it with an
    // empty object. Each must end with status 1 and a message of a single line.
    for (const char* arguments : {"remove ''", "set '' null", "set '' '{}'"}) {
        const CommandRun refused = run(arguments);
        EXPECT_EQ(refused.status, 1) << arguments;
        EXPECT_TRUE(refused.output.starts_with("gloptrix-db: ")) << refused.output;
        EXPECT_EQ(std::ranges::count(refused.output, '\n'), 1) << refused.output;
    }
    // The tree must read back exactly as before, which shows that the refusals came before any
    // change.
    EXPECT_EQ(run("get ''").output, before);
}

TEST_F(OperatorConsole, TheFirstSetOnAMachineWithoutAGameMakesTheHomeAndItsDatabaseForTheOwnerOnly) {
    // The fixture has already made the home, so it is removed to start from a machine that has
    // none.
    std::filesystem::remove_all(home);
    // The get has to come before the set, which creates the home and would hide whether a get does
    // so too.
    const CommandRun asked = run("get Server/V");
    EXPECT_EQ(asked.status, 1) << asked.output;
    EXPECT_NE(asked.output.find("there is no database here"), std::string::npos) << asked.output;
    EXPECT_FALSE(std::filesystem::exists(home)) << "a get makes nothing";

    const CommandRun set = run("set Server/V/a 5");
    ASSERT_EQ(set.status, 0) << set.output;
    EXPECT_EQ(run("get Server/V").output, "{\"a\":5}\n");
    // The mask keeps the read, write and execute bits of owner, group and others. The result must
    // equal owner read and write exactly, so one extra bit for anyone else fails.
    EXPECT_EQ(std::filesystem::status(home / "gloptrix.db").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

} // namespace
