// Text fields: the keyboard coming and going, typed and composed text, the delegate's order and limits.
#include "UiFixture.h"

#include "engine/Button.h"

namespace uitest {
namespace {

using engine::Key;
using engine::TextField;

// Records every callback; its insertion check can cut the text first, as the coupon and name fields do.
class Recorder : public engine::TextFieldDelegate {
public:
    void onTextFieldAttach(TextField&) override { heard.push_back("attach"); }
    void onTextFieldDetach(TextField& field) override { heard.push_back("detach " + field.getText()); }
    bool onTextFieldInsert(TextField& field, const std::string& text) override {
        heard.push_back("insert " + text);
        if (cutTo > 0 && field.getText().size() > cutTo)
            field.setText(field.getText().substr(0, cutTo));
        return !refuse;
    }
    bool onTextFieldDeleteBackward(TextField&, const std::string& character) override {
        heard.push_back("delete " + character);
        return true;
    }

    std::vector<std::string> heard;
    std::size_t cutTo = 0;
    bool refuse = false;
};

class TextFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        field = place(*scene, TextField::create("type here"), "TextField", {100, 100, 520, 60});
        field->setDelegate(&recorder);
    }
    void type(const std::string& text) { input().textInput(text); }

    std::shared_ptr<TextField> field;
    Recorder recorder;
};

TEST_F(TextFieldTest, ATapGivesTheKeyboardAndEnterOrBackTakesItBack) {
    std::vector<std::string> back;
    engine::InputDispatcher::instance().setBackKeyHandler(*scene, [&] { back.push_back("back"); });
    for (Key closer : {Key::Enter, Key::Back}) {
        recorder.heard.clear();
        tap({200, 130});
        EXPECT_TRUE(field->hasKeyboard());
        type("hi");
        key(closer);
        EXPECT_FALSE(field->hasKeyboard());
        type("lost"); // nobody holds the keyboard
        EXPECT_EQ(recorder.heard, (std::vector<std::string>{"attach", "insert hi", "detach hi"}));
        field->setText("");
    }
    EXPECT_TRUE(back.empty()); // the back key only closed the keyboard
    key(Key::Back);
    EXPECT_EQ(back, std::vector<std::string>{"back"});
}

TEST_F(TextFieldTest, ClosingAFieldThatDoesNotHoldTheKeyboardFiresNothing) {
    field->closeKeyboard();
    auto other = place(*scene, TextField::create(), "Other", {100, 300, 520, 60});
    other->openKeyboard();
    field->closeKeyboard();
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_TRUE(other->hasKeyboard());

    field->openKeyboard(); // takes it from the other field
    field->openKeyboard(); // holds it already: nothing new
    EXPECT_FALSE(other->hasKeyboard());
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"attach"});
    field->removeFromParent(); // leaving the scene gives the keyboard back
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"attach", "detach "}));
    EXPECT_EQ(engine::InputDispatcher::instance().getKeyboardHolder(), nullptr);
}

TEST_F(TextFieldTest, TheInsertionCallbackComesFirstAndMayEditTheText) {
    // The coupon field: past 20 bytes the text is cut to 20 before each insertion goes ahead.
    recorder.cutTo = 20;
    field->setText("ABCDEFGHIJKLMNOPQRST");
    field->openKeyboard();
    type("U");
    EXPECT_EQ(field->getText(), "ABCDEFGHIJKLMNOPQRSTU");
    type("V");
    EXPECT_EQ(field->getText(), "ABCDEFGHIJKLMNOPQRSTV");
    recorder.refuse = true;
    type("W");
    EXPECT_EQ(field->getText(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(TextFieldTest, TypedTextIsCleanedAndLimitedAtCharacterBoundaries) {
    struct Case {
        const char* what;
        std::size_t limit;
        engine::LengthUnit unit;
        std::string start, typed, result;
    };
    const Case cases[] = {
        {"no limit", 0, engine::LengthUnit::Characters, "a", "\xea\xb0\x80\xeb\x82\x98", "a\xea\xb0\x80\xeb\x82\x98"},
        {"characters", 3, engine::LengthUnit::Characters, "a", "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4",
         "a\xea\xb0\x80\xeb\x82\x98"},
        {"bytes never split a character", 5, engine::LengthUnit::Bytes, "a", "\xea\xb0\x80\xeb\x82\x98",
         "a\xea\xb0\x80"},
        {"full", 1, engine::LengthUnit::Characters, "a", "b", "a"},
        {"line breaks become spaces", 0, engine::LengthUnit::Characters, "", "one\r\ntwo\tthree", "one two three"},
        {"invalid bytes become a replacement", 0, engine::LengthUnit::Characters, "", "x\xff", "x\xef\xbf\xbd"},
    };
    field->openKeyboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setMaxLength(c.limit, c.unit);
        field->setText(c.start);
        type(c.typed);
        EXPECT_EQ(field->getText(), c.result);
    }
}

TEST_F(TextFieldTest, BackspaceDeletesAWholeCharacterAndNothingOnAnEmptyField) {
    field->openKeyboard();
    type("a\xed\x95\x9c"); // a, then a Korean syllable
    key(Key::Backspace);
    EXPECT_EQ(field->getText(), "a");
    key(Key::Backspace);
    key(Key::Backspace);
    EXPECT_EQ(field->getText(), "");
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"attach", "insert a\xed\x95\x9c", "delete \xed\x95\x9c", "delete a"}));
}

