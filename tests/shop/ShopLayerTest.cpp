// The shop's lists as products are taken, its tabs, and the festival's countdown and end.
#include "ShopFixture.h"

#include "App/ViewFit.h"
#include "Screens/ShopLayer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

#include <fmt/format.h>

namespace {

// Shows a real ShopLayer in a running scene and measures its lists, tabs and countdown as products
// are taken. The layer is driven through the DataManager singleton, held here as state, and not
// through the fixture's own data. A test changes state by hand, as no PackageGrant runs here, and
// then calls show, resetPosition or resetPackage, or steps frames for the countdown. The
// constructor fits the view before it creates the layer, and a test that wants another size has to
// keep that order.
class ShopLayerTest : public ShopFixture {
protected:
    ShopLayerTest() : state(DataManager::getInstance()) {
        auto& director = engine::Director::instance();
        director.setFrameSize({540, 960});
        state.screenHeight = ViewFit::fit(director, "desktop");
        // The singleton outlives the test, so the lambda holds its own share of the clock and
        // never a dangling one.
        state.setWallClock([c = clock] { return c->now(); });
        state.dataLoaded = true;
        auto scene = engine::Scene::create();
        shop = ShopLayer::create();
        scene->addChild(shop);
        director.runWithScene(scene);
    }

    // Takes the scene down, then puts back the purchases and the sale's end, which would otherwise
    // carry over into the next test through the singleton.
    ~ShopLayerTest() override {
        engine::Director::instance().runWithScene(nullptr);
        state.packageBought = {};
        state.adsRemoved = 0;
        state.specialPackBought = 0;
        state.eventShopEndTime = kUnsetTime;
        state.dataLoaded = false;
    }

    engine::Node& page() const { return *shop->findDescendant("Panel"); }
    engine::ScrollView& list(int tab) const {
        return *page()
                    .findDescendant(fmt::format("Panel_Main_{}", tab))
                    ->findDescendant<engine::ScrollView>("ScrollView");
    }
    float innerHeight(int tab) const { return list(tab).getInnerContainerSize().height; }
    float packageY(int j) const { return list(0).findDescendant(fmt::format("Node_Package_{}", j))->getPositionY(); }
    bool shown(int tab, const std::string& name) const { return list(tab).findDescendant(name)->isVisible(); }

