// gloptrix [--size WxH] [--home DIR] [--db FILE|postgresql://...]: the game in its window.

#include "App/GameApplication.h"
#include "State/Version.h"
#include "host/ProgramOptions.h"
#include "host/WindowProgram.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <exception>

// Reads the window's size, the home and the database from the command line, then runs the game and
// ends with the status that the host answers. The parse fills home and window through references,
// so the folder and the location are asked for only after it.
int main(int argc, char** argv) {
    CLI::App program{"Gloptrix: bottles release Zorbies, pairs merge into grander ones, and every shelf earns gold.",
                     "gloptrix"};
    host::HomeOptions home;
    home.addTo(program);
    host::WindowOptions window;
    host::addSizeOption(program, window.size, "The window's size (default: as tall as the desktop allows)");
    if (const auto status = host::parseCommandLine(program, argc, argv, kAppVersion))
        return *status;

    // An exception here ends the program with status 1 before the game is built.
    try {
        window.homeFolder = home.homeFolder();
        window.databaseLocation = home.databaseLocation();
    } catch (const std::exception& error) {
        std::fputs(fmt::format("gloptrix: {}\n", error.what()).c_str(), stderr);
        return 1;
    }
    GameApplication game;
    return host::runInWindow(game, window);
}
