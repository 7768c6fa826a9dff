/*
 * Shows the daily quests and the missions in two scrolling lists and pays out their rewards. The
 * first show() builds the rows and starts a timer that refreshes the open tab. setText() is the
 * one place that turns a quest's state into the look of its row, and both setMain() and the timer
 * go through it. A claim runs from onClick() to setReward(), which books the reward at once and
 * redraws the totals and the row order after the icons have flown. Rows and claim buttons are
 * found by the index in their names, so these names must match the quest's number.
 */
#include "Screens/QuestLayer.h"

#include "Scenes/GameScene.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/LoadingBar.h"
#include "engine/Random.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <vector>

using namespace quest_tables;
using screens::need;

namespace {

constexpr const char* kLayout = "1.Layer/Quest/Quest.csb";
constexpr const char* kPlayTimer = "PLAY_TIME";
constexpr float kPlayTimerSeconds = 0.5f;

constexpr float kListTop = 408.f + 160.f; // the header and tabs above the lists, the bottom bar below
constexpr float kDailyInnerHeight = 1340.f;
constexpr float kMissionInnerHeight = 5520.f;
constexpr float kDoneTitleY = 150.f, kDoneTargetY = 100.f;
constexpr float kSingleTitleY = 130.f, kSingleTargetY = 80.f;
constexpr float kClaimScrollSeconds = 0.4f;
// As long as the last of three icons is in flight: 0.4 seconds of delay, 0.2 to appear, 1 to
// travel and 0.4 to fade make 2.
constexpr float kListRefreshDelay = 2.f;
constexpr int kRewardIcons = 3;
constexpr int kRewardIconZ = 997;
constexpr int kMissionWithEveryOtherDone = 24;

KZTextManager& texts() {
    return KZTextManager::getInstance();
}

DataManager& data() {
    return DataManager::getInstance();
}

// One number carries both the kind and the amount of a reward: up to the limit it is force, above
// it jewels.
bool isForceReward(int code) {
    return code <= kForceRewardLimit;
}

// A force code is the amount itself; a jewel code keeps its amount in the remainder after the
// base.
int rewardAmount(int code) {
    return isForceReward(code) ? code : code % kJewelRewardBase;
}

// Any type other than kDaily is counted as the missions.
int questCount(int type) {
    return type == QuestLayer::kDaily ? kDailyQuestCount : kMissionCount;
}

bool anyClaimable(int type) {
    for (int i = 0; i < questCount(type); ++i)
        if (QuestLayer::checkQuestReward(type, i))
            return true;
    return false;
}

// Works in double, so 3 of 10 gives 30 and not 0, and progress beyond the target stays at 100. The
// target must not be zero.
float percentOf(double value, double target) {
    return static_cast<float>(std::min(100.0, value * 100.0 / target));
}

} // namespace

std::shared_ptr<QuestLayer> QuestLayer::create() {
    auto layer = std::shared_ptr<QuestLayer>(new QuestLayer());
    std::vector<std::string> pictures{"3.Box/bar_mint.png", "3.Box/bar_amber.png", "3.Box/bar_track.png"};
    for (int j = 0; j < kDailyQuestCount; ++j)
        pictures.push_back(fmt::format("5.Code/Quest/d_{}.png", j));
    for (int k = 0; k < kMissionCount; ++k)
        pictures.push_back(fmt::format("5.Code/Quest/m_{}.png", k));
    // Only a head start: the nodes are made by the first show().
    engine::TextureCache::decodeAhead(pictures);
    engine::LayoutLoader::readAhead(kLayout);
    return layer;
}

engine::Node& QuestLayer::root() const {
    return need(*this, kName);
}

// Finds a row by its quest number wherever it currently stands in the list, and throws if there is
// none, so the reference returned is valid.
engine::Node& QuestLayer::listRow(int type, int index) const {
    auto& list = need(need(root(), fmt::format("Panel_Main_{}", type)), "ScrollView");
    auto row = list.getChildByName(fmt::format("List_{}", index));
    if (!row)
        throw engine::ResourceError(kName, fmt::format("has no row {} in list {}", index, type));
    return *row;
}

