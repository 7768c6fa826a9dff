/*
 * Checks what upgrades cost, when they may be bought and what they then give, against fixed tables
 * of expected numbers. Price formulas that need no game state are called as static functions of
 * DataManager under plain TEST. Checks and purchases run under TEST_F on a fresh fixture, where a
 * test sets balances, levels and slots directly, asks the check function and, in the purchase
 * tests, then calls the matching buy function. Results are read back from the game state, from the
 * record's writes and from the toasts the screens collected.
 */
#include "StateFixture.h"

namespace {

using namespace DevelopTab;
using namespace DevelopKind;

TEST(UpgradeFormulas, ResearchPrices) {
    // The index into fromLevel0 is the current level, so each entry is the price of the step up
    // from that level.
    struct Case {
        int tab, list, kind;
        std::vector<double> fromLevel0;
    };
    // The rising rows grow by a fixed factor and are rounded once, at the end: BoardCapacity is
    // 200 * 2.1^level, so level 4 gives 3889.62 and costs 3890. Multiplying the already rounded
    // 1852 would give 3889 instead.
    const Case cases[] = {
        {Bottles, DevelopList::Upgrades, BoardCapacity, {200, 420, 882, 1852, 3890, 8168}},
        {Bottles, DevelopList::Upgrades, BottleCapacity, {200, 440, 968, 2130}},
        {Bottles, DevelopList::Upgrades, BottleCoolTime, {400, 1000, 2500, 6250}},
        {Bottles, DevelopList::Upgrades, BottleAuto, {10, 10}},
        {Bottles, DevelopList::Upgrades, BottleAuto + 1, {300}},
        {Bottles, DevelopList::Upgrades, BottleAuto + 2, {1000}},
        {Bottles, DevelopList::Upgrades, BottleNext, {5, 7, 10, 14, 19, 27}},
        {Bottles, DevelopList::Upgrades, OpenSecondBottle, {100, 100}},
        {Bottles, DevelopList::SpeedUps, 0, {10}},
        {Bottles, DevelopList::SpeedUps, 1, {50}},
        {Bottles, DevelopList::SpeedUps, 2, {100}},
        {Bottles, DevelopList::SpeedUps, 3, {1000}},
        {Objects, DevelopList::MergeRate, 0, {200, 220, 242, 266, 293, 322}},
    };
    for (const Case& c : cases) {
        for (std::size_t level = 0; level < c.fromLevel0.size(); ++level) {
            EXPECT_EQ(DataManager::getDevelopPrice(c.tab, c.list, c.kind, static_cast<int>(level)), c.fromLevel0[level])
                << "tab " << c.tab << " list " << c.list << " kind " << c.kind << " level " << level;
        }
    }
    // Growth by 1.4 does not hold at high levels: 5 * 1.4^30 would be about 121,000, yet the price
    // is 806.
    EXPECT_EQ(DataManager::getDevelopPrice(Bottles, DevelopList::Upgrades, BottleNext, 30), 806);
    EXPECT_EQ(DataManager::getDevelopPrice(Bottles, DevelopList::Upgrades, BottleNext + 2, 60), 999);

    // Here the price follows the grade as 10 * 1.4^grade, rounded: grade 6 gives 75.3, so 75.
    const double autoMerge[] = {10, 14, 20, 27, 38, 54, 75, 105, 148, 207};
    for (int grade = 0; grade < 10; ++grade) {
        EXPECT_EQ(DataManager::getDevelopPrice(Objects, DevelopList::AutoMerge, grade, 7), autoMerge[grade])
            << "grade " << grade;
    }
    EXPECT_EQ(DataManager::getDevelopPrice(Objects, DevelopList::AutoMerge, 27, 0), 723);
}

TEST_F(StateTest, ResearchIsAllowedByTheRightBalanceAndBottle) {
    // The gold equals the level 1 price of BoardCapacity exactly, so a balance that just covers
    // the price is enough. The 300 jewels would not cover 420, which shows that gold is the
    // balance compared.
    data.gold = 420;
    data.jewel = 300;
    EXPECT_TRUE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, BoardCapacity, 1));
    EXPECT_FALSE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, BoardCapacity, 2));
    EXPECT_FALSE(data.checkDevelopPrice(Objects, DevelopList::MergeRate, 3, 0)); // 560 gold
    EXPECT_TRUE(data.checkDevelopPrice(Bottles, DevelopList::SpeedUps, 2, 0));
    EXPECT_FALSE(data.checkDevelopPrice(Bottles, DevelopList::SpeedUps, 3, 0));
    EXPECT_TRUE(data.checkDevelopPrice(Objects, DevelopList::AutoMerge, 9, 0));   // 207 jewels
    EXPECT_FALSE(data.checkDevelopPrice(Objects, DevelopList::AutoMerge, 27, 0)); // 723 jewels
    EXPECT_TRUE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, BottleNext + 1, 0));

    // Automatic release needs its bottle open, whatever the jewels.
    EXPECT_TRUE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, BottleAuto, 0));
    // This costs 300 and the jewels are exactly 300, so the closed bottle alone causes the
    // refusal.
    EXPECT_FALSE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, BottleAuto + 1, 0));
    data.bottleObjectLevel[1] = 1;
    EXPECT_TRUE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, BottleAuto + 1, 0));
}

