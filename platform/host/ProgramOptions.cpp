#include "host/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cstdio>

namespace host {
namespace {

constexpr int kLargestSide = 16384;

std::optional<int> side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestSide)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<PixelSize> parsePixelSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto width = side(text.substr(0, cross));
    const auto height = side(text.substr(cross + 1));
    if (!width || !height)
        return std::nullopt;
    return PixelSize{*width, *height};
}

void addSizeOption(CLI::App& program, std::optional<PixelSize>& size, const std::string& description) {
    program
        .add_option_function<std::string>(
            "--size",
            [&size](const std::string& text) {
                size = parsePixelSize(text);
                if (!size)
                    throw CLI::ValidationError("--size", "expected WxH, e.g. 540x960, got \"" + text + "\"");
            },
            description)
        ->type_name("WxH");
}

std::optional<int> parseCommandLine(CLI::App& program, int argc, char** argv) {
    try {
        program.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return program.exit(error);
        std::fputs(fmt::format("{}: {}\n", program.get_name(), error.what()).c_str(), stderr);
        return error.get_exit_code();
    }
}

} // namespace host
