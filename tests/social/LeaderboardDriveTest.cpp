// The leaderboards over a paused game: the help pages pause it a moment after they are asked for, and a player quick
// enough opens the leaderboards in that moment. They must still close, and the help pages under them with them.
#include "../scenes/DriveFixture.h"

#include <string>
#include <vector>

namespace {

class LeaderboardDrive : public DriveFixture {};

TEST_F(LeaderboardDrive, CloseOverTheHelpPagesThatPausedTheGameBeneathThem) {
    makeTutoredPlayerWith({});
    const std::vector<std::string> answers = drive({
        "wait 8",
        "tap Button_Top_Info",
        "tap Button_Top_Ranking",
        "wait 1",
        "shown Leaderboards",
        "shown HelpLayer/Panel",
        "tap Leaderboards/Button_Board_Close",
        "wait 0.5",
        "shown Leaderboards",
        "tap HelpLayer/Button_Top_Info_Close",
        "wait 0.5",
        "shown HelpLayer/Panel",
    });
    ASSERT_EQ(answers[4], "ok true") << "the leaderboards did not open: " << joined(answers);
    EXPECT_EQ(answers[5], "ok true");
    EXPECT_EQ(answers[6], "ok");
    EXPECT_EQ(answers[8], "ok false") << "the leaderboards stay over the paused game";
    EXPECT_EQ(answers[9], "ok");
    EXPECT_EQ(answers[11], "ok false");
}

} // namespace
