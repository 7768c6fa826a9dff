/*
 * Drives the coin board from the player's level. create() only has the pictures and the layout
 * read ahead; the nodes themselves are made by the first show(). From then on show() stores the ad
 * mode, moves the board and, when opening, repaints the coins. The buttons report to onClick(),
 * which tells them apart by name and leads back into show() or showBig(). A coin's index ties its
 * sprite, slot and button together through the names Gold_n, Slot_n and Button_Big_n, so these
 * names must stay in step.
 */
#include "Screens/GoldLayer.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Easing.h"
#include "engine/LayoutLoader.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string>
#include <vector>

using screens::need;

namespace {

constexpr const char* kLayout = "1.Layer/Gold/Gold.csb";
constexpr const char* kGameMusic = "8.Sound/Weekend_in_Tattoine.mp3";

// The board rests this high while closed and drops from there to the top of the window when opened.
constexpr float kRestingY = 1200.f;
constexpr float kDropSeconds = 2.f;

constexpr int kColumns = 5;
constexpr float kColumnPitch = 200.f, kFirstColumnX = 140.f;
constexpr float kRowPitch = 200.f, kFirstRowY = -140.f;
constexpr float kJitter = 20.f;
constexpr float kCoinScale = 0.8f;
// A zigzag over the five columns.
constexpr std::array<float, kColumns> kColumnRaise{40.f, 100.f, 0.f, 100.f, 40.f};
constexpr std::uint8_t kDarkOpacity = 32;
constexpr float kCloseButtonDrop = 100.f;
// The board's own pictures: the sky alone is a window tall.
constexpr std::array<const char*, 3> kBoardPictures{"1.Layer/Gold/sky.png", "1.Layer/Gold/cloud_0.png",
                                                    "1.Layer/Gold/cloud_1.png"};

// Coins count from 0, so the picture numbered 0 belongs to level 1.
std::string coinPicture(int coin) {
    return fmt::format("5.Code/Gold/{}.png", coin);
}

} // namespace

std::shared_ptr<GoldLayer> GoldLayer::create() {
    auto layer = std::shared_ptr<GoldLayer>(new GoldLayer());
    std::vector<std::string> pictures(kBoardPictures.begin(), kBoardPictures.end());
    for (int coin = 0; coin < kCoinCount; ++coin)
        pictures.push_back(coinPicture(coin));
    // The coin paths come from coinPicture() here and in addCoins(); if the two differed, the
    // pictures decoded here would not be the ones asked for later.
    engine::TextureCache::decodeAhead(pictures);
    engine::LayoutLoader::readAhead(kLayout);
    return layer;
}

// Before the first show() there is no layout to ask, so the answer is false; afterwards the
// layout's own visibility decides.
bool GoldLayer::isShowing() const {
    auto top = getChildByName(kName);
    return uiBuilt && top && top->isVisible();
}

void GoldLayer::initData() {
    centerAdMode = false;
}

void GoldLayer::initBG() {
    auto layout = engine::LayoutLoader::load(kLayout);
    // The name must be set and the layout attached before addCoins() runs, because that finds its
    // templates through a lookup by this name.
    layout->setName(kName);
    layout->setVisible(false);
    addChild(layout);
    auto& top = *layout;
    const auto window = screens::windowSize();
    auto& random = engine::Director::instance().getRandom();

    auto& sky = need(top, "Panel_Sky");
    sky.setContentSize(window);
    sky.setPositionY(sky.getContentSize().height);

    auto& cloud0 = need(top, "cloud_0");
    // The random part is drawn once, when the action is made, so the cloud keeps one speed: a
    // crossing takes between 90 and 100 seconds in every round. The first round starts where the
    // layout put the cloud, later ones at x -300.
    cloud0.runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(80.f + random.real(10.f, 20.f), {1700, 0}),
                                  engine::Place::create({-300, 1740}), engine::DelayTime::create(30.f)})));
    auto& cloud1 = need(top, "cloud_1");
    cloud1.runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(10.f), engine::MoveBy::create(60.f + random.real(5.f, 10.f), {-1700, 0}),
         engine::Place::create({1400, 1480}), engine::DelayTime::create(10.f)})));

    auto& view = need<engine::ScrollView>(top, "ScrollView");
    view.setPositionY(kRestingY);
    view.setContentSize(window);
    view.setScrollBarEnabled(false);
    addCoins(need(view, "bg"));

    auto click = [this](engine::Widget& sender) { onClick(sender); };
    need(top, "Node_ButtonClose").setPositionY(window.height - kCloseButtonDrop);
    need<engine::Button>(top, "Button_Close").setClickCallback(click);
    auto& big = need(top, "Panel_Big");
    big.setContentSize(window);
    big.setVisible(false);
    auto& closeBig = need<engine::Button>(big, "Button_Close_Big");
    // The close button fills the window, so a tap beside the enlarged coin closes the view as
    // well.
    closeBig.setContentSize(window);
    closeBig.setPosition(window.width / 2, window.height / 2);
    closeBig.setClickCallback(click);
    auto& object = need(big, "Panel_Object");
    object.setPositionY(DataManager::getInstance().screenHeight * 0.5f);
    screens::wobbleForever(need(object, "Sprite"), {1.95f, 2.05f}, {2.05f, 1.95f});
}

