// What the host tells the backend before the game creates it.
#pragma once

#include <functional>
#include <string>

namespace backend {

struct Options {
    // A SQLite file, or a postgresql:// address.
    std::string location;

    std::string deviceSecret;
    std::string accountSecret;

    // The nodes that a new database starts with, as one JSON object; an existing database is never seeded again.
    std::string seed;

    // Seconds since 1970, which the embedded store's timestamps follow. Called on the main thread only; the system's
    // clock when empty.
    std::function<double()> clock = {};

    // Called, from any thread, when answers are waiting for App::pump. May be empty.
    std::function<void()> wake = {};
};

} // namespace backend
