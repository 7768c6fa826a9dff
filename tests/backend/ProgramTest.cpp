/*
 * Runs the built command-line programs through the shell, as a user would, and judges them by exit
 * status, printed text and the files they leave. The console tests share one scratch home between
 * calls, so a value set by one run is read back by the next. The load run is started once without
 * a database and once with one named, and the console then looks into the named one.
 */
#include "Bench.h"
#include "CommandRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Runs the operator's console as an operator would, arguments already quoted for the shell.
CommandRun console(const std::filesystem::path& home, const std::string& arguments) {
    // A missing program is reported by name and the command is run all the same, so the failures
    // that follow have their cause stated first.
    const auto program = std::filesystem::path(GLOPTRIX_BUILD_DIR) / "gloptrix-db";
    if (!std::filesystem::exists(program))
        ADD_FAILURE() << program << " is not built";
    // Standard error is folded into the output, so that the tests can check the wording of a
    // refusal and count its lines. The arguments go in unquoted, which leaves the quoting to the
    // caller.
    return runCommand(fmt::format("'{}' --home '{}' {} 2>&1", program.string(), home.string(), arguments));
}

TEST(OperatorConsole, PrintsJsonAndRefusesBadInputWithOneLineAndAFailingStatus) {
    bench::ScratchFolder home;
    EXPECT_EQ(console(home.path(), "set Server/V/a 5").status, 0);
    const CommandRun server = console(home.path(), "get Server/V");
    EXPECT_EQ(server.status, 0);
    EXPECT_EQ(server.output, "{\"a\":5}\n");

    // In turn: JSON that does not parse, a path with an empty key between its slashes, and a key
    // with a dot in it.
    const char* refused[] = {"set Server/V/a '{bad'", "set 'Server//a' 1", "get 'Name/a.b'"};
    for (const char* arguments : refused) {
        const CommandRun run = console(home.path(), arguments);
        EXPECT_EQ(run.status, 1) << arguments;
        EXPECT_TRUE(run.output.starts_with("gloptrix-db: ")) << run.output;
        EXPECT_EQ(std::ranges::count(run.output, '\n'), 1) << run.output;
    }
    // Asks only for a status other than 0, not for the 1 that the refusals above must give.
    EXPECT_NE(console(home.path(), "remove").status, 0) << "a missing PATH";
    // The value is still 5, so the refused set commands changed nothing.
    EXPECT_EQ(console(home.path(), "get Server/V").output, "{\"a\":5}\n");
    EXPECT_EQ(console(home.path(), "--help").status, 0);
}

// The load run makes up players and chat lines: they go to a throwaway database of its own, never to the player's
// default home, unless --db names a database; either way it says which it used.
TEST(LoadRun, RunsOnAThrowawayDatabaseUnlessOneIsNamedAndSaysWhich) {
    bench::ScratchFolder scratch;
    const auto bench = std::filesystem::path(GLOPTRIX_BUILD_DIR) / "gloptrix-bench";
    const auto errors = scratch.path() / "errors.txt";
    // Opens the file afresh at each call and reads its first line. The shell empties the file when
    // the second run starts, so that run's line is not mixed up with the first's.
    const auto said = [&] {
        std::ifstream stream(errors);
        std::string line;
        std::getline(stream, line);
        return line;
    };

    // With XDG_DATA_HOME unset, a default data folder would lie under HOME, here the scratch
    // folder. A stray one can then be looked for without touching the real home.
    const CommandRun throwaway =
        runCommand(fmt::format("env -u XDG_DATA_HOME HOME='{}' '{}' --players 3 --seconds 1 2>'{}'",
                               scratch.path().string(), bench.string(), errors.string()));
    EXPECT_EQ(throwaway.status, 0) << said();
    // The line breaks on both sides pin the whole line, so a count such as 05 or 0 at the end of a
    // longer name does not pass.
    EXPECT_NE(throwaway.output.find("\nlost_writes 0\n"), std::string::npos) << throwaway.output;
    const std::string prefix = "gloptrix-bench: the load runs on a throwaway database, removed when it ends: ";
    const std::string line = said();
    // Must stop the test on a mismatch: what follows the prefix is taken as the path, and cutting
    // a shorter line there would throw.
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    EXPECT_FALSE(std::filesystem::exists(line.substr(prefix.size()))) << line;
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / ".local")) << "the player's default home was left alone";

    // Without a home folder at all, on the database named.
    const auto named = scratch.path() / "load.db";
    // With neither variable set there is no home to fall back on, so success shows that the named
    // database is enough.
    const CommandRun onNamed =
        runCommand(fmt::format("env -u XDG_DATA_HOME -u HOME '{}' --db '{}' --players 3 --seconds 1 2>'{}'",
                               bench.string(), named.string(), errors.string()));
    EXPECT_EQ(onNamed.status, 0) << said();
    EXPECT_EQ(said(), "gloptrix-bench: the load runs on " + named.string());
    // The console reads the same file through --db and finds the load's own chat line, so the run
    // really wrote there and did not merely say so.
    EXPECT_NE(console(scratch.path(), fmt::format("--db '{}' get Chat/J_1", named.string())).output.find("[bench]"),
              std::string::npos);
}

} // namespace
