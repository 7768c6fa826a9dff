// The artifact draws and effect sums, and buying and upgrading by tap: one purchase at a time, none past fifty, no
// upgrade past grade 5, each charged to its force ledger entry and saved.
#include "ScreenKitFixture.h"

#include "Screens/ArtifactLayer.h"
#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Text.h"

#include <fmt/format.h>

namespace {

// Runs the artifact screen against the shared DataManager and the fixture's record. A test first
// puts artifacts and force into DataManager, then opens the screen, and then taps and compares the
// data, the record and the visible nodes. The order matters: openScreen sums the effects, so
// artifacts given after it would be missing from the totals. The draw functions are static and are
// tried directly, without a screen.
class ArtifactLayerTest : public ScreenKitFixture {
protected:
    std::shared_ptr<ArtifactLayer> openScreen() {
        auto layer = host<ArtifactLayer>();
        layer->setArtifactEffect();
        layer->show(true);
        run(0.5);
        return layer;
    }

    // Fills a slot directly, with no force charged. Slots count from 0 and artifactNum rises to
    // the highest slot filled plus one, so the calls may come in any order but must leave no gap:
    // own(2, ...) alone would count three artifacts.
    static void own(int slot, int grade, int kind) {
        auto& data = DataManager::getInstance();
        data.artifactSlot[slot] = artifactValue(grade, kind);
        data.artifactOwned[kind] = true;
        data.artifactNum = std::max(data.artifactNum, slot + 1);
    }
};

TEST_F(ArtifactLayerTest, TheKindsOnOfferGrowByTenAsSlotsAreBought) {
    // Each pair holds the slots already bought and the highest kind on offer, inclusive: 4 gives
    // 9, 5 gives 19, 14 still 19 and 15 gives 29. By 35 the bound has reached 49, the last kind.
    const std::pair<int, int> cases[] = {{0, 9}, {4, 9}, {5, 19}, {14, 19}, {15, 29}, {25, 39}, {35, 49}, {49, 49}};
    for (const auto& [bought, upper] : cases)
        EXPECT_EQ(ArtifactLayer::kindBound(bought), upper) << bought << " slots bought";
}

TEST_F(ArtifactLayerTest, AKindDrawnIsNeverOneOwnedAndNoneIsDrawnPastFifty) {
    engine::Random random(7);
    std::array<bool, kArtifactCount> owned{};
    // Leaves the last kind as the one not owned, so the draw has a single possible answer whatever
    // the random numbers are.
    for (int kind = 0; kind < kArtifactCount - 1; ++kind)
        owned[kind] = true;
    EXPECT_EQ(ArtifactLayer::drawKind(random, kArtifactCount - 1, owned), kArtifactCount - 1);
    owned.fill(true);
    // With no kind left the answer is -1, which must not be used as an index.
    EXPECT_EQ(ArtifactLayer::drawKind(random, kArtifactCount, owned), -1);
    for (int i = 0; i < 200; ++i) {
        const int grade = ArtifactLayer::drawGrade(random);
        EXPECT_TRUE(grade >= 1 && grade <= kMaxArtifactGrade) << grade;
    }
}

TEST_F(ArtifactLayerTest, EffectsAddUpByType) {
    own(0, 3, 6);  // type 2: bottle 1's cool time
    own(1, 5, 14); // type 2
    own(2, 2, 0);  // type 0: gold income
    auto layer = openScreen();
    const auto& effect = DataManager::getInstance().artifactEffect;
    // Kind 6 at grade 3 gives 0.15, as its detail text below says, and kind 14 at grade 5 adds the
    // other 0.25.
    EXPECT_FLOAT_EQ(effect[ArtifactType::Bottle1CoolTime], 0.4f);
    EXPECT_FLOAT_EQ(effect[ArtifactType::GoldIncome], 20.f);
    EXPECT_EQ(ArtifactLayer::getArtifactDetail(6, 3), "Brew time -0.15s");
    EXPECT_EQ(ArtifactLayer::getArtifactDetail(8, 2), "Chance of Zorby #2 +2%");
}

TEST_F(ArtifactLayerTest, OnePurchaseAtATimeChargedAndSaved) {
    auto& data = DataManager::getInstance();
    data.force = 1000;
    auto layer = openScreen();
    tap(*layer, "Button_Open");
    tap(*layer, "Button_Open"); // during the reveal
    EXPECT_EQ(data.artifactNum, 1);
    const int first = data.artifactSlot[0];
    EXPECT_LE(artifactKind(first), 9);
    EXPECT_EQ(record.number("A/n"), 1);
    // The record counts slots from 1: A/1 holds artifactSlot[0].
    EXPECT_EQ(record.number("A/1"), first);
    EXPECT_EQ(data.getQuest(Mission::Artifacts), 1);

    // The reveal has to end first, or the next tap would be ignored like the second one above.
    run(2.0);
    const double price = DataManager::getArtifactOpenPrice(1);
    tap(*layer->findDescendant("List_1"), "Button_Open");
    run(2.0);
    EXPECT_EQ(data.artifactNum, 2);
    EXPECT_NE(artifactKind(data.artifactSlot[1]), artifactKind(first));
    // Just the second price is gone from the 1000, so the first slot was free.
    EXPECT_EQ(data.force, 1000 - price);
    EXPECT_EQ(record.number("F/u1"), price) << "the slot's force entry";
    EXPECT_EQ(layer->findDescendant<engine::Text>("Text_Num")->getString(), "2 / 50");
}

TEST_F(ArtifactLayerTest, UpgradingToTheTopGradeHidesTheUpgrade) {
    auto& data = DataManager::getInstance();
    own(0, 4, 6);
    own(1, 3, 7);
    const int price = data.getArtifactUpgradePrice(0, 4);
    // Exactly enough for one upgrade: it leaves 0, which the disabled button at the end relies on.
    data.force = price;
    auto layer = openScreen();
    tap(*layer, "Button_Artifact_0");
    ASSERT_TRUE(shown(*layer, "Button_Upgrade"));
    tap(*layer, "Button_Upgrade");
    EXPECT_EQ(data.artifactSlot[0], artifactValue(5, 6));
    EXPECT_EQ(record.number("A/1"), artifactValue(5, 6));
    EXPECT_EQ(data.force, 0);
    // openScreen summed the effects while slot 0 was still at grade 4, so this total shows that
    // the upgrade sums them again.
    EXPECT_FLOAT_EQ(data.artifactEffect[ArtifactType::Bottle1CoolTime], 0.4f);
    EXPECT_FALSE(shown(*layer, "Button_Upgrade"));
    EXPECT_EQ(layer->findDescendant("Panel_Show")->findDescendant("Image")->getContentSize().height, 780);

    // Without the force for it, the upgrade button is disabled.
    tapAt({40, 40}); // beside the box
    ASSERT_FALSE(shown(*layer, "Panel_Show"));
    tap(*layer, "Button_Artifact_1");
    ASSERT_TRUE(shown(*layer, "Panel_Show"));
    EXPECT_FALSE(layer->findDescendant<engine::Button>("Button_Upgrade")->isEnabled());
}

TEST_F(ArtifactLayerTest, WithFiftyArtifactsThereIsNothingLeftToBuy) {
    for (int slot = 0; slot < kArtifactCount; ++slot)
        own(slot, 1, slot);
    // With this much force, the missing buy button cannot be put down to the price.
    DataManager::getInstance().force = 1e9;
    auto layer = openScreen();
    EXPECT_FALSE(shown(*layer, "Button_Open"));
    EXPECT_EQ(layer->findDescendant<engine::Text>("Text_Num")->getString(), "50 / 50");
}

TEST_F(ArtifactLayerTest, SortingPutsHigherGradesFirstAndKeepsTheBuySlotLast) {
    own(0, 1, 0);
    own(1, 5, 29);     // type 7
    own(2, 4, 0 + 10); // type 0
    engine::SettingsStore::shared().setBool(ArtifactLayer::kOrderSetting, false);
    auto layer = openScreen();
    tap(*layer, "Button_Rank_Off");
    // Returns the whole position, of which the checks take the x.
    const auto x = [&](int slot) { return layer->findDescendant(fmt::format("List_{}", slot))->getPosition(); };
    // Grades 5, 4 and 1 put slots 1, 2 and 0 in columns 240 apart.
    EXPECT_EQ(x(1).x, 80);
    EXPECT_EQ(x(2).x, 320);
    EXPECT_EQ(x(0).x, 560);
    EXPECT_EQ(x(3).x, 800) << "the buy slot";
    tap(*layer, "Button_Rank_On");
    EXPECT_EQ(x(0).x, 80);
    // The settings store is shared, so sorting is left off for the tests that follow.
    engine::SettingsStore::shared().setBool(ArtifactLayer::kOrderSetting, false);
}

TEST_F(ArtifactLayerTest, TheRebirthQuestionIsAskedOnlyWhileTheScreenIsOpen) {
    auto& data = DataManager::getInstance();
    data.gradeNum = 8;
    data.gradeLevel[7] = 1;
    auto layer = openScreen();
    tap(*layer, "Button_Rebirth");
    layer->show(false); // another tab, within the question's delay
    // Longer than the 0.3 seconds that bring the question up below, so its absence means that
    // closing the screen cancelled it, not that it is still to come.
    run(0.5);
    EXPECT_FALSE(shown(*mainLayer, ArtifactLayer::kRebirthPopup));

    layer->show(true);
    run(0.5);
    tap(*layer, "Button_Rebirth");
    run(0.3);
    EXPECT_TRUE(shown(*mainLayer, ArtifactLayer::kRebirthPopup));
}

} // namespace
