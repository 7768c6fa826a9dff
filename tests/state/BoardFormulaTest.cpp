/*
 * Pins the numbers of the board, bottles and collection: prices, opening times, incomes and merge
 * rates, and which keys a purchase saves. The static formulas are called directly, while the
 * others read `data`, whose fields each test sets by hand before the call. Purchases change `data`
 * and leave their keys in `record`, in the order they were written. takeWrites() hands those keys
 * over and empties the list, so writes made while preparing a step must be taken out before the
 * step that is checked.
 */
#include "StateFixture.h"

#include <cmath>

namespace {

TEST(BoardFormulas, OpeningARowCostsAndTakes) {
    // The first row is free, the second costs 400 and each one after it 3.5 times as much.
    // Rounding comes last, from the exact power: 210087.5 becomes 210088, but the next price is
    // 735306, where 3.5 times the rounded figure would give 735308.
    const double prices[] = {0, 400, 1400, 4900, 17150, 60025, 210088, 735306};
    // Ten seconds, times 1.5 for each further row, with the fraction dropped only at the end: 22.5
    // gives 22 and 50.625 gives 50. Going on from the truncated 33 would give 49.
    const int times[] = {10, 15, 22, 33, 50, 75, 113, 170, 256, 384};
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(DataManager::getOpenGold(row), prices[row - 1]) << "row " << row;
    }
    for (int row = 1; row <= 10; ++row) {
        EXPECT_EQ(DataManager::getOpenTime(row), times[row - 1]) << "row " << row;
    }
    // Growth slows somewhere above row 10: at 1.5 a row this would be over 378000.
    EXPECT_EQ(DataManager::getOpenTime(27), 69775);
}

TEST_F(StateTest, SpeedUpsDivideTheOpeningTime) {
    // Purchases add to the divisor and do not multiply it: the first makes it 2, the third alone
    // 4, and all four 11. The division drops the fraction, so 50 over 4 is 12 and 50 over 11 is 4.
    const struct {
        std::array<int, kOpenTimePlusCount> bought;
        int divisor;
        int row5Time; // of 50 s
    } cases[] = {
        {{0, 0, 0, 0}, 1, 50},
        {{1, 0, 0, 0}, 2, 25},
        {{0, 0, 1, 0}, 4, 12},
        {{1, 1, 1, 1}, 11, 4},
    };
    for (const auto& c : cases) {
        data.openTimePlus = c.bought;
        EXPECT_EQ(data.getOpenTimePlusTotal(), c.divisor);
        EXPECT_EQ(data.getOpenTimePlusResult(5), c.row5Time);
    }
    // All four purchases of the last case are still in place here.
    EXPECT_EQ(data.getOpenTimePlusResult(1), 0); // 10 s over 11
    EXPECT_EQ(data.getOpenTimePlus(2), 1);
}

TEST_F(StateTest, FinishingAnOpeningCostsAJewelPerGradeSecondsLeft) {
    // Row 5 takes 50 s unreduced; the jewels count the seconds left of that.
    const struct {
        // One jewel pays for five seconds in row 5, and the price never falls below one. A start
        // 20 s ago leaves 30 s, so 6 jewels; 47 s ago leaves 3 s, and 500 s ago none, and both
        // cost 1. A negative value puts the start in the future: 100 s left, 20 jewels.
        double startedAgo;
        int jewels;
    } cases[] = {{-50, 20}, {47, 1}, {20, 6}, {500, 1}};
    for (const auto& c : cases) {
        data.gradeOpenStartTime = data.getBaseTime() - c.startedAgo;
        EXPECT_EQ(data.getOpenJewelNum(5), c.jewels) << c.startedAgo;
    }
}

TEST_F(StateTest, ARowEarnsByItsLevelTierAndGoldPlus) {
    // Income is 4 * 2^grade * (level + 1) / 2, times the tier and the gold plus factor. In these
    // cases the tier is 1 up to level 9, 2 at level 10, 5 at level 25 and 10 at level 30. `next`
    // counts one level more, and `raw` leaves gold plus out: the same row gives 8 * 1.6 without it
    // and 8 with it.
    const struct {
        int grade, level, goldPlus;
        bool next, raw;
        double income;
    } cases[] = {
        {3, 9, 0, false, true, 4 * 8 * 5},
        {3, 9, 0, true, true, 4 * 8 * 5.5},
        {3, 9, 0, true, false, 4 * 8 * 5.5}, // the next level's figure keeps the tier of level 9
        {3, 10, 0, false, false, 4 * 8 * 5.5 * 2},
        {2, 0, 0, false, false, 2 * 4},
        {0, 1, 0, false, false, 4},
        {5, 25, 0, false, false, 4 * 32 * 13 * 5},
        {5, 30, 0, false, false, 4 * 32 * 15.5 * 10},
        {1, 1, 2, false, false, 8 * 1.6f},
        {1, 1, 2, false, true, 8},
        {0, 0, 0, false, false, 2},
        {1, 0, 0, false, false, 2 * 2},
        {4, 2, 4, false, false, 4 * 16 * 1.5 * 56.6f},
        // Rows not entered yet take the lowest tier: one opening, one that may be opened.
        {2, -1, 0, true, false, 4 * 4 * 0.5},
        {2, -2, 2, false, false, 4 * 4 * -0.5 * 1.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " level " << c.level);
        data.gradeLevel[c.grade] = c.level;
        data.gradeGoldPlusLevel[c.grade] = c.goldPlus;
        EXPECT_EQ(data.getGoldGrade(c.grade, c.next, c.raw), c.income);
    }
}

