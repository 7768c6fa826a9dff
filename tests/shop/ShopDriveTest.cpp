// The reward videos, the sky bonus, auto merge, the shop and the offline earnings, played by taps in the real game
// from a small saved record: a player past the tutorial with three shelves that earn.
#include "scenes/DriveFixture.h"

#include <rapidjson/document.h>

#include <map>
#include <string>

namespace {

// 1800000000 is the driver's start; the record's gold was last saved this long before it.
constexpr long long kStart = 1800000000;

class ShopDrive : public DriveFixture {
protected:
    // A player past the tutorial, whose gold was saved `awaySeconds` before the run begins.
    void makeSeasonedPlayer(int awaySeconds, int tutorialStep = TutorialStep::Last) {
        makePlayer();
        const long long savedAt = (kStart - awaySeconds) * 1000;
        makePlayerWith({"offline", sets("T/r", std::to_string(tutorialStep)), sets("T/l", "20"), sets("L/n", "3"),
                        sets("L/l1", "5"), sets("L/l2", "3"), sets("O/o", "3"), sets("J/g1", "5000"),
                        sets("G/t", std::to_string(savedAt))});
    }

    // The kinds of the first four sky bonuses that fly for a player at the given tutorial step.
    std::vector<std::string> firstFourFlights(int step);
};

TEST_F(ShopDrive, TheSkyBonusPaysAfterAWatchedVideoAndNotAfterOneClosedEarly) {
    makeSeasonedPlayer(0);
    // The first bonus of a run flies half a minute after the board has loaded; its first kind is jewels.
    const auto answers = drive({
        "wait 34",
        "shown SkyBonus",
        "tap SkyBonus/Button_Bonus",
        "wait 0.5",
        "popup",
        "tap Popup_Layer/Button_Yes",
        "wait 2",
        "tap Ad_Close",
        "wait 0.5",
        "popup",
        "get Data/$uid/B/J/g2",
        "shown SkyBonus",
    });
    EXPECT_EQ(answers[1], "ok true");
    EXPECT_EQ(answers[4], "ok \"POPUP_YES_SKY_BONUS_JEWEL\"");
    EXPECT_EQ(answers[9], "ok null") << "closed early: nothing to confirm";
    EXPECT_EQ(answers[10], "ok 0");
    EXPECT_EQ(answers[11], "ok false") << "the bonus goes once answered";

    const auto watched = drive({
        "wait 34",
        "tap SkyBonus/Button_Bonus",
        "wait 0.5",
        "tap Popup_Layer/Button_Yes",
        "wait 5.5",
        "tap Ad_Close",
        "wait 0.5",
        "popup",
        "get Data/$uid/B/AD/a1",
        "get Data/$uid/B/Q/t3",
    });
    EXPECT_EQ(watched[7], "ok \"POPUP_OK_SKY_BONUS_JEWEL\"");
    EXPECT_EQ(watched[8], "ok 1");
    EXPECT_EQ(watched[9], "ok 1") << "the daily quest of videos";
}

TEST_F(ShopDrive, AutoMergeRunsThreeMinutesAfterAWatchedVideo) {
    makeSeasonedPlayer(0);
    const auto answers = drive({
        "wait 4",
        "shown Button_Auto_Merge",
        "tap Button_Auto_Merge",
        "wait 0.5",
        "popup",
        "tap Popup_Layer/Button_Yes",
        "wait 5.5",
        "tap Ad_Close",
        "text Button_Auto_Merge/Text",
        "enabled Button_Auto_Merge",
        "wait 10",
        "text Button_Auto_Merge/Text",
        "wait 171",
        "enabled Button_Auto_Merge",
        "text Button_Auto_Merge/Text",
    });
    EXPECT_EQ(answers[1], "ok true") << "shown while a video is ready";
    EXPECT_EQ(answers[4], "ok \"POPUP_YES_AUTO_MERGE_AD\"");
    // 03:00 less the frame that the tap runs.
    EXPECT_EQ(answers[8], "ok \"02:59\"");
    EXPECT_EQ(answers[9], "ok false");
    EXPECT_EQ(answers[11], "ok \"02:49\"");
    EXPECT_EQ(answers[13], "ok true") << "over after three minutes";
    EXPECT_EQ(answers[14], "ok \"Auto Merge\"");
}

// The box of a node from a `tree` answer: bottom and top in design units.
std::pair<double, double> verticalSpan(const std::string& answer) {
    rapidjson::Document node;
    node.Parse(answer.substr(3).c_str());
    EXPECT_TRUE(node.IsObject() && node.HasMember("y")) << answer;
    if (!node.IsObject() || !node.HasMember("y"))
        return {0, 0};
    return {node["y"].GetDouble(), node["y"].GetDouble() + node["height"].GetDouble()};
}

TEST_F(ShopDrive, TheCentreCardStandsBelowTheLevelDetailAndTheBannerComesBackWhenItCloses) {
    makeSeasonedPlayer(0);
    for (const char* size : {"1080x1920", "1080x2340"}) {
        const auto answers = drive({"wait 13", "shown Ad_Banner", "tap Button_Top_Level", "wait 0.5", "shown Ad_Banner",
                                    "tree Ad_Center", "tree Panel_Level/Card", "tree BottomUILayer",
                                    // Closed again before the next ads tick.
                                    "tap Button_Level_Close", "wait 0.5", "shown Ad_Center", "shown Ad_Banner"},
                                   size);
        ASSERT_EQ(answers.size(), 12u);
        EXPECT_EQ(answers[1], "ok true") << size;
        EXPECT_EQ(answers[4], "ok false") << size << ": the banner makes way for the centre card";
        const auto card = verticalSpan(answers[5]);
        EXPECT_LT(card.second, verticalSpan(answers[6]).first) << size << ": below the level detail";
        EXPECT_GT(card.first, verticalSpan(answers[7]).second) << size << ": above the bottom bar";
        EXPECT_EQ(answers[10], "ok false") << size;
        EXPECT_EQ(answers[11], "ok true") << size << ": the banner is back at once";
    }
}

TEST_F(ShopDrive, TheFestivalStartsWithTheFirstPackageCountsDownAndEnds) {
    makeSeasonedPlayer(0);
    const auto answers = drive({"wait 4",
                                "tap Button_Bottom_4",
                                "wait 0.6",
                                "shown Button_Main_2",
                                "tap Button_Package_0",
                                "wait 0.5",
                                "tap Popup_Layer/Button_OK",
                                "wait 0.5",
                                "tap Node_EventShop/Button_Event_Shop",
                                "wait 0.6",
                                "text Panel_Main_2/Text",
                                "wait 2",
                                "text Panel_Main_2/Text",
                                "skip 604790",
                                "wait 1",
                                "text Panel_Main_2/Text",
                                "wait 10",
                                "shown Button_Main_2",
                                "shown Panel_Main_1",
                                "tap Button_Close",
                                "wait 0.6",
                                "shown Button_Event_Shop"});
    EXPECT_EQ(answers[3], "ok false") << "no festival before the first package";
    EXPECT_EQ(answers[10], "ok \"Festival ends in 6d 23:59:58\"");
    EXPECT_EQ(answers[12], "ok \"Festival ends in 6d 23:59:56\"");
    EXPECT_EQ(answers[15], "ok \"Festival ends in 0d 00:00:05\"");
    EXPECT_EQ(answers[17], "ok false") << "over: its tab goes";
    EXPECT_EQ(answers[18], "ok true") << "and the jewels take its place";
    EXPECT_EQ(answers[21], "ok false") << "the shop box beside the board goes too";
}

// The kinds of the bonuses that fly in a run, sampled every few seconds of it, each once.
std::vector<std::string> kindsSeen(const std::vector<std::string>& answers) {
    std::vector<std::string> kinds;
    bool flying = false;
    for (std::size_t i = 0; i + 3 < answers.size(); i += 5) {
        const bool shown = answers[i + 1] == "ok true";
        if (shown && !flying) {
            for (int k = 0; k < 3; ++k)
                if (answers[i + 2 + k] == "ok true")
                    kinds.push_back(k == 0 ? "jewels" : k == 1 ? "gold" : "force");
        }
        flying = shown;
    }
    return kinds;
}

// Four flights: half a minute, then at most 22 + 300 s each.
std::vector<std::string> ShopDrive::firstFourFlights(int step) {
    makeSeasonedPlayer(0, step);
    std::vector<std::string> commands;
    for (int sample = 0; sample < 1000 / 5; ++sample)
        for (const char* command :
             {"wait 5", "shown SkyBonus", "shown SkyBonus/gem", "shown SkyBonus/gold", "shown SkyBonus/force"})
            commands.push_back(command);
    auto kinds = kindsSeen(drive(commands));
    kinds.resize(std::min<std::size_t>(kinds.size(), 4));
    return kinds;
}

// The two cases are separate tests so that they run side by side: each plays a quarter of an hour.
// The merge package's note sits between its last line and its button, clear of both.
TEST_F(ShopDrive, TheMergePackagesNoteKeepsClearOfItsLinesAndButton) {
    makeSeasonedPlayer(0);
    const auto answers = drive({"wait 3", "tap Button_Bottom_4", "wait 1", "tree ShopLayer/Node_Package_2/Panel"});
    const auto card = json(answers[3]);
    ASSERT_TRUE(card.IsObject() && card.HasMember("children")) << answers[3];
    struct Box {
        double bottom = 0, top = 0;
    };
    std::map<std::string, Box> boxes;
    for (const auto& child : card["children"].GetArray())
        boxes[child["name"].GetString()] = {child["y"].GetDouble(),
                                            child["y"].GetDouble() + child["height"].GetDouble()};
    ASSERT_TRUE(boxes.count("Text") && boxes.count("Panel_3") && boxes.count("Button_Package_2")) << answers[3];
    EXPECT_LE(boxes["Text"].top, boxes["Panel_3"].bottom) << "below the last line";
    EXPECT_GE(boxes["Text"].bottom, boxes["Button_Package_2"].top) << "above the button";
}

TEST_F(ShopDrive, TheSkyBonusFollowsItsPatternOfKinds) {
    EXPECT_EQ(firstFourFlights(18), (std::vector<std::string>{"jewels", "gold", "force", "gold"}));
}

TEST_F(ShopDrive, BeforeTheArtifactsTheSkyBonusForceTurnGivesJewels) {
    EXPECT_EQ(firstFourFlights(16), (std::vector<std::string>{"jewels", "gold", "jewels", "gold"}));
}

// Takes a product by its button and answers the confirmation.
void take(std::vector<std::string>& commands, const std::string& button) {
    for (const std::string& command : {"tap " + button, std::string("wait 0.5"), std::string("popup"),
                                       std::string("tap Popup_Layer/Button_OK"), std::string("wait 0.3")})
        commands.push_back(command);
}

TEST_F(ShopDrive, EveryProductGrantsItsContentsOnceAndTheyStayAfterARestart) {
    makeSeasonedPlayer(0);
    std::vector<std::string> commands = {"wait 4", "tap Button_Bottom_4", "wait 0.6", "tap Button_Main_1"};
    for (int row = 1; row <= 7; ++row)
        take(commands, fmt::format("Button_List_{}", row));
    commands.push_back("shown Button_List_1");
    commands.push_back("tap Button_Main_0");
    take(commands, "Button_Package_0");
    commands.push_back("shown Node_EventShop");
    const auto first = drive(commands);
    EXPECT_EQ(first[6], "ok \"POPUP_OK_IAP_OK\"");
    EXPECT_EQ(first[first.size() - 8], "ok false") << "the welcome pack is gone once taken";
    EXPECT_EQ(first.back(), "ok true") << "the first package invites to the festival";

    const auto again = drive({
        "wait 13", // the ads tick has shown the banner
        "get Data/$uid/B/J/g0",
        "get Data/$uid/B/F/g0",
        "get Data/$uid/B/I",
        "tap Button_Bottom_4",
        "wait 0.6",
        "shown Button_Package_0",
        "shown Button_Main_2",
        "tap Button_Main_2",
        "wait 0.2",
        "tap Button_Event_0",
        "wait 0.5",
        "tap Popup_Layer/Button_OK",
        "shown Ad_Banner",
        "tap Button_Main_1",
        "tap Button_List_0",
        "wait 0.5",
        "popup",
        "tap Popup_Layer/Button_OK",
        "wait 1.5",
        "shown Ad_Banner",
        "get Data/$uid/B/J/g0",
        "get Data/$uid/B/I/a",
    });
    EXPECT_EQ(again[1], "ok 38480") << "50 + 30 + 150 + 600 + 1500 + 6000 + 30000 + 150";
    EXPECT_EQ(again[2], "ok 150");
    EXPECT_EQ(again[3], "ok {\"a\":0,\"p1\":true,\"p2\":false,\"p3\":false,\"s\":1}");
    EXPECT_EQ(again[6], "ok false") << "a package taken stays taken";
    EXPECT_EQ(again[7], "ok true") << "the festival runs for seven days";
    EXPECT_EQ(again[13], "ok true") << "the banner shows";
    EXPECT_EQ(again[17], "ok \"POPUP_OK_IAP_OK_REMOVE_ADS\"");
    EXPECT_EQ(again[20], "ok false") << "a fresh scene without the banner";
    EXPECT_EQ(again[21], "ok 39080");
    EXPECT_EQ(again[22], "ok 1");
}

TEST_F(ShopDrive, TheBottleAndMergePackagesAndTheLastFestivalPacksGrantByTaps) {
    makeSeasonedPlayer(0);
    std::vector<std::string> commands = {"wait 4", "tap Button_Bottom_4", "wait 0.6"};
    take(commands, "Button_Package_1");
    // The invitation stands over the shop; the festival's tab is there once it is put aside.
    commands.insert(commands.end(), {"tap Node_EventShop/Button_Event_Shop_Close", "wait 0.3", "shown Button_Main_2"});
    take(commands, "Button_Package_2");
    commands.insert(commands.end(), {"tap Button_Main_2", "wait 0.2"});
    for (int row = 1; row <= 3; ++row)
        take(commands, fmt::format("Button_Event_{}", row));
    commands.insert(commands.end(), {"tap Button_Close", "wait 0.6", "shown Button_Bottle_2",
                                     "enabled Button_Auto_Merge", "shown Button_Auto_Merge/Text", "kill"});
    const auto first = drive(commands);
    EXPECT_EQ(first[5], "ok \"POPUP_OK_IAP_OK\"");
    EXPECT_EQ(first[10], "ok true") << "the festival's tab comes with the first package";
    EXPECT_EQ(first[first.size() - 4], "ok true") << "the third bottle opens";
    EXPECT_EQ(first[first.size() - 3], "ok false") << "the merge package merges for good";
    EXPECT_EQ(first[first.size() - 2], "ok false") << "without a countdown";

    const auto again = drive({"wait 4", "get Data/$uid/B/J/g0", "get Data/$uid/B/F/g0", "get Data/$uid/B/I/p2",
                              "get Data/$uid/B/I/p3", "get Data/$uid/B/Q/m15", "enabled Button_Auto_Merge",
                              "shown Button_Auto_Merge/bright", "shown Button_Bottle_2"});
    EXPECT_EQ(again[1], "ok 45000") << "1500 + 6000 + 1500 + 6000 + 30000";
    EXPECT_EQ(again[2], "ok 7500");
    EXPECT_EQ(again[3], "ok true");
    EXPECT_EQ(again[4], "ok true");
    EXPECT_EQ(again[5], "ok 25");
    EXPECT_EQ(again[6], "ok false") << "still merging for good after a restart";
    EXPECT_EQ(again[7], "ok true");
    EXPECT_EQ(again[8], "ok true") << "the third bottle stays open";
}

// Each of these kinds is asked for by a button of the board or a screen; a card closed after two seconds pays
// nothing, one watched to its end pays.
TEST_F(ShopDrive, TheFreeOpeningTheSkillResetAndTheComeBackGoldPayOnlyAfterAWatchedVideo) {
    makeSeasonedPlayer(0);
    // The fourth shelf waits to be opened and the player cannot pay for it: the other shelves are not entered yet
    // and the gold is spent, so its video button stays up.
    makePlayerWith({"offline", sets("L/n", "4"), sets("L/l1", "0"), sets("L/l2", "0"), sets("L/l3", "-2"),
                    sets("O/o", "4"), sets("G/u0", "1000000")});
    // The board is dragged up first, so that the shelf stands clear of the scroll buttons.
    const auto opening =
        drive({"wait 13", "drag 540 600 540 1000", "wait 1", "tap Button_AD_3", "wait 2", "tap Ad_Close", "wait 0.5",
               "get Data/$uid/B/L/l3", "wait 11", "tap Button_AD_3", "wait 5.5", "tap Ad_Close", "wait 0.5",
               "get Data/$uid/B/L/l3", "get Data/$uid/B/AD/a2"});
    EXPECT_EQ(opening[7], "ok -2") << "closed early: the shelf still waits";
    EXPECT_EQ(opening[13], "ok -1") << "watched: the shelf opens for free";
    EXPECT_EQ(opening[14], "ok 1");

    // A skill used and run out is waiting for its cool-down, which the video ends.
    const auto skills =
        drive({"wait 4", "tap Button_Skill_0", "wait 62", "tap Button_AD_Reset", "wait 2", "tap Ad_Close", "wait 0.5",
               "enabled Button_Skill_0", "wait 11", "tap Button_AD_Reset", "wait 5.5", "tap Ad_Close", "wait 0.5",
               "enabled Button_Skill_0", "get Data/$uid/B/S/t0", "get Data/$uid/B/AD/a0"});
    EXPECT_EQ(skills[7], "ok false") << "closed early: still cooling down";
    EXPECT_EQ(skills[13], "ok true") << "watched: ready again";
    EXPECT_EQ(skills[14], "ok 0.01");
    EXPECT_EQ(skills[15], "ok 1");

    // An hour away at 60 gold a second pays half of it with the panel; the video adds the whole hour.
    const struct {
        double watched;
        std::string paid;
    } cases[] = {{2, "ok 108000"}, {5.5, "ok 324000"}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder / "home");
        makeSeasonedPlayer(3600);
        const auto away = drive({"wait 4", "shown Panel_Comeback/Button_AD", "tap Panel_Comeback/Button_AD",
                                 fmt::format("wait {}", c.watched), "tap Ad_Close", "wait 0.5",
                                 "shown ComeBackLayer/Panel_Comeback", "get Data/$uid/B/G/g6"});
        EXPECT_EQ(away[1], "ok true") << "the video button, once a video has loaded";
        EXPECT_EQ(away[6], "ok false");
        EXPECT_EQ(away[7], c.paid) << "watched " << c.watched << " s";
    }
}

