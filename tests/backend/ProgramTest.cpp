#include "Bench.h"

#include <fmt/format.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

struct Outcome {
    int status;
    std::string output; // standard output and standard error together
};

// Runs the operator's console as an operator would, arguments already quoted for the shell.
Outcome console(const std::filesystem::path& home, const std::string& arguments) {
    const auto program = std::filesystem::path(GLOPTRIX_BUILD_DIR) / "gloptrix-db";
    if (!std::filesystem::exists(program))
        ADD_FAILURE() << program << " is not built";
    const std::string command = fmt::format("'{}' --home '{}' {} 2>&1", program.string(), home.string(), arguments);
    Outcome run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(OperatorConsole, PrintsJsonAndRefusesBadInputWithOneLineAndAFailingStatus) {
    bench::ScratchFolder home;
    EXPECT_EQ(console(home.path(), "set Server/V/a 5").status, 0);
    const Outcome server = console(home.path(), "get Server/V");
    EXPECT_EQ(server.status, 0);
    EXPECT_EQ(server.output, "{\"a\":5}\n");

    const char* refused[] = {"set Server/V/a '{bad'", "set 'Server//a' 1", "get 'Name/a.b'"};
    for (const char* arguments : refused) {
        const Outcome run = console(home.path(), arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_TRUE(run.output.starts_with("gloptrix-db: ")) << run.output;
        EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
    }
    EXPECT_NE(console(home.path(), "remove").status, 0) << "a missing PATH";
    EXPECT_EQ(console(home.path(), "get Server/V").output, "{\"a\":5}\n");
    EXPECT_EQ(console(home.path(), "--help").status, 0);
}

} // namespace
