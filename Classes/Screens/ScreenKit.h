// What the feature screens share: building a screen's frame from its layout, finding nodes by name, sliding in
// from below and out again, drawing tab buttons, making list rows, reading a row's index back from a button name,
// re-enabling a button after a pause, endless pulses, decoding pictures ahead of time, and finding the main scene
// that hosts them. A node that a layout must have and lacks fails with its name.
#pragma once

#include "Scenes/NodeLookup.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Widget.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ScrollView;
class Sprite;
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

// Nodes of a layout are found by name with the scenes' lookup: a missing one fails with its name.
using scenes::need;
using scenes::needPtr;

// The window's size in design units.
engine::Size windowSize();

// The room that the banner ad takes at the bottom; lists end above it.
float bannerHeight();

// Sets a list's inner height and answers the height it took: never less than the view's, so that rows placed
// from it hang from the top of the view however few they are.
float setListHeight(engine::ScrollView& list, float height);

// Loads a screen's layout as its hidden root, named `name`, under `screen`: the backdrop "Panel_BG" sized to the
// window, "Panel" at the top of the usable height, "Text_Title" from `titleKey` and "Button_Close" reporting to
// `click`. Answers the root.
engine::Node& buildScreen(engine::Node& screen, const char* layout, const char* name, const char* titleKey,
                          const engine::Widget::ClickCallback& click);

// Gives each tab button "Button_Main_0" .. the click handler, and its "Text" the key `keyPrefix` followed by the
// tab's number.
void hookTabButtons(const engine::Node& root, int count, std::string_view keyPrefix,
                    const engine::Widget::ClickCallback& click);

// Sizes a list to the window's width and the height left below `top` and above the banner, without a scroll bar.
void sizeList(engine::ScrollView& list, float top);

// A Zorby's picture in a list row: that grade's picture at height `y`, a little further right for the grades
// whose shape stands off centre, wobbling like jelly.
void showObjectPicture(engine::Sprite& picture, int grade, float y);

// Shows the root below the window and moves it up into place.
void slideIn(engine::Node& root);
// Moves the root down out of the window and hides it there.
void slideOut(engine::Node& root);
// Slides a tab screen's root out and redraws the top bar of the main scene that hosts the screen.
void closeTabScreen(const engine::Node& screen, engine::Node& root);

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

// Makes the rows of a list as copies of one row layout, loaded on first use: copying a row is far quicker than
// loading it again, which keeps the first opening of a long list within a frame.
class RowMaker {
public:
    // The row's layout is read ahead from here on, for the screen that makes its rows when first shown.
    explicit RowMaker(const char* rowLayout);
    // A new row, named `name`.
    engine::NodePtr make(const std::string& name);

private:
    const char* layout;
    engine::NodePtr original;
};

// The main scene that hosts a screen (the screen's parent), or null when it stands elsewhere.
GameScene* hostScene(const engine::Node& screen);

} // namespace screens
