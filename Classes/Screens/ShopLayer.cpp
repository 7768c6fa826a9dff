/*
 * Builds the shop's three tabs on the first show, lays them out again when a product is gone, and
 * turns taps into product indexes. show builds once, then refreshes the counters and opens the
 * remembered tab. initPackages records where the layout puts the packages; resetPackage works from
 * those heights and resetPosition from the row height, so both can run again and again, and both
 * do nothing before the build. The sale tab depends on the end time in DataManager, which update
 * checks while that tab is open. onClick reads a number from the button's name and hands it to
 * PackageGrant.
 */
#include "Screens/ShopLayer.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "Online/PackageGrant.h"
#include "Scenes/GameScene.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <algorithm>
#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* kClick = "8.Sound/1.wav";
constexpr const char* kBrightKey = "BRIGHT";
constexpr float kBrightInterval = 1.f;
constexpr const char* kBoldFont = "6.Font/NanumSquareBold.ttf";
constexpr const char* kTakeText = "SHOP_TAKE";
constexpr Vec2 kRowIconAt{100.f, 100.f};
// Every package and the sale started: the package tab goes and the two others move to fill its place.
constexpr float kJewelsTabAlone = 170.f;
constexpr float kSaleTabAlone = 490.f;
// The feature lines of each package.
constexpr int kPackageLines[3] = {3, 4, 4};
// The jewel amounts that the rows show: the welcome pack, the six packs, the four sale packs.
constexpr int kShownJewels[] = {50, 30, 150, 600, 1500, 6000, 30000, 600, 1500, 6000, 30000};
// The jewel rows whose ground and button stand out, and the sale row that does.
constexpr const char* kBlueGround = "3.Box/neon_quest.png";
constexpr const char* kPinkGround = "3.Box/pink.png";
// Row 7 is the last of the six packs and sale row 3 the last of the sale: both show 30000, so the
// largest amount in each list gets the pink ground.
constexpr int kBestJewelRow = 7;
constexpr int kBestSaleRow = 3;
// Jewel row k shows the amount at k - 1 of kShownJewels; sale row l the one at l + 3.
constexpr int kSaleAmountOffset = 3;
// Rows 0 and 1 are the ad product and the welcome pack, so the pack pictures count from row 2: row
// 2 takes jewel_0.png and row 7 jewel_5.png. The sale holds the four larger packs: sale row 0
// takes picture 2, the title of jewel row 4 and the amount at index 3, which is 600. The three
// offsets have to move together, or a row shows one pack's picture with another's amount.
constexpr int kFirstPackRow = 2;
constexpr int kFirstSaleIcon = 2;
constexpr int kFirstSaleTitle = 4;

const KZTextManager& texts() {
    return KZTextManager::getInstance();
}

// The note at the top of the package list, a direct child of the list: the packages hold texts of that name too.
Text& saleNote(const ScrollView& view) {
    auto note = view.getChildByName<Text>("Text");
    if (!note)
        throw ResourceError(ShopLayer::kLayout, "the package list has no note Text");
    return *note;
}

constexpr const char* kAdIcon = "5.Code/Shop/ad.png";
constexpr const char* kSpecialIcon = "5.Code/Shop/special_jewel.png";

std::string jewelIcon(int pack) {
    return fmt::format("5.Code/Shop/jewel_{}.png", pack);
}

bool saleRunning() {
    return KZUtilManager::getInstance().remainBaseTime(DataManager::getInstance().eventShopEndTime) > 0;
}

} // namespace

