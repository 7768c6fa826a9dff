// Draws every screen of the shop, the offline earnings, the ads' cards, the sky bonus and the festival's invitation,
// at 540 x 960 and 540 x 1170, in English and Korean, with and without the banner, into shop-look/ of the build
// folder for a person to look at. What is checked here is what a picture shows at a glance: every text that shows
// stays inside the window and above the banner.
#include "ShopFixture.h"

#include "App/ViewFit.h"
#include "Screens/ComeBackLayer.h"
#include "Screens/ShopLayer.h"
#include "Services/KZTextManager.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <filesystem>
#include <fmt/format.h>

namespace {

// One row of the suite's parameters. language goes to the text manager while languageName goes
// into the picture's file name, so the two have to be changed together.
struct Look {
    int width;
    int height;
    int language;
    const char* languageName;
    bool banner;
};

// Runs its tests once for each Look. The data, text and ads managers it sets up are singletons
// that outlive a test, so what is written to them here would be found by the next test if it were
// not put back.
class ShopLook : public ShopFixture, public testing::WithParamInterface<Look> {
protected:
    // GetParam() can already be read in a fixture's constructor. The frame size is set before
    // ViewFit::fit works on the director, and the fitted height and the language are in place
    // before a test creates its layer.
    ShopLook() : state(DataManager::getInstance()) {
        const Look& look = GetParam();
        auto& director = engine::Director::instance();
        director.setFrameSize({static_cast<float>(look.width), static_cast<float>(look.height)});
        state.screenHeight = ViewFit::fit(director, "desktop");
        KZTextManager::getInstance().setLanguage(look.language);
        // The tests write the sale's end and the last gold save as offsets from this same clock,
        // so the remaining and elapsed times in the pictures do not depend on the day of the run.
        state.setWallClock([c = clock] { return c->now(); });
        state.dataLoaded = true;
        state.adsRemoved = look.banner ? 0 : 1;
        state.jewel = 12345;
        state.force = 678;
        state.goldPerSecond = 2500;
        KZSdkBoxAdsManager::getInstance().getBannerHeight(1);
        // Gives for example "540x960-en-banner" or "540x1170-ko-plain". The parts have to tell all
        // Looks apart, or two runs would write pictures of the same name.
        tag = fmt::format("{}x{}-{}-{}", look.width, look.height, look.languageName, look.banner ? "banner" : "plain");

        scene = engine::Scene::create();
        auto ground = engine::Sprite::create("2.Scene/Game/board_bg.png");
        ground->setAnchorPoint({0, 0});
        scene->addChild(ground);
        director.runWithScene(scene);
        // An ad has to be loaded before it can be shown, so the run goes a tenth of a second past
        // the loading time between cache and show.
        if (look.banner) {
            ads.cache(plugins::Ads::kBanner);
            run(plugins::Ads::kLoadSeconds + 0.1);
            ads.show(plugins::Ads::kBanner);
        }
    }

    // The scene is taken off the director first, before the shared state that its layers were
    // drawn from is put back.
    ~ShopLook() override {
        engine::Director::instance().runWithScene(nullptr);
        state.adsRemoved = 0;
        state.packageBought = {};
        state.eventShopEndTime = kUnsetTime;
        state.specialPackBought = 0;
        state.dataLoaded = false;
        KZTextManager::getInstance().setLanguage(KZTextManager::kEnglish);
    }

    // Hides the base class's shoot, which is called by its full name to write the picture. For
    // "shop-jewels" the name becomes "shop-jewels-540x960-ko-plain". The picture is taken before
    // the check, so there is one to look at when a text fails.
    void shoot(const std::string& name) {
        SceneFixture::shoot("shop-look", name + "-" + tag);
        expectTextsOnScreen(*scene, name);
    }

    // Every text that shows lies inside the window, and above the banner when it is there.
    void expectTextsOnScreen(const engine::Node& node, const std::string& name) const {
        // A hidden node ends the walk for everything below it, so texts in closed tabs and panels
        // are not measured even if they are marked visible themselves.
        if (!node.isVisible())
            return;
        if (dynamic_cast<const engine::Text*>(&node) && !static_cast<const engine::Text&>(node).getString().empty()) {
            const engine::Rect box = node.getWorldBoundingBox();
            const engine::Size window = engine::Director::instance().getVisibleSize();
            // One unit of slack on each side lets rounding pass. Y grows upwards, so the banner
            // limits the lower edge: with a banner 100 high, a text's box may start at 99 but not
            // at 98.
            EXPECT_GE(box.minX(), -1.f) << name << ": " << node.getName();
            EXPECT_LE(box.maxX(), window.width + 1.f) << name << ": " << node.getName();
            EXPECT_LE(box.maxY(), window.height + 1.f) << name << ": " << node.getName();
            EXPECT_GE(box.minY(), bannerTop() - 1.f) << name << ": " << node.getName();
        }
        // Lists scroll their rows out of sight on purpose.
        if (dynamic_cast<const engine::ScrollView*>(&node))
            return;
        for (const auto& child : node.getChildren())
            expectTextsOnScreen(*child, name);
    }

    // The banner stands on the window's lower edge, at y 0, so its height is also the y of its
    // upper edge. It is asked for at each check, not kept from the constructor.
    float bannerTop() const { return KZSdkBoxAdsManager::getInstance().getBannerHeight(0); }

