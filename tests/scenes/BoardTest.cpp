// The title and the board, played by taps from small saved records.
#include "DriveFixture.h"

#include "State/DataManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using Answers = std::vector<std::string>;

class Board : public DriveFixture {};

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
    makePlayerWith({sets("T/r", "2")});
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

TEST_F(Board, TheFirstReleaseSlidesTheBarsInAfterAPause) {
    makePlayerWith({sets("T/r", "2")});
    const Answers answers = drive({"wait 3", "tap Button_Bottle_0", "wait 1", "tree TopUILayer", "tree BottomUILayer",
                                   "wait 1.5", "tree TopUILayer", "wait 2", "tree TopUILayer", "tree BottomUILayer"});
    const auto y = [&](std::size_t answer) { return json(answers[answer])["y"].GetDouble(); };
    EXPECT_GT(y(3), 1920.0) << "the top bar waits above the screen";
    EXPECT_LT(y(4), 0.0) << "and the bottom bar below it";
    EXPECT_GT(y(6), 1760.0) << "half a second into the slide";
    EXPECT_LT(y(6), 2020.0);
    EXPECT_EQ(y(8), 1760.0);
    EXPECT_GE(y(9), 0.0) << "the bottom bar rests on the banner's room";
}

TEST_F(Board, TheTutorialsFirstMergeSucceedsAndItsObjectRevealsTheNextRow) {
    makePlayerWith({sets("T/r", "3"), sets("L/o0", "2")});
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
        {sets("T/r", "8"), sets("O/o", "2"), sets("L/n", "2"), sets("L/l1", "-2"), sets("G/g0", "1000000000")});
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
    makePlayerWith({sets("T/r", "8"), sets("O/o", "2"), sets("L/n", "2"), sets("L/l1", "-2")});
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
    makePlayerWith({sets("T/r", "3"), sets("L/o0", "8")});
    const Answers answers =
        drive({"wait 3", "tap Button_Bottle_0", "tap Button_Bottle_0", "tap Button_Bottle_0", "wait 2",
               "tree ScrollView", "text Button_Bottle_Levelup_0/Text", "get Data/$uid/B/O/c"});
    EXPECT_EQ(objectsIn(answers[5]), 9);
    EXPECT_EQ(answers[6], "ok \"( 4 / 5 )\"");
    EXPECT_EQ(answers[7], "ok 1");
}

// Every row of a full late board: two plain objects each but the last, and one merged object waiting in row 26.
std::vector<std::string> lateBoard() {
    std::vector<std::string> record = DriveFixture::enteredRows(kGradeCount, 3, 2);
    record.insert(record.end(), {DriveFixture::sets("E/t", "60"), DriveFixture::sets("L/o26", "10002"),
                                 DriveFixture::sets("L/o27", "1")});
    return record;
}

TEST_F(Board, ALateBoardLoadsEveryRowMergesAndPays) {
    makeTutoredPlayerWith(lateBoard());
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
        "tree ScrollView",
        "get Data/$uid/B/L",
    });
    const int loaded = 2 * 26 + 3 + 1;
    EXPECT_EQ(objectsIn(answers[1]), loaded);
    EXPECT_EQ(objectsIn(answers[6]), loaded - 1) << "a merge leaves one object of the two";
    EXPECT_GT(number(answers[8]), 0.0) << "the income is saved on the thirtieth tick";
    // The merged object of row 26 dropped into the entered last row.
    EXPECT_EQ(answers[9], "ok 2");
    // The saved counts, plain and waiting, are the objects on the board.
    const auto rows = json(answers[11]);
    ASSERT_TRUE(rows.IsObject()) << answers[11];
    int saved = 0;
    for (int g = 0; g < kGradeCount; ++g) {
        const int count = rows[fmt::format("o{}", g).c_str()].GetInt();
        saved += count % 10000 + count / 10000;
    }
    EXPECT_EQ(saved, objectsIn(answers[10]));
}

