// The three bottles on the lab bench: their display, their filling over time and the release of what they hold.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/NodeLookup.h"
#include "Screens/DevelopLayer.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/Saturating.h"
#include "State/TutorialStep.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>
#include <fmt/printf.h>

using namespace engine;

namespace {

// Each frame checkBottle adds the elapsed time to an open bottle's timer, and once the cool time
// is reached it adds one object to the bottle's stored count. setCreateObject moves objects from a
// bottle to the board: an automatic release leaves the stored count as it is, any other takes one
// object from it. The methods share bottleStored, bottleTimer and boardObjectCount, and a full
// board halts both filling and release. initBottle has to run first, because it gives the buttons
// the indexed names by which the other methods find them.
constexpr int kSecondBottle = 1;
constexpr int kThirdBottle = 2;
constexpr int kSecondBottleLevel = 7;
constexpr float kToastSeconds = 6.f;
constexpr float kPackageInterval = 7.f;
constexpr int kHintEvery = 5;
constexpr int kHintAt = 4;
constexpr Color4B kLockedText{127, 127, 127, 255};
constexpr Color4B kSkillTime{255, 255, 0, 255};
constexpr int kOutline = 3;

void toast(const std::string& text) {
    KZUtilManager::getInstance().showPopupAuto(text, kToastSeconds, KZUtilManager::kToastAboveBanner);
}

int tutorialStep() {
    return KZFirebaseManager::getInstance().tutorialStep;
}

// The pulse ends at scale 1, so a caller may stop one halfway and start another: the node still
// comes back to its normal size after 0.4 seconds.
FiniteActionPtr pulseOnce(float scale) {
    return Sequence::create({ScaleTo::create(0.2f, scale), ScaleTo::create(0.2f, 1.f)});
}

} // namespace

void GameScene::initBottle() {
    for (int b = 0; b < kBottleCount; ++b) {
        Node& holder = bottle(b);
        auto& picture = scenes::need<Sprite>(holder, "object");
        picture.setTexture(fmt::format("5.Code/Object/{}.png", 2 * b));
        picture.runAction(RepeatForever::create(
            Sequence::create({ScaleTo::create(0.4f, 0.82f, 0.76f), ScaleTo::create(0.4f, 0.78f, 0.84f)})));
        // The three holders come with the same button names, so each button gets its bottle's
        // index, as in "Button_Bottle_Off_1". The renaming comes before hookButton, which is given
        // the new name, and before the setBottle calls below, which look the buttons up by it.
        for (const char* name : {"Button_Bottle", "Button_Bottle_Off", "Button_Bottle_Levelup"}) {
            Node& button = scenes::need(holder, name);
            button.setName(fmt::format("{}_{}", name, b));
            hookButton(holder, button.getName());
        }
        Node& release = scenes::need(holder, fmt::format("Button_Bottle_{}", b));
        scenes::need<LoadingBar>(release, "Gauge").setPercent(0.f);
        const std::string number = fmt::format("{}", b + 1);
        scenes::need<Text>(scenes::need(release, "Image"), "Text").setString(number);
        scenes::need<Text>(scenes::need(scenes::need(holder, "Panel_Off"), "Image"), "Text").setString(number);
        // The state is drawn from the saved data: open or closed first, then the automatic marker,
        // then the count text (false) and the time text (true).
        setBottleOpen(b);
        setBottleAuto(b);
        setBottleText(b, false);
        setBottleText(b, true);
    }
    scenes::need(bottlePanel(), "hand").setVisible(false);
}

void GameScene::setBottleOpen(int b) {
    const bool open = DataManager::getInstance().isBottleOpen(b);
    Node& holder = bottle(b);
    scenes::need(holder, "object").setVisible(open);
    scenes::need(holder, fmt::format("Button_Bottle_{}", b)).setVisible(open);
    scenes::need(holder, "Panel_Off").setVisible(!open);
}

// A closed bottle hides the whole marker. On an open one the marker is always visible, and either
// "dr_black" alone or "auto" and "dr" together show whether it releases by itself.
void GameScene::setBottleAuto(int b) {
    const DataManager& data = DataManager::getInstance();
    Node& marker = scenes::need(bottle(b), "Panel_Auto");
    if (!data.isBottleOpen(b)) {
        marker.setVisible(false);
        return;
    }
    const bool automatic = data.getBottleAuto(b);
    marker.setVisible(true);
    scenes::need(marker, "dr_black").setVisible(!automatic);
    scenes::need(marker, "auto").setVisible(automatic);
    scenes::need(marker, "dr").setVisible(automatic);
}

// Both reductions are plain seconds taken off the bottle's base time, not percentages: a base of
// 10 with a skill result of 2 and an artifact effect of 1.5 gives 6.5. The skill counts only while
// it is active, so the result can change between two frames and is computed afresh at each use.
float GameScene::bottleCoolTime(int b) const {
    const DataManager& data = DataManager::getInstance();
    float seconds = data.getBottleCoolTime(b, false);
    if (data.skillActive[Skill::CoolTime])
        seconds -= data.getSkillResultNum(Skill::CoolTime, false);
    // The bottles' effects lie two apart in the array: bottle 0 reads index 2, bottle 1 index 4
    // and bottle 2 index 6.
    const float artifact = data.artifactEffect[2 + 2 * b];
    if (artifact != 0.f)
        seconds -= artifact;
    return seconds;
}

