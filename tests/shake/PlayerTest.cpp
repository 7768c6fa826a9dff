// The random player itself: its way back taps only what a finger could reach and finds the board from screens that
// lie over one another, and it tells a game's own ending from a fault.
#include "../scenes/DriveFixture.h"

#include "Shaker.h"

namespace {

TEST(Player, AClosingTapLandsWhereNothingAboveTakesIt) {
    const TapTarget close{"Button_Close", 540, 960, 1080, 1920};
    const TapTarget popup{"Panel_Popup", 540, 960, 600, 400};
    const TapTarget board{"ScrollView", 540, 960, 1080, 1920};
    const TapTarget smallClose{"Button_Level_Close", 970, 1674, 100, 100};
    struct Case {
        const char* what;
        std::vector<TapTarget> targets; // in the order they are drawn
        std::size_t aimed;
        bool reachable;
    };
    const Case cases[] = {
        {"a close alone", {smallClose}, 0, true},
        {"a close that backs a popup, beside the popup", {close, popup}, 0, true},
        {"a close under a board as large as the screen", {smallClose, board}, 0, false},
        {"a close drawn above the board", {board, smallClose}, 1, true},
    };
    const auto inside = [](const TapTarget& box, const TapPoint& point) {
        return std::abs(point.x - box.x) < box.width / 2 && std::abs(point.y - box.y) < box.height / 2;
    };
    std::mt19937_64 dice(7);
    for (const Case& c : cases) {
        const auto point = uncoveredPoint(c.targets, c.aimed, 1920, dice);
        ASSERT_EQ(point.has_value(), c.reachable) << c.what;
        if (!point)
            continue;
        EXPECT_TRUE(inside(c.targets[c.aimed], *point)) << c.what;
        for (std::size_t above = c.aimed + 1; above < c.targets.size(); ++above)
            EXPECT_FALSE(inside(c.targets[above], *point)) << c.what;
    }
}

class PlayerDrive : public DriveFixture {};

// Screens that lie over one another, each set up from a late player's board; the way back must reach the board
// whatever its seed, and the screens it shows while it is there must all close.
TEST_F(PlayerDrive, FindsTheBoardFromScreensThatLieOverOneAnother) {
    struct Case {
        const char* what;
        std::vector<std::string> commands;
        std::vector<std::string> shown; // the screens' parts that the commands leave open
    };
    const Case cases[] = {
        // The coin board lies above every screen: a return opens the welcome-back card beneath it, while the level
        // detail shows on the top bar and an enlarged coin on the board. Taps aimed at the card's OK or the detail's
        // close land on the coins and open one again.
        {"the coin board over the welcome-back card",
         {"tap Button_Top_Level", "wait 1", "tap Panel_Level/Button_Gold_Collection", "wait 2.5",
          "tap GoldLayer/Button_Big_0", "wait 0.5", "background", "skip 900", "foreground", "wait 3"},
         {"ComeBackLayer/Panel_Comeback", "GoldLayer/Panel_Big"}},
        // The gift box answers while the shop opens and lies over it; its close backs the whole screen and answers
        // only beside the box.
        {"the gift box over the shop",
         {"tap Button_Gift", "tap Button_Bottom_4", "wait 3"},
         {"ShopLayer/ShopLayer", "GiftLayer/GiftLayer"}},
    };
    // Every coin collected: a tap anywhere on the coin board may open one.
    std::vector<std::string> record = enteredRows(3, 2, 2);
    record.push_back(sets("T/l", "150"));
    makeTutoredPlayerWith(record);
    for (const Case& c : cases)
        for (const unsigned playerSeed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            Shaker shaker(folder / "home", playerSeed, folder / "faults");
            ASSERT_EQ(shaker.ask("wait 3"), "ok");
            for (const std::string& command : c.commands)
                ASSERT_EQ(shaker.ask(command).value_or("").substr(0, 2), "ok") << c.what << ": " << command;
            for (const std::string& part : c.shown)
                ASSERT_EQ(shaker.ask("shown " + part), "ok true") << c.what << ": " << part;
            EXPECT_TRUE(shaker.wayBack()) << c.what << ", seed " << playerSeed;
            for (const std::string& part : c.shown)
                EXPECT_EQ(shaker.ask("shown " + part), "ok false") << c.what << ", seed " << playerSeed << ": " << part;
        }
}

// Ended by its quit popup while the link is cut, the game loses what was still on its way, says so and ends with a
// status of its own, as it should: the player launches it again and counts no fault.
TEST_F(PlayerDrive, LaunchesAGameThatEndedItselfWithTheLinkCutAgainWithoutAFault) {
    makeTutoredPlayerWith(enteredRows(3, 2, 2));
    Shaker shaker(folder / "home", 1, folder / "faults");
    for (const std::string command : {"wait 3", "offline", "wait 5", "key back", "wait 0.5"})
        ASSERT_EQ(shaker.ask(command), "ok") << command;
    ASSERT_EQ(shaker.ask("popup"), "ok \"POPUP_YES_QUIT_GAME\"");
    shaker.ask("tap Popup_Layer/Button_Yes");
    shaker.ask("wait 0.5");
    EXPECT_EQ(shaker.figures().restarts, 1);
    std::ifstream errors(folder / "errors.txt");
    const std::string said{std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>()};
    EXPECT_NE(said.find("could not be saved"), std::string::npos) << said;
    EXPECT_TRUE(shaker.faults().empty()) << shaker.faults().front();
}

} // namespace
