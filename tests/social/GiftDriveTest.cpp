// A gift to everybody, written as an operator writes it, reaches a running game in the background and pays once.
#include "../scenes/DriveFixture.h"

#include <string>
#include <vector>

namespace {

class GiftDrive : public DriveFixture {};

TEST_F(GiftDrive, AGiftToEverybodyArrivesOnceAndPaysOnce) {
    makePlayer();
    makeTutoredPlayerWith({
        R"(set Gift/Coupon/C_NEWYEAR {"c":"NY27","n":"Happy new year","t":2,"t1":"01_000500","t2":"01_000025"})",
        "set Gift/All/NEWYEAR true",
    });

    const std::vector<std::string> first = drive({
        "wait 12",
        "popup",
        "tap Button_OK",
        "wait 0.5",
        "shown GiftLayer/GiftLayer",
        "tap Button_Gift_All",
        "wait 0.5",
        "popup",
        "tap Button_OK",
        "get Data/$uid/B/J/g4",
        "get Data/$uid/G/S",
    });
    EXPECT_EQ(first[1], "ok \"POPUP_OK_GIFT_SEND_OK_ALL\"");
    EXPECT_EQ(first[4], "ok true");
    EXPECT_EQ(first[7], "ok \"POPUP_OK_GIFT_GET_OK_ALL\"");
    EXPECT_EQ(first[9], "ok 525"); // both jewel items in one entry
    EXPECT_EQ(first[10], "ok null");

    const std::vector<std::string> again = drive({"wait 12", "popup", "get Data/$uid/G/S", "get Data/$uid/B/J/g4"});
    EXPECT_EQ(again[1], "ok null");
    EXPECT_EQ(again[2], "ok null");
    EXPECT_EQ(again[3], "ok 525");
}

} // namespace
