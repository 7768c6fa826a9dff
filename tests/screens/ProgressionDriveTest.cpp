// The progression screens played by taps in the real game, from small saved records: what each purchase charges
// and saves, that a skill runs and waits across restarts, that a claim pays once, and what a rebirth pays, resets and
// keeps.
#include "../scenes/DriveFixture.h"

#include "Screens/ArtifactLayer.h"
#include "State/Artifacts.h"
#include "State/DataManager.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Answers = std::vector<std::string>;

// Each test writes a small saved record, launches the game with a list of text commands and
// compares the answers with what the screen and the saved record should say. drive() gives one
// answer per command in the same order, so a command put into a list shifts the index of each
// answer after it. A second drive() in a test launches the game again on what the first one saved,
// which is how restarts are tested. Paths under Data/$uid/B read the saved record, while text,
// shown, enabled and tree read the nodes on screen.
class ProgressionDrive : public DriveFixture {
protected:
    // A player whose eighth row is entered, with something of everything that a rebirth resets or keeps.
    static std::vector<std::string> rebornRecord() {
        // The values are picked so that a reset and a kept entry can be told apart afterwards.
        // B/l1 at 9 and B/t1 at 6 must fall to 1, while B/n1 at 4 and O/g2 at 2 must stay. No B/l3
        // is given, for the bottle that stays closed. O/n and Q/m20 both start at 2 and must both
        // be 3 after one more rebirth. expectResetByARebirth and expectKeptThroughARebirth repeat
        // these numbers, so change them together.
        return {
            sets("L/n", "8"),    sets("L/l0", "5"), sets("L/l1", "4"),     sets("L/l2", "3"),       sets("L/l3", "3"),
            sets("L/l4", "2"),   sets("L/l5", "2"), sets("L/l6", "1"),     sets("L/l7", "1"),       sets("L/o3", "1"),
            sets("O/o", "8"),    sets("O/m0", "7"), sets("O/m5", "3"),     sets("O/a1", "true"),    sets("O/g2", "2"),
            sets("B/l1", "9"),   sets("B/t1", "6"), sets("B/n1", "4"),     sets("B/a1", "true"),    sets("B/l2", "3"),
            sets("B/t2", "2"),   sets("E/t", "12"), sets("E/m0", "1"),     sets("G/g0", "5000000"), sets("J/g0", "777"),
            sets("F/g0", "300"), sets("T/l", "25"), sets("T/pt", "54321"), sets("S/1", "7"),        sets("O/n", "2"),
            sets("Q/m20", "2"),
        };
    }
};

TEST_F(ProgressionDrive, ASkillRunsWaitsAndResumesAcrossARestart) {
    makeTutoredPlayerWith({});
    const Answers used = drive({"wait 4", "tap Button_Skill_0", "wait 1", "text Button_Skill_0/Text",
                                "enabled Button_Skill_0", "get Data/$uid/B/S/t0"});
    // The skill lasts 60 s and is read one second after the tap, which leaves 59.
    EXPECT_EQ(used[3], "ok \"00:59\"");
    EXPECT_EQ(used[4], "ok false");
    EXPECT_GT(number(used[5]), 0);

    // Every launch starts the clock where the first did; skipping before the login moves this launch on.
    // Half a minute after the use the skill is still active, with what is left of its minute.
    const Answers active = drive({"skip 26", "wait 4", "text Button_Skill_0/Text", "shown Button_Skill_0/icon_bright"});
    // The use came about 4 s into the first launch and this reading comes 30 s into the second, so
    // about 26 s have gone and 34 are left. Comparing only up to the tens digit accepts 00:30 to
    // 00:39, so a few frames more or less do not matter.
    EXPECT_EQ(active[2].substr(0, 8), "ok \"00:3") << active[2];
    EXPECT_EQ(active[3], "ok true");

    // 200 s after the launch, about 196 s after the use, it waits: some 764 of 900 + 60 seconds are left.
    const Answers waiting = drive({"skip 196", "wait 4", "text Button_Skill_0/Text", "enabled Button_Skill_0"});
    // 764 s is 12:44, and the shortened comparison accepts 12:40 to 12:49.
    EXPECT_EQ(waiting[2].substr(0, 8), "ok \"12:4") << waiting[2];
    EXPECT_EQ(waiting[3], "ok false");

    // 996 s skipped and 4 s waited make 1000 s after the launch, about 996 after the use. That is
    // past the 960 s of running and waiting together, so the skill can be used again.
    const Answers ready = drive({"skip 996", "wait 4", "enabled Button_Skill_0", "text Button_Skill_0/Text"});
    EXPECT_EQ(ready[2], "ok true");
    // A ready skill shows its length as 1:00, in another form than the running countdown with its
    // two-digit minutes.
    EXPECT_EQ(ready[3], "ok \"1:00\"");
}

