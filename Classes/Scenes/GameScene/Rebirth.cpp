// Rebirth: the curtain falls, the force for the board's progress is paid, the board and the research bought with
// gold start over, all gold is taken, and a fresh main scene follows. Once the curtain has begun nothing more can
// be bought or earned in this scene, and a second rebirth cannot start.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/Saturating.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Panel.h"

namespace {

constexpr const char* kCurtain = "Panel_Rebirth";
constexpr int kCurtainZ = 1000;
constexpr float kCurtainFadeSeconds = 1.f;
constexpr float kCurtainTintSeconds = 1.f;
constexpr float kSceneFadeSeconds = 0.4f;

} // namespace

void GameScene::initRebirth() {
    auto& layout = screens::need(*this, kLayoutRoot);
    auto original = screens::needPtr(layout, kCurtain);
    auto curtain = original->clone();
    curtain->setContentSize(screens::windowSize());
    curtain->setPosition(0, 0);
    curtain->setVisible(false);
    // While it falls the curtain takes every tap, so that nothing beneath it is bought any more.
    if (auto panel = std::dynamic_pointer_cast<engine::Panel>(curtain))
        panel->setTouchEnabled(true);
    addChild(curtain, kCurtainZ, kCurtain);
    original->removeFromParent();
}

void GameScene::showRebirth() {
    auto curtain = getChildByName(kCurtain);
    if (!curtain || curtain->isVisible())
        return; // a rebirth has begun already
    // Nothing is earned or bought automatically while the curtain falls.
    unscheduleUpdate();
    unschedule("GOLD");
    unschedule("GOLDBELL");
    curtain->setOpacity(0);
    curtain->setVisible(true);
    // A toast already up would stand above the curtain; no new one comes while it is down.
    KZUtilManager::getInstance().hideToast();
    auto& sound = KZSoundManager::getInstance();
    sound.stopAllEffect();
    sound.playEffect("8.Sound/9.wav");
    curtain->runAction(engine::Sequence::create({engine::FadeIn::create(kCurtainFadeSeconds),
                                                 engine::TintTo::create(kCurtainTintSeconds, {0, 0, 0}),
                                                 engine::CallFunc::create([this] { setRebirth(); })}));
}

void GameScene::setRebirth() {
    unscheduleUpdate();
    unschedule("GOLD");
    unschedule("GOLDBELL");

    auto& data = DataManager::getInstance();
    data.setForce(ForceReason::Rebirth, data.getRebirthForce());
    data.rebirthCount = addSaturating(data.rebirthCount, 1);
    data.save(data.rebirthCount);
    data.addQuest(Mission::Rebirths, 1);

    // A closed bottle stays closed; an open one starts again at level 1.
    for (int b = 0; b < kBottleCount; ++b) {
        if (data.bottleObjectLevel[b] > 0) {
            data.bottleObjectLevel[b] = 1;
            data.save(data.bottleObjectLevel[b]);
        }
        if (data.bottleTimeLevel[b] > 0) {
            data.bottleTimeLevel[b] = 1;
            data.save(data.bottleTimeLevel[b]);
        }
    }
    data.totalObjectLevel = 0;
    data.save(data.totalObjectLevel);
    for (int g = 0; g < data.collectionOpenNum; ++g) {
        data.objectMergeRateLevel[g] = 0;
        data.save(data.objectMergeRateLevel[g]);
    }
    for (int row = 0; row < data.gradeNum; ++row) {
        data.gradeLevel[row] = row == 0 ? RowState::Entered : RowState::Locked;
        data.gradeObjectSavedNum[row] = 0;
        data.gradeObjectNum[row] = 0;
        data.save(data.gradeLevel[row]);
        data.save(data.gradeObjectSavedNum[row]);
    }
    data.gradeNum = 1;
    data.save(data.gradeNum);
    data.gradeOpenStartTime = kUnsetTime;
    data.save(data.gradeOpenStartTime);
    data.lastGoldSaveTime = kUnsetTime;

    KZFirebaseManager::getInstance().setServerTime();
    // The gold held back is saved before it is taken, so the ledger's earned totals stay complete.
    data.flushGold();
    data.setGold(GoldReason::Rebirth, data.gold);

    engine::Director::instance().replaceScene(createScene(), kSceneFadeSeconds);
}
