// The artifact screen's buy button in the real game: a slot that costs nothing says it is free, and one that costs
// force shows the force and its amount.
#include "../scenes/DriveFixture.h"

#include "State/DataManager.h"

#include <string>
#include <vector>

namespace {

using Answers = std::vector<std::string>;

class ArtifactPriceDrive : public DriveFixture {};

TEST_F(ArtifactPriceDrive, AFreeSlotSaysSoAndAPaidOneShowsItsForce) {
    makeTutoredPlayerWith({sets("F/g0", "100")});
    const Answers answers = drive({
        "wait 4",
        "tap Button_Bottom_3",
        "wait 0.6",
        "shown List_0/Button_Open/Text_Free", // 3
        "text List_0/Button_Open/Text_Free",
        "shown List_0/Button_Open/Text_1",
        "shown List_0/Button_Open/force",
        "tap List_0/Button_Open",
        "wait 2",
        "shown List_1/Button_Open/Text_Free", // 9
        "shown List_1/Button_Open/force",
        "text List_1/Button_Open/Text_1",
    });
    EXPECT_EQ(answers[3], "ok true");
    EXPECT_EQ(answers[4], "ok \"Free\"");
    EXPECT_EQ(answers[5], "ok false") << "no amount of force beside the free wording";
    EXPECT_EQ(answers[6], "ok false");
    EXPECT_EQ(answers[9], "ok false");
    EXPECT_EQ(answers[10], "ok true");
    EXPECT_EQ(answers[11], "ok \"" + std::to_string(DataManager::getArtifactOpenPrice(1)) + "\"");
}

} // namespace