// Times away, whether the welcome-back panel shows for them, and the gold they pay.
struct TimeAway {
    int away;
    const char* panel;
    const char* paid;
};
constexpr TimeAway kTimesAway[] = {
    {179, "ok false", "ok 5370"},    // 60 gold a second, half of it for 179 s, without the panel
    {180, "ok true", "ok 5400"},     // the panel from three minutes
    {18000, "ok true", "ok 324000"}, // five hours away pay three
};

TEST_F(ShopDrive, TimeAwayPaysHalfTheIncomeOnceFromAColdStart) {
    for (const auto& c : kTimesAway) {
        makeSeasonedPlayer(c.away);
        const auto answers = drive({"wait 4", "shown ComeBackLayer/Panel_Comeback", "get Data/$uid/B/G/g6"});
        EXPECT_EQ(answers[1], c.panel) << c.away << " s away";
        EXPECT_EQ(answers[2], c.paid) << c.away << " s away";
        std::filesystem::remove_all(folder / "home");
    }
}

TEST_F(ShopDrive, TimeAwayInTheBackgroundIsPaidOnceEvenWhenTheLinkReturnsAMinuteLate) {
    makeSeasonedPlayer(0);
    const auto answers = drive({
        "wait 4",
        "background",
        "skip 3600",
        "offline",
        "foreground",
        "wait 60",
        "shown ComeBackLayer/Panel_Net",
        "get Data/$uid/B/G/g6",
        "online",
        "wait 3",
        "shown ComeBackLayer/Panel_Comeback",
        "tap Panel_Comeback/Button_Close",
        "wait 1",
        "background",
        "skip 200",
        "foreground",
        "wait 3",
        "get Data/$uid/B/G/g6",
    });
    EXPECT_EQ(answers[6], "ok true") << "waiting for the clock";
    EXPECT_EQ(answers[10], "ok true");
    // An hour at half of 60 a second; the minute of waiting was earned by the income itself, and the income saves
    // meanwhile take nothing away. Then 200 s more, once.
    EXPECT_EQ(answers[17], "ok 114000");
}