TEST_F(StateTest, TheSecondBottleIsForSaleFromLevelSevenWhileClosed) {
    data.jewel = 100;
    data.userLevel = 6;
    EXPECT_FALSE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, OpenSecondBottle, 0));
    data.userLevel = 7;
    EXPECT_TRUE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, OpenSecondBottle, 0));
    data.jewel = 99;
    EXPECT_FALSE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, OpenSecondBottle, 0));
    // Restores the full price, so the next refusal can come only from the bottle being open
    // already.
    data.jewel = 100;
    data.bottleObjectLevel[1] = 1;
    EXPECT_FALSE(data.checkDevelopPrice(Bottles, DevelopList::Upgrades, OpenSecondBottle, 0));
}

TEST(UpgradeFormulas, SkillPrices) {
    // Level 1 costs 5; levels 2 to 9 follow 5 * 1.4^level, rounded, so level 4 gives 19.2 and
    // costs 19. Level 10 leaves that curve: 112 rather than 145.
    const int prices[] = {5, 10, 14, 19, 27, 38, 53, 74, 103, 112};
    for (int level = 1; level <= 10; ++level) {
        EXPECT_EQ(DataManager::getSkillLevelupPrice(level), prices[level - 1]) << "level " << level;
    }
    EXPECT_EQ(DataManager::getSkillLevelupPrice(0), 0);
    EXPECT_EQ(DataManager::getSkillLevelupPrice(49), 963);
}

TEST_F(StateTest, ASkillIsRaisedForItsPriceUpToFifty) {
    data.setJewel(JewelReason::Package, 1'000'000);
    // Drops the writes made by the deposit, so the list compared below holds only those of the
    // purchase, in order.
    record.takeWrites();
    EXPECT_TRUE(data.checkSkillLevelup(Skill::GoldIncome));
    data.buySkillLevelup(Skill::GoldIncome);
    EXPECT_EQ(data.jewel, 1'000'000 - 5);
    EXPECT_EQ(data.jewelSpent[7], 5);
    EXPECT_EQ(data.skillLevel[Skill::GoldIncome], 2);
    EXPECT_EQ(record.takeWrites(), (std::vector<std::string>{"J/u7", "J/b", "S/1"}));

    data.skillLevel[Skill::MergeRate] = 49;
    EXPECT_TRUE(data.checkSkillLevelup(Skill::MergeRate));
    // Nearly a million jewels remain, so it is the level limit that refuses here, not the balance.
    data.skillLevel[Skill::MergeRate] = 50;
    EXPECT_FALSE(data.checkSkillLevelup(Skill::MergeRate));
    // One jewel short of the 5 that a skill at level 1 costs.
    data.jewel = 4;
    EXPECT_FALSE(data.checkSkillLevelup(Skill::CoolTime));
}

