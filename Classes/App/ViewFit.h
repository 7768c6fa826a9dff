// How the game's 1080-wide portrait design is laid over the screen, and how much of its height the screens may use
// when they hang from the top. A screen from 9:16 to 9:18.67 is filled by the width fit, 1920 to 2240 units tall; a
// wider one shows 1080 x 1920 and a taller one 1080 x 2240, each whole and unstretched between plain bands. The fit
// is made once, at launch, since the scenes are laid out in it: a window resized later shows the same design area
// whole in its new shape.
#pragma once

#include <string_view>

namespace engine {
class Director;
}

namespace ViewFit {

inline constexpr float kDesignWidth = 1080.f;
inline constexpr float kDesignHeight = 1920.f;
inline constexpr float kTallestDesignHeight = 2240.f;
// A fitted height above this loses a margin at the top.
inline constexpr float kMarginFromHeight = 1940.f;
inline constexpr float kTopMargin = 20.f;
// The one device model whose screen has a notch to keep clear of, and how much of the top it takes.
inline constexpr std::string_view kNotchedModel = "iPhoneX";
inline constexpr float kNotchMargin = 100.f;

// Sets the director's design resolution for its frame size and answers the usable height in design units.
float fit(engine::Director& director, std::string_view deviceModel);

} // namespace ViewFit
