// Research rows by tap: each kind charges its price to its ledger entry, takes effect and is saved; the bottle list
// closes up as bottles open and their automatic release is bought.
#include "ScreenKitFixture.h"

#include "Screens/DevelopLayer.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>
#include <vector>

namespace {

// Drives the research screen by taps and by reading its lists. The levels and money a test puts
// into the shared DataManager before openScreen decide which rows show, what they cost and whether
// they can be tapped. A row is addressed by main tab, sub tab and row number, and the row numbers
// stay fixed while hidden rows leave no gap on screen. Lists can be read while their tab is
// closed, but a tap needs the tab opened first.
class DevelopLayerTest : public ScreenKitFixture {
protected:
    std::shared_ptr<DevelopLayer> openScreen() {
        auto layer = host<DevelopLayer>();
        layer->show(true);
        run(0.5);
        return layer;
    }

    // The search starts at the main tab's panel because both panels have a ScrollView_0 and a
    // ScrollView_1. The reference belongs to the layer and must not outlive it.
    static engine::ScrollView& list(const DevelopLayer& layer, int main, int sub) {
        return *layer.findDescendant(fmt::format("Panel_Main_{}", main))
                    ->findDescendant<engine::ScrollView>(fmt::format("ScrollView_{}", sub));
    }

    static std::vector<int> shownRows(const DevelopLayer& layer) {
        std::vector<int> rows;
        for (int i = 0; i < 14; ++i)
            if (list(layer, 0, 0).getChildByName(fmt::format("List_{}", i))->isVisible())
                rows.push_back(i);
        return rows;
    }
};

TEST_F(DevelopLayerTest, ANewPlayerSeesSixBottleRows) {
    auto layer = openScreen();
    // Rows 1, 4, 7 and 10 are the first bottle's capacity, cool time, automatic release and next
    // grade; row 0 is the board's capacity.
    EXPECT_EQ(shownRows(*layer), (std::vector<int>{0, 1, 4, 7, 10, 13}));
    // Hidden rows take no room: six rows of 220 and a margin of 20 make 1340.
    EXPECT_EQ(list(*layer, 0, 0).getInnerContainerSize().height, 6 * 220 + 20);
}

TEST_F(DevelopLayerTest, EachKindOfRowChargesItsLedgerEntryAndIsSaved) {
    auto& data = DataManager::getInstance();
    // Research is locked early in the tutorial, so the player is put at its last step.
    KZFirebaseManager::getInstance().tutorialStep = TutorialStep::Last;
    data.gold = 1e12;
    data.jewel = 1e6;
    data.collectionOpenNum = 2;
    auto layer = openScreen();
    const struct {
        const char* what;
        int main, sub, row;
        const char* ledger;
        const char* saved;
        // The level after one purchase: 2 for the bottle's capacity and cool time, which start at
        // 1, and 1 for the rows that start at 0.
        double savedValue;
    } cases[] = {
        {"board capacity", 0, 0, 0, "G/u2", "E/t", 1},      {"bottle 1 capacity", 0, 0, 1, "G/u0", "B/l1", 2},
        {"bottle 1 cool time", 0, 0, 4, "G/u1", "B/t1", 2}, {"bottle 1 next grade", 0, 0, 10, "J/u2", "B/n1", 1},
        {"a shelf speed-up", 0, 1, 2, "J/u3", "E/m2", 1},   {"a merge rate", 1, 0, 1, "G/u3", "O/m1", 1},
        {"an automatic merge", 1, 1, 0, "J/u6", "O/a0", 1}, {"bottle 1 automatic release", 0, 0, 7, "J/u1", "B/a1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (layer->mainTab != c.main)
            tap(*layer, fmt::format("Button_Main_{}", c.main));
        auto& panel = *layer->findDescendant(fmt::format("Panel_Main_{}", c.main));
        // Each main tab has its own sub tab. The shelf case leaves tab 0 on sub tab 1, so the last
        // case, back on tab 0, has to tap Button_Sub_0. Both panels have buttons of that name,
        // hence the search from the panel.
        if (layer->subTab[c.main] != c.sub)
            tap(panel, fmt::format("Button_Sub_{}", c.sub));
        const double before = record.number(c.ledger);
        auto& scroll = list(*layer, c.main, c.sub);
        tap(scroll, fmt::format("Button_List_{}", c.row));
        // The charge must leave the entry above zero as well as above its earlier value, even if
        // that was negative.
        EXPECT_GT(record.number(c.ledger), std::max(0.0, before));
        EXPECT_EQ(record.number(c.saved), c.savedValue);
    }
    EXPECT_EQ(shownRows(*layer), (std::vector<int>{0, 1, 4, 10, 13})) << "the bought release leaves the list";
}

TEST_F(DevelopLayerTest, RowsAtTheirCapShowMaxAndCannotBeTapped) {
    auto& data = DataManager::getInstance();
    // Gold is plentiful, so it is the cap and not the price that blocks these rows.
    data.gold = 1e30;
    data.bottleObjectLevel[0] = kMaxBottleLevel;
    data.objectMergeRateLevel[0] = kMaxMergeRateLevel;
    auto layer = openScreen();
    auto& bottles = list(*layer, 0, 0);
    // The two lists show a cap differently: a bottle row swaps its button for Button_List_W, while
    // a merge rate row keeps its button and disables it.
    EXPECT_FALSE(bottles.getChildByName("List_1")->findDescendant("Button_List_1")->isVisible());
    EXPECT_EQ(bottles.getChildByName("List_1")
                  ->findDescendant("Button_List_W")
                  ->findDescendant<engine::Text>("Text")
                  ->getString(),
              "MAX");
    auto& rates = list(*layer, 1, 0);
    EXPECT_FALSE(rates.getChildByName("List_0")->findDescendant<engine::Button>("Button_List_0")->isEnabled());
}

TEST_F(DevelopLayerTest, OpeningTheSecondBottleAddsItsRows) {
    auto& data = DataManager::getInstance();
    data.bottleObjectLevel[1] = 1;
    data.bottleTimeLevel[1] = 1;
    auto layer = openScreen();
    // The second bottle brings rows 2, 5, 8 and 11, each right after the first bottle's row of the
    // same kind, and row 13 goes.
    EXPECT_EQ(shownRows(*layer), (std::vector<int>{0, 1, 2, 4, 5, 7, 8, 10, 11}));
    EXPECT_EQ(list(*layer, 0, 0).getInnerContainerSize().height, 9 * 220 + 20);
}

TEST_F(DevelopLayerTest, GoldPricesShowTheCoinOfThePlayersLevel) {
    auto& data = DataManager::getInstance();
    data.userLevel = 30;
    data.collectionOpenNum = 2;
    const std::string coin = data.getGoldImageName(false);
    // Compares with a fresh DataManager at its starting level. If both levels had the same coin,
    // the checks below would pass even on a screen that ignored the level.
    ASSERT_NE(coin, DataManager().getGoldImageName(false)) << "a later level has a coin of its own";
    auto layer = openScreen();
    const auto coinOf = [](const engine::Node& button) {
        return button.findDescendant<engine::Sprite>("gold")->getTexture()->getName();
    };
    for (int row : {0, 1, 4})
        EXPECT_EQ(coinOf(*list(*layer, 0, 0).findDescendant(fmt::format("Button_List_{}", row))), coin) << row;
    EXPECT_EQ(coinOf(*list(*layer, 1, 0).findDescendant("Button_List_1")), coin) << "a merge rate";
    EXPECT_EQ(coinOf(*layer->findDescendant("Node_TopGoldGem")), coin);
}

} // namespace