TEST_F(ProgressionDrive, ThePackageKeepsTheSkillsActiveAndInTheWindow) {
    // The package is the one entry added to the record and no skill is tapped, so the bright icon
    // has to come from the package.
    makeTutoredPlayerWith({sets("I/p1", "true")});
    const Answers answers =
        drive({"wait 4", "tree Button_Skill_0", "shown Button_Skill_0/icon_bright", "shown Button_Skill_0/Text",
               "shown Button_AD_Reset", "shown Node_ButtonSkill/Text_AD"},
              "540x960");
    // The tree answer is JSON with the node's place and size, which the shown and text commands do
    // not give.
    const auto button = json(answers[1]);
    ASSERT_TRUE(button.IsObject()) << answers[1];
    EXPECT_GE(button["x"].GetDouble(), 0) << "the first skill button stands inside the window";
    EXPECT_EQ(answers[2], "ok true") << "active";
    EXPECT_EQ(answers[3], "ok false") << "no timer";
    EXPECT_EQ(answers[4], "ok false");
    EXPECT_EQ(answers[5], "ok false") << "the reset's marker goes with its button";
}

// The reset's marker is a badge on its button's corner until the first tap on the button.
TEST_F(ProgressionDrive, TheResetsMarkerShowsOnItsButtonUntilItIsFirstUsed) {
    // This time of use is 200 s before the launch's clock, which starts at 1800000000. It leaves a
    // skill waiting, so the reset button has something to reset.
    makeTutoredPlayerWith({sets("S/t1", "1799999800")});
    const Answers answers = drive({"wait 4", "tree Button_AD_Reset", "tap Button_AD_Reset", "wait 5.5", "tap Ad_Close",
                                   "wait 0.5", "shown Button_AD_Reset/Text_AD"});
    const auto button = json(answers[1]);
    ASSERT_TRUE(button.IsObject() && button.HasMember("children")) << answers[1];
    const rapidjson::Value* marker = nullptr;
    // Only the button's direct children are searched, so a marker placed beside the button instead
    // of on it is not found. The pointer leads into the parsed answer and is good for as long as
    // button lives.
    for (const auto& child : button["children"].GetArray())
        if (std::string(child["name"].GetString()) == "Text_AD")
            marker = &child;
    ASSERT_NE(marker, nullptr) << "on the button: " << answers[1];
    EXPECT_TRUE((*marker)["shown"].GetBool());
    EXPECT_NE(answers[1].find("\"text\":\"NEW\""), std::string::npos) << answers[1];
    // It overlaps the button's corner.
    const double x = (*marker)["x"].GetDouble(), y = (*marker)["y"].GetDouble();
    // The marker's near edges are compared with the button's far ones, so the badge may stick out
    // over the corner but may not start beyond it.
    EXPECT_LT(x, button["x"].GetDouble() + button["width"].GetDouble());
    EXPECT_LT(y, button["y"].GetDouble() + button["height"].GetDouble());
    EXPECT_EQ(answers[6], "ok false") << "gone once used";
}

// Every research of both tabs bought once, in order, and the screen closed.
constexpr const char* kResearchTaps[] = {"Panel_Main_0/ScrollView_0/Button_List_0",
                                         "Panel_Main_0/ScrollView_0/Button_List_1",
                                         "Panel_Main_0/ScrollView_0/Button_List_4",
                                         "Panel_Main_0/ScrollView_0/Button_List_7",
                                         "Panel_Main_0/ScrollView_0/Button_List_10",
                                         "Panel_Main_0/ScrollView_0/Button_List_13",
                                         "Node_BottleOpen/Button_Open",
                                         "Panel_Main_0/Button_Sub_1",
                                         "Panel_Main_0/ScrollView_1/Button_List_0",
                                         "Button_Main_1",
                                         "Panel_Main_1/Button_Sub_0",
                                         "Panel_Main_1/ScrollView_0/Button_List_0",
                                         "Panel_Main_1/Button_Sub_1",
                                         "Panel_Main_1/ScrollView_1/Button_List_0",
                                         "Button_Close"};

