// Auto merge, which makes every grade merge by itself: three minutes for a reward video, or for good with the merge
// package. And the event sale's invitation, with the shop-box button that stays beside the board while it lasts.
#include "Scenes/GameScene.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/NodeLookup.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/Widget.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Switches auto merge on and off and presents the event sale. setAutoMerge sets the flag, the
// button's look and the label together, and checkAutoMerge runs the clock and ends the merge
// through that same method. The owner of the package bypasses the clock in both. The sale's popup
// is built hidden by initEventShopPopup, which has to run before showEventShowPopup can find it by
// name, while showEventShop touches only the button and box beside the board.
constexpr const char* kEventShopLayout = "1.Layer/EventShop/EventShop.csb";
constexpr const char* kEventShopName = "Node_EventShop";
constexpr float kPopSeconds = 1.f;
constexpr float kPulseSeconds = 0.4f;
constexpr float kPulseScale = 0.98f;
// One pulse takes 0.8 seconds, so 1000 of them last 800 seconds, after which the picture rests at
// full scale.
constexpr unsigned kPulses = 1000;
constexpr int kEventShopLines = 5;

bool ownsMergePackage() {
    return DataManager::getInstance().packageBought[Package::Third];
}

// "03:00": whole minutes and seconds.
std::string countdownText(float secondsLeft) {
    // The cast drops the fraction: 179.9 seconds reads 02:59, and the last second before the end
    // reads 00:00.
    const int whole = static_cast<int>(secondsLeft);
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

} // namespace

void GameScene::setAutoMerge(bool on) {
    autoMergeOn = on;
    Button& button = *held.autoMerge;
    // The button is disabled while auto merge is on, so a tap cannot start it a second time.
    button.setEnabled(!on);
    scenes::need(button, "off").setVisible(!on);
    scenes::need(button, "bright").setVisible(on);
    Text& text = *held.autoMergeText;
    if (!on) {
        text.setVisible(true);
        KZTextManager::getInstance().setTextStringForKey(text, "DEVELOP_SUB_1_1");
    } else if (ownsMergePackage()) {
        text.setVisible(false);
    } else {
        // Each timed start sets the full 180 seconds; it does not add to what was left.
        autoMergeLeft = kAutoMergeSeconds;
        text.setVisible(true);
        text.setString(countdownText(autoMergeLeft));
    }
}

void GameScene::checkAutoMerge(float dt) {
    Button& button = *held.autoMerge;
    // Visible is the default, so both a package owner and a running merge keep the button even
    // when no video is loaded.
    button.setVisible(true);
    // Leaving before the countdown means that an owner's auto merge never runs out here.
    if (ownsMergePackage())
        return;
    if (!autoMergeOn) {
        button.setVisible(KZSdkBoxAdsManager::getInstance().rewardLoaded);
        return;
    }
    autoMergeLeft -= dt;
    if (autoMergeLeft <= 0.f) {
        autoMergeLeft = 0.f;
        // This puts the idle label back, so the return must follow, or the line below would write
        // 00:00 over it.
        setAutoMerge(false);
        return;
    }
    held.autoMergeText->setString(countdownText(autoMergeLeft));
}

void GameScene::initEventShopPopup() {
    auto popup = LayoutLoader::load(kEventShopLayout);
    popup->setName(kEventShopName);
    popup->setVisible(false);
    addChild(popup, kZEventShop);

    const auto& data = DataManager::getInstance();
    const auto& texts = KZTextManager::getInstance();
    scenes::need(*popup, "Panel_BG").setContentSize(Director::instance().getVisibleSize());
    auto& panel = scenes::need(*popup, "Panel");
    // The panel moves up by whatever the screen has beyond 1920: a height of 2340 puts it at 420.
    panel.setPositionY(data.screenHeight - 1920.f);
    for (int line = 0; line < kEventShopLines; ++line)
        texts.setTextStringForKey(scenes::need<Text>(panel, fmt::format("Text_{}", line)),
                                  fmt::format("EVENT_SHOP_{}", line));
    auto click = [this](Widget& sender) { onClick(sender); };
    auto& visit = scenes::need<Button>(panel, "Button_Event_Shop");
    texts.setButtonStringForKey(visit, "EVENT_SHOP_OK");
    visit.setClickCallback(click);
    auto& later = scenes::need<Button>(panel, "Button_Event_Shop_Close");
    texts.setButtonStringForKey(later, "EVENT_SHOP_CANCEL");
    later.setClickCallback(click);
}

void GameScene::showEventShowPopup(bool show) {
    auto& popup = scenes::need(*this, kEventShopName);
    popup.setVisible(show);
    auto& picture = scenes::need(popup, "img_pang");
    // Stopping first, on show and on hide alike, keeps an earlier pulse from running against the
    // new pop or going on behind a hidden popup.
    picture.stopAllActions();
    if (!show)
        return;
    picture.setScale(0.f);
    picture.runAction(Sequence::create({Ease::create(ScaleTo::create(kPopSeconds, 1.f), Easing::BackOut),
                                        Repeat::create(Sequence::create({ScaleTo::create(kPulseSeconds, kPulseScale),
                                                                         ScaleTo::create(kPulseSeconds, 1.f)}),
                                                       kPulses)}));
}

void GameScene::showEventShop(bool show) {
    Node& buttons = mainButtons();
    scenes::need(buttons, "Button_Event_Shop").setVisible(show);
    scenes::need(buttons, "shop_box").setVisible(show);
}
