/*
 * Checks Json and JsonParser from the outside, by building values or parsing text and then
 * comparing the dump, the typed readers, the validity flag and the error text. These can disagree
 * on purpose: a value can be invalid although the parser has no error, and the returned value need
 * not hold the first error. Numbers need care too, since a value can hold a full double while dump
 * and part of the parsing work in float precision.
 */
#include "Json/Json.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>
#include <utility>

namespace json98 {
namespace {

using namespace std::string_literals;
using Array = Json::Array;
using Object = Json::Object;
using Type = Json::Type;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A null dumps as empty text on its own but as null inside a container. Doubles are rounded to
// float on the way out, so 16777217, which is 2^24 + 1, appears as 16777216, and 1e39, above the
// float maximum of about 3.4e38, becomes null. Keys come out sorted.
TEST(Json, DumpsEachKindOfValue) {
    // The row ending in \xE2\x80 is a cut-off sequence that begins like the escaped U+2028; it
    // must pass through unchanged, without a match beyond the end of the string.
    const struct {
        Json value;
        Type type;
        std::string text;
    } cases[] = {
        {Json(), Type::Null, ""},
        {nullptr, Type::Null, ""},
        {static_cast<const char*>(nullptr), Type::Null, ""},
        {INT_MIN, Type::Integer, "-2147483648"},
        {0.1, Type::Double, "0.100000"},
        {16777217.0, Type::Double, "16777216.000000"},
        {-3.4028234e38, Type::Double, "-340282346638528859811704183484516925440.000000"},
        {kInfinity, Type::Double, "null"},
        {Array{1e39, -kInfinity, std::nan("")}, Type::Array, "[null,null,null]"},
        {true, Type::Boolean, "true"},
        {false, Type::Boolean, "false"},
        {"\\\"\b\f\n\r\t/", Type::String, R"("\\\"\b\f\n\r\t/")"},
        {"\0\x1F \x7F"s, Type::String, "\"\\u0000\\u001f \x7F\""},
        {"\u2028\u2029\u2027\xE2\x80", Type::String, "\"\\u2028\\u2029\u2027\xE2\x80\""},
        {Array(1), Type::Array, "[null]"},
        {Array{1, nullptr, "a", Array()}, Type::Array, R"([1,null,"a",[]])"},
        {Object{{"b", nullptr}, {"a", Object()}}, Type::Object, R"({"a":{},"b":null})"},
        {Object{{"a\":1,\"b\n", 2}}, Type::Object, R"({"a\":1,\"b\n":2})"},
    };
    for (const auto& [value, type, text] : cases) {
        EXPECT_EQ(value.type(), type) << text;
        EXPECT_EQ(value.dump(), text);
        EXPECT_TRUE(value.is_valid()) << text;
    }
}

// A plain cast of a double outside the int range is undefined in C++, so the edges count:
// 2147483648.0 is one above INT_MAX and must give INT_MAX, and NaN gives 0.
TEST(Json, IntegersTruncateAndSaturate) {
    const std::pair<double, int> cases[] = {
        {2.9, 2}, {-2.9, -2}, {2147483648.0, INT_MAX}, {-1e30, INT_MIN}, {kInfinity, INT_MAX}, {std::nan(""), 0},
    };
    for (const auto& [number, integer] : cases) {
        EXPECT_EQ(Json(number).int_value(), integer) << number;
        // long_value keeps to the int range too, even where long is wider.
        EXPECT_EQ(Json(number).long_value(), integer) << number;
    }
}

TEST(Json, FallbacksStandInForNullOnly) {
    const auto read = [](const Json& value) {
        return std::tuple(value.int_value(1), value.long_value(2), value.float_value(3), value.double_value(4),
                          value.bool_value(true), value.string_value("six"));
    };
    EXPECT_EQ(read(Json()), std::tuple(1, 2L, 3.0f, 4.0, true, "six"s));
    // A value of another type reads as zero, false or empty: the caller passed 1 as fallback and
    // still gets 0.
    EXPECT_EQ(read("text"), std::tuple(0, 0L, 0.0f, 0.0, false, "text"s));
    EXPECT_EQ(read(7.5), std::tuple(7, 7L, 7.5f, 7.5, false, ""s));
}

TEST(Json, WritingByKeyBuildsObjectsAndReadingDoesNot) {
    Json value = Object{{"old", 1}};
    value = nullptr;
    value["a"]["b"] = 3;
    // Without const, the brackets alone insert a null entry, so c appears in the dump and missing
    // does not.
    value["c"];
    EXPECT_TRUE(std::as_const(value)["missing"].is_null());
    EXPECT_EQ(value.dump(), R"({"a":{"b":3},"c":null})");
}

TEST(Json, WritingPastTheEndChangesNothing) {
    Json list = Array{1, 2};
    list[1] = 5;
    // Arrays do not grow by index. The write is dropped, and the reads below check that it does
    // not resurface at a later out-of-range access.
    list[2] = "lost";
    EXPECT_EQ(list.dump(), "[1,5]");
    EXPECT_TRUE(std::as_const(list)[2].is_null());
    EXPECT_TRUE(list[2].is_null());
    EXPECT_EQ(list[2].string_value(), "");
}

TEST(Json, FollowsPaths) {
    const Json root = Object{{"a", Object{{"b", 3}, {"", 4}}}, {"n", 1}, {"", Object{{"a", 5}}}};
    // An empty part is a key like any other: a/ looks up a and then the empty key, which gives 4.
    const std::pair<const char*, int> found[] = {{"a/b", 3}, {"n", 1}, {"a/", 4}, {"/a", 5}};
    for (const auto& [path, number] : found)
        EXPECT_EQ(root.JsonAtPath(path).int_value(), number) << path;

    // Failed paths must all return this one null object, hence the comparison of addresses. The
    // empty path fails although root has an empty key, and a//b fails because the empty key under
    // a holds the number 4.
    const Json& sharedNull = root["missing"];
    for (const char* path : {"", "n/b", "x/b", "a/x", "a/b/c", "a//b"})
        EXPECT_EQ(&root.JsonAtPath(path), &sharedNull) << path;
}

TEST(Json, AssignmentReplacesOnlyThePayloadInUse) {
    Json value = "text";
    value = 5;
    EXPECT_EQ(value.dump(), "5");
    // The number is now the type in use, but the earlier string stays stored and string_value
    // still returns it.
    EXPECT_EQ(value.string_value(), "text");
}

TEST(Json, CanBeAssignedItsOwnMemberOrItsOwner) {
    Json value = Json::parse(R"({"a":{"b":[[true]]}})");
    // The source lies inside the target, so it must be secured before the target gives up its old
    // contents.
    value = value["a"];
    // The brackets insert c as null before the copy is made, so the copy has a null c of its own.
    value["c"] = value;
    EXPECT_EQ(value.dump(), R"({"b":[[true]],"c":{"b":[[true]],"c":null}})");
    value = std::move(value["b"]);
    value = std::move(value[0]);
    EXPECT_EQ(value.dump(), "[true]");
}

TEST(Json, CopiesAreValidAndAssignmentKeepsTheTargetsFlag) {
    Json invalid = 1;
    invalid.set_valid(false);
    EXPECT_TRUE(Json(invalid).is_valid());

    Json target;
    target = invalid;
    EXPECT_TRUE(target.is_valid());
    // A plain number replaces the payload only and the flag stays false, unlike the parse results
    // in the next test.
    invalid = 2;
    EXPECT_FALSE(invalid.is_valid());
}

TEST(Json, AParseResultBringsItsFlagToTheCaller) {
    Json target;
    target = Json::parse("[");
    EXPECT_FALSE(target.is_valid());
    target = Json::parse("[]");
    EXPECT_TRUE(target.is_valid());

    Array results;
    results.push_back(Json::parse("["));
    // Exceeding the capacity forces a reallocation. A std::vector moves copyable elements there
    // only if their move constructor is noexcept; otherwise it copies them, and a copy would be
    // valid again.
    results.resize(results.capacity() + 1);
    EXPECT_FALSE(results.front().is_valid());
}

/// A locale whose decimal separator is a comma: an installed one where there is one, so that the C library's own
/// formatting and reading change too, else the classic locale with a comma for the streams.
std::locale commaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8"}) {
        try {
            return std::locale(name);
        } catch (const std::runtime_error&) {
        }
    }
    struct DecimalComma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    return std::locale(std::locale::classic(), new DecimalComma);
}

