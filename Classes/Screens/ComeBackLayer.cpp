/*
 * Pays income for the time away and shows it on a panel; a second panel covers the wait for the
 * server clock. show(true) measures the absence, then drops it, pays it silently or opens the
 * panel, whose action calls setGold a moment later. showNet(true) starts the wait, and update ends
 * it by calling show(true) once the clock is ready. awaySince and waitedSeconds carry an unpaid
 * absence between these calls, and forgetTimeAway clears them once it is paid or found empty.
 */
#include "Screens/ComeBackLayer.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* kClick = "8.Sound/1.wav";
constexpr float kPanelAboveMiddle = 120.f;
constexpr float kFadeSeconds = 0.4f;
constexpr float kPayDelay = 0.1f;
constexpr float kBobSeconds = 0.4f;
constexpr float kBobRest = 0.8f;
constexpr float kBobHeight = 10.f;
constexpr int kObjectPictures = 28;
// Where OK stands beside the video button, and alone.
constexpr float kCloseBesideVideo = 310.f;
constexpr float kCloseAlone = 540.f;

const KZTextManager& texts() {
    return KZTextManager::getInstance();
}

// Three hops and a rest, for ever.
ActionPtr bobForever() {
    // The moves are relative and cancel out, so the sprite keeps its place however long it runs.
    // One round lasts 3 * (0.4 + 0.4) + 0.8 = 3.2 seconds.
    std::vector<FiniteActionPtr> steps;
    for (int hop = 0; hop < 3; ++hop) {
        steps.push_back(MoveBy::create(kBobSeconds, {0.f, kBobHeight}));
        steps.push_back(MoveBy::create(kBobSeconds, {0.f, -kBobHeight}));
    }
    steps.push_back(DelayTime::create(kBobRest));
    return RepeatForever::create(Sequence::create(steps));
}

} // namespace

std::shared_ptr<ComeBackLayer> ComeBackLayer::create() {
    std::shared_ptr<ComeBackLayer> layer(new ComeBackLayer());
    if (!layer->init())
        return nullptr;
    return layer;
}

bool ComeBackLayer::init() {
    // Nothing shows until there is a time away to pay or a clock to wait for.
    setVisible(false);
    initData();
    initBG();
    // Comes after initBG because update looks up the panels even while the layer is hidden.
    scheduleUpdate();
    return true;
}

ComeBackLayer::~ComeBackLayer() {
    unscheduleUpdate();
}

Node& ComeBackLayer::root() const {
    return screens::need(*this, kName);
}

Node& ComeBackLayer::earningsPanel() const {
    return screens::need(root(), "Panel_Comeback");
}

Node& ComeBackLayer::netPanel() const {
    return screens::need(root(), "Panel_Net");
}

void ComeBackLayer::initData() {
    waitingNet = false;
    waitTime = 0.f;
}

void ComeBackLayer::initBG() {
    auto layout = LayoutLoader::load(kLayout);
    layout->setName(kName);
    addChild(layout);

    const Size window = screens::windowSize();
    screens::need(*layout, "Panel_BG").setContentSize(window);
    const float middle = window.height * 0.5f + kPanelAboveMiddle;

    auto& earnings = screens::need(*layout, "Panel_Comeback");
    earnings.setVisible(false);
    earnings.setOpacity(0);
    earnings.setPositionY(middle);
    auto& random = Director::instance().getRandom();
    for (const char* name : {"Sprite_1", "Sprite_2"}) {
        auto& sprite = screens::need<Sprite>(earnings, name);
        // Pictures are numbered from 0, so the last is 27. The two sprites draw separately and may
        // show the same object.
        sprite.setTexture(fmt::format("5.Code/Object/{}.png", random.integer(0, kObjectPictures - 1)));
        sprite.runAction(bobForever());
    }
    texts().setTextStringForKey(screens::need<Text>(earnings, "Text_Title"), "COMEBACK_0");
    texts().setTextStringForKey(screens::need<Text>(earnings, "Text_0"), "COMEBACK_1");
    // Stays hidden until setGold has filled in the time and the amount.
    screens::need(earnings, "Text_1").setVisible(false);
    texts().setTextStringForKey(screens::need<Text>(earnings, "Text_2"), "COMEBACK_3");
    auto click = [this](Widget& sender) { onClick(sender); };
    auto& ok = screens::need<Button>(earnings, "Button_Close");
    texts().setButtonStringForKey(ok, "OK");
    ok.setClickCallback(click);
    auto& video = screens::need<Button>(earnings, "Button_AD");
    texts().setButtonStringForKey(video, "COMEBACK_4");
    texts().setTextStringForKey(screens::need<Text>(video, "Text"), "COMEBACK_5");
    video.setClickCallback(click);

    auto& net = screens::need(*layout, "Panel_Net");
    net.setVisible(false);
    net.setPositionY(middle);
    texts().setTextStringForKey(screens::need<Text>(net, "Text_0"), "COMEBACK_6");
    texts().setTextStringForKey(screens::need<Text>(net, "Text_1"), "COMEBACK_7");
    screens::need(net, "Text_1").setVisible(false);
}

