// The time away across the game's lifecycle, played in the real game: what a return under a reward card and a game
// closed while the welcome-back screen waits for the clock still pay.
#include "scenes/DriveFixture.h"

namespace {

// The driver's clock starts here in every run.
constexpr long long kStart = 1800000000;
// The seasoned player's shelves earn this much a second; the time away pays half of it, a watched video all of it.
constexpr double kIncome = 60;

class TimeAwayDrive : public DriveFixture {
protected:
    // A player past the tutorial with three shelves that earn, whose gold was saved `awaySeconds` before the
    // clock's start.
    void makeSeasonedPlayer(int awaySeconds) {
        makePlayerWith({"offline", sets("T/r", "18"), sets("T/l", "20"), sets("L/n", "3"), sets("L/l1", "5"),
                        sets("L/l2", "3"), sets("O/o", "3"), sets("J/g1", "5000"),
                        sets("G/t", std::to_string((now - awaySeconds) * 1000))});
    }
};

TEST_F(TimeAwayDrive, TimesAfter2038PayOnlyTheTimeAway) {
    for (const long long start : {kStart, 2'200'000'000LL, 40'000'000'000LL}) { // 2027, 2039 and 3237
        SCOPED_TRACE(start);
        now = start;
        makeSeasonedPlayer(600);
        const auto answers = drive({"wait 4", "get Data/$uid/B/G/g6", "tap Panel_Comeback/Button_Close", "wait 1",
                                    "background", "skip 100", "foreground", "wait 3", "get Data/$uid/B/G/g6"});
        EXPECT_EQ(number(answers[1]), kIncome / 2 * 600);
        EXPECT_EQ(number(answers[8]), kIncome / 2 * 700);
        std::filesystem::remove_all(folder / "home");
    }
}

TEST_F(TimeAwayDrive, AnHourAwayUnderARewardCardIsPaidOnceTheCardHasClosed) {
    makeSeasonedPlayer(600);
    const auto answers = drive({"wait 4", "get Data/$uid/B/G/g6", "tap Panel_Comeback/Button_AD", "wait 1",
                                "background", "skip 3600", "foreground", "wait 10", "tap Ad_Close", "wait 3",
                                "shown ComeBackLayer/Panel_Comeback", "get Data/$uid/B/G/g6"});
    EXPECT_EQ(number(answers[1]), kIncome / 2 * 600) << "the panel pays as it opens";
    EXPECT_EQ(answers[10], "ok true");
    // The card pays the 600 s once more at the whole income. The hour away and the ten seconds under the card,
    // which hold the game, are paid after it, though the card's gold moved the saved gold time first.
    EXPECT_EQ(number(answers[11]), kIncome / 2 * 600 + kIncome * 600 + kIncome / 2 * (3600 + 10));
}

TEST_F(TimeAwayDrive, AGameClosedWhileTheClockIsAwaitedPaysItsTimeAwayOnTheNextLaunch) {
    makeSeasonedPlayer(0);
    // Forty seconds on the waiting screen hold an income save, and the link comes back just as the game is closed,
    // so that every save reaches the store but the clock is never answered.
    const auto waiting = drive({"wait 4", "background", "skip 600", "offline", "foreground", "wait 40",
                                "shown ComeBackLayer/Panel_Net", "get Data/$uid/B/G/g6", "online"});
    EXPECT_EQ(waiting[6], "ok true");
    EXPECT_EQ(waiting[7], "ok 0");

    // Launched again 1000 s after the first start, 356 s after it was closed.
    const auto relaunch = drive({"skip 1000", "wait 4", "shown ComeBackLayer/Panel_Comeback", "get Data/$uid/B/G/g6",
                                 "tap Panel_Comeback/Button_Close", "background", "skip 200", "foreground", "wait 3",
                                 "get Data/$uid/B/G/g6"});
    EXPECT_EQ(relaunch[2], "ok true");
    EXPECT_EQ(number(relaunch[3]), kIncome / 2 * (600 + 356)) << "the income paid the forty seconds of waiting";
    EXPECT_EQ(number(relaunch[9]), kIncome / 2 * (600 + 356 + 200)) << "paid once, then only the next time away";
}

} // namespace
