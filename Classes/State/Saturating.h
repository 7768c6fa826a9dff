// Counting that stops at the ends of an int. A saved count can be anything a record holds, and one step past the
// top would wrap it round to a negative count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// A wide whole number held within the int range.
inline int narrowSaturating(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a + b, held within the int range.
inline int addSaturating(int a, int b) {
    return narrowSaturating(static_cast<std::int64_t>(a) + b);
}

/// a - b, held within the int range.
inline int subtractSaturating(int a, int b) {
    return narrowSaturating(static_cast<std::int64_t>(a) - b);
}

/// A whole number held within the int range, truncated toward zero as a conversion would.
inline int toSaturatedInt(double value) {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLow, kHigh));
}