TEST_F(TextFieldTest, ACompositionShowsUntilCommittedAndOwnsTheEditingKeys) {
    field->openKeyboard();
    input().textEditing("\xe3\x84\xb1", 1); // a jamo being composed
    EXPECT_EQ(field->getComposition(), "\xe3\x84\xb1");
    EXPECT_EQ(field->getText(), "");
    key(Key::Backspace); // the input method's, not the field's
    key(Key::Enter);
    EXPECT_TRUE(field->hasKeyboard());
    type("\xea\xb0\x80"); // committed
    input().textEditing("", 0);
    EXPECT_EQ(field->getText(), "\xea\xb0\x80");
    EXPECT_FALSE(field->hasComposition());
    key(Key::Enter);
    EXPECT_FALSE(field->hasKeyboard());
}

TEST_F(TextFieldTest, TheCursorBlinksWhileTheFieldHoldsTheKeyboardAndShowsAfterEachKey) {
    field->setCursorEnabled(true);
    EXPECT_FALSE(field->isCursorShown());
    field->openKeyboard();
    EXPECT_TRUE(field->isCursorShown());
    frames(36); // 0.6 s
    EXPECT_FALSE(field->isCursorShown());
    type("a");
    EXPECT_TRUE(field->isCursorShown());
    frames(66); // 1.1 s: through a whole blink
    EXPECT_TRUE(field->isCursorShown());
    field->closeKeyboard();
    EXPECT_FALSE(field->isCursorShown());
}

TEST_F(TextFieldTest, AButtonTapMayCloseTheKeyboardBeforeItActs) {
    // The chat's pattern: any button first takes the keyboard back, which sends the typed line.
    auto send = place(*scene, engine::Button::create(), "Button_Show_Full", {100, 300, 200, 100});
    send->setClickCallback([&](engine::Widget&) {
        field->closeKeyboard();
        recorder.heard.push_back("button");
    });
    field->openKeyboard();
    type("hello");
    tap({150, 350});
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"attach", "insert hello", "detach hello", "button"}));
}

} // namespace
// What a field draws is as wide as its box exactly while the text and the cursor fit inside it.
TEST_F(TextFieldTest, AShrinkingFieldFitsLongTextWithTheCursorWhereASlidingOneWouldLoseItsStart) {
    const float box = field->getContentSize().width;
    field->setCursorEnabled(true);
    field->setFontSize(40.f);
    field->setText(std::string(18, 'W'));
    ASSERT_GT(field->drawBounds().size.width, box) << "too long for the box at its own size";
    field->setShrinkToFit(true);
    EXPECT_EQ(field->drawBounds().size.width, box);
    field->openKeyboard();
    type("W");
    EXPECT_EQ(field->drawBounds().size.width, box) << "typing goes on shrinking";
    // Text that fits keeps the field's own size, and a narrower shown width shrinks it further.
    field->setText("Wob");
    EXPECT_EQ(field->drawBounds().size.width, box);
    field->setMaxLineWidth(box / 4);
    field->setText(std::string(6, 'W'));
    EXPECT_EQ(field->drawBounds().size.width, box);
}

} // namespace uitest
