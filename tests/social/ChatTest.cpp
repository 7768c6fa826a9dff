// The chat: what a received value gives (or that it is dropped), and the bar as a player uses it: joining, the
// lines in the list, blocked senders, the block buttons and the ban popups.
#include "../screens/ScreenKitFixture.h"

#include "Scenes/GameScene.h"
#include "Screens/ChatLayer.h"
#include "Services/KZPopupLayer.h"
#include "Services/KZUtilManager.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

#include <optional>
#include <string>

namespace {

// A line is six characters of id, one colour digit from 0 to 6, then the name in brackets and the
// text. In "ABC1233[Zorb] hello" the id is characters 0 to 5, the colour is the 3 at index 6, and
// what is shown starts at the bracket at index 7.
TEST(ChatLine, ReadsTheSenderColourAndNameOrDropsWhatIsNoLine) {
    // The last four fields are not read when valid is false. The case with a zero byte gives its
    // length of 15, since a string built from the bare literal would end at that byte; it also
    // shows that bytes which are not valid UTF-8 pass through unchanged.
    const struct {
        std::string line;
        bool valid;
        std::string id;
        int colour;
        std::string name;
        std::string shown;
    } cases[] = {
        {"ABC1233[Zorb] hello", true, "ABC123", 3, "Zorb", "[Zorb] hello"},
        // The name runs to the last bracket of the whole line.
        {"ABC1231[Zorb] a]b", true, "ABC123", 1, "Zorb] a", "[Zorb] a]b"},
        {"ABC1230[] ", true, "ABC123", 0, "", "[] "},
        {"ABC1236[\xea\xb0\x80] \xeb\x82\x98", true, "ABC123", 6, "\xea\xb0\x80", "[\xea\xb0\x80] \xeb\x82\x98"},
        {"", false, "", 0, "", ""},
        {"ABC123", false, "", 0, "", ""},
        {"ABC1231[", false, "", 0, "", ""},
        {"ABC1231[Zorb hello", false, "", 0, "", ""}, // no closing bracket
        {"ABC1237[Zorb] hi", false, "", 0, "", ""},   // no such colour
        {"ABC123x[Zorb] hi", false, "", 0, "", ""},   // no colour at all
        {"ABC12312[Zorb] hi", false, "", 0, "", ""},  // colour 12
        {"]]]]]]]]]]", false, "", 0, "", ""},
        {std::string("ABC1232[a\0b] \xff\xfe", 15), true, "ABC123", 2, std::string("a\0b", 3),
         std::string("[a\0b] \xff\xfe", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto line = ChatLayer::parseLine(c.line);
        // Stops the test on a mismatch, so the fields below are not read from an empty optional.
        ASSERT_EQ(line.has_value(), c.valid);
        if (!line)
            continue;
        EXPECT_EQ(line->id, c.id);
        EXPECT_EQ(line->colour, c.colour);
        EXPECT_EQ(line->name, c.name);
        EXPECT_EQ(line->shown, c.shown);
    }
}

// Percent signs in name and text must go through as they are, not as a format. The name is left
// unchecked: the last bracket of the line belongs to "[x]", so it reads back as "100%]] %s %d [x",
// longer than what was sent.
TEST(ChatLine, WhatIsSentReadsBack) {
    const std::string sent = ChatLayer::formatLine("QWE789", 4, "100%]", "%s %d [x]");
    EXPECT_EQ(sent, "QWE7894[100%]] %s %d [x]");
    const auto line = ChatLayer::parseLine(sent);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->id, "QWE789");
    EXPECT_EQ(line->colour, 4);
}

// Puts a real chat layer into the screen kit's main layer, in the state before joining. Received
// lines are handed straight to refreshRoom, so no server takes part.
class ChatLayerTest : public ScreenKitFixture {
protected:
    void SetUp() override {
        ScreenKitFixture::SetUp();
        auto& data = DataManager::getInstance();
        // Six characters, as the line format asks of an id; a line starting with "MINE11" is
        // therefore the player's own.
        data.uid = "MINE11";
        data.nickName = "Me";
        data.serverDate = 20260314;
        // The settings are stored before the layer is created and shown. The tests then tap
        // Button_First and go on without closing a help panel first.
        engine::SettingsStore::shared().setBool("SAVE_SHOW_CHAT_HELP", true);
        engine::SettingsStore::shared().setBool("SAVE_SHOW_CHAT", true);
        chat = ChatLayer::create();
        mainLayer->addChild(chat, 991, ChatLayer::kName);
        chat->setShow();
    }

    // The popup layer is reached through a singleton, so a popup left open by a failed test is
    // closed here. The chat is let go before the base class takes its screens down.
    void TearDown() override {
        if (auto popups = KZUtilManager::getInstance().findPopupLayer(); popups && popups->isPopupOpen())
            KZUtilManager::getInstance().closePopup(1);
        chat = nullptr;
        ScreenKitFixture::TearDown();
    }

    // The popup's key once it has had the time to open.
    std::string openPopup() {
        run(0.3);
        return openPopupKey();
    }

    // k counts the lines in the list from 0; dropped lines take no number. Of the five lines
    // received in the first test below, the fifth is line(1).
    std::shared_ptr<engine::Text> line(int k) const {
        return chat->findDescendant("ScrollView")->findDescendant<engine::Text>("Text_" + std::to_string(k));
    }

    std::shared_ptr<ChatLayer> chat;
};

TEST_F(ChatLayerTest, LinesShowOnlyOnceJoinedAndNeverFromBlockedSenders) {
    // This line is well formed and its sender is not blocked, so being outside the room is the one
    // reason for dropping it. The count of 0 after joining shows that it was not kept for later
    // either.
    chat->refreshRoom("OTHER11[Bob] before joining");
    tap(*chat, "Button_First");
    EXPECT_FALSE(chat->notJoined);
    EXPECT_TRUE(chat->barShown);
    EXPECT_TRUE(shown(*chat, "Panel_On"));
    EXPECT_EQ(DataManager::getInstance().chatDate, 20260314);
    EXPECT_EQ(chat->chatLineCount, 0);

    auto& data = DataManager::getInstance();
    // Either list is enough to drop a line: BADID1 writes under a name that is not blocked, and
    // Troll under an id that is not. With "garbage" dropped as well, two of the five lines remain.
    data.blockIdList = {"BADID1"};
    data.blockNameList = {"Troll"};
    for (const char* received :
         {"OTHER12[Bob] hi", "BADID13[Nice] blocked by id", "GOODID4[Troll] by name", "garbage", "OTHER15[Zed] bye"})
        chat->refreshRoom(received);
    EXPECT_EQ(chat->chatLineCount, 2);
    EXPECT_EQ(line(0)->getString(), "[Bob] hi");
    EXPECT_EQ(line(1)->getString(), "[Zed] bye");
    EXPECT_EQ(line(1)->getTextColor(), engine::Color4B(ChatLayer::colourOf(5)));

    tap(*chat, "Button_Show_Exit");
    EXPECT_TRUE(chat->notJoined);
    chat->refreshRoom("OTHER12[Bob] after leaving");
    // The count was 2 before leaving, so 0 means both that leaving empties the list and that the
    // late line was refused.
    EXPECT_EQ(chat->chatLineCount, 0);
}

TEST_F(ChatLayerTest, AVeryLongLineShowsABoundedLabel) {
    tap(*chat, "Button_First");
    chat->refreshRoom("OTHER12[Bob] " + std::string(1'000'000, 'x'));
    // 0xEA opens a three-byte UTF-8 character, and here no byte ever completes one. The cut has to
    // cope with that and still keep the label within 160, counted in bytes.
    chat->refreshRoom("OTHER12[Bob] " + std::string(400'000, '\xea'));
    ASSERT_EQ(chat->chatLineCount, 2);
    EXPECT_LE(line(0)->getString().size(), 160u);
    EXPECT_LE(line(1)->getString().size(), 160u);
    run(kFrame); // and draws
}

TEST_F(ChatLayerTest, BlockButtonsShowOnOthersLinesAndABlockedPlayerIsRefused) {
    tap(*chat, "Button_First");
    chat->refreshRoom("MINE112[Me] my own");
    chat->refreshRoom("OTHER12[Bob] theirs");
    tap(*chat, "Button_Show_Block");
    EXPECT_TRUE(chat->blockButtonsShown);
    // The player's own line has a block button too, but hidden, so code that looks it up by tag
    // finds a node on both lines.
    EXPECT_FALSE(line(0)->getChildByTag(ChatLayer::kBlockButtonTag)->isVisible());
    auto block = std::dynamic_pointer_cast<engine::Button>(line(1)->getChildByTag(ChatLayer::kBlockButtonTag));
    ASSERT_TRUE(block && block->isVisible());
    EXPECT_EQ(block->getName(), "Button_Block_OTHER1_Bob");

    tap(*line(1), "Button_Block_OTHER1_Bob");
    // The target's id and name are stored by the tap itself, before the player has answered the
    // question in the popup.
    EXPECT_EQ(DataManager::getInstance().blockTargetId, "OTHER1");
    EXPECT_EQ(DataManager::getInstance().blockTargetName, "Bob");
    EXPECT_EQ(openPopup(), "POPUP_YES_BLOCK_NAME");
    KZUtilManager::getInstance().closePopup(3);

    // Stands in for a block that has already happened; the id alone is enough for the refusal. The
    // refused tap disables the button for a moment, and it must work again 0.8 seconds later.
    DataManager::getInstance().blockIdList.push_back("OTHER1");
    tap(*line(1), "Button_Block_OTHER1_Bob");
    EXPECT_FALSE(block->isEnabled());
    EXPECT_EQ(openPopup(), "POPUP_OK_BLOCK_FAIL_SAME");
    KZUtilManager::getInstance().closePopup(1);
    run(0.5);
    EXPECT_TRUE(block->isEnabled());
}

TEST_F(ChatLayerTest, TheHelpAndTheRoomChoiceDrawAboveTheTopBar) {
    tap(*chat, "Button_First");
    EXPECT_EQ(chat->getLocalZOrder(), GameScene::kZChat);
    // Each closing button is named after the one that opens its panel, as in Button_Help_Close.
    // The whole chat layer is raised while a panel is open and has to come back to its old order.
    for (const char* panel : {"Button_Help", "Button_Select"}) {
        SCOPED_TRACE(panel);
        tap(*chat, panel);
        EXPECT_GT(chat->getLocalZOrder(), GameScene::kZTopBar);
        tap(*chat, std::string(panel) + "_Close");
        EXPECT_EQ(chat->getLocalZOrder(), GameScene::kZChat);
    }
}

TEST_F(ChatLayerTest, AWarnedPlayerIsToldOnceAndJoinsWithTheNextTap) {
    auto& data = DataManager::getInstance();
    data.chatBanned = true;
    data.chatBanLevel = 0;
    tap(*chat, "Button_First");
    EXPECT_TRUE(chat->notJoined);
    // The first tap records the start time and shows the warning instead of joining. chatBanned is
    // not reset by the test, yet the second tap joins, so a level 0 ban costs one tap.
    EXPECT_NE(data.chatBanStartTime, kUnsetTime);
    EXPECT_EQ(openPopup(), "POPUP_OK_BLOCK_0");
    KZUtilManager::getInstance().closePopup(1);
    tap(*chat, "Button_First");
    EXPECT_FALSE(chat->notJoined);
}

TEST_F(ChatLayerTest, ABanOfDaysOrForEverKeepsThePlayerOut) {
    auto& data = DataManager::getInstance();
    // Level 3 gives the popup for a number of days and level 9 the one for ever. The popup is
    // closed at the end of each round so that the next tap reaches the chat.
    for (const auto& [level, key] : {std::pair{3, "POPUP_OK_BLOCK_N"}, std::pair{9, "POPUP_OK_BLOCK_9"}}) {
        data.chatBanned = true;
        data.chatBanLevel = level;
        tap(*chat, "Button_First");
        EXPECT_TRUE(chat->notJoined);
        EXPECT_EQ(openPopup(), key);
        KZUtilManager::getInstance().closePopup(1);
    }
}

} // namespace