TEST_F(ShopDrive, TimeAwayInTheBackgroundPaysAsFromAColdStartWhenTheLinkReturnsAMinuteLate) {
    for (const auto& c : kTimesAway) {
        makeSeasonedPlayer(0);
        const auto answers =
            drive({"wait 4", "background", fmt::format("skip {}", c.away), "offline", "foreground", "wait 60",
                   "get Data/$uid/B/G/g6", "online", "wait 3", "shown ComeBackLayer/Panel_Comeback",
                   "get Data/$uid/B/G/g6", "shown ComeBackLayer/Panel_Net"});
        EXPECT_EQ(answers[6], "ok 0") << c.away << " s away: nothing before the clock";
        EXPECT_EQ(answers[9], c.panel) << c.away << " s away";
        EXPECT_EQ(answers[10], c.paid) << c.away << " s away";
        EXPECT_EQ(answers[11], "ok false");
        std::filesystem::remove_all(folder / "home");
    }
}

TEST_F(ShopDrive, TimeAwayUnderARewardCardIsPaidOnTopOfTheCardsGold) {
    makeSeasonedPlayer(600);
    const auto answers = drive({
        "wait 14",
        "get Data/$uid/B/G/g6",
        "tap Panel_Comeback/Button_AD",
        "background",
        "skip 3600",
        "foreground",
        "wait 6",
        "tap Ad_Close",
        "wait 4",
        "shown ComeBackLayer/Panel_Comeback",
        "get Data/$uid/B/G/g6",
    });
    EXPECT_EQ(answers[1], "ok 18000") << "half of ten minutes at 60 a second";
    EXPECT_EQ(answers[9], "ok true") << "the hour away opens the panel once the card has closed";
    // Then the card's full ten minutes, and half of the hour away and of the card's six seconds on the return.
    EXPECT_EQ(answers[10], "ok 162180");
}

} // namespace
