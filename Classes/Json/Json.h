// The game's own JSON value, with a compact serialiser and a strict parser. It depends on nothing but the standard
// library, throws no errors of its own, and reads and writes the same text in every locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace json98 {

/// A null, number, boolean, string, array or object. The accessors do not test the type and never convert between
/// types; a lookup that finds nothing gives a null.
class Json {
public:
    enum class Type : std::int32_t { Null, Integer, Double, Boolean, String, Array, Object };
    using Array = std::vector<Json>;
    using Object = std::map<std::string, Json>;

    Json();
    Json(std::nullptr_t);
    Json(int value);
    Json(double value);
    Json(bool value);
    Json(std::string value);
    Json(const char* value);
    Json(Array items);
    Json(Object members);

    /// A copy is always valid; a move keeps the flag.
    Json(const Json& other);
    Json(Json&& other) noexcept;
    /// Assignment takes the type and the payload that this type uses, and leaves the target's valid flag alone.
    /// Only the result of a parse, moved in, brings its flag along.
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;
    virtual ~Json();

    /// The result is valid only if the whole text is one JSON value. JsonParser also tells what was wrong.
    static Json parse(std::string_view text);
    /// The text without any spaces. A double has the six decimals of its float; a null on its own is the empty text.
    std::string dump() const;

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_valid() const { return valid_; }
    void set_valid(bool valid) { valid_ = valid; }

    /// Both truncate to 32 bits and saturate at the ends of that range. NaN gives 0.
    int int_value() const;
    long long_value() const { return int_value(); }
    float float_value() const { return static_cast<float>(number_); }
    double double_value() const { return number_; }
    bool bool_value() const;
    const std::string& string_value() const { return text_; }
    const Array& array_items() const { return array_; }
    const Object& object_items() const { return object_; }

    /// The fallback stands in for a null, and for nothing else.
    int int_value(int fallback) const { return is_null() ? fallback : int_value(); }
    long long_value(long fallback) const { return is_null() ? fallback : long_value(); }
    float float_value(float fallback) const { return is_null() ? fallback : float_value(); }
    double double_value(double fallback) const { return is_null() ? fallback : double_value(); }
    bool bool_value(bool fallback) const { return is_null() ? fallback : bool_value(); }
    std::string string_value(const std::string& fallback) const { return is_null() ? fallback : text_; }

    /// Past the end there is a null, and whatever is written to it is thrown away.
    const Json& operator[](std::size_t index) const;
    Json& operator[](std::size_t index);
    const Json& operator[](const std::string& key) const;
    /// Turns a null into an empty object, and adds a missing member as a null.
    Json& operator[](const std::string& key);
    /// The member reached by keys joined with "/".
    const Json& JsonAtPath(std::string_view path) const;

private:
    friend class JsonParser;

    void setBoolean(bool value);
    template <typename Source>
    void takeValue(Source&& source);

    double number_ = 0; // A boolean lives in its first byte.
    std::string text_;
    Array array_;
    Object object_;
    Type type_ = Type::Null;
    bool valid_ = true;
    bool parseResult_ = false;
};

/// Reads one JSON text by recursive descent, at most 100 levels deep, and keeps the message of the first error.
/// Every number becomes a double: a short whole one exactly, any other by way of single precision.
class JsonParser {
public:
    explicit JsonParser(std::string_view text);

    /// After a failure the result is not valid, and is a null or a string holding a message. Text left over after the
    /// value also makes it not valid, though the parser has not failed.
    Json parse();

    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    Json parseValue(int depth);
    Json parseObject(int depth);
    Json parseArray(int depth);
    Json parseLiteral(const std::string& literal, Json value);
    Json parseNumber();
    Json parseString();
    Json fail(std::string message);

    bool atEnd() const { return position_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[position_]; }
    bool skipOneOf(std::string_view bytes);
    bool skipAllOf(std::string_view bytes);
    char nextToken();

    std::size_t position_ = 0;
    std::string text_;
    std::string error_;
    bool failed_ = false;
};

} // namespace json98
