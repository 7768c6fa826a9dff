// gloptrix-drive [--seed N] [--size WxH] [--now UNIX_SECONDS] [--home DIR] [--db FILE|postgresql://...]
//                [--operator-db FILE|postgresql://...] [SCRIPT]:
// the game without a window or a sound device, driven by commands, for tests and screenshots.

#include "App/DriverView.h"
#include "App/GameApplication.h"
#include "State/Version.h"
#include "host/DriverProgram.h"
#include "host/ProgramOptions.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <exception>

// Turns the command line into driver options and hands them, with the game, to the host's driver,
// whose result is the exit status. CLI11 keeps references to the bound variables and fills them
// during the parse, so they are declared before it and read only afterwards. A status answered by
// the parse ends the program before the game is built.
int main(int argc, char** argv) {
    CLI::App program{"Runs Gloptrix without a window on a virtual clock, driven by commands from SCRIPT or standard "
                     "input; each is answered \"ok\", \"ok JSON\" or \"error REASON\" on one line.",
                     "gloptrix-drive"};
    host::HomeOptions home;
    home.addTo(program);
    host::DriverOptions options;
    std::optional<host::PixelSize> size;
    program.add_option("--seed", options.seed, "The seed of the game's random numbers (default: 0)");
    host::addSizeOption(program, size, "The screen in pixels (default: 1080x1920)");
    program.add_option("--now", options.now, "Where the virtual clock starts (default: the time now)")
        ->type_name("UNIX_SECONDS");
    program
        .add_option("--operator-db", options.operatorDatabaseLocation,
                    "The database that get and set use, as the operator (default: the --db value)")
        ->type_name("FILE|postgresql://...");
    std::string script;
    program.add_option("SCRIPT", script, "Commands to run; the first error ends the run with status 1")
        ->check(CLI::ExistingFile);
    if (const auto status = host::parseCommandLine(program, argc, argv, kAppVersion))
        return *status;

    // An exception while the home or the database is worked out becomes one line on standard error
    // and status 1, before any game exists.
    try {
        options.homeFolder = home.homeFolder();
        options.databaseLocation = home.databaseLocation();
    } catch (const std::exception& error) {
        std::fputs(fmt::format("gloptrix-drive: {}\n", error.what()).c_str(), stderr);
        return 1;
    }
    // Without --size the optional is empty, so the size that the options began with stays.
    options.size = size.value_or(options.size);
    // Still empty when no SCRIPT was named.
    options.script = script;
    GameApplication game;
    return host::runDriver(game, options, DriverView::make());
}