TEST_F(StateTest, GoldPlusMultipliesIncome) {
    // Each level adds to the factor of the one before: 0.1, 0.5, 5 and 50. Level 5 lies past the
    // last step and falls back to 1.
    const float multipliers[] = {1, 1.1f, 1.6f, 6.6f, 56.6f, 1};
    for (int level = 0; level <= 5; ++level) {
        data.gradeGoldPlusLevel[7] = level;
        EXPECT_FLOAT_EQ(data.getGradeGoldPlusTotalPercent(7), multipliers[level]) << "level " << level;
    }
}

TEST_F(StateTest, ARowLevelUpCostsItsFormulaAtEachLevel) {
    // The figures fit 640 * (level + 1) / 2 * 1.2^(level - 1). Level 3 gives 640 * 2 * 1.44 =
    // 1843.2, which loses its fraction.
    const double row3[] = {640, 1152, 1843};
    for (int level = 1; level <= 3; ++level) {
        data.gradeLevel[3] = level;
        EXPECT_EQ(data.getGradeLevelupPrice(3), row3[level - 1]) << "level " << level;
    }
    data.gradeLevel[0] = 1;
    EXPECT_EQ(data.getGradeLevelupPrice(0), 20);
}

TEST_F(StateTest, NoLevelPastTheHighestCanBeBought) {
    // At the highest levels that a saved record may hold, the next level's price is past every balance.
    for (int grade = 0; grade < kGradeCount; ++grade) {
        data.gradeLevel[grade] = kMaxRowLevel;
        EXPECT_TRUE(std::isinf(data.getGradeLevelupPrice(grade))) << "grade " << grade;
    }
    EXPECT_TRUE(std::isinf(DataManager::getDevelopPrice(0, 0, 0, kMaxBoardCapacityLevel)));
}

TEST_F(StateTest, TheLevelsCoin) {
    // The picture's number is the level less one, and `true` asks for the next level's coin. At
    // level 150 both give 149, so no picture past that number is asked for.
    EXPECT_EQ(data.getGoldImageName(false), "5.Code/Gold/0.png");
    EXPECT_EQ(data.getGoldImageName(true), "5.Code/Gold/1.png");
    data.userLevel = 150;
    EXPECT_EQ(data.getGoldImageName(false), "5.Code/Gold/149.png");
    EXPECT_EQ(data.getGoldImageName(true), "5.Code/Gold/149.png");
}

TEST_F(StateTest, BottlesAndTheBoardByLevel) {
    data.bottleObjectLevel[1] = 3;
    data.bottleTimeLevel[1] = 2;
    data.bottleNextLevel[1] = 4;
    data.bottleAuto[1] = true;
    data.totalObjectLevel = 6;
    // Bottle 0 keeps its starting level of 1 and bottle 1 has the levels set above. A bottle holds
    // 4 plus its level, so 5 and 7; its bottleNext figure is twice that level, and the whole board
    // holds 9 plus its own.
    EXPECT_EQ(data.getBottleObjectNum(0, false), 5);
    EXPECT_EQ(data.getBottleObjectNum(1, false), 7);
    EXPECT_EQ(data.getBottleObjectNum(1, true), 8);
    EXPECT_EQ(data.getBottleCoolTime(0, false), 7.0f);
    EXPECT_EQ(data.getBottleCoolTime(0, true), 6.95f);
    EXPECT_EQ(data.getBottleCoolTime(1, false), 6.95f);
    // Each level past the first takes 0.05 s off. The comparison is exact, so the expected value
    // is worked out in float and not written as 6.9f.
    EXPECT_EQ(data.getBottleCoolTime(1, true), 7.0f - 2.0f * 0.05f);
    EXPECT_EQ(data.getBottleNext(1, false), 8);
    EXPECT_EQ(data.getBottleNext(1, true), 10);
    EXPECT_TRUE(data.getBottleAuto(1));
    EXPECT_FALSE(data.getBottleAuto(0));
    EXPECT_EQ(data.getTotalObjectNum(false), 15);
    EXPECT_EQ(data.getTotalObjectNum(true), 16);
}

