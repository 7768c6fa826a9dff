// The game without a window or a sound device, on a virtual clock, run by commands read from a script or standard
// input and answered one flushed line each on standard output: "ok", "ok JSON" or "error REASON". It acts only as
// a player (taps, drags, keys, the lifecycle) or an operator (the database, the link) could, and draws only for a
// screenshot.
#pragma once

#include "host/Application.h"
#include "host/ProgramOptions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace host {

struct DriverOptions {
    std::filesystem::path homeFolder;
    std::string databaseLocation;
    // Where get and set act, as the operator rather than the player; the game's own database when empty.
    std::string operatorDatabaseLocation;
    std::uint64_t seed = 0;
    // The screen in pixels.
    PixelSize size{1080, 1920};
    // Where the virtual clock starts, in seconds since 1970; the system's time when not given.
    std::optional<double> now;
    // Commands come from this file, where the first error ends the run; from standard input when empty.
    std::filesystem::path script;
};

// What only the game knows where to find, though a player or operator could see it: the player's id (what "$uid"
// stands for in database paths; empty while there is none) and the key of the popup open now.
struct DriverView {
    std::function<std::string()> playerId;
    std::function<std::optional<std::string>()> openPopup;
};

// Runs to the end of the commands and answers the exit status: 0; 1 after a script's first error or when the home
// cannot be used; 3 when changes could not be saved (both said on standard error).
int runDriver(Application& game, const DriverOptions& options, const DriverView& view);

} // namespace host