// Closing does not drop a held absence; only payment or an empty result does. Opening makes the
// layer visible first, and the early exits hide it again through close.
void ComeBackLayer::show(bool open) {
    if (!open) {
        close();
        return;
    }
    auto& data = DataManager::getInstance();
    setVisible(true);
    Node& earnings = earningsPanel();
    earnings.setVisible(true);
    // A return measures from when the game went away, not from a save made while it waited for the clock.
    const double since = awaySince != kUnsetTime ? awaySince : data.lastGoldSaveTime;
    // One cut to whole seconds, after the wait is taken off, so that a wait never costs a second of its own.
    data.comeBackSeconds = since == kUnsetTime ? 0 : KZUtilManager::getInstance().delayBaseTime(since + waitedSeconds);
    // Either no time was ever saved or no whole second is left once the wait is taken off, so
    // there is nothing to keep.
    if (since == kUnsetTime || data.comeBackSeconds <= 0) {
        forgetTimeAway();
        close();
        return;
    }
    // 179 seconds are paid silently, 180 open the panel. setGold turns Text_1 on, so close has to
    // follow it to hide the text again.
    if (data.comeBackSeconds < kPanelSeconds) {
        setGold();
        close();
        return;
    }
    // Held until the panel pays, a moment from now: a trip to the background before then keeps it.
    awaySince = since;
    // Removes a payment still pending from an earlier opening. Without this, a second show within
    // the 0.1 second delay would leave two setGold calls waiting and pay twice.
    earnings.stopAllActions();
    earnings.runAction(
        Spawn::create({FadeIn::create(kFadeSeconds),
                       Sequence::create({DelayTime::create(kPayDelay), CallFunc::create([this] { setGold(); })})}));
}

// Five hours away are 18000 seconds, cut to 10800; at 100 gold per second that pays 100 * 0.5 *
// 10800 = 540000.
void ComeBackLayer::setGold() {
    auto& data = DataManager::getInstance();
    if (data.goldPerSecond == 0)
        close();
    const int seconds = std::min(data.comeBackSeconds, kCapSeconds);
    const double amount = data.goldPerSecond * kIncomeShare * seconds;
    auto& text = screens::need<Text>(earningsPanel(), "Text_1");
    // The time shown is the real one, not the capped one: 11100 seconds read as 3 hours and 185 %
    // 60 = 5 minutes, while the amount covers 10800 seconds.
    texts().setTextStringForKey(text, "COMEBACK_2", data.comeBackSeconds / 3600, (data.comeBackSeconds / 60) % 60,
                                DataManager::getGoldUnit(amount));
    text.setVisible(true);
    data.setGold(GoldReason::Offline, amount);
    forgetTimeAway();
}

void ComeBackLayer::forgetTimeAway() {
    awaySince = kUnsetTime;
    waitedSeconds = 0.0;
}

// Stopping the actions also cancels a payment that has not run yet. awaySince is left alone, so
// that absence is still measured by the next show(true). Opacity goes back to 0 for the next
// fade-in.
void ComeBackLayer::close() {
    setVisible(false);
    Node& earnings = earningsPanel();
    earnings.stopAllActions();
    earnings.setVisible(false);
    earnings.setOpacity(0);
    screens::need(earnings, "Text_1").setVisible(false);
}

void ComeBackLayer::showNet(bool open) {
    waitingNet = open;
    setVisible(open);
    netPanel().setVisible(open);
    if (!open)
        return;
    waitTime = 0.f;
    holdTimeAway();
    Node& earnings = earningsPanel();
    if (earnings.isVisible()) {
        // Paid already when it opened, or still held if it had not paid yet.
        earnings.stopAllActions();
        earnings.setVisible(false);
        earnings.setOpacity(0);
    }
}

// The first trip away since the last payment holds the time the game went away.
void ComeBackLayer::holdTimeAway() {
    if (awaySince != kUnsetTime)
        return;
    awaySince = DataManager::getInstance().lastGoldSaveTime;
    waitedSeconds = 0.0;
}

void ComeBackLayer::update(float dt) {
    const auto& data = DataManager::getInstance();
    // While a popup is open the wait neither ends nor counts time.
    if (waitingNet && !data.popupOkOpen && !data.popupYesNoOpen) {
        if (data.serverTimeReady) {
            // showNet(false) hides the whole layer, so it has to run before show(true). It also
            // clears waitingNet, which keeps this from repeating on the next frame.
            showNet(false);
            show(true);
        } else {
            // waitTime restarts with each wait and only picks the message. waitedSeconds adds up
            // over several waits until the absence is paid, because show takes all of them off.
            waitTime += dt;
            waitedSeconds += dt;
            const bool longWait = waitTime > kLongWaitSeconds;
            Node& net = netPanel();
            screens::need(net, "Text_0").setVisible(!longWait);
            screens::need(net, "Text_1").setVisible(longWait);
        }
    }
    Node& earnings = earningsPanel();
    if (!earnings.isVisible())
        return;
    const bool videoReady = KZSdkBoxAdsManager::getInstance().rewardLoaded;
    // Checked on each frame, so the video button appears, and OK moves aside, when a video
    // finishes loading while the panel is open.
    screens::need(earnings, "Button_Close").setPositionX(videoReady ? kCloseBesideVideo : kCloseAlone);
    screens::need(earnings, "Button_AD").setVisible(videoReady);
}

void ComeBackLayer::onClick(Widget& sender) {
    const std::string& name = sender.getName();
    if (name == "Button_Close") {
        KZSoundManager::getInstance().playEffect(kClick);
        close();
    } else if (name == "Button_AD") {
        KZSdkBoxAdsManager::getInstance().showAdReward(AdRewardKind::ComeBackGold);
        close();
    }
}
