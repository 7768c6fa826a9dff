/*
 * Fixes the state of a new player and the record key and value type of the saved fields. The save
 * function is handed the member itself and finds the key by which object it is, not by its value,
 * so a copy or an unsaved member is refused with an exception. Without a writer the same state
 * logic runs and nothing is saved. Keys and types checked here must stay as they are for existing
 * records to load.
 */
#include "StateFixture.h"

#include <stdexcept>

namespace {

TEST(Record, ANewPlayersState) {
    const DataManager data;
    EXPECT_EQ(data.userLevel, 1);
    EXPECT_EQ(data.userExp, 0);
    EXPECT_EQ(data.gradeNum, 1);
    EXPECT_EQ(data.gradeLevel[0], 1);
    for (int row = 1; row < kGradeCount; ++row) {
        // Just the first row is open at level 1. The locked value is negative, so it cannot be
        // mistaken for a level; it is saved as -3 further down.
        EXPECT_EQ(data.gradeLevel[row], RowState::Locked) << "row " << row;
    }
    EXPECT_EQ(data.bottleObjectLevel, (DataManager::PerBottle<int>{1, 0, 0}));
    EXPECT_EQ(data.bottleTimeLevel, (DataManager::PerBottle<int>{1, 0, 0}));
    EXPECT_EQ(data.skillLevel, (DataManager::PerSkill<int>{1, 1, 1}));
    for (int mission = 0; mission < kMissionCount; ++mission) {
        // These four missions follow a level rather than count events. They start at 1 in step
        // with the first bottle and the three skills above.
        const bool countsALevel = mission == 11 || (mission >= 16 && mission <= 18);
        EXPECT_EQ(data.missionValue[mission], countsALevel ? 1 : 0) << "mission " << mission;
    }
    EXPECT_EQ(data.chatRoom, 1);
    EXPECT_EQ(data.chatColor, 1);
    EXPECT_EQ(data.loginCount, 1);
    EXPECT_EQ(data.loginDays, 1);
    EXPECT_EQ(data.chatBanLevel, -1);
    for (int slot : data.artifactSlot) {
        EXPECT_EQ(slot, -1);
    }
    for (double unset : {data.chatBanStartTime, data.eventShopEndTime, data.gradeOpenStartTime, data.lastGoldSaveTime,
                         data.skillAdResetTime}) {
        // An unset time is 0.01 and not 0, so a test for "never set" has to compare with this
        // value. playStartTime below differs and starts at plain 0.
        EXPECT_EQ(unset, 0.01);
    }
    for (double unset : data.skillUseTime) {
        EXPECT_EQ(unset, 0.01);
    }
    EXPECT_EQ(data.playStartTime, 0);
    EXPECT_EQ(data.collectionOpenNum, 1);
    EXPECT_EQ(data.autoMoveGrade, 1);
    EXPECT_EQ(data.appVersion, "1.0.0.4");
    EXPECT_EQ(data.appVersionCode, 4);
    EXPECT_EQ(data.requiredVersionCode, 1);
    EXPECT_EQ(data.gold, 0);
    EXPECT_EQ(data.jewel, 0);
    EXPECT_EQ(data.force, 0);
    EXPECT_EQ(data.getTotalGoldEarned(), 0);
}

TEST(Record, TheStateIsOneObject) {
    // Addresses are compared because two separate objects with equal fields would still be two
    // states.
    EXPECT_EQ(&DataManager::getInstance(), &DataManager::getInstance());
}

TEST_F(StateTest, EachFieldIsSavedUnderItsKeyInItsType) {
    // Three fields get values of their own, which shows that the field's current content is
    // written and not a default.
    data.eventShopEndTime = 1234.5;
    data.artifactSlot[49] = 307;
    data.skillUseTime[2] = 99.25;
    const struct {
        // Each case calls save on the member inside a lambda. Keeping the fields' values in the
        // table instead would hand save a copy, which it refuses.
        std::function<void()> save;
        const char* key;
        // The literal's type matters: 0 is a count, 0.0 an amount and false a flag, though
        // adsRemoved and specialPackBought are saved as numbers. Bottles, packages and artifact
        // slots are numbered from 1 in their keys, so artifactSlot[49] is A/50; the other arrays
        // keep their index, as goldEarned[6] does in G/g6.
        backend::Value value;
    } cases[] = {
        {[&] { data.save(data.lastLoginDate); }, "T/t", 0},
        {[&] { data.save(data.chatDate); }, "T/c", 0},
        {[&] { data.save(data.loginCount); }, "T/n", 1},
        {[&] { data.save(data.loginDays); }, "T/d", 1},
        {[&] { data.save(data.skyBonusCount); }, "T/b", 0},
        {[&] { data.save(data.userLevel); }, "T/l", 1},
        {[&] { data.save(data.playTime); }, "T/pt", 0},
        {[&] { data.save(data.eventShopEndTime); }, "T/es", 1234.5},
        {[&] { data.save(data.bottleObjectLevel[0]); }, "B/l1", 1},
        {[&] { data.save(data.bottleTimeLevel[2]); }, "B/t3", 0},
        {[&] { data.save(data.bottleNextLevel[1]); }, "B/n2", 0},
        {[&] { data.save(data.bottleAuto[2]); }, "B/a3", false},
        {[&] { data.save(data.packageBought[0]); }, "I/p1", false},
        {[&] { data.save(data.adsRemoved); }, "I/a", 0},
        {[&] { data.save(data.specialPackBought); }, "I/s", 0},
        {[&] { data.save(data.goldEarned[6]); }, "G/g6", 0.0},
        {[&] { data.save(data.goldSpent[0]); }, "G/u0", 0.0},
        {[&] { data.save(data.jewelEarned[4]); }, "J/g4", 0.0},
        {[&] { data.save(data.jewelSpent[8]); }, "J/u8", 0.0},
        {[&] { data.save(data.forceEarned[2]); }, "F/g2", 0.0},
        {[&] { data.save(data.forceSpent[2]); }, "F/u2", 0.0},
        {[&] { data.save(data.rebirthCount); }, "O/n", 0},
        {[&] { data.save(data.collectionOpenNum); }, "O/o", 1},
        {[&] { data.save(data.mergeSuccessCount); }, "O/s", 0},
        {[&] { data.save(data.mergeFailCount); }, "O/d", 0},
        {[&] { data.save(data.createCount); }, "O/c", 0},
        {[&] { data.save(data.objectAuto[27]); }, "O/a27", false},
        {[&] { data.save(data.objectMergeRateLevel[3]); }, "O/m3", 0},
        {[&] { data.save(data.gradeGoldPlusLevel[0]); }, "O/g0", 0},
        {[&] { data.save(data.userExp); }, "L/e", 0},
        {[&] { data.save(data.gradeNum); }, "L/n", 1},
        {[&] { data.save(data.gradeLevel[1]); }, "L/l1", -3},
        {[&] { data.save(data.gradeObjectSavedNum[27]); }, "L/o27", 0},
        {[&] { data.save(data.gradeOpenStartTime); }, "L/ot", 0.01},
        {[&] { data.save(data.autoOpenGrade); }, "L/ao", 0},
        {[&] { data.save(data.autoEnterGrade); }, "L/ae", 0},
        {[&] { data.save(data.autoMoveGrade); }, "L/am", 1},
        {[&] { data.save(data.totalObjectLevel); }, "E/t", 0},
        {[&] { data.save(data.openTimePlus[3]); }, "E/m3", 0},
        {[&] { data.save(data.skillLevel[0]); }, "S/0", 1},
        {[&] { data.save(data.skillUseTime[2]); }, "S/t2", 99.25},
        {[&] { data.save(data.skillAdResetTime); }, "S/ad", 0.01},
        {[&] { data.save(data.artifactNum); }, "A/n", 0},
        {[&] { data.save(data.artifactSlot[0]); }, "A/1", -1},
        {[&] { data.save(data.artifactSlot[49]); }, "A/50", 307},
        {[&] { data.save(data.todayQuest[5]); }, "Q/t5", 0},
        {[&] { data.save(data.missionValue[24]); }, "Q/m24", 0},
        {[&] { data.save(data.missionStep[10]); }, "Q/r10", 0},
        {[&] { data.save(data.adCount[4]); }, "AD/a4", 0},
        {[&] { data.save(data.chatRoom); }, "C/j", 1},
        {[&] { data.save(data.renameCount); }, "C/c", 0},
        {[&] { data.save(data.chatColor); }, "C/l", 1},
        {[&] { data.save(data.blockCount); }, "CB/n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.save();
        // One save makes exactly one write. Taking the writes also empties the list, so the next
        // case sees only its own.
        ASSERT_EQ(record.takeWrites(), std::vector<std::string>{c.key});
        const backend::Value& saved = record.values.at(c.key);
        EXPECT_EQ(saved, c.value);
        // Compared separately, so a flag saved as a number, or a number saved as a flag, fails
        // here whatever equality makes of false and 0.
        EXPECT_EQ(saved.isBool(), c.value.isBool());
    }
}

TEST_F(StateTest, SavingWhatIsNotASavedFieldFails) {
    // The copy holds the same number as userLevel but is another object, so no key belongs to it.
    const int copy = data.userLevel;
    EXPECT_THROW(data.save(copy), std::invalid_argument);
    EXPECT_THROW(data.save(data.gradeObjectNum[0]), std::invalid_argument); // saved through its saved count
    EXPECT_THROW(data.save(data.goldPerSecond), std::invalid_argument);
    EXPECT_THROW(data.save(data.helpShowing), std::invalid_argument);
    // The refusal comes before anything is written, so a failed save leaves the record as it was.
    EXPECT_TRUE(record.writes.empty());
}

TEST(Record, NothingIsSavedWithoutAWriter) {
    DataManager data;
    // A negative earning takes the balance to -5, which is raised to 0. This runs the error
    // record's path, which has to cope without a writer as well.
    data.setJewel(JewelReason::Quest, -5); // an overdraft too
    // The gain of 50 would pay for several levels, but one call still gives only one.
    data.addExp(50, false);
    EXPECT_EQ(data.userLevel, 2);
    EXPECT_EQ(data.jewel, 0);
}

} // namespace