// What those purchases change on the board, and what they save.
constexpr const char* kResearchBoard[] = {
    "text TopUILayer/Text_1",
    "text FileNode_Bottle_0/Button_Bottle_Levelup_0/Text",
    "shown FileNode_Bottle_0/Panel_Auto/dr",
    "shown FileNode_Bottle_1/Panel_Off",
    "get Data/$uid/B/E/t",
    "get Data/$uid/B/B/l1",
    "get Data/$uid/B/B/t1",
    "get Data/$uid/B/B/a1",
    "get Data/$uid/B/B/n1",
    "get Data/$uid/B/B/l2",
    "get Data/$uid/B/E/m0",
    "get Data/$uid/B/O/m0",
    "get Data/$uid/B/O/a0",
};

// The answers to kResearchBoard, from `at` on.
void expectResearchOnTheBoard(const std::vector<std::string>& seen, std::size_t at) {
    // The same answers are expected right after the purchases and after a restart, so a change
    // that reached the board but not the record, or the record but not the board, fails in one of
    // the two calls. The offset is needed because the board's commands stand at different places
    // in the two lists.
    EXPECT_EQ(seen[at], "ok \"Zorbies 0/10\"") << "one more place on the board";
    EXPECT_TRUE(seen[at + 1].ends_with("/ 6 )\"")) << seen[at + 1];
    EXPECT_EQ(seen[at + 2], "ok true") << "the bottle releases by itself";
    EXPECT_EQ(seen[at + 3], "ok false") << "the second bottle is open";
    // These nine belong to the last nine entries of kResearchBoard, after its four screen
    // readings, hence the 4 in the index below. A new screen reading put before the saved ones
    // moves that offset.
    const char* saved[] = {"ok 1", "ok 2", "ok 2", "ok true", "ok 1", "ok 1", "ok 1", "ok 1", "ok true"};
    for (std::size_t i = 0; i < std::size(saved); ++i)
        EXPECT_EQ(seen[at + 4 + i], saved[i]) << kResearchBoard[4 + i];
}

