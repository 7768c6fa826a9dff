// The tabs of the main scene's bottom bar as the tutorial and the bar itself unlock them: an unlocked tab shows its
// name in place of its lock.
#pragma once

#include "Scenes/NodeLookup.h"
#include "engine/Node.h"

#include <fmt/format.h>

namespace bottomtabs {

inline constexpr const char* kBarName = "BottomUILayer";

inline engine::Node& tabButton(const engine::Node& bar, int tab) {
    return scenes::need(bar, fmt::format("Button_Bottom_{}", tab));
}

inline void unlock(const engine::Node& bar, int tab) {
    engine::Node& button = tabButton(bar, tab);
    scenes::need(button, "Text").setVisible(true);
    scenes::need(button, "lock").setVisible(false);
}

} // namespace bottomtabs
