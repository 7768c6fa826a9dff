// The quest rules as a table, and claims by tap: each step pays once, into the quest reward's ledger entry.
#include "ScreenKitFixture.h"

#include "Screens/QuestLayer.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Text.h"

#include <fmt/format.h>
#include <limits>

namespace {

// Each test starts from a new player's state and sets its counters before the screen is opened,
// because the screen picks its tab and draws its rows from them.
class QuestLayerTest : public ScreenKitFixture {
protected:
    // Runs half a second after show so that the opening is over before a test reads rows or taps
    // them. Counters changed later reach the rows only at a redraw.
    std::shared_ptr<QuestLayer> openScreen() {
        auto layer = host<QuestLayer>();
        layer->show(true);
        run(0.5);
        return layer;
    }

    // Reads the reward text of one row. The lookups are not checked for null, so a renamed node
    // crashes the test rather than failing an expectation.
    static std::string rewardLabel(const engine::Node& list, int index) {
        auto row = list.getChildByName(fmt::format("List_{}", index));
        return row->findDescendant<engine::Node>("Button_Reward")->findDescendant<engine::Text>("Text")->getString();
    }
};

TEST_F(QuestLayerTest, RulesTellWhatCanBeClaimedAndWhatItPays) {
    struct Case {
        const char* what;
        int type, index, counter, claimed;
        bool claimable;
        // Not the bare jewel amount: the first chat days step is 10010 here and pays 10 when
        // tapped in a later test, the second is 20020 and pays 20, and the last mission's 11000
        // pays 1000.
        int reward;
    };
    // Pairs of rows sit on either side of a rule. A count of 7 chat days satisfies steps 0 and 1
    // but not step 2, so claiming a step does not use up the count. With all five steps claimed,
    // even 500 is not claimable, yet the reward still reads as the last step's 250.
    const Case cases[] = {
        {"daily merges short of 100", 0, 0, 99, 0, false, 10010},
        {"daily merges at 100", 0, 0, 100, 0, true, 10010},
        {"daily quest claimed today", 0, 0, kQuestClaimed, 0, false, 10010},
        {"daily play time at an hour", 0, 4, 3600, 0, true, 10010},
        {"chat days, first step", 1, 2, 7, 0, true, 10010},
        {"chat days, second step", 1, 2, 7, 1, true, 20020},
        {"chat days, third step not reached", 1, 2, 7, 2, false, 30030},
        {"days played pays 10 jewels at every step", 1, 0, 29, 28, true, 10010},
        {"videos, a force reward", 1, 4, 150, 4, true, 150},
        {"gold plus uses its own targets", 1, 19, 30, 1, true, 100},
        {"gold plus, short of the third target", 1, 19, 59, 2, false, 150},
        {"a finished mission", 1, 19, 500, 5, false, 250},
        {"the last mission", 1, 24, 1, 0, true, 11000},
    };
    auto& data = DataManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A daily quest keeps its progress and its claimed mark in one slot, kQuestClaimed taking
        // the place of the count, so `claimed` is unused here. A mission needs both its count and
        // the number of steps already claimed.
        if (c.type == QuestLayer::kDaily) {
            data.todayQuest[c.index] = c.counter;
        } else {
            data.missionValue[c.index] = c.counter;
            data.missionStep[c.index] = c.claimed;
        }
        EXPECT_EQ(QuestLayer::checkQuestReward(c.type, c.index), c.claimable);
        // Checked for unclaimable rows too, since a row shows its reward before it is reached.
        EXPECT_EQ(QuestLayer::getQuestRewardNum(c.type, c.index), c.reward);
    }
}