// A late board earns far more than a 32-bit count a second: a failed merge pays three seconds of it, whole.
TEST_F(Board, AFailedMergeOnALateBoardPaysItsWholeConsolation) {
    std::vector<std::string> record{sets("T/l", "50"), sets("L/n", "28"), sets("E/t", "60")};
    for (int g = 0; g < kGradeCount; ++g) {
        record.push_back(sets(fmt::format("L/l{}", g), g < 27 ? fmt::format("{}", 3 + g) : "1"));
        record.push_back(sets(fmt::format("L/o{}", g), "2"));
    }
    makeTutoredPlayerWith(record);
    // Merges until one fails; a tap that something floating over the board takes is simply a lost try.
    std::vector<std::string> commands{"wait 3"};
    for (int g = 12; g < 27; ++g) {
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

namespace {

// Rows 0 to 7 entered with two objects each and their album entries open; grade 7 merges at 70 %.
std::vector<std::string> eightEnteredRows() {
    std::vector<std::string> record = DriveFixture::enteredRows(8, 1, 2);
    record.insert(record.end(), {DriveFixture::sets("T/l", "30"), DriveFixture::sets("E/t", "60"),
                                 DriveFixture::sets("O/o", "8"), DriveFixture::sets("O/m7", "50")});
    return record;
}

TEST_F(Board, RevealingARowLetsTheMergesUnderWayFinish) {
    makeTutoredPlayerWith(eightEnteredRows());
    seed = 1;
    // Row 7's merged object wakes 0.8 s after its merge and reveals row 8 while the merges of rows 4 to 6, begun
    // 0.3 s later, are still on their way: each must still record its result on its row's album. The board is
    // scrolled to its bottom, where these rows lie clear of the bars.
    const Answers answers = drive({
        "wait 3",
        "tap Button_Scroll_Down",
        "wait 1",
        "tap Button_Object_Up_7",
        "wait 0.3",
        "tap Button_Object_Up_4",
        "tap Button_Object_Up_5",
        "tap Button_Object_Up_6",
        "wait 4",
        "get Data/$uid/B/L/n",
        "get Data/$uid/B/O/d",
        "text List_4/Album/Text",
        "text List_5/Album/Text",
        "text List_6/Album/Text",
        "tree ScrollView",
    });
    for (std::size_t i : {3, 5, 6, 7})
        ASSERT_EQ(answers[i], "ok") << joined(answers);
    // With this seed row 7's merge succeeds and reveals row 8, and some of the others fail.
    ASSERT_EQ(answers[9], "ok 9") << "row 8 was revealed";
    const double failures = std::max(number(answers[10]), 0.0);
    ASSERT_GE(failures, 1.0) << "with this seed one of the merges fails: " << joined(answers);
    int recordedFailures = 0;
    for (std::size_t i = 11; i <= 13; ++i) {
        ASSERT_TRUE(answers[i] == "ok \"60.0%\"" || answers[i] == "ok \"60.1%\"") << answers[i];
        recordedFailures += answers[i] == "ok \"60.1%\"" ? 1 : 0;
    }
    EXPECT_EQ(recordedFailures, failures) << "a failure raises its grade's rate by 0.1 once it is recorded";
    // Four merges leave one object less each: 16 - 4.
    EXPECT_EQ(objectsIn(answers[14]), 12);
}

TEST_F(Board, NothingLeavesABottleWhileTheRowsLoadOrOntoABoardOverItsCapacity) {
    // At step 3 the bottle starts with five objects. Taps from the first frame of the scene: none may release
    // an object before the saved ones are on the board, or the row would load it a second time.
    makePlayerWith({sets("T/r", "3"), sets("L/o0", "2")});
    std::vector<std::string> early;
    for (int i = 0; i < 40; ++i) {
        early.push_back("tap Button_Bottle_0");
        early.push_back("wait 0.05");
    }
    early.insert(early.end(), {"wait 3", "text Button_Bottle_Levelup_0/Text", "tree ScrollView"});
    const Answers loading = drive(early);
    const std::string& stored = loading[loading.size() - 2];
    ASSERT_EQ(stored.substr(0, 6), "ok \"( ") << stored;
    const int left = stored[6] - '0';
    EXPECT_LT(left, 5) << "some taps came after the board had loaded";
    EXPECT_EQ(objectsIn(loading.back()), 2 + (5 - left)) << "every object on the board once";

    // A saved board above the capacity of nine loads the nine it holds and takes no more.
    makePlayerWith({sets("L/o0", "12")});
    const Answers over = drive({"wait 3", "get Data/$uid/B/O/c", "tap Button_Bottle_0", "wait 2",
                                "text Button_Bottle_Levelup_0/Text", "tree ScrollView", "get Data/$uid/B/O/c"});
    EXPECT_EQ(over[4], "ok \"( 5 / 5 )\"");
    EXPECT_EQ(objectsIn(over[5]), 9);
    EXPECT_EQ(over[6], over[1]) << "nothing was released";
}

TEST_F(Board, TheBackKeyClosesTheOptionsAsTheirCloseButtonDoes) {
    makeTutoredPlayerWith({});
    const Answers answers = drive({
        "wait 15",
        "shown Ad_Banner",
        "tap Button_Top_Option",
        "wait 1",
        "shown Ad_Banner",
        "key back", // the first visit's note on the player's id
        "wait 3",
        "key back",
        "wait 1",
        "shown OptionLayer/Panel_BG",
        "shown Ad_Banner",
        "popup",
    });
    EXPECT_EQ(answers[1], "ok true");
    EXPECT_EQ(answers[4], "ok false") << "the options take the banner's room";
    EXPECT_EQ(answers[9], "ok false");
    EXPECT_EQ(answers[10], "ok true") << "and give it back when they close";
    EXPECT_EQ(answers[11], "ok null") << "the back key asked nothing more";
}

// The widest picture drawn under a node of a "tree" answer.
double widestPicture(const rapidjson::Value& node) {
    double widest = node.HasMember("width") ? node["width"].GetDouble() : 0.0;
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray())
            widest = std::max(widest, widestPicture(child));
    return widest;
}

TEST_F(Board, TheDoctorOfAnAutomaticBottleKeepsHisSizeAsHePulses) {
    makeTutoredPlayerWith({sets("B/a1", "true")});
    const Answers answers = drive({"wait 4", "tree FileNode_Bottle_0/Panel_Auto", "wait 30", "expect popup == null",
                                   "tree FileNode_Bottle_0/Panel_Auto"});
    const double before = widestPicture(json(answers[1]));
    EXPECT_GT(before, 0.0);
    EXPECT_NEAR(widestPicture(json(answers[4])), before, 0.5) << "after a few automatic releases";
}

TEST_F(Board, AnAutomaticBottleThatStaysFullSaysSoAgainOnceTheToastsAllowIt) {
    // Five cool times of 7 s fill bottle 1; from then on it stays full, releasing without emptying. A long toast
    // waits for half a minute after the last one has gone, so the full toast comes back about 42 s later.
    makeTutoredPlayerWith({sets("B/a1", "true"), sets("E/t", "20")});
    Answers commands{"wait 2"};
    constexpr int kSeconds = 100;
    for (int second = 0; second < kSeconds; ++second) {
        commands.push_back("wait 1");
        commands.push_back("shown Popup_Layer/Panel_Auto");
        commands.push_back("text Popup_Layer/Panel_Auto/Text");
    }
    const Answers answers = drive(commands);
    std::vector<int> fullToasts;
    bool showing = false;
    for (int second = 0; second < kSeconds; ++second) {
        const bool full = answers[2 + 3 * second] == "ok true" &&
                          answers[3 + 3 * second].find("Bottle 1 is full") != std::string::npos;
        if (full && !showing)
            fullToasts.push_back(second);
        showing = full;
    }
    ASSERT_EQ(fullToasts.size(), 2u) << "the full toast came at " << ::testing::PrintToString(fullToasts);
    EXPECT_GE(fullToasts[1] - fullToasts[0], 37);
}

// Closing the level-up popup starts fever; its glow swings from one end of the display's box to the other, along
// the box's middle.
TEST_F(Board, TheFeverGlowSweepsItsBoxFromEndToEnd) {
    std::vector<std::string> record = enteredRows(2, 5, 1);
    record.push_back(sets("L/e", "100000"));
    makeTutoredPlayerWith(record);
    std::vector<std::string> script{"wait 4", "tap LevelupLayer/Button_Close", "wait 0.5", "tree Node_FeverTime/bg"};
    constexpr int kSamples = 30;
    for (int i = 0; i < kSamples; ++i)
        for (const char* line : {"wait 0.1", "tree Node_FeverTime/Fever_Bright"})
            script.emplace_back(line);
    const Answers answers = drive(script);
    const auto box = json(answers[3]);
    ASSERT_TRUE(box.IsObject() && box.HasMember("x")) << answers[3];
    const double left = box["x"].GetDouble(), right = left + box["width"].GetDouble();
    const double middle = box["y"].GetDouble() + box["height"].GetDouble() / 2;
    double leftmost = right, rightmost = left;
    for (int i = 0; i < kSamples; ++i) {
        const auto glow = json(answers[5 + 2 * i]);
        ASSERT_TRUE(glow.IsObject() && glow.HasMember("x")) << answers[5 + 2 * i];
        const double x = glow["x"].GetDouble() + glow["width"].GetDouble() / 2;
        EXPECT_NEAR(glow["y"].GetDouble() + glow["height"].GetDouble() / 2, middle, 1.0);
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
    }
    EXPECT_LT(leftmost, left + 30) << "reaches the left end";
    EXPECT_GT(rightmost, right - 30) << "reaches the right end";
}

// The opacities of the board's objects in a "tree" answer, in the order they are drawn.
void collectObjectOpacities(const rapidjson::Value& node, std::vector<int>& opacities) {
    if (!node.IsObject())
        return;
    if (std::string_view(node["name"].GetString()) == "Object")
        opacities.push_back(node.HasMember("opacity") ? node["opacity"].GetInt() : 255);
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray())
            collectObjectOpacities(child, opacities);
}

TEST_F(Board, SavedObjectsFadeInWholeBeforeTheyWander) {
    makeTutoredPlayerWith(enteredRows(2, 1, 2));
    const auto game = converse();
    const auto opacities = [&] {
        std::vector<int> found;
        const auto answer = game->ask("tree GameScene/ScrollView");
        if (answer)
            collectObjectOpacities(json(*answer), found);
        return found;
    };
    std::vector<int> seen;
    for (int frame = 0; frame < 600 && seen.empty(); ++frame) {
        ASSERT_EQ(game->ask("wait 0.0167"), "ok");
        seen = opacities();
    }
    ASSERT_FALSE(seen.empty()) << "no saved object came on the board";
    // A frame apart from their first one, over the 0.4 s of their fade.
    std::vector<int> levels{seen.front()};
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_EQ(game->ask("wait 0.0167"), "ok");
        levels.push_back(opacities().front());
    }
    EXPECT_LT(levels[6], 128) << "a tenth of a second in, the object is still faint";
    EXPECT_GT(levels[6], 0);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end())) << "the fade goes one way";
    EXPECT_EQ(levels.back(), 255) << "and ends opaque";
}

