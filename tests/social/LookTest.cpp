// Every state of the chat, options, gift box and help layouts built at a short and a tall window in English and
// Korean, and drawn into <build>/social-look/ for a person to look at.
#include "../screens/ScreenKitFixture.h"

#include "Online/KZSdkBoxPlayManager.h"
#include "Screens/ChatLayer.h"
#include "Screens/GiftLayer.h"
#include "Screens/OptionLayer.h"
#include "Screens/ScreenKit.h"
#include "engine/LayoutLoader.h"
#include "engine/Text.h"
#include "engine/TextField.h"
#include "plugins/GameServices.h"

#include <fmt/format.h>

namespace {

// One window size and language, the parameter of every test below. The tag, such as 540x960-en,
// ends each picture's name and, slightly changed, the test's name.
struct Look {
    int width;
    int height;
    int language;
    std::string tag() const {
        return fmt::format("{}x{}-{}", width, height, language == KZTextManager::kKorean ? "ko" : "en");
    }
};

class SocialLookTest : public ScreenKitFixture, public testing::WithParamInterface<Look> {
protected:
    // The base SetUp is not called here; startScene is given the size of this parameter instead.
    void SetUp() override {
        const Look& look = GetParam();
        engine::SettingsStore::shared().setBool("SAVE_SHOW_CHAT_HELP", true);
        engine::SettingsStore::shared().setBool("SAVE_SHOW_OPTION", true);
        KZTextManager::getInstance().setLanguage(look.language);
        // The look's size is doubled for the scene: 540x960 starts a 1080x1920 window.
        startScene(look.width * 2, look.height * 2);
        auto& data = DataManager::getInstance();
        data.uid = "MINE11";
        data.nickName = look.language == KZTextManager::kKorean ? "\xec\xa1\xb0\xeb\xb9\x84" : "Zorbmaster";
        // With two renames behind the player, the next one is priced in jewels.
        data.renameCount = 2;
    }

