// What the programs take on their command lines beyond the home, and how they are read.
#pragma once

#include "host/HomeOptions.h"

#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace host {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// "WxH" with both whole numbers from 1 to 16384.
std::optional<PixelSize> parsePixelSize(std::string_view text);

// Adds --size WxH to the program; the value is checked as it is parsed.
void addSizeOption(CLI::App& program, std::optional<PixelSize>& size, const std::string& description);

// Parses the command line, answering --help and --version (the program's name and `version`). Answers the exit
// status when the program should stop here: 0 after those two, and 2 for a command line that cannot be run, whose
// problem is said in one line on standard error.
std::optional<int> parseCommandLine(CLI::App& program, int argc, char** argv, const std::string& version);

} // namespace host
