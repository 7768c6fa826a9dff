/*
 * Checks what the login makes of a player's record that the operator has changed by hand. Each
 * test launches a device to create a record, edits it through the console while no device runs,
 * and launches the same home again. The loaded state is then compared with the expected values,
 * and the database is read back to see which entries the load wrote and which it left alone.
 */
#include "OnlineFixture.h"

#include "Online/GameId.h"
#include "Screens/QuestLayer.h"

#include <fmt/format.h>

namespace {

/// A field as loaded beside what it should be, whatever its type.
struct LoadedField {
    // Both sides become doubles so that levels, flags, times and sizes fit one table. Whole
    // numbers up to 2^53 convert exactly, far above the largest time expected here, 253402300799.
    template <typename Loaded, typename Expected>
    LoadedField(const char* name, Loaded value, Expected wanted)
        : what(name), loaded(static_cast<double>(value)), expected(static_cast<double>(wanted)) {}
    const char* what;
    double loaded;
    double expected;
};

// Each reload uses a new home and replaces uid, so record() names the player of the latest reload
// and has no valid path before the first one.
class RecordLoad : public OnlineTest {
protected:
    /// Launches once to make the record, lets the operator change it, and launches again to load it.
    std::unique_ptr<Device> reload(const std::vector<std::pair<std::string, std::string>>& changes) {
        const Home home = newHome();
        auto first = launch(home);
        uid = first->data.uid;
        // The first run ends before the edits, so the changed record is met by a fresh login and
        // not by a device that has already loaded it.
        forget(first);
        // A pair that names a whole node, such as T, replaces it with all its children; one that
        // names a leaf, such as B/l1, leaves its neighbours as the first launch wrote them.
        for (const auto& [path, json] : changes)
            set(record(path), json);
        // The device is now in the running list. A test that reloads in a loop must forget it
        // first, or the next settle would follow a pointer to a destroyed device.
        return launch(home);
    }

    std::string record(const std::string& path) const { return "Data/" + uid + "/B/" + path; }