// Redraws one of two labels: with time set the cool time, otherwise the line on the level-up
// button, which holds the stored count of an open bottle or the lock text of a closed one. Call it
// after a change to the stored count, the lock or the cool time, since the label keeps its old
// text until then.
void GameScene::setBottleText(int b, bool time) {
    const DataManager& data = DataManager::getInstance();
    Node& holder = bottle(b);
    if (time) {
        auto& label = scenes::need<Text>(holder, "Text_Time");
        label.setString(fmt::sprintf("%.2f", bottleCoolTime(b)));
        const bool skill = data.skillActive[Skill::CoolTime];
        label.setTextColor(skill ? kSkillTime : Color4B::White);
        label.enableOutline(skill ? Color4B::Red : Color4B::Black, kOutline);
        return;
    }
    auto& count = scenes::need<Widget>(holder, fmt::format("Button_Bottle_Levelup_{}", b));
    count.setEnabled(true);
    auto& text = scenes::need<Text>(count, "Text");
    const KZTextManager& texts = KZTextManager::getInstance();
    if (data.isBottleOpen(b)) {
        text.setString(fmt::sprintf("( %d / %d )", bottleStored[b], data.getBottleObjectNum(b, false)));
        text.setTextColor(Color4B::White);
    } else if (b == kSecondBottle) {
        // The second bottle has two closed states. Below level 7 it names the level needed, in
        // grey and with the lock picture; from level 7 on it is still closed but invites the
        // player to open it.
        auto& cover = scenes::need<Button>(holder, fmt::format("Button_Bottle_Off_{}", b));
        const bool reachable = data.userLevel >= kSecondBottleLevel;
        if (reachable) {
            texts.setTextStringForKey(text, "LOCK_OPEN");
            text.setTextColor(Color4B::White);
        } else {
            texts.setTextStringForKey(text, "LOCK_LEVEL", kSecondBottleLevel);
            text.setTextColor(kLockedText);
        }
        cover.loadTextureNormal(reachable ? "0.Node/Bottle/bottle.png" : "0.Node/Bottle/bottle_off.png");
        scenes::need(cover, "lock").setVisible(!reachable);
    } else {
        texts.setTextStringForKey(text, "LOCK");
        text.setTextColor(kLockedText);
    }
}

// While the board is full or the bottle is closed the timer keeps its value, so filling pauses and
// later goes on from the same point instead of starting over.
void GameScene::checkBottle(int b, float dt) {
    DataManager& data = DataManager::getInstance();
    if (!data.isBottleOpen(b) || boardObjectCount >= data.getTotalObjectNum(false))
        return;
    const int capacity = data.getBottleObjectNum(b, false);
    const bool automatic = data.getBottleAuto(b);
    // A full bottle that is not automatic stops counting here. An automatic one goes on, because
    // its releases do not draw on the stored count and are due at each cool time even when it is
    // full.
    if (bottleStored[b] >= capacity && !automatic)
        return;
    bottleTimer[b] += dt;
    // Kept apart from the timer, which is reset below, so that the gauge still shows 100 percent
    // in the frame that completes a cool time.
    float shown = bottleTimer[b];
    const float cool = bottleCoolTime(b);
    Node& holder = bottle(b);
    if (bottleTimer[b] >= cool) {
        // The count goes up before the automatic release further down, since setCreateObject
        // refuses a bottle that holds less than one object.
        if (bottleStored[b] < capacity) {
            ++bottleStored[b];
            setBottleText(b, false);
        }
        // An automatic bottle that stays full says so again at each cool time; the toast strip itself drops a long
        // toast until half a minute after the last one has gone.
        if (tutorialStep() >= TutorialStep::ResearchOpen && bottleStored[b] == capacity)
            toast(KZTextManager::getInstance().getStringForKey("POPUP_AUTO_BOTTLE_HELP_0", b + 1));
        if (automatic) {
            scenes::need(scenes::need(holder, "Panel_Auto"), "dr").runAction(pulseOnce(1.05f));
            Node& button = scenes::need(holder, fmt::format("Button_Bottle_{}", b));
            button.stopAllActions();
            button.runAction(pulseOnce(1.1f));
            setCreateObject(true, b);
        }
        // Time beyond the cool time is dropped, not carried over, so one call adds at most one
        // object to a bottle.
        bottleTimer[b] = 0.f;
        shown = cool;
    }
    // The gauge shows the share of the cool time that has passed: 3 seconds of 12 give 25 percent.
    scenes::need<LoadingBar>(holder, "Gauge").setPercent(shown * 100.f / cool);
}

