// The top bar: the level with its experience, the gold and jewel balances, the income and the board's count, the
// share, ranking, option and help buttons; the level detail that hangs below it; and the coin pictures that follow
// the player's level everywhere on the main screen.
#include "Scenes/GameScene.h"

#include "App/KZSDK.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/NodeLookup.h"
#include "Screens/DevelopLayer.h"
#include "Screens/SkillLayer.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LayoutLoader.h"
#include "engine/LoadingBar.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/printf.h>
#include <optional>

using namespace engine;

namespace {

// Builds the top bar once, then keeps it current by redrawing the part whose value has changed.
// initUITop loads the layout, hooks the buttons and sets the fixed texts; refreshTopLabel fills in
// the numbers and passes balance changes on to the research or skill screen when its tab is
// selected. showLevelDetail opens and closes the level panel, which also changes the drawing order
// and the advertisement on show. changeGoldImage replaces the coin pictures on the board, the bar
// and the research screen.
constexpr const char* kLayout = "4.UI/Top/Top.csb";
// The bar is not kept in a field but found by this name each time.
constexpr const char* kName = "TopUILayer";

// The parts of the bar that refreshTopLabel redraws.
enum TopPart { All = 0, Level = 1, Gold = 2, Jewels = 3, Income = 4, BoardCount = 5 };

// Balances above this no longer show the currency's name beside them.
constexpr double kNamedBalanceLimit = 9999;
// From this level on there is no next coin to show, and the detail panel shows its maximum text
// instead.
constexpr int kMaxCoinLevel = 150;

// A text style that applies from fromLevel upwards. The table is searched from the top, so its
// entries must run from the highest level down and end with 0 to catch the rest.
struct LevelLook {
    int fromLevel;
    float fontSize;
    int outline;
};
// Three-digit levels are set smaller to stay inside the orb.
constexpr LevelLook kLevelLooks[] = {{100, 34.f, 4}, {0, 44.f, 5}};

constexpr float kLevelButtonY = 98.f;
// Height of the level button while the detail is open; it drops by 18 from its usual place.
constexpr float kLevelButtonLowY = 80.f;
constexpr float kExpTokenDrop = 16.f;
// While the detail is open the bar must lie above the bottom bar, so this value has to stay
// greater than the lowered one below.
constexpr int kZTopBarRaised = 994;
constexpr int kZBottomBarLowered = 993;

constexpr const char* kTopButtons[] = {"Button_Top_Level",   "Button_Top_Gold",        "Button_Top_Gem",
                                       "Button_Top_Share",   "Button_Top_Ranking",     "Button_Top_Option",
                                       "Button_Level_Close", "Button_Gold_Collection", "Button_Top_Info"};

// Accepts either kind of picture node, so callers need not know which one a layout uses. Another
// kind of node throws, which brings a wrong layout to light at once.
void setPicture(Node& node, const std::string& path) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node))
        sprite->setTexture(path);
    else if (auto* image = dynamic_cast<ImageView*>(&node))
        image->loadTexture(path);
    else
        throw ResourceError(node.getName(), "is not a picture");
}

// The income multiplier less one, as a fraction: the bonus that the income line shows, or nothing without one.
std::optional<float> incomeBonus(const DataManager& data, bool fever) {
    const bool skill = data.skillActive[Skill::GoldIncome];
    const bool artifact = data.artifactEffect[0] > 0.f;
    // No result means no source is active, and the income line then gets no suffix at all.
    if (!skill && !artifact && !fever)
        return std::nullopt;
    float bonus = 0.f;
    if (skill)
        bonus += data.getSkillResultNum(Skill::GoldIncome, false) / 100.f;
    if (artifact)
        bonus += data.artifactEffect[0] / 100.f;
    // Fever doubles the whole multiplier, not just the bonus. With 50 and 30 percent the bonus is
    // 0.8; doubling 1.8 gives 3.6, and less one that is 2.6, shown as (+260%). Fever alone gives
    // (+100%).
    if (fever)
        bonus = 2.f * bonus + 1.f;
    return bonus;
}

} // namespace

