// The tutorial's staging of the main scene: what each step shows, hides and moves, how the step advances, and the
// hints that point the way.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/GameScene/BottomTabs.h"
#include "Scenes/NodeLookup.h"
#include "Screens/ChatLayer.h"
#include "Screens/ScreenKit.h"
#include "Screens/SkillLayer.h"
#include "Screens/TalkLayer.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "State/TutorialStep.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* kAutoMergeHintSetting = "SAVE_SHOW_AUTO_MERGE";
constexpr float kBottleRestY = 220.f;
// The intro places the first bottle here and then lifts it by 240 units to kBottleRestY, where the
// staging of every later step puts it.
constexpr float kBottleIntroY = -20.f;
constexpr float kBottleBottomY = 200.f;
constexpr int kFrontZ = 999;
constexpr int kBottleBottomZ = 1000;
constexpr float kBarsOffTop = 100.f;
constexpr float kBarsOffBottom = -260.f;
// After the first release the bars wait, slide in, and the screen is staged a moment after they arrive.
constexpr float kBarsWait = 2.f;
constexpr float kBarsSlide = 1.f;
constexpr float kBarsSettle = 1.f;

// Ties a step to the talk shown at it: checkTalk looks the current step up here and hands `id` and
// `lines` to the talk layer. A step without an entry has no talk.
struct Talk {
    int step;
    int id;
    int lines;
};
constexpr Talk kTalks[] = {{1, 1, 3}, {4, 2, 2}, {7, 3, 3}, {9, 4, 2}, {11, 5, 2}, {13, 6, 2}, {15, 7, 2}, {17, 8, 2}};

// The steps that a player level moves on: from `before`, once the level passes `aboveLevel` with at least
// `collectionAtLeast` entries of the album open; and the tabs that the step unlocks (-1: none).
struct LevelStep {
    int before;
    int aboveLevel;
    int collectionAtLeast;
    int unlocks[2];
};
// The level must be strictly above `aboveLevel`. The last rule, for example, waits at step 16
// until the player has reached level 7 and has 8 entries open, then unlocks tab 3. The rule for
// step 8 needs level 3 and unlocks tabs 5 and 4 together.
constexpr LevelStep kLevelSteps[] = {
    {6, 1, 0, {1, -1}},   {8, 2, 0, {5, 4}},    {10, 3, 0, {2, -1}},
    {12, 4, 0, {-1, -1}}, {14, 5, 0, {-1, -1}}, {16, 6, 8, {3, -1}},
};

// The "new" badge that blinks at a step, on the tab it names.
struct NewBadge {
    int step;
    int tab;
    const char* setting; // true while the tab has not been opened
};
constexpr NewBadge kNewBadges[] = {
    {5, 0, "SAVE_SHOW_NEW_BOTTOM_0"},  {8, 1, "SAVE_SHOW_NEW_BOTTOM_1"},  {10, 5, "SAVE_SHOW_NEW_BOTTOM_5"},
    {12, 2, "SAVE_SHOW_NEW_BOTTOM_2"}, {18, 3, "SAVE_SHOW_NEW_BOTTOM_3"},
};
constexpr const char* kNewGiftSetting = "SAVE_SHOW_NEW_GIFT";
constexpr const char* kHelpShownSetting = "SAVE_SHOW_HELP";
constexpr int kBlinks = 5;

// Returns a reference into the manager, so incrementing the result changes the shared step itself
// and not a copy.
int& step() {
    return KZFirebaseManager::getInstance().tutorialStep;
}

void fadeInFromClear(Node& node) {
    // An earlier fade or blink still running on the node would go on changing its opacity, so it
    // is stopped first.
    node.stopAllActions();
    node.setVisible(true);
    node.setOpacity(0);
    node.runAction(FadeIn::create(1.f));
}

// The node must already be hidden with opacity 0. Show makes it visible while it is still clear,
// so that only the fade brings it into view.
FiniteActionPtr fadeInAfter(float delay) {
    return Sequence::create({DelayTime::create(delay), Show::create(), FadeIn::create(1.f)});
}

