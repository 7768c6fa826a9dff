/*
 * Turns a value into compact JSON text by recursion. The type picks the writer, and the writers
 * for arrays and objects call back into the same switch for whatever they hold. They all append to
 * one string passed down by reference, so no partial texts are joined afterwards.
 */
#include "Json/Escapes.h"
#include "Json/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace json98 {
namespace {

constexpr int kDecimals = 6;
// These two characters are legal inside a JSON string, but older JavaScript engines end a line at
// them inside a string literal.
constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";

void writeValue(const Json& value, std::string& out);

void writeFloat(float number, std::string& out) {
    // A number beyond the float range (parsed from "1e39", say) has no JSON text; null keeps the document readable.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // With a sign, the point and six decimals that makes at most 47 characters, so the result
    // needs no check for a full buffer.
    std::array<char, 64> digits{}; // The largest float has 39 digits before the point.
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), number, std::chars_format::fixed, kDecimals);
    // No terminating zero is written, so the end pointer gives the length.
    out.append(digits.data(), written.ptr);
}

void writeByte(char byte, std::string& out) {
    // Looked up before the control test, because a newline is a control byte too: it stands at
    // place 4 of both lists and becomes a backslash and "n".
    if (const auto escape = kEscapedBytes.find(byte); escape != std::string_view::npos) {
        out += {'\\', kEscapeLetters[escape]};
    } else if (isControl(byte)) {
        // Room for six characters and the zero that snprintf adds.
        std::array<char, sizeof "\\u0000"> code{};
        std::snprintf(code.data(), code.size(), "\\u%04x", static_cast<unsigned char>(byte));
        out += code.data();
    } else {
        out += byte;
    }
}

void writeString(std::string_view text, std::string& out) {
    out += '"';
    while (!text.empty()) {
        // Each separator is three bytes long, so it has to be recognised before the bytes are
        // taken singly.
        if (text.starts_with(kLineSeparator)) {
            out += "\\u2028";
            text.remove_prefix(kLineSeparator.size());
        } else if (text.starts_with(kParagraphSeparator)) {
            out += "\\u2029";
            text.remove_prefix(kParagraphSeparator.size());
        } else {
            writeByte(text.front(), out);
            text.remove_prefix(1);
        }
    }
    out += '"';
}

void writeArray(const Json::Array& items, std::string& out) {
    out += '[';
    const char* separator = "";
    for (const Json& item : items) {
        // The exchange yields the empty text for the first item and a comma from then on, so no
        // comma trails.
        out += std::exchange(separator, ",");
        writeValue(item, out);
    }
    out += ']';
}

void writeObject(const Json::Object& members, std::string& out) {
    out += '{';
    const char* separator = "";
    // The map is sorted, so members come out in key order, not in the order they were added.
    for (const auto& [key, member] : members) {
        out += std::exchange(separator, ",");
        writeString(key, out);
        out += ':';
        writeValue(member, out);
    }
    out += '}';
}

void writeValue(const Json& value, std::string& out) {
    switch (value.type()) {
    case Json::Type::Null:
        out += "null";
        break;
    case Json::Type::Integer:
        out += std::to_string(value.int_value());
        break;
    case Json::Type::Double:
        // Parsed numbers are all doubles, so a 5 that was read from text is written back as
        // 5.000000.
        writeFloat(value.float_value(), out);
        break;
    case Json::Type::Boolean:
        out += value.bool_value() ? "true" : "false";
        break;
    case Json::Type::String:
        writeString(value.string_value(), out);
        break;
    case Json::Type::Array:
        writeArray(value.array_items(), out);
        break;
    case Json::Type::Object:
        writeObject(value.object_items(), out);
        break;
    }
}

} // namespace

std::string Json::dump() const {
    std::string out;
    // Only the outermost null is left out; one inside an array still gives [null].
    if (!is_null())
        writeValue(*this, out);
    return out;
}

} // namespace json98
