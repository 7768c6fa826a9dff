// Four small services of the main screen: the operators' notices running through a strip above the board, the help
// pages that pause the game while shown, the dark and silent screen saver that a double tap removes, and the glow
// and countdown of the event sale's button. Notices are written by operators: an empty list shows nothing, and a
// notice of any shape is shown without reading past its text or the colour table.
#include "Scenes/GameScene.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/NodeLookup.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Sequence;

constexpr const char* kCommentLayout = "0.Node/Comment/Comment.csb";
constexpr const char* kHelpLayout = "1.Layer/Help/Help.csb";
constexpr const char* kHelpName = "HelpLayer";
constexpr const char* kFont = "6.Font/NanumSquareRegular.ttf";
constexpr const char* kScreenSaverCount = "SAVE_SCREEN_SAVER";

// A turn is exactly the still time plus the slide, 5 + 10 = 15 seconds, so one notice has just run
// out when the next is set; change the three together.
constexpr float kNoticeSeconds = 15.f;
constexpr float kNoticeStill = 5.f;
constexpr float kNoticeSlide = 10.f;
// A notice leaves by the strip's whole width.
constexpr float kNoticeSlideDistance = 1080.f;
constexpr int kStoreNoticeTag = 99999;
// The one hour in which a dated notice shows: "YYYY-MM-DD HH".
constexpr std::size_t kDatedKeyLength = 13;

constexpr std::array<engine::Color3B, 7> kNoticeColours{{
    {0, 255, 12},
    {255, 255, 255},
    {246, 255, 0},
    {255, 0, 168},
    {231, 72, 255},
    {0, 204, 255},
    {255, 0, 84},
}};

constexpr int kHelpPages = 5;
constexpr float kHelpPauseDelay = 0.2f;
constexpr float kHelpBodyFontSize = 28.f;
constexpr float kHelpBodyGap = 46.f;
constexpr float kHelpBodyLineHeight = 56.f;
constexpr float kDesignHeight = 1920.f;
constexpr float kBottomPageRaise = 160.f + 110.f;
constexpr float kBottomPageXWithPackage = 220.f;
constexpr float kBottomPageX = 360.f;

constexpr float kScreenSaverFade = 0.4f;
constexpr float kDoubleTapSeconds = 0.3f;
// The hint's wait, 3 - 0.5 * c, and its fade, 0.6 - 0.1 * c, both reach zero at c = 6; a higher
// limit would make them negative.
constexpr int kScreenSaverHintSteps = 6;

