// The operator's console as an operator runs it, on a home of its own.
#include "CommandRun.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class OperatorConsole : public ::testing::Test {
protected:
    OperatorConsole() {
        home = std::filesystem::temp_directory_path() / fmt::format("gloptrix-console-{}", ::getpid());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
    }
    ~OperatorConsole() override { std::filesystem::remove_all(home); }

    /// The arguments are already quoted for the shell; the output holds standard output and error together.
    CommandRun run(const std::string& arguments) const {
        return runCommand(
            fmt::format("'{}/gloptrix-db' --home '{}' {} 2>&1", GLOPTRIX_BUILD_DIR, home.string(), arguments));
    }

    std::filesystem::path home;
};

TEST_F(OperatorConsole, AnEmptyPathReadsTheWholeTreeButNeverReplacesOrRemovesIt) {
    ASSERT_EQ(run("set Data/ABC123/B/T/l 12").status, 0);
    const std::string before = run("get ''").output;
    ASSERT_NE(before.find("\"ABC123\""), std::string::npos) << before;

    for (const char* arguments : {"remove ''", "set '' null", "set '' '{}'"}) {
        const CommandRun refused = run(arguments);
        EXPECT_EQ(refused.status, 1) << arguments;
        EXPECT_TRUE(refused.output.starts_with("gloptrix-db: ")) << refused.output;
        EXPECT_EQ(std::ranges::count(refused.output, '\n'), 1) << refused.output;
    }
    EXPECT_EQ(run("get ''").output, before);
}

} // namespace
