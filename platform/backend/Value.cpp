/*
 * Settles how doubles are held and reads a value back as the wanted type, with a fallback instead
 * of an exception.
 */
#include "backend/Value.h"

#include <utf8.h>

#include <cmath>

namespace backend {

Value::Value(double value) : held(value) {
    // The limits are uneven because -2^63 fits in 64 bits and 2^63 does not. So 3.0 becomes the
    // integer 3, while NaN fails the equality and infinity the range.
    constexpr double kIntegerLimit = 0x1p63;
    if (std::trunc(value) == value && value >= -kIntegerLimit && value < kIntegerLimit)
        held = static_cast<std::int64_t>(value);
}

Value Value::serverTimestamp() {
    Value value;
    value.held = ServerTimestamp{};
    return value;
}

bool Value::isStorable() const {
    if (const auto* text = std::get_if<std::string>(&held))
        return text->find('\0') == std::string::npos && utf8::is_valid(text->begin(), text->end());
    // A type without a number gives the fallback 0, which is finite, so null passes.
    return std::isfinite(asDouble());
}

bool Value::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(held) : fallback;
}

std::int64_t Value::asInteger(std::int64_t fallback) const {
    return isInteger() ? std::get<std::int64_t>(held) : fallback;
}

double Value::asDouble(double fallback) const {
    if (isInteger())
        return static_cast<double>(asInteger());
    return isDouble() ? std::get<double>(held) : fallback;
}

std::string Value::asText(const std::string& fallback) const {
    return isText() ? std::get<std::string>(held) : fallback;
}

} // namespace backend
