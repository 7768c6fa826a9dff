// Fills a text's printf conversions (%d, %s, %.1f, %%) with arguments, but only when they fit: every conversion has
// an argument of its kind, in order. A text that asks for more, for another kind, or for a width or position taken
// from the arguments does not fit, and nothing is formatted, so a text of the table can never read past what it was
// given. Arguments beyond the last conversion are ignored, as printf ignores them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct FormatArg {
    enum class Kind { Int, Float, Text };

    FormatArg(int value) : kind(Kind::Int), integer(value) {}
    FormatArg(double value) : kind(Kind::Float), real(value) {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}

    Kind kind;
    int integer = 0;
    double real = 0.0;
    std::string_view text;
};

// The formatted text, or nothing when the format does not fit the arguments.
std::optional<std::string> formatText(std::string_view format, std::span<const FormatArg> args);
