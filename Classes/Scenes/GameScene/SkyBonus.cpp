// The sky bonus: now and then a bonus floats across the sky for 22 seconds and offers jewels, force or gold for a
// reward video. The first of a run comes half a minute after the board has loaded, later ones every 3 to 5 minutes,
// at most ten a day, and only while a video is ready and the tutorial has come far enough.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/NodeLookup.h"
#include "Services/KZSoundManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/TutorialStep.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"

#include <climits>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kLayout = "0.Node/Bonus/Bonus.csb";
constexpr const char* kNodeName = "SkyBonus";
constexpr const char* kStartKey = "SKYBONUS_START";
constexpr const char* kShowKey = "SKYBONUS";
constexpr const char* kClick = "8.Sound/1.wav";

constexpr int kDailyBonuses = 10;
constexpr float kFirstDelay = 30.f;
constexpr float kLaterDelayMin = 180.f;
constexpr float kLaterDelayMax = 300.f;
constexpr float kRetryDelay = 10.f;
constexpr float kFlightSeconds = 22.f;
// The third call-off for want of a video in one scene explains why.
constexpr int kMissesBeforeHelp = 3;
// Force is offered from this step; before it the force turn gives jewels and moves the pattern on.
constexpr int kForceStep = TutorialStep::ArtifactTalk;
constexpr int kSkipForceCounter = 5;

// The flight: where it starts, and its three legs (left, right across, back).
// The start is given for a screen of the design's height; the board hangs from the top of the screen, so on a
// taller one the flight moves up with it and keeps to the sky.
constexpr Vec2 kStartCentre{540.f, 1300.f};
constexpr float kDesignHeight = 1920.f;
constexpr Vec2 kStartSpread{200.f, 100.f};
constexpr float kLegJitter = 50.f;
constexpr float kFadeSeconds = 1.f;

// The swing, bob and pulse of the picture and the button.
constexpr float kWobbleSeconds = 0.4f;
constexpr float kSwingDegrees = -10.f;
constexpr float kBobHeight = 10.f;
constexpr float kPulseScale = 1.1f;

// The gold offered is about this many seconds of income.
constexpr float kGoldSecondsMin = 900.f;
constexpr float kGoldSecondsMax = 1100.f;

Random& chance() {
    return Director::instance().getRandom();
}

ActionPtr bobForever() {
    return RepeatForever::create(Sequence::create(
        {MoveBy::create(kWobbleSeconds, {0.f, kBobHeight}), MoveBy::create(kWobbleSeconds, {0.f, -kBobHeight})}));
}

// The jewels a bonus offers, growing with the bonuses taken in this run.
int jewelAmount(int takenThisRun) {
    if (takenThisRun == 0)
        return 5 + chance().integer(0, 10);
    if (takenThisRun == 1)
        return 10 + chance().integer(0, 5);
    return 10 + chance().integer(0, 10);
}

// About a thousand seconds of income, held in 32 bits.
int goldAmount(double goldPerSecond) {
    const double amount = std::floor(goldPerSecond * chance().real(kGoldSecondsMin, kGoldSecondsMax));
    return amount >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(amount);
}

float jitter() {
    return chance().real(-kLegJitter, kLegJitter);
}

// Asks whether to watch a video for the bonus on screen.
void offerSkyBonus() {
    KZSoundManager::getInstance().playEffect(kClick);
    const auto& data = DataManager::getInstance();
    auto& util = KZUtilManager::getInstance();
    switch (data.skyBonusType) {
    case SkyBonusType::Jewel:
        util.showPopup("POPUP_YES_SKY_BONUS_JEWEL", data.skyBonusValue, KZUtilManager::kPopupDelay);
        break;
    case SkyBonusType::Force:
        util.showPopup("POPUP_YES_SKY_BONUS_FORCE", data.skyBonusValue, KZUtilManager::kPopupDelay);
        break;
    case SkyBonusType::Gold:
        util.showPopup("POPUP_YES_SKY_BONUS_GOLD", DataManager::getGoldUnit(data.skyBonusValue),
                       KZUtilManager::kPopupDelay);
        break;
    default:
        break;
    }
}

} // namespace

