// The escapes of one letter, shared by the serialiser and the parser. Each byte of the first list is written as a
// backslash and the letter at the same place in the second.
#pragma once

#include <string_view>

namespace json98 {

inline constexpr std::string_view kEscapedBytes = "\\\"\b\f\n\r\t";
inline constexpr std::string_view kEscapeLetters = "\\\"bfnrt";

/// Whether the byte is one that a string may hold only as an escape, whatever the signedness of char.
constexpr bool isControl(char byte) {
    return static_cast<unsigned char>(byte) < ' ';
}

} // namespace json98
