// The gift box's chain against a real database: gifts to everybody picked up once, coupons answered in every case,
// items of one type added up, a full box refusing a gift whole, and an id without a record passed over.
#include "../online/OnlineFixture.h"

#include <fmt/format.h>

#include <string>

namespace {

// Runs one launched game with a new player. Tests write gifts into the database as an operator
// would and check both what is stored and what the game holds in memory.
class GiftChainTest : public OnlineTest {
protected:
    void SetUp() override {
        device = launch(newHome());
        ASSERT_TRUE(device->data.dataLoaded);
        // The paths need the uid, so they are built after the launch has loaded the data. The box
        // holds items waiting to be taken, claims the codes already used.
        box = "Data/" + device->data.uid + "/G/S";
        claims = "Data/" + device->data.uid + "/G/C";
    }

    // Types a code into the coupon panel and waits for the answer.
    std::vector<std::string> redeem(const std::string& code) {
        // Old popups are cleared so that the returned list holds this code's answers alone.
        // couponPending is set by hand, as no panel does it here, and the chain has to clear it.
        device->screens.popups.clear();
        device->data.couponPending = true;
        device->online.checkPreGetGift(code);
        settle();
        return device->screens.popups;
    }

    // Puts `count` entries of one jewel each into the stored box, behind the game's back.
    void fillBox(int count) {
        // A count of 2 gives the entries O000_01_x and O001_01_x. The set replaces the whole box,
        // and the game's own giftCount does not change until it reads the box again.
        std::string entries;
        for (int i = 0; i < count; ++i)
            entries += fmt::format("{}\"O{:03}_01_x\": \"000001\"", i ? "," : "", i);
        set(box, "{" + entries + "}");
    }

    std::unique_ptr<Device> device;
    std::string box;
    std::string claims;
};

TEST_F(GiftChainTest, ACouponIsDeliveredOnceWithItsItemsOfOneTypeAddedUp) {
    set("Gift/Coupon/C_5555", R"({"c": "CPN1", "t": 3, "n": "Welcome", "t1": "01_000150", "t2": "03_000020",
                                  "t3": "01_999990"})");
    EXPECT_EQ(redeem("5555"), std::vector<std::string>{"POPUP_OK_GIFT_SEND_OK|"});
    // The two items of type 01 add up to 150 + 999990 = 1000140, which does not fit six digits and
    // is held at 999999. Three items become two entries, and giftCount counts entries.
    EXPECT_EQ(get(box), R"({"CPN1_01_Welcome":"999999","CPN1_03_Welcome":"000020"})");
    EXPECT_EQ(get(claims + "/5555"), "\"CPN1\"");
    EXPECT_EQ(device->data.giftCount, 2);
    EXPECT_FALSE(device->data.couponPending);

    EXPECT_EQ(redeem("5555"), std::vector<std::string>{"POPUP_OK_USE_GIFT|"});
    EXPECT_EQ(device->data.giftCount, 2);
}

TEST_F(GiftChainTest, EveryCodeThatGivesNothingIsAnsweredAndLeavesNothingPending) {
    set("Gift/Coupon/C_BAD1", R"({"c": "BAD1", "t": 2, "n": "Half", "t1": "01_000010", "t2": "oops"})");
    set("Gift/Coupon/C_BAD2", R"({"c": "BAD2", "t": 2, "n": "Odd", "t1": "01_000010", "t2": "07_000010"})");
    // BAD1 and BAD2 each start with a good item, so an empty box shows that all items are checked
    // before the first is stored.
    for (const std::string code : {"", "NONE", "a/b", "x.y", "[]", "BAD1", "BAD2"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(redeem(code), std::vector<std::string>{"POPUP_OK_NO_GIFT|"});
        EXPECT_FALSE(device->data.couponPending);
    }
    EXPECT_EQ(get(box), "null");
    EXPECT_EQ(get(claims), "null"); // the half-readable coupon and the one of an unknown kind stay unclaimed
}

TEST_F(GiftChainTest, AFullBoxRefusesTheWholeGift) {
    fillBox(29);
    device->online.checkMyGiftbox();
    settle();
    ASSERT_EQ(device->data.giftCount, 29);
    set("Gift/Coupon/C_7777", R"({"c": "PAIR", "t": 2, "n": "Pair", "t1": "01_000001", "t2": "02_000001"})");
    // 29 entries and 2 new ones make 31, one over the limit of 30. Neither item goes in and the
    // code stays unclaimed, so it can be used again once there is room.
    EXPECT_EQ(redeem("7777"), std::vector<std::string>{"POPUP_OK_GIFT_FULL|"});
    EXPECT_EQ(get(claims), "null");
    EXPECT_EQ(get(box + "/PAIR_01_Pair"), "null");

    set(box + "/O000_01_x", "null");
    // The entry was removed in the database directly, so the game has to read the box again. Then
    // 28 + 2 = 30 just fits.
    device->online.checkMyGiftbox();
    settle();
    EXPECT_EQ(redeem("7777"), std::vector<std::string>{"POPUP_OK_GIFT_SEND_OK|"});
    EXPECT_EQ(device->data.giftCount, 30);
}

TEST_F(GiftChainTest, AGiftToEverybodyFitsTheStoredBoxBeforeTheRunHasReadIt) {
    fillBox(29);
    // The game still believes the box is empty while 29 entries are stored. Counting from memory
    // would let the gift in as 0 + 2, so the chain has to count the stored box.
    ASSERT_EQ(device->data.giftCount, 0);
    set("Gift/All", R"({"G1": 1})");
    set("Gift/Coupon/C_G1", R"({"c": "PAIR", "t": 2, "n": "Pair", "t1": "01_000001", "t2": "02_000001"})");
    device->screens.popups.clear();
    device->online.checkGiftbox();
    settle();
    EXPECT_EQ(device->screens.popups, std::vector<std::string>{"POPUP_OK_GIFT_FULL|"});
    EXPECT_EQ(get(claims), "null");
    EXPECT_EQ(get(box + "/PAIR_01_Pair"), "null");
    EXPECT_EQ(device->data.giftCount, 29);
}

TEST_F(GiftChainTest, GiftsToEverybodyArePickedUpPastAnIdWithoutARecordAndAnnouncedOnce) {
    set("Gift/All", R"({"G1": 1, "G2": 1, "G3": 1})");
    set("Gift/Coupon/C_G1", R"({"c": "GFT1", "t": 1, "n": "Launch", "t1": "02_000005"})");
    set("Gift/Coupon/C_G3", R"({"c": "GFT3", "t": 1, "n": "Event", "t1": "03_001000"})");
    device->screens.popups.clear();
    device->online.checkGiftbox();
    settle();
    // G2 has no coupon record and must not stop the chain before G3. Two gifts arrive, but there
    // is one popup for both.
    EXPECT_EQ(device->screens.popups, std::vector<std::string>{"POPUP_OK_GIFT_SEND_OK_ALL|"});
    EXPECT_EQ(get(box), R"({"GFT1_02_Launch":"000005","GFT3_03_Event":"001000"})");
    EXPECT_TRUE(device->data.hasGift);

    device->screens.popups.clear();
    device->online.checkGiftbox();
    settle();
    // The ids are still listed under Gift/All; the claims from the first pass keep them from being
    // delivered again.
    EXPECT_TRUE(device->screens.popups.empty());
    EXPECT_EQ(device->data.giftCount, 2);
}

} // namespace