void GameScene::initSkyBonus() {
    auto bonus = LayoutLoader::load(kLayout);
    bonus->setOpacity(0);
    bonus->setVisible(false);
    bonus->setName(kNodeName);
    addChild(bonus, 0);

    auto& picture = scenes::need(*bonus, "bonus");
    picture.runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(kWobbleSeconds, kSwingDegrees), RotateTo::create(kWobbleSeconds, 0.f)})));
    picture.runAction(bobForever());

    auto& button = scenes::need<Button>(*bonus, "Button_Bonus");
    button.setClickCallback([](Widget&) { offerSkyBonus(); });
    button.runAction(bobForever());
    button.runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(kWobbleSeconds, kPulseScale), ScaleTo::create(kWobbleSeconds, 1.f)})));
}

void GameScene::updateSkyBonusStart(float) {
    auto& data = DataManager::getInstance();
    if (data.skyBonusCount >= kDailyBonuses)
        return;
    ++data.skyBonusCounter;
    const float delay = data.skyBonusCounter == 1 ? kFirstDelay : chance().real(kLaterDelayMin, kLaterDelayMax);
    scheduleOnce(kShowKey, delay, [this](float dt) { updateSkyBonus(dt); });
}

void GameScene::updateSkyBonus(float) {
    auto& data = DataManager::getInstance();
    const bool videoReady = KZSdkBoxAdsManager::getInstance().rewardLoaded;
    const bool stepReached = KZFirebaseManager::getInstance().tutorialStep >= TutorialStep::ChatOpen;
    if (!videoReady || !stepReached) {
        --data.skyBonusCounter;
        scheduleOnce(kStartKey, kRetryDelay, [this](float dt) { updateSkyBonusStart(dt); });
        if (stepReached && skyBonusMissCount < kMissesBeforeHelp) {
            if (++skyBonusMissCount == kMissesBeforeHelp)
                KZUtilManager::getInstance().showPopup("POPUP_OK_AD_HELP", KZUtilManager::kPopupDelay);
        }
        return;
    }
    data.skyBonusValue = jewelAmount(data.skyBonusSessionCount);
    showSkyBonus(true);
}

void GameScene::showSkyBonus(bool show) {
    auto& bonus = scenes::need(*this, kNodeName);
    bonus.setVisible(show);
    if (!show)
        return;

    auto& data = DataManager::getInstance();
    auto& button = scenes::need(bonus, "Button_Bonus");
    for (const char* icon : {"gem", "force", "gold"})
        scenes::need(button, icon).setVisible(false);
    auto& picture = scenes::need<Sprite>(bonus, "bonus");
    const int turn = data.skyBonusCounter % 4;
    const bool forceTurn = turn == 3;
    if (turn == 0 || turn == 2) {
        data.skyBonusType = SkyBonusType::Gold;
        picture.setTexture("5.Code/Bonus/bonus_2.png");
        auto& coin = scenes::need<Sprite>(button, "gold");
        coin.setTexture(data.getGoldImageName(false));
        coin.setVisible(true);
        data.skyBonusValue = goldAmount(data.goldPerSecond);
    } else if (forceTurn && KZFirebaseManager::getInstance().tutorialStep >= kForceStep) {
        data.skyBonusType = SkyBonusType::Force;
        picture.setTexture("5.Code/Bonus/bonus_3.png");
        scenes::need(button, "force").setVisible(true);
    } else {
        data.skyBonusType = SkyBonusType::Jewel;
        picture.setTexture("5.Code/Bonus/bonus_1.png");
        scenes::need(button, "gem").setVisible(true);
        if (forceTurn)
            data.skyBonusCounter = kSkipForceCounter;
    }

    bonus.stopAllActions();
    bonus.setOpacity(0);
    bonus.setPosition(kStartCentre.x + chance().real(-kStartSpread.x, kStartSpread.x),
                      kStartCentre.y + (data.screenHeight - kDesignHeight) +
                          chance().real(-kStartSpread.y, kStartSpread.y));
    bonus.runAction(Sequence::create({FadeIn::create(kFadeSeconds), MoveBy::create(5.f, {jitter() - 300.f, jitter()}),
                                      MoveBy::create(10.f, {jitter() + 600.f, jitter()}),
                                      MoveBy::create(5.f, {jitter() - 300.f, jitter()}), FadeOut::create(kFadeSeconds),
                                      Hide::create()}));
    scheduleOnce(kStartKey, kFlightSeconds, [this](float dt) { updateSkyBonusStart(dt); });
}