    // Half a second of game time passes before the picture is taken, so a state is drawn after it
    // has had time to settle. The state comes first in the name, as in chat-open-540x960-en.
    void shot(const std::string& state) {
        run(0.5);
        SceneFixture::shoot("social-look", state + "-" + GetParam().tag());
    }
};

// One walk through the chat's states, where each picture starts from what the step before left.
// The full view and the room list are therefore switched off again before the next state is
// opened. The body checks no values; its result is the pictures.
TEST_P(SocialLookTest, Chat) {
    auto chat = ChatLayer::create();
    mainLayer->addChild(chat, 991, ChatLayer::kName);
    chat->setShow();
    shot("chat-closed");
    tap(*chat, "Button_First");
    const bool korean = GetParam().language == KZTextManager::kKorean;
    // Each line is a six-character id, one digit, the name in brackets and then the message. The
    // third carries MINE11, the uid set in SetUp, so it is the player's own. The last is long
    // enough to need cutting.
    const char* lines[] = {
        "OTHER11[Bob] hello everyone!", "ABCDEF3[Cy] my grade 12 jelly finally merged", "MINE112[Zorbmaster] nice",
        "QWERTY5[\xeb\xb0\x95\xec\x82\xac] \xec\x95\x88\xeb\x85\x95\xed\x95\x98\xec\x84\xb8\xec\x9a\x94",
        "ZXCVBN6[Long] a very long message that goes on and on and on well past the width of the"
        " screen so that we see how it is cut"};
    for (const char* line : lines)
        chat->refreshRoom(line);
    chat->findDescendant<engine::TextField>("TextField")->insertText(korean ? "\xec\x95\x88\xeb\x85\x95" : "hi all");
    shot("chat-open");
    tap(*chat, "Button_Show_Block");
    shot("chat-block");
    chat->show(false);
    shot("chat-collapsed");
    chat->showChatFull(true);
    shot("chat-full");
    chat->showChatFull(false);
    chat->showRoom(true);
    shot("chat-rooms");
    chat->showRoom(false);
    chat->showHelp(true);
    shot("chat-help");
}

TEST_P(SocialLookTest, Options) {
    auto options = OptionLayer::create();
    mainLayer->addChild(options, 999, OptionLayer::kName);
    options->show(true, false);
    shot("options");
    tap(*options, "Button_Rename");
    options->findDescendant<engine::TextField>("TextField")->insertText("NewName");
    shot("options-rename");
}

TEST_P(SocialLookTest, GiftBox) {
    auto& data = DataManager::getInstance();
    // The switch is set before the box is shown because the coupon button follows it at that
    // moment, and the button is tapped further down.
    data.couponEnabled = true;
    auto gifts = GiftLayer::create();
    mainLayer->addChild(gifts, 999, GiftLayer::kName);
    gifts->showGiftbox(true);
    shot("gift-empty");
    // The fields are id, title, kind and amount. Five gifts are one more than the list's least
    // height holds, and the amounts run from one digit to six to show how the rows cope with the
    // width.
    data.giftList = {{"AAAA", "Welcome gift", 1, 150},
                     {"BBBB", "Event", 2, 30},
                     {"CCCC", "Weekend bonus", 3, 250000},
                     {"DDDD", "\xec\x84\xa0\xeb\xac\xbc", 1, 999999},
                     {"EEEE", "Fifth", 2, 5}};
    // The list was changed after the first showing, so the box is shown again to build its rows.
    gifts->showGiftbox(true);
    shot("gift-list");
    tap(*gifts, "Button_Code");
    gifts->findDescendant<engine::TextField>("TextField")->insertText("4ABC1234");
    shot("gift-coupon");
}

TEST_P(SocialLookTest, HelpPages) {
    // The pages as the main scene fills them.
    auto help = engine::LayoutLoader::load("1.Layer/Help/Help.csb");
    mainLayer->addChild(help, 1003);
    const auto& texts = KZTextManager::getInstance();
    for (int n = 0; n < 5; ++n) {
        auto& box = screens::need(screens::need(*help, fmt::format("Panel_{}", n)), "box");
        auto& title = screens::need<engine::Text>(box, "Text_0");
        // Page n takes its title from HELP_n_0 and its body from HELP_n_1.
        texts.setTextStringForKey(title, fmt::format("HELP_{}_0", n));
        auto body = std::make_shared<engine::Text>();
        body->setFontSize(28);
        body->setLineHeight(56);
        // The width leaves 50 on each side of the box; the height of 0 lets the text grow by as
        // many lines as it needs.
        body->setDimensions({box.getContentSize().width - 100.f, 0.f});
        // Anchored at its top left corner, the body hangs from a fixed point 46 below the title's
        // position and grows downwards, whatever its length in either language.
        body->setAnchorPoint({0.f, 1.f});
        body->setPosition(50.f, title.getPositionY() - 46.f);
        texts.setTextStringForKey(*body, fmt::format("HELP_{}_1", n));
        box.addChild(body);
    }
    shot("help");
}

TEST_P(SocialLookTest, Leaderboards) {
    auto& services = plugins::GameServices::instance();
    services.setLook(KZSdkBoxPlayManager::leaderboardLook());
    services.showAllLeaderboards();
    shot("leaderboards");
    // The services are shared by all tests in the process, so the overlay is closed here and not
    // left for the next one.
    services.closeLeaderboards();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SocialLookTest,
                         testing::Values(Look{540, 960, KZTextManager::kEnglish},
                                         Look{540, 1170, KZTextManager::kEnglish},
                                         Look{540, 960, KZTextManager::kKorean},
                                         Look{540, 1170, KZTextManager::kKorean}),
                         [](const testing::TestParamInfo<Look>& param) {
                             // Test names may hold only letters, digits and underscores, so
                             // 540x960-en becomes 540x960_en.
                             std::string tag = param.param.tag();
                             std::replace(tag.begin(), tag.end(), '-', '_');
                             return tag;
                         });

} // namespace
