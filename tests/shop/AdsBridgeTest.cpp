// What each reward kind pays, and the rules around the video: pause, dismissals, the package offer, the banner.
#include "ShopFixture.h"

#include <algorithm>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// Payments are reached by two routes: whole videos, loaded, shown and closed through the plug-in,
// and direct calls of getAdReward() with rewardId set by hand, which skip the video where only the
// payout matters. The outcome is read from the game data, the saved record and the calls and
// popups the screens received.
class AdsBridgeTest : public ShopFixture {
protected:
    // One watched video raises both counters, so a single view shows up here as a step of 2.
    int videosCounted() const { return data.getQuest(DailyQuest::Videos) + data.getQuest(Mission::Videos); }
};

TEST_F(AdsBridgeTest, EachKindPaysAfterAWatchedVideoAndNothingAfterOneClosedEarly) {
    data.goldPerSecond = 1000;
    data.comeBackSeconds = 5 * 3600;
    data.skyBonusType = SkyBonusType::Jewel;
    data.skyBonusValue = 12;
    data.skillUseTime = {kNoon - 10, kNoon - 20, kNoon - 30};

    struct Case {
        int kind;
        // Evaluated twice per case, on live data: it must be false after the early close and true
        // after the full video.
        std::function<bool()> paid;
    };
    // The cases run in order on the same data, with no reset between them. The sky bonus is in
    // jewels, so it adds no gold ahead of the last case, whose exact check expects 1000 a second
    // for 10800 of the 18000 seconds away: 10,800,000.
    const Case cases[] = {
        {AdRewardKind::SkillReset,
         [&] { return data.skillUseTime[2] == kUnsetTime && data.skillAdResetTime != kUnsetTime; }},
        {AdRewardKind::SkyBonus, [&] { return data.jewel == 12 && data.skyBonusType == SkyBonusType::None; }},
        {AdRewardKind::FreeGradeOpen, [&] { return data.freeGradeOpen; }},
        {AdRewardKind::AutoMerge,
         [&] { return std::count(screens.calls.begin(), screens.calls.end(), "setAutoMerge(1)") == 1; }},
        // The full income for at most three hours.
        {AdRewardKind::ComeBackGold, [&] { return data.gold == 1000.0 * 10800; }},
    };
    for (const Case& c : cases) {
        watch(c.kind, 2.0);
        EXPECT_FALSE(c.paid()) << "kind " << c.kind << " closed early";
        EXPECT_EQ(data.adCount[c.kind], 0);
        EXPECT_EQ(bridge.rewardId, c.kind) << "waits until the next request overwrites it";

        // Read after the early close, so the step of 2 below belongs to the full video alone.
        const int videos = videosCounted();
        watch(c.kind);
        EXPECT_TRUE(c.paid()) << "kind " << c.kind;
        EXPECT_EQ(data.adCount[c.kind], 1);
        EXPECT_EQ(record.number("AD/a" + std::to_string(c.kind)), 1);
        EXPECT_EQ(bridge.rewardId, AdRewardKind::None);
        EXPECT_EQ(videosCounted(), videos + 2) << "a daily quest and a mission";
    }
}

TEST_F(AdsBridgeTest, TheVideoHoldsTheGameOnceAndFreesItOnceWhicheverDismissalComesFirst) {
    loadVideo();
    bridge.showAdReward(AdRewardKind::FreeGradeOpen);
    EXPECT_TRUE(bridge.fullShowing);
    EXPECT_FALSE(bridge.rewardLoaded);
    // A second present report, here for the banner, comes while the video already holds the game;
    // it must not add another pause.
    bridge.adViewWillPresentScreen(plugins::Ads::kBanner);
    clock->advance(plugins::Ads::kRewardSeconds + 1);
    closeVideo();
    // closeVideo() has already brought the plug-in's own dismissal reports, so this repeat must
    // not release the game again.
    bridge.adViewDidDismissScreen(plugins::Ads::kReward);
    EXPECT_EQ(screens.calls, (Strings{"pauseForVideo(1)", "pauseForVideo(0)"}));
    EXPECT_FALSE(bridge.fullShowing);
    run(plugins::Ads::kLoadSeconds + 0.1);
    EXPECT_TRUE(bridge.rewardLoaded) << "the next video loads after the dismissal";
}

TEST_F(AdsBridgeTest, ARewardWithNothingWaitingPaysAndCountsNothing) {
    bridge.reward(plugins::Ads::kReward, "reward", 1);
    EXPECT_EQ(videosCounted(), 0);
    EXPECT_EQ(data.adCount, (std::array<int, kAdRewardKindCount>{}));
    EXPECT_TRUE(record.values.empty());
}

