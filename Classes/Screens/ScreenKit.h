// What the feature screens share: finding their nodes by name, sliding in from below and out again, drawing tab
// buttons, reading a row's index back from a button name, re-enabling a button after a pause, endless pulses, and
// finding the main scene that hosts them. A node that a layout must have and lacks fails with its name.
#pragma once

#include "engine/Color.h"
#include "engine/Error.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ScrollView;
class Widget;
} // namespace engine
class GameScene;

namespace screens {

// How long a screen takes to slide in or out.
inline constexpr float kSlideSeconds = 0.4f;
// How long a button that starts slow work stays disabled.
inline constexpr float kReEnableSeconds = 0.4f;
// Rows of the research, skill and quest lists sit this far apart.
inline constexpr float kRowPitch = 220.f;

// The colours of tab buttons and of buttons that cannot be used yet.
inline constexpr engine::Color3B kTabIdle{192, 192, 192};
inline constexpr engine::Color3B kWaitingGrey{127, 127, 127};

// The first node of that name below `parent`, of kind T; throws engine::ResourceError when there is none.
template <class T = engine::Node>
T& need(const engine::Node& parent, std::string_view name) {
    auto found = parent.findDescendant<T>(name);
    if (!found)
        throw engine::ResourceError(parent.getName(), "has no " + std::string(name) + " of the kind needed");
    return *found;
}

template <class T = engine::Node>
std::shared_ptr<T> needPtr(const engine::Node& parent, std::string_view name) {
    auto found = parent.findDescendant<T>(name);
    if (!found)
        throw engine::ResourceError(parent.getName(), "has no " + std::string(name) + " of the kind needed");
    return found;
}

// The window's size in design units.
engine::Size windowSize();

// The room that the banner ad takes at the bottom; lists end above it.
float bannerHeight();

// Sets a list's inner height and answers the height it took: never less than the view's, so that rows placed
// from it hang from the top of the view however few they are.
float setListHeight(engine::ScrollView& list, float height);

// Shows the root below the window and moves it up into place.
void slideIn(engine::Node& root);
// Moves the root down out of the window and hides it there.
void slideOut(engine::Node& root);

// Draws the tab buttons "Button_Main_0" .. of a screen: the chosen one white, disabled and raised, with its panel
// "Panel_Main_%d" shown; the others grey, enabled and lower, their panels hidden.
void setTabButtons(const engine::Node& root, int count, int chosen);

// The decimal number that follows the prefix in a button's name, or -1 when the name is not of that form.
int indexAfterPrefix(std::string_view name, std::string_view prefix);

// Disables the widget and enables it again after `seconds`, through an action of its own.
void disableFor(engine::Widget& widget, float seconds = kReEnableSeconds);

// Scales the node to `first`, then to `second`, each in `seconds`, for ever: the jelly wobble of pictures.
void wobbleForever(engine::Node& node, engine::Vec2 first, engine::Vec2 second, float seconds = 0.4f);
// Fades the node out and in again, a second each, for ever: a highlight's blink.
void blinkForever(engine::Node& node);

// The main scene that hosts a screen (the screen's parent), or null when it stands elsewhere.
GameScene* hostScene(const engine::Node& screen);

} // namespace screens