std::shared_ptr<ShopLayer> ShopLayer::create() {
    // Built when first shown; its files and pictures are read meanwhile.
    LayoutLoader::readAhead(kLayout);
    LayoutLoader::readAhead(kRowLayout);
    std::vector<std::string> pictures{kBlueGround, kPinkGround, kAdIcon, kSpecialIcon};
    // Six pictures, jewel_0 to jewel_5. The sale rows reuse 2 to 5, so they add nothing to the
    // list.
    for (int pack = 0; pack < kJewelRows - kFirstPackRow; ++pack)
        pictures.push_back(jewelIcon(pack));
    TextureCache::decodeAhead(pictures);
    // The constructor is protected, so std::make_shared could not call it.
    return std::shared_ptr<ShopLayer>(new ShopLayer());
}

// The scheduled blink captures this, so it must not outlive the layer.
ShopLayer::~ShopLayer() {
    unscheduleUpdate();
    unschedule(kBrightKey);
}

// root, panel and list search the tree at each call and keep no pointer. They rely on the layout
// being there, so methods that may run before the first show test for kName first.
Node& ShopLayer::root() const {
    return screens::need(*this, kName);
}

Node& ShopLayer::panel() const {
    return screens::need(root(), "Panel");
}

ScrollView& ShopLayer::list(int tab) const {
    return screens::need<ScrollView>(screens::need(panel(), fmt::format("Panel_Main_{}", tab)), "ScrollView");
}

// An index outside the table gives 0 instead of reading past the array.
int ShopLayer::getJewelNum(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kShownJewels)))
        return 0;
    return kShownJewels[index];
}

// Amounts up to 1000 go to the text as a plain number. Larger ones are split by hand: 1500 gives 1
// and 500, so "1,500", and 6000 gives 6 and 0, which the three-digit padding turns into "6,000".
// Only one comma is placed, which is enough below a million.
std::string ShopLayer::jewelAmountText(int amount) {
    if (amount <= 1000)
        return texts().getStringForKey("SHOP_GEM_TEXT_N_1", amount);
    return texts().getStringForKey("SHOP_GEM_TEXT_S_1", fmt::format("{},{:03}", amount / 1000, amount % 1000));
}

// The lists stand between the tabs and the bottom bar, which sits on the banner.
float ShopLayer::listHeight() const {
    // On a screen 1920 high without a banner this gives 1920 - 408 - 0 - 160 = 1352. The lists
    // read it once, while they are built.
    const float banner = KZSdkBoxAdsManager::getInstance().getBannerHeight(0);
    return DataManager::getInstance().screenHeight - kListTopRoom - banner - kBottomBarRoom;
}

void ShopLayer::show(bool open) {
    // The flag is set last, so a build that throws is not taken for a finished one. The build also
    // has to come before root(), which needs the layout.
    if (!uiBuilt) {
        initData();
        initBG();
        scheduleUpdate();
        schedule(kBrightKey, kBrightInterval, [this](float dt) { setBright(dt); });
        uiBuilt = true;
    }
    Node& layout = root();
    // Ends a slide that is still running, so that a quick open and close do not move the layout
    // against each other. The layout is made visible for closing too, since slideOut has to be
    // seen.
    layout.stopAllActions();
    layout.setVisible(true);
    if (open) {
        // Force and jewels may have changed while the shop was closed, so the counters are read
        // again at each opening. mainTab keeps the tab that was open last.
        refreshForceGem();
        setMain(mainTab);
        screens::slideIn(layout);
    } else {
        screens::slideOut(layout);
    }
}

void ShopLayer::initData() {
    brightCount = 0;
}

void ShopLayer::initBG() {
    auto click = [this](Widget& sender) { onClick(sender); };
    auto& page = screens::need(screens::buildScreen(*this, kLayout, kName, "BOTTOM_4", click), "Panel");
    screens::hookTabButtons(page, kTabCount, "SHOP_MAIN_", click);
    screens::need(page, "Button_Main_2").setVisible(false);
    screens::need(page, "Panel_Main_1").setVisible(false);
    screens::need(page, "Panel_Main_2").setVisible(false);

    initPackages(screens::need(page, "Panel_Main_0"));
    initJewelRows(screens::need(page, "Panel_Main_1"));
    initSaleRows(screens::need(page, "Panel_Main_2"));
    // These two need the rows and the recorded package heights, so they come after the three init
    // calls. They also bring the new screen in line with what the player already owns.
    resetPackage();
    resetPosition();
}