TEST_F(ProgressionDrive, EachKindOfResearchChargesItsLedgerTakesEffectAndSurvivesARestart) {
    // Level 8, so that the second bottle can be opened; two album entries.
    makeTutoredPlayerWith({sets("T/l", "8"), sets("G/g0", "1000000"), sets("J/g0", "5000"), sets("O/o", "2"),
                           sets("L/n", "2"), sets("L/l1", "1")});
    // Each of the nine purchases has a ledger entry of its own, so an entry holds exactly one
    // price and a charge booked under the wrong reason shows up. The last argument of
    // getDevelopPrice is the level before the purchase: rows 1 and 4 start at 1 and are saved as
    // 2, the others start at 0. The second bottle is charged on the confirming Button_Open, not on
    // Button_List_13, which is why the row names the former.
    const struct {
        const char* tap;
        const char* ledger;
        double price;
    } rows[] = {
        {"Panel_Main_0/ScrollView_0/Button_List_0", "G/u2", DataManager::getDevelopPrice(0, 0, 0, 0)},
        {"Panel_Main_0/ScrollView_0/Button_List_1", "G/u0", DataManager::getDevelopPrice(0, 0, 1, 1)},
        {"Panel_Main_0/ScrollView_0/Button_List_4", "G/u1", DataManager::getDevelopPrice(0, 0, 4, 1)},
        {"Panel_Main_0/ScrollView_0/Button_List_7", "J/u1", DataManager::getDevelopPrice(0, 0, 7, 0)},
        {"Panel_Main_0/ScrollView_0/Button_List_10", "J/u2", DataManager::getDevelopPrice(0, 0, 10, 0)},
        {"Node_BottleOpen/Button_Open", "J/u0", static_cast<double>(DataManager::getBottleOpenPrice(2))},
        {"Panel_Main_0/ScrollView_1/Button_List_0", "J/u3", DataManager::getDevelopPrice(0, 1, 0, 0)},
        {"Panel_Main_1/ScrollView_0/Button_List_0", "G/u3", DataManager::getDevelopPrice(1, 0, 0, 0)},
        {"Panel_Main_1/ScrollView_1/Button_List_0", "J/u6", DataManager::getDevelopPrice(1, 1, 0, 0)},
    };
    std::vector<std::string> commands{"wait 4", "tap Button_Bottom_1", "wait 0.6"};
    for (const char* tap : kResearchTaps)
        commands.push_back(fmt::format("tap {}", tap));
    commands.push_back("wait 0.6");
    // The places are taken from the list as it grows, so that adding a tap does not break the
    // checks. With 3 opening commands, 15 taps and a wait, the board begins at 19, and its 13
    // readings put the ledgers at 32.
    const std::size_t boardAt = commands.size();
    commands.insert(commands.end(), std::begin(kResearchBoard), std::end(kResearchBoard));
    const std::size_t ledgersAt = commands.size();
    for (const auto& row : rows)
        commands.push_back(fmt::format("get Data/$uid/B/{}", row.ledger));
    const Answers answers = drive(commands);
    // Taps and waits answer a bare ok. The test stops at the first that does not, because the
    // board and ledger answers after a missed tap would only repeat the same failure in a less
    // readable way.
    for (std::size_t i = 0; i < boardAt; ++i)
        ASSERT_EQ(answers[i], "ok") << commands[i];
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(number(answers[ledgersAt + i]), rows[i].price) << rows[i].tap << " charges " << rows[i].ledger;

    expectResearchOnTheBoard(answers, boardAt);

    std::vector<std::string> restart{"wait 4"};
    restart.insert(restart.end(), std::begin(kResearchBoard), std::end(kResearchBoard));
    restart.insert(restart.end(),
                   {"tap Button_Bottom_1", "wait 0.6", "text Panel_Main_0/ScrollView_0/List_0/Panel_L/Text",
                    "text Panel_Main_0/ScrollView_0/List_4/Panel_L/Text", "shown Panel_Main_0/ScrollView_0/List_7",
                    "shown Panel_Main_0/ScrollView_0/List_13"});
    const Answers again = drive(restart);
    // The board's answers start at 1 here, after the single wait.
    expectResearchOnTheBoard(again, 1);
    // One wait, the 13 board readings and the two commands that open the screen come first, so the
    // first research answer is number 16.
    const std::size_t research = 1 + std::size(kResearchBoard) + 2;
    EXPECT_EQ(again[research], "ok \"Lv.1\"");
    EXPECT_EQ(again[research + 1], "ok \"Lv.2\"");
    // Releasing by itself and opening a bottle are bought once and have no next level, so their
    // rows vanish where the others show a new level.
    EXPECT_EQ(again[research + 2], "ok false") << "the bought release has left the list";
    EXPECT_EQ(again[research + 3], "ok false") << "so has the opening of the second bottle";
}

TEST_F(ProgressionDrive, ASkillLevelAndAGoldPlusStepAreChargedInJewelsAndWorkOnTheBoard) {
    makeTutoredPlayerWith({sets("J/g0", "5000"), sets("O/o", "2"), sets("L/n", "2"), sets("L/l1", "1")});
    // The skill is used before its level is bought, so that answer 3 gives the bottle's time at
    // level 1 for the comparison after the restart.
    const Answers answers = drive({
        "wait 4",
        "tap Button_Skill_0",
        "wait 0.2",
        "text FileNode_Bottle_0/Text_Time", // 3: the bottle's time with the skill at level 1
        "text List_0/Panel_Game/Text_Gold", // 4
        "tap Button_Bottom_2",
        "wait 0.6",
        "tap Panel_Main_0/Button_List_0",
        "tap Button_Main_1",
        "tap Panel_Main_1/Button_List_0",
        "tap Button_Close",
        "wait 0.6",
        "text List_0/Panel_Game/Text_Gold", // 12
        "get Data/$uid/B/J/u7",
        "get Data/$uid/B/J/u5",
        "get Data/$uid/B/S/0",
        "get Data/$uid/B/O/g0",
        "get Data/$uid/B/Q/m16",
        "get Data/$uid/B/Q/m19",
    });
    // A DataManager made here does not know what the played game has bought, so it gives the price
    // of the first gold-plus step.
    const DataManager fresh;
    EXPECT_EQ(number(answers[13]), DataManager::getSkillLevelupPrice(1)) << "the skill level's entry";
    EXPECT_EQ(number(answers[14]), fresh.getGradeGoldPlusPrice(0)) << "the gold-plus entry";
    EXPECT_EQ(answers[15], "ok 2");
    EXPECT_EQ(answers[16], "ok 1");
    EXPECT_EQ(answers[17], "ok 2") << "the first skill's mission, counted from its level 1";
    EXPECT_EQ(answers[18], "ok 1");
    EXPECT_EQ(answers[4], "ok \"4\"");
    EXPECT_EQ(answers[12], "ok \"4(+10%)\"") << "the shelf shows its gold-plus";

    // The skill is still active after a restart, now at level 2: the bottle's time is shorter than at level 1.
    const Answers again = drive({"wait 4", "text FileNode_Bottle_0/Text_Time", "text List_0/Panel_Game/Text_Gold"});
    // An untouched first bottle takes 7 s. The skill brings that to 6.00 at level 1 and to 5.95 at
    // level 2.
    EXPECT_EQ(answers[3], "ok \"6.00\"");
    EXPECT_EQ(again[1], "ok \"5.95\"");
    EXPECT_EQ(again[2], "ok \"4(+10%)\"");
}

