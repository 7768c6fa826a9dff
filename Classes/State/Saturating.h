// Counting that stops at the ends of an int. A saved count can be anything a record holds, and one step past the
// top would wrap it round to a negative count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// a + b, held within the int range.
inline int addSaturating(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// A whole number held within the int range, truncated toward zero as a conversion would.
inline int toSaturatedInt(double value) {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, kLow, kHigh));
}