void ShopLayer::initPackages(Node& page) {
    auto& view = screens::need<ScrollView>(page, "ScrollView");
    view.setContentSize({view.getContentSize().width, listHeight()});
    view.setScrollBarEnabled(false);
    auto& note = saleNote(view);
    texts().setTextStringForKey(note, "SHOP_PACKAGE_TEXT_SALE");
    // Recorded before resetPackage moves anything. Reading it later would add an old shift to the
    // next one.
    noteY = note.getPositionY();

    auto click = [this](Widget& sender) { onClick(sender); };
    for (int j = 0; j < 3; ++j) {
        auto& package = screens::need(view, fmt::format("Node_Package_{}", j));
        packageY[j] = package.getPositionY();
        auto& card = screens::need(package, "Panel");
        texts().setTextStringForKey(screens::need<Text>(screens::need(card, "sub"), "Text"),
                                    fmt::format("SHOP_PACKAGE_{}", j));
        for (int line = 0; line < kPackageLines[j]; ++line)
            texts().setTextStringForKey(screens::need<Text>(screens::need(card, fmt::format("Panel_{}", line)), "Text"),
                                        fmt::format("SHOP_PACKAGE_TEXT_{}_{}", j, line));
        auto& take = screens::need<Button>(card, fmt::format("Button_Package_{}", j));
        take.setClickCallback(click);
        texts().setTextStringForKey(screens::need<Text>(take, "Text"), kTakeText);
        if (j == 2) {
            // The third package has one more text directly on its card. Its line panels hold texts
            // called Text as well, so the lookup stays with the card's own children.
            auto found = card.getChildByName<Text>("Text");
            if (!found)
                throw ResourceError(kLayout, "Node_Package_2 has no note Text");
            texts().setTextStringForKey(*found, "SHOP_PACKAGE_2_TEXT");
        }
    }
}

NodePtr ShopLayer::makeRow(int row, const std::string& buttonName, const std::string& icon, const std::string& title,
                           const std::string& amount) {
    auto node = LayoutLoader::load(kRowLayout);
    node->setName(fmt::format("List_{}", row));
    auto& card = screens::need(*node, "Panel");
    auto& left = screens::need<Panel>(card, "Panel_L");
    auto picture = Sprite::create(icon);
    picture->setPosition(kRowIconAt);
    left.addChild(picture);
    auto& right = screens::need(card, "Panel_R");
    screens::need<Text>(right, "Text_0").setString(title);
    screens::need<Text>(right, "Text_1").setString(amount);
    auto& button = screens::need<Button>(card, "Button_List_0");
    // The row layout calls its button Button_List_0 in each copy. The new name carries the row
    // number that onClick reads back, and later lookups in the row have to use it.
    button.setName(buttonName);
    button.setClickCallback([this](Widget& sender) { onClick(sender); });
    texts().setTextStringForKey(screens::need<Text>(button, "Text"), kTakeText);
    return node;
}