TEST_F(ProgressionDrive, TheNewestAlbumGradeTakesAGoldPlusStepBeforeItsRowIsEntered) {
    // Both states of a row that is not yet entered are tried, each with its own record. L/ot is
    // set to the clock's value at launch, so in the second pass the opening has only just begun.
    for (const char* row : {"-2", "-1"}) { // openable, and opening
        SCOPED_TRACE(row);
        makeTutoredPlayerWith({sets("J/g0", "5000"), sets("O/o", "3"), sets("L/n", "3"), sets("L/l1", "1"),
                               sets("L/l2", row), sets("L/ot", "1800000000"), sets("O/g2", "0")});
        const Answers answers = drive({
            "wait 4",
            "tap Button_Bottom_2",
            "wait 0.6",
            "tap Button_Main_1",
            "tap Panel_Main_1/Button_List_2",
            "tap Button_Close",
            "wait 0.6",
            "get Data/$uid/B/O/g2",
            "get Data/$uid/B/L/l2",
        });
        EXPECT_EQ(answers[7], "ok 1");
        // A purchase that entered the row or restarted its opening through L/l2 would change this
        // number, so it has to come back exactly as it was written.
        EXPECT_EQ(answers[8], std::string("ok ") + row) << "the row waits as it did";
    }
}

TEST_F(ProgressionDrive, AnArtifactAndItsUpgradeAreChargedInForceWorkOnTheBoardAndAreKept) {
    // One artifact owned: kind 6 at grade 1, which takes 0.05 s off the first bottle's time.
    const int owned = artifactValue(1, 6);
    makeTutoredPlayerWith({sets("F/g0", "5000"), sets("A/n", "1"), sets("A/1", std::to_string(owned))});
    // Slots count from 0 on the screen and in artifactSlot but from 1 in the record. The artifact
    // owned is Button_Artifact_0 and A/1, and the one bought through List_1 is A/2.
    const Answers answers = drive({
        "wait 4",
        "text FileNode_Bottle_0/Text_Time", // 1
        "tap Button_Bottom_3",
        "wait 0.6",
        "tap List_1/Button_Open",
        "wait 2",
        "tap Button_Artifact_0",
        "tap Button_Upgrade",
        "tap Button_Close_Show",
        "tap Button_Close",
        "wait 0.6",
        "text FileNode_Bottle_0/Text_Time", // 11
        "get Data/$uid/B/A/n",
        "get Data/$uid/B/A/1",
        "get Data/$uid/B/A/2",
        "get Data/$uid/B/F/u1",
        "get Data/$uid/B/F/u2",
    });
    EXPECT_EQ(answers[12], "ok 2");
    EXPECT_EQ(number(answers[13]), owned + kArtifactGradeStep) << "upgraded to grade 2";
    // Which artifact the purchase draws is not known beforehand, so the test checks its limits and
    // takes the drawn value into the expected times below.
    const int bought = static_cast<int>(number(answers[14]));
    EXPECT_GE(artifactGrade(bought), 1);
    EXPECT_LE(artifactKind(bought), 19) << "the second slot draws from the first twenty kinds";
    EXPECT_NE(artifactKind(bought), 6) << "never a kind already owned";
    EXPECT_EQ(number(answers[15]), DataManager::getArtifactOpenPrice(1)) << "the slot's force entry";
    // The price of the upgrade is asked of a separate DataManager that holds the artifact as it
    // was before the upgrade, at grade 1.
    DataManager one;
    one.artifactSlot[0] = owned;
    one.artifactNum = 1;
    EXPECT_EQ(number(answers[16]), one.getArtifactUpgradePrice(0, 1)) << "the upgrade's force entry";

    // The first bottle's time, less what the cool-time artifacts of the first bottle take off.
    const auto bottleTime = [](float withoutArtifacts, std::initializer_list<int> values) {
        float effect = 0;
        for (int value : values)
            if (artifactType(artifactKind(value)) == ArtifactType::Bottle1CoolTime)
                effect += ArtifactLayer::getArtifactEffectNum(artifactKind(value), artifactGrade(value));
        return fmt::format("ok \"{:.2f}\"", withoutArtifacts - effect);
    };
    const float plain = 7.f;
    // If the time before the purchases is not as computed, the later comparison says nothing about
    // them, so the test stops here.
    ASSERT_EQ(answers[1], bottleTime(plain, {owned}));
    EXPECT_EQ(answers[11], bottleTime(plain, {owned + kArtifactGradeStep, bought}));

    const Answers again = drive({"wait 4", "text FileNode_Bottle_0/Text_Time", "tap Button_Bottom_3", "wait 0.6",
                                 "shown List_1/Panel_Artifact", "shown List_2/Button_Open"});
    EXPECT_EQ(again[1], answers[11]) << "the artifacts still work after a restart";
    EXPECT_EQ(again[4], "ok true");
    // With two slots filled, the third must be the one on offer.
    EXPECT_EQ(again[5], "ok true");
}

