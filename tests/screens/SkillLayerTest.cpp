// Skills run, wait and become ready by the saved time of use, across restarts; levels and gold-plus steps are
// charged in jewels to their ledger entries.
#include "ScreenKitFixture.h"

#include "Screens/SkillLayer.h"
#include "engine/Button.h"
#include "engine/Text.h"

namespace {

// The skills are driven by two things: the saved time of use, kept in the game state, and the
// test's clock. A layer derives each skill's state from them, so it can be replaced without losing
// anything.
class SkillLayerTest : public ScreenKitFixture {
protected:
    // Call it after the saved times and levels are set, because initData starts the skills from
    // them. The screen stays closed; tests that tap its buttons show it themselves.
    std::shared_ptr<SkillLayer> startSkills() {
        auto layer = host<SkillLayer>();
        layer->initData();
        run(kFrame);
        return layer;
    }

    // A new main scene, as a restart or a rebirth makes one, with the state kept.
    std::shared_ptr<SkillLayer> restart() {
        // The new main layer has to be in place before startSkills, which hosts the new skill
        // layer on it.
        auto scene = engine::Scene::create();
        mainLayer = engine::Layer::create();
        scene->addChild(mainLayer, 0, "MAIN_LAYER");
        engine::Director::instance().runWithScene(scene);
        return startSkills();
    }
};

TEST_F(SkillLayerTest, AUsedSkillIsActiveThenWaitsThenIsReady) {
    auto& data = DataManager::getInstance();
    auto layer = startSkills();
    layer->setUse(Skill::CoolTime);
    EXPECT_EQ(layer->skillState[0], SkillLayer::kActive);
    EXPECT_TRUE(data.skillActive[0]);
    EXPECT_EQ(record.number("S/t0"), kStartTime);

    // The limits belong to the earlier state: skill 0 is active up to and including 60 seconds,
    // then waits 900 more, up to and including 960.
    const struct {
        double seconds;
        int state;
    } steps[] = {
        {60, SkillLayer::kActive}, {61, SkillLayer::kWaiting}, {960, SkillLayer::kWaiting}, {961, SkillLayer::kReady}};
    for (const auto& step : steps) {
        // Seconds are counted from the use, not from the previous step. The frame that follows is
        // what lets the layer notice the new time.
        now = kStartTime + step.seconds;
        run(kFrame);
        EXPECT_EQ(layer->skillState[0], step.state) << step.seconds << " s after use";
    }
    EXPECT_FALSE(data.skillActive[0]);
}

TEST_F(SkillLayerTest, ARestartResumesWhereTheSkillWas) {
    auto& data = DataManager::getInstance();
    const struct {
        double since;
        int state;
    } cases[] = {{30, SkillLayer::kActive}, {500, SkillLayer::kWaiting}, {1300, SkillLayer::kReady}};
    for (const auto& c : cases) {
        // All three skills get the same time, so after the last case they stand 1300 seconds after
        // use for the check below the loop.
        data.skillUseTime = {kStartTime - c.since, kStartTime - c.since, kStartTime - c.since};
        auto layer = restart();
        EXPECT_EQ(layer->skillState[0], c.state) << c.since << " s since use";
        EXPECT_EQ(data.skillActive[0], c.state == SkillLayer::kActive);
    }
    // Skill 2 waits 1800 s: still waiting where skill 0 is ready again.
    EXPECT_EQ(restart()->skillState[2], SkillLayer::kWaiting);
}

TEST_F(SkillLayerTest, ThePackageKeepsNeverUsedSkillsActive) {
    auto& data = DataManager::getInstance();
    // The use times are left as a new player has them, and the package is set before the layer
    // starts. The two seconds of frames that follow do not move the clock, so they show that
    // updating alone does not end the active state.
    data.packageBought[Package::First] = true;
    auto layer = startSkills();
    run(2.0);
    for (int k = 0; k < kSkillCount; ++k) {
        EXPECT_EQ(layer->skillState[k], SkillLayer::kActive) << k;
        EXPECT_TRUE(data.skillActive[k]) << k;
    }
}

TEST_F(SkillLayerTest, LevelsAndGoldPlusAreBoughtWithJewels) {
    auto& data = DataManager::getInstance();
    data.jewel = 10000;
    data.collectionOpenNum = 2;
    auto layer = startSkills();
    layer->show(true);
    run(0.5);
    const double levelPrice = DataManager::getSkillLevelupPrice(1);
    tap(*layer, "Button_List_1");
    EXPECT_EQ(data.skillLevel[1], 2);
    EXPECT_EQ(record.number("S/1"), 2);
    EXPECT_EQ(record.number("J/u7"), levelPrice);
    // The mission's measure follows the skill's level without a separate count.
    EXPECT_EQ(data.getQuest(Mission::Skill2Level), 2);

    tap(*layer, "Button_Main_1");
    // Read before the tap, so that it is the price of the step being bought even if buying changes
    // it.
    const double plusPrice = data.getGradeGoldPlusPrice(1);
    // The skills tab has a Button_List_1 as well, so the search is limited to the gold-plus panel.
    const auto& goldPlus = *layer->findDescendant("Panel_Main_1");
    tap(goldPlus, "Button_List_1");
    EXPECT_EQ(data.gradeGoldPlusLevel[1], 1);
    EXPECT_EQ(record.number("O/g1"), 1);
    EXPECT_EQ(record.number("J/u5"), plusPrice);
    EXPECT_EQ(data.jewel, 10000 - levelPrice - plusPrice);
}

TEST_F(SkillLayerTest, ATopLevelSkillShowsMaxAndCannotBeBought) {
    auto& data = DataManager::getInstance();
    // More than enough jewels, so that only the top level can be the reason for the disabled
    // button.
    data.jewel = 1e9;
    data.skillLevel[0] = kMaxSkillLevel;
    auto layer = startSkills();
    layer->show(true);
    run(0.5);
    auto button = layer->findDescendant<engine::Button>("Button_List_0");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->findDescendant<engine::Text>("Text")->getString(), "MAX");
    EXPECT_FALSE(button->findDescendant("gold")->isVisible());
}

} // namespace
