/*
 * Drives the gold, jewel and force ledgers of DataManager and checks the balances, the saved
 * entries and their order. A change is rounded, added to a running total for its reason and
 * applied to the balance; loading rebuilds the balance as earned less spent. Gold from income, the
 * bell and consolation is held back in memory and saved in batches, so what one call writes
 * depends on the calls before it. The last tests cover how amounts are shown as text.
 */
#include "StateFixture.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

using Writes = std::vector<std::string>;

TEST_F(StateTest, ChangesEachCurrencyByItsReasonAndSavesTheEntry) {
    struct Case {
        const char* name;
        void (*change)(DataManager&);
        double gold, jewel, force;
        const char* saved; // the entry written, besides the gold time
        double entry;
    };
    // In the keys, g numbers an earned total and u a spent one. Halves go to the even neighbour,
    // so 99.5 becomes 100, 3.5 becomes 4 and 2.5 becomes 2. The two spends start from an empty
    // balance, which stays at 0 while the spent total still grows.
    const Case cases[] = {
        {"gift gold", [](DataManager& d) { d.setGold(GoldReason::Gift, 250); }, 250, 0, 0, "G/g4", 250},
        {"offline gold", [](DataManager& d) { d.setGold(GoldReason::Offline, 99.5); }, 100, 0, 0, "G/g6", 100},
        {"quest jewels", [](DataManager& d) { d.setJewel(JewelReason::Quest, 30); }, 0, 30, 0, "J/g1", 30},
        {"rename jewels", [](DataManager& d) { d.setJewel(JewelReason::Rename, 2.5); }, 0, 0, 0, "J/u8", 2},
        {"rebirth force", [](DataManager& d) { d.setForce(ForceReason::Rebirth, 60); }, 0, 0, 60, "F/g1", 60},
        {"artifact force", [](DataManager& d) { d.setForce(ForceReason::ArtifactUpgrade, 3.5); }, 0, 0, 0, "F/u2", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own record and state, so no total carries over. The record is
        // declared first and so outlives the state that was given a pointer to it.
        FakeRecord fresh;
        DataManager state;
        state.setRecordWriter(&fresh);
        c.change(state);
        EXPECT_EQ(state.gold, c.gold);
        EXPECT_EQ(state.jewel, c.jewel);
        EXPECT_EQ(state.force, c.force);
        ASSERT_TRUE(fresh.values.count(c.saved));
        EXPECT_EQ(fresh.values.at(c.saved), backend::Value(c.entry));
    }
}

TEST_F(StateTest, NothingHappensForAnAmountOfExactlyZero) {
    data.setGold(GoldReason::Gift, 0);
    data.setJewel(JewelReason::Quest, 0);
    data.setForce(ForceReason::Gift, 0);
    // The zero check looks at the raw amount, before rounding: an income of 0 is not counted as a
    // tick, while 0.4 is, although it rounds to 0.
    data.setGold(GoldReason::Income, 0);
    EXPECT_TRUE(record.writes.empty());
    EXPECT_EQ(data.goldSaveCounter, 0);
    EXPECT_EQ(screens.jewelRefreshes, 0);
}

TEST_F(StateTest, AGoldChangeStampsTheGoldSaveTime) {
    data.timeOffset = 30;
    data.setGold(GoldReason::SkyBonus, 10);
    EXPECT_EQ(record.takeWrites(), (Writes{"G/t", "G/g5", "G/b"}));
    EXPECT_TRUE(record.values.at("G/t").isServerTimestamp());
    // The record gets the server's stamp, while memory keeps the wall clock less the offset, an
    // estimate of the same moment.
    EXPECT_EQ(data.lastGoldSaveTime, kStart - 30);
}

TEST_F(StateTest, AnOverdraftWritesAnErrorRecordAndLeavesTheBalanceAtZero) {
    // Date, uid and login count make up the key of an error record, so they must be set before the
    // overdraft.
    data.lastLoginDate = 20270105;
    data.uid = "K7Q2ZP";
    data.loginCount = 12;
    data.setJewel(JewelReason::Package, 100);
    data.setJewel(JewelReason::BottleOpen, 150);

    EXPECT_EQ(data.jewel, 0);
    // The spent total takes the full 150 although only 100 was there, so the ledger is now 50 in
    // debt while the balance reads 0.
    EXPECT_EQ(data.jewelSpent[0], 150);
    ASSERT_EQ(record.errors.size(), 1U);
    EXPECT_EQ(record.errors[0].currency, "Jewel");
    EXPECT_EQ(record.errors[0].key, "20270105_K7Q2ZP_12");
    // The text is the reason's number, the rounded amount and the balance before it was raised to
    // zero: 100 - 150 = -50.
    EXPECT_EQ(record.errors[0].text, "0_150_-50");

    // A later overdraft of the run lands under the same key, and so replaces the first.
    data.setJewel(JewelReason::Rename, 7);
    data.setGold(GoldReason::GradeOpen, 400);
    data.setForce(ForceReason::Collection, 10.4);
    ASSERT_EQ(record.errors.size(), 4U);
    EXPECT_EQ(record.errors[1].key, record.errors[0].key);
    // The shortfall is counted from the balance of 0, so the earlier debt of 50 does not show up
    // in it.
    EXPECT_EQ(record.errors[1].text, "8_7_-7");
    EXPECT_EQ(record.errors[2].currency, "Gold");
    EXPECT_EQ(record.errors[2].text, "4_400_-400");
    EXPECT_EQ(record.errors[3].currency, "Force");
    EXPECT_EQ(record.errors[3].text, "0_10_-10");
    EXPECT_EQ(data.gold, 0);
    EXPECT_EQ(data.force, 0);
}

TEST_F(StateTest, ANegativeSpendIsARefund) {
    // The balance is earned less spent, so a spent total of -40 gives 0 - (-40) = 40.
    data.setJewel(JewelReason::ObjectAuto, -40);
    EXPECT_EQ(data.jewel, 40);
    EXPECT_EQ(data.jewelSpent[6], -40);
    EXPECT_EQ(record.values.at("J/u6"), backend::Value(-40.0));
    EXPECT_TRUE(record.errors.empty());
}

TEST_F(StateTest, AmountsAreRoundedAsPrintedWithHalvesToEven) {
    // 1e20 + 0.5 is already 1e20 as a double. The case shows that an amount beyond the range of
    // 64-bit integers comes through rounding unchanged.
    const struct {
        double amount, rounded;
    } cases[] = {{2.5, 2}, {3.5, 4}, {0.4999, 0}, {1e20 + 0.5, 1e20}, {-2.5, -2}, {12.51, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(DataManager::roundWhole(c.amount), c.rounded);
    }
}

TEST_F(StateTest, JewelChangesRefreshTheTopBarAndOthersDoNot) {
    data.setJewel(JewelReason::SkyBonus, 5);
    data.setGold(GoldReason::Gift, 5);
    data.setForce(ForceReason::Gift, 5);
    EXPECT_EQ(screens.jewelRefreshes, 1);
}

TEST_F(StateTest, IncomeTicksAreSavedOnEveryThirtiethTick) {
    data.gradeNum = 3;
    // Rows are saved where the count differs from the saved one, which starts at 0. The third row
    // is still 0, so no L/o2 is expected below.
    data.gradeObjectNum = {2, 10001, 0};
    data.todayQuest[0] = 4;
    data.todayQuest[1] = 2;
    data.setGold(GoldReason::GoldBell, 35);
    data.setGold(GoldReason::Consolation, 12);
    // This makes 29 ticks, one short of a batch. The bell and consolation gold above is held back
    // too and does not count as a tick.
    for (int tick = 1; tick < 30; ++tick) {
        data.setGold(GoldReason::Income, 10);
    }
    EXPECT_TRUE(record.takeWrites().empty());
    EXPECT_EQ(data.goldSaveCounter, 29);

    data.setGold(GoldReason::Income, 10);
    // The bell total brings daily quest 1 with it, and the income batch brings the row counts and
    // daily quest 0. The balance comes last, when the totals it sums are in: 300 + 35 + 12 = 347.
    EXPECT_EQ(record.takeWrites(), (Writes{"G/g1", "Q/t1", "G/g2", "L/o0", "L/o1", "Q/t0", "G/t", "G/g0", "G/b"}));
    EXPECT_EQ(record.values.at("G/g0"), backend::Value(300.0));
    EXPECT_EQ(record.values.at("G/b"), backend::Value(347.0));
    EXPECT_EQ(record.values.at("G/g1"), backend::Value(35.0));
    EXPECT_EQ(record.values.at("L/o1"), backend::Value(10001));
    EXPECT_EQ(data.gradeObjectSavedNum[1], 10001);
    EXPECT_EQ(data.goldSaveCounter, 0);
    EXPECT_EQ(data.goldPending1, 0);
    EXPECT_EQ(data.goldPending2, 0);
    EXPECT_EQ(data.gold, 347);

    // Without bell or consolation gold and with the rows unchanged, the next batch saves only the income.
    for (int tick = 0; tick < 30; ++tick) {
        data.setGold(GoldReason::Income, 10);
    }
    EXPECT_EQ(record.takeWrites(), (Writes{"Q/t0", "G/t", "G/g0", "G/b"}));
}

TEST_F(StateTest, AnIncomeTickThatRoundsToNothingStillCounts) {
    // The batch counts calls, not gold, so the counter moves even though nothing is earned.
    data.setGold(GoldReason::Income, 0.4);
    EXPECT_EQ(data.goldSaveCounter, 1);
    EXPECT_EQ(data.gold, 0);
    EXPECT_TRUE(record.writes.empty());
}

TEST_F(StateTest, HeldBackGoldSaturatesAndIsStillSaved) {
    // Two bells make 4e9, past INT_MAX, so the pending counts stop there instead of wrapping. The
    // earned totals are doubles and are what endGame writes, so the clamp costs no gold.
    data.setGold(GoldReason::GoldBell, 2e9);
    data.setGold(GoldReason::GoldBell, 2e9);
    data.setGold(GoldReason::Consolation, 1e30);
    EXPECT_EQ(data.goldPending1, INT_MAX);
    EXPECT_EQ(data.goldPending2, INT_MAX);

    data.endGame();
    EXPECT_EQ(record.values.at("G/g1"), backend::Value(4e9));
    EXPECT_EQ(record.values.at("G/g2"), backend::Value(1e30));
}

TEST_F(StateTest, ASpendIsSavedWithTheHeldBackEarningsThatPaidForIt) {
    for (int tick = 0; tick < 12; ++tick) {
        data.setGold(GoldReason::Income, 100);
    }
    data.setGold(GoldReason::GoldBell, 300);
    data.setGold(GoldReason::Consolation, 90);
    // Held back are 12 * 100 + 300 + 90 = 1590, of which 90 remain after the spend. The spend
    // flushes them first, so their totals reach the record ahead of G/u5.
    data.setGold(GoldReason::GradeLevelup, 1500);

    EXPECT_EQ(record.takeWrites(), (Writes{"G/g0", "G/g1", "Q/t1", "G/g2", "G/t", "G/u5", "G/b"}));
    // Were the game killed now, the record would load what is in memory, not a debt.
    EXPECT_EQ(record.savedLedgers("G", kGoldEarnReasons, kGoldSpendReasons), data.gold);
    EXPECT_EQ(record.values.at("G/b"), backend::Value(data.gold));
    EXPECT_EQ(data.gold, 90);
    EXPECT_EQ(data.goldSaveCounter, 0);
    EXPECT_EQ(data.goldPending1, 0);
    EXPECT_EQ(data.goldPending2, 0);
}

TEST_F(StateTest, AnEarningDoesNotSaveTheHeldBackGold) {
    data.setGold(GoldReason::Income, 100);
    data.setGold(GoldReason::Gift, 5);
    EXPECT_EQ(record.takeWrites(), (Writes{"G/t", "G/g4", "G/b"}));
    EXPECT_EQ(data.goldSaveCounter, 1);
    // The balance saved beside the entry is what the saved entries hold, without the income held back.
    EXPECT_EQ(record.values.at("G/b"), backend::Value(5.0));
}

TEST_F(StateTest, FlushGoldSavesOnlyWhatIsHeldBack) {
    data.flushGold();
    EXPECT_TRUE(record.takeWrites().empty());
    data.setGold(GoldReason::Income, 7);
    data.setGold(GoldReason::Consolation, 3);
    data.flushGold();
    // Nothing came from the bell, so G/g1 and Q/t1 are absent. A flush by itself also leaves the
    // saved gold time alone, hence no G/t.
    EXPECT_EQ(record.takeWrites(), (Writes{"G/g0", "G/g2", "G/b"}));
}

TEST_F(StateTest, BalancesSumTheirLedgersAndNeverLoadBelowZero) {
    // The ledgers are set directly, so the balances can come from loadBalances alone. Jewels would
    // be 100 - 150 = -50 and load as 0; force is 70 - 70, exactly 0.
    data.goldEarned = {2.5e20, 40, 0, 0, 0, 0, 10};
    data.goldSpent = {0, 0, 0, 0, 0, 50, 0};
    data.jewelEarned = {100, 0, 0, 0, 0};
    data.jewelSpent = {150, 0, 0, 0, 0, 0, 0, 0, 0};
    data.forceEarned = {0, 70, 0, 0, 0};
    data.forceSpent = {30, 40, 0};
    data.loadBalances({});
    EXPECT_EQ(data.gold, 2.5e20 + 40 + 10 - 50);
    EXPECT_EQ(data.jewel, 0);
    EXPECT_EQ(data.force, 0);
    EXPECT_EQ(data.getTotalGoldEarned(), 2.5e20 + 50);
    EXPECT_EQ(data.getTotalJewelEarned(), 100);
}

TEST_F(StateTest, ABalanceStaysANumberHoweverLargeItsLedgers) {
    // Past the largest double a balance would be infinite, and a price that is infinite too would then leave it
    // not a number at all.
    constexpr double kLargest = std::numeric_limits<double>::max();
    // Earned less spent is 1e308 + 1e308 = 2e308, past the largest double of about 1.8e308, so the
    // load has to cap it.
    data.goldEarned = {1e308, 0, 0, 0, 0, 0, 0};
    data.goldSpent = {0, -1e308, 0, 0, 0, 0, 0};
    data.loadBalances({});
    EXPECT_EQ(data.gold, kLargest);
    data.setGold(GoldReason::Gift, 1e300);
    EXPECT_EQ(data.gold, kLargest);
    // From the capped balance an infinite price leaves minus infinity, which the floor at zero can
    // still catch.
    data.setGold(GoldReason::GradeLevelup, std::numeric_limits<double>::infinity());
    EXPECT_EQ(data.gold, 0);
}

TEST(GoldUnit, ShowsEachFactorOfAThousandAsALetter) {
    // The letter is chosen before rounding, so 999.5 shows as 1000 and 999999 as 1000.00A rather
    // than moving up a unit. Negative amounts get no letter. Z is the last one, so beyond it the
    // number itself grows: 1e90 / 1e78 = 1e12.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {999.5, "1000"},
        {-1500, "-1500"},
        {1000, "1.00A"},
        {1500, "1.50A"},
        {999999, "1000.00A"},
        {2.5e6, "2.50B"},
        {1e9, "1.00C"},
        {123.456e24, "123.46H"},
        {1e75, "1.00Y"},
        {1e78, "1.00Z"},
        {5e80, "500.00Z"},
        {1e90, "1000000000000.00Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DataManager::getGoldUnit(c.value), c.text);
    }
    // Every letter in order.
    for (int unit = 1; unit <= 26; ++unit) {
        // The factor 3 keeps the value well clear of a unit boundary, where a tiny error in pow
        // could select the letter below.
        EXPECT_EQ(DataManager::getGoldUnit(3 * std::pow(10.0, 3 * unit)), std::string("3.00") + char('A' + unit - 1));
    }
}

TEST(GoldUnit, JewelsAreWholeNumbers) {
    EXPECT_EQ(DataManager::getJewelUnit(1234567), "1234567");
    EXPECT_EQ(DataManager::getJewelUnit(12.5), "12");
}

} // namespace
