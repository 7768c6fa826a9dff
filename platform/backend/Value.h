// One value of the tree: null, a boolean, an integer, a double or a text.
// A whole double within the 64-bit range is held as an integer, so a value compares equal to what is read back.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace backend {

class Value {
public:
    Value() = default;
    Value(bool value) : held(value) {}
    Value(int value) : held(std::int64_t{value}) {}
    Value(long value) : held(std::int64_t{value}) {}
    Value(long long value) : held(std::int64_t{value}) {}
    Value(double value);
    Value(std::string value) : held(std::move(value)) {}
    Value(const char* value) : held(std::string(value)) {}

    // Written in place of a value, it makes the store put down its own time, in milliseconds since 1970.
    static Value serverTimestamp();

    bool isNull() const { return std::holds_alternative<std::monostate>(held); }
    bool isBool() const { return std::holds_alternative<bool>(held); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(held); }
    bool isDouble() const { return std::holds_alternative<double>(held); }
    bool isNumber() const { return isInteger() || isDouble(); }
    bool isText() const { return std::holds_alternative<std::string>(held); }
    bool isServerTimestamp() const { return std::holds_alternative<ServerTimestamp>(held); }

    // False for NaN, infinity, and a text that is not UTF-8 or holds a zero byte.
    bool isStorable() const;

    // Each gives the fallback for a value of another type, except that asDouble also takes an integer.
    bool asBool(bool fallback = false) const;
    std::int64_t asInteger(std::int64_t fallback = 0) const;
    double asDouble(double fallback = 0) const;
    std::string asText(const std::string& fallback = {}) const;

    bool operator==(const Value&) const = default;

private:
    struct ServerTimestamp {
        bool operator==(const ServerTimestamp&) const = default;
    };

    std::variant<std::monostate, bool, std::int64_t, double, std::string, ServerTimestamp> held;
};

} // namespace backend
