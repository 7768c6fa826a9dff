// Offline earnings: what a time away pays and shows, and that a return keeps its time away until it is paid.
#include "Screens/ComeBackLayer.h"
#include "Services/KZTextManager.h"
#include "ShopFixture.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace {

class ComeBackTest : public ShopFixture {
protected:
    ComeBackTest() : state(DataManager::getInstance()) {
        state.setWallClock([c = clock] { return c->now(); });
        state.setServerClock(0, 20260314);
        state.goldPerSecond = 100;
        state.gold = 0;
        state.goldEarned = {};
        state.serverTimeReady = true;
        auto scene = engine::Scene::create();
        layer = ComeBackLayer::create();
        layer->setVisible(false);
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
    }

    ~ComeBackTest() override { engine::Director::instance().runWithScene(nullptr); }

    engine::Node& panel() const { return *layer->findDescendant("Panel_Comeback"); }
    std::string shownText() const { return layer->findDescendant<engine::Text>("Text_1")->getString(); }
    double offlineGold() const { return state.goldEarned[static_cast<int>(GoldReason::Offline)]; }

    DataManager& state;
    std::shared_ptr<ComeBackLayer> layer;
};

TEST_F(ComeBackTest, ShortAbsencesPaySilentlyAndLongerOnesOpenThePanel) {
    struct Case {
        int away;
        bool panel;
        double paid;
        std::string shown; // the panel's line, in English
    };
    const Case cases[] = {
        {0, false, 0, ""},
        {179, false, 100 * 0.5 * 179, ""},
        {180, true, 100 * 0.5 * 180, "Away for 0 h 3 min\n+9.00A gold"},
        {3599, true, 100 * 0.5 * 3599, "Away for 0 h 59 min\n+179.95A gold"},
        // Five hours are told, three are paid.
        {5 * 3600, true, 100 * 0.5 * 10800, "Away for 5 h 0 min\n+540.00A gold"},
    };
    for (const Case& c : cases) {
        state.goldEarned = {};
        state.lastGoldSaveTime = clock->now() - c.away;
        layer->show(true);
        run(0.2);
        EXPECT_EQ(panel().isVisible(), c.panel) << c.away << " s away";
        EXPECT_EQ(layer->isVisible(), c.panel);
        EXPECT_EQ(offlineGold(), c.paid) << c.away << " s away";
        if (c.panel) {
            EXPECT_EQ(shownText(), c.shown);
        }
        layer->show(false);
    }
}

TEST_F(ComeBackTest, WithoutIncomeThePanelClosesAndNothingIsPaid) {
    state.goldPerSecond = 0;
    state.lastGoldSaveTime = clock->now() - 3600;
    layer->show(true);
    run(0.3);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(offlineGold(), 0);
}

TEST_F(ComeBackTest, AReturnKeepsItsTimeAwayWhateverMovesTheSavedGoldWhileTheClockIsAwaited) {
    state.lastGoldSaveTime = clock->now();
    clock->advance(2 * 3600); // away for two hours
    state.serverTimeReady = false;
    layer->showNet(true);
    EXPECT_TRUE(layer->waitingNet);
    run(60);                               // the link returns a minute late; income goes on meanwhile
    state.lastGoldSaveTime = clock->now(); // a batched income save, or a purchase
    clock->advance(600);                   // and ten minutes more in the background
    layer->showNet(true);
    run(1);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(offlineGold(), 0) << "nothing before the clock";

    state.serverTimeReady = true;
    run(0.3);
    EXPECT_FALSE(layer->waitingNet);
    EXPECT_TRUE(panel().isVisible());
    // The two stays away are paid; the minute of waiting was paid by the income itself.
    EXPECT_EQ(state.comeBackSeconds, 2 * 3600 + 600);
    EXPECT_EQ(offlineGold(), 100 * 0.5 * (2 * 3600 + 600));

    layer->show(false);
    state.lastGoldSaveTime = clock->now();
    layer->show(true);
    run(0.3);
    EXPECT_EQ(offlineGold(), 100 * 0.5 * (2 * 3600 + 600)) << "paid once";
}

TEST_F(ComeBackTest, ATripToTheBackgroundBeforeThePanelHasPaidKeepsTheFirstTimeAway) {
    state.lastGoldSaveTime = clock->now() - 2 * 3600;
    layer->show(true);
    run(0.05); // the panel fades in; its payment is a moment away
    EXPECT_EQ(offlineGold(), 0);
    state.lastGoldSaveTime = clock->now(); // the background's save
    state.serverTimeReady = false;
    clock->advance(600);
    layer->showNet(true);
    state.serverTimeReady = true;
    run(0.3);
    EXPECT_EQ(state.comeBackSeconds, 2 * 3600 + 600);
    EXPECT_EQ(offlineGold(), 100 * 0.5 * (2 * 3600 + 600));
}

TEST_F(ComeBackTest, ATimeAwayHeldAsTheGameLeftOutlastsGoldPaidOnTheReturn) {
    state.lastGoldSaveTime = clock->now(); // the background's save
    layer->holdTimeAway();
    clock->advance(3600);
    state.serverTimeReady = false;
    // Back under a reward card left open, whose gold is paid before the return reaches the layer.
    state.setGold(GoldReason::SkyBonus, 5000);
    layer->showNet(true);
    state.serverTimeReady = true;
    run(0.3);
    EXPECT_EQ(state.comeBackSeconds, 3600);
    EXPECT_EQ(offlineGold(), 100 * 0.5 * 3600);
}

TEST_F(ComeBackTest, TheWaitingPanelSaysSoAfterFifteenSeconds) {
    state.serverTimeReady = false;
    layer->showNet(true);
    run(14);
    EXPECT_TRUE(layer->findDescendant("Panel_Net")->findDescendant("Text_0")->isVisible());
    run(2);
    EXPECT_FALSE(layer->findDescendant("Panel_Net")->findDescendant("Text_0")->isVisible());
    EXPECT_TRUE(layer->findDescendant("Panel_Net")->findDescendant("Text_1")->isVisible());
}

} // namespace