TEST_F(AdsBridgeTest, ARequestWithoutALoadedVideoDoesNothing) {
    bridge.showAdReward(AdRewardKind::AutoMerge);
    EXPECT_EQ(bridge.rewardId, AdRewardKind::None);
    EXPECT_FALSE(bridge.fullShowing);
    EXPECT_TRUE(screens.calls.empty());
}

TEST_F(AdsBridgeTest, TheSkillPackageResetsWithoutAVideoOrAQuest) {
    data.packageBought[Package::First] = true;
    data.skillUseTime = {kNoon - 10, kNoon - 20, kNoon - 30};
    bridge.showAdReward(AdRewardKind::SkillReset);
    EXPECT_EQ(data.skillUseTime, (std::array<double, 3>{kUnsetTime, kUnsetTime, kUnsetTime}));
    // A watched video sets this time; the package route leaves it unset, though adCount still goes
    // up.
    EXPECT_EQ(data.skillAdResetTime, kUnsetTime);
    EXPECT_EQ(data.adCount[AdRewardKind::SkillReset], 1);
    EXPECT_EQ(videosCounted(), 0);
    EXPECT_FALSE(bridge.fullShowing);
}

TEST_F(AdsBridgeTest, TheMergePackageIsOfferedAfterTheThirdEighthThirteenthAndTwentyThirdAutoMerge) {
    std::vector<int> offeredAt;
    for (int view = 1; view <= 24; ++view) {
        screens.popups.clear();
        // Set afresh for each view, because a payment puts rewardId back to None.
        bridge.rewardId = AdRewardKind::AutoMerge;
        bridge.getAdReward();
        if (screens.popupKeys() == Strings{"POPUP_YES_AD_BUY_PACKAGE_3"})
            offeredAt.push_back(view);
    }
    // The offers come five views apart, except that 18 is passed over.
    EXPECT_EQ(offeredAt, (std::vector<int>{3, 8, 13, 23}));
}

TEST_F(AdsBridgeTest, SkyBonusesPayTheirCurrencyWithTheirPopupAndAlarms) {
    struct Case {
        int type;
        int value;
        std::string popup;
        Strings alarms;
    };
    const Case cases[] = {
        {SkyBonusType::Jewel, 15, "POPUP_OK_SKY_BONUS_JEWEL", {"checkBottomAlram(1)", "checkBottomAlram(2)"}},
        {SkyBonusType::Force, 12, "POPUP_OK_SKY_BONUS_FORCE", {"checkBottomAlram(0)", "checkBottomAlram(3)"}},
        {SkyBonusType::Gold, 1234567, "POPUP_OK_SKY_BONUS_GOLD", {"checkBottomAlram(1)"}},
    };
    for (const Case& c : cases) {
        screens.calls.clear();
        screens.popups.clear();
        data.skyBonusType = c.type;
        data.skyBonusValue = c.value;
        bridge.rewardId = AdRewardKind::SkyBonus;
        bridge.getAdReward();
        EXPECT_EQ(screens.calls, c.alarms);
        // ASSERT leaves the test on a mismatch, so popups[0] below exists; it is the gold popup,
        // as each round clears the list first.
        ASSERT_EQ(screens.popupKeys(), Strings{c.popup});
    }
    EXPECT_EQ(data.jewel, 15);
    EXPECT_EQ(data.force, 12);
    EXPECT_EQ(data.gold, 1234567);
    EXPECT_EQ(screens.popups[0].text, "1.23B") << "gold is written with its unit";
    EXPECT_EQ(data.skyBonusCount, 3);
    EXPECT_EQ(record.number("T/b"), 3);
    EXPECT_EQ(data.skyBonusSessionCount, 3);
}

TEST_F(AdsBridgeTest, NoBannerBeforeTheThirdTutorialStepOrOnceAdsAreRemoved) {
    bridge.loadAdBanner();
    // The banner is loaded before the first check, so only the tutorial step can keep it hidden
    // there.
    run(plugins::Ads::kLoadSeconds + 0.1);
    tutorialStep = 2;
    bridge.showAdBanner();
    EXPECT_FALSE(ads.isShowing(plugins::Ads::kBanner));
    // The height stays reserved while the banner is merely held back; it drops to zero only once
    // ads are removed.
    EXPECT_GT(bridge.getBannerHeight(0), 0.f);

    data.adsRemoved = 1;
    tutorialStep = 3;
    bridge.showAdBanner();
    EXPECT_FALSE(ads.isShowing(plugins::Ads::kBanner));
    EXPECT_EQ(bridge.getBannerHeight(0), 0.f);

    // With both conditions met the banner shows without another load, so the refusals above did
    // not come from a missing ad.
    data.adsRemoved = 0;
    bridge.showAdBanner();
    EXPECT_TRUE(ads.isShowing(plugins::Ads::kBanner));
    EXPECT_TRUE(bridge.bannerShown);
}

} // namespace
