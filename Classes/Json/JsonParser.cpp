/*
 * Builds the value tree in one pass over the text, with position_ as the cursor that all the
 * parsing methods share. parseValue takes the next byte that is not whitespace and picks a method
 * by it; objects and arrays call it again one level deeper. Since that byte is already consumed,
 * numbers, literals and array items begin by stepping back one. The first error sets failed_,
 * which the containers test after each nested parse in order to stop at once.
 */
#include "Json/Escapes.h"
#include "Json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <utility>

namespace json98 {
namespace {

constexpr int kMaxDepth = 100;
// A double holds any whole number of 15 digits exactly. The length includes a minus sign, so a
// negative number has one digit less.
constexpr std::size_t kMaxExactNumberLength = 15;
constexpr std::size_t kCodeUnitDigits = 4;
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kWhitespace = " \r\n\t";

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

std::string describe(char byte) {
    // The signed cast makes bytes from 0x80 up negative on every platform, so they are shown by
    // number alone: 0xC3 gives (-61), while x gives 'x' (120).
    const int value = static_cast<signed char>(byte);
    const std::string number = '(' + std::to_string(value) + ')';
    return value < ' ' ? number : std::string{'\'', byte, '\'', ' '} + number;
}

/// Reads well-formed digits. A number too large for the type is an infinity, and one too small is a zero.
template <typename Real>
double readNumber(const std::string& digits) {
    std::istringstream stream(digits);
    // The global locale might expect a decimal comma.
    stream.imbue(std::locale::classic());
    Real number = 0;
    // On overflow the stream fails but leaves the largest finite value with the right sign, so
    // "-1e39" read as a float gives minus infinity.
    return stream >> number ? number : std::copysign(std::numeric_limits<Real>::infinity(), number);
}

std::optional<char32_t> readCodeUnit(std::string_view digits) {
    std::uint16_t unit = 0;
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16).ptr;
    // Conversion stops at the first byte that is not a hex digit, so both "00g1" and a text that
    // ends too early fall short of four.
    if (end - digits.data() != kCodeUnitDigits)
        return std::nullopt;
    return unit;
}

/// Gathers bytes and UTF-16 code units as UTF-8. A unit is held back until it is known whether the next completes a
/// surrogate pair with it; a lone surrogate is written as its own three bytes.
class Utf8Builder {
public:
    void addByte(char byte) {
        // A held unit came before this byte, so it has to be written first.
        flush();
        text_ += byte;
    }

    void addCodeUnit(char32_t unit) {
        if (isSurrogate(pending_, kHighSurrogates) && isSurrogate(unit, kLowSurrogates)) {
            // For D83D and DE00 this is 0x10000 + 0x3D * 0x400 + 0x200, which is 0x1F600.
            write(kFirstPairedCodePoint + (pending_ - kHighSurrogates) * kSurrogateCount + (unit - kLowSurrogates));
            pending_ = kNone;
        } else {
            flush();
            pending_ = unit;
        }
    }

    std::string finish() {
        flush();
        return std::move(text_);
    }

private:
    // Larger than any 16-bit unit, so even an escaped zero can be held back and told apart from
    // nothing.
    static constexpr char32_t kNone = std::numeric_limits<char32_t>::max();
    static constexpr char32_t kHighSurrogates = 0xD800;
    static constexpr char32_t kLowSurrogates = 0xDC00;
    static constexpr char32_t kSurrogateCount = 0x400;
    static constexpr char32_t kFirstPairedCodePoint = 0x10000;

    static bool isSurrogate(char32_t unit, char32_t first) { return unit >= first && unit < first + kSurrogateCount; }

    void flush() {
        if (pending_ != kNone)
            write(std::exchange(pending_, kNone));
    }

    void write(char32_t codePoint) {
        constexpr char32_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
        // Counts the continuation bytes, which also selects the lead bits. U+00E9 needs one: the
        // lead is 0xC0 | 3, or C3, and the loop adds 0x80 | 0x29, or A9.
        int following = (codePoint > 0x7F) + (codePoint > 0x7FF) + (codePoint > 0xFFFF);
        text_ += static_cast<char>(kLeadBits[following] | codePoint >> (6 * following));
        while (following-- > 0)
            text_ += static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F));
    }

    std::string text_;
    char32_t pending_ = kNone;
};

} // namespace

JsonParser::JsonParser(std::string_view text) : text_(text) {}

Json JsonParser::parse() {
    Json result = parseValue(0);
    // Whitespace after the value is allowed, so it is skipped before the test for leftover text.
    skipAllOf(kWhitespace);
    result.valid_ = !failed_ && atEnd();
    result.parseResult_ = true;
    return result;
}

Json JsonParser::parseValue(int depth) {
    // The outermost value has depth 0. The limit keeps the recursion, and the stack it uses, from
    // growing with the text.
    if (depth > kMaxDepth)
        return fail("exceeded maximum nesting depth");
    const char token = nextToken();
    // The flag is tested and not the token, since a zero byte in the text looks the same as the
    // end.
    if (failed_)
        return {};
    if (token == '-' || isDigit(token)) {
        --position_;
        return parseNumber();
    }
    switch (token) {
    case 't':
        return parseLiteral("true", true);
    case 'f':
        return parseLiteral("false", false);
    case 'n':
        return parseLiteral("null", nullptr);
    case '"':
        return parseString();
    case '{':
        return parseObject(depth);
    case '[':
        return parseArray(depth);
    default:
        return fail("expected value, got " + describe(token));
    }
}

