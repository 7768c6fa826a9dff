// Gifts as an operator writes them reach a running game, in the background or through a typed coupon, and pay once;
// what the game cannot pay waits in the box.
#include "../scenes/DriveFixture.h"

#include <string>
#include <vector>

namespace {

// Each test writes its records first and then drives a running game. There is one answer for each
// command, in order, so answers[n] belongs to command n counted from 0; a command put in the
// middle shifts the indexes after it.
class GiftDrive : public DriveFixture {};

TEST_F(GiftDrive, AGiftToEverybodyArrivesOnceAndPaysOnce) {
    makePlayer();
    makeTutoredPlayerWith({
        R"(set Gift/Coupon/C_NEWYEAR {"c":"NY27","n":"Happy new year","t":2,"t1":"01_000500","t2":"01_000025"})",
        "set Gift/All/NEWYEAR true",
    });

    // The gift is found in the background within the first 12 seconds, and OK on its popup leads
    // into the gift box. The last two commands read the database, not the screen.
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
    // 500 + 25 = 525.
    EXPECT_EQ(first[9], "ok 525"); // both jewel items in one entry
    EXPECT_EQ(first[10], "ok null");

    // A second run of the same player, with the gift still listed for everybody. No popup, an
    // empty box and an unchanged 525 show that it was neither delivered nor paid again.
    const std::vector<std::string> again = drive({"wait 12", "popup", "get Data/$uid/G/S", "get Data/$uid/B/J/g4"});
    EXPECT_EQ(again[1], "ok null");
    EXPECT_EQ(again[2], "ok null");
    EXPECT_EQ(again[3], "ok 525");
}

TEST_F(GiftDrive, CodesOfFourLettersInAnyScriptArePickedUpTypedOrSentToEverybody) {
    makePlayer();
    makeTutoredPlayerWith({
        R"(set Server/C/a true)",
        R"(set Gift/Coupon/C_SPRING {"c":"봄꽃축제","n":"Spring","t":1,"t1":"02_000040"})",
        "set Gift/All/SPRING true",
        R"(set Gift/Coupon/C_새해선물 {"c":"새해선물","n":"New year","t":1,"t1":"01_000300"})",
    });

    // SPRING comes through the list for everybody, while the other code is typed and finds the
    // record whose key is C_ followed by the typed text. Both then lie in the box as rows 0 and 1,
    // in order of arrival.
    const std::vector<std::string> answers = drive({
        "wait 12",
        "popup",
        "tap Button_OK",
        "wait 0.5",
        "tap Button_Code",
        "type 새해선물",
        "tap Button_Code_OK",
        "wait 1",
        "popup",
        "tap Button_OK",
        "wait 0.5",
        "text Panel_0/Text_0",
        "text Panel_1/Text_0",
        "tap Button_Gift_All",
        "wait 0.5",
        "tap Button_OK",
        "get Data/$uid/B/J/g4",
        "get Data/$uid/B/F/g3",
        "get Data/$uid/G/S",
    });
    EXPECT_EQ(answers[1], "ok \"POPUP_OK_GIFT_SEND_OK_ALL\"");
    EXPECT_EQ(answers[8], "ok \"POPUP_OK_GIFT_SEND_OK\"");
    EXPECT_EQ(answers[11], "ok \"Spring\"");
    EXPECT_EQ(answers[12], "ok \"New year\"");
    // Type 01 is paid into B/J/g4 and type 02 into B/F/g3, so each amount has to turn up under its
    // own key.
    EXPECT_EQ(answers[16], "ok 300");
    EXPECT_EQ(answers[17], "ok 40");
    EXPECT_EQ(answers[18], "ok null");
}

// The entries are written straight into the box, past the coupon chain, which would refuse type
// 07.
TEST_F(GiftDrive, AGiftOfAKindTheGameDoesNotKnowStaysInTheBox) {
    makePlayer();
    makeTutoredPlayerWith({
        R"(set Data/$uid/G/S/AB12_01_Jewels "000010")",
        R"(set Data/$uid/G/S/AB12_07_Mystery "000050")",
    });

    const std::vector<std::string> answers = drive({
        "wait 4",
        "tap Button_Gift",
        "wait 1",
        "shown Panel_0",
        "shown Panel_1",
        "tap Button_Gift_All",
        "wait 0.5",
        "tap Button_OK",
        "get Data/$uid/B/J/g4",
        "get Data/$uid/G/S",
        "get Data/$uid/G/G",
    });
    EXPECT_EQ(answers[3], "ok true");
    EXPECT_EQ(answers[4], "ok false") << "the unknown gift has no row to take it with";
    EXPECT_EQ(answers[8], "ok 10");
    // Taking everything pays the known entry and leaves the other as it was, so its 50 is not
    // lost.
    EXPECT_EQ(answers[9], "ok {\"AB12_07_Mystery\":\"000050\"}");
    // The claim's key is made of code, type and amount, AB12_01_000010, without the gift's name. A
    // count of 1 shows that the unpaid entry was not recorded as taken.
    const auto claims = json(answers[10]);
    ASSERT_TRUE(claims.IsObject()) << answers[10];
    EXPECT_EQ(claims.MemberCount(), 1u);
    EXPECT_TRUE(claims.HasMember("AB12_01_000010"));
}

} // namespace