TEST_F(ProgressionDrive, AQuestStepPaysOnce) {
    // A count of 7 reaches the first two steps of this mission but not the third. The two taps on
    // the same button therefore claim two different steps.
    makeTutoredPlayerWith({sets("Q/m2", "7")});
    const Answers answers = drive({
        "wait 4",
        "tap Button_Bottom_5",
        "wait 0.6",
        "tap Panel_Main_1/Button_List_2",
        "wait 0.5",
        "tap Panel_Main_1/Button_List_2",
        "wait 2.5",
        "shown Panel_Main_1/Button_List_2",
        "get Data/$uid/B/Q/r2",
        "get Data/$uid/B/J/g1",
    });
    EXPECT_EQ(answers[7], "ok false") << "the third step is not reached";
    EXPECT_EQ(answers[8], "ok 2");
    // Paying the first step twice would give 20 and paying only one step 10, so 30 shows that each
    // was paid once.
    EXPECT_EQ(answers[9], "ok 30") << "10 and then 20 jewels";
}

TEST_F(ProgressionDrive, AResetByVideoEndsTheBottlesHighlightWithTheSkill) {
    // Skill 1 was used 200 s before the launch, so it waits and the reset button can be used.
    makeTutoredPlayerWith({sets("S/t1", "1799999800")});
    // The highlight is read three times: while the skill runs, half a second after the reward, and
    // two seconds later, in case an animation still under way turns it on again.
    const Answers answers = drive({
        "wait 4",
        "tap Button_Skill_0",
        "wait 1",
        "shown FileNode_Bottle_0/Bottle_Bright",
        "tap Button_AD_Reset",
        "wait 5.5",
        "tap Ad_Close",
        "wait 0.5",
        "get Data/$uid/B/S/t0",
        "enabled Button_Skill_0",
        "shown FileNode_Bottle_0/Bottle_Bright",
        "wait 2",
        "shown FileNode_Bottle_0/Bottle_Bright",
    });
    EXPECT_EQ(answers[3], "ok true") << "the active skill lights the open bottle";
    EXPECT_EQ(answers[8], "ok 0.01") << "the reward unsets the time of use";
    EXPECT_EQ(answers[9], "ok true") << "the skill is ready again";
    EXPECT_EQ(answers[10], "ok false");
    EXPECT_EQ(answers[12], "ok false") << "no blink brings it back";
}

