// What a player types into the chat field goes out, when a chat button is tapped, as the joined room's one line with
// the sender's id, colour and name, and comes back into the list like any other line; the field is emptied.
#include "../scenes/DriveFixture.h"

#include <string>
#include <vector>

namespace {

class ChatDrive : public DriveFixture {};

// The JSON text of an answer "ok <json>".
std::string valueOf(const std::string& answer) {
    return answer.substr(3);
}

TEST_F(ChatDrive, ATypedLineGoesToTheJoinedRoomAndComesBackIntoTheList) {
    makeTutoredPlayerWith({});
    const std::vector<std::string> answers = drive(
        {
            "wait 6",
            "tap Button_First",
            "wait 0.5",
            "tap Button_Help_Close", // the first join opens the chat's help
            "tap Panel_On/TextField",
            "type 100% [sure] \xec\xa2\x8b\xec\x95\x84\xec\x9a\x94",
            "tap Button_Show_Full", // what was typed goes out before the button acts
            "wait 0.5",
            "get Chat/J_1",
            "text ScrollView/Text_0",
            "text Panel_On/TextField",
            "tap Button_Full_Close",
            "tap Button_Select",
            "tap Button_Select_1", // joining room 2 brings the keyboard up again
            "type %s%d",
            "tap Button_OnOff",
            "wait 0.5",
            "get Chat/J_2",
            "get Chat/J_1",
        },
        "1080x1920", "LANG=ko_KR.UTF-8");
    ASSERT_EQ(answers.size(), 19u);
    for (const std::string& answer : answers)
        ASSERT_EQ(answer.substr(0, 2), "ok") << answer;

    // "<id><colour>[<name>] <text>": a new player's id, the colour of the lowest levels, and the typed text whole.
    const std::string first = valueOf(answers[8]);
    ASSERT_GT(first.size(), 9u) << first;
    EXPECT_EQ(first.substr(7, 2), "1[") << first;
    EXPECT_TRUE(first.ends_with("] 100% [sure] \xec\xa2\x8b\xec\x95\x84\xec\x9a\x94\"")) << first;
    EXPECT_EQ(valueOf(answers[9]), "\"" + first.substr(8)) << "the list shows the line from its name on";
    EXPECT_EQ(answers[10], "ok \"\"");

    const std::string second = valueOf(answers[17]);
    EXPECT_EQ(second.substr(0, 7), first.substr(0, 7));
    EXPECT_TRUE(second.ends_with("] %s%d\"")) << second;
    EXPECT_EQ(valueOf(answers[18]), first) << "the room left keeps its last line";
}

} // namespace