// A "new" badge blinks a few times, or for ever, while its setting says the feature has not been opened. Answers
// whether the badge has just been put up.
bool blinkWhileNew(Node& badge, bool isNew, bool forever) {
    if (!isNew) {
        if (badge.isVisible()) {
            badge.stopAllActions();
            badge.setVisible(false);
        }
        return false;
    }
    // A visible badge has already had its blink started. Answering false keeps repeated calls from
    // restarting it, and lets the caller do its follow-up work only once.
    if (badge.isVisible())
        return false;
    badge.setVisible(true);
    // One blink is 0.6 seconds on and 0.3 seconds off, both switched at once by fades of no
    // length. Five of them take 4.5 seconds and end at opacity 255, so the badge then stays lit.
    auto blink = Sequence::create(
        {DelayTime::create(0.6f), FadeTo::create(0.f, 0), DelayTime::create(0.3f), FadeTo::create(0.f, 255)});
    if (forever)
        badge.runAction(RepeatForever::create(blink));
    else
        badge.runAction(Repeat::create(blink, kBlinks));
    return true;
}

// The hand turns to `to` first and then back, 1.2 seconds a cycle. Callers set its rotation to
// `from` beforehand, so that the first swing is as wide as the others.
void rockForever(Node& hand, float from, float to) {
    hand.runAction(RepeatForever::create(Sequence::create({RotateTo::create(0.6f, to), RotateTo::create(0.6f, from)})));
}

} // namespace

// Moves the tutorial on by one step: the shared step is raised and stored, then whatever the new
// step opens is unlocked, and the screen is staged for it last.
void GameScene::addReady() {
    int& current = step();
    ++current;
    KZFirebaseManager::getInstance().setData("B", "T", "r", current);
    // Both checks look at the step just entered, not the one left behind.
    if (current == TutorialStep::CollectionOpen) {
        if (Node* bar = bottomBar())
            bottomtabs::unlock(*bar, 0);
    }
    if (current == TutorialStep::ResearchOpen)
        updateADnGift(0.f);
    setReady();
}

// Does the work of addReady for the step that brings the bars in. It puts setReady off, because
// setReady stops the bars' actions and sets their positions outright, which would cut the slide
// short.
void GameScene::finishFirstRelease() {
    int& current = step();
    ++current;
    KZFirebaseManager::getInstance().setData("B", "T", "r", current);
    Node& hand = scenes::need(bottlePanel(), "hand");
    hand.stopAllActions();
    hand.setVisible(false);
    // The bars glide in together; the screen is staged for the new step once they are in place.
    if (Node* top = getChildByName("TopUILayer").get()) {
        top->stopAllActions();
        const float y = DataManager::getInstance().screenHeight - kTopBarHeight;
        top->runAction(
            Sequence::create({DelayTime::create(kBarsWait), MoveTo::create(kBarsSlide, {top->getPositionX(), y})}));
    }
    Node* bottom = bottomBar();
    // The delayed staging hangs on the bottom bar's action. Without that bar nothing would call
    // setReady, so it is called directly.
    if (!bottom) {
        setReady();
        return;
    }
    bottom->stopAllActions();
    bottom->setLocalZOrder(kZBottomBar);
    // The staging follows 4 seconds from here: 2 of waiting, 1 of sliding and 1 of settling. It is
    // the end of this bar's own sequence, so stopping the bar's actions before then also drops the
    // call.
    bottom->runAction(Sequence::create({DelayTime::create(kBarsWait),
                                        MoveTo::create(kBarsSlide, {bottom->getPositionX(), screens::bannerHeight()}),
                                        DelayTime::create(kBarsSettle), CallFunc::create([this] { setReady(); })}));
}

