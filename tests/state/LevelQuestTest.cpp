/*
 * Covers experience and level-ups, the daily quest and mission counters, and what counts do at the
 * largest int. A gain adds experience, raises the level by one step at most and saves both
 * figures; any surplus is looked at again on the next gain. Quest changes reach memory and the
 * record in the same call, unless the daily quest is already claimed.
 */
#include "StateFixture.h"

#include <limits>

namespace {

using Writes = std::vector<std::string>;

TEST(Levels, ExperienceNeededPerLevel) {
    const int firstTwenty[] = {5,   10,  21,  33,  46,  59,  72,  86,  101, 117,
                               133, 149, 166, 184, 203, 222, 241, 261, 282, 304};
    for (int level = 1; level <= 20; ++level) {
        EXPECT_EQ(DataManager::checkLevelupExp(level), firstTwenty[level - 1]) << "level " << level;
    }
    EXPECT_EQ(DataManager::checkLevelupExp(26), 444); // single precision falls just short of 445
}

TEST_F(StateTest, OneLevelAtMostPerGainAndTheSurplusWaits) {
    // Level 1 takes 5 of the 30. The remaining 25 would cover the 10 that level 2 needs, but that
    // step waits for another call.
    data.addExp(30, false);
    EXPECT_EQ(data.userLevel, 2);
    EXPECT_EQ(data.userExp, 25);
    EXPECT_EQ(screens.levelups, 1);
    EXPECT_EQ(record.takeWrites(), (Writes{"T/l", "L/e"}));

    // A gain of 0 is not skipped as a zero currency change is: it takes the waiting step, 25 - 10
    // = 15.
    data.addExp(0, false);
    EXPECT_EQ(data.userLevel, 3);
    EXPECT_EQ(data.userExp, 15);
    EXPECT_EQ(screens.levelups, 2);

    data.addExp(5, false);
    EXPECT_EQ(data.userLevel, 3); // 20 of 21
    EXPECT_EQ(screens.levelups, 2);
    EXPECT_EQ(record.values.at("L/e"), backend::Value(20));
}

TEST_F(StateTest, NoLevelUpWhileTheHelpShowsOrWhenAskedNotTo) {
    data.helpShowing = true;
    data.addExp(12, false);
    data.addExp(12, false);
    EXPECT_EQ(data.userLevel, 1);
    EXPECT_EQ(data.userExp, 24);

    data.helpShowing = false;
    // The flag holds back the level-up only; level and experience are still saved.
    data.addExp(0, true);
    EXPECT_EQ(data.userLevel, 1);
    EXPECT_EQ(record.takeWrites(), (Writes{"T/l", "L/e", "T/l", "L/e", "T/l", "L/e"}));

    // The held experience counts in full: 24 + 1 - 5 = 20.
    data.addExp(1, false);
    EXPECT_EQ(data.userLevel, 2);
    EXPECT_EQ(data.userExp, 20);
    EXPECT_EQ(screens.levelups, 1);
}

TEST_F(StateTest, QuestCountersAreSetAndSavedAtOnce) {
    data.addQuest(DailyQuest::Merges, 1);
    data.addQuest(DailyQuest::Merges, 1);
    data.setQuest(DailyQuest::Shares, 4);
    data.addQuest(Mission::Renames, 3);
    data.setQuest(Mission::Downloads, 8);
    EXPECT_EQ(data.getQuest(DailyQuest::Merges), 2);
    EXPECT_EQ(data.getQuest(DailyQuest::Shares), 4);
    EXPECT_EQ(data.getQuest(Mission::Renames), 3);
    EXPECT_EQ(record.takeWrites(), (Writes{"Q/t0", "Q/t0", "Q/t2", "Q/m1", "Q/m3"}));
    EXPECT_EQ(record.values.at("Q/m3"), backend::Value(8));
}

TEST_F(StateTest, AClaimedDailyQuestIgnoresEveryChangeUntilTheNextDay) {
    // The claim is a special value in the counter itself, so adding to it would destroy the mark.
    // Only the daily reset gets past it here.
    data.setQuest(DailyQuest::Videos, kQuestClaimed);
    record.takeWrites();
    data.addQuest(DailyQuest::Videos, 1);
    data.setQuest(DailyQuest::Videos, 3);
    EXPECT_EQ(data.getQuest(DailyQuest::Videos), kQuestClaimed);
    EXPECT_TRUE(record.takeWrites().empty());

    data.resetTodayQuest();
    EXPECT_EQ(record.takeWrites(), (Writes{"Q/t0", "Q/t1", "Q/t2", "Q/t3", "Q/t4", "Q/t5"}));
    EXPECT_EQ(data.getQuest(DailyQuest::Videos), 0);
    data.addQuest(DailyQuest::Videos, 1);
    EXPECT_EQ(data.getQuest(DailyQuest::Videos), 1);
}

TEST_F(StateTest, LevelMissionsStartAtOne) {
    for (Mission mission :
         {Mission::Bottle1Capacity, Mission::Skill1Level, Mission::Skill2Level, Mission::Skill3Level}) {
        data.addQuest(mission, 1);
        EXPECT_EQ(data.getQuest(mission), 2);
    }
    // The second bottle starts unowned at level 0, unlike the first bottle and the three skills,
    // which start at level 1.
    EXPECT_EQ(data.getQuest(Mission::Bottle2Capacity), 0);
}

TEST_F(StateTest, CountsFromARecordStopAtTheTopRatherThanWrap) {
    constexpr int kTop = std::numeric_limits<int>::max();
    EXPECT_EQ(DataManager::checkLevelupExp(kTop), kTop);

    data.userLevel = kTop;
    // Adding 5 would overflow, so experience stops at kTop. That is just what this level asks for,
    // so the level needs a stop of its own.
    data.userExp = kTop - 1;
    data.addExp(5, false);
    EXPECT_EQ(data.userLevel, kTop) << "there is no level above it";
    EXPECT_EQ(data.userExp, kTop);

    data.missionValue[static_cast<int>(Mission::DaysPlayed)] = kTop;
    data.addQuest(Mission::DaysPlayed, 1);
    EXPECT_EQ(data.getQuest(Mission::DaysPlayed), kTop);

    data.playTime = kTop;
    // The clock must be set before time passes, since no play is timed without it and the sum
    // would never reach the limit.
    data.setServerClock(0, 20270105);
    pass(60);
    data.endGame();
    EXPECT_EQ(data.playTime, kTop);
    EXPECT_EQ(record.values.at("T/pt"), backend::Value(kTop));
}

} // namespace
