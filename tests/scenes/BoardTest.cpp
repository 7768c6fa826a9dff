// The title and the board, played by taps from small saved records.
#include "DriveFixture.h"

#include "State/DataManager.h"

#include <rapidjson/document.h>

#include <cmath>

namespace {

using Answers = std::vector<std::string>;

// The JSON of an "ok JSON" answer as a number.
double number(const std::string& answer) {
    rapidjson::Document json;
    json.Parse(answer.substr(3).c_str());
    return json.IsNumber() ? json.GetDouble() : -1.0;
}

std::string sets(const std::string& path, const std::string& json) {
    return fmt::format("set Data/$uid/B/{} {}", path, json);
}

class Board : public DriveFixture {
protected:
    // A player who has passed the title once, with these parts of the record set before the next launch.
    void makePlayerWith(const std::vector<std::string>& record) {
        std::vector<std::string> commands{"wait 4", "tap Button_Start", "wait 1"};
        commands.insert(commands.end(), record.begin(), record.end());
        commands.push_back("kill");
        for (const std::string& answer : drive(commands))
            ASSERT_EQ(answer.substr(0, 2), "ok") << answer;
    }
};

TEST_F(Board, ANewPlayerTapsStartAndPassesTheIntroIntoTheBoard) {
    const Answers first = drive({
        "wait 4",
        "shown Button_Start",
        "shown Panel_Main",
        "tap Button_Start",
        "wait 1",
        "shown Panel_BG_Down",
        // The board has not loaded during the intro: nothing may leave the bottle.
        "tap Button_Bottle_0",
        "text Button_Bottle_Levelup_0/Text",
        "tap Button_Skip",
        "wait 1",
        "get Data/$uid/B/T/r",
        "shown List_0",
        "get Data/$uid/B/O/c",
    });
    EXPECT_EQ(first[1], "ok true");
    EXPECT_EQ(first[2], "ok false");
    EXPECT_EQ(first[5], "ok true");
    EXPECT_EQ(first[7], "ok \"( 5 / 5 )\"");
    EXPECT_EQ(first[10], "ok 1");
    EXPECT_EQ(first[11], "ok true");
    EXPECT_EQ(first[12], "ok 0");

    // Start was offered once: the next launch goes straight to the board.
    const Answers second = drive({"wait 4", "shown Panel_Main", "shown Button_Start"});
    EXPECT_EQ(second[1], "ok true");
    EXPECT_EQ(second[2], "ok false");
}

TEST_F(Board, TheFirstReleaseMovesTheTutorialOnAndTheObjectsAreSavedWithTheirRow) {
    makePlayerWith({"set Data/$uid/B/T/r 2"});
    const Answers first = drive({
        "wait 3",
        "tap Button_Bottle_0",
        "get Data/$uid/B/T/r",
        "wait 0.5",
        "tap Button_Bottle_0",
        "wait 2",
        "text Button_Bottle_Levelup_0/Text",
        "tree ScrollView",
        "get Data/$uid/B/O/c",
    });
    EXPECT_EQ(first[2], "ok 3");
    EXPECT_EQ(first[6], "ok \"( 3 / 5 )\"");
    EXPECT_EQ(objectsIn(first[7]), 2);
    EXPECT_EQ(first[8], "ok 2");

    // Closing saved the row; the next launch loads both objects again.
    const Answers second = drive({"wait 4", "tree ScrollView", "get Data/$uid/B/L/o0"});
    EXPECT_EQ(objectsIn(second[1]), 2);
    EXPECT_EQ(second[2], "ok 2");
}

TEST_F(Board, TheTutorialsFirstMergeSucceedsAndItsObjectRevealsTheNextRow) {
    makePlayerWith({"set Data/$uid/B/T/r 3", sets("L/o0", "2")});
    const Answers answers = drive({
        "wait 3",
        "tap Button_Object_Up_0",
        "wait 3",
        "get Data/$uid/B/T/r",
        "get Data/$uid/B/O/s",
        "get Data/$uid/B/L/n",
        "get Data/$uid/B/L/l1",
        "get Data/$uid/B/L/o1",
        "shown List_1/Panel_Lock",
        "tree ScrollView",
    });
    EXPECT_EQ(answers[3], "ok 4");
    EXPECT_EQ(answers[4], "ok 1");
    EXPECT_EQ(answers[5], "ok 2");
    EXPECT_EQ(answers[6], "ok -3") << "a row beyond the album's entries arrives locked";
    EXPECT_EQ(answers[7], "ok 0");
    EXPECT_EQ(answers[8], "ok true");
    EXPECT_EQ(objectsIn(answers[9]), 1) << "the merged object waits in its row for the next one to be entered";
}

TEST_F(Board, ARowOpensForGoldIsEnteredAndLevelledUp) {
    makePlayerWith(
        {"set Data/$uid/B/T/r 8", sets("O/o", "2"), sets("L/n", "2"), sets("L/l1", "-2"), sets("G/g0", "1000000000")});
    const Answers answers = drive({
        "wait 3",
        "shown List_1/Panel_Open",
        "shown List_1/Panel_Lock",
        "tap Button_Open_1",
        "get Data/$uid/B/L/l1",
        "shown List_1/Panel_Opening",
        "wait 10.5",
        "get Data/$uid/B/L/l1",
        "tap Button_Enter_1",
        "get Data/$uid/B/L/l1",
        "wait 1.5",
        "tap Button_Levelup_1",
        "get Data/$uid/B/L/l1",
        "get Data/$uid/B/G/u5",
        "text List_1/Text_Level",
    });
    EXPECT_EQ(answers[1], "ok true");
    EXPECT_EQ(answers[2], "ok false");
    EXPECT_EQ(answers[4], "ok -1");
    EXPECT_EQ(answers[5], "ok true");
    EXPECT_EQ(answers[7], "ok 0") << "row 1 opens in 10 seconds";
    EXPECT_EQ(answers[9], "ok 1");
    EXPECT_EQ(answers[12], "ok 2");

    DataManager levelOne;
    levelOne.gradeNum = 2;
    levelOne.gradeLevel[1] = 1;
    EXPECT_EQ(number(answers[13]), levelOne.getGradeLevelupPrice(1)) << "the level-up spends the level-1 price";
    EXPECT_EQ(answers[14], "ok \"Lv.2\"");
}

TEST_F(Board, TheAutomaticSwitchesOpenAndEnterTheNextRowByThemselves) {
    makePlayerWith({"set Data/$uid/B/T/r 8", sets("O/o", "2"), sets("L/n", "2"), sets("L/l1", "-2")});
    const Answers answers = drive({
        "wait 3",
        "tap Button_Auto_Option",
        "tap CheckBox_Open_Auto",
        "tap CheckBox_Enter_Auto",
        "get Data/$uid/B/L/ao",
        "get Data/$uid/B/L/ae",
        "get Data/$uid/B/L/l1",
        "wait 11",
        "get Data/$uid/B/L/l1",
    });
    EXPECT_EQ(answers[4], "ok 1");
    EXPECT_EQ(answers[5], "ok 1");
    EXPECT_EQ(answers[6], "ok -1") << "the row opened on the frame its price was covered";
    EXPECT_EQ(answers[8], "ok 1") << "and was entered once its opening time had passed";
}

TEST_F(Board, ReleasesStopAtTheBoardsCapacity) {
    // Nine objects fill a board without capacity research; the bottle holds five at this step.
    makePlayerWith({"set Data/$uid/B/T/r 3", sets("L/o0", "8")});
    const Answers answers =
        drive({"wait 3", "tap Button_Bottle_0", "tap Button_Bottle_0", "tap Button_Bottle_0", "wait 2",
               "tree ScrollView", "text Button_Bottle_Levelup_0/Text", "get Data/$uid/B/O/c"});
    EXPECT_EQ(objectsIn(answers[5]), 9);
    EXPECT_EQ(answers[6], "ok \"( 4 / 5 )\"");
    EXPECT_EQ(answers[7], "ok 1");
}

// Every row of a full late board: two plain objects each but the last, and one merged object waiting in row 26.
std::vector<std::string> lateBoard() {
    std::vector<std::string> record{"set Data/$uid/B/T/r 18", sets("L/n", "28"), sets("E/t", "60")};
    for (int g = 0; g < kGradeCount; ++g) {
        record.push_back(sets(fmt::format("L/l{}", g), "3"));
        record.push_back(sets(fmt::format("L/o{}", g), g == 26 ? "10002" : "2"));
    }
    record.push_back(sets("L/o27", "1"));
    return record;
}

TEST_F(Board, ALateBoardLoadsEveryRowMergesAndPays) {
    makePlayerWith(lateBoard());
    const Answers answers = drive({
        "wait 3",
        "tree ScrollView",
        "tap Button_Scroll_Down",
        "wait 1",
        // A row in the middle of the bottom of the board: the chat bar lies across the top of the view.
        "tap Button_Object_Up_24",
        "wait 4",
        "tree ScrollView",
        "wait 30",
        "get Data/$uid/B/G/g0",
        "get Data/$uid/B/L/o26",
    });
    const int loaded = 2 * 26 + 3 + 1;
    EXPECT_EQ(objectsIn(answers[1]), loaded);
    EXPECT_EQ(objectsIn(answers[6]), loaded - 1) << "a merge leaves one object of the two";
    EXPECT_GT(number(answers[8]), 0.0) << "the income is saved on the thirtieth tick";
    // The merged object of row 26 dropped into the entered last row.
    EXPECT_EQ(answers[9], "ok 2");
}

// A late board earns far more than a 32-bit count a second: a failed merge pays three seconds of it, whole.
TEST_F(Board, AFailedMergeOnALateBoardPaysItsWholeConsolation) {
    std::vector<std::string> record{"set Data/$uid/B/T/r 18", sets("T/l", "50"), sets("L/n", "28"), sets("E/t", "60")};
    for (int g = 0; g < kGradeCount; ++g) {
        record.push_back(sets(fmt::format("L/l{}", g), g < 27 ? fmt::format("{}", 3 + g) : "1"));
        record.push_back(sets(fmt::format("L/o{}", g), "2"));
    }
    makePlayerWith(record);
    // Merges until one fails; a tap that something floating over the board takes is simply a lost try.
    std::vector<std::string> commands{"wait 3"};
    for (int g = 20; g < 27; ++g) {
        commands.push_back(fmt::format("tap Button_Object_Up_{}", g));
        commands.push_back("wait 4");
    }
    commands.push_back("get Data/$uid/B/O/d");
    commands.push_back("wait 30");
    commands.push_back("get Data/$uid/B/G/g2");
    const Answers answers = drive(commands);
    const double failures = number(answers[answers.size() - 3]);
    ASSERT_GE(failures, 1.0) << "no merge failed: " << joined(answers);
    const double paid = number(answers.back());
    EXPECT_GT(paid, 2147483647.0);
    EXPECT_EQ(paid, std::trunc(paid));
}

} // namespace
