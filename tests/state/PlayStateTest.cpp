#include "StateFixture.h"

namespace {

using Writes = std::vector<std::string>;

constexpr int kToday = 20270105;

TEST_F(StateTest, BaseTimeIsTheWallClockLessTheServerOffset) {
    data.setServerClock(3, kToday);
    EXPECT_EQ(data.getBaseTime(), kStart - 3);
    EXPECT_EQ(data.serverDate, kToday);
    EXPECT_TRUE(data.serverTimeReady);
    EXPECT_EQ(data.delayBaseTime(data.getBaseTime() - 10.7), 10);
    EXPECT_EQ(data.delayBaseTime(data.getBaseTime() + 10.7), -10);
}

TEST_F(StateTest, LeavingSavesThePlayStateInOrder) {
    data.setServerClock(0, kToday);
    data.gradeNum = 2;
    data.gradeObjectNum[1] = 3;
    data.todayQuest = {5, 1, 0, 0, 40, 0};
    data.missionValue[23] = 1000;
    data.playTime = 500;
    data.setGold(GoldReason::Income, 20);
    data.setGold(GoldReason::GoldBell, 8);
    data.setGold(GoldReason::Consolation, 4);
    pass(75.9);

    data.endGame();
    EXPECT_EQ(record.takeWrites(),
              (Writes{"G/t", "G/g0", "L/o1", "Q/t0", "G/g1", "Q/t1", "G/g2", "G/b", "T/pt", "Q/t4", "Q/m23"}));
    EXPECT_FALSE(data.serverTimeReady);
    EXPECT_EQ(data.playTime, 575);
    EXPECT_EQ(data.todayQuest[4], 115);
    EXPECT_EQ(data.missionValue[23], 1075);
    EXPECT_EQ(data.goldSaveCounter, 0);
    EXPECT_EQ(data.lastGoldSaveTime, kStart + 75.9);
}

TEST_F(StateTest, NoPlayIsTimedBeforeTheServerClockIsKnown) {
    pass(600);
    EXPECT_EQ(data.getRunSeconds(), 0);
    data.setServerClock(-5, kToday);
    pass(42);
    EXPECT_EQ(data.getRunSeconds(), 42);
}

TEST_F(StateTest, TimeAwayIsNotPlay) {
    data.setServerClock(0, kToday);
    pass(100);
    data.endGame();
    EXPECT_EQ(data.playTime, 100);

    pass(5000); // in the background
    EXPECT_EQ(data.getRunSeconds(), 0);
    data.resumeGame();
    pass(30);
    data.setServerClock(2, kToday); // the clock's answer comes 30 s after the return
    pass(20);
    data.endGame();
    EXPECT_EQ(data.playTime, 150);
}

TEST_F(StateTest, AReturnWithNoClockAnswerStillTimesOnlyPlay) {
    data.setServerClock(0, kToday);
    pass(60);
    data.endGame();
    pass(3600);
    data.resumeGame(); // offline: no answer ever comes
    pass(25);
    EXPECT_EQ(data.getRunSeconds(), 25);
    data.endGame();
    EXPECT_EQ(data.playTime, 85);
    EXPECT_EQ(data.todayQuest[4], 85);
}

TEST_F(StateTest, AClockAnswerWhileAwayDoesNotStartARun) {
    data.setServerClock(0, kToday);
    data.endGame();
    data.setServerClock(0, kToday);
    pass(900);
    EXPECT_EQ(data.getRunSeconds(), 0);
    data.resumeGame();
    pass(5);
    EXPECT_EQ(data.getRunSeconds(), 5);
}

TEST_F(StateTest, AClockRefreshKeepsTheRunsSeconds) {
    data.setServerClock(0, kToday);
    pass(240);
    // A rebirth asks the clock again, and the device turns out to be an hour ahead of the server.
    data.setServerClock(3600, kToday + 1);
    EXPECT_EQ(data.getRunSeconds(), 240);
    pass(10);
    EXPECT_EQ(data.getRunSeconds(), 250);
    data.endGame();
    EXPECT_EQ(data.playTime, 250);
}

TEST_F(StateTest, AClockSetBackTakesNoPlayAway) {
    data.setServerClock(0, kToday);
    pass(-120);
    EXPECT_EQ(data.getRunSeconds(), 0);
    data.playTime = 30;
    data.endGame();
    EXPECT_EQ(data.playTime, 30);
}

// Income goes on while the come-back screen waits for the clock; a game closed then must still find the time away.
TEST_F(StateTest, ATimeAwayNotYetPaidKeepsTheSavedGoldTimeBehind) {
    const auto savedGoldTime = [this] {
        const backend::Value& stamp = record.values.at("G/t");
        return stamp.isServerTimestamp() ? data.getBaseTime() : stamp.asDouble() / 1000;
    };
    const auto incomeSave = [this] {
        for (int tick = 0; tick < 30; ++tick)
            data.setGold(GoldReason::Income, 10);
    };
    data.setServerClock(0, kToday);
    data.setGold(GoldReason::Gift, 5);
    data.endGame();
    pass(600);
    data.resumeGame();
    pass(40); // waiting for the clock, which does not come
    incomeSave();
    EXPECT_EQ(savedGoldTime(), kStart + 40);

    // A reward card closed before the clock pays its share only; a second trip away adds to the time held.
    data.setGold(GoldReason::Offline, 500);
    EXPECT_EQ(savedGoldTime(), kStart + 40);
    data.endGame();
    pass(100);
    data.resumeGame();
    pass(5);
    incomeSave();
    EXPECT_EQ(savedGoldTime(), kStart + 45);

    // The come-back screen pays on the fresh clock; from then on the gold time is the store's own stamp.
    data.setServerClock(0, kToday);
    data.setGold(GoldReason::Offline, 1000);
    EXPECT_TRUE(record.values.at("G/t").isServerTimestamp());
    incomeSave();
    EXPECT_TRUE(record.values.at("G/t").isServerTimestamp());

    // Less than a second away, or a clock set back, is no time away to hold.
    for (double away : {0.5, -300.0}) {
        data.endGame();
        pass(away);
        data.resumeGame();
        incomeSave();
        EXPECT_TRUE(record.values.at("G/t").isServerTimestamp()) << away << " s away";
    }
}

TEST_F(StateTest, RowCountsAreSavedOnlyWhereTheyChanged) {
    data.gradeNum = 4;
    data.gradeObjectSavedNum = {1, 2, 3, 4};
    data.gradeObjectNum = {1, 5, 3, 0};
    data.gradeObjectNum[4] = 9; // beyond the board: not saved
    data.todayQuest[0] = kQuestClaimed;
    data.saveGradeObject();
    EXPECT_EQ(record.takeWrites(), (Writes{"L/o1", "L/o3"}));
    EXPECT_EQ(data.gradeObjectSavedNum[3], 0);
    EXPECT_EQ(data.gradeObjectSavedNum[4], 0);
}

} // namespace
