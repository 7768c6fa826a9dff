// The ads plug-in on its own: loading, the reward card's countdown and the order of its reports.
#include "ShopFixture.h"

#include "Services/KZTextManager.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Writes the plug-in's reports into one list as "event placement", so that a single comparison
// checks both which reports came and their order. Error texts, reward types and amounts are
// dropped, and leaving the application is not noted.
class Reports : public plugins::AdsListener {
public:
    void adViewDidReceiveAd(const std::string& name) override { seen.push_back("received " + name); }
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) override {
        seen.push_back("failed " + name);
    }
    void adViewWillPresentScreen(const std::string& name) override { seen.push_back("present " + name); }
    void adViewDidDismissScreen(const std::string& name) override { seen.push_back("did dismiss " + name); }
    void adViewWillDismissScreen(const std::string& name) override { seen.push_back("will dismiss " + name); }
    void adViewWillLeaveApplication(const std::string&) override {}
    void reward(const std::string& name, const std::string&, double) override { seen.push_back("reward " + name); }
    std::vector<std::string> seen;
};

using Strings = std::vector<std::string>;

class AdsTest : public ShopFixture {
protected:
    // Takes the listener's place for these tests, so the reports end in the list and no reward is
    // paid to the game. The member is already built when the constructor's body runs, so its
    // address can be handed over here.
    AdsTest() { ads.setListener(&reports); }
    Reports reports;
};

TEST_F(AdsTest, APlacementLoadsAfterItsDelayAndFailsWhileOffline) {
    ads.cache(plugins::Ads::kReward);
    ads.cache(plugins::Ads::kReward); // a second ask while loading changes nothing
    run(plugins::Ads::kLoadSeconds - 0.2);
    EXPECT_TRUE(reports.seen.empty()) << "never at once";
    // The first run stopped 0.2 s short of the delay; this one ends 0.2 s past it. The single
    // entry expected below shows that two asks made one load.
    run(0.4);
    EXPECT_EQ(reports.seen, Strings{"received reward"});
    EXPECT_TRUE(ads.isAvailable(plugins::Ads::kReward));

    backend::App::instance()->setOnline(false);
    ads.cache(plugins::Ads::kCenter);
    run(plugins::Ads::kLoadSeconds + 0.2);
    EXPECT_EQ(reports.seen.back(), "failed center");
    EXPECT_FALSE(ads.isAvailable(plugins::Ads::kCenter));
    // The link was cut on the shared App instance, so it is restored here. The EXPECT checks above
    // do not leave the test when they fail, so this line is still reached.
    backend::App::instance()->setOnline(true);
}

TEST_F(AdsTest, ARewardCardPaysOnlyOnceItsCountdownIsOver) {
    struct Case {
        double watched;
        Strings reports;
    };
    // The limit is inclusive: closing 0.1 s before kRewardSeconds pays nothing, closing exactly at
    // it pays. The reward report comes before both dismissal reports, so a listener can pay before
    // it handles the closing.
    const Case cases[] = {
        {1.0, {"present reward", "will dismiss reward", "did dismiss reward"}},
        {plugins::Ads::kRewardSeconds - 0.1, {"present reward", "will dismiss reward", "did dismiss reward"}},
        {plugins::Ads::kRewardSeconds,
         {"present reward", "reward reward", "will dismiss reward", "did dismiss reward"}},
    };
    for (const Case& c : cases) {
        // Showing a video uses it up, so each case has to load its own.
        ads.cache(plugins::Ads::kReward);
        run(plugins::Ads::kLoadSeconds + 0.1);
        // Drops the "received reward" entry of the load, leaving only what the card itself
        // reports.
        reports.seen.clear();
        ads.show(plugins::Ads::kReward);
        EXPECT_FALSE(ads.isAvailable(plugins::Ads::kReward)) << "a shown video is used up";
        // The countdown goes on while the engine is paused, as the game pauses it under the card.
        engine::Director::instance().pause();
        // Only the clock moves here, with no engine frames run, so the countdown must be measured
        // by the clock.
        clock->advance(c.watched);
        closeVideo();
        engine::Director::instance().resume();
        EXPECT_EQ(reports.seen, c.reports) << "closed after " << c.watched << " s";
        EXPECT_FALSE(ads.isShowing(plugins::Ads::kReward));
    }
}

TEST_F(AdsTest, TheBannerStaysAvailableWhileShownAndAfterItIsHidden) {
    ads.cache(plugins::Ads::kBanner);
    run(plugins::Ads::kLoadSeconds + 0.1);
    ads.show(plugins::Ads::kBanner);
    EXPECT_TRUE(ads.isShowing(plugins::Ads::kBanner));
    // Unlike a reward video, a banner is not used up by being shown.
    EXPECT_TRUE(ads.isAvailable(plugins::Ads::kBanner));
    const auto strip = engine::Director::instance().getOverlay()->findDescendant("Ad_Banner");
    // The strip is dereferenced next, so the test has to stop here if it was not found.
    ASSERT_TRUE(strip);
    EXPECT_GT(strip->getContentSize().height, 0.f) << "as tall as the host's banner";
    ads.hide(plugins::Ads::kBanner);
    EXPECT_FALSE(ads.isShowing(plugins::Ads::kBanner));
    EXPECT_TRUE(ads.isAvailable(plugins::Ads::kBanner)) << "it can come back at once";
    // No new cache() and no waiting in between: the banner loaded at the start is shown again.
    ads.show(plugins::Ads::kBanner);
    EXPECT_TRUE(ads.isShowing(plugins::Ads::kBanner));
}

// Japanese may break between any two characters, so a tip that wrapped by itself could strand the end of a word on a
// line of its own: on every card, each tip keeps to the lines it is written in, at its full size.
TEST_F(AdsTest, JapaneseTipsKeepToTheLinesTheyAreWrittenIn) {
    auto& texts = KZTextManager::getInstance();
    texts.setLanguage(KZTextManager::kJapanese);
    for (const char* layout : {"0.Node/Ads/Banner.csb", "0.Node/Ads/Center.csb", "0.Node/Ads/Reward.csb"}) {
        for (int tip = 0; tip < 4; ++tip) {
            // A fresh card for each tip, so the size read below is the layout's own and not one
            // left by the tip before.
            const auto card = engine::LayoutLoader::load(layout);
            const auto body = card->findDescendant<engine::Text>("Text_Body");
            ASSERT_TRUE(body) << layout;
            const float size = body->getFontSize();
            const std::string key = fmt::format("HOUSE_AD_{}_TEXT", tip);
            texts.setTextStringForKey(*body, key);
            // Line breaks in the text plus one: a tip with two breaks is written in three lines,
            // and a line count above that means it wrapped by itself.
            const auto written = std::count(body->getString().begin(), body->getString().end(), '\n') + 1;
            EXPECT_EQ(body->getLineCount(), written) << key << " on " << layout << ": " << body->getString();
            // The line count alone could also be met by shrinking the text to fit, so the size
            // drawn must still equal the layout's.
            EXPECT_FLOAT_EQ(body->getShownFontSize(), size) << key << " on " << layout;
        }
    }
    // The language was changed on the shared text manager, so it goes back to English, which other
    // tests' expected texts are written in.
    texts.setLanguage(KZTextManager::kEnglish);
}

} // namespace