// Creates all eight rows but gives them no height: resetPosition places them, because that depends
// on which of the first two are still on offer.
void ShopLayer::initJewelRows(Node& page) {
    auto& view = screens::need<ScrollView>(page, "ScrollView");
    view.setContentSize({view.getContentSize().width, listHeight()});
    view.setScrollBarEnabled(false);
    for (int row = 0; row < kJewelRows; ++row) {
        std::string icon;
        std::string amount;
        if (row == 0) {
            icon = kAdIcon;
            amount = texts().getStringForKey("SHOP_GEM_TEXT_0_1");
        } else {
            icon = row == 1 ? kSpecialIcon : jewelIcon(row - kFirstPackRow);
            // Row 0 sells no jewels, so the table starts with row 1: row 1 reads index 0 and shows
            // 50, row 2 reads index 1 and shows 30.
            amount = jewelAmountText(getJewelNum(row - 1));
        }
        auto node = makeRow(row, fmt::format("Button_List_{}", row), icon,
                            texts().getStringForKey(fmt::format("SHOP_GEM_TEXT_{}_0", row)), amount);
        auto& card = screens::need(*node, "Panel");
        if (row <= 1 || row == kBestJewelRow) {
            const char* ground = row <= 1 ? kBlueGround : kPinkGround;
            screens::need<Panel>(card, "Panel_L").setBackgroundImage(ground);
            screens::need<Panel>(card, "Panel_R").setBackgroundImage(ground);
            screens::need<Button>(card, fmt::format("Button_List_{}", row)).loadTextureNormal(kPinkGround);
        }
        view.addChild(node);
    }
}

void ShopLayer::initSaleRows(Node& page) {
    auto countdown = page.getChildByName("Text");
    if (!countdown)
        throw ResourceError(kLayout, "Panel_Main_2 has no countdown Text");
    // The countdown stands above the bottom bar, which itself rises with the banner: without a
    // banner its height is 0 + 160 + 100 = 260.
    countdown->setPositionY(KZSdkBoxAdsManager::getInstance().getBannerHeight(0) + kBottomBarRoom + kCountdownAboveBar);
    auto& view = screens::need<ScrollView>(page, "ScrollView");
    const float height = listHeight();
    view.setContentSize({view.getContentSize().width, height});
    view.setScrollBarEnabled(false);
    // The inner container is as high as the view, so this list has nothing to scroll. Its rows are
    // placed once, since no sale row is ever hidden here.
    view.setInnerContainerSize({view.getContentSize().width, height});
    const std::string sale = texts().getStringForKey("SHOP_SALE");
    for (int row = 0; row < kSaleRows; ++row) {
        const std::string title = fmt::format(
            "{} {}", texts().getStringForKey(fmt::format("SHOP_GEM_TEXT_{}_0", row + kFirstSaleTitle)), sale);
        auto node = makeRow(row, fmt::format("Button_Event_{}", row), jewelIcon(row + kFirstSaleIcon), title,
                            jewelAmountText(getJewelNum(row + kSaleAmountOffset)));
        auto& card = screens::need(*node, "Panel");
        auto& button = screens::need<Button>(card, fmt::format("Button_Event_{}", row));
        button.setTitleFont(kBoldFont);
        screens::need<Text>(button, "Text").setFont(kBoldFont);
        if (row == kBestSaleRow) {
            screens::need<Panel>(card, "Panel_L").setBackgroundImage(kPinkGround);
            screens::need<Panel>(card, "Panel_R").setBackgroundImage(kPinkGround);
            button.loadTextureNormal(kPinkGround);
        }
        // Heights count from the bottom, so later rows get smaller values: in a view of 1352, row
        // 0 stands at 1352 and row 3 at 1352 - 660 = 692.
        node->setPositionY(height - row * kRowHeight);
        view.addChild(node);
    }
}

void ShopLayer::setMain(int tab) {
    mainTab = tab;
    screens::setTabButtons(panel(), kTabCount, tab);
    // Comes after setTabButtons so that the remaining time has the last word on whether the sale's
    // tab button shows.
    screens::need(panel(), "Button_Main_2").setVisible(saleRunning());
}

