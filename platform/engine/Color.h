// Colours with 8-bit channels and the two blend modes that pictures are drawn with.
// Opacity is kept as 8 bits everywhere, so a value set is the value read back.
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B White, Black, Red, Green, Blue, Yellow, Gray;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t ar, std::uint8_t ag, std::uint8_t ab, std::uint8_t aa = 255)
        : r(ar), g(ag), b(ab), a(aa) {}
    constexpr Color4B(Color3B c, std::uint8_t aa = 255) : r(c.r), g(c.g), b(c.b), a(aa) {}

    constexpr Color3B rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4B&) const = default;

    static const Color4B White, Black, Red, Transparent;
};

inline constexpr Color3B Color3B::White{255, 255, 255};
inline constexpr Color3B Color3B::Black{0, 0, 0};
inline constexpr Color3B Color3B::Red{255, 0, 0};
inline constexpr Color3B Color3B::Green{0, 255, 0};
inline constexpr Color3B Color3B::Blue{0, 0, 255};
inline constexpr Color3B Color3B::Yellow{255, 255, 0};
inline constexpr Color3B Color3B::Gray{166, 166, 166};
inline constexpr Color4B Color4B::White{255, 255, 255, 255};
inline constexpr Color4B Color4B::Black{0, 0, 0, 255};
inline constexpr Color4B Color4B::Red{255, 0, 0, 255};
inline constexpr Color4B Color4B::Transparent{0, 0, 0, 0};

// The product of two 8-bit channels, as cascading opacity and tint use it (255 is one).
constexpr std::uint8_t multiply8(std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(x) * y + 127) / 255);
}
constexpr Color3B multiply(Color3B x, Color3B y) {
    return {multiply8(x.r, y.r), multiply8(x.g, y.g), multiply8(x.b, y.b)};
}

enum class BlendMode {
    Normal,   // source alpha, one minus source alpha
    Additive, // source alpha, one
};

} // namespace engine
