// The event sale's button beside the board counts the sale down and leaves once it has ended, in the real game.
#include "../scenes/DriveFixture.h"

#include <string>
#include <vector>

namespace {

class SaleGlow : public DriveFixture {};

TEST_F(SaleGlow, CountsDownInDaysThenHoursAndGoesAtTheEnd) {
    makePlayer();
    // The sale ends a day and a minute after the next launch.
    constexpr long kEnd = 1'800'000'000L + 86'400 + 60;
    makeTutoredPlayerWith({sets("T/es", std::to_string(kEnd))});

    const std::vector<std::string> sale = drive({
        "wait 4",
        "shown Node_MainButton/Button_Event_Shop",
        "text Button_Event_Shop/Text_2",
        "skip 1000",
        "wait 1",
        "text Button_Event_Shop/Text_2",
        "skip 85500",
        "wait 2",
        "shown Node_MainButton/Button_Event_Shop",
        "shown Node_MainButton/shop_box",
    });
    EXPECT_EQ(sale[1], "ok true");
    EXPECT_EQ(sale[2], "ok \"1d left\"");
    EXPECT_EQ(sale[5].substr(0, 7), "ok \"23:") << sale[5];
    // Past the end: no count below zero, and nothing left to tap.
    EXPECT_EQ(sale[8], "ok false");
    EXPECT_EQ(sale[9], "ok false");
}

} // namespace