// Stages the whole screen from the current step alone. Running actions are stopped and optional
// parts hidden first, then one branch sets positions and visibility. The three early steps have
// branches of their own; all others share the last one, which adds features as the step passes
// their talks.
void GameScene::setReady() {
    const int current = step();
    const float sh = DataManager::getInstance().screenHeight;
    Node* top = getChildByName("TopUILayer").get();
    Node* bottom = bottomBar();
    // Either bar may be missing. A slide still under way would override the positions set below,
    // so it is stopped.
    for (Node* bar : {top, bottom}) {
        if (bar)
            bar->stopAllActions();
    }
    // Hidden at every staging; the last branch shows them again for the steps that have earned
    // them.
    Node& root = layoutRoot();
    for (const char* name : {"Node_ButtonScroll", "Node_ButtonSkill", "Node_Comment"})
        scenes::need(root, name).setVisible(false);
    if (top)
        scenes::need(*top, "Button_Top_Info").setVisible(false);
    const auto chat = getChildByName<ChatLayer>(ChatLayer::kName);
    if (chat)
        chat->setVisible(false);

    Node& panel = bottlePanel();
    Node& first = bottle(0);
    first.stopAllActions();
    first.setVisible(true);
    Node& bottleBottom = scenes::need(panel, "bottle_bottom");
    bottleBottom.setLocalZOrder(kBottleBottomZ);

    Node& intro = scenes::need(root, "Panel_BG_Down");
    // The intro's closing sequence ends in addReady. Stopping it here means that staging the intro
    // again restarts the timeline instead of leaving two sequences that would each advance the
    // step.
    intro.stopAllActions();
    const KZTextManager& texts = KZTextManager::getInstance();
    constexpr const char* kIntroKeys[] = {"READY_GAME_0", "READY_GAME_1", nullptr, "READY_GAME_3", "READY_GAME_4"};
    for (int i = 0; i < 5; ++i) {
        auto& line = scenes::need<Text>(intro, fmt::format("Text_{}", i));
        if (kIntroKeys[i])
            texts.setTextStringForKey(line, kIntroKeys[i]);
        else
            line.setString("!!!");
        line.stopAllActions();
        line.setVisible(false);
    }

    Node& gauge = scenes::need(first, "Panel_Gauge");
    Node& autoMarker = scenes::need(first, "Panel_Auto");
    Node& cover = scenes::need(first, "Panel_Off");
    Node& count = scenes::need(first, "Button_Bottle_Levelup_0");
    Node& bell = scenes::need(board(), "Panel_Goldbell");
    Node& firstRow = row(0);
    // Parks the bars at the heights from which finishFirstRelease later slides them in.
    auto barsOff = [&] {
        if (top)
            top->setPositionY(sh + kBarsOffTop);
        if (bottom)
            bottom->setPositionY(kBarsOffBottom);
    };

    // The intro runs on one timeline of delays: text lines at 1 and 3 seconds, the shout at 5,
    // more lines at 7 and 9, the bottle's rise from 11 to 13, and the text's fade from 13.4 to
    // 14.4. The delays sit on separate nodes, so changing one does not shift the rest.
    if (current == TutorialStep::Intro) {
        barsOff();
        first.setPositionY(kBottleIntroY);
        for (Node* node : {&autoMarker, &cover, &gauge, &bottle(1), &bottle(2), &bell, &count, &firstRow})
            node->setVisible(false);
        intro.setVisible(true);
        intro.setOpacity(255);
        constexpr std::pair<int, float> kFades[] = {{0, 1.f}, {1, 3.f}, {3, 7.f}, {4, 9.f}};
        for (auto [index, delay] : kFades) {
            Node& line = scenes::need(intro, fmt::format("Text_{}", index));
            line.setOpacity(0);
            line.runAction(fadeInAfter(delay));
        }
        Node& shout = scenes::need(intro, "Text_2");
        shout.setOpacity(0);
        // A beat and a blush both last 0.6 seconds, so size and colour stay in step. Three of them
        // run from 5 to 6.8 seconds, finishing before the next line appears at 7.
        auto beat =
            Sequence::create({CallFunc::create([] { KZSoundManager::getInstance().playEffect("8.Sound/4.wav"); }),
                              ScaleTo::create(0.4f, 2.f), ScaleTo::create(0.2f, 1.f)});
        auto blush = Sequence::create({TintTo::create(0.4f, Color3B::Red), TintTo::create(0.2f, Color3B::White)});
        shout.runAction(Sequence::create(
            {DelayTime::create(5.f), Show::create(),
             Spawn::create({FadeIn::create(0.4f), Repeat::create(beat, 3), Repeat::create(blush, 3)})}));
        first.runAction(Sequence::create({DelayTime::create(11.f), CallFunc::create([] {
                                              KZSoundManager::getInstance().playEffect("8.Sound/25.wav");
                                          }),
                                          MoveTo::create(2.f, {first.getPositionX(), kBottleRestY})}));
        // Advancing comes last in this sequence, since addReady stages the next step at once and
        // hides the intro panel.
        intro.runAction(Sequence::create(
            {DelayTime::create(13.4f), FadeOut::create(1.f), CallFunc::create([this] { addReady(); })}));
    } else if (current == TutorialStep::WelcomeTalk) {
        loadGradeData();
        barsOff();
        first.setPositionY(kBottleRestY);
        first.setLocalZOrder(kFrontZ);
        autoMarker.setVisible(false);
        cover.setVisible(false);
        gauge.setVisible(true);
        count.setVisible(true);
        bottle(1).setVisible(false);
        bottle(2).setVisible(false);
        bottleBottom.setPositionY(kBottleBottomY);
        bell.setVisible(false);
        firstRow.setVisible(true);
        intro.setVisible(false);
    } else if (current == TutorialStep::FirstRelease) {
        loadGradeData();
        barsOff();
        for (int b = 0; b < kBottleCount; ++b)
            bottle(b).setLocalZOrder(kFrontZ);
        first.setPositionY(kBottleRestY);
        // These nodes were hidden during the steps before, so they fade in here instead of
        // appearing at once.
        for (Node* node : {&autoMarker, &gauge, &bottle(1), &bottle(2), &bell, &count})
            fadeInFromClear(*node);
        cover.setVisible(false);
        bottleBottom.setPositionY(kBottleBottomY);
        firstRow.setVisible(true);
        intro.setVisible(false);
    } else {
        // The same resting places that finishFirstRelease slides the bars to, so the staging after
        // the slide causes no jump.
        if (top)
            top->setPositionY(sh - kTopBarHeight);
        if (bottom)
            bottom->setPositionY(screens::bannerHeight());
        // The comparison is strict: the buttons stay hidden during the talk step itself and appear
        // from the step after it. The chat below follows the same rule.
        if (current > TutorialStep::SkillTalk) {
            scenes::need(root, "Node_ButtonScroll").setVisible(true);
            scenes::need(root, "Node_ButtonSkill").setVisible(true);
        }
        if (current > TutorialStep::ChatTalk) {
            scenes::need(root, "Node_Comment").setVisible(true);
            if (chat) {
                chat->setVisible(true);
                chat->setShow();
            }
            if (top)
                scenes::need(*top, "Button_Top_Info").setVisible(true);
        }
        // With the first package bought, every skill is put through setUse, but only once the
        // skill step has passed and if the skill layer exists.
        if (current > TutorialStep::SkillTalk && DataManager::getInstance().packageBought[Package::First]) {
            if (auto skills = getChildByName<SkillLayer>(SkillLayer::kName))
                for (int skill = 0; skill < kSkillCount; ++skill)
                    skills->setUse(skill);
        }
        for (int b = 0; b < kBottleCount; ++b)
            bottle(b).setLocalZOrder(kFrontZ);
        first.setPositionY(kBottleRestY);
        autoMarker.setVisible(true);
        cover.setVisible(false);
        gauge.setVisible(true);
        for (Node* node : {&bottle(1), &bottle(2), &bell, &count, &firstRow})
            node->setVisible(true);
        // What the bottles show follows their state again after the staging.
        for (int b = 0; b < kBottleCount; ++b) {
            setBottleOpen(b);
            setBottleAuto(b);
        }
        bottleBottom.setPositionY(kBottleBottomY);
        intro.setVisible(false);
        loadGradeData();
    }
    // Only these two steps start their talk from the staging; the other entries of kTalks depend
    // on checkTalk being called elsewhere.
    if (current == TutorialStep::WelcomeTalk || current == TutorialStep::CollectionTalk)
        checkTalk();
}