constexpr int kSecondsPerDay = 86400;
constexpr engine::Color3B kLastDayColour{255, 0, 0};
constexpr float kLastDayFontSize = 26.f;
constexpr float kDaysFontSize = 23.f;

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int numberOf(std::string_view digits) {
    int number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// Whether a notice keyed with a date and hour is of this hour; a notice with any other key always shows.
bool showsNow(const Notice& notice, const std::tm& now) {
    const std::string_view key = notice.key;
    if (key.size() != kDatedKeyLength)
        return true;
    // The fixed length makes these offsets valid: "2031-03-07 15" splits into 2031, 03, 07 and 15.
    // The separators are not compared.
    const std::string_view year = key.substr(0, 4), month = key.substr(5, 2), day = key.substr(8, 2),
                           hour = key.substr(11, 2);
    if (!isDigits(year) || !isDigits(month) || !isDigits(day) || !isDigits(hour))
        return false;
    return numberOf(year) == now.tm_year + 1900 && numberOf(month) == now.tm_mon + 1 && numberOf(day) == now.tm_mday &&
           numberOf(hour) == now.tm_hour;
}

// The notice's words and colour: its first character picks the colour, white when it is no digit of the table.
struct NoticeLook {
    std::string words;
    engine::Color3B colour;
};

// The first character is cut off whether or not it picks a colour: "3Hello" gives "Hello" in the
// fourth colour, "9Hello" gives "Hello" in white.
NoticeLook lookOf(const Notice& notice) {
    const std::string& s = notice.text;
    if (s.empty())
        return {{}, engine::Color3B::White};
    const int digit = s[0] - '0';
    // Letters, signs and the bytes of multi-byte characters all fall outside 0 to 6, whether char
    // is signed or not, so the table is read only at a real entry.
    const bool known = digit >= 0 && digit < static_cast<int>(kNoticeColours.size());
    return {s.substr(1), known ? kNoticeColours[static_cast<std::size_t>(digit)] : engine::Color3B::White};
}

// Dated notices are compared in the device's own time zone, on the base time shifted by its
// offset.
std::tm localNow() {
    const auto& data = DataManager::getInstance();
    const auto now = static_cast<std::time_t>(std::trunc(data.getBaseTime() + data.timeOffset));
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

// --- the notice ticker

void GameScene::initComment() {
    auto& root = layoutRoot();
    auto& strip = scenes::need(root, "Node_Comment");
    if (!strip.findDescendant("Panel_Comment"))
        strip.addChild(engine::LayoutLoader::load(kCommentLayout));
    strip.setPositionY(scenes::need(root, "Panel_Main").getContentSize().height);
    strip.setVisible(true);
    auto& panel = scenes::need(strip, "Panel_Comment");
    auto& text = scenes::need<engine::Text>(panel, "Text");
    // The rest places come from the layout, and setCommentText returns the texts to them at each
    // turn, so this has to run before setComment, while no slide has moved the text.
    noticeRest = text.getPosition();
    nextNoticeRest = scenes::need<engine::Text>(text, "Text_0").getPosition();
    auto& button = scenes::need<engine::Button>(panel, "Button_Comment");
    button.setClickCallback([this](engine::Widget& sender) { onClick(sender); });
    auto& label = scenes::need<engine::Text>(button, "Text");
    KZTextManager::getInstance().setTextStringForKey(label, "COMMENT_TEXT");
    label.runAction(engine::RepeatForever::create(Sequence::create(
        {engine::Show::create(), DelayTime::create(0.8f), engine::Hide::create(), DelayTime::create(0.2f)})));
}

// One call plays one round of the notices as a single sequence on the panel, whose last step calls
// this again. With three notices the turns begin at 0, 15 and 30 seconds, and the next round at
// 45.
void GameScene::setComment() {
    auto& data = DataManager::getInstance();
    const std::tm now = localNow();
    // Notices of another hour are erased from the shared list itself, so the indices used from
    // here on, the button's tag included, count only those that remain.
    std::erase_if(data.commentList, [&now](const Notice& notice) { return !showsNow(notice, now); });

    auto& panel = scenes::need(layoutRoot(), "Panel_Comment");
    // A call in the middle of a round must end the old sequence first, or two rounds would change
    // the same text.
    panel.stopAllActions();
    const int count = static_cast<int>(data.commentList.size());
    panel.setVisible(count > 0);
    if (count == 0)
        return; // the next reading of the notices starts the ticker again
    // The first notice is set at once, standing still; the sequence's first step, with no delay
    // before it, sets it again with its slide.
    setCommentText(0, true);
    std::vector<engine::FiniteActionPtr> steps;
    for (int j = 0; j < count; ++j) {
        if (j > 0)
            steps.push_back(DelayTime::create(kNoticeSeconds));
        steps.push_back(CallFunc::create([this, j] { setCommentText(j, false); }));
    }
    steps.push_back(DelayTime::create(kNoticeSeconds));
    steps.push_back(CallFunc::create([this] { setComment(); }));
    panel.runAction(Sequence::create(std::move(steps)));
}

void GameScene::setCommentText(int index, bool first) {
    const auto& list = DataManager::getInstance().commentList;
    if (list.empty())
        return;
    // The list may have become shorter since the round was built; the remainder keeps an old index
    // inside it, so index 4 in a list of three reads entry 1.
    const std::size_t at = static_cast<std::size_t>(index) % list.size();
    const Notice& notice = list[at];
    auto& panel = scenes::need(layoutRoot(), "Panel_Comment");

    auto& text = scenes::need<engine::Text>(panel, "Text");
    // The last slide took the text a strip's width to the left and may still be running when a
    // round restarts early, so it is stopped before the text is put back.
    text.stopAllActions();
    text.setPosition(noticeRest);
    const NoticeLook look = lookOf(notice);
    text.setString(look.words);
    text.setTextColor(engine::Color4B(look.colour));
    if (!first)
        text.runAction(Sequence::create(
            {DelayTime::create(kNoticeStill),
             engine::MoveTo::create(kNoticeSlide, {noticeRest.x - kNoticeSlideDistance, noticeRest.y})}));

    // The following text is a child of the sliding one and travels with it, so it needs no action
    // of its own. The remainder makes the first notice follow the last, and a lone notice follow
    // itself.
    const NoticeLook next = lookOf(list[(at + 1) % list.size()]);
    auto& following = scenes::need<engine::Text>(text, "Text_0");
    following.setString(next.words);
    following.setTextColor(engine::Color4B(next.colour));
    following.setPosition(nextNoticeRest);

    auto& button = scenes::need<engine::Button>(panel, "Button_Comment");
    // A Hide still waiting from the notice before must not strike this one's button. The button
    // goes after five seconds, just as its notice starts to slide.
    button.stopAllActions();
    if (!first)
        button.runAction(Sequence::create({DelayTime::create(kNoticeStill), engine::Hide::create()}));
    if (notice.key == Notice::kStoreKey) {
        button.setTag(kStoreNoticeTag);
        button.setVisible(true);
    } else if (notice.link != Notice::kNoLink && !notice.link.empty()) {
        button.setTag(static_cast<int>(at));
        button.setVisible(true);
    } else {
        button.setVisible(false);
    }
    button.setEnabled(true);
}

// The tag set by setCommentText tells what to open. The store tag is tested before the range
// check, which would otherwise turn it away as no index of the list.
void GameScene::openComment(const engine::Widget& button) {
    const auto& list = DataManager::getInstance().commentList;
    const int tag = button.getTag();
    if (tag == kStoreNoticeTag) {
        KZUtilManager::getInstance().goRating();
        return;
    }
    // The list may have been read again since the button was set: a tag that no longer names a notice opens nothing.
    if (tag < 0 || static_cast<std::size_t>(tag) >= list.size())
        return;
    const Notice& notice = list[static_cast<std::size_t>(tag)];
    if (notice.link != Notice::kNoLink && !notice.link.empty())
        KZUtilManager::getInstance().openUrl(notice.link);
}

// --- the help pages

void GameScene::initHelp() {
    auto overlay = engine::LayoutLoader::load(kHelpLayout);
    overlay->setName(kHelpName);
    overlay->setVisible(false);
    addChild(overlay, kZLevelup);
    auto& data = DataManager::getInstance();
    auto& texts = KZTextManager::getInstance();
    const engine::Size window = engine::Director::instance().getVisibleSize();
    scenes::need(*overlay, "Panel_BG").setContentSize(window);
    auto& panel = scenes::need(*overlay, "Panel");
    panel.setPositionY(data.screenHeight);
    auto& close = scenes::need<engine::Button>(panel, "Button_Top_Info_Close");
    close.setClickCallback([this](engine::Widget& sender) { onClick(sender); });
    texts.setButtonStringForKey(close, "CLOSE");
    for (int n = 0; n < kHelpPages; ++n) {
        auto& box = scenes::need(scenes::need(panel, fmt::sprintf("Panel_%d", n)), "box");
        auto& title = scenes::need<engine::Text>(box, "Text_0");
        texts.setTextStringForKey(title, fmt::sprintf("HELP_%d_0", n));
        auto body = std::make_shared<engine::Text>();
        body->setName("Text_1");
        body->setFont(kFont);
        body->setFontSize(kHelpBodyFontSize);
        body->setLineHeight(kHelpBodyLineHeight);
        // The title's left edge serves as the margin on both sides: with a box 900 wide and the
        // title at 40, the body is 900 - 2 * 40 = 820 wide.
        const float left = title.getBoundingBox().origin.x;
        body->setDimensions({box.getContentSize().width - 2.f * left, 0.f});
        body->setAnchorPoint({0.f, 1.f});
        body->setPosition(left, title.getPositionY() - kHelpBodyGap);
        texts.setTextStringForKey(*body, fmt::sprintf("HELP_%d_1", n));
        box.addChild(body);
    }
    // The panel was placed at the screen's height above, so that height is taken off here to
    // offset it. On a screen 1920 high the value is the banner plus 270; on one 2120 high it is
    // 200 less.
    scenes::need(panel, "Panel_4")
        .setPositionY(kDesignHeight - data.screenHeight + screens::bannerHeight() + kBottomPageRaise);
}

void GameScene::showHelp(bool show) {
    auto& data = DataManager::getInstance();
    data.helpShowing = show;
    auto& overlay = scenes::need(*this, kHelpName);
    // Closing within 0.2 seconds of opening has to cancel the waiting sequence, or it would pause
    // the game and show the pages after they were closed.
    overlay.stopAllActions();
    auto& util = KZUtilManager::getInstance();
    if (!show) {
        overlay.setVisible(false);
        util.setPause(false);
        return;
    }
    overlay.runAction(Sequence::create({DelayTime::create(kHelpPauseDelay),
                                        CallFunc::create([] { KZUtilManager::getInstance().setPause(true); }),
                                        engine::Show::create()}));
    scrollBoard(true);
    // Set at each opening, since the package may have been bought after initHelp ran.
    scenes::need(overlay, "Panel_4").setPositionX(data.packageBought[0] ? kBottomPageXWithPackage : kBottomPageX);
}

// --- the screen saver

void GameScene::showScreenSaver(bool on) {
    // With true the cover comes down at once; with false the call counts as one tap, and only the
    // second of two close taps lifts it.
    auto& sound = KZSoundManager::getInstance();
    auto& cover = scenes::need(*this, "Panel_Screen");
    auto& util = KZUtilManager::getInstance();
    if (on) {
        KZSdkBoxAdsManager::getInstance().hideAdBanner();
        sound.pauseAll();
        cover.stopAllActions();
        cover.setOpacity(0);
        cover.setVisible(true);
        cover.runAction(engine::FadeIn::create(kScreenSaverFade));
        auto& hint = scenes::need(cover, "Text");
        hint.stopAllActions();
        hint.setOpacity(255);
        auto& settings = engine::SettingsStore::shared();
        // The stored count shortens the hint with each showing: 3 seconds and a 0.6 second fade at
        // 0, 1.5 and 0.3 at 3, nothing at 6. The clamp keeps an odd stored value from giving a
        // negative time.
        const int c = std::clamp(settings.getInt(kScreenSaverCount, 0), 0, kScreenSaverHintSteps);
        hint.runAction(Sequence::create({DelayTime::create(3.f - 0.5f * static_cast<float>(c)),
                                         engine::FadeOut::create(0.6f - 0.1f * static_cast<float>(c))}));
        if (c < kScreenSaverHintSteps)
            settings.setInt(kScreenSaverCount, c + 1);
        sound.setEffectMute(true);
        return;
    }
    const double now = util.getBaseTime();
    // A first or late tap only leaves its time. Taps at 10.0, 10.5 and 10.7 lift the cover at the
    // third, since the second came too late and became the new first.
    if (screenSaverTapTime == kUnsetTime || now - screenSaverTapTime > kDoubleTapSeconds) {
        screenSaverTapTime = now;
        return;
    }
    // Cleared so that the next showing needs two fresh taps.
    screenSaverTapTime = kUnsetTime;
    KZSdkBoxAdsManager::getInstance().showAdBanner();
    sound.resumeAll();
    cover.stopAllActions();
    cover.setVisible(false);
    cover.setOpacity(0);
    sound.setEffectMute(false);
}

void GameScene::showDark(bool show) {
    scenes::need(*this, "Panel_Dark").setVisible(show);
}

// --- the sale's glow

void GameScene::setBright(float) {
    // Counted even while the button is hidden; only its parity matters, switching the glow between
    // the two blend modes from call to call.
    brightCount += 1;
    auto& sale = scenes::need(mainButtons(), "Button_Event_Shop");
    if (!sale.isVisible())
        return;
    auto& glow = scenes::need<engine::Sprite>(sale, "bright");
    glow.setBlendMode(brightCount % 2 == 0 ? engine::BlendMode::Additive : engine::BlendMode::Normal);
    const int left = KZUtilManager::getInstance().remainBaseTime(DataManager::getInstance().eventShopEndTime);
    if (left <= 0) {
        // The sale has ended: no countdown below zero, and the button and its box go.
        showEventShop(false);
        return;
    }
    auto& text = scenes::need<engine::Text>(sale, "Text_2");
    // Exactly one day left still counts as the last day and reads 24:00:00; 3725 seconds read
    // 01:02:05.
    if (left <= kSecondsPerDay) {
        text.setTextColor(engine::Color4B(kLastDayColour));
        text.setFontSize(kLastDayFontSize);
        text.setString(fmt::sprintf("%02d:%02d:%02d", left / 3600, left / 60 % 60, left % 60));
    } else {
        text.setTextColor(engine::Color4B::White);
        text.setFontSize(kDaysFontSize);
        // Whole days, rounded down: 200000 seconds show as 2.
        KZTextManager::getInstance().setTextStringForKey(text, "SALE_2", left / kSecondsPerDay);
    }
}
