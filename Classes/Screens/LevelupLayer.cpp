/*
 * Runs a popup that is built on first use and then reused. show() works both ways: opening closes
 * the gold collection, restarts the pop-in and the pointing hand, and fills in the level and its
 * coin; closing hands control back to the scene. Either way it switches an advertisement, the
 * centre one or the banner, depending on whether the level detail is showing at that moment.
 * onClick() closes through show(false) or asks the scene for the collection.
 */
#include "Screens/LevelupLayer.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/GameScene.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* kClick = "8.Sound/1.wav";
constexpr float kTitleSize = 120.f;
constexpr float kCloseFromTop = 100.f;
constexpr float kPopSeconds = 0.4f;

// The sequence starts over without any reset, so the steps passed in should end where they began.
ActionPtr forever(std::initializer_list<FiniteActionPtr> steps) {
    return RepeatForever::create(Sequence::create(steps));
}

// The gold-coin collection is on screen: its layout is built and shown.
// The top bar's level detail is open: it shows the centre advertisement in place of the banner.
bool isLevelDetailShowing(const Node& scene) {
    // Looked up by name at each call; a missing bar or panel counts as closed.
    const auto bar = scene.getChildByName("TopUILayer");
    const auto detail = bar ? bar->findDescendant("Panel_Level") : nullptr;
    return detail && detail->isVisible();
}

// The layer and the layout inside it carry the same name, hence the two lookups. The layout is
// absent until the collection has been shown once, which counts as not showing.
bool isGoldCollectionShowing(const Node& scene) {
    const auto layer = scene.getChildByName("GoldLayer");
    const auto layout = layer ? layer->getChildByName("GoldLayer") : nullptr;
    return layout && layout->isVisible();
}

} // namespace

std::shared_ptr<LevelupLayer> LevelupLayer::create() {
    return std::shared_ptr<LevelupLayer>(new LevelupLayer());
}

// Valid only after build(), which attaches the layout under this name.
Node& LevelupLayer::root() const {
    return screens::need(*this, kName);
}

void LevelupLayer::initBG() {
    auto layout = LayoutLoader::load(kLayout);
    layout->setName(kName);
    layout->setVisible(false);
    addChild(layout);

    const Size window = screens::windowSize();
    screens::need(*layout, "Panel_BG").setContentSize(window);
    auto& popup = screens::need(*layout, "Panel_0");
    popup.setContentSize(window);
    // Panel_0 is as large as the window, so the same centre point serves for its own place and,
    // inside it, for bg.
    popup.setPosition(window.width / 2.f, window.height / 2.f);
    screens::need(popup, "bg").setPosition(window.width / 2.f, window.height / 2.f);
    screens::need(popup, "Node_ButtonClose").setPositionY(window.height - kCloseFromTop);
    auto click = [this](Widget& sender) { onClick(sender); };
    screens::need<Button>(popup, "Button_Close").setClickCallback(click);

    auto& content = screens::need(popup, "Panel_1");
    content.setPositionY(window.height / 2.f);
    screens::need(content, "img_0").runAction(forever({ScaleTo::create(0.6f, 1.2f), ScaleTo::create(0.4f, 1.f)}));
    // The two moves add up to zero, -20 then +20, so the picture does not creep away over many
    // rounds. img_2 mirrors it.
    screens::need(content, "img_1")
        .runAction(forever({MoveBy::create(0.6f, {-20.f, 0.f}), MoveBy::create(0.4f, {20.f, 0.f})}));
    screens::need(content, "img_2")
        .runAction(forever({MoveBy::create(0.6f, {20.f, 0.f}), MoveBy::create(0.4f, {-20.f, 0.f})}));

    const auto& texts = KZTextManager::getInstance();
    auto& collection = screens::need<Button>(content, "Button_Gold_Collection");
    collection.setClickCallback(click);
    texts.setTextStringForKey(screens::need<Text>(collection, "Text"), "LEVEL_GOLD_COLLECTION");
    auto& title = screens::need<Text>(content, "Text_0");
    texts.setTextStringForKey(title, "LEVELUP_TEXT_0");
    title.setFontSize(kTitleSize);
    texts.setTextStringForKey(screens::need<Text>(content, "Text_1"), "LEVELUP_TEXT_1");
    screens::need<Text>(content, "Text_Level").setFontSize(kTitleSize);
}

void LevelupLayer::build() {
    if (uiBuilt)
        return;
    initBG();
    uiBuilt = true;
}

void LevelupLayer::show(bool open) {
    build();
    auto& layout = root();
    auto& popup = screens::need(layout, "Panel_0");
    layout.setVisible(open);
    // A second opening within the 0.4 seconds of the first would otherwise leave two scalings
    // running on the popup.
    popup.stopAllActions();
    auto* scene = screens::hostScene(*this);

    KZSdkBoxAdsManager& ads = KZSdkBoxAdsManager::getInstance();
    // Read afresh on each call, so a close picks the ad by the detail's state at that time, not by
    // its state when the popup opened.
    const bool detailShowing = scene && isLevelDetailShowing(*scene);
    if (!open) {
        if (detailShowing)
            ads.showAdCenter();
        else
            ads.showAdBanner();
        // Without a host scene the popup still closes and the ad still returns; only the scene's
        // follow-up is skipped.
        if (scene) {
            scene->checkTalk();
            scene->setFever(true);
        }
        return;
    }

    // The collection opens above this popup and would cover it.
    if (scene && isGoldCollectionShowing(*scene))
        scene->showGoldCollection(false, true);
    // Grows from nothing; BackOut runs a little past full size before settling at 1.
    popup.setScale(0.f);
    popup.runAction(Ease::create(ScaleTo::create(kPopSeconds, 1.f), Easing::BackOut));

    const auto& data = DataManager::getInstance();
    auto& content = screens::need(popup, "Panel_1");
    screens::need<Text>(content, "Text_Level").setString(fmt::format("Lv.{}", data.userLevel));
    screens::need<Sprite>(content, "gold").setTexture(data.getGoldImageName(false));

    auto& hand = screens::need(content, "hand");
    hand.stopAllActions();
    // A setting never written reads as true, so the hand shows until the collection button is
    // first pressed.
    const bool pointing = SettingsStore::shared().getBool(kHandSetting, true);
    hand.setVisible(pointing);
    if (pointing) {
        // A swing stopped halfway leaves the hand at an angle; from 0 each round runs to 30
        // degrees and back.
        hand.setRotation(0.f);
        hand.runAction(forever({RotateTo::create(0.6f, 30.f), RotateTo::create(0.6f, 0.f)}));
    }
    if (detailShowing)
        ads.hideAdCenter();
    else
        ads.hideAdBanner();
}

void LevelupLayer::onClick(Widget& sender) {
    const std::string& name = sender.getName();
    if (name == "Button_Close") {
        KZSoundManager::getInstance().playEffect(kClick);
        show(false);
    } else if (name == "Button_Gold_Collection") {
        KZSoundManager::getInstance().playEffect(kClick);
        auto& store = SettingsStore::shared();
        // Later presses find the flag already false and write nothing. The first one also removes
        // the hand at once, without waiting for the next opening.
        if (store.getBool(kHandSetting, true)) {
            store.setBool(kHandSetting, false);
            auto& hand = screens::need(root(), "hand");
            hand.stopAllActions();
            hand.setVisible(false);
        }
        if (auto* scene = screens::hostScene(*this))
            scene->showGoldCollection(true, false);
    }
}
