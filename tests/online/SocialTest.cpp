/*
 * Covers what players share through the database: names, chat bans, chat rooms, blocks and
 * notices. The operator's writes prepare the shared entries, a device logs in or acts, and settle
 * carries the answers. Results are then checked in up to three places: the device's state, the
 * calls its screens noted, and the stored entries.
 */
#include "OnlineFixture.h"

#include "Online/GameId.h"

#include <fmt/format.h>

namespace {

using backend::Value;

TEST_F(OnlineTest, ANewPlayerWhoseGuestNameIsTakenGetsAnother) {
    // Seeded like the device, so its draws foretell the device's, provided they come in the same
    // order: id, first guest name, second guest name.
    engine::Random probe(Device::kSeed);
    randomGameId(probe); // the id is drawn first
    const std::string taken = randomGuestName(probe);
    const std::string next = randomGuestName(probe);
    set("Name/" + taken, "\"ZZZZZZ\"");
    auto device = launch(newHome());
    EXPECT_EQ(device->data.nickName, next);
    EXPECT_FALSE(device->data.namePending);
    // The retry at login happens silently; the rename screen gets no answer for a name the player
    // did not ask for.
    EXPECT_TRUE(device->screens.renames.empty());
    EXPECT_EQ(get("Name/" + taken), "\"ZZZZZZ\"");
}

// The accepted name comes last, since it changes the nickname that the first case relies on. A
// slash would split the name into two path steps and a dot is not allowed in a key, so both are
// refused before anything is stored.
TEST_F(OnlineTest, ARenameRegistersAFreeNameAndRefusesATakenOrUnusableOne) {
    auto device = launch(newHome());
    DataManager& data = device->data;
    const std::string guest = data.nickName;
    set("Name/Taken", "\"ZZZZZZ\"");
    const struct {
        std::string wanted;
        bool registered;
    } cases[] = {
        {guest, false}, // the index holds the player's own name too
        {"Taken", false}, {"a/b", false}, {"dot.ted", false}, {"", false}, {"Zorbmaster", true},
    };
    // The history entry is filed under the count held before the rename, hence Name_History/.../2
    // below.
    data.renameCount = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        // Cleared for each case so that the check also proves there was exactly one answer.
        device->screens.renames.clear();
        device->online.requestName(c.wanted, NameRequest::Rename);
        settle();
        EXPECT_EQ(device->screens.renames, std::vector<bool>{c.registered});
    }
    EXPECT_EQ(data.nickName, "Zorbmaster");
    EXPECT_EQ(get("Name/" + guest), "null");
    EXPECT_EQ(get("Name/Zorbmaster"), "\"" + data.uid + "\"");
    EXPECT_EQ(get("Name_History/" + data.uid + "/2"), "\"" + guest + "\"");
    EXPECT_EQ(get("Data/" + data.uid + "/B/C/n"), "\"Zorbmaster\"");
    // If a/b had been used as a path, the index would now hold a node a with a child b.
    EXPECT_EQ(get("Name/a"), "null");
}

