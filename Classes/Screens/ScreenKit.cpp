/*
 * Builds the frame that feature screens share and drives its motion and tab state. A screen's root
 * is loaded hidden and attached to the screen, its lists and tab buttons are then fitted to the
 * window, and the slide functions show or hide it by moving it one window height. Nodes are looked
 * up by name on each call, so the layouts' node names must match the strings used here. Apart from
 * the row maker's kept original, no state is held between calls.
 */
#include "Screens/ScreenKit.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/GameScene.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Widget.h"

#include <charconv>
#include <fmt/format.h>

namespace screens {
namespace {

// Where the chosen tab and the others stand, and where their labels sit on them.
constexpr float kChosenTabY = 1512.f;
constexpr float kIdleTabY = 1482.f;
// Label heights are relative to the button: choosing a tab lifts the button by 30 and lowers its
// label by 15, so on an unscaled button the label ends 15 higher (1512 + 64 = 1576 against 1482 +
// 79 = 1561).
constexpr float kChosenTabTextY = 64.f;
constexpr float kIdleTabTextY = 79.f;

} // namespace

engine::Size windowSize() {
    return engine::Director::instance().getVisibleSize();
}

float bannerHeight() {
    return KZSdkBoxAdsManager::getInstance().getBannerHeight(0);
}

float setListHeight(engine::ScrollView& list, float height) {
    list.setInnerContainerSize({windowSize().width, height});
    // Read back instead of returning `height`, since the list may have taken more. The list's own
    // size must be set first, because it is the lower limit.
    return list.getInnerContainerSize().height;
}

engine::Node& buildScreen(engine::Node& screen, const char* layout, const char* name, const char* titleKey,
                          const engine::Widget::ClickCallback& click) {
    auto loaded = engine::LayoutLoader::load(layout);
    loaded->setName(name);
    loaded->setVisible(false);
    screen.addChild(loaded);
    // The reference stays valid after `loaded` goes out of scope because the screen now holds the
    // root as its child.
    auto& root = *loaded;
    need(root, "Panel_BG").setContentSize(windowSize());
    need(root, "Panel").setPositionY(DataManager::getInstance().screenHeight);
    KZTextManager::getInstance().setTextStringForKey(need<engine::Text>(root, "Text_Title"), titleKey);
    need<engine::Button>(root, "Button_Close").setClickCallback(click);
    return root;
}

void hookTabButtons(const engine::Node& root, int count, std::string_view keyPrefix,
                    const engine::Widget::ClickCallback& click) {
    for (int tab = 0; tab < count; ++tab) {
        auto& button = need<engine::Button>(root, fmt::format("Button_Main_{}", tab));
        button.setClickCallback(click);
        KZTextManager::getInstance().setTextStringForKey(need<engine::Text>(button, "Text"),
                                                         fmt::format("{}{}", keyPrefix, tab));
    }
}

void sizeList(engine::ScrollView& list, float top) {
    // With a screen height of 1920, a top of 300 and a banner of 120, the list is 1500 high.
    list.setContentSize({windowSize().width, DataManager::getInstance().screenHeight - top - bannerHeight()});
    list.setScrollBarEnabled(false);
}

void showObjectPicture(engine::Sprite& picture, int grade, float y) {
    constexpr float kPictureX = 108.f, kOffCentreX = 118.f;
    const bool offCentre = grade == 12 || grade == 15 || grade == 27;
    picture.setTexture(fmt::format("5.Code/Object/{}.png", grade));
    picture.setPosition(offCentre ? kOffCentreX : kPictureX, y);
    wobbleForever(picture, {0.98f, 1.04f}, {1.02f, 0.96f});
}

void slideIn(engine::Node& root) {
    // A slide out still running would end by hiding the root that is being opened.
    root.stopAllActions();
    root.setVisible(true);
    root.setPosition(0, -windowSize().height);
    root.runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
}

void slideOut(engine::Node& root) {
    root.stopAllActions();
    root.setPosition(0, 0);
    // Hiding comes last in the sequence, so the root stays visible while it moves.
    root.runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, {0, -windowSize().height}), engine::Hide::create()}));
}

void closeTabScreen(const engine::Node& screen, engine::Node& root) {
    slideOut(root);
    if (auto* scene = hostScene(screen))
        scene->refreshTopLabel(0);
}

void setTabButtons(const engine::Node& root, int count, int chosen) {
    for (int tab = 0; tab < count; ++tab) {
        const bool on = tab == chosen;
        auto& button = need<engine::Button>(root, fmt::format("Button_Main_{}", tab));
        button.setColor(on ? engine::Color3B::White : kTabIdle);
        button.setEnabled(!on);
        button.setPositionY(on ? kChosenTabY : kIdleTabY);
        // Looked up inside the button, as each tab's label has the same name.
        need(button, "Text").setPositionY(on ? kChosenTabTextY : kIdleTabTextY);
        need(root, fmt::format("Panel_Main_{}", tab)).setVisible(on);
    }
}

int indexAfterPrefix(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return -1;
    const std::string_view digits = name.substr(prefix.size());
    int value = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "12a" stops before the end, a number too large for int reports an error, and "-3" parses but
    // is negative; each gives -1.
    if (error != std::errc() || end != digits.data() + digits.size() || value < 0)
        return -1;
    return value;
}

// Stopping the widget's actions during the pause would leave it disabled. The end of the pause
// enables it whatever else has set its state meanwhile.
void disableFor(engine::Widget& widget, float seconds) {
    widget.setEnabled(false);
    engine::Widget* self = &widget; // the action dies with the widget, so it never outlives it
    widget.runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([self] { self->setEnabled(true); })}));
}

// The targets are absolute scales, not factors on the node's current scale. Each call adds another
// endless action, so start it once per node.
void wobbleForever(engine::Node& node, engine::Vec2 first, engine::Vec2 second, float seconds) {
    node.runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(seconds, first.x, first.y), engine::ScaleTo::create(seconds, second.x, second.y)})));
}

void blinkForever(engine::Node& node) {
    node.runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(1.f), engine::FadeIn::create(1.f)})));
}

// Keeps only the pointer, so the path's text must outlive the row maker, as a string literal does.
RowMaker::RowMaker(const char* rowLayout) : layout(rowLayout) {
    engine::LayoutLoader::readAhead(layout);
}

engine::NodePtr RowMaker::make(const std::string& name) {
    // The original is never handed out, so changes to one row don't show up in rows made later.
    if (!original)
        original = engine::LayoutLoader::load(layout);
    auto row = original->clone();
    row->setName(name);
    return row;
}

GameScene* hostScene(const engine::Node& screen) {
    // A screen without a parent gives null too, so callers must check the result.
    return dynamic_cast<GameScene*>(screen.getParent());
}

} // namespace screens
