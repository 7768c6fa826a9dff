// The game's source of random numbers: seeded, and the same sequence for the same seed on every machine, so that a
// run can be repeated exactly. For the main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);

    std::uint64_t next();
    // An integer from lo to hi, both included (lo when hi < lo).
    int integer(int lo, int hi);
    // A float in [lo, hi) (lo when hi <= lo).
    float real(float lo, float hi);
    // A double in [0, 1).
    double unit();

private:
    std::uint64_t state[4];
};

} // namespace engine
