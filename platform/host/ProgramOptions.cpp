#include "host/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <cstdio>

namespace host {
namespace {

constexpr int kLargestSide = 16384;
// The status of a command line that cannot be run, as every Unix tool gives it.
constexpr int kUsageStatus = 2;

std::optional<int> side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestSide)
        return std::nullopt;
    return value;
}

// Every word the program may be run by, chosen or not.
std::vector<CLI::App*> wordsOf(CLI::App& program) {
    return program.get_subcommands([](const CLI::App*) { return true; });
}

// "get, set or remove".
std::string wordList(CLI::App& program) {
    std::string words;
    const auto commands = wordsOf(program);
    for (std::size_t index = 0; index < commands.size(); ++index)
        words += (index == 0 ? "" : index + 1 == commands.size() ? " or " : ", ") + commands[index]->get_name();
    return words;
}

// CLI11 names the arguments it did not expect last first; the line names them in the order they were given.
std::string notExpected(const std::vector<std::string>& arguments) {
    return fmt::format("The following {} not expected: {}", arguments.size() > 1 ? "arguments were" : "argument was",
                       fmt::join(arguments, " "));
}

// The problem in one line. A program run by words names the word or the option it does not know, or asks for a
// word; an argument missing after a word names the word.
std::string problemOf(CLI::App& program, const CLI::ParseError& error) {
    const auto chosen = program.get_subcommands();
    const bool takesWords = !wordsOf(program).empty();
    if (takesWords && chosen.empty()) {
        const auto left = program.remaining();
        if (left.empty())
            return fmt::format("a command is needed: {}", wordList(program));
        if (left.front().starts_with('-'))
            return notExpected(left);
        return fmt::format("unknown command \"{}\": give {}", left.front(), wordList(program));
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return notExpected(program.remaining(true));
    if (chosen.size() == 1 && dynamic_cast<const CLI::RequiredError*>(&error))
        return fmt::format("{}: {}", chosen.front()->get_name(), error.what());
    return error.what();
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
                    throw CLI::ValidationError(
                        "--size", fmt::format("expected WxH, each side a whole number from 1 to {} (e.g. 540x960), "
                                              "got \"{}\"",
                                              kLargestSide, text));
            },
            description)
        ->type_name("WxH");
}

std::optional<int> parseCommandLine(CLI::App& program, int argc, char** argv, const std::string& version) {
    program.set_version_flag("--version", fmt::format("{} {}", program.get_name(), version),
                             "Prints the program's name and version");
    try {
        program.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return program.exit(error);
        std::fputs(fmt::format("{}: {}\n", program.get_name(), problemOf(program, error)).c_str(), stderr);
        return kUsageStatus;
    }
}

} // namespace host