Json JsonParser::parseObject(int depth) {
    Json::Object members;
    char token = nextToken();
    if (token == '}')
        return members;
    while (token == '"') {
        const Json key = parseString();
        // A failed key is still a string, holding the message, so only the flag tells it from a
        // real one.
        if (failed_)
            return {};
        if (token = nextToken(); token != ':')
            return fail("expected ':' in object, got " + describe(token));
        // Erased first, because assigning over a repeated key's value would leave its payload behind.
        members.erase(key.string_value());
        // The last of several equal keys wins: {"a":1,"a":2} keeps 2.
        members.emplace(key.string_value(), parseValue(depth + 1));
        if (failed_)
            return {};
        if (token = nextToken(); token == '}')
            return members;
        if (token != ',')
            return fail("expected ',' in object, got " + describe(token));
        token = nextToken();
    }
    // A comma before the closing brace ends up here. So does a text that stops early, but then the
    // message about its end is already kept.
    return fail("expected '\"' in object, got " + describe(token));
}

Json JsonParser::parseArray(int depth) {
    Json::Array items;
    if (nextToken() == ']')
        return items;
    while (true) {
        // Gives back the byte that was read to look for a closing bracket. At the end of the text
        // none was consumed, so this lands on an earlier byte, but failed_ is set by then and
        // parseValue returns without using it.
        --position_;
        items.push_back(parseValue(depth + 1));
        if (failed_)
            return {};
        const char token = nextToken();
        if (token == ']')
            return items;
        if (token != ',')
            return fail("expected ',' in list, got " + describe(token));
        // In [1,] this takes the bracket, which parseValue then rejects as no value.
        nextToken();
    }
}

Json JsonParser::parseLiteral(const std::string& literal, Json value) {
    --position_;
    const std::string found = text_.substr(position_, literal.size());
    // What follows the word is not looked at here: "truex" reads as true, and the x is left for
    // the caller to stumble on.
    if (found != literal)
        return fail("parse error: expected " + literal + ", got " + found);
    position_ += literal.size();
    return value;
}

Json JsonParser::parseNumber() {
    const std::size_t start = position_;
    skipOneOf("-");
    // A leading zero has to stand alone, so 0.5 passes and 01 does not.
    if (skipOneOf("0")) {
        if (isDigit(peek()))
            return fail("leading 0s not permitted in numbers");
    } else if (!skipAllOf(kDigits)) {
        return fail("invalid " + describe(peek()) + " in number");
    }

    const std::size_t wholeEnd = position_;
    if (skipOneOf(".") && !skipAllOf(kDigits))
        return fail("at least one digit required in fractional part");
    if (skipOneOf("eE")) {
        skipOneOf("+-");
        if (!skipAllOf(kDigits))
            return fail("at least one digit required in exponent");
    }

    const std::string digits = text_.substr(start, position_ - start);
    // Unmoved since wholeEnd means no fraction and no exponent. So 16777217 stays exact, while
    // 16777217.0 goes through a float and becomes 16777216.
    const bool exact = position_ == wholeEnd && digits.size() <= kMaxExactNumberLength;
    return exact ? readNumber<double>(digits) : readNumber<float>(digits);
}

Json JsonParser::parseString() {
    Utf8Builder string;
    while (!atEnd()) {
        const char byte = text_[position_++];
        if (byte == '"')
            return string.finish();
        if (isControl(byte))
            return fail("unescaped " + describe(byte) + " in string");
        if (byte != '\\') {
            string.addByte(byte);
            continue;
        }
        // A backslash as the last byte has no letter to read, so it counts as an unfinished
        // string.
        if (atEnd())
            break;

        const char letter = text_[position_++];
        if (letter == 'u') {
            // May come out shorter than four at the end of the text, which readCodeUnit refuses.
            const std::string digits = text_.substr(position_, kCodeUnitDigits);
            const auto unit = readCodeUnit(digits);
            if (!unit)
                return fail("bad \\u escape: " + digits);
            string.addCodeUnit(*unit);
            position_ += kCodeUnitDigits;
        } else if (const auto escape = kEscapeLetters.find(letter); escape != std::string_view::npos) {
            string.addByte(kEscapedBytes[escape]);
        } else if (letter == '/') {
            // JSON lets a slash be escaped, though the serialiser writes it plain.
            string.addByte(letter);
        } else {
            return fail("invalid escape character " + describe(letter));
        }
    }
    return fail("unexpected end of input in string");
}

Json JsonParser::fail(std::string message) {
    // Later failures on the way out do not replace the first message.
    if (!std::exchange(failed_, true))
        error_ = message;
    return message;
}

bool JsonParser::skipOneOf(std::string_view bytes) {
    // At the end peek gives a zero byte, which is in none of the lists passed here, so the cursor
    // cannot run past the text.
    const bool found = bytes.find(peek()) != std::string_view::npos;
    if (found)
        ++position_;
    return found;
}

bool JsonParser::skipAllOf(std::string_view bytes) {
    const std::size_t start = position_;
    // When all the rest matches, the search finds nothing and the cursor goes to the end.
    position_ = std::min(text_.find_first_not_of(bytes, start), text_.size());
    return position_ > start;
}

char JsonParser::nextToken() {
    skipAllOf(kWhitespace);
    if (atEnd()) {
        fail("unexpected end of input");
        return '\0';
    }
    return text_[position_++];
}

} // namespace json98