void ShopLayer::update(float) {
    // Runs each frame, but the countdown is visible on the sale tab only, so the other tabs cost
    // one comparison.
    if (!uiBuilt || mainTab != kSaleTab)
        return;
    const int remain = KZUtilManager::getInstance().remainBaseTime(DataManager::getInstance().eventShopEndTime);
    Node& page = panel();
    if (remain <= 0) {
        screens::need(page, "Button_Main_2").setVisible(false);
        screens::need(page, "Panel_Main_2").setVisible(false);
        // Moves the player off the sale that has just ended. It also changes mainTab, so the next
        // frame returns at the first test.
        setMain(kJewelsTab);
        return;
    }
    // Each unit takes off what the larger ones hold. For 90061 seconds: days 1, hours 25 - 24 = 1,
    // minutes 1501 - 25 * 60 = 1, seconds 1.
    const int days = remain / 86400;
    const int hours = remain / 3600 - days * 24;
    const int minutes = remain / 60 - (remain / 3600) * 60;
    const int seconds = remain % 60;
    if (auto countdown = screens::need(page, "Panel_Main_2").getChildByName<Text>("Text"))
        texts().setTextStringForKey(*countdown, "SHOP_PACKAGE_TEXT_SALE_TIME", days, hours, minutes, seconds);
}

// Hides the packages that are owned, closes the gaps and shrinks the list. Everything is computed
// from the recorded heights, never from the current ones, so a second call changes nothing.
void ShopLayer::resetPackage() {
    if (!getChildByName(kName))
        return;
    const auto& data = DataManager::getInstance();
    Node& page = panel();
    auto& view = list(kPackagesTab);
    // The full height is the sum of its parts: 140 + 840 + 1200 + 1200 + 20 = 3400. What is hidden
    // is subtracted below.
    float h = kPackageListHeight;
    // True as soon as an end time is set, even if that time has passed; saleRunning asks for time
    // left instead.
    const bool saleStarted = data.eventShopEndTime != kUnsetTime;
    auto& note = saleNote(view);
    note.setVisible(!saleStarted);
    // The note is the topmost item, so hiding it shortens the list without moving a package.
    if (saleStarted)
        h -= kSaleNoteHeight;
    float noteDrop = 0.f;
    float drops[3] = {};
    for (int j = 0; j < 3; ++j) {
        const bool owned = data.packageBought[j];
        screens::need(view, fmt::format("Node_Package_{}", j)).setVisible(!owned);
        if (!owned)
            continue;
        // With only package 1 owned, h loses 1200, and the note and package 0 each move down by
        // 1200. Package 2 lies below the gap and stays.
        h -= kPackageHeights[j];
        noteDrop += kPackageHeights[j];
        // A package moves down by what is taken away below it.
        for (int above = 0; above < j; ++above)
            drops[above] += kPackageHeights[j];
    }
    note.setPositionY(noteY - noteDrop);
    // If the view is taller than what is left, the dropped position would be too low, so the
    // package hangs from the view's top. With the sale started and only package 0 left, h is 3400
    // - 140 - 2400 = 860; in a view of 1352 the package stands at 1252.
    const float viewHeight = view.getContentSize().height;
    for (int j = 0; j < 3; ++j) {
        auto& package = screens::need(view, fmt::format("Node_Package_{}", j));
        package.setPositionY(viewHeight > h ? viewHeight - kLonePackageDrop : packageY[j] - drops[j]);
    }
    // Only the margin is left, which takes a started sale and all three packages owned. Testing
    // floats for equality works here because all the heights are whole numbers that a float holds
    // exactly.
    if (h == kListMargin) {
        screens::need(page, "Panel_Main_0").setVisible(false);
        screens::need(page, "Button_Main_0").setVisible(false);
        screens::need(page, "Button_Main_1").setPositionX(kJewelsTabAlone);
        screens::need(page, "Button_Main_2").setPositionX(kSaleTabAlone);
        setMain(kJewelsTab);
    } else {
        view.setInnerContainerSize({view.getContentSize().width, h});
    }
    // The first package opens the festival: its tab is there as soon as the confirmation says so.
    screens::need(page, "Button_Main_2").setVisible(saleRunning());
}