void QuestLayer::initData() {
    mainTab = kDaily;
}

void QuestLayer::initBG() {
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    auto& top = screens::buildScreen(*this, kLayout, kName, "BOTTOM_5", click);
    screens::hookTabButtons(top, 2, "QUEST_MAIN_", click);
    for (int tab = 0; tab < 2; ++tab) {
        auto& list = need<engine::ScrollView>(need(top, fmt::format("Panel_Main_{}", tab)), "ScrollView");
        screens::sizeList(list, kListTop);
        screens::setListHeight(list, tab == kDaily ? kDailyInnerHeight : kMissionInnerHeight);
    }

    auto& daily = need<engine::ScrollView>(need(top, "Panel_Main_0"), "ScrollView");
    // Rows are placed downwards from the top of the inner area, so its height has to be set by the
    // loop above first.
    const float dailyHeight = daily.getInnerContainerSize().height;
    for (int j = 0; j < kDailyQuestCount; ++j) {
        auto row = dailyRows.make(fmt::format("List_{}", j));
        row->setPosition(0, dailyHeight - j * screens::kRowPitch);
        auto picture = engine::Sprite::create(fmt::format("5.Code/Quest/d_{}.png", j));
        picture->setPosition(100, 100);
        need(*row, "Panel_L").addChild(picture);
        texts().setTextStringForKey(need<engine::Text>(need(*row, "Panel_R"), "Text_0"),
                                    fmt::format("QUEST_DAY_{}_0", j));
        texts().setTextStringForKey(need<engine::Text>(need(*row, "Panel_R"), "Text_1"),
                                    fmt::format("QUEST_DAY_{}_1", j));
        auto& claim = need<engine::Button>(*row, "Button_List_0");
        // Each row arrives with its button named Button_List_0. The new name carries the quest's
        // number, by which setText() finds the button and onClick() the quest.
        claim.setName(fmt::format("Button_List_{}", j));
        claim.setClickCallback(click);
        texts().setTextStringForKey(need<engine::Text>(claim, "Text"), "QUEST_REWARD");
        daily.addChild(row);
        // Needs the row inside the list and its button renamed, as it looks up both by name.
        setText(kDaily, j, false);
    }

    auto& missions = need<engine::ScrollView>(need(top, "Panel_Main_1"), "ScrollView");
    for (int k = 0; k < kMissionCount; ++k) {
        auto row = missionRows.make(fmt::format("List_{}", k));
        const std::string picturePath = fmt::format("5.Code/Quest/m_{}.png", k);
        engine::NodePtr picture;
        // This mission's picture is itself a button, which leads to the download page.
        if (k == static_cast<int>(Mission::Downloads)) {
            auto link = engine::Button::create(picturePath);
            link->setName("Button_Download");
            link->setClickCallback(click);
            picture = link;
        } else {
            picture = engine::Sprite::create(picturePath);
        }
        picture->setPosition(100, 100);
        need(*row, "Panel_L").addChild(picture);
        auto& claim = need<engine::Button>(*row, "Button_List_0");
        claim.setName(fmt::format("Button_List_{}", k));
        claim.setClickCallback(click);
        texts().setTextStringForKey(need<engine::Text>(claim, "Text"), "QUEST_REWARD");
        missions.addChild(row);
        setText(kMissions, k, false);
    }
    // The mission rows have been given no position so far; this places them.
    setPostionList();
    // Runs from here on even while the screen is closed; updateTime() skips those ticks.
    schedule(kPlayTimer, kPlayTimerSeconds, [this](float dt) { updateTime(dt); });
}

void QuestLayer::show(bool open) {
    if (!open) {
        screens::closeTabScreen(*this, root());
        return;
    }
    if (!uiBuilt) {
        initData();
        initBG();
        uiBuilt = true;
    }
    screens::slideIn(root());
    refreshForceGem();
    // Comes before the choice of tab, because it may complete the quests for finishing all the
    // others, and anyClaimable() should see that.
    setPostionList();
    // The daily tab is tested last and so wins when both lists have something to claim. With
    // nothing to claim the last tab used stays open.
    int tab = mainTab;
    if (anyClaimable(kMissions))
        tab = kMissions;
    if (anyClaimable(kDaily))
        tab = kDaily;
    setMain(tab);
}