// A three-day ban with a start two days ago still runs, and with one four days ago it has lapsed;
// the permanent one holds after 400 days. A warning works the other way round: it bans until it
// has been met, which its start time records.
TEST_F(OnlineTest, ABanIsDecidedFromItsLevelAndStart) {
    const struct {
        const char* name;
        int level;
        double startDaysAgo; // negative for not yet met
        bool banned;
    } cases[] = {
        {"three days, two ago", 3, 2, true},  {"three days, four ago", 3, 4, false}, {"permanent", 9, 400, true},
        {"warning not yet met", 0, -1, true}, {"warning met", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Home home = newHome();
        auto first = launch(home);
        const std::string uid = first->data.uid;
        forget(first);
        // A start that is not set marks a warning the player has yet to see.
        const double start = c.startDaysAgo < 0 ? kUnsetTime : now - c.startDaysAgo * kDay;
        set(fmt::format("Block/{}/n", uid), std::to_string(c.level));
        set(fmt::format("Block/{}/{}", uid, c.level), fmt::format("{}", start));
        auto device = launch(home);
        EXPECT_TRUE(device->data.dataLoaded);
        EXPECT_EQ(device->data.chatBanLevel, c.level);
        EXPECT_EQ(device->data.chatBanned, c.banned);
        forget(device);
    }
}

// A listener delivers the line already in its room and then each change. Flags count from 0 and
// rooms from 1, so chatListening[0] belongs to Chat/J_1.
TEST_F(OnlineTest, OnlyAPlayerWhoMayChatListensAndHearsOnlyTheJoinedRoom) {
    auto device = launch(newHome());
    DataManager& data = device->data;
    set("Chat/J_1", "\"ABC1231[Ann] hello\"");
    set("Chat/J_2", "\"XYZ7892[Bob] other room\"");

    data.chatBanned = true; // a warning not yet shown
    device->online.setCallbackChat();
    settle();
    EXPECT_FALSE(data.chatListening[0]);
    EXPECT_TRUE(device->screens.chatLines.empty());

    data.chatBanned = false; // the chat screen has shown the warning
    device->online.setCallbackChat();
    settle();
    EXPECT_TRUE(data.chatListening[0]);
    EXPECT_EQ(device->screens.chatLines, std::vector<std::string>{"ABC1231[Ann] hello"});

    set("Chat/J_1", "\"DEF4561[Cy] hi Ann\"");
    settle();
    // Going away drops the listener, so the next line in room 1 never reaches the screen.
    device->online.goAway();
    set("Chat/J_1", "\"ABC1231[Ann] while away\"");
    settle();
    EXPECT_EQ(device->screens.chatLines, (std::vector<std::string>{"ABC1231[Ann] hello", "DEF4561[Cy] hi Ann"}));
    EXPECT_FALSE(data.chatListening[0]);

    // Chosen while away: the return itself listens to room 2, with no further call to
    // setCallbackChat.
    device->online.setChat(2);
    device->online.comeBack();
    settle();
    EXPECT_EQ(device->screens.chatLines.back(), "XYZ7892[Bob] other room");
    EXPECT_EQ(get("Data/" + data.uid + "/B/C/j"), "2");

    // Back to room 1 and then to room 2 again: both rooms are heard, but the one left shows nothing.
    device->online.setChat(1);
    device->online.setCallbackChat();
    device->online.setChat(2);
    settle();
    // Drops the lines that came with listening to room 1 again, so only what is said from here on
    // counts.
    device->screens.chatLines.clear();
    set("Chat/J_1", "\"ABC1231[Ann] in the room left\"");
    set("Chat/J_2", "\"XYZ7892[Bob] still here\"");
    settle();
    EXPECT_TRUE(data.chatListening[0] && data.chatListening[1]);
    EXPECT_EQ(device->screens.chatLines, std::vector<std::string>{"XYZ7892[Bob] still here"});
}

// The entry's key is built from the clock and the id, so the time is set before the launch. An id
// of the wrong form is blocked for this run only: it joins the list in memory and gets its popup,
// but is not stored and leaves n at 1.
TEST_F(OnlineTest, ABlockIsWrittenOnlyForARealIdAndLoadsAgain) {
    now = 1'608'541'507; // 2020-12-21 09:05:07 UTC
    const Home home = newHome();
    auto device = launch(home);
    DataManager& data = device->data;
    const std::string cb = "Data/" + data.uid + "/B/CB";
    data.blockTargetName = "Mallory";
    device->online.saveBlock("ABC123");
    data.blockTargetName = "Trudy";
    device->online.saveBlock("../x");
    settle();
    EXPECT_EQ(data.blockIdList, (std::vector<std::string>{"ABC123", "../x"}));
    EXPECT_EQ(get(cb), R"({"201221_09:05:07_ABC123":"Mallory","n":1})");
    EXPECT_EQ(device->screens.popups, (std::vector<std::string>{"POPUP_OK_BLOCK|Mallory", "POPUP_OK_BLOCK|Trudy"}));

    forget(device);
    auto again = launch(home);
    EXPECT_EQ(again->data.blockIdList, std::vector<std::string>{"ABC123"});
    EXPECT_EQ(again->data.blockCount, 1);
}

// The first character of s gives the colour and the rest the words, so 9Hello and a lone 3 are
// both left out. The welcome notice is not set here; the fresh database already holds it.
TEST_F(OnlineTest, NoticesAreListedByVersionAndReadAgainWhenTheTriggerChanges) {
    set("Comment/Data/0", R"({"s": "5Update the game", "u": "5"})");
    set("Comment/Data/2026-03-14 12", R"({"s": "3Double gold this hour", "u": "-"})");
    set("Comment/Data/empty", R"({"u": "-"})");
    set("Comment/Data/no colour", R"({"s": "9Hello", "u": "-"})");
    set("Comment/Data/no words", R"({"s": "3", "u": "-"})");
    set("Comment/Data/not a notice", "17");
    auto device = launch(newHome());
    DataManager& data = device->data;
    ASSERT_TRUE(data.dataLoaded);
    std::vector<std::string> keys;
    for (const Notice& notice : data.commentList)
        keys.push_back(notice.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "2026-03-14 12", "welcome"}));

    // At version code 5 the notice with u 5 is dropped, while those with a dash stay. The change
    // of Comment/R is what causes the new reading.
    data.appVersionCode = 5;
    set("Comment/R", "2");
    settle();
    // Exactly one update: the login filled commentList without calling the screen.
    ASSERT_EQ(device->screens.noticeUpdates.size(), 1u);
    keys.clear();
    for (const Notice& notice : device->screens.noticeUpdates[0])
        keys.push_back(notice.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"2026-03-14 12", "welcome"}));
}

// The id is already there when the login stops, so a valid uid alone does not mean that the data
// has loaded.
TEST_F(OnlineTest, WithoutTheNoticeTriggerTheLoginDoesNotFinish) {
    set("Comment/R", "null");
    auto device = launch(newHome());
    EXPECT_FALSE(device->data.dataLoaded);
    EXPECT_TRUE(isGameId(device->data.uid));
}

} // namespace
