// Prices and times that grow by a factor at each step, the factor falling in bands as the steps go on.
// The product is kept in the precision that the caller starts with, since the figures depend on its rounding.
#pragma once

#include <array>
#include <climits>
#include <cstddef>

struct GrowthBand {
    int lastStep; // the factor holds up to this step, this one included
    float factor;
};

/// The lastStep of a table's final band.
inline constexpr int kEveryLaterStep = INT_MAX;

/// `value` multiplied by the factor of each step from `first` to `last`, both included.
template <typename Number, std::size_t N>
Number grow(Number value, int first, int last, const std::array<GrowthBand, N>& bands) {
    static_assert(N > 0);
    std::size_t band = 0;
    for (int step = first; step <= last; ++step) {
        while (step > bands[band].lastStep && band + 1 < N) {
            ++band;
        }
        value *= static_cast<Number>(bands[band].factor);
    }
    return value;
}