void GameScene::checkTalk() {
    // While a bottom tab is selected the talk is left exactly as it is, neither started nor
    // hidden.
    if (selectedTab != -1)
        return;
    const int current = step();
    for (const Talk& talk : kTalks) {
        if (talk.step == current) {
            showTalk(true, talk.id, talk.lines);
            return;
        }
    }
    // No talk belongs to this step, so one still on screen is taken down. The id and line count
    // are not used when hiding.
    showTalk(false, -1, -1);
}

void GameScene::showTalk(bool show, int talkId, int lineCount) {
    auto& talk = scenes::need<TalkLayer>(*this, TalkLayer::kName);
    if (show)
        talk.setTalk(talkId, lineCount);
    else if (talk.isShowing()) // a talk not on screen has nothing to hide, and is built with its first line
        talk.showTalk(false);
}

// Must run before checkTalk or showTalk, which find the layer by this name and throw when it is
// absent.
void GameScene::initTalk() {
    addChild(TalkLayer::create(), kZTalk, TalkLayer::kName);
}

// Takes at most one step per call. At step 6 with level 2, for example, it moves to step 7 and
// unlocks tab 1; at level 1 it returns without a change.
void GameScene::advanceByLevel() {
    const DataManager& data = DataManager::getInstance();
    for (const LevelStep& rule : kLevelSteps) {
        if (step() != rule.before)
            continue;
        if (data.userLevel <= rule.aboveLevel || data.collectionOpenNum < rule.collectionAtLeast)
            return;
        // The rule is held by reference to the constant table, so its tabs are still the right
        // ones after addReady has changed the step.
        addReady();
        if (Node* bar = bottomBar())
            for (int tab : rule.unlocks)
                if (tab >= 0)
                    bottomtabs::unlock(*bar, tab);
        return;
    }
}