void GameScene::setCreateObject(bool automatic, int b) {
    DataManager& data = DataManager::getInstance();
    const int capacity = data.getTotalObjectNum(false);
    // Nothing leaves a bottle before the saved objects are on the board, nor onto a board already full.
    const bool boardFull = boardObjectCount >= capacity;
    if (!boardLoaded)
        return;
    // An empty bottle, a closed one and a full board all end here without a release. Before the
    // research step of the tutorial the refusal is silent.
    if (bottleStored[b] < 1 || !data.isBottleOpen(b) || boardFull) {
        if (tutorialStep() < TutorialStep::ResearchOpen)
            return;
        const KZTextManager& texts = KZTextManager::getInstance();
        if (boardFull) {
            toast(texts.getStringForKey("POPUP_AUTO_BOTTLE_HELP_1"));
        } else if (++data.emptyBottleHintCount % kHintEvery == kHintAt) {
            // The counter is shared by all bottles, and the hint comes at one refusal in five,
            // when the count reaches 4, 9, 14 and so on. Which hint it is depends on what the
            // player could do next: make this bottle automatic, or open the second one.
            if (!data.getBottleAuto(b))
                toast(texts.getStringForKey("POPUP_AUTO_BOTTLE_HELP_2"));
            else if (data.userLevel >= kSecondBottleLevel && !data.isBottleOpen(kSecondBottle))
                toast(texts.getStringForKey("POPUP_AUTO_BOTTLE_HELP_4"));
            else
                toast(texts.getStringForKey("POPUP_AUTO_BOTTLE_HELP_3", 2 * (b + 1)));
        }
        return;
    }
    data.createCount = addSaturating(data.createCount, 1);
    data.save(data.createCount);
    data.addQuest(Mission::ObjectsReleased, 1);
    if (!automatic)
        --bottleStored[b];
    // The stored count is already lowered at this point, so the label drawn on the next line shows
    // what is left in the bottle.
    createObject(automatic, b);
    setBottleText(b, false);
    refreshObjectTotal();

    Node& holder = bottle(b);
    if (!automatic) {
        Node& picture = scenes::need(holder, "object");
        // The picture vanishes with the released object, stays away for 0.6 seconds and fades back
        // in over 0.4, so it is whole again after one second.
        picture.setOpacity(0);
        picture.runAction(Sequence::create({DelayTime::create(0.6f), FadeIn::create(0.4f)}));
    }
    Node& hand = scenes::need(bottlePanel(), "hand");
    if (hand.isVisible()) {
        hand.stopAllActions();
        hand.setVisible(false);
    }
    if (tutorialStep() == TutorialStep::FirstRelease)
        finishFirstRelease();
}

// Releases one stored object from each bottle every 7 seconds, through the path of a release that
// is not automatic, so the stored counts go down.
void GameScene::updateBottlePackage(float dt) {
    bottlePackageTimer += dt;
    if (bottlePackageTimer < kPackageInterval)
        return;
    // Subtracting the interval, rather than setting zero, keeps the remainder: a timer at 7.02
    // goes on from 0.02 and the pace does not drift.
    bottlePackageTimer -= kPackageInterval;
    const int capacity = DataManager::getInstance().getTotalObjectNum(false);
    for (int b = 0; b < kBottleCount; ++b) {
        // Asked again for each bottle, as the board may fill up during the loop. Skipping here
        // also avoids the toast that setCreateObject shows for a full board.
        if (boardObjectCount >= capacity)
            continue;
        Node& button = scenes::need(bottle(b), fmt::format("Button_Bottle_{}", b));
        button.stopAllActions();
        button.runAction(pulseOnce(1.1f));
        setCreateObject(false, b);
    }
}

// Answers for the second and third bottles; for index 0 nothing happens.
void GameScene::showBottleOpenPopup(int b) {
    const DataManager& data = DataManager::getInstance();
    KZUtilManager& util = KZUtilManager::getInstance();
    if (b == kSecondBottle) {
        if (data.userLevel < kSecondBottleLevel) {
            util.showPopup("POPUP_OK_NOT_OPEN_BOTTLE_2_LEVEL", kSecondBottleLevel, KZUtilManager::kPopupDelay);
            return;
        }
        auto research = getChildByName<DevelopLayer>("DevelopLayer");
        if (!research)
            return;
        // The research screen builds its contents on first need. The flag keeps a later call from
        // building them a second time.
        if (!research->uiBuilt) {
            research->initData();
            research->initBG();
            research->uiBuilt = true;
        }
        research->showOpenBottle(true, 2);
    } else if (b == kThirdBottle) {
        util.showPopup(tutorialStep() < TutorialStep::QuestOpen ? "POPUP_OK_NOT_OPEN_BOTTLE_3"
                                                                : "POPUP_YES_NOT_OPEN_BOTTLE_3",
                       KZUtilManager::kPopupDelay);
    }
}

// GameScene::update calls this in each frame while the board runs, so the mark follows the jewels,
// the level and the lock without any call from the places that change them.
void GameScene::showBottleAlarm() {
    const DataManager& data = DataManager::getInstance();
    const bool due = data.jewel >= DataManager::getBottleOpenPrice(2) && data.userLevel >= kSecondBottleLevel &&
                     !data.isBottleOpen(kSecondBottle);
    scenes::need(bottle(kSecondBottle), "alram").setVisible(due);
}