TEST_F(StateTest, OpeningTheSecondBottleTakesJewelsAndTheThirdNone) {
    EXPECT_EQ(DataManager::getBottleOpenPrice(2), 100);
    EXPECT_EQ(DataManager::getBottleOpenPrice(3), 1000);

    // setJewel adds the amount to the balance: these 99 are one short of the price, and the single
    // jewel added further down completes the 100.
    data.setJewel(JewelReason::Quest, 99);
    record.takeWrites();
    data.buyBottleOpen(2);
    // buyBottleOpen counts bottles from 1, while isBottleOpen and the level arrays count from 0,
    // so bottle 2 is index 1. A refused purchase must also save nothing.
    EXPECT_FALSE(data.isBottleOpen(1));
    EXPECT_TRUE(record.takeWrites().empty());

    data.buyBottleOpen(3);
    // Bottle 3 opens although its price is 1000 and only 99 jewels are there; this call leaves the
    // jewels alone.
    EXPECT_EQ(data.jewel, 99);
    EXPECT_EQ(data.bottleObjectLevel[2], 1);
    EXPECT_EQ(data.bottleTimeLevel[2], 1);
    EXPECT_EQ(data.getQuest(Mission::Bottle3Capacity), 1);
    EXPECT_EQ(record.takeWrites(), (std::vector<std::string>{"B/l3", "B/t3", "Q/m13"}));

    data.setJewel(JewelReason::Quest, 1);
    record.takeWrites();
    data.buyBottleOpen(2);
    EXPECT_EQ(data.jewel, 0);
    EXPECT_EQ(data.jewelSpent[0], 100);
    EXPECT_TRUE(data.isBottleOpen(1));
    // The order is part of the check: the jewels spent and the balance are written before the
    // bottle's levels and its quest.
    EXPECT_EQ(record.takeWrites(), (std::vector<std::string>{"J/u0", "J/b", "B/l2", "B/t2", "Q/m12"}));
}

TEST(BoardFormulas, CollectionEntriesCostForce) {
    // The first three entries are free, and from entry 21 on the price stays at 999.
    const int prices[] = {0,   0,   0,   10,  10,  22,  33,  50,  75,  113, 141, 175, 217, 269,
                          333, 414, 513, 636, 789, 978, 999, 999, 999, 999, 999, 999, 999, 999};
    for (int entry = 1; entry <= 28; ++entry) {
        EXPECT_EQ(DataManager::getObjectOpenPrice(entry), prices[entry - 1]) << "entry " << entry;
    }
}

TEST_F(StateTest, MergeRateByGradeUpgradeAndPackage) {
    // The base is 60 for grades 0 to 9, 55 for 10 to 19 and 50 above. Each level adds 0.2 and the
    // package 20, so grade 12 at level 10 with the package has 55 + 2 + 20 = 77.
    const struct {
        int grade, level;
        bool package, next;
        float rate;
    } cases[] = {
        {0, 0, false, false, 60},  {9, 0, false, false, 60},  {10, 0, false, false, 55}, {19, 0, false, false, 55},
        {20, 0, false, false, 50}, {27, 0, false, false, 50}, {0, 5, false, false, 61},  {0, 5, false, true, 61.2f},
        {12, 10, true, false, 77}, {0, 0, true, true, 80.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << " level " << c.level);
        data.objectMergeRateLevel[c.grade] = c.level;
        data.packageBought[Package::Third] = c.package;
        EXPECT_FLOAT_EQ(data.getObjectMergeRate(c.grade, c.next), c.rate);
    }
}

TEST_F(StateTest, TheThirdPackageMergesEveryGradeByItself) {
    data.objectAuto[4] = true;
    EXPECT_TRUE(data.getObjectAuto(4));
    EXPECT_FALSE(data.getObjectAuto(5));
    data.packageBought[Package::Third] = true;
    // Grade 5's own flag is still false; the package alone turns it on.
    EXPECT_TRUE(data.getObjectAuto(5));
}

TEST_F(StateTest, EachRaiserChangesOneFieldAndSavesIt) {
    // Bottle keys count from 1, so index 0 is saved as l1, while the O keys and E/m carry the
    // argument as it is. Bottle object and time levels start at 1 and are saved as 2; the other
    // counters start at 0.
    const struct {
        void (*raise)(DataManager&);
        const char* key;
        backend::Value saved;
    } cases[] = {
        {[](DataManager& d) { d.addObjectMergeRateLevel(27); }, "O/m27", 1},
        {[](DataManager& d) { d.addBottleObjectLevel(0); }, "B/l1", 2},
        {[](DataManager& d) { d.addBottleTimeLevel(0); }, "B/t1", 2},
        {[](DataManager& d) { d.addBottleNextLevel(2); }, "B/n3", 1},
        {[](DataManager& d) { d.buyBottleAuto(1); }, "B/a2", true},
        {[](DataManager& d) { d.addTotalObjectLevel(); }, "E/t", 1},
        {[](DataManager& d) { d.buyOpenTimePlus(3); }, "E/m3", 1},
        {[](DataManager& d) { d.buyObjectAuto(6); }, "O/a6", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.raise(data);
        // The whole list is compared, so a raiser that also saved a second key would fail. The
        // cases share one `data` without a reset, which works because each touches a field of its
        // own.
        EXPECT_EQ(record.takeWrites(), std::vector<std::string>{c.key});
        EXPECT_EQ(record.values.at(c.key), c.saved);
    }
}

} // namespace