    DataManager& state;
    std::shared_ptr<ShopLayer> shop;
};

TEST_F(ShopLayerTest, TheListsShrinkAsOneTimeProductsAreTaken) {
    shop->show(true);
    EXPECT_EQ(innerHeight(0), 3400);
    EXPECT_EQ(innerHeight(1), 8 * 220 + 20);
    EXPECT_EQ(list(1).findDescendant("List_0")->getPositionY(), 8 * 220 + 20) << "the ad removal on top";

    state.adsRemoved = 1;
    state.specialPackBought = 1;
    shop->resetPosition();
    // Two rows of 220 fewer: 1780 becomes 1340, and the first row left takes the y that equals the
    // new height.
    EXPECT_EQ(innerHeight(1), 6 * 220 + 20);
    EXPECT_FALSE(shown(1, "List_0"));
    EXPECT_FALSE(shown(1, "List_1"));
    EXPECT_EQ(list(1).findDescendant("List_2")->getPositionY(), 6 * 220 + 20) << "the first pack moves to the top";
}

TEST_F(ShopLayerTest, AJewelListShorterThanItsViewStartsAtTheTop) {
    auto& director = engine::Director::instance();
    director.setFrameSize({540, 1170});
    state.screenHeight = ViewFit::fit(director, "desktop");
    state.adsRemoved = 1;
    state.specialPackBought = 1;
    // The fixture's shop was built for the 540x960 frame, so the taller one needs a layer of its
    // own.
    auto tall = ShopLayer::create();
    director.getRunningScene()->addChild(tall);
    tall->show(true);
    auto& view = *tall->findDescendant("Panel_Main_1")->findDescendant<engine::ScrollView>("ScrollView");
    // Without this the list would fill its view and the check below would not reach the short
    // case. The row's y is then compared with the container's height, not with the 1340 of the
    // rows.
    ASSERT_GT(view.getContentSize().height, 6 * 220 + 20);
    EXPECT_EQ(view.findDescendant("List_2")->getPositionY(), view.getInnerContainerSize().height);
}

TEST_F(ShopLayerTest, EachPackageRefreshPlacesTheRestAsAFreshBuildWould) {
    shop->show(true);
    const float fresh[3] = {packageY(0), packageY(1), packageY(2)};
    state.eventShopEndTime = clock->now() + 604800;
    state.packageBought[1] = true;
    shop->resetPackage();
    // 140 goes with the sale note and 1200 with package 1, which leaves 2060.
    EXPECT_EQ(innerHeight(0), 3400 - 140 - 1200);
    // Positions count from the bottom: package 0 stood above the one taken and drops by its 1200,
    // while package 2 lies below it and stays. The note's 140 comes off the top and moves neither.
    EXPECT_EQ(packageY(0), fresh[0] - 1200);
    EXPECT_EQ(packageY(2), fresh[2]);
    EXPECT_FALSE(list(0).getChildByName("Text")->isVisible()) << "the sale note goes once the sale has started";

    state.packageBought[2] = true;
    shop->resetPackage();
    // Only package 0 is left (860 high): it hangs from the top of the taller view.
    const float view = list(0).getContentSize().height;
    ASSERT_GT(view, 860);
    EXPECT_EQ(packageY(0), view - 100);

    state.packageBought[0] = true;
    shop->resetPackage();
    EXPECT_FALSE(page().findDescendant("Panel_Main_0")->isVisible());
    EXPECT_FALSE(page().findDescendant("Button_Main_0")->isVisible());
    // With the package tab gone, the two tabs left share the row, and the jewels become the open
    // one.
    EXPECT_EQ(page().findDescendant("Button_Main_1")->getPositionX(), 170);
    EXPECT_EQ(page().findDescendant("Button_Main_2")->getPositionX(), 490);
    EXPECT_EQ(shop->mainTab, ShopLayer::kJewelsTab);
}

TEST_F(ShopLayerTest, TheFestivalCountsDownAndGivesWayToTheJewelsWhenItEnds) {
    state.eventShopEndTime = clock->now() + 604800;
    shop->mainTab = ShopLayer::kSaleTab;
    shop->show(true);
    // Half a second and one frame leave a little under 604799.5 s, which is written rounded down
    // as 6d 23:59:59.
    clock->advance(0.5);
    run(kFrame);
    auto countdown = page().findDescendant("Panel_Main_2")->getChildByName<engine::Text>("Text");
    EXPECT_EQ(countdown->getString(), "Festival ends in 6d 23:59:59");
    EXPECT_TRUE(page().findDescendant("Button_Main_2")->isVisible());

    // Moving the clock runs no frame, so the layer notices the end only in the frames that follow.
    clock->advance(604800);
    run(0.1);
    EXPECT_FALSE(page().findDescendant("Button_Main_2")->isVisible());
    EXPECT_FALSE(page().findDescendant("Panel_Main_2")->isVisible());
    EXPECT_EQ(shop->mainTab, ShopLayer::kJewelsTab);
}

TEST_F(ShopLayerTest, AmountsAreWrittenWithThousands) {
    // 1000 itself stays without a separator, while 1500 gets one.
    const std::pair<int, const char*> cases[] = {{30, "30 jewels"},      {600, "600 jewels"},
                                                 {1000, "1000 jewels"},  {1500, "1,500 jewels"},
                                                 {6000, "6,000 jewels"}, {30000, "30,000 jewels"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(ShopLayer::jewelAmountText(amount), text);
}

} // namespace