TEST_F(StateTest, SkillEffectsByLevel) {
    // With next set, the effect is that of one level higher. Effects are linear from level 1:
    // CoolTime is 1 + 0.05 * (level - 1), so level 50 gives 3.45. Level 0 is a separate case for
    // MergeRate, giving 0 rather than a step below 10.
    const struct {
        int skill, level;
        bool next;
        float effect;
    } cases[] = {
        {Skill::CoolTime, 1, false, 1},     {Skill::CoolTime, 1, true, 1.05f},   {Skill::CoolTime, 50, false, 3.45f},
        {Skill::GoldIncome, 1, false, 100}, {Skill::GoldIncome, 11, false, 200}, {Skill::GoldIncome, 11, true, 210},
        {Skill::MergeRate, 1, false, 10},   {Skill::MergeRate, 26, false, 15},   {Skill::MergeRate, 0, false, 0},
        {Skill::MergeRate, 0, true, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " level " << c.level << " next " << c.next);
        data.skillLevel[c.skill] = c.level;
        EXPECT_FLOAT_EQ(data.getSkillResultNum(c.skill, c.next), c.effect);
    }
}

TEST_F(StateTest, GoldPlusIsBoughtLevelByLevelWithAToast) {
    data.setJewel(JewelReason::Package, 1000);
    const int prices[] = {50, 100, 300, 500};
    const int percents[] = {10, 50, 500, 5000};
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(data.getGradeGoldPlusPrice(2), prices[level]);
        // A refusal must end the test here, since the toast check below calls back(), which is
        // undefined on an empty list.
        ASSERT_TRUE(data.checkGradeGoldPlusPrice(2));
        data.buyGradeGoldPlus(2);
        EXPECT_EQ(data.gradeGoldPlusLevel[2], level + 1);
        EXPECT_EQ(screens.goldPlusToasts.back(), std::make_pair(2, percents[level]));
        EXPECT_EQ(record.values.at("O/g2"), backend::Value(level + 1));
        // Two levels are owned by now, and their percentages add up: 10 + 50 is 60 percent extra,
        // returned as the multiplier 1.6.
        if (level == 1) {
            EXPECT_FLOAT_EQ(data.getGradeGoldPlusTotalPercent(2), 1.6f);
        }
    }
    // The four levels cost 50 + 100 + 300 + 500 = 950 of the 1000 jewels.
    EXPECT_EQ(data.jewel, 50);
    EXPECT_EQ(data.jewelSpent[5], 950);
    EXPECT_FALSE(data.checkGradeGoldPlusPrice(2)); // the last level
    EXPECT_TRUE(data.checkGradeGoldPlusPrice(3));  // the first level costs the 50 that are left
    data.jewel = 49;
    EXPECT_FALSE(data.checkGradeGoldPlusPrice(3));
}

TEST(UpgradeFormulas, ArtifactSlotPrices) {
    // The first slot is free; the next ones cost 10 * 1.3^(bought - 1) with the fraction dropped,
    // so 3 bought gives 16.9 and costs 16. From 10 bought the curve is flatter: 91 rather than
    // 106.
    const int prices[] = {0, 10, 13, 16, 21, 28, 37, 48, 62, 81, 91};
    for (int bought = 0; bought <= 10; ++bought) {
        EXPECT_EQ(DataManager::getArtifactOpenPrice(bought), prices[bought]) << bought << " bought";
    }
    EXPECT_EQ(DataManager::getArtifactOpenPrice(49), 986);
}

TEST_F(StateTest, AnArtifactsUpgradeIsPricedByItsTypeAndGrade) {
    const struct {
        int kind, grade, price;
    } cases[] = {{0, 1, 100},  {3, 2, 500},   {6, 4, 1600},  {8, 3, 800}, {18, 1, 500},
                 {19, 2, 700}, {28, 3, 1000}, {29, 4, 2000}, {49, 1, 600}};
    for (const auto& c : cases) {
        // The slot holds grade and kind packed in one value, and the same grade is passed again to
        // the price call. Each case overwrites slot 4, so none depends on the one before.
        data.artifactSlot[4] = artifactValue(c.grade, c.kind);
        EXPECT_EQ(data.getArtifactUpgradePrice(4, c.grade), c.price) << "kind " << c.kind;
    }
}

TEST_F(StateTest, RebirthPaysForTheEnteredRows) {
    data.gradeNum = 10;
    // Row 9 is the last of the ten. At level 1 it counts towards the payout; merely opened it does
    // not, which lowers the result from 60 to 40.
    data.gradeLevel[9] = 1;
    EXPECT_EQ(data.getRebirthForce(), 60);
    data.gradeLevel[9] = RowState::Opened;
    EXPECT_EQ(data.getRebirthForce(), 40);
}

} // namespace
