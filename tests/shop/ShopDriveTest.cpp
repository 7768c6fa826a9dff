// The reward videos, the sky bonus, auto merge, the shop and the offline earnings, played by taps in the real game
// from a small saved record: a player past the tutorial with three shelves that earn.
#include "scenes/DriveFixture.h"

namespace {

// 1800000000 is the driver's start; the record's gold was last saved this long before it.
constexpr long long kStart = 1800000000;

class ShopDrive : public DriveFixture {
protected:
    // A player past the tutorial, whose gold was saved `awaySeconds` before the run begins.
    void makeSeasonedPlayer(int awaySeconds) {
        makePlayer();
        const long long savedAt = (kStart - awaySeconds) * 1000;
        const auto answers =
            drive({"offline", "set Data/$uid/B/T/r 18", "set Data/$uid/B/T/l 20", "set Data/$uid/B/L/n 3",
                   "set Data/$uid/B/L/l1 5", "set Data/$uid/B/L/l2 3", "set Data/$uid/B/O/o 3",
                   "set Data/$uid/B/J/g1 5000", fmt::format("set Data/$uid/B/G/t {}", savedAt), "kill"});
        ASSERT_EQ(answers.front(), "ok");
    }
};

TEST_F(ShopDrive, TheSkyBonusPaysAfterAWatchedVideoAndNotAfterOneClosedEarly) {
    makeSeasonedPlayer(0);
    // The first bonus of a run flies half a minute after the board has loaded; its first kind is jewels.
    const auto answers = drive({
        "wait 34",
        "shown SkyBonus",
        "tap SkyBonus/Button_Bonus",
        "wait 0.5",
        "popup",
        "tap Popup_Layer/Button_Yes",
        "wait 2",
        "tap Ad_Close",
        "wait 0.5",
        "popup",
        "get Data/$uid/B/J/g2",
        "shown SkyBonus",
    });
    EXPECT_EQ(answers[1], "ok true");
    EXPECT_EQ(answers[4], "ok \"POPUP_YES_SKY_BONUS_JEWEL\"");
    EXPECT_EQ(answers[9], "ok null") << "closed early: nothing to confirm";
    EXPECT_EQ(answers[10], "ok 0");
    EXPECT_EQ(answers[11], "ok false") << "the bonus goes once answered";

    const auto watched = drive({
        "wait 34",
        "tap SkyBonus/Button_Bonus",
        "wait 0.5",
        "tap Popup_Layer/Button_Yes",
        "wait 5.5",
        "tap Ad_Close",
        "wait 0.5",
        "popup",
        "get Data/$uid/B/AD/a1",
        "get Data/$uid/B/Q/t3",
    });
    EXPECT_EQ(watched[7], "ok \"POPUP_OK_SKY_BONUS_JEWEL\"");
    EXPECT_EQ(watched[8], "ok 1");
    EXPECT_EQ(watched[9], "ok 1") << "the daily quest of videos";
}

TEST_F(ShopDrive, AutoMergeRunsThreeMinutesAfterAWatchedVideo) {
    makeSeasonedPlayer(0);
    const auto answers = drive({
        "wait 4",
        "shown Button_Auto_Merge",
        "tap Button_Auto_Merge",
        "wait 0.5",
        "popup",
        "tap Popup_Layer/Button_Yes",
        "wait 5.5",
        "tap Ad_Close",
        "text Button_Auto_Merge/Text",
        "enabled Button_Auto_Merge",
        "wait 10",
        "text Button_Auto_Merge/Text",
        "wait 171",
        "enabled Button_Auto_Merge",
        "text Button_Auto_Merge/Text",
    });
    EXPECT_EQ(answers[1], "ok true") << "shown while a video is ready";
    EXPECT_EQ(answers[4], "ok \"POPUP_YES_AUTO_MERGE_AD\"");
    // 03:00 less the frame that the tap runs.
    EXPECT_EQ(answers[8], "ok \"02:59\"");
    EXPECT_EQ(answers[9], "ok false");
    EXPECT_EQ(answers[11], "ok \"02:49\"");
    EXPECT_EQ(answers[13], "ok true") << "over after three minutes";
    EXPECT_EQ(answers[14], "ok \"Auto Merge\"");
}

} // namespace