void ShopLayer::resetPosition() {
    if (!getChildByName(kName))
        return;
    const auto& data = DataManager::getInstance();
    auto& view = list(kJewelsTab);
    // 1 while the row is still on offer, 0 once it is taken, so both values serve as row counts in
    // the sums below.
    const int a = data.adsRemoved == 0 ? 1 : 0;
    const int b = data.specialPackBought == 0 ? 1 : 0;
    // The six packs always stay. With both one-time rows the height is 8 * 220 + 20 = 1780, with
    // neither it is 1340.
    const float height = (6 + a + b) * kRowHeight + kListMargin;
    view.setInnerContainerSize({view.getContentSize().width, height});
    // A list shorter than its view still starts at the view's top.
    const float top = std::max(height, view.getInnerContainerSize().height);
    auto& adRow = screens::need(view, "List_0");
    adRow.setVisible(a == 1);
    adRow.setPositionY(top);
    auto& welcomeRow = screens::need(view, "List_1");
    welcomeRow.setVisible(b == 1);
    // Takes the first place when the ad row is gone, the second otherwise.
    welcomeRow.setPositionY(top - a * kRowHeight);
    // The packs follow whatever is left above them: row 2 stands 440 below the top with both
    // one-time rows, 220 with one and at the top with none.
    for (int k = kFirstPackRow; k < kJewelRows; ++k)
        screens::need(view, fmt::format("List_{}", k)).setPositionY(top - (k - kFirstPackRow + a + b) * kRowHeight);
}

// Can be called before the shop was ever opened; there are no counters to fill then.
void ShopLayer::refreshForceGem() {
    const auto layout = getChildByName(kName);
    if (!layout)
        return;
    const auto& data = DataManager::getInstance();
    auto& counters = screens::need(*layout, "Node_TopForceGem");
    screens::need<Text>(counters, "Text_Force").setString(DataManager::getJewelUnit(data.force));
    screens::need<Text>(counters, "Text_Gem").setString(DataManager::getJewelUnit(data.jewel));
}

void ShopLayer::setBright(float) {
    ++brightCount;
    // Switches once a second: the first tick makes the count 1 and gives Normal, the second gives
    // Additive.
    const BlendMode mode = brightCount % 2 == 0 ? BlendMode::Additive : BlendMode::Normal;
    auto& view = list(kPackagesTab);
    for (int j = 0; j < 3; ++j)
        screens::need<Sprite>(screens::need(view, fmt::format("Node_Package_{}", j)), "bright").setBlendMode(mode);
}

void ShopLayer::onClick(Widget& sender) {
    // Taps before the saved data is loaded are dropped, since a grant would work on values that
    // are not there yet.
    if (!DataManager::getInstance().dataLoaded)
        return;
    const std::string& name = sender.getName();
    auto& sound = KZSoundManager::getInstance();
    auto& grant = PackageGrant::getInstance();
    if (name == "Button_Close") {
        sound.playEffect(kClick);
        if (GameScene* scene = screens::hostScene(*this))
            scene->setSelectBottom(4);
    } else if (const int tab = screens::indexAfterPrefix(name, "Button_Main_"); tab >= 0) {
        sound.playEffect(kClick);
        setMain(tab);
    } else if (const int package = screens::indexAfterPrefix(name, "Button_Package_"); package >= 0) {
        sound.playEffect(kClick);
        grant.grantPackage(package);
    } else if (const int jewelRow = screens::indexAfterPrefix(name, "Button_List_"); jewelRow >= 0) {
        // Row 0 is the ad product itself, and the later rows add their number to it. The order of
        // the rows therefore has to match the order of the Product values.
        grant.grantPackage(jewelRow + Product::RemoveAds);
    } else if (const int saleRow = screens::indexAfterPrefix(name, "Button_Event_"); saleRow >= 0) {
        // The sale rows count from their own first product, so sale row 2 asks for FirstSalePack +
        // 2.
        grant.grantPackage(saleRow + Product::FirstSalePack);
    }
}