TEST(Json, IgnoresTheLocale) {
    const std::locale before = std::locale::global(commaLocale());
    // Parsing and dumping both have to happen while the comma locale is global; the old one
    // returns before the check is reported.
    const std::string dumped = Json::parse("[1.5,2,-2.5e-1,{\"a\":0.125}]").dump();
    std::locale::global(before);
    EXPECT_EQ(dumped, R"([1.500000,2.000000,-0.250000,{"a":0.125000}])");
}

TEST(JsonParser, ReadsDocuments) {
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "[]"},
        {"{}", "{}"},
        {"null", ""},
        {" \t[ true ,\r\nfalse, null, [ ] ] \n", "[true,false,null,[]]"},
        {R"({ "b" : [1], "a" : { } })", R"({"a":{},"b":[1.000000]})"},
        {R"({"a":"first","a":"last"})", R"({"a":"last"})"},
    };
    for (const auto& [text, dumped] : cases) {
        const Json value = Json::parse(text);
        EXPECT_TRUE(value.is_valid()) << text;
        EXPECT_EQ(value.dump(), dumped);
    }
}

// Whole numbers are exact up to 15 characters, sign included: 14 digits after a minus are kept, 15
// are rounded to float. A fraction or exponent means float at any length. Overflow to infinity and
// underflow to zero still count as valid.
TEST(JsonParser, ReadsShortWholeNumbersExactlyAndOthersInSinglePrecision) {
    const std::pair<const char*, double> cases[] = {
        {"0", 0},
        {"123", 123},
        {"123456789012345", 123456789012345.0},
        {"-12345678901234", -12345678901234.0},
        {"-123456789012345", -123456789012345.0f},
        {"12345678901234567", 12345678901234567.0f},
        {"16777217.0", 16777216},
        {"0.1", 0.1f},
        {"-2.5E+2", -250},
        {"1e-2", 0.01f},
        {"1e-40", 1e-40f},
        {"1e-99", 0},
        {"-1e39", -kInfinity},
    };
    for (const auto& [text, number] : cases) {
        const Json value = Json::parse(text);
        EXPECT_TRUE(value.is_valid()) << text;
        EXPECT_EQ(value.type(), Type::Double) << text;
        EXPECT_EQ(value.double_value(), number) << text;
    }
}