// The help pages: their buttons click once, and the pages that open themselves, once, at the chat's step, are silent.
TEST_F(Board, TheHelpPagesClickOnlyForATap) {
    makePlayerWith({sets("T/r", std::to_string(TutorialStep::ChatOpen))});
    const Answers answers =
        drive({"wait 6", "shown HelpLayer/Panel", "heard", "tap HelpLayer/Button_Top_Info_Close", "wait 0.5", "heard",
               "tap Button_Top_Info", "wait 1", "heard", "tap HelpLayer/Button_Top_Info_Close",
               "tap Button_Scroll_Down", "wait 0.5", "heard"});
    constexpr const char* kTwoClicks = R"(ok ["8.Sound/1.wav","8.Sound/1.wav"])";
    ASSERT_EQ(answers[1], "ok true") << "the pages opened themselves";
    EXPECT_EQ(answers[2].find("8.Sound/1.wav"), std::string::npos) << "no click without a tap: " << answers[2];
    EXPECT_EQ(answers[5], R"(ok ["8.Sound/1.wav"])") << "closing";
    EXPECT_EQ(answers[8], R"(ok ["8.Sound/1.wav"])") << "opening";
    EXPECT_EQ(answers[12], kTwoClicks) << "closing and a scroll button, one click each";
}