    std::string uid;
};

TEST_F(RecordLoad, AHostileRecordLoadsWithinTheStatesRangesAndKeepsWhatItHolds) {
    const std::string hugeName(200'000, 'x');
    // The values miss their range in different ways: too large, negative, of the wrong type, or
    // beyond int. B/l1 is 2^31 * 1000, which is 500 * 2^32, so cutting it to 32 bits would give 0;
    // the expected top level shows that the limit is applied to the full number.
    auto device = reload({
        {"T", R"({"l": "high", "r": 500, "n": 4, "pt": 12.5, "es": 2600000000})"}, // no d, and wrong types
        {"B/l1", "2147483648000"},
        {"B/t2", "-7"},
        {"B/a1", "1"},
        {"O/o", "99"},
        {"O/m27", "1000"},
        {"O/g3", "-4"},
        {"L/n", "1000"},
        {"L/l0", "2147483647"},
        {"L/l27", "-90"},
        {"L/o0", "-5"},
        {"L/ot", "1700000000"},
        {"E/t", "2147483647"},
        {"E/m2", "3"},
        {"S/0", "1000000"},
        {"S/t1", "1750000000"},
        {"S/t2", "-1e300"},
        {"S/ad", "1e300"},
        {"A", R"({"n": 999, "1": 305, "2": 9999, "3": 150, "4": "x", "5": 407})"},
        {"Q/t2", "-8"},
        {"Q/r0", "2147483647"},
        {"G/g0", "2.5e20"},
        {"G/g1", "40"},
        {"G/u0", R"("lots")"},
        {"G/t", "1773489000500"},
        {"C", fmt::format(R"({{"n": "{}", "j": 7, "c": 2147483647, "l": 99}})", hugeName)},
    });
    const DataManager& data = device->data;
    // Without a finished load the state would still hold its start values, and the comparisons
    // below would say nothing about the record.
    ASSERT_TRUE(data.dataLoaded);

    // Keys do not all count from the same base: B/l1 is bottle 0 and A/1 is slot 0, but L/l0 is
    // row 0 and S/t1 is skill 1. Slot 2 holds 9999, which is no artifact, so the count ends at 1
    // and the 407 under key 5 is neither placed nor owned.
    const LoadedField fields[] = {
        {"a text level keeps the start value", data.userLevel, 1},
        {"the tutorial step is at most the last", device->online.tutorialStep, TutorialStep::Last},
        {"a present key is read though T lacks d", data.loginCount, 5},
        {"a fraction is no integer", data.playTime, 0},
        {"a whole number is a time, also after 2038", data.eventShopEndTime, 2'600'000'000},
        {"capacity level within the research's", data.bottleObjectLevel[0], kMaxBottleLevel},
        {"cool-time level at least 0", data.bottleTimeLevel[1], 0},
        {"an integer is no flag", data.bottleAuto[0], false},
        {"collection entries at most the grades", data.collectionOpenNum, kGradeCount},
        {"merge-rate level at most its top", data.objectMergeRateLevel[27], kMaxMergeRateLevel},
        {"gold-plus level at least 0", data.gradeGoldPlusLevel[3], 0},
        {"rows at most the grades", data.gradeNum, kGradeCount},
        {"a row level at most one that can be bought", data.gradeLevel[0], kMaxRowLevel},
        {"a row state at least locked", data.gradeLevel[27], RowState::Locked},
        {"rows above the last are entered", data.gradeLevel[26], RowState::Entered},
        {"a row count at least 0", data.gradeObjectNum[0], 0},
        {"opening start as a whole number", data.gradeOpenStartTime, 1'700'000'000},
        {"board capacity at most a level that can be bought", data.totalObjectLevel, kMaxBoardCapacityLevel},
        {"a speed-up is bought once", data.openTimePlus[2], 1},
        {"skill level at most its top", data.skillLevel[0], kMaxSkillLevel},
        {"skill time as a whole number", data.skillUseTime[1], 1'750'000'000},
        {"a time no earlier than 1970", data.skillUseTime[2], 0},
        {"nor later than the year 9999", data.skillAdResetTime, 253'402'300'799},
        {"bought slots end at the first that holds no artifact", data.artifactNum, 1},
        {"a real artifact fills its slot", data.artifactSlot[0], 305},
        {"a value of no artifact is no slot", data.artifactSlot[1], kEmptyArtifactSlot},
        {"nor is one after it", data.artifactSlot[4], kEmptyArtifactSlot},
        {"owned by kind", data.artifactOwned[5] && !data.artifactOwned[7], true},
        {"a daily counter at least claimed", data.todayQuest[2], 0}, // and then the new day resets it
        {"mission steps at most the mission's", data.missionStep[0], quest_tables::main_repeat[0]},
        {"a double and an integer ledger entry", data.gold, 2.5e20 + 40},
        {"the gold stamp in seconds", data.lastGoldSaveTime, 1'773'489'000.5},
        {"a room that is none is the first", data.chatRoom, 1},
        {"renames at most the last whose price is an int", data.renameCount, kMaxRenames},
        {"colour at most the last", data.chatColor, kChatColorCount},
        {"the huge name", data.nickName.size(), hugeName.size()},
    };
    for (const auto& field : fields)
        EXPECT_EQ(field.loaded, field.expected) << field.what;

    // What was there stays; only what was missing is written (T/d from its start value, then counted for the
    // new day, since T/t was missing too).
    const struct {
        std::string path;
        std::string json;
    } stored[] = {
        {"T/l", R"("high")"}, {"T/d", "2"},          {"T/pt", "12.5"}, {"B/l1", "2147483648000"},
        {"C/j", "7"},         {"G/u0", R"("lots")"}, {"A/2", "9999"},  {"L/l26", "1"},
        {"L/o27", "0"},       {"O/a27", "false"},
    };
    // Limits apply to the loaded state alone: T/pt still reads 12.5 although playTime is 0, and
    // B/l1 keeps its oversized number.
    for (const auto& [path, json] : stored)
        EXPECT_EQ(get(record(path)), json) << path;
    EXPECT_FALSE(data.namePending);
}

// With O removed, the load puts back the starting collection of one entry. That entry is added to
// the mission's stored count, 5 + 1 = 6, and both the count and O/o are written.
TEST_F(RecordLoad, ARecordWithoutItsCollectionCountsTheEntryOnTheMissionsItHolds) {
    auto device = reload({{"O", "null"}, {"Q/m8", "5"}});
    EXPECT_EQ(device->data.getQuest(Mission::CollectionEntries), 6);
    EXPECT_EQ(get(record("Q/m8")), "6");
    EXPECT_EQ(get(record("O/o")), "1");
}

// Slots are read in order up to the first that holds no artifact. With 407 in the middle all three
// count; with any of the other values the count is 1, and the real 508 behind it is not reached.
TEST_F(RecordLoad, BoughtArtifactSlotsEachHoldAnArtifact) {
    const struct {
        const char* second; // the value of slot 2, between two real artifacts
        int bought;
    } cases[] = {
        {"407", 3}, {"9999", 1}, {"150", 1}, {"-101", 1}, {R"("x")", 1}, {"null", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        auto device = reload({{"A", fmt::format(R"({{"n": 3, "1": 305, "2": {}, "3": 508}})", c.second)}});
        const DataManager& data = device->data;
        EXPECT_EQ(data.artifactNum, c.bought);
        EXPECT_EQ(data.artifactSlot[0], 305);
        for (int slot = c.bought; slot < kArtifactCount; ++slot)
            EXPECT_EQ(data.artifactSlot[slot], kEmptyArtifactSlot) << "slot " << slot;
        EXPECT_TRUE(data.artifactOwned[5]);
        // 508 is the artifact of kind 8, so it is owned only in the case where the scan gets as
        // far as slot 3.
        EXPECT_EQ(data.artifactOwned[8], c.bought == 3);
        EXPECT_EQ(get(record("A/n")), "3") << "the record keeps its count";
        forget(device);
    }
}

// An entry loads either by an id taken from a key of date, time and id, or by name. The key with
// the one-digit hour is as long as the good one, 22 characters, so length alone cannot tell them
// apart.
TEST_F(RecordLoad, OnlyWellFormedBlockEntriesLoad) {
    auto device = reload({{"CB", R"({
        "n": 6,
        "201221_09:05:07_ABC123": "Mallory",
        "201221_09:05:08_abc": "short id",
        "201221_9:05:07_ABC1234": "bad shape",
        "0123456789": "ten characters",
        "Trudy": "Trudy",
        "Eve": 12
    })"}});
    EXPECT_EQ(device->data.blockIdList, (std::vector<std::string>{"ABC123"}));
    EXPECT_EQ(device->data.blockNameList, (std::vector<std::string>{"Trudy"}));
    // The count is the stored n, not the number of entries that passed, which is two.
    EXPECT_EQ(device->data.blockCount, 6);
}

// A numeric b takes precedence over the ledgers. 757 could not come from the gold entries, since
// doubles near 1e30 lie about 1.4e14 apart. A negative b is still a number: force becomes 0 and
// does not fall back to the 9 in its ledger.
TEST_F(RecordLoad, TheBalanceSavedBesideTheLedgersLoadsInPlaceOfTheirSum) {
    auto device = reload({
        {"G", R"({"g0": 1e30, "u6": 1e30, "b": 757})"}, // a run after a late rebirth, which the totals cannot count
        {"J", R"({"g0": 50, "b": "lots"})"},            // no number: the ledgers' sum
        {"F", R"({"g1": 9, "b": -4})"},                 // not below 0
    });
    EXPECT_EQ(device->data.gold, 757);
    EXPECT_EQ(device->data.jewel, 50);
    EXPECT_EQ(device->data.force, 0);
    EXPECT_EQ(get(record("J/b")), R"("lots")") << "a balance is read, never written, by the load";
}

// The name decides: a player who still has a guest name gets the counted rename back, and the
// corrected 0 is also written to the record. With a chosen name the 1 stands.
TEST_F(RecordLoad, AGuestCountedARenameKeepsItsFreeRename) {
    const struct {
        const char* name;
        int count;
    } cases[] = {{"\"손님ABC123\"", 0}, {"\"Zorbmaster\"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = reload({{"C/n", c.name}, {"C/c", "1"}});
        EXPECT_EQ(device->data.renameCount, c.count);
        EXPECT_EQ(get(record("C/c")), std::to_string(c.count));
        forget(device);
    }
}

// The offset is the device's clock minus the server's, cut toward zero: a server 2.7 s behind
// gives 2, one 2.7 s ahead gives -2. The date follows the device's zone: 00:05 UTC on the 15th is
// 09:05 that day in KST-9, but 19:05 on the 14th in EST5.
TEST_F(RecordLoad, TheStampOfTheServerGivesTheOffsetAndTheDateInTheDevicesZone) {
    const struct {
        const char* zone;
        double serverAhead; // of the device's clock, in seconds
        int offset;
        int date;
    } cases[] = {
        // Five minutes after midnight UTC, seen east and west of it.
        {"KST-9", 0, 0, kToday + 1},
        {"EST5", 0, 0, kToday},
        {"UTC0", -2.7, 2, kToday + 1},
        {"UTC0", 2.7, -2, kToday + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        setenv("TZ", c.zone, 1);
        tzset();
        const double deviceNow = kNoon + 12 * 3600 + 300;
        now = deviceNow + c.serverAhead;
        // Built by hand and not with launch, because the device's own clock must be in place
        // before start asks for the server's stamp. The app keeps reading now, which plays the
        // server here.
        auto device = std::make_unique<Device>(location, newHome(), now, false);
        double deviceClock = deviceNow;
        device->data.setWallClock([&] { return deviceClock; });
        running.push_back(device.get());
        device->start();
        settle();
        EXPECT_EQ(device->data.timeOffset, c.offset);
        EXPECT_EQ(device->data.serverDate, c.date);
        forget(device);
    }
}

// The first run lasts 100 s and must survive a new server stamp. After the return a second run
// counts from 0, so the 1000 s away appear neither in it nor in playTime.
TEST_F(RecordLoad, AClockRefreshKeepsThePlayRunAndTimeAwayIsNotPlay) {
    auto device = reload({});
    DataManager& data = device->data;
    now += 100;
    // A rebirth asks the clock again; the server has meanwhile moved on by a minute more than the device.
    device->online.setServerTime();
    settle();
    EXPECT_EQ(data.getRunSeconds(), 100);

    data.endGame();
    device->online.goAway();
    settle();
    now += 1000;
    device->app.setOnline(false); // no clock reply on return
    device->online.comeBack();
    // These ten seconds pass before the device settles, so the new run has to count from the
    // return itself, not from a later answer.
    now += 10;
    settle();
    EXPECT_EQ(data.getRunSeconds(), 10);
    EXPECT_EQ(data.playTime, 100);
    device->app.setOnline(true);
}

} // namespace
