// The game in its desktop window: a resizable portrait window, the mouse as the finger, Esc as the back key,
// minimising as the background, and the frames drawn at the engine's rate. While minimised the program sleeps.
#pragma once

#include "host/Application.h"
#include "host/ProgramOptions.h"

#include <filesystem>
#include <optional>
#include <string>

namespace host {

struct WindowOptions {
    std::filesystem::path homeFolder;
    std::string databaseLocation;
    // The window's size in screen points; by default as tall as the desktop allows, at 9:16.
    std::optional<PixelSize> size;
};

// Runs until the window closes, an end signal arrives or the game ends itself, and answers the exit status. No
// display or a home that cannot be used is said on standard error, with a status of 1; changes that could not be
// saved likewise, with a status of 3.
int runInWindow(Application& game, const WindowOptions& options);

} // namespace host
