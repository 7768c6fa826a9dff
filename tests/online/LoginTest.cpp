/*
 * Runs whole logins on devices that share one store, then compares what a device holds in memory
 * with what the store contains. A device is launched on a home, which carries its saved ids from
 * one launch to the next, and the tests change the store directly to play the server, an operator
 * or another device. Answers arrive in turns, so settle() has to run between an action and the
 * check of its effect. get and set work with JSON text, which is why stored strings appear in
 * quotes.
 */
#include "OnlineFixture.h"

#include "Online/GameId.h"

#include <chrono>
#include <thread>

namespace {

using backend::Value;

TEST_F(OnlineTest, AFirstLaunchMakesAnIdAndWritesTheWholeRecordFromTheStartValues) {
    const Home home = newHome();
    auto device = launch(home);
    DataManager& data = device->data;

    // Stops the test if the login failed, because the paths below are built from the uid.
    ASSERT_TRUE(data.dataLoaded);
    EXPECT_FALSE(data.namePending);
    ASSERT_TRUE(isGameId(data.uid)) << data.uid;
    EXPECT_EQ(device->settings.getString(KZFirebaseManager::kSavedUid), data.uid);
    EXPECT_EQ(device->settings.getString(KZFirebaseManager::kSavedGid), "");
    EXPECT_EQ(data.serverDate, kToday);
    EXPECT_TRUE(data.serverTimeReady);

    // The links run both ways: Token leads from the sign-in to the uid, and ID/t in the record
    // names the sign-in that holds it.
    const std::string signIn = device->app.auth().currentUserId();
    EXPECT_EQ(read(*device, "Token/" + signIn).value(), Value(data.uid));
    EXPECT_TRUE(isGuestName(data.nickName)) << data.nickName;
    EXPECT_EQ(read(*device, "Name/" + data.nickName).value(), Value(data.uid));

    const std::string player = "Data/" + data.uid + "/";
    const struct {
        std::string path;
        Value value;
    } expected[] = {
        {"ID/t", signIn},
        {"ID/v", "1.0.0.4"},
        {"B/T/t", kToday},
        {"B/T/c", kToday - 1},
        {"B/T/n", 1},
        {"B/T/d", 1},
        {"B/T/r", 0},
        {"B/T/l", 1},
        {"B/T/es", 0.01},
        {"B/B/l1", 1},
        {"B/B/l2", 0},
        {"B/B/a3", false},
        {"B/I/p1", false},
        {"B/G/g0", 0},
        {"B/G/u6", 0},
        {"B/J/u8", 0},
        {"B/F/u2", 0},
        {"B/O/o", 1},
        {"B/O/a0", false},
        {"B/L/n", 1},
        {"B/L/l0", 1},
        {"B/L/ot", 0.01},
        {"B/L/am", 1},
        {"B/E/m3", 0},
        {"B/S/2", 1},
        {"B/S/t2", 0.01},
        {"B/S/ad", 0.01},
        {"B/A/n", 0},
        {"B/Q/t5", 0},
        {"B/Q/m11", 1},
        {"B/Q/r24", 0},
        {"B/AD/a4", 0},
        {"B/C/j", 1},
        {"B/C/c", 0},
        {"B/C/l", 1},
        {"B/C/n", data.nickName},
        {"B/CB/n", 0},
        // The first day counts, and so does the first collection entry.
        {"B/Q/m0", 1},
        {"B/Q/m8", 1},
    };
    for (const auto& [path, value] : expected)
        EXPECT_EQ(read(*device, player + path).value(), value) << path;
    // The server's stamps, in milliseconds.
    EXPECT_EQ(read(*device, player + "B/T/st").value(), Value(std::int64_t(kNoon * 1000)));
    EXPECT_EQ(read(*device, player + "B/G/t").value(), Value(std::int64_t(kNoon * 1000)));
}

TEST_F(OnlineTest, ALaterLaunchCountsTheLoginAndANewDayResetsTheDailyRules) {
    const struct {
        const char* name;
        double later;
        int loginDays;
        int lastDate;
        int skyBonus;
        int dailyMerges;
        int daysPlayed;
    } cases[] = {
        {"same day", 3600, 1, kToday, 3, 5, 1},
        {"next day", kDay, 2, kToday + 1, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Home home = newHome();
        auto first = launch(home);
        const std::string record = "Data/" + first->data.uid + "/B/";
        // The first device is let go before its record is edited, so the second launch starts from
        // the edited values.
        forget(first);
        set(record + "T/b", "3");
        set(record + "Q/t0", "5");
        set(record + "T/l", "12");

        // One hour after noon is still the same day, while kDay moves the date on. Dates are whole
        // numbers such as 20200105, so kToday + 1 is the next day only within a month.
        now += c.later;
        auto second = launch(home);
        const DataManager& data = second->data;
        ASSERT_TRUE(data.dataLoaded);
        EXPECT_EQ(data.loginCount, 2);
        EXPECT_EQ(data.loginDays, c.loginDays);
        EXPECT_EQ(data.lastLoginDate, kToday); // as stored, for the rest of the run
        EXPECT_EQ(data.userLevel, 12);
        EXPECT_EQ(data.skyBonusCount, c.skyBonus);
        EXPECT_EQ(data.getQuest(DailyQuest::Merges), c.dailyMerges);
        EXPECT_EQ(get(record + "T/n"), "2");
        EXPECT_EQ(get(record + "T/d"), std::to_string(c.loginDays));
        // The store already has the new date here, while lastLoginDate in memory keeps the one
        // that was read.
        EXPECT_EQ(get(record + "T/t"), std::to_string(c.lastDate));
        EXPECT_EQ(get(record + "T/b"), std::to_string(c.skyBonus));
        EXPECT_EQ(get(record + "Q/t0"), std::to_string(c.dailyMerges));
        EXPECT_EQ(get(record + "Q/m0"), std::to_string(c.daysPlayed));
        EXPECT_FALSE(data.namePending); // the name was kept
        forget(second);
        // The clock outlives the loop body, so the next case would otherwise start at a later
        // time.
        now = kNoon;
    }
}

TEST_F(OnlineTest, MaintenanceOrARequiredVersionStopsTheLoginBeforeTheId) {
    const struct {
        const char* name;
        const char* path;
        const char* json;
        bool stop;
        bool update;
    } cases[] = {
        {"maintenance", "Server/U/b", "true", true, false},
        {"required version", "Server/V/a", "5", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(c.path, c.json);
        auto device = launch(newHome());
        EXPECT_EQ(device->data.serverStop, c.stop);
        EXPECT_EQ(device->data.needUpdate, c.update);
        EXPECT_FALSE(device->data.dataLoaded);
        EXPECT_EQ(device->data.uid, "");
        // A path with nothing stored reads as null, so this shows that the login stopped before it
        // linked the sign-in to an id.
        EXPECT_EQ(get("Token/" + device->app.auth().currentUserId()), "null");
        if (c.stop) {
            EXPECT_EQ(device->data.serverStopText[0], "The laboratory is closed for a short check-up.");
        }
        // The cases share one store: a maintenance flag left on would also stop the login of the
        // next case.
        forget(device);
        set("Server/U/b", "false");
        set("Server/V/a", "1");
    }
}

TEST_F(OnlineTest, ATakenCandidateIdIsDrawnAgain) {
    // With the same seed as the device, the probe yields the ids the login will try, in order.
    // This holds only while the login draws nothing else from its generator before them.
    engine::Random probe(Device::kSeed);
    const std::string taken = randomGameId(probe);
    const std::string next = randomGameId(probe);
    set("Data/" + taken + "/B/T/l", "40");
    auto device = launch(newHome());
    EXPECT_EQ(device->data.uid, next);
    EXPECT_EQ(get("Data/" + taken + "/B/T/l"), "40");
}

TEST_F(OnlineTest, AnotherDeviceOfTheSameAccountIsOfferedTheRecordAndTakingItDisplacesTheFirst) {
    auto first = launch(newHome(), true);
    const std::string uid = first->data.uid;
    ASSERT_TRUE(first->data.dataLoaded);
    const std::string gid = first->data.gid;
    ASSERT_FALSE(gid.empty());
    EXPECT_EQ(get("GID/" + gid), "\"" + uid + "\"");
    set("Data/" + uid + "/B/T/l", "12");
    set("Data/" + uid + "/B/T/t", "20200105");

    const Home secondHome = newHome();
    auto second = launch(secondHome, true);
    // The offer shows the level and date just written to the store, with the date split up and its
    // leading zeros dropped: 20200105 becomes 2020.1.5.
    ASSERT_EQ(second->screens.takeOvers, (std::vector<NotedScreens::TakeOver>{{12, "2020.1.5"}}));
    // The login waits at this point; nothing is loaded until saveOverwirte brings the player's
    // answer.
    EXPECT_FALSE(second->data.dataLoaded);
    second->online.saveOverwirte(true);
    settle();

    ASSERT_TRUE(second->data.dataLoaded);
    EXPECT_EQ(second->data.uid, uid);
    EXPECT_EQ(second->data.userLevel, 12);
    EXPECT_EQ(second->settings.getString(KZFirebaseManager::kSavedGid), gid);
    EXPECT_EQ(get("Token/" + second->app.auth().currentUserId()), "\"" + uid + "\"");
    EXPECT_EQ(first->screens.popups, (std::vector<std::string>{"POPUP_OK_OTHER_DEVICE|"}));

    // The displaced device saves nothing more, not even when it is left.
    first->data.userLevel = 99;
    // Both ways of saving are tried with level 99, and the store must still hold 12 afterwards.
    first->data.save(first->data.userLevel);
    first->data.endGame();
    settle();
    EXPECT_EQ(get("Data/" + uid + "/B/T/l"), "12");
    // Taking the record over rewrote its ID/t to the second sign-in, and the first device no
    // longer matches it.
    EXPECT_EQ(get("Data/" + uid + "/ID/t"), "\"" + second->app.auth().currentUserId() + "\"");

    // The next launch of the second device goes straight to the record it took.
    forget(second);
    auto again = launch(secondHome, true);
    EXPECT_TRUE(again->screens.takeOvers.empty());
    EXPECT_EQ(again->data.uid, uid);
}

TEST_F(OnlineTest, DecliningTheTakeOverGivesTheNewDeviceItsOwnIdAndLink) {
    auto first = launch(newHome(), true);
    auto second = launch(newHome(), true);
    ASSERT_EQ(second->screens.takeOvers.size(), 1u);
    second->online.saveOverwirte(false);
    settle();
    ASSERT_TRUE(second->data.dataLoaded);
    EXPECT_NE(second->data.uid, first->data.uid);
    // Both devices use the same account, so its single link now leads to the new record. The first
    // device keeps its own uid and plays on without a popup.
    EXPECT_EQ(get("GID/" + second->data.gid), "\"" + second->data.uid + "\"");
    EXPECT_TRUE(first->screens.popups.empty());
}

TEST_F(OnlineTest, AnOperatorsKickEndsPlayAndItsWrites) {
    auto device = launch(newHome());
    const std::string uid = device->data.uid;
    set("Data/" + uid + "/ID/t", "\"VEXOR\"");
    settle();
    EXPECT_EQ(device->screens.popups, (std::vector<std::string>{"POPUP_OK_OTHER_DEVICE_2|"}));
    // Writes directly instead of through data.save, so the block has to work at the level of the
    // single write. The level stays at 1, the value from the first launch.
    device->online.setData("B", "T", "l", 30);
    settle();
    EXPECT_EQ(get("Data/" + uid + "/B/T/l"), "1");
}

TEST_F(OnlineTest, AGameServicesReportAfterTheLoadChangesNothing) {
    auto earlier = launch(newHome(), true);
    const std::string earlierUid = earlier->data.uid;
    forget(earlier);
    // A device that has its own id never asks game services; a late report must not move it to another record.
    set("GID/elsewhere", "\"" + earlierUid + "\"");
    // Taking a record over changes this marker, so an equal value at the end proves that the late
    // report claimed nothing.
    const std::string earlierMarker = get("Data/" + earlierUid + "/ID/t");
    auto device = launch(newHome());
    ASSERT_TRUE(device->data.dataLoaded);
    const std::string uid = device->data.uid;
    device->online.gameServicesReported(true, "elsewhere");
    settle();
    EXPECT_TRUE(device->screens.takeOvers.empty());
    EXPECT_EQ(device->data.uid, uid);
    EXPECT_EQ(get("Data/" + earlierUid + "/ID/t"), earlierMarker);
}

TEST_F(OnlineTest, TheLastWriteTellsWhereItWentAndHowItEnded) {
    auto device = launch(newHome());
    KZFirebaseManager& online = device->online;
    online.setData("B", "T", "l", 7);
    // A copy is needed because the next write replaces lastWrite. The copied handle goes on
    // reporting its own write, so the later failure does not show in it.
    const KZFirebaseManager::WriteHandle saved = online.lastWrite;
    EXPECT_EQ(saved.path().text(), "Data/" + device->data.uid + "/B/T/l");
    EXPECT_EQ(saved.outcome(), std::nullopt) << "the store has not answered yet";
    online.setDatabase("Name", "a/b", "x"); // a typed text that is no key
    settle();
    EXPECT_EQ(saved.outcome(), backend::Error::None);
    EXPECT_EQ(online.lastWrite.outcome(), backend::Error::InvalidPath);
    EXPECT_EQ(get("Data/" + device->data.uid + "/B/T/l"), "7");
}

TEST_F(OnlineTest, ComingBackDuringTheLoginLoadsTheRecordOnce) {
    // Built by hand instead of with launch, so that the test can step in while the login is still
    // under way.
    auto device = std::make_unique<Device>(location, newHome(), now, false);
    running.push_back(device.get());
    device->start();
    // Step the answers one turn at a time, and come back on every turn once the id is known.
    for (int turn = 0; turn < 2000 && !device->data.dataLoaded; ++turn) {
        // The loop is limited to 2000 turns with a pause of a millisecond each, so a login that
        // never ends fails at the ASSERT below instead of hanging.
        device->app.endTurn();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        device->app.pump();
        // Between the moment the uid is known and the end of the load, coming back could start a
        // second load of the same record.
        if (!device->data.uid.empty())
            device->online.comeBack();
    }
    settle();
    ASSERT_TRUE(device->data.dataLoaded);
    // A second load would count the login again and give 2 here and in the store.
    EXPECT_EQ(device->data.loginCount, 1);
    EXPECT_EQ(get("Data/" + device->data.uid + "/B/T/n"), "1");
    forget(device);
}

} // namespace
