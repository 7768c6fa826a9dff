#include "Bench.h"
#include "CommandRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace {

// Runs the operator's console as an operator would, arguments already quoted for the shell.
CommandRun console(const std::filesystem::path& home, const std::string& arguments) {
    const auto program = std::filesystem::path(GLOPTRIX_BUILD_DIR) / "gloptrix-db";
    if (!std::filesystem::exists(program))
        ADD_FAILURE() << program << " is not built";
    return runCommand(fmt::format("'{}' --home '{}' {} 2>&1", program.string(), home.string(), arguments));
}

TEST(OperatorConsole, PrintsJsonAndRefusesBadInputWithOneLineAndAFailingStatus) {
    bench::ScratchFolder home;
    EXPECT_EQ(console(home.path(), "set Server/V/a 5").status, 0);
    const CommandRun server = console(home.path(), "get Server/V");
    EXPECT_EQ(server.status, 0);
    EXPECT_EQ(server.output, "{\"a\":5}\n");

    const char* refused[] = {"set Server/V/a '{bad'", "set 'Server//a' 1", "get 'Name/a.b'"};
    for (const char* arguments : refused) {
        const CommandRun run = console(home.path(), arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_TRUE(run.output.starts_with("gloptrix-db: ")) << run.output;
        EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
    }
    EXPECT_NE(console(home.path(), "remove").status, 0) << "a missing PATH";
    EXPECT_EQ(console(home.path(), "get Server/V").output, "{\"a\":5}\n");
    EXPECT_EQ(console(home.path(), "--help").status, 0);
}

} // namespace