// Call once per scene. The level, balances, income and board count are left for refreshTopLabel to
// fill in.
void GameScene::initUITop() {
    auto bar = LayoutLoader::load(kLayout);
    bar->setName(kName);
    addChild(bar, kZTopBar);
    const DataManager& data = DataManager::getInstance();
    // Measured from the bottom, so the bar keeps to the upper edge on screens of different
    // heights.
    bar->setPositionY(data.screenHeight - kTopBarHeight);

    for (const char* name : kTopButtons)
        hookButton(*bar, name);
    const KZTextManager& texts = KZTextManager::getInstance();
    texts.setTextStringForKey(scenes::need<Text>(scenes::need(*bar, "Button_Top_Gold"), "Text_Name"), "GOLD");
    texts.setTextStringForKey(scenes::need<Text>(scenes::need(*bar, "Button_Top_Gem"), "Text_Name"), "GEM");
    texts.setTextStringForKey(scenes::need<Text>(*bar, "Text_2"), "SHARE");
    texts.setTextStringForKey(scenes::need<Text>(*bar, "Text_3"), "RANKING");
    texts.setTextStringForKey(scenes::need<Text>(*bar, "Text_4"), "OPTION");

    const bool zelvo = KZSDK::isZelvo();
    auto& share = scenes::need(*bar, "Button_Top_Share");
    // One of the two pictures is shown and the other hidden, depending on the platform.
    scenes::need(share, "top_zelvo").setVisible(zelvo);
    scenes::need(share, "top_share").setVisible(!zelvo);

    auto& detail = scenes::need(*bar, "Panel_Level");
    detail.setVisible(false);
    auto& backing = scenes::need(detail, "Panel_BG");
    // The height in the layout is the part of the screen to leave uncovered: 300 on a screen of
    // 1920 gives 1620. A second run would read the new height and turn it back into 300.
    backing.setContentSize({1080.f, data.screenHeight - backing.getContentSize().height});
    texts.setTextStringForKey(scenes::need<Text>(scenes::need(detail, "Image_1"), "Text_Max"), "LEVEL_GOLD_MAX");
    for (int i = 0; i <= 6; ++i)
        texts.setTextStringForKey(scenes::need<Text>(detail, fmt::format("Text_{}", i)),
                                  fmt::format("LEVEL_TEXT_{}", i));
    auto& collection = scenes::need(detail, "Button_Gold_Collection");
    texts.setTextStringForKey(scenes::need<Text>(collection, "Text"), "LEVEL_GOLD_COLLECTION");
    pulseForever(collection, 1.05f);
    // The turns add up to zero, so the button ends each round at its starting angle and does not
    // drift. A round lasts 3.2 seconds, including the pause.
    collection.runAction(RepeatForever::create(Sequence::create({
        RotateBy::create(0.4f, -5.f),
        RotateBy::create(0.8f, 10.f),
        RotateBy::create(0.8f, -10.f),
        RotateBy::create(0.4f, 5.f),
        DelayTime::create(0.8f),
    })));

    auto& help = scenes::need<Button>(*bar, "Button_Top_Info");
    // Starts hidden; its text is set now so that it is ready when the button is shown.
    help.setVisible(false);
    texts.setButtonStringForKey(help, "HELP");
}

