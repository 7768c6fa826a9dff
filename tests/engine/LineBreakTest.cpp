// Where Japanese text breaks when a line fills: no line starts with a closing mark, a stop, the long vowel mark or a
// small kana, none ends with an opening bracket, and a run of letters or digits stays whole.
#include "CoreFixture.h"

#include "engine/Label.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class LineBreakTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Resources::addSearchPath("res");
    }

    static float widthOf(const char* text) {
        return Label::create(text, Label::kDefaultFont, 40.f)->getContentSize().width;
    }
};

TEST_F(LineBreakTest, JapaneseKeepsEachMarkOnTheSideOfTheLineItBelongsTo) {
    // Each text wraps at the width of `fills`, so that the character after it would begin the next line if
    // nothing held it back. Every text holds a kanji, which sets all of its Japanese in one font.
    struct Case {
        const char* what;
        const char* text;
        const char* fills;
        const char* brokenByHand; // the same characters, broken where they should be
    };
    const Case cases[] = {
        {"a full stop", "棚は毎秒ゴールドを生みます。", "棚は毎秒ゴールドを生みます", "棚は毎秒ゴールドを生みま\nす。"},
        {"a comma", "研究を進めて、", "研究を進めて", "研究を進め\nて、"},
        {"a closing bracket", "下の「研究」", "下の「研究", "下の「研\n究」"},
        {"an exclamation mark", "収入が十倍！", "収入が十倍", "収入が十\n倍！"},
        {"the long vowel mark", "次のゾービー", "次のゾービ", "次のゾー\nビー"},
        {"small katakana, two in a row", "研究所でチェック", "研究所でチェ", "研究所で\nチェック"},
        {"a small hiragana", "研究所がいっぱい", "研究所がい", "研究所が\nいっぱい"},
        {"an iteration mark", "研究所の人々", "研究所の人", "研究所の\n人々"},
        {"a wave dash", "宝石600～", "宝石600", "宝石\n600～"},
        {"an opening bracket at the end", "研究所の棚を「研究」", "研究所の棚を「", "研究所の棚を\n「研究」"},
        {"a run of letters and digits", "棚はLv.10", "棚はLv.1", "棚は\nLv.10"},
        {"a run of full-width digits", "宝石を１０", "宝石を１", "宝石を\n１０"},
        {"an ordinary kanji", "棚は毎秒ゴールドを生む", "棚は毎秒ゴールドを生", "棚は毎秒ゴールドを生\nむ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto whole = Label::create(c.text, Label::kDefaultFont, 40.f);
        whole->setMaxLineWidth(widthOf(c.fills));
        auto byHand = Label::create(c.brokenByHand, Label::kDefaultFont, 40.f);
        EXPECT_EQ(whole->getShownFontSize(), 40.f);
        EXPECT_EQ(whole->getLineCount(), byHand->getLineCount());
        EXPECT_EQ(whole->getTextSize().width, byHand->getTextSize().width);
    }
}

} // namespace
} // namespace engine::testing
