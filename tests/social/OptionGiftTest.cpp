// The options' rename and the gift box screen, as a player uses them: what each rename asks and charges, the cut of
// typed names and codes, and the rows of the box, which a take removes at once.
#include "../screens/ScreenKitFixture.h"

#include "Screens/GiftLayer.h"
#include "Screens/OptionLayer.h"
#include "Services/KZPopupLayer.h"
#include "Services/KZUtilManager.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextField.h"

#include <string>
#include <vector>

namespace {

TEST(TypedText, IsCutAtWholeCharacters) {
    // Each of these letters takes three bytes, so the six make exactly 18. With "a" in front they
    // make 19, the limit falls inside the last letter, and the cut goes back to 16 bytes.
    const std::string korean6 = "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80";
    const struct {
        std::string text;
        std::size_t bytes;
        std::string cut;
    } cases[] = {
        {"a" + korean6, 18, "a" + korean6.substr(0, 15)},
        {korean6, 18, korean6},
        {std::string(25, 'x'), 20, std::string(20, 'x')},
        {"abc", 18, "abc"},
        {"\x80\x80\x80", 2, ""}, // no character starts within the bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptionLayer::cutWhole(c.text, c.bytes), c.cut) << c.text;
}

TEST(GiftBox, CodesAndHeights) {
    // A code that starts with 4 loses its last four characters: 41234567 becomes 4123, and 4ABC,
    // being only four long, becomes empty. One with fewer than four characters, such as 42, stays
    // whole, and so does a code with another first digit.
    EXPECT_EQ(GiftLayer::couponCode("41234567"), "4123");
    EXPECT_EQ(GiftLayer::couponCode("12345678"), "12345678");
    EXPECT_EQ(GiftLayer::couponCode("42"), "42");
    EXPECT_EQ(GiftLayer::couponCode("4ABC"), "");
    // Four characters, not four bytes.
    EXPECT_EQ(GiftLayer::couponCode("4JELLY\xec\xbf\xa0\xed\x8f\xb0"
                                    "12"),
              "4JELLY");
    // Seven bytes but only three characters, so nothing is dropped.
    EXPECT_EQ(GiftLayer::couponCode("4\xea\xb0\x80\xea\xb0\x80"), "4\xea\xb0\x80\xea\xb0\x80");
    // A row takes 180 and the list 40 more, but never less than 760. Four rows reach that exactly
    // (4 * 180 + 40), five need 940 and thirty 5440.
    for (const auto& [n, h] : {std::pair{0, 760.f}, std::pair{4, 760.f}, std::pair{5, 940.f}, std::pair{30, 5440.f}})
        EXPECT_EQ(GiftLayer::innerHeight(n), h) << n;
}

class OptionLayerTest : public ScreenKitFixture {
protected:
    void SetUp() override {
        // The base goes first, since mainLayer is needed below.
        ScreenKitFixture::SetUp();
        auto& data = DataManager::getInstance();
        data.uid = "MINE11";
        data.nickName = "Old";
        engine::SettingsStore::shared().setBool("SAVE_SHOW_OPTION", true);
        options = OptionLayer::create();
        mainLayer->addChild(options, 999, OptionLayer::kName);
        options->show(true, false);
    }
    void TearDown() override {
        // A popup left open by a test is closed before the layer is let go and the base tears down
        // the rest.
        if (!openPopupKey().empty())
            KZUtilManager::getInstance().closePopup(1);
        options = nullptr;
        ScreenKitFixture::TearDown();
    }

    engine::TextField& field() const { return *options->findDescendant<engine::TextField>("TextField"); }

    // Opening the rename empties the field, so the text typed here becomes the whole name and is
    // not added to the old one.
    void typeName(const std::string& text) {
        tap(*options, "Button_Rename");
        field().insertText(text);
    }

    std::shared_ptr<OptionLayer> options;
};

TEST_F(OptionLayerTest, EachRenameAsksItsPriceAndIsChargedOnceTaken) {
    auto& data = DataManager::getInstance();
    data.jewel = 30;
    // The balance is 30 jewels in each case: the first rename asks for no jewels, the second asks
    // for some, and the third costs more than the player has.
    const struct {
        int renames;
        const char* popup;
    } cases[] = {{0, "POPUP_YES_RENAME"}, {1, "POPUP_YES_RENAME_JEWEL"}, {2, "POPUP_OK_NO_JEWEL_RENAME"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renames);
        data.renameCount = c.renames;
        typeName("New");
        EXPECT_TRUE(shown(*options, "Panel_Rename"));
        tap(*options, "Button_Change");
        EXPECT_FALSE(shown(*options, "Panel_Rename"));
        run(0.3);
        EXPECT_EQ(openPopupKey(), c.popup);
        // Nothing is renamed before the popup is answered, so the field already shows the stored
        // name again.
        EXPECT_EQ(field().getText(), "Old");
        KZUtilManager::getInstance().closePopup(3);
    }

    data.renameCount = 1;
    data.nickName = "New"; // as the server's answer stored it
    // The charge goes by the count before this rename: at 1 it takes 20 of the 30 jewels, and only
    // then is the count 2, which is also saved under C/c.
    options->setRenameOK();
    EXPECT_EQ(data.renameCount, 2);
    EXPECT_DOUBLE_EQ(data.jewel, 10);
    EXPECT_EQ(record.number("C/c"), 2);
    EXPECT_EQ(field().getText(), "New");
    run(0.3);
    EXPECT_EQ(openPopupKey(), "POPUP_OK_OPTION_RENAME_OK");
}

TEST_F(OptionLayerTest, CancelOrAnEmptyNameAsksNothingAndAFailedRenameChargesNothing) {
    typeName("Other");
    tap(*options, "Button_Cancel");
    run(0.3);
    EXPECT_EQ(openPopupKey(), "");
    EXPECT_EQ(field().getText(), "Old");

    tap(*options, "Button_Rename");
    // Closing the keyboard on the empty field ends the entry without a question, just as Cancel
    // does.
    field().closeKeyboard(); // the keyboard's own return
    run(0.3);
    EXPECT_EQ(openPopupKey(), "");

    auto& data = DataManager::getInstance();
    data.jewel = 100;
    data.renameCount = 3;
    // The count and the jewels change only in setRenameOK, so a refusal has nothing to give back.
    options->setRenameFail();
    run(0.3);
    EXPECT_EQ(openPopupKey(), "POPUP_OK_OPTION_RENAME_FAIL");
    EXPECT_EQ(data.renameCount, 3);
    EXPECT_DOUBLE_EQ(data.jewel, 100);
}

TEST_F(OptionLayerTest, ANameHoldsEighteenBytesWhateverEachInsertionBrings) {
    const std::string korean = "\xea\xb0\x80";
    auto times = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    // The limit holds for the whole field, not for each insertion. After "abc" there are 15 bytes
    // left, so of seven pasted letters five go in.
    const struct {
        const char* what;
        std::vector<std::string> insertions;
        std::string name;
    } cases[] = {
        // A sixth Korean letter after "a" would make 19 bytes; a Latin letter still fits.
        {"typed one by one", {"a", korean, korean, korean, korean, korean, korean, "b"}, "a" + times(korean, 5) + "b"},
        {"pasted at once", {std::string(700, 'x')}, std::string(18, 'x')},
        {"a paste cut between letters", {"abc", times(korean, 7)}, "abc" + times(korean, 5)},
        {"a full field takes nothing more", {std::string(18, 'x'), "y", korean}, std::string(18, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case opens the rename and cancels it at the end, so none starts with the text of
        // the one before.
        tap(*options, "Button_Rename");
        for (const std::string& text : c.insertions)
            field().insertText(text);
        EXPECT_EQ(field().getText(), c.name);
        tap(*options, "Button_Cancel");
    }
}

class GiftLayerTest : public ScreenKitFixture {
protected:
    void SetUp() override {
        ScreenKitFixture::SetUp();
        // The box is created but not shown, because showGiftbox builds the rows from the data each
        // test sets first.
        gifts = GiftLayer::create();
        mainLayer->addChild(gifts, 999, GiftLayer::kName);
    }
    void TearDown() override {
        if (!openPopupKey().empty())
            KZUtilManager::getInstance().closePopup(1);
        gifts = nullptr;
        ScreenKitFixture::TearDown();
    }
    engine::ScrollView& list() const { return *gifts->findDescendant<engine::ScrollView>("ScrollView"); }

    std::shared_ptr<GiftLayer> gifts;
};

TEST_F(GiftLayerTest, RowsComeFromTheListNewestOnTopAndATakenGiftGoesAtOnce) {
    auto& data = DataManager::getInstance();
    data.giftList = {{"AAAA", "First", 1, 10}, {"BBBB", "Second", 2, 5}, {"CCCC", "Third", 3, 700}};
    // Taking one gift must set the count to 2, the length of the list, and not to 6, one less than
    // this stale number.
    data.giftCount = 7; // more than the list holds
    gifts->showGiftbox(true);
    ASSERT_EQ(list().getChildren().size(), 3u);
    const float h = GiftLayer::innerHeight(3);
    // Rows are named by their index in the list and the last one lies on top. With h at 760,
    // Panel_2 sits at 740 and Panel_0 two rows of 180 lower, at 380.
    EXPECT_EQ(list().getChildByName("Panel_2")->getPositionY(), h - 20);
    EXPECT_EQ(list().getChildByName("Panel_0")->getPositionY(), h - 380);
    EXPECT_EQ(list().getChildByName("Panel_0")->findDescendant<engine::Text>("Text_1")->getString(), "Jewels +10");

    tap(*gifts, "Button_Gift_0");
    EXPECT_DOUBLE_EQ(data.jewel, 10);
    EXPECT_EQ(data.giftList.size(), 2u);
    EXPECT_EQ(data.giftCount, 2);
    run(0.3);
    EXPECT_EQ(openPopupKey(), "POPUP_OK_GIFT_GET_OK");
    KZUtilManager::getInstance().closePopup(1);
    EXPECT_EQ(list().getChildren().size(), 2u);
    // The rows are renumbered after a take, so the same button name now means BBBB. It is of kind
    // 2, so the force grows by 5 and the jewels stay at 10.
    tap(*gifts, "Button_Gift_0"); // the row that is now first: the force
    EXPECT_DOUBLE_EQ(data.jewel, 10);
    EXPECT_DOUBLE_EQ(data.force, 5);
    run(0.3);
    KZUtilManager::getInstance().closePopup(1);

    tap(*gifts, "Button_Gift_All");
    EXPECT_TRUE(data.giftList.empty());
    run(0.3);
    EXPECT_EQ(openPopupKey(), "POPUP_OK_GIFT_GET_OK_ALL");
    KZUtilManager::getInstance().closePopup(1);
    // Once everything is taken the box does not stay open; it has to be shown again to see its
    // empty state.
    EXPECT_FALSE(shown(*gifts, "GiftLayer"));
    gifts->showGiftbox(true);
    EXPECT_TRUE(shown(*gifts, "Text_Empty"));
    EXPECT_FALSE(shown(*gifts, "Button_Gift_All"));
}

TEST_F(GiftLayerTest, TheCouponButtonFollowsTheServerSwitchAndAnEmptyCodeAsksNothing) {
    auto& data = DataManager::getInstance();
    data.couponEnabled = false;
    gifts->showGiftbox(true);
    EXPECT_FALSE(shown(*gifts, "Button_Code"));
    data.couponEnabled = true;
    // The switch is read when the box is shown, so a change reaches the button only through a new
    // showing.
    gifts->showGiftbox(true);
    tap(*gifts, "Button_Code");
    EXPECT_TRUE(shown(*gifts, "Panel_Code"));
    auto& field = *gifts->findDescendant<engine::TextField>("TextField");
    EXPECT_TRUE(field.hasKeyboard());
    // The coupon field holds 20 bytes: one of the 21 digits is dropped, and the 8 after them finds
    // no room.
    field.insertText(std::string(21, '7'));
    field.insertText("8");
    EXPECT_EQ(field.getText(), std::string(20, '7'));
    // Seven Korean letters are 21 bytes: the cut keeps six whole ones, never two bytes of the seventh.
    std::string korean7;
    for (int i = 0; i < 7; ++i)
        korean7 += "\xea\xb0\x80";
    field.setText({});
    field.insertText(korean7);
    EXPECT_EQ(field.getText(), korean7.substr(0, 18));
    // Six letters fill 18 of the 20 bytes, so a one-byte digit still fits where another Korean
    // letter would not.
    field.insertText("9");
    EXPECT_EQ(field.getText(), korean7.substr(0, 18) + "9");
    field.setText({});
    tap(*gifts, "Button_Code_OK");
    // No request is left waiting for an answer, and the button that opens the code panel can still
    // be used.
    EXPECT_FALSE(data.couponPending);
    EXPECT_TRUE(gifts->findDescendant<engine::Button>("Button_Code")->isEnabled());
}

} // namespace
