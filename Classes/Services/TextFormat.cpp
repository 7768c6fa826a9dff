#include "Services/TextFormat.h"

#include <fmt/printf.h>

#include <cctype>

namespace {

// The argument kind that a conversion letter takes, or nothing for a letter that no text of ours may use (%n, %p,
// and anything unknown).
std::optional<FormatArg::Kind> kindOfConversion(char letter) {
    switch (letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o':
    case 'c':
        return FormatArg::Kind::Int;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return FormatArg::Kind::Float;
    case 's':
        return FormatArg::Kind::Text;
    default:
        return std::nullopt;
    }
}

bool isFlag(char c) {
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool isLengthModifier(char c) {
    return c == 'h' || c == 'l' || c == 'L' || c == 'j' || c == 'z' || c == 't';
}

// The length of the conversion that starts at format[start] (a '%'), or 0 when it is malformed. Star widths and
// positional arguments count as malformed: the arguments would decide what is read.
std::size_t conversionLength(std::string_view format, std::size_t start) {
    std::size_t i = start + 1;
    while (i < format.size() && isFlag(format[i]))
        ++i;
    while (i < format.size() && isDigit(format[i]))
        ++i;
    if (i < format.size() && format[i] == '.') {
        ++i;
        while (i < format.size() && isDigit(format[i]))
            ++i;
    }
    while (i < format.size() && isLengthModifier(format[i]))
        ++i;
    if (i >= format.size())
        return 0;
    return i + 1 - start;
}

// Throws fmt::format_error for flags that do not suit the conversion ("%+s").
std::string formatOne(const std::string& conversion, const FormatArg& arg) {
    switch (arg.kind) {
    case FormatArg::Kind::Int:
        return fmt::sprintf(conversion, arg.integer);
    case FormatArg::Kind::Float:
        return fmt::sprintf(conversion, arg.real);
    case FormatArg::Kind::Text:
        return fmt::sprintf(conversion, arg.text);
    }
    return {};
}

} // namespace

std::optional<std::string> formatText(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t nextArg = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out.append(format.substr(i, percent - i));
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            out.push_back('%');
            i = percent + 2;
            continue;
        }
        const std::size_t length = conversionLength(format, percent);
        if (length == 0)
            return std::nullopt;
        const std::string conversion(format.substr(percent, length));
        const auto kind = kindOfConversion(conversion.back());
        if (!kind || nextArg >= args.size() || args[nextArg].kind != *kind)
            return std::nullopt;
        try {
            out.append(formatOne(conversion, args[nextArg]));
        } catch (const fmt::format_error&) {
            return std::nullopt;
        }
        ++nextArg;
        i = percent + length;
    }
    return out;
}