void QuestLayer::setMain(int tab) {
    mainTab = tab;
    screens::setTabButtons(root(), 2, tab);
    if (tab == kMissions) {
        // Each claimable row scrolls to itself; the last, that of the lowest index, wins.
        for (int k = kMissionCount - 1; k >= 0; --k)
            setText(kMissions, k, true);
    } else {
        // The daily list is refreshed without scrolling; its jumps are made in setPostionList().
        for (int j = 0; j < kDailyQuestCount; ++j)
            setText(kDaily, j, false);
    }
}

// Brings one row in line with its quest. There are three outcomes: claimable or finished, a single
// goal without a count, and a goal in progress with count and bar. The scroll flag matters only
// for a claimable row.
void QuestLayer::setText(int type, int index, bool scroll) {
    auto& row = listRow(type, index);
    auto& reward = need<engine::Text>(need(row, "Button_Reward"), "Text");
    const int code = getQuestRewardNum(type, index);
    reward.setString(fmt::format("{}", rewardAmount(code)));
    need(reward, "force").setVisible(isForceReward(code));
    need(reward, "gem").setVisible(!isForceReward(code));

    auto& right = need(row, "Panel_R");
    auto& title = need<engine::Text>(right, "Text_0");
    auto& target = need<engine::Text>(right, "Text_1");
    auto& progress = need<engine::Text>(right, "Text_2");
    auto& bar = need<engine::LoadingBar>(right, "LoadingBar");
    const bool daily = type == kDaily;
    // A daily quest is treated as a mission of one step, so the code below can serve both.
    const int steps = daily ? 1 : main_repeat.at(index);
    const int claimed = daily ? 0 : data().missionStep.at(index);
    if (!daily)
        setMissionLines(index, title, target, need(row, "Panel_Repeat"));

    auto& claim = need<engine::Button>(row, fmt::format("Button_List_{}", index));
    // For a daily quest the claimed mark stands in todayQuest itself; a mission is finished once
    // all its steps have been claimed.
    const bool finished = daily ? data().todayQuest.at(index) == kQuestClaimed : claimed >= steps;
    if (finished || checkQuestReward(type, index)) {
        claim.setVisible(true);
        // A finished row keeps its button as a label that reads as rewarded but cannot be pressed.
        claim.setEnabled(!finished);
        texts().setTextStringForKey(need<engine::Text>(claim, "Text"), finished ? "QUEST_REWARDED" : "QUEST_REWARD");
        title.setPositionY(kDoneTitleY);
        target.setPositionY(kDoneTargetY);
        progress.setVisible(false);
        // The target is reached: a bar left where the count stood, or empty from the layout, would say otherwise.
        bar.setPercent(100.f);
        if (!finished && scroll)
            scrollToRow(type, row);
        return;
    }

    claim.setVisible(false);
    progress.setVisible(true);
    const double measure = questMeasure(type, index);
    if (daily) {
        const int goal = today_max.at(index);
        if (index == static_cast<int>(DailyQuest::PlaySeconds)) {
            // 125 seconds read as 02:05.
            const int seconds = static_cast<int>(measure);
            progress.setString(fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60));
        } else {
            progress.setString(fmt::format("{}/{}", static_cast<int>(measure), goal));
        }
        bar.setPercent(percentOf(measure, goal));
        return;
    }
    const auto mission = static_cast<Mission>(index);
    // A goal of one that is met once has no partial progress, so count, bar and background are
    // hidden.
    if (main_max.at(index) == 1 && steps == 1) {
        title.setPositionY(kSingleTitleY);
        target.setPositionY(kSingleTargetY);
        progress.setVisible(false);
        need(right, "Panel_BG").setVisible(false);
        bar.setVisible(false);
        return;
    }
    // The number of claimed steps is also the zero-based index of the current one. It is below
    // steps here, as finished missions have returned above.
    const double goal = missionTarget(index, claimed);
    if (mission == Mission::PlaySeconds) {
        // 3725 seconds read as 1:02:05.
        const int seconds = static_cast<int>(measure);
        progress.setString(fmt::format("{}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60, seconds % 60));
    } else if (mission == Mission::GoldEarned) {
        progress.setString(DataManager::getGoldUnit(measure));
    } else {
        progress.setString(fmt::format("{}/{}", static_cast<int>(measure), static_cast<int>(goal)));
    }
    bar.setPercent(percentOf(measure, goal));
}

// Writes the title, the target line and the bar over the steps. With 2 of 5 steps claimed the
// title gets 3 and 5 and the bar stands at 40 percent.
void QuestLayer::setMissionLines(int mission, engine::Text& title, engine::Text& target, engine::Node& repeat) const {
    const int steps = main_repeat.at(mission);
    const int claimed = data().missionStep.at(mission);
    // Counts from 1 and stops at the last step, so a mission with 5 of 5 claimed still shows step
    // 5. Lookups that count from 0 use shown - 1.
    const int shown = std::min(claimed + 1, steps);
    const std::string titleKey = fmt::format("QUEST_MAIN_{}_0", mission);
    if (steps == 1)
        texts().setTextStringForKey(title, titleKey);
    else
        texts().setTextStringForKey(title, titleKey, shown, steps);

    const std::string targetKey = fmt::format("QUEST_MAIN_{}_1", mission);
    // The target line takes a different kind of value in some missions: a text of its own, a
    // step's target, an abbreviated gold amount or whole hours.
    switch (static_cast<Mission>(mission)) {
    case Mission::OpenTimePluses:
        texts().setTextStringForKey(target, targetKey,
                                    texts().getStringForKey(fmt::format("QUEST_MAIN_OPEN_TIME_{}", shown - 1)));
        break;
    case Mission::GoldPluses:
        texts().setTextStringForKey(target, targetKey, static_cast<int>(missionTarget(mission, shown - 1)));
        break;
    case Mission::GoldEarned:
        texts().setTextStringForKey(target, targetKey, DataManager::getGoldUnit(missionTarget(mission, shown - 1)));
        break;
    case Mission::PlaySeconds:
        // The target is held in seconds and shown in hours: 7200 becomes 2.
        texts().setTextStringForKey(target, targetKey, static_cast<int>(missionTarget(mission, shown - 1)) / 3600);
        break;
    default:
        // The other missions grow evenly: with a main_max of 10 the third step asks for 30.
        if (steps == 1)
            texts().setTextStringForKey(target, targetKey);
        else
            texts().setTextStringForKey(target, targetKey, main_max.at(mission) * shown);
    }

    repeat.setVisible(steps != 1);
    // Counts claimed steps, unlike the row's other bar, which measures the current step.
    if (steps != 1)
        need<engine::LoadingBar>(repeat, "LoadingBar").setPercent(static_cast<float>(claimed) * 100.f / steps);
}

void QuestLayer::scrollToRow(int type, const engine::Node& row) {
    auto& list = need<engine::ScrollView>(need(root(), fmt::format("Panel_Main_{}", type)), "ScrollView");
    const float inner = list.getInnerContainerSize().height;
    const float view = list.getContentSize().height;
    // A list that fits its view has nowhere to scroll.
    if (inner <= view)
        return;
    // With 5520 inside and a view of 1200, a row at 5520 gives 0, the top, and one at 3360 gives
    // 100 - 2160 * 100 / 4320 = 50. Rows within the last view height would exceed 100 and are
    // clamped.
    const float percent = 100.f - (row.getPositionY() - view) * 100.f / (inner - view);
    list.scrollToPercentVertical(std::clamp(percent, 0.f, 100.f), kClaimScrollSeconds, false);
}

// Sorts the missions by position alone: open ones run down from the top in order of index,
// finished ones pile up from the bottom. It also completes the two quests that depend on all the
// others, and it is called at each opening and after claims.
void QuestLayer::setPostionList() {
    auto& missions = need<engine::ScrollView>(need(root(), "Panel_Main_1"), "ScrollView");
    int open = 0;
    int done = 0;
    for (int k = 0; k < kMissionCount; ++k) {
        auto row = missions.getChildByName(fmt::format("List_{}", k));
        // The first finished row stands one pitch above the bottom, the next above it. Names stay
        // as they are, so lookups by number still work.
        if (missionFinished(k))
            row->setPositionY(++done * screens::kRowPitch);
        else
            row->setPositionY(kMissionInnerHeight - open++ * screens::kRowPitch);
    }
    auto& state = data();
    // The test for zero progress keeps repeated calls from counting it again.
    if (done == kMissionWithEveryOtherDone && state.getQuest(Mission::OthersCompleted) == 0)
        state.addQuest(Mission::OthersCompleted, 1);

    bool othersClaimed = true;
    // Tests the entries numbered below OthersClaimed, so a daily quest numbered above it would not
    // be required.
    for (int j = 0; j < static_cast<int>(DailyQuest::OthersClaimed); ++j)
        othersClaimed = othersClaimed && state.todayQuest[j] == kQuestClaimed;
    if (othersClaimed && state.getQuest(DailyQuest::OthersClaimed) == 0)
        state.addQuest(DailyQuest::OthersClaimed, 1);

    auto& daily = need<engine::ScrollView>(need(root(), "Panel_Main_0"), "ScrollView");
    // The first entry takes precedence over the one numbered 5. If neither has reached its target
    // the list stays where the player left it.
    if (state.todayQuest[0] >= today_max[0])
        daily.jumpToTop();
    else if (state.todayQuest[5] >= today_max[5])
        daily.jumpToBottom();
}

void QuestLayer::refreshForceGem() {
    need<engine::Text>(root(), "Text_Force").setString(DataManager::getJewelUnit(data().force));
    need<engine::Text>(root(), "Text_Gem").setString(DataManager::getJewelUnit(data().jewel));
}

void QuestLayer::updateTime(float) {
    // Only while the screen stands open and settled.
    const auto& top = root();
    // The slide ends at a height of exactly 0; until then the rows are left alone.
    if (!top.isVisible() || top.getPositionY() != 0.f)
        return;
    need(need(top, "Button_Main_0"), "alram").setVisible(anyClaimable(kDaily));
    need(need(top, "Button_Main_1"), "alram").setVisible(anyClaimable(kMissions));
    // Never scrolls, so the list is not pulled away from under the player twice a second.
    for (int i = 0; i < questCount(mainTab); ++i)
        setText(mainTab, i, false);
}

// Pays out one reward. The caller must have made sure that it is due, for nothing is tested here.
void QuestLayer::setReward(int type, int index, engine::Widget& button) {
    // Read before the step is raised below, so it names the reward of the step being claimed.
    const int code = getQuestRewardNum(type, index);
    flyRewardIcons(button, isForceReward(code));
    // Only the display waits. If the refresh is dropped by a change of tab, the reward has still
    // been booked, and the totals catch up at the next refresh.
    runAction(engine::Sequence::create({engine::DelayTime::create(kListRefreshDelay), engine::CallFunc::create([this] {
                                            refreshForceGem();
                                            setMain(mainTab);
                                            setPostionList();
                                        })}));

    auto& state = data();
    auto* scene = screens::hostScene(*this);
    if (isForceReward(code)) {
        state.setForce(ForceReason::Quest, code);
        if (scene) {
            scene->checkBottomAlram(0);
            scene->checkBottomAlram(3);
        }
    } else {
        state.setJewel(JewelReason::Quest, rewardAmount(code));
        if (scene) {
            scene->checkBottomAlram(1);
            scene->checkBottomAlram(2);
        }
    }
    if (type == kMissions) {
        // Moves the mission to its next step, or to finished if this was the last.
        ++state.missionStep.at(index);
        state.save(state.missionStep[index]);
    } else {
        // The claimed mark takes the place of the progress in the daily entry, and setText() and
        // setPostionList() look for it.
        state.setQuest(QuestType::Daily, index, kQuestClaimed);
    }
}

void QuestLayer::flyRewardIcons(engine::Widget& button, bool force) {
    // The icons need a parent to fly in. Without one they are left out, while setReward() still
    // pays.
    auto* scene = getParent();
    if (!scene)
        return;
    // The claim button has to sit directly in the node that also holds Button_Reward, because the
    // icons' starting point is found from there.
    auto* row = button.getParent();
    const auto& start = need(need(need(*row, "Button_Reward"), "Text"), "gem");
    // The start is the anchor point of the gem icon, for force rewards too, taken to world space
    // because row and scene have different origins.
    const engine::Vec2 from = start.convertToWorldSpace({start.getContentSize().width * start.getAnchorPoint().x,
                                                         start.getContentSize().height * start.getAnchorPoint().y});
    const float height = data().screenHeight;
    // The two ends differ in height only, 60 or 140 below the top of the screen.
    const engine::Vec2 to = force ? engine::Vec2{80, height - 60} : engine::Vec2{80, height - 140};
    const float scale = force ? 0.35f : 0.4f;
    auto& random = engine::Director::instance().getRandom();
    for (int i = 0; i < kRewardIcons; ++i) {
        auto icon = engine::Sprite::create(force ? "4.UI/force.png" : "4.UI/gem.png");
        icon->setScale(scale);
        icon->setOpacity(0);
        icon->setPosition(
            scene->convertToNodeSpace(from + engine::Vec2{random.real(-20.f, 20.f), random.real(-20.f, 20.f)}));
        // Added to the parent and not to this layer, so closing the quest screen does not take the
        // icons with it.
        scene->addChild(icon, kRewardIconZ);
        // The icons set out 0.2 seconds apart; each grows to double size while appearing, then
        // travels for one second.
        std::vector<engine::FiniteActionPtr> steps{
            engine::DelayTime::create(i * 0.2f),
            engine::Spawn::create({engine::ScaleTo::create(0.2f, scale * 2), engine::FadeIn::create(0.2f),
                                   engine::MoveBy::create(0.2f, {0, -20})}),
            engine::easeInOut(engine::MoveTo::create(1.f, scene->convertToNodeSpace(to)), 3.f)};
        // One sound for all three, played when the first icon arrives.
        if (i == 0)
            steps.push_back(
                engine::CallFunc::create([] { KZSoundManager::getInstance().playEffect("8.Sound/17.wav"); }));
        steps.push_back(engine::FadeOut::create(0.4f));
        // Each icon takes itself out of the parent at the end, so repeated claims leave nothing
        // behind.
        steps.push_back(engine::RemoveSelf::create());
        icon->runAction(engine::Sequence::create(std::move(steps)));
    }
}

void QuestLayer::onClick(engine::Widget& sender) {
    // Until the player's data is loaded the whole screen ignores taps, closing included.
    if (!data().dataLoaded)
        return;
    auto& sound = KZSoundManager::getInstance();
    const std::string& name = sender.getName();
    if (name == "Button_Close") {
        sound.playEffect("8.Sound/1.wav");
        // The screen does not close itself here; it leaves that to the scene's bottom bar
        // selection.
        if (auto* scene = screens::hostScene(*this))
            scene->setSelectBottom(5);
    } else if (name == "Button_Download") {
        sound.playEffect("8.Sound/1.wav");
        // Passes the number of download steps already claimed.
        KZUtilManager::getInstance().goDownload(data().missionStep[static_cast<int>(Mission::Downloads)]);
    } else if (const int tab = screens::indexAfterPrefix(name, "Button_Main_"); tab >= 0) {
        stopAllActions(); // a claim's pending refresh is dropped
        sound.playEffect("8.Sound/1.wav");
        setMain(tab);
    } else if (const int index = screens::indexAfterPrefix(name, "Button_List_");
               index >= 0 && index < questCount(mainTab)) {
        // Both lists use the same button names, so the open tab decides which quest is meant.
        sound.playEffect("8.Sound/57.wav");
        screens::disableFor(sender);
        // Tested again at the press, since a button can still be tapped after its reward has been
        // taken and before its row is redrawn.
        if (checkQuestReward(mainTab, index))
            setReward(mainTab, index, sender);
    }
}
