// What the two game programs take on their command lines beyond the home, and its checks.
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

// Parses the command line. Answers the exit status when the program should stop here: 0 after --help, and
// non-zero for a bad option, which is said in one line on standard error.
std::optional<int> parseCommandLine(CLI::App& program, int argc, char** argv);

} // namespace host
