// What the driver may read of the game, as a player or an operator could see it: the player's id that the device
// keeps, and the key of the popup on screen. While a popup is open the popup layer holds a child named by its key
// ("POPUP_OK_SHARE_GAME"), so the one drawn on top is the one the player faces.
#pragma once

#include "host/DriverProgram.h"

namespace DriverView {

inline constexpr std::string_view kPopupKeyPrefix = "POPUP_";

host::DriverView make();

// The key of the topmost shown popup below the running scene's main layer, if any.
std::optional<std::string> openPopupKey();

} // namespace DriverView