void GoldLayer::addCoins(engine::Node& board) {
    auto& random = engine::Director::instance().getRandom();
    const auto& root = *getChildByName(kName);
    const auto& templateButton = need<engine::Button>(root, "Button_Big");
    const auto& templateSlot = need(root, "Slot");
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    for (int coin = 0; coin < kCoinCount; ++coin) {
        auto sprite = engine::Sprite::create(coinPicture(coin));
        sprite->setScale(kCoinScale);
        // Coin 7 falls in column 2 of row 1: x is 2 * 200 + 140 = 540 and y is -140 - 200 + 0 =
        // -340, each give or take the jitter of 20.
        const int column = coin % kColumns;
        // Each coin is jittered a little, so the board looks placed by hand.
        const float x = column * kColumnPitch + kFirstColumnX + random.real(-kJitter, kJitter);
        const float y =
            kFirstRowY - (coin / kColumns) * kRowPitch + random.real(-kJitter, kJitter) + kColumnRaise[column];
        sprite->setPosition(x, y);
        sprite->setName(fmt::format("Gold_{}", coin));
        auto slot = templateSlot.clone();
        // Slot and button reuse the x and y already drawn; a fresh draw would shift them off their
        // coin.
        slot->setPosition(x, y);
        slot->setName(fmt::format("Slot_{}", coin));
        // Added from back to front: slot, coin, then the button that takes the tap.
        board.addChild(slot);
        board.addChild(sprite);
        // Both ranges lie 0.03 to either side of kCoinScale, so a change of that scale needs new
        // ranges here.
        screens::wobbleForever(*sprite, {0.77f, 0.83f}, {0.83f, 0.77f});
        auto button = std::static_pointer_cast<engine::Button>(templateButton.clone());
        // Made visible explicitly, so the template itself may stay hidden in the layout.
        button->setVisible(true);
        button->setPosition(x, y);
        button->setName(fmt::format("Button_Big_{}", coin));
        button->setClickCallback(click);
        board.addChild(button);
    }
}

// The first call builds the board, even if it is a closing one. The caller passes the same
// centerAd for closing as for opening, since it decides whether the centre ad is brought back.
void GoldLayer::show(bool open, bool centerAd) {
    if (!uiBuilt) {
        initData();
        initBG();
        uiBuilt = true;
    }
    // Set after the build, because initData() clears the mode.
    centerAdMode = centerAd;
    auto& top = need(*this, kName);
    top.setVisible(open);
    auto& view = need<engine::ScrollView>(top, "ScrollView");
    // A drop still under way would go on moving the board after a close, or compete with the new
    // drop.
    view.stopAllActions();
    const auto& data = DataManager::getInstance();
    auto& ads = KZSdkBoxAdsManager::getInstance();
    if (!open) {
        // Closing has no animation: the board returns to rest at once, ready for the next drop.
        view.setPositionY(kRestingY);
        if (centerAdMode)
            ads.showAdCenter();
        return;
    }
    view.jumpToTop();
    view.runAction(
        engine::Ease::create(engine::MoveTo::create(kDropSeconds, {0, data.screenHeight}), engine::Easing::BounceOut));
    auto& board = need(view, "bg");
    for (int coin = 0; coin < kCoinCount; ++coin) {
        auto& sprite = need(board, fmt::format("Gold_{}", coin));
        // At level 3, coins 0, 1 and 2 are lit; from coin 3 on they are dark and show their slots.
        const bool collected = coin < data.userLevel;
        sprite.setColor(collected ? engine::Color3B::White : engine::Color3B{0, 0, 0});
        sprite.setOpacity(collected ? 255 : kDarkOpacity);
        need(board, fmt::format("Slot_{}", coin)).setVisible(!collected);
    }
    // The count stops at 150 of 150, however high the level climbs.
    KZTextManager::getInstance().setTextStringForKey(need<engine::Text>(board, "Text"), "LEVEL_GOLD",
                                                     std::min(data.userLevel, kCoinCount), kCoinCount);
    // The board covers the place where the centre ad shows.
    if (centerAdMode)
        ads.hideAdCenter();
}

void GoldLayer::showBig(bool open, int coin) {
    // Coin 2 needs level 3. Closing passes -1, which asks for level 0 at least, so this test does
    // not hold it back.
    if (DataManager::getInstance().userLevel < coin + 1)
        return;
    auto& big = need(need(*this, kName), "Panel_Big");
    big.setVisible(open);
    if (!open)
        return;
    auto& object = need(big, "Panel_Object");
    need<engine::Sprite>(object, "Sprite").setTexture(coinPicture(coin));
    KZTextManager::getInstance().setTextStringForKey(need<engine::Text>(object, "Text"), "LEVEL_GOLD_BIG", coin + 1);
}

void GoldLayer::onClick(engine::Widget& sender) {
    const std::string& name = sender.getName();
    auto& sound = KZSoundManager::getInstance();
    if (name == "Button_Close") {
        sound.playEffect("8.Sound/1.wav");
        // The music starts here and not in show(), so closing the board by a direct call leaves
        // the current track alone.
        sound.playBGM(kGameMusic, true);
        show(false, centerAdMode);
    } else if (name == "Button_Close_Big") {
        sound.playEffect("8.Sound/1.wav");
        showBig(false, -1);
    } else if (const int coin = screens::indexAfterPrefix(name, "Button_Big_"); coin >= 0) {
        sound.playEffect("8.Sound/1.wav");
        if (coin < kCoinCount)
            showBig(true, coin);
    }
}