TEST_F(QuestLayerTest, MeasuresAndTargetsOfTheSpecialMissions) {
    auto& data = DataManager::getInstance();
    // The amounts add up to 1,000,000, which is enough for the first step and not for the second.
    data.goldEarned = {4e5, 3e5, 3e5, 0, 0, 0, 0};
    EXPECT_TRUE(QuestLayer::checkQuestReward(QuestLayer::kMissions, static_cast<int>(Mission::GoldEarned)));
    data.missionStep[static_cast<int>(Mission::GoldEarned)] = 1;
    EXPECT_FALSE(QuestLayer::checkQuestReward(QuestLayer::kMissions, static_cast<int>(Mission::GoldEarned)));

    data.missionValue[static_cast<int>(Mission::PlaySeconds)] = 108000;
    EXPECT_TRUE(QuestLayer::checkQuestReward(QuestLayer::kMissions, static_cast<int>(Mission::PlaySeconds)));

    // The play-time measures add the run under way to the saved count, which may stand at the counter's limit.
    data.endGame();
    // Ending and resuming starts the run at the present clock, so moving the clock by 10 adds
    // exactly 10 seconds.
    data.resumeGame();
    now += 10;
    data.todayQuest[static_cast<int>(DailyQuest::PlaySeconds)] = std::numeric_limits<int>::max();
    // The sum is 2147483657, more than an int holds. The measure therefore has to be added up as a
    // double, as the expected value is here.
    EXPECT_EQ(QuestLayer::questMeasure(QuestLayer::kDaily, static_cast<int>(DailyQuest::PlaySeconds)),
              std::numeric_limits<int>::max() + 10.0);
    EXPECT_TRUE(QuestLayer::checkQuestReward(QuestLayer::kDaily, static_cast<int>(DailyQuest::PlaySeconds)));

    // Once every step is claimed, the target shown is the last one: nothing past the tables' end is read.
    EXPECT_EQ(QuestLayer::missionTarget(static_cast<int>(Mission::GoldPluses), 5), 140);
    // 2592000 seconds are 30 days. Five steps are claimed, so index 5 would lie one past the last
    // target.
    EXPECT_EQ(QuestLayer::missionTarget(static_cast<int>(Mission::PlaySeconds), 5), 2592000);
    EXPECT_EQ(QuestLayer::missionTarget(static_cast<int>(Mission::Merges), 2), 9000);
}

TEST_F(QuestLayerTest, EachStepPaysOnceAndTheLabelNamesTheNext) {
    auto& data = DataManager::getInstance();
    data.missionValue[static_cast<int>(Mission::ChatDays)] = 7;
    auto layer = openScreen();
    // Both tabs name their rows and buttons alike, so the lookup starts from the missions panel.
    // The reference points into the layer, which must outlive it.
    const auto& missions = *layer->findDescendant("Panel_Main_1")->findDescendant("ScrollView");
    ASSERT_TRUE(shown(*layer, "Panel_Main_1")) << "a claimable mission opens the missions tab";
    EXPECT_EQ(rewardLabel(missions, 2), "10");

    // The tap runs a single frame, so the second one lands while the button is still disabled from
    // the first.
    tap(missions, "Button_List_2");
    tap(missions, "Button_List_2"); // disabled for a moment: pays nothing
    EXPECT_EQ(data.jewel, 10);
    EXPECT_EQ(data.missionStep[2], 1);
    EXPECT_EQ(record.number("Q/r2"), 1);
    EXPECT_EQ(record.number("J/g1"), 10) << "paid into the quest reward's entry";
    // The label changes only when the open screen redraws its rows, so the test waits for that
    // before reading the next reward.
    run(0.6);
    EXPECT_EQ(rewardLabel(missions, 2), "20");

    tap(missions, "Button_List_2");
    run(2.5);
    // 10 from the first step and 20 from the second. The count of 7 falls short of the third.
    EXPECT_EQ(data.jewel, 30);
    EXPECT_FALSE(shown(missions, "Button_List_2")) << "the third step is not reached";
    EXPECT_EQ(rewardLabel(missions, 2), "30");
}