// Takes a TopPart as a plain number, with 0 redrawing everything; the board's rows call it with 2
// for gold and 3 for jewels. Before the bar exists the call does nothing.
void GameScene::refreshTopLabel(int part) {
    const auto bar = getChildByName(kName);
    if (!bar)
        return;
    const DataManager& data = DataManager::getInstance();
    const auto shows = [part](TopPart which) { return part == All || part == which; };

    if (shows(Level)) {
        auto& button = scenes::need(*bar, "Button_Top_Level");
        auto& level = scenes::need<Text>(button, "Text");
        level.setString(fmt::format("{}", data.userLevel));
        // The first entry whose level is reached wins: 100 takes size 34, 99 takes size 44. The
        // result is used without a test for the end, which relies on the last entry matching
        // levels from 0 up.
        const LevelLook& look = *std::find_if(std::begin(kLevelLooks), std::end(kLevelLooks),
                                              [&](const LevelLook& l) { return data.userLevel >= l.fromLevel; });
        level.setFontSize(look.fontSize);
        level.enableOutline(Color4B::Black, look.outline);
        const int needed = DataManager::checkLevelupExp(data.userLevel);
        // Capped at a full bar, while the text below shows the true figures: 150 of 600 experience
        // fills 25 percent.
        const float percent = std::min(100.f, static_cast<float>(data.userExp) * 100.f / static_cast<float>(needed));
        scenes::need<LoadingBar>(button, "LoadingBar").setPercent(percent);
        auto& detailBar = scenes::need<LoadingBar>(scenes::need(*bar, "Panel_Level"), "LoadingBar");
        detailBar.setPercent(percent);
        scenes::need<Text>(detailBar, "Text").setString(fmt::format("{} / {}", data.userExp, needed));
    }
    if (shows(Gold)) {
        scenes::need<Text>(scenes::need(*bar, "Button_Top_Gold"), "Text")
            .setString(DataManager::getGoldUnit(data.gold));
        // The research screen shows the balances too, and its prices light up as the gold grows.
        if (selectedTab == 1)
            scenes::need<DevelopLayer>(*this, DevelopLayer::kName).refreshGoldGem();
    }
    if (shows(Jewels)) {
        scenes::need<Text>(scenes::need(*bar, "Button_Top_Gem"), "Text")
            .setString(DataManager::getJewelUnit(data.jewel));
        // The research screen shows both balances, the skill screen only needs the jewels.
        // selectedTab must agree with the layer present in the scene, since the layer is looked up
        // as a required node.
        if (selectedTab == 1)
            scenes::need<DevelopLayer>(*this, DevelopLayer::kName).refreshGoldGem();
        else if (selectedTab == 2)
            scenes::need<SkillLayer>(*this, SkillLayer::kName).refreshGem();
    }
    if (shows(Income)) {
        auto& income = scenes::need<Text>(*bar, "Text_0");
        std::string line =
            KZTextManager::getInstance().getStringForKey("TOP_GOLD", DataManager::getGoldUnit(data.goldPerSecond));
        // The bonus is a fraction here, so 0.8 is printed as (+80%).
        if (const auto bonus = incomeBonus(data, feverOn))
            line = fmt::sprintf("%s(+%.0f%%)", line, *bonus * 100.f);
        income.setString(line);
    }
    if (shows(BoardCount)) {
        scenes::need<Text>(*bar, "Text_1")
            .setString(KZTextManager::getInstance().getStringForKey("TOP_ZORBY", boardObjectCount,
                                                                    data.getTotalObjectNum(false)));
    }
    // Once a balance has outgrown its name, the name stays hidden for the rest of the scene.
    if (data.gold > kNamedBalanceLimit)
        scenes::need(scenes::need(*bar, "Button_Top_Gold"), "Text_Name").setVisible(false);
    // Tested whatever part was asked for. A balance of exactly 9999 keeps its name, 10000 loses
    // it.
    if (data.jewel > kNamedBalanceLimit)
        scenes::need(scenes::need(*bar, "Button_Top_Gem"), "Text_Name").setVisible(false);
}

