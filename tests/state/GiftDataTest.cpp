/*
 * Checks how a gift is written as a box entry and a claim key, and how the entry is parsed back.
 * The box key holds the code, a two-digit type and the name, joined by underscores; the value is
 * the amount padded to six digits. Parsing is strict about that layout and gives no gift when a
 * part does not fit.
 */
#include "State/GiftData.h"

#include <gtest/gtest.h>

namespace {

TEST(GiftData, AnEntryIsStoredAndReadBackUnderOneKey) {
    const GiftData gift{"AB12", "Spring gift", GiftType::Jewel, 150};
    EXPECT_EQ(gift.boxKey(), "AB12_01_Spring gift");
    EXPECT_EQ(gift.boxValue(), "000150");
    EXPECT_EQ(gift.claimKey(), "AB12_01_000150");
    EXPECT_EQ(GiftData::fromBoxEntry(gift.boxKey(), gift.boxValue()), gift);
}

TEST(GiftData, ReadsTheFieldsFromTheirPlaces) {
    // Six digits are read as the amount and what follows them is ignored, so 999999 is the largest
    // amount an entry can hold.
    const auto gift = GiftData::fromBoxEntry("Z9Z9_03_골드 선물", "999999tail");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->code, "Z9Z9");
    EXPECT_EQ(gift->type, GiftType::Gold);
    EXPECT_EQ(gift->name, "골드 선물");
    EXPECT_EQ(gift->amount, 999999);
}

TEST(GiftData, ACodeIsFourCharactersInAnyScript) {
    const struct {
        const char* text;
        bool code;
    } cases[] = {
        {"AB12", true},   {"새해선물", true}, {"a새b해", true},     {"ABC", false},
        {"ABCDE", false}, {"새해선", false},  {"새해선물a", false}, {"AB\xffZ", false},
    };
    // Length counts characters, not bytes: the four Hangul syllables take 12 bytes in UTF-8 and
    // still make a valid code.
    for (const auto& c : cases)
        EXPECT_EQ(GiftData::isCode(c.text), c.code) << c.text;

    // The later fields move with the code's byte length: the type starts at byte 13 here, at byte
    // 5 after "AB12".
    const auto gift = GiftData::fromBoxEntry("새해선물_02_복", "000070");
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->code, "새해선물");
    EXPECT_EQ(gift->type, GiftType::Force);
    EXPECT_EQ(gift->name, "복");
    EXPECT_EQ(GiftData::fromBoxEntry(gift->boxKey(), gift->boxValue()), gift);
}

TEST(GiftData, AMalformedEntryIsNoGift) {
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"AB12_01", "000010"},      // too short for a name
        {"AB12-01_x", "000010"},    // separators
        {"AB12_01-x", "000010"},    // separators
        {"AB12_1x_x", "000010"},    // type digits
        {"AB12_01_x", "00010"},     // amount digits
        {"AB12_01_x", "00001x"},    // amount digits
        {"AB12_-1_x", "000010"},    // a sign is no digit
        {"새해선_01_x", "000010"},  // a code of three characters
        {"AB\xffZ_01_x", "000010"}, // not UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(GiftData::fromBoxEntry(c.key, c.value)) << c.key << " = " << c.value;
    }
}

} // namespace
