// The tutorial's staging of the main scene: what each step shows, hides and moves, how the step advances, and the
// hints that point the way.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/NodeLookup.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "State/TutorialStep.h"
#include "engine/Action.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* kAutoMergeHintSetting = "SAVE_SHOW_AUTO_MERGE";
constexpr float kBottleRestY = 220.f;
constexpr float kBottleIntroY = -20.f;
constexpr float kBottleBottomY = 200.f;
constexpr int kFrontZ = 999;
constexpr int kBottleBottomZ = 1000;
constexpr float kBarsOffTop = 100.f;
constexpr float kBarsOffBottom = -260.f;

struct Talk {
    int step;
    int id;
    int lines;
};
constexpr Talk kTalks[] = {{1, 1, 3}, {4, 2, 2}, {7, 3, 3}, {9, 4, 2}, {11, 5, 2}, {13, 6, 2}, {15, 7, 2}, {17, 8, 2}};

// The steps that a player level moves on: from `before`, once the level passes `aboveLevel`.
struct LevelStep {
    int before;
    int aboveLevel;
    int collectionAtLeast;
};
constexpr LevelStep kLevelSteps[] = {{6, 1, 0}, {8, 2, 0}, {10, 3, 0}, {12, 4, 0}, {14, 5, 0}, {16, 6, 8}};

int& step() {
    return KZFirebaseManager::getInstance().tutorialStep;
}

void fadeInFromClear(Node& node) {
    node.stopAllActions();
    node.setVisible(true);
    node.setOpacity(0);
    node.runAction(FadeIn::create(1.f));
}

FiniteActionPtr fadeInAfter(float delay) {
    return Sequence::create({DelayTime::create(delay), Show::create(), FadeIn::create(1.f)});
}

} // namespace

void GameScene::addReady() {
    int& current = step();
    ++current;
    KZFirebaseManager::getInstance().setData("B", "T", "r", current);
    if (current == TutorialStep::ResearchOpen)
        updateADnGift(0.f);
    setReady();
}

void GameScene::setReady() {
    const int current = step();
    const float sh = DataManager::getInstance().screenHeight;
    Node* top = getChildByName("TopUILayer").get();
    Node* bottom = bottomBar();
    for (Node* bar : {top, bottom}) {
        if (bar)
            bar->stopAllActions();
    }
    Node& root = layoutRoot();
    for (const char* name : {"Node_ButtonScroll", "Node_ButtonSkill", "Node_Comment"})
        scenes::need(root, name).setVisible(false);

    Node& panel = bottlePanel();
    Node& first = bottle(0);
    first.stopAllActions();
    first.setVisible(true);
    Node& bottleBottom = scenes::need(panel, "bottle_bottom");
    bottleBottom.setLocalZOrder(kBottleBottomZ);

    Node& intro = scenes::need(root, "Panel_BG_Down");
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
    auto barsOff = [&] {
        if (top)
            top->setPositionY(sh + kBarsOffTop);
        if (bottom)
            bottom->setPositionY(kBarsOffBottom);
    };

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
        for (Node* node : {&autoMarker, &gauge, &bottle(1), &bottle(2), &bell, &count})
            fadeInFromClear(*node);
        cover.setVisible(false);
        bottleBottom.setPositionY(kBottleBottomY);
        firstRow.setVisible(true);
        intro.setVisible(false);
    } else {
        if (top)
            top->setPositionY(sh - kTopBarHeight);
        if (bottom)
            bottom->setPositionY(0.f);
        if (current > TutorialStep::SkillTalk) {
            scenes::need(root, "Node_ButtonScroll").setVisible(true);
            scenes::need(root, "Node_ButtonSkill").setVisible(true);
        }
        if (current > TutorialStep::ChatTalk)
            scenes::need(root, "Node_Comment").setVisible(true);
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
    if (current == TutorialStep::WelcomeTalk || current == TutorialStep::CollectionTalk)
        checkTalk();
}

void GameScene::checkTalk() {
    if (selectedTab != -1)
        return;
    const int current = step();
    for (const Talk& talk : kTalks) {
        if (talk.step == current) {
            showTalk(true, talk.id, talk.lines);
            return;
        }
    }
    showTalk(false, -1, -1);
}

// The dialogue layer is built by its own screen; until it is there no talk is shown.
void GameScene::showTalk(bool, int, int) {}

void GameScene::initTalk() {}

void GameScene::advanceByLevel() {
    const DataManager& data = DataManager::getInstance();
    for (const LevelStep& rule : kLevelSteps) {
        if (step() != rule.before)
            continue;
        if (data.userLevel > rule.aboveLevel && data.collectionOpenNum >= rule.collectionAtLeast)
            addReady();
        return;
    }
}

void GameScene::updateHints() {
    const int current = step();
    const DataManager& data = DataManager::getInstance();
    if (current == TutorialStep::FirstRelease || current == TutorialStep::FirstMerge ||
        current == TutorialStep::FirstLevelup) {
        const int lastState = data.gradeLevel[data.gradeNum - 1];
        int ownGrade = 0;
        for (const NodePtr& object : gradeObjects[0])
            ownGrade += object->getTag() == 0 ? 1 : 0;
        Node& hand = scenes::need(bottlePanel(), "hand");
        if (lastState != RowState::Openable && lastState != RowState::Opened && ownGrade <= 1 && bottleStored[0] >= 1 &&
            !hand.isVisible()) {
            hand.setLocalZOrder(kFrontZ);
            hand.setRotation(0.f);
            hand.setVisible(true);
            hand.runAction(
                RepeatForever::create(Sequence::create({RotateTo::create(0.6f, -40.f), RotateTo::create(0.6f, 0.f)})));
        }
    }
    if (current > TutorialStep::ResearchTalk) {
        scenes::need(layoutRoot(), "Node_MainButton").setVisible(true);
        SettingsStore& settings = SettingsStore::shared();
        if (!settings.getBool(kAutoMergeHintSetting, false)) {
            settings.setBool(kAutoMergeHintSetting, true);
            pulseForever(scenes::need(layoutRoot(), "Button_Auto_Merge"), 1.1f, 0.6f);
        }
    }
}