    DataManager& state;
    engine::ScenePtr scene;
    std::string tag;
};

TEST_P(ShopLook, TheShopsThreeTabsAndAShopWithEveryPackageTaken) {
    auto shop = ShopLayer::create();
    scene->addChild(shop);
    shop->show(true);
    run(0.5);
    shoot("shop-packages");
    shop->setMain(ShopLayer::kJewelsTab);
    run(0.1);
    shoot("shop-jewels");

    // 604800 seconds are seven days. One second less leaves 6 days 23:59:59, the longest time that
    // still counts as six days.
    state.eventShopEndTime = clock->now() + 604800 - 1;
    // The first and third packages are taken and the second is left. The shop is already open, so
    // the reset calls have to follow these writes for the new state to reach the picture.
    state.packageBought = {true, false, true};
    state.adsRemoved = 1;
    state.specialPackBought = 1;
    shop->resetPackage();
    shop->resetPosition();
    shop->setMain(ShopLayer::kPackagesTab);
    run(0.1);
    shoot("shop-one-package-left");
    shop->setMain(ShopLayer::kSaleTab);
    run(0.1);
    shoot("shop-sale");
}

TEST_P(ShopLook, TheWelcomeBackAndTheWaitForTheClock) {
    auto back = ComeBackLayer::create();
    scene->addChild(back);
    state.serverTimeReady = false;
    // Five hours are 18000 seconds, which at 2500 gold a second is 45,000,000 gold before any
    // share or limit the panel may apply.
    state.lastGoldSaveTime = clock->now() - 5 * 3600;
    back->showNet(true);
    run(0.2);
    shoot("comeback-waiting");
    // The wait stays open and goes on for 16 more seconds, so the second picture shows the same
    // panel 16.2 seconds after it was opened.
    run(16);
    shoot("comeback-waiting-long");
    back->showNet(false);
    state.serverTimeReady = true;
    // A video is ready, so the panel offers it beside OK.
    KZSdkBoxAdsManager::getInstance().rewardLoaded = true;
    back->show(true);
    run(0.6);
    shoot("comeback");
    // The fixture's destructor does not reset this flag, so the test has to do it or later tests
    // would find a video ready.
    KZSdkBoxAdsManager::getInstance().rewardLoaded = false;
}

TEST_P(ShopLook, TheAdsCardsTheSkyBonusAndTheFestivalInvitation) {
    // Both ads are cached before the one wait, so they load side by side and the reward card needs
    // no second wait.
    ads.cache(plugins::Ads::kReward);
    ads.cache(plugins::Ads::kCenter);
    run(plugins::Ads::kLoadSeconds + 0.1);
    ads.show(plugins::Ads::kCenter);
    shoot("ad-center");
    ads.hide(plugins::Ads::kCenter);
    ads.show(plugins::Ads::kReward);
    // The card's countdown follows the clock: the first picture is taken at 2.2 seconds, the
    // second at 5.2, when the card can be closed.
    clock->advance(2.2);
    shoot("ad-reward-counting");
    clock->advance(3);
    shoot("ad-reward-ready");
    closeVideo();

    // The bonus and the invitation are loaded as bare layouts without the code that runs them in
    // the game, so icons, position and texts are set here by hand.
    auto bonus = engine::LayoutLoader::load("0.Node/Bonus/Bonus.csb");
    bonus->setPosition(540, 1300);
    scene->addChild(bonus);
    for (const char* icon : {"force", "gold"})
        bonus->findDescendant(icon)->setVisible(false);
    shoot("sky-bonus");
    bonus->removeFromParent();

    auto invitation = engine::LayoutLoader::load("1.Layer/EventShop/EventShop.csb");
    // Moves the panel up by what the screen has beyond a height of 1920: by 0 at 1920, by 420 at
    // 2340.
    invitation->findDescendant("Panel")->setPositionY(state.screenHeight - 1920.f);
    for (int line = 0; line < 5; ++line)
        KZTextManager::getInstance().setTextStringForKey(
            *invitation->findDescendant<engine::Text>(fmt::format("Text_{}", line)),
            fmt::format("EVENT_SHOP_{}", line));
    KZTextManager::getInstance().setButtonStringForKey(*invitation->findDescendant<engine::Button>("Button_Event_Shop"),
                                                       "EVENT_SHOP_OK");
    KZTextManager::getInstance().setButtonStringForKey(
        *invitation->findDescendant<engine::Button>("Button_Event_Shop_Close"), "EVENT_SHOP_CANCEL");
    scene->addChild(invitation);
    shoot("festival-invitation");
}

// Two sizes, two languages and the banner on or off make 8 runs of the three tests. A run takes 4,
// 3 and 5 pictures, 96 in all.
INSTANTIATE_TEST_SUITE_P(Shots, ShopLook,
                         testing::Values(Look{540, 960, KZTextManager::kEnglish, "en", false},
                                         Look{540, 960, KZTextManager::kEnglish, "en", true},
                                         Look{540, 960, KZTextManager::kKorean, "ko", false},
                                         Look{540, 960, KZTextManager::kKorean, "ko", true},
                                         Look{540, 1170, KZTextManager::kEnglish, "en", false},
                                         Look{540, 1170, KZTextManager::kEnglish, "en", true},
                                         Look{540, 1170, KZTextManager::kKorean, "ko", false},
                                         Look{540, 1170, KZTextManager::kKorean, "ko", true}));

} // namespace