TEST_F(Board, TheArtifactTabsAlarmGoesOutOnceEverySlotIsBought) {
    // Force enough for any slot; once the tab has been opened, the alarm shows while a slot is left to buy. Until
    // then the tab's "new" badge stands in its place, also over an alarm lit before the badge went up.
    for (const int bought : {49, 50}) {
        std::vector<std::string> record{sets("F/g0", "2000000000"), sets("A/n", fmt::format("{}", bought))};
        for (int slot = 1; slot <= bought; ++slot)
            record.push_back(sets(fmt::format("A/{}", slot), fmt::format("{}", 100 + slot - 1)));
        const bool firstRecord = !std::filesystem::exists(folder / "home");
        makeTutoredPlayerWith(record);
        if (firstRecord) {
            const Answers first = drive({"wait 4", "shown Button_Bottom_3/new", "shown Button_Bottom_3/alram",
                                         "tap Button_Bottom_3", "wait 1", "tap Button_Bottom_3", "wait 1"});
            EXPECT_EQ(first[1], "ok true") << "a tab never opened shows its badge";
            EXPECT_EQ(first[2], "ok false") << "and no alarm";
        }
        const Answers answers = drive({"wait 4", "shown Button_Bottom_3/new", "shown Button_Bottom_3/alram"});
        EXPECT_EQ(answers[1], "ok false");
        EXPECT_EQ(answers[2], bought < 50 ? "ok true" : "ok false") << bought << " slots bought";
    }
}

} // namespace