// Two adjacent surrogate escapes join into one four-byte character: D83D and DE00 give U+1F600. A
// surrogate without a partner right beside it is written as three bytes of its own.
TEST(JsonParser, ReadsStrings) {
    const std::pair<const char*, std::string> cases[] = {
        {R"("\b\f\n\r\t\"\\\/")", "\b\f\n\r\t\"\\/"},
        {"\"\x7F\xFF\"", "\x7F\xFF"},
        {R"("\u0000\u007f\u0080\u07FF\u0800\uffff")", "\0\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"s},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
        {R"("\uD800\uDBFF\uDFFF\uDC00")", "\xED\xA0\x80\xF4\x8F\xBF\xBF\xED\xB0\x80"},
        {R"("\uD83Dx\uDE00\n")", "\xED\xA0\xBDx\xED\xB8\x80\n"},
    };
    for (const auto& [text, bytes] : cases) {
        const Json value = Json::parse(text);
        EXPECT_TRUE(value.is_valid()) << text;
        EXPECT_EQ(value.string_value(), bytes) << text;
    }
}

// Characters are reported with their code, and the byte E2 shows as -30 because it is read as a
// signed char: 226 - 256. A literal is compared over its own length, so fals3hood is quoted as
// five characters.
TEST(JsonParser, AFailingStepReturnsItsMessage) {
    const std::pair<std::string, const char*> cases[] = {
        {"x", "expected value, got 'x' (120)"},
        {"\0"s, "expected value, got (0)"},
        {"\xE2", "expected value, got (-30)"},
        {"tru", "parse error: expected true, got tru"},
        {"fals3hood", "parse error: expected false, got fals3"},
        {"nil", "parse error: expected null, got nil"},
        {"01", "leading 0s not permitted in numbers"},
        {"-", "invalid (0) in number"},
        {"- 1", "invalid ' ' (32) in number"},
        {"1.e3", "at least one digit required in fractional part"},
        {"1e+", "at least one digit required in exponent"},
        {"\"a", "unexpected end of input in string"},
        {"\"a\\", "unexpected end of input in string"},
        {"\"a\n\"", "unescaped (10) in string"},
        {R"("\u12g4")", R"(bad \u escape: 12g4)"},
        {R"("\u-123")", R"(bad \u escape: -123)"},
        {R"("\u12)", R"(bad \u escape: 12)"},
        {R"("\x")", "invalid escape character 'x' (120)"},
        {"[1 2]", "expected ',' in list, got '2' (50)"},
        {"{1:2}", "expected '\"' in object, got '1' (49)"},
        {R"({"a":1,})", "expected '\"' in object, got '}' (125)"},
        {R"({"a" 1})", "expected ':' in object, got '1' (49)"},
        {R"({"a":1])", "expected ',' in object, got ']' (93)"},
    };
    for (const auto& [text, message] : cases) {
        JsonParser parser(text);
        const Json value = parser.parse();
        EXPECT_FALSE(value.is_valid()) << text;
        EXPECT_EQ(parser.error(), message);
        EXPECT_EQ(value.string_value(), message);
    }
}