// The value of the record's group/key, which the test has checked is there.
double valueAt(const rapidjson::Value& record, const char* group, const std::string& key) {
    // GetDouble takes whole numbers as well as fractions, but not booleans, so the flags are read
    // with GetBool where they are checked.
    return record[group][key.c_str()].GetDouble();
}

// Open bottles back to level 1 while a closed one stays closed; the board, its capacity and the merge rates; and all
// the gold, with the ledger's earned totals left complete.
void expectResetByARebirth(const rapidjson::Value& record) {
    const auto at = [&](const char* group, const std::string& key) { return valueAt(record, group, key); };
    EXPECT_EQ(at("B", "l1"), 1);
    EXPECT_EQ(at("B", "t1"), 1);
    EXPECT_EQ(at("B", "l2"), 1);
    EXPECT_EQ(at("B", "t2"), 1);
    EXPECT_EQ(at("B", "l3"), 0);
    EXPECT_EQ(at("E", "t"), 0);
    EXPECT_EQ(at("O", "m0"), 0);
    EXPECT_EQ(at("O", "m5"), 0);
    EXPECT_EQ(at("L", "n"), 1);
    EXPECT_EQ(at("L", "l0"), 1);
    // Row 0 is the only one left entered, at level 1. Rows 1 to 7 were all entered in the record,
    // so each has to go back to -3 and lose its o entry; the record gives o3 a 1 for this.
    for (int row = 1; row < 8; ++row) {
        EXPECT_EQ(at("L", fmt::format("l{}", row)), -3) << row;
        EXPECT_EQ(at("L", fmt::format("o{}", row)), 0) << row;
    }
    // An unset time is saved as 0.01, as the skill's time of use is after a reset by video.
    EXPECT_EQ(at("L", "ot"), 0.01);
    // The gold held is what was earned less what was spent, over all seven reasons of the ledger.
    double earned = 0, spent = 0;
    for (int reason = 0; reason < 7; ++reason) {
        earned += at("G", fmt::format("g{}", reason));
        spent += at("G", fmt::format("u{}", reason));
    }
    // Lowering g0 would also bring the balance to 0, so the earned total is checked by itself. The
    // rebirth has to take the gold by adding to the spent side.
    EXPECT_GE(at("G", "g0"), 5000000);
    EXPECT_EQ(earned - spent, 0);
}

// Next-grade levels, automatic release and merging, speed-ups, gold-plus, skills, jewels, force, the player's level
// and album, and the tutorial.
void expectKeptThroughARebirth(const rapidjson::Value& record) {
    const auto at = [&](const char* group, const std::string& key) { return valueAt(record, group, key); };
    // These entries share their groups with ones that are reset: B/n1 with B/l1, E/m0 with E/t,
    // O/g2 with O/m0. A rebirth that cleared a whole group would fail here.
    EXPECT_EQ(at("B", "n1"), 4);
    EXPECT_TRUE(record["B"]["a1"].GetBool());
    EXPECT_TRUE(record["O"]["a1"].GetBool());
    EXPECT_EQ(at("E", "m0"), 1);
    EXPECT_EQ(at("O", "g2"), 2);
    EXPECT_EQ(at("S", "1"), 7);
    EXPECT_EQ(at("J", "g0"), 777);
    EXPECT_EQ(at("F", "g0"), 300);
    EXPECT_EQ(at("T", "l"), 25);
    EXPECT_EQ(at("O", "o"), 8);
    EXPECT_EQ(at("T", "r"), 18);
}

