/*
 * Describes the host from what uname, the os-release files and the locale variables report. The
 * public functions read these sources and leave the parsing to languageOfLocale and
 * prettyNameOfOsRelease, which work on plain text. A source that gives nothing leads to the next
 * one, and in the end to an empty string or to kDefaultLanguage.
 */
#include "host/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {
namespace {

constexpr std::string_view kDefaultLanguage = "en";
constexpr std::array<const char*, 2> kOsReleaseFiles = {"/etc/os-release", "/usr/lib/os-release"};
constexpr std::array<const char*, 3> kLocaleVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};

std::string readFile(const char* file) {
    // A file that cannot be opened reads as empty text, which makes deviceSystemVersion go on to
    // the next file.
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// os-release values may be quoted, with backslash escapes inside the quotes.
std::string unquote(std::string_view value) {
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return std::string(value);
    std::string plain;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash drops out and the character after it is kept as it is. Directly before the
        // closing quote it has nothing to escape and stays.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        plain += value[i];
    }
    return plain;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string deviceModel() {
    utsname system{};
    if (uname(&system) != 0)
        return "";
    return std::string(system.sysname) + ' ' + system.machine;
}

std::string deviceSystemVersion() {
    for (const char* file : kOsReleaseFiles)
        if (std::string name = prettyNameOfOsRelease(readFile(file)); !name.empty())
            return name;
    utsname system{};
    if (uname(&system) != 0)
        return "";
    return std::string(system.sysname) + ' ' + system.release;
}

std::string deviceLanguage() {
    // The first variable that is set and not empty decides, even if it names no language: LC_ALL=C
    // beside LANG=de_DE gives "en".
    for (const char* variable : kLocaleVariables)
        if (const char* value = std::getenv(variable); value && *value)
            return languageOfLocale(value);
    return std::string(kDefaultLanguage);
}

std::string languageOfLocale(std::string_view locale) {
    std::string language;
    // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" gives "pt". "POSIX" becomes
    // "posix", five letters, and so falls back to the default.
    for (const char c : locale.substr(0, locale.find_first_of("_.@-")))
        language += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool wellFormed =
        (language.size() == 2 || language.size() == 3) && std::all_of(language.begin(), language.end(), isLetter);
    return wellFormed ? language : std::string(kDefaultLanguage);
}

std::string prettyNameOfOsRelease(std::string_view osRelease) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    std::istringstream lines{std::string(osRelease)};
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(kKey))
            return unquote(std::string_view(line).substr(kKey.size()));
    return "";
}

} // namespace host
