// The tutorial dialogue's typewriter and buttons: bytes revealed per tick, whole characters only, Next completing
// or going on, and the end of a talk.
#include "MainLayerFixture.h"

#include "Screens/TalkLayer.h"
#include "engine/Text.h"

#include <string>

namespace {

// A text, the number of bytes asked for, and the number that may be shown without cutting a
// character.
struct PrefixCase {
    const char* text;
    std::size_t bytes;
    std::size_t shown;
};

TEST(TalkLayerText, RevealsWholeCharactersOnly) {
    const std::string korean = "\xea\xb0\x80\xeb\x82\x98"; // two characters of three bytes
    const std::string emoji = "a\xf0\x9f\x98\x80";         // a letter and a four-byte character
    // Asking past the end gives the whole text: 9 bytes of "abc" give 3. Five bytes of the Korean
    // text end inside its second character, so only the first three show. Four bytes of the emoji
    // text hold the letter and three quarters of the emoji, so only the letter shows.
    const PrefixCase cases[] = {
        {"abc", 2, 2},
        {"abc", 9, 3},
        {korean.c_str(), 2, 0},
        {korean.c_str(), 3, 3},
        {korean.c_str(), 5, 3},
        {korean.c_str(), 6, 6},
        {emoji.c_str(), 4, 1},
        {emoji.c_str(), 5, 5},
        // Bytes that are not UTF-8 at all are not held back for ever.
        {"\x80\x80\x80\x80\x80", 4, 4},
    };
    for (const PrefixCase& c : cases)
        EXPECT_EQ(TalkLayer::wholeCharacterPrefix(c.text, c.bytes), c.shown) << c.text << " at " << c.bytes;
}

class TalkLayerTest : public MainLayerFixture {
protected:
    // The base set-up comes first because it makes the main layer that the talk is added to.
    void SetUp() override {
        MainLayerFixture::SetUp();
        talk = TalkLayer::create();
        mainLayer->addChild(talk, 1000, TalkLayer::kName);
    }

    std::string line() const { return talk->findDescendant<engine::Text>("Text_1")->getString(); }

    std::shared_ptr<TalkLayer> talk;
};

// The tick is called by hand where single steps matter, then left to the scheduler, which has to
// finish the remaining 7 of the 11 bytes within a second and then take itself off.
TEST_F(TalkLayerTest, TypesOneByteATickFromThreeAndStopsWhenComplete) {
    EXPECT_FALSE(talk->isShowing());
    talk->setTalk(1, 3);
    EXPECT_TRUE(talk->isShowing());
    // Replaces the line after setTalk, which loads its own, so that the test does not depend on
    // the game's texts.
    talk->lineText = "Hello there";
    talk->showTalkWord(0.f);
    EXPECT_EQ(line(), "Hel");
    talk->showTalkWord(0.f);
    EXPECT_EQ(line(), "Hell");
    EXPECT_FALSE(shown("up_down"));
    run(1.0);
    EXPECT_EQ(line(), "Hello there");
    EXPECT_TRUE(shown("up_down"));
    EXPECT_FALSE(talk->isScheduled(TalkLayer::kWordKey));
}

// The ticks reach 3, 4, 5 and 6 bytes. At 4 and 5 the second character is incomplete and held
// back, so it appears at the fourth tick.
TEST_F(TalkLayerTest, KoreanGrowsByOneCharacterEveryThirdTick) {
    talk->setTalk(2, 2);
    talk->lineText = "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4"; // three characters
    const char* expected[] = {"\xea\xb0\x80", "\xea\xb0\x80", "\xea\xb0\x80", "\xea\xb0\x80\xeb\x82\x98"};
    for (const char* shownNow : expected) {
        talk->showTalkWord(0.f);
        EXPECT_EQ(line(), shownNow);
    }
}

// A line takes two presses when the first comes while it is typing, so a talk of two lines takes
// four.
TEST_F(TalkLayerTest, NextCompletesATypingLineThenGoesOnAndTheLastEndsTheTalk) {
    talk->setTalk(1, 2);
    talk->showTalkWord(0.f);
    tap("Button_Next");
    EXPECT_EQ(line(), talk->lineText) << "the first Next completes the line";
    EXPECT_EQ(talk->lineIndex, 1);
    tap("Button_Next");
    EXPECT_EQ(talk->lineIndex, 2) << "the second shows the next line";
    // Completes the second line, which is still typing; the next press finds it complete with no
    // line left.
    tap("Button_Next");
    tap("Button_Next");
    EXPECT_FALSE(talk->isShowing()) << "Next on the completed last line ends the talk";
}

// Skipping leaves lineIndex where it was, and the next talk has to set it back to 1 and hide the
// old text.
TEST_F(TalkLayerTest, SkipEndsTheWholeTalkAndANewTalkStartsClean) {
    talk->setTalk(3, 3);
    run(0.1);
    tap("Button_Skip");
    EXPECT_FALSE(talk->isShowing());
    EXPECT_EQ(talk->lineIndex, 1) << "no further line is shown";

    talk->setTalk(4, 2);
    EXPECT_TRUE(talk->isShowing());
    EXPECT_EQ(talk->lineIndex, 1);
    EXPECT_FALSE(shown("Text_1")) << "the new line starts hidden until the first tick";
}

// The first tick asks for three bytes of a text that has none, so the line must count as complete
// at once or the player would wait for an arrow that never comes.
TEST_F(TalkLayerTest, AnEmptyLineShowsTheArrowAtTheFirstTick) {
    talk->setTalk(1, 1);
    talk->lineText.clear();
    talk->showTalkWord(0.f);
    EXPECT_EQ(line(), "");
    EXPECT_TRUE(shown("up_down"));
}

} // namespace