TEST_F(ProgressionDrive, ARebirthPaysTheAnnouncedForceResetsTheBoardAndKeepsTheRest) {
    makeTutoredPlayerWith(rebornRecord());
    // The second rebirth and the artifact purchase are tried half a second after the confirmation,
    // while the screen is being covered. The record is read only 3 s later, so it shows anything
    // they might have changed.
    const Answers answers = drive({
        "wait 4",                            // 0
        "tap Button_Bottom_3",               // 1
        "wait 0.6",                          // 2
        "text Button_Rebirth/Text_2",        // 3
        "tap Button_Rebirth",                // 4
        "wait 0.5",                          // 5
        "text Node_RebirthPopup/Text_Get_1", // 6
        "tap Button_Rebirth_Yes",            // 7
        "wait 0.5",                          // 8
        "tap Button_Rebirth",                // 9: a second rebirth
        "tap List_0/Button_Open",            // 10: an artifact, which the force would pay for
        "wait 3",                            // 11
        "get Data/$uid/B",                   // 12
    });
    EXPECT_EQ(answers[3], "ok \"20\"");
    EXPECT_EQ(answers[6], answers[3]) << "the popup announces what the entry shows";
    EXPECT_EQ(answers[9].substr(0, 5), "error") << "the curtain takes the tap";
    EXPECT_EQ(answers[10].substr(0, 5), "error") << "nothing is bought once the curtain falls";

    const auto record = json(answers[12]);
    ASSERT_TRUE(record.IsObject()) << answers[12];
    // A second payment would make this 40.
    EXPECT_EQ(valueAt(record, "F", "g1"), 20) << "the announced force, paid once";
    EXPECT_EQ(valueAt(record, "A", "n"), 0) << "no artifact bought under the curtain";
    // The record starts both counts at 2, and one rebirth adds one to each; a second one let
    // through would make them 4.
    EXPECT_EQ(valueAt(record, "O", "n"), 3);
    EXPECT_EQ(valueAt(record, "Q", "m20"), 3);
    expectResetByARebirth(record);
    expectKeptThroughARebirth(record);

    // After a restart the reset levels are what loads, and the play time has gone on through the rebirth.
    const Answers again =
        drive({"get Data/$uid/B/T/pt", "wait 4", "tap Button_Bottom_1", "wait 0.6",
               "text Panel_Main_0/ScrollView_0/List_1/Panel_L/Text",
               "text Panel_Main_0/ScrollView_0/List_10/Panel_L/Text", "shown Panel_Main_0/ScrollView_0/List_7"});
    // The first run waited 4, 0.6, 0.5, 0.5 and 3 s, 8.6 in all, of which 8 whole seconds are
    // counted. The value is read before this launch's own wait can add to it.
    EXPECT_EQ(again[0], "ok 54329") << "54321 s before and the 8 whole seconds of the run";
    EXPECT_EQ(again[4], "ok \"Lv.1\"");
    EXPECT_EQ(again[5], "ok \"Lv.4\"");
    EXPECT_EQ(again[6], "ok false") << "the automatic release bought stays bought";
}

// Late in the game the ledgers are lifetime totals far past the whole numbers of a double, so the new run's small
// earnings change none of them; the gold still comes back after a restart as it was when the game was closed.
TEST_F(ProgressionDrive, ARunAfterALateRebirthKeepsItsGoldThroughARestart) {
    // At 1e30 neighbouring doubles are some 1.4e14 apart, so adding a small income gives back the
    // same number. Earned less spent would then stay 0 and lose the new run's gold, which is why
    // the amount on the screen is what gets compared.
    for (const char* lifetime : {"1e30", "1e60"}) {
        SCOPED_TRACE(lifetime);
        // The second lifetime must start without the files that the first one's game left behind.
        std::filesystem::remove_all(folder / "home");
        std::vector<std::string> record = enteredRows(8, 2, 0);
        record.insert(record.end(), {sets("O/o", "8"), sets("G/g0", lifetime)});
        makeTutoredPlayerWith(record);
        // Closing the game saves it, held-back gold and all.
        const Answers played = drive({"wait 4", "tap Button_Bottom_3", "wait 0.6", "tap Button_Rebirth", "wait 0.5",
                                      "tap Button_Rebirth_Yes", "wait 3", "text Button_Top_Gold/Text", "wait 45",
                                      "text Button_Top_Gold/Text"});
        EXPECT_EQ(played[7], "ok \"0\"") << "the rebirth takes all the gold";
        // Without this the comparison after the restart could pass with 0 on both sides.
        EXPECT_NE(played[9], played[7]) << "the new run earns";
        // Read before the board's first income tick.
        const Answers restarted = drive({"wait 0.5", "text Button_Top_Gold/Text", "get Data/$uid/B/G"});
        EXPECT_EQ(restarted[1], played[9]);

        const auto ledgers = json(restarted[2]);
        ASSERT_TRUE(ledgers.IsObject()) << restarted[2];
        EXPECT_GE(ledgers["g0"].GetDouble(), std::stod(lifetime)) << "the ledgers still hold the lifetime totals";
        // The rebirth books the gold it takes under u6, so that entry grows as large as the total
        // earned.
        EXPECT_GE(ledgers["u6"].GetDouble(), std::stod(lifetime));
    }
}

} // namespace