// After [1,2 the list step still returns its own message, while error() keeps the earlier one
// about the end of input. A failure further inside can come back as a null, which dumps as empty
// text.
TEST(JsonParser, KeepsTheFirstErrorWhateverItReturns) {
    const struct {
        const char* text;
        const char* error;
        const char* dumped;
    } cases[] = {
        {"", "unexpected end of input", ""},
        {"[", "unexpected end of input", ""},
        {"[1, ", "unexpected end of input", ""},
        {"[1,2", "unexpected end of input", "\"expected ',' in list, got (0)\""},
        {"[1,]", "expected value, got ']' (93)", ""},
        {R"({"a)", "unexpected end of input in string", ""},
        {R"({"a":01})", "leading 0s not permitted in numbers", ""},
    };
    for (const auto& [text, error, dumped] : cases) {
        JsonParser parser(text);
        const Json value = parser.parse();
        EXPECT_FALSE(value.is_valid()) << text;
        EXPECT_EQ(parser.error(), error) << text;
        EXPECT_EQ(value.dump(), dumped) << text;
    }
}

// Leftover text is not a parse error, so a caller that needs the whole text to be JSON must look
// at is_valid() and not at failed().
TEST(JsonParser, TextAfterTheValueMakesItInvalidWithoutAnError) {
    JsonParser parser("true x");
    const Json value = parser.parse();
    EXPECT_TRUE(value.bool_value());
    EXPECT_FALSE(value.is_valid());
    EXPECT_FALSE(parser.failed());
}

TEST(JsonParser, LimitsNesting) {
    // Puts levels - 1 openings around an innermost []: three levels of lists give [[[]]]. The
    // deepest text accepted has 101 levels, the innermost included.
    const auto nested = [](std::size_t levels, const std::string& open, char close) {
        std::string text;
        for (std::size_t level = 1; level < levels; ++level)
            text += open;
        return text + "[]" + std::string(levels - 1, close);
    };
    for (const auto& [open, close] : {std::pair("[", ']'), std::pair(R"({"a":)", '}')}) {
        EXPECT_TRUE(Json::parse(nested(101, open, close)).is_valid()) << open;
        JsonParser parser(nested(102, open, close));
        EXPECT_FALSE(parser.parse().is_valid()) << open;
        EXPECT_EQ(parser.error(), "exceeded maximum nesting depth");
    }
}

} // namespace
} // namespace json98