// Works as a switch when asked to show: if the panel is already open, the call closes it. Asking
// to hide it restores the normal layout even when it was hidden already.
void GameScene::showLevelDetail(bool show) {
    auto& bar = scenes::need(*this, kName);
    auto& detail = scenes::need(bar, "Panel_Level");
    if (detail.isVisible() && show)
        show = false;
    detail.setVisible(show);
    auto& levelButton = scenes::need(bar, "Button_Top_Level");
    Node* bottom = bottomBar();
    KZSdkBoxAdsManager& ads = KZSdkBoxAdsManager::getInstance();
    // Undoes each change made on opening: drawing order, button height and advertisement. A change
    // added to the opening part needs its counterpart here.
    if (!show) {
        bar.setLocalZOrder(kZTopBar);
        levelButton.setPositionY(kLevelButtonY);
        // The bottom bar may be absent, so it is tested both here and on opening.
        if (bottom)
            bottom->setLocalZOrder(kZBottomBar);
        ads.showAdBanner();
        ads.hideAdCenter();
        return;
    }
    // Both bars change their order together, so that the open panel covers the bottom bar.
    bar.setLocalZOrder(kZTopBarRaised);
    levelButton.setPositionY(kLevelButtonLowY);
    if (bottom)
        bottom->setLocalZOrder(kZBottomBarLowered);

    const DataManager& data = DataManager::getInstance();
    auto& current = scenes::need(detail, "Image_0");
    setPicture(scenes::need(current, "gold"), data.getGoldImageName(false));
    scenes::need<Text>(current, "Text").setString(fmt::format("Lv.{}", data.userLevel));
    auto& next = scenes::need(detail, "Image_1");
    // At level 149 the next coin is still shown with Lv.150; at 150 the maximum text takes its
    // place.
    const bool more = data.userLevel < kMaxCoinLevel;
    auto& nextCoin = scenes::need(next, "gold");
    auto& nextText = scenes::need<Text>(next, "Text");
    nextCoin.setVisible(more);
    nextText.setVisible(more);
    scenes::need(next, "Text_Max").setVisible(!more);
    if (more) {
        // The coin pictures are set on each opening, which is why changeGoldImage can leave this
        // panel alone.
        setPicture(nextCoin, data.getGoldImageName(true));
        nextText.setString(fmt::format("Lv.{}", data.userLevel + 1));
    }
    // The centre advertisement replaces the banner while the panel is open.
    ads.hideAdBanner();
    ads.showAdCenter();
}

// Lowers an experience token to follow the level button, which sits lower while the detail is
// open. The shift is relative to the token's present height, so call it once per token, after
// placing it.
void GameScene::resetExpGetPos(const NodePtr& token) {
    const auto bar = getChildByName(kName);
    if (bar && scenes::need(*bar, "Panel_Level").isVisible())
        token->setPositionY(token->getPositionY() - kExpTokenDrop);
}

// Call when the player's level has brought a new coin.
void GameScene::changeGoldImage() {
    const std::string coin = DataManager::getInstance().getGoldImageName(false);
    setPicture(scenes::need(scenes::need(board(), "goldbell_1"), "gold"), coin);
    // Covers rows that are still locked too, so their panels already have the right coin when they
    // are first shown.
    for (int g = 0; g < getMaxGrade(); ++g) {
        Node& shelf = row(g);
        auto& game = scenes::need(shelf, "Panel_Game");
        setPicture(scenes::need(scenes::need(game, "Text_Gold"), "gold"), coin);
        setPicture(scenes::need(scenes::need(game, fmt::format("Button_Levelup_{}", g)), "gold"), coin);
        setPicture(scenes::need(scenes::need(shelf, "Panel_Open"), "gold"), coin);
    }
    // The bar and the research screen are optional here; the board and its rows must exist.
    if (const auto bar = getChildByName(kName)) {
        setPicture(scenes::need(scenes::need(*bar, "Button_Top_Gold"), "gold"), coin);
        setPicture(scenes::need(scenes::need(*bar, "Text_0"), "gold"), coin);
    }
    if (const auto research = getChildByName<DevelopLayer>(DevelopLayer::kName))
        research->changeGoldImage();
}

// Goes through the jewel part, so an open research or skill screen is brought up to date as well.
void GameScene::jewelsChanged() {
    refreshTopLabel(Jewels);
}
