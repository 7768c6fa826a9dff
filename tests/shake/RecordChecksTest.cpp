// The shake's checks themselves: each names the fault it is there for, and a sound record passes them all.
#include "RecordChecks.h"

#include "State/DataManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

TEST(RecordChecks, PurchasesMustBePaidForExactly) {
    const std::string base = R"({"S":{"0":1,"1":1,"2":1},"J":{"u7":0,"u0":0},"F":{"u0":0,"u1":0},"A":{"n":0},
                                 "O":{"o":2,"n":0},"B":{"l2":0},"L":{"n":1,"l0":1},"G":{"u5":0}})";
    const int skillPrice = DataManager::getSkillLevelupPrice(1);
    struct Case {
        const char* what;
        std::string after;
        bool sound;
    };
    const Case cases[] = {
        {"nothing bought", base, true},
        {"a skill level paid",
         fmt::format(R"({{"S":{{"0":2,"1":1,"2":1}},"J":{{"u7":{}}},"O":{{"o":2}},"L":{{"n":1,"l0":1}}}})", skillPrice),
         true},
        {"a skill level without its price", R"({"S":{"0":2,"1":1,"2":1},"J":{"u7":0},"O":{"o":2},"L":{"n":1,"l0":1}})",
         false},
        {"force spent on artifact slots without a slot",
         R"({"S":{"0":1,"1":1,"2":1},"F":{"u1":7},"A":{"n":0},"O":{"o":2},"L":{"n":1,"l0":1}})", false},
        {"an earned ledger going back", R"({"S":{"0":1,"1":1,"2":1},"G":{"g0":-5},"O":{"o":2},"L":{"n":1,"l0":1}})",
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPurchases(SavedRecord(base), SavedRecord(c.after)).empty(), c.sound) << c.what;
}

TEST(RecordChecks, TheTopBarAndTheBoardMustShowTheRecord) {
    const SavedRecord record(R"({"G":{"g0":1500,"u0":800},"J":{"g0":30,"u1":10},"L":{"n":2,"o0":2,"o1":10001}})");
    EXPECT_TRUE(checkBalances(record, "\"700\"", "\"20\"").empty());
    EXPECT_EQ(checkBalances(record, "\"1500\"", "\"20\"").size(), 1u) << "gold shown without its spend";
    EXPECT_EQ(checkBalances(SavedRecord(R"({"J":{"u1":10}})"), "\"0\"", "\"0\"").size(), 2u)
        << "jewels spent beyond what was earned";

    // Where the record keeps a balance beside the ledgers, the top bar must show it, and the ledgers must agree with
    // it as far as their size lets them count.
    const struct {
        const char* what;
        const char* record;
        const char* gold;
        std::size_t faults;
    } saved[] = {
        {"a late run's gold beside ledgers too large to hold it", R"({"G":{"g0":1e30,"u6":1e30,"b":757}})", "\"757\"",
         0},
        {"the late ledgers shown instead of the balance", R"({"G":{"g0":1e30,"u6":1e30,"b":757}})", "\"0\"", 1},
        {"a balance that small ledgers do not add up to", R"({"G":{"g0":1500,"u0":800,"b":900}})", "\"900\"", 1},
        {"a balance a rebirth's worth away from late ledgers", R"({"G":{"g0":2e30,"u6":1e30,"b":757}})", "\"757\"", 1},
        {"a saved balance below zero", R"({"G":{"g0":5,"u0":5,"b":-5}})", "\"-5\"", 2},
    };
    for (const auto& c : saved)
        EXPECT_EQ(checkBalances(SavedRecord(c.record), c.gold, "\"0\"").size(), c.faults) << c.what;

    // Row 0 holds two objects of grade 0; row 1 one of grade 1 and one merged into grade 2, waiting to drop.
    const auto object = [](int grade) {
        return fmt::format(R"({{"name":"Object","children":[{{"name":"Button_Object_Up_{}"}}]}})", grade);
    };
    const std::string board =
        fmt::format(R"({{"name":"ScrollView","children":[{},{},{},{}]}})", object(0), object(0), object(1), object(2));
    EXPECT_TRUE(checkObjects(record, board).empty());
    const std::string oneLost =
        fmt::format(R"({{"name":"ScrollView","children":[{},{},{}]}})", object(0), object(1), object(2));
    EXPECT_EQ(checkObjects(record, oneLost).size(), 1u);
}

} // namespace