TEST_F(QuestLayerTest, AReachedTargetFillsTheRowsBar) {
    auto& data = DataManager::getInstance();
    // One row for each state: at its target, already claimed, and at 2 of 3, which is 66.67
    // percent.
    data.todayQuest = {100, kQuestClaimed, 0, 2, 0, 0};
    data.missionValue[static_cast<int>(Mission::ChatDays)] = 2;
    auto layer = openScreen();
    // Finds the bar anew on each call, so it reads what the latest redraw left there.
    const auto bar = [&](int type, int index) {
        const auto& list = *layer->findDescendant(fmt::format("Panel_Main_{}", type))->findDescendant("ScrollView");
        return list.getChildByName(fmt::format("List_{}", index))
            ->findDescendant("Panel_R")
            ->findDescendant<engine::LoadingBar>("LoadingBar")
            ->getPercent();
    };
    EXPECT_EQ(bar(QuestLayer::kDaily, 0), 100) << "claimable";
    EXPECT_EQ(bar(QuestLayer::kDaily, 1), 100) << "claimed";
    EXPECT_NEAR(bar(QuestLayer::kDaily, 3), 200.f / 3, 0.01) << "in progress";

    // The first chat days target is 3, so this one day takes the row from in progress to claimable
    // while the screen stays open.
    data.missionValue[static_cast<int>(Mission::ChatDays)] = 3;
    run(0.6); // the open screen redraws its rows
    tap(*layer, "Button_Main_1");
    EXPECT_EQ(bar(QuestLayer::kMissions, static_cast<int>(Mission::ChatDays)), 100)
        << "a row that becomes claimable leaves its count behind";
}

TEST_F(QuestLayerTest, TheSixthDailyQuestCountsOnceTheOthersAreClaimed) {
    auto& data = DataManager::getInstance();
    // The first five stand exactly at their targets and the sixth at nothing, so only the claims
    // below can move it.
    data.todayQuest = {100, 100, 1, 3, 3600, 0};
    auto layer = openScreen();
    const auto& daily = *layer->findDescendant("Panel_Main_0")->findDescendant("ScrollView");
    for (int j = 0; j < 5; ++j)
        tap(daily, fmt::format("Button_List_{}", j));
    // The sixth quest is not counted in the frame of the fifth claim but a little later, which is
    // why its slot is read both before and after the wait.
    EXPECT_EQ(data.todayQuest[5], 0);
    run(2.5);
    EXPECT_EQ(data.todayQuest[5], 1);
    // Taken after the first five have paid, so that the difference is the sixth reward alone.
    const double before = data.jewel;
    tap(daily, "Button_List_5");
    EXPECT_EQ(data.jewel - before, 30);
    EXPECT_EQ(data.todayQuest[5], kQuestClaimed);
}

TEST_F(QuestLayerTest, FinishedMissionsSinkToTheBottomAndTheLastOneCountsOnce) {
    auto& data = DataManager::getInstance();
    // Puts every mission but the last at its full number of steps, which is the condition for the
    // last one to count.
    for (int k = 0; k < kMissionCount - 1; ++k)
        data.missionStep[k] = quest_tables::main_repeat[k];
    auto layer = openScreen();
    // Opening the screen is what counts the last mission; nothing in the test sets it.
    EXPECT_EQ(data.missionValue[24], 1);
    const auto& missions = *layer->findDescendant("Panel_Main_1")->findDescendant("ScrollView");
    // The mission still open has the larger y and so stands above the finished one.
    EXPECT_EQ(missions.getChildByName("List_24")->getPositionY(), 5520);
    EXPECT_EQ(missions.getChildByName("List_0")->getPositionY(), 220);
    tap(missions, "Button_List_24");
    EXPECT_EQ(data.jewel, 1000);
    // Opening again meets the same condition, every other mission finished, and must not add a
    // second count.
    layer->show(false);
    run(0.5);
    layer->show(true);
    run(0.5);
    EXPECT_EQ(data.missionValue[24], 1) << "counted once";
}

} // namespace
