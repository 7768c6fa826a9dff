/*
 * Produces repeatable random numbers from four state words: reseed fills them from one seed
 * through splitMix, next steps them, and the ranged methods draw through next, so an added or
 * dropped call shifts all later results.
 */
#include "engine/Random.h"

namespace engine {

namespace {

std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::reseed(std::uint64_t seed) {
    // splitMix moves seed on through its reference, so each word comes from a different step.
    for (auto& word : state)
        word = splitMix(seed);
}

// xoshiro256**: small, fast and the same everywhere, unlike the standard library's distributions.
std::uint64_t Random::next() {
    std::uint64_t result = rotl(state[1] * 5, 7) * 9;
    std::uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = rotl(state[3], 45);
    return result;
}

int Random::integer(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Widening before subtracting avoids int overflow; 1 to 6 gives a span of 6.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    do
        x = next();
    while (x >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(x % span));
}

double Random::unit() {
    // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

float Random::real(float lo, float hi) {
    if (hi <= lo)
        return lo;
    float value = lo + static_cast<float>(unit()) * (hi - lo);
    // Rounding to float may reach hi itself.
    return value < hi ? value : lo;
}

} // namespace engine