// Can be called over and over: each hand checks that it is not already showing, the badges check
// the same, and the help and the auto-merge pulse are each spent through a saved setting.
void GameScene::updateHints() {
    const int current = step();
    const DataManager& data = DataManager::getInstance();
    SettingsStore& settings = SettingsStore::shared();
    const auto talk = getChildByName<TalkLayer>(TalkLayer::kName);
    // The hands and the help pages wait while the doctor speaks.
    if (!talk || !talk->isShowing()) {
        Node* bar = bottomBar();
        if (current == TutorialStep::CollectionOpen && selectedTab == -1) {
            if (bar) {
                Node& hand = scenes::need(*bar, "hand");
                if (!hand.isVisible()) {
                    hand.stopAllActions();
                    hand.setRotation(-20.f);
                    hand.setVisible(true);
                    rockForever(hand, -20.f, -60.f);
                }
            }
        } else if (current == TutorialStep::FirstRelease || current == TutorialStep::FirstMerge ||
                   current == TutorialStep::FirstLevelup) {
            // Reads the state of the last row in use, so `gradeNum` must be at least 1.
            const int lastState = data.gradeLevel[data.gradeNum - 1];
            int ownGrade = 0;
            for (const NodePtr& object : gradeObjects[0])
                ownGrade += object->getTag() == 0 ? 1 : 0;
            Node& hand = scenes::need(bottlePanel(), "hand");
            // The hand points at the bottle only while the last row is neither openable nor
            // opened, the first row holds at most one object tagged 0, and the first bottle has
            // something stored to release.
            if (lastState != RowState::Openable && lastState != RowState::Opened && ownGrade <= 1 &&
                bottleStored[0] >= 1 && !hand.isVisible()) {
                hand.setLocalZOrder(kFrontZ);
                hand.setRotation(0.f);
                hand.setVisible(true);
                rockForever(hand, 0.f, -40.f);
            }
        } else if (current == TutorialStep::ChatOpen && !settings.getBool(kHelpShownSetting, false)) {
            // Stored before the help opens, so that the next call does not open it again.
            settings.setBool(kHelpShownSetting, true);
            showHelp(true);
        }
    }
    if (current > TutorialStep::ResearchTalk) {
        mainButtons().setVisible(true);
        if (!settings.getBool(kAutoMergeHintSetting, false)) {
            // The pulse runs for ever once started, so the setting is written first to keep later
            // calls from adding a second one.
            settings.setBool(kAutoMergeHintSetting, true);
            pulseForever(*held.autoMerge, 1.1f, 0.6f);
        }
    }
    for (const NewBadge& badge : kNewBadges) {
        if (badge.step != current)
            continue;
        Node* bar = bottomBar();
        // A badge put up over an alarm lit earlier takes its place: a tab never opened shows no alarm.
        if (bar && blinkWhileNew(scenes::need(bottomtabs::tabButton(*bar, badge.tab), "new"),
                                 settings.getBool(badge.setting, true), false))
            checkBottomAlram(badge.tab);
    }
    if (current == TutorialStep::ResearchOpen) {
        Node& gift = scenes::need(layoutRoot(), "Button_Gift");
        // Unlike the tab badges, this one blinks without end. The alarm is hidden only on the call
        // that puts the badge up.
        if (blinkWhileNew(scenes::need(gift, "new"), settings.getBool(kNewGiftSetting, true), true))
            scenes::need(gift, "alram").setVisible(false);
    }
}
