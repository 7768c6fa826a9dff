/*
 * Shows and sells upgrades in two main tabs with two lists each, one tab for bottles and one for
 * objects. The first show builds the rows; later calls update them in place from DataManager,
 * which holds levels and money. A price button goes through onClick to setClick, which asks
 * canBuy, charges gold or jewels and hands over to afterPurchase for the level, the missions and
 * the scene. refreshGoldGem then sets the buttons and marks again. Rows are looked up by index, so
 * a list has to be filled before anything refreshes it.
 */
#include "Screens/DevelopLayer.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/GameScene.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <fmt/format.h>
#include <string>
#include <vector>

using screens::need;
using namespace DevelopKind;

namespace {

constexpr const char* kLayout = "1.Layer/Develop/Develop.csb";

constexpr int kBottleRows = 14;
constexpr int kRowPictures = 10; // "5.Code/Develop/img_%d.png"
constexpr int kSpeedUpRows = kOpenTimePlusCount;
constexpr float kListTop = 760.f; // header, tabs and sub tabs above the lists, the bottom bar below
constexpr float kListMargin = 20.f;
constexpr float kPriceY = 30.f, kPriceFontSize = 36.f;
constexpr float kNotedValueY = 80.f;
constexpr float kBottleNextNoteX = 40.f;
constexpr float kObjectPictureY = 60.44f;

// Which rows of the bottle list belong to which bottle: capacity, cool time, automatic release, next grade.
constexpr int bottleOf(int row) {
    // Works only while each band of three starts at a row of the form 3k + 1: row 8 gives 7 % 3 =
    // 1, the second bottle. Row 0 gives -1 and row 13 gives 0, so callers must sort out the rows
    // that belong to no band before using the result as an index.
    return (row - 1) % 3;
}

// One row for each bottle, with the end left out: a band starting at 4 holds rows 4, 5 and 6 for
// three bottles.
bool inBand(int row, int first) {
    return row >= first && row < first + kBottleCount;
}

KZTextManager& texts() {
    return KZTextManager::getInstance();
}

DataManager& data() {
    return DataManager::getInstance();
}

int tutorialStep() {
    return KZFirebaseManager::getInstance().tutorialStep;
}

// Both object lists have one row for each opened collection entry. When collectionOpenNum grows
// after the screen is built, addSuccessList and addAutoList must run before refreshGoldGem,
// changeGoldImage or show, since these loop up to the new count and row throws for an index that
// has not been added.
int rowCount(int main, int sub) {
    if (main == DevelopTab::Objects)
        return data().collectionOpenNum;
    return sub == DevelopList::Upgrades ? kBottleRows : kSpeedUpRows;
}

template <class... Args>
void setKeyText(engine::Node& parent, std::string_view name, std::string_view key, const Args&... args) {
    texts().setTextStringForKey(need<engine::Text>(parent, name), key, args...);
}

} // namespace

std::shared_ptr<DevelopLayer> DevelopLayer::create() {
    auto layer = std::shared_ptr<DevelopLayer>(new DevelopLayer());
    std::vector<std::string> pictures{"3.Box/card.png", "3.Box/inset.png", "3.Box/pink.png", "3.Box/develop_open.png",
                                      "0.Node/Bottle/bottle_bright.png"};
    for (int number = 0; number < kRowPictures; ++number)
        pictures.push_back(fmt::format("5.Code/Develop/img_{}.png", number));
    // The screen itself is built on the first show; asking for its pictures and layout here gives
    // them a head start.
    engine::TextureCache::decodeAhead(pictures);
    engine::LayoutLoader::readAhead(kLayout);
    return layer;
}

engine::Node& DevelopLayer::root() const {
    return need(*this, kName);
}

engine::Node& DevelopLayer::list(int main, int sub) const {
    return need(need(root(), fmt::format("Panel_Main_{}", main)), fmt::format("ScrollView_{}", sub));
}

// Throws rather than returning null, so a count that runs ahead of the added rows is noticed at
// once. addObjectList therefore tests for a row with getChildByName instead.
engine::Node& DevelopLayer::row(int main, int sub, int index) const {
    auto found = list(main, sub).getChildByName(fmt::format("List_{}", index));
    if (!found)
        throw engine::ResourceError(kName, fmt::format("has no row {} in list {}/{}", index, main, sub));
    return *found;
}

// Found under the name that addRow gives the button in use; the template's own names carry a
// colour letter instead of an index.
engine::Button& DevelopLayer::priceButton(int main, int sub, int index) const {
    return need<engine::Button>(row(main, sub, index), fmt::format("Button_List_{}", index));
}

// The level that prices, limits and texts are worked out from. Rows bought once report 0, so their
// price is always asked for at level 0; whether they are owned is tested separately.
int DevelopLayer::rowLevel(int main, int sub, int index) {
    const auto& state = data();
    if (main == DevelopTab::Objects)
        return sub == DevelopList::MergeRate ? state.objectMergeRateLevel.at(index) : 0;
    // Rows bought once have no level.
    if (sub == DevelopList::SpeedUps || inBand(index, BottleAuto) || index == OpenSecondBottle)
        return 0;
    if (index == BoardCapacity)
        return state.totalObjectLevel;
    if (inBand(index, BottleCapacity))
        return state.bottleObjectLevel[bottleOf(index)];
    if (inBand(index, BottleCoolTime))
        return state.bottleTimeLevel[bottleOf(index)];
    return state.bottleNextLevel[bottleOf(index)];
}

// Decides the button colour, the unit of the price and which rows get the coin picture. The
// charging branches in setClick have to agree with it. It relies on the gold rows standing before
// BottleAuto; the BottleNext rows have levels too but cost jewels.
bool DevelopLayer::paidInGold(int main, int sub, int index) {
    if (main == DevelopTab::Objects)
        return sub == DevelopList::MergeRate;
    return sub == DevelopList::Upgrades && index < BottleAuto;
}

// Used both to enable the buttons and to guard the purchase in setClick, so the two cannot
// disagree. Besides the price it refuses what is already owned, what is at its top level and rows
// of a bottle not yet open.
bool DevelopLayer::canBuy(int main, int sub, int index) const {
    const auto& state = data();
    const int level = rowLevel(main, sub, index);
    const bool check = state.checkDevelopPrice(main, sub, index, level);
    if (main == DevelopTab::Objects) {
        if (sub == DevelopList::MergeRate)
            return level < kMaxMergeRateLevel && check;
        return !state.getObjectAuto(index) && check;
    }
    if (sub == DevelopList::SpeedUps)
        return !state.getOpenTimePlus(index) && check;
    // These two rows belong to no bottle and have to return before bottleOf is used. Board
    // capacity has no top level here; only the price limits it.
    if (index == BoardCapacity)
        return check;
    if (index == OpenSecondBottle)
        return !state.isBottleOpen(1) && check;
    const int bottle = bottleOf(index);
    if (!state.isBottleOpen(bottle))
        return false;
    if (inBand(index, BottleAuto))
        return !state.bottleAuto[bottle] && check;
    return level < kMaxBottleLevel && check;
}

// Main tab 0 starts on its list 0 and main tab 1 on its list 1. Called only when the screen is
// first built, so the tabs last chosen survive closing and reopening.
void DevelopLayer::initData() {
    mainTab = 0;
    subTab = {0, 1};
}

void DevelopLayer::initBG() {
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    auto& top = screens::buildScreen(*this, kLayout, kName, "BOTTOM_1", click);
    screens::hookTabButtons(top, 2, "DEVELOP_MAIN_", click);
    for (int main = 0; main < 2; ++main) {
        auto& panel = need(top, fmt::format("Panel_Main_{}", main));
        for (int sub = 0; sub < 2; ++sub) {
            auto& holder = need(panel, fmt::format("Button_Sub_{}", sub));
            auto& button = need<engine::Button>(holder, "Button");
            // onClick sees nothing but the sender's name, so the button takes over its holder's
            // name. From then on setSub has to look up the same name twice, first the holder and
            // then the button in it.
            button.setName(fmt::format("Button_Sub_{}", sub));
            button.setClickCallback(click);
            need(button, "check").setVisible(false);
            setKeyText(button, "Text", fmt::format("DEVELOP_SUB_{}_{}", main, sub));
            // setSub disables the button of the chosen list, so its disabled picture serves as the
            // selected look.
            if (main == DevelopTab::Objects)
                button.loadTextureDisabled("3.Box/pink.png");
            screens::sizeList(need<engine::ScrollView>(panel, fmt::format("ScrollView_{}", sub)), kListTop);
        }
    }
    for (int sub = 0; sub < 2; ++sub) {
        const int count = rowCount(DevelopTab::Bottles, sub);
        auto& view = static_cast<engine::ScrollView&>(list(DevelopTab::Bottles, sub));
        // The height that comes back is the top edge: row 0 is placed there and each later row one
        // pitch lower.
        const float inner = screens::setListHeight(view, count * screens::kRowPitch + kListMargin);
        for (int index = 0; index < count; ++index) {
            auto& added = addRow(DevelopTab::Bottles, sub, index);
            added.setPositionY(inner - screens::kRowPitch * index);
            setText(DevelopTab::Bottles, sub, index);
        }
    }
    addSuccessList();
    addAutoList();
    // Needs the rows of all four lists, because it looks up the price button of each one.
    // resetBottleMenu then closes the gaps that hidden rows leave in the plain layout above.
    refreshGoldGem();
    resetBottleMenu();
    changeGoldImage();
}

// The row template carries a price button for each currency. The one not needed is hidden, the
// other gets the row's index in its name, and that has to happen before buildObjectRow looks it
// up.
engine::Node& DevelopLayer::addRow(int main, int sub, int index) {
    auto added = rows.make(fmt::format("List_{}", index));
    auto& panel = need(*added, "Panel");
    const bool gold = paidInGold(main, sub, index);
    auto& inUse = need<engine::Button>(panel, gold ? "Button_List_B" : "Button_List_R");
    need(panel, gold ? "Button_List_R" : "Button_List_B").setVisible(false);
    inUse.setName(fmt::format("Button_List_{}", index));
    inUse.setClickCallback([this](engine::Widget& sender) { onClick(sender); });
    if (main == DevelopTab::Bottles)
        buildBottleRow(panel, sub == DevelopList::Upgrades ? index : kBottleRows + index);
    else
        buildObjectRow(panel, sub, index);
    // Only now can row find the new row, so setText has to come after addRow, never inside the
    // build methods.
    list(main, sub).addChild(added);
    return *added;
}

// Rows of the bottle list are 0..13; the speed-up rows come as 14.. so that one switch sets up both lists.
void DevelopLayer::buildBottleRow(engine::Node& panel, int index) {
    auto& left = need<engine::Panel>(panel, "Panel_L");
    auto& right = need<engine::Panel>(panel, "Panel_R");
    auto& image = need<engine::Sprite>(left, "Image");
    auto& level = need(left, "Text");
    auto picture = [&image](int number) { image.setTexture(fmt::format("5.Code/Develop/img_{}.png", number)); };
    if (index >= kBottleRows) {
        const int speedUp = index - kBottleRows;
        // Index 15 is speed-up 1: it shows picture 6 and the number 100 * 2 = 200.
        picture(speedUp + 5);
        setKeyText(right, "Text_0", fmt::format("DEVELOP_TEXT_0_1_{}_0", speedUp));
        setKeyText(right, "Text_1", "DEVELOP_TEXT_0_1_N_1", 100 * (speedUp + 1));
        level.setVisible(false);
        return;
    }
    const int number = bottleOf(index) + 1;
    if (index == BoardCapacity) {
        picture(0);
        setKeyText(right, "Text_0", "DEVELOP_TEXT_0_0_0_0");
    } else if (inBand(index, BottleCapacity)) {
        picture(1);
        setKeyText(right, "Text_0", "DEVELOP_TEXT_0_0_1_0", number);
    } else if (inBand(index, BottleCoolTime)) {
        picture(2);
        setKeyText(right, "Text_0", "DEVELOP_TEXT_0_0_2_0", number);
    } else if (inBand(index, BottleAuto)) {
        picture(3);
        setKeyText(right, "Text_0", "DEVELOP_TEXT_0_0_3_0", number);
        setKeyText(right, "Text_1", "DEVELOP_TEXT_0_0_3_1", number);
        level.setVisible(false);
    } else if (inBand(index, BottleNext)) {
        // The extra picture is 2 * number - 1, so bottles 1, 2 and 3 show objects 1, 3 and 5.
        picture(4);
        setKeyText(right, "Text_0", "DEVELOP_TEXT_0_0_4_0", number);
        // The grade that the bottle's luck may bring out instead.
        auto better = engine::Sprite::create(fmt::format("5.Code/Object/{}.png", 2 * number - 1));
        better->setAnchorPoint({0.6f, 0.08f});
        better->setPosition(110, 60);
        left.addChild(better);
        screens::wobbleForever(*better, {0.89f, 0.92f}, {0.91f, 0.88f});
    } else {
        // What remains is the row that opens the second bottle. It is bought once, so the level
        // text goes, and the glowing picture sets it apart from the upgrades.
        picture(9);
        setKeyText(right, "Text_0", "DEVELOP_TEXT_0_0_5_0", 2, kSecondBottleUserLevel);
        setKeyText(right, "Text_1", "DEVELOP_TEXT_0_0_5_1", 3);
        left.setBackgroundImage("3.Box/develop_open.png");
        right.setBackgroundImage("3.Box/develop_open.png");
        level.setVisible(false);
        auto bright = engine::Sprite::create("0.Node/Bottle/bottle_bright.png");
        bright->setBlendMode(engine::BlendMode::Additive);
        bright->setPosition(100, 100);
        left.addChild(bright);
        screens::blinkForever(*bright);
    }
}

void DevelopLayer::buildObjectRow(engine::Node& panel, int sub, int grade) {
    auto& left = need<engine::Panel>(panel, "Panel_L");
    auto& right = need(panel, "Panel_R");
    left.setBackgroundImage("3.Box/pink.png");
    screens::showObjectPicture(need<engine::Sprite>(left, "Image"), grade, kObjectPictureY);
    const std::string name = texts().getStringForKey(fmt::format("COLLECTION_OBJECT_{}", grade));
    if (sub == DevelopList::MergeRate) {
        setKeyText(right, "Text_0", "DEVELOP_TEXT_1_0_0", name);
        // A grade may be added long after the screen was built, so its row takes the present coin
        // picture here; rows already there are repainted by changeGoldImage.
        need<engine::Sprite>(need(panel, fmt::format("Button_List_{}", grade)), "gold")
            .setTexture(data().getGoldImageName(false));
    } else {
        setKeyText(right, "Text_0", "DEVELOP_TEXT_1_1_0", name);
        setKeyText(right, "Text_1", "DEVELOP_TEXT_1_1_1", name);
        need(left, "Text").setVisible(false);
    }
}

void DevelopLayer::show(bool open) {
    auto* scene = screens::hostScene(*this);
    if (!open) {
        screens::closeTabScreen(*this, root());
        return;
    }
    // Until this has run there is no layout, which is why methods that may be called earlier first
    // test for the child named kName.
    if (!uiBuilt) {
        initData();
        initBG();
        uiBuilt = true;
        if (scene)
            scene->changeGoldImage();
    }
    screens::slideIn(root());
    setMain(mainTab);
    // The notes in these rows depend on the tutorial step and on bonuses that change outside this
    // screen, so the texts are written again on each opening.
    for (int index = BottleNext; index < BottleNext + kBottleCount; ++index)
        setText(DevelopTab::Bottles, DevelopList::Upgrades, index);
    for (int grade = 0; grade < data().collectionOpenNum; ++grade)
        setText(DevelopTab::Objects, DevelopList::MergeRate, grade);
    refreshGoldGem();
}

// Before the first show there is nothing to repaint. The ranges cover just the rows for which
// paidInGold is true, as the others show no coin.
void DevelopLayer::changeGoldImage() {
    if (!getChildByName(kName))
        return;
    const std::string coin = data().getGoldImageName(false);
    need<engine::Sprite>(need(root(), "Node_TopGoldGem"), "gold").setTexture(coin);
    for (int index = BoardCapacity; index < BottleAuto; ++index)
        need<engine::Sprite>(priceButton(DevelopTab::Bottles, DevelopList::Upgrades, index), "gold").setTexture(coin);
    for (int grade = 0; grade < data().collectionOpenNum; ++grade)
        need<engine::Sprite>(priceButton(DevelopTab::Objects, DevelopList::MergeRate, grade), "gold").setTexture(coin);
}

// mainTab has to be set first: setSub stores its choice under it and works on that tab's panel.
void DevelopLayer::setMain(int main) {
    mainTab = main;
    setSub(subTab.at(main));
    screens::setTabButtons(root(), 2, main);
}

// The choice is remembered separately for each main tab, so going to the other tab and back
// returns to the same list, scrolled to the top.
void DevelopLayer::setSub(int sub) {
    subTab.at(mainTab) = sub;
    auto& panel = need(root(), fmt::format("Panel_Main_{}", mainTab));
    for (int s = 0; s < 2; ++s) {
        const bool on = s == sub;
        auto& button =
            need<engine::Button>(need(panel, fmt::format("Button_Sub_{}", s)), fmt::format("Button_Sub_{}", s));
        button.setEnabled(!on);
        need(button, "check").setVisible(on);
        auto& view = need<engine::ScrollView>(panel, fmt::format("ScrollView_{}", s));
        view.setVisible(on);
        if (on)
            view.jumpToTop();
    }
}

void DevelopLayer::resetBottleMenu() {
    if (!uiBuilt && !getChildByName(kName))
        return;
    const auto& state = data();
    const bool second = state.isBottleOpen(1);
    const bool third = state.isBottleOpen(2);
    // The 6 are board capacity, the first bottle's four rows and the offer to open the second
    // bottle. Opening the second adds four rows and removes the offer, hence 3; the third adds 4.
    // Each automatic release already bought takes one off: with two bottles open and one release
    // owned, 6 + 3 - 1 = 8 rows.
    int shown = 6 + (second ? 3 : 0) + (third ? 4 : 0);
    for (int b = 0; b < kBottleCount; ++b)
        shown -= state.bottleAuto[b] ? 1 : 0;
    auto& view = static_cast<engine::ScrollView&>(list(DevelopTab::Bottles, DevelopList::Upgrades));
    const float inner = screens::setListHeight(view, shown * screens::kRowPitch + kListMargin);
    int hidden = 0;
    for (int index = 0; index < kBottleRows; ++index) {
        auto& r = row(DevelopTab::Bottles, DevelopList::Upgrades, index);
        // hidden counts the hidden rows passed so far, and each of them lifts the rows below by
        // one pitch. With two hidden above it, row 4 lands two pitches below the top instead of
        // four.
        r.setPositionY(inner + (hidden - index) * screens::kRowPitch);
        const int bottle = bottleOf(index);
        bool hide = false;
        // The two rows without a bottle are sorted out first, because bottleOf gives no usable
        // bottle for them.
        if (index == OpenSecondBottle)
            hide = second;
        else if (index != BoardCapacity && !state.isBottleOpen(bottle))
            hide = true;
        else if (inBand(index, BottleAuto) && state.bottleAuto[bottle])
            hide = true;
        r.setVisible(!hide);
        hidden += hide ? 1 : 0;
    }
}

void DevelopLayer::addSuccessList() {
    addObjectList(DevelopList::MergeRate);
}

void DevelopLayer::addAutoList() {
    addObjectList(DevelopList::AutoMerge);
}

// Can be called again whenever another grade opens: rows already there are kept and only missing
// ones are made. Before the screen is built it does nothing, since initBG fills both lists from
// the current count.
void DevelopLayer::addObjectList(int sub) {
    if (!getChildByName(kName))
        return;
    const int count = data().collectionOpenNum;
    auto& view = static_cast<engine::ScrollView&>(list(DevelopTab::Objects, sub));
    const float inner = screens::setListHeight(view, count * screens::kRowPitch + kListMargin);
    for (int grade = 0; grade < count; ++grade) {
        auto existing = view.getChildByName(fmt::format("List_{}", grade));
        engine::Node& r = existing ? *existing : addRow(DevelopTab::Objects, sub, grade);
        // Old rows move as well, because the list grows with the count and positions are measured
        // from its top.
        r.setPositionY(inner - screens::kRowPitch * grade);
        if (!existing)
            setText(DevelopTab::Objects, sub, grade);
    }
}

// Writes one row from the current state, so it has to run after a level has changed. The row must
// exist; only a screen not yet built is passed over. Each branch ends with either a price or a
// plate that takes the button's place.
void DevelopLayer::setText(int main, int sub, int index) {
    if (!getChildByName(kName))
        return;
    const auto& state = data();
    auto& r = row(main, sub, index);
    auto& panel = need(r, "Panel");
    auto& right = need(panel, "Panel_R");
    auto& level = need<engine::Text>(need(panel, "Panel_L"), "Text");
    auto& value = need<engine::Text>(right, "Text_1");
    auto& buy = priceButton(main, sub, index);
    auto& price = need<engine::Text>(buy, "Text");
    auto& plate = need<engine::Button>(panel, "Button_List_W");
    price.setPositionY(kPriceY);
    price.setFontSize(kPriceFontSize);
    plate.setVisible(false);

    const int lv = rowLevel(main, sub, index);
    auto showPrice = [&] {
        // The same call with the same level as in setClick, so the price shown is the price
        // charged.
        const double cost = DataManager::getDevelopPrice(main, sub, index, lv);
        price.setString(paidInGold(main, sub, index) ? DataManager::getGoldUnit(cost)
                                                     : DataManager::getJewelUnit(cost));
    };
    // Used for rows with nothing left to buy, either at the top level or already owned.
    auto showPlate = [&](const std::string& text) {
        buy.setVisible(false);
        plate.setVisible(true);
        need<engine::Text>(plate, "Text").setString(text);
    };
    auto showLevel = [&] { level.setString(fmt::format("Lv.{}", lv)); };

    if (main == DevelopTab::Objects) {
        if (sub == DevelopList::MergeRate) {
            showLevel();
            const double now = state.getObjectMergeRate(index, false);
            // At the top level there is no next value to compare with, so a text with a single
            // number is used.
            if (lv >= kMaxMergeRateLevel) {
                texts().setTextStringForKey(value, "DEVELOP_TEXT_1_0_1_MAX", now);
                showPlate("MAX");
            } else {
                texts().setTextStringForKey(value, "DEVELOP_TEXT_1_0_1", now,
                                            static_cast<double>(state.getObjectMergeRate(index, true)));
                showPrice();
            }
            showNotes(main, sub, index, right);
        } else if (state.getObjectAuto(index)) {
            showPlate(texts().getStringForKey("DEVELOP_TEXT_OK_1"));
        } else {
            // Enabled here whatever the player owns; the next refreshGoldGem sets it by price, and
            // setClick asks canBuy again in any case.
            buy.setEnabled(true);
            need(buy, "gold").setVisible(true);
            showPrice();
        }
        return;
    }
    if (sub == DevelopList::SpeedUps) {
        if (state.getOpenTimePlus(index))
            showPlate(texts().getStringForKey("DEVELOP_TEXT_OK_0"));
        else
            showPrice();
        return;
    }
    const int bottle = bottleOf(index);
    if (index == BoardCapacity) {
        showLevel();
        texts().setTextStringForKey(value, "DEVELOP_TEXT_0_0_0_1", state.getTotalObjectNum(false),
                                    state.getTotalObjectNum(true));
        showPrice();
    } else if (inBand(index, BottleCapacity)) {
        showLevel();
        if (lv >= kMaxBottleLevel) {
            texts().setTextStringForKey(value, "DEVELOP_TEXT_0_0_0_1_MAX", state.getBottleObjectNum(bottle, false));
            showPlate("MAX");
        } else {
            texts().setTextStringForKey(value, "DEVELOP_TEXT_0_0_0_1", state.getBottleObjectNum(bottle, false),
                                        state.getBottleObjectNum(bottle, true));
            showPrice();
        }
    } else if (inBand(index, BottleCoolTime)) {
        showLevel();
        const double now = state.getBottleCoolTime(bottle, false);
        if (lv >= kMaxBottleLevel) {
            texts().setTextStringForKey(value, "DEVELOP_TEXT_0_0_2_1_MAX", now);
            showPlate("MAX");
        } else {
            texts().setTextStringForKey(value, "DEVELOP_TEXT_0_0_2_1", now,
                                        static_cast<double>(state.getBottleCoolTime(bottle, true)));
            showPrice();
        }
        showNotes(main, sub, index, right);
    } else if (inBand(index, BottleAuto)) {
        setKeyText(right, "Text_0", "DEVELOP_TEXT_0_0_3_0", bottle + 1);
        if (state.getBottleAuto(bottle)) {
            showPlate(texts().getStringForKey("DEVELOP_TEXT_OK_0"));
        } else {
            need(buy, "gold").setVisible(true);
            showPrice();
        }
    } else if (inBand(index, BottleNext)) {
        showLevel();
        if (lv >= kMaxBottleLevel) {
            value.setString(fmt::format("{}%", state.getBottleNext(bottle, false)));
            showPlate("MAX");
        } else {
            texts().setTextStringForKey(value, "DEVELOP_TEXT_0_0_4_1", state.getBottleNext(bottle, false),
                                        state.getBottleNext(bottle, true));
            showPrice();
        }
        // Runs after the value has been written, and may move it up to make room for a note below.
        showNotes(main, sub, index, right);
    } else {
        showPrice();
    }
}

// The skill and artifact notes under a row's value. A note once shown stays: the bonuses only ever grow.
void DevelopLayer::showNotes(int main, int sub, int index, engine::Node& right) {
    const auto& state = data();
    const int step = tutorialStep();
    auto& value = need(right, "Text_1");
    auto& skill = need<engine::Text>(right, "Text_S");
    auto& artifact = need<engine::Text>(right, "Text_A");
    auto note = [](engine::Text& text, std::string_view key, float amount) {
        texts().setTextStringForKey(text, key, static_cast<double>(amount));
        text.setVisible(true);
    };
    if (main == DevelopTab::Objects && sub == DevelopList::MergeRate) {
        // Each kind of note waits until the tutorial has passed the step that introduces it. The
        // skill note then appears even for a bonus of zero, while the artifact note also needs an
        // effect.
        if (step > TutorialStep::SkillTalk) {
            note(skill, "SKILL_TEST_S_1", state.getSkillResultNum(Skill::MergeRate, false));
            value.setPositionY(kNotedValueY);
        }
        const float effect = state.artifactEffect[ArtifactType::MergeRate];
        if (step > TutorialStep::ArtifactTalk && effect > 0)
            note(artifact, "ARTIFACT_TEXT_A_0", effect);
        return;
    }
    const int bottle = bottleOf(index);
    if (inBand(index, BottleCoolTime)) {
        if (step > TutorialStep::SkillTalk) {
            note(skill, "SKILL_TEST_S_0", state.getSkillResultNum(Skill::CoolTime, false));
            value.setPositionY(kNotedValueY);
        }
        const float effect = state.artifactEffect[ArtifactType::bottleCoolTime(bottle)];
        // Tests for any effect other than zero, so a negative one is noted too.
        if (step >= TutorialStep::ArtifactOpen && effect != 0)
            note(artifact, "ARTIFACT_TEXT_A_1", effect);
        return;
    }
    // setText calls this method for three kinds of row only, so what is left here is BottleNext.
    // It gets no skill note, and the artifact note is moved to its own x position.
    artifact.setPositionX(kBottleNextNoteX);
    const float effect = state.artifactEffect[ArtifactType::bottleNext(bottle)];
    if (step > TutorialStep::ArtifactTalk && effect > 0) {
        note(artifact, "ARTIFACT_TEXT_A_2", effect);
        value.setPositionY(kNotedValueY);
    }
}

// Call it after anything that changes gold, jewels or levels. It uses root without testing for it,
// so the screen must have been built.
void DevelopLayer::refreshGoldGem() {
    const auto& top = root();
    const auto& state = data();
    need<engine::Text>(top, "Text_Gold").setString(DataManager::getGoldUnit(state.gold));
    need<engine::Text>(top, "Text_Gem").setString(DataManager::getJewelUnit(state.jewel));
    std::array<bool, 2> mainFlags{};
    std::array<std::array<bool, 2>, 2> subFlags{};
    for (int main = 0; main < 2; ++main) {
        for (int sub = 0; sub < 2; ++sub) {
            // Hidden rows are visited too but cannot light a mark: canBuy is false for a closed
            // bottle, an owned release and a second bottle that is already open.
            for (int index = 0; index < rowCount(main, sub); ++index) {
                auto& button = priceButton(main, sub, index);
                const bool can = canBuy(main, sub, index);
                button.setEnabled(can);
                mainFlags[main] = mainFlags[main] || can;
                subFlags[main][sub] = subFlags[main][sub] || can;
            }
        }
    }
    refreshAlram(mainFlags, subFlags);
}

// The marks tell the player where something can be bought right now. A main tab is marked when
// either of its two lists has such a row, so the mark can be followed down to the list.
void DevelopLayer::refreshAlram(const std::array<bool, 2>& mainFlags,
                                const std::array<std::array<bool, 2>, 2>& subFlags) {
    const auto& top = root();
    for (int main = 0; main < 2; ++main) {
        need(need(top, fmt::format("Button_Main_{}", main)), "alram").setVisible(mainFlags[main]);
        auto& panel = need(top, fmt::format("Panel_Main_{}", main));
        for (int sub = 0; sub < 2; ++sub)
            need(need(panel, fmt::format("Button_Sub_{}", sub)), "alram").setVisible(subFlags[main][sub]);
    }
}

// Opening the second bottle is not bought from the row itself. The row brings up the popup, which
// shows the price, and setOpenBottle checks it.
void DevelopLayer::setClick(int main, int sub, int index) {
    if (main == DevelopTab::Bottles && sub == DevelopList::Upgrades && index == OpenSecondBottle) {
        showOpenBottle(true, 2);
        refreshGoldGem();
        return;
    }
    // The index comes from a button's name, so it is compared with the row count before canBuy
    // uses it to read levels. A refused click still refreshes, which brings an outdated button
    // back in line.
    if (index >= rowCount(main, sub) || !canBuy(main, sub, index)) {
        refreshGoldGem();
        return;
    }
    KZSoundManager::getInstance().playEffect("8.Sound/3.wav");
    auto& state = data();
    // Taken before afterPurchase raises the level: going from level 4 to 5 costs the price at
    // level 4.
    const double cost = DataManager::getDevelopPrice(main, sub, index, rowLevel(main, sub, index));
    // The cost is passed as a positive number, just as earnings are, so the reason is what marks
    // it as spending. The branches follow the same split as paidInGold.
    if (main == DevelopTab::Objects) {
        if (sub == DevelopList::MergeRate)
            state.setGold(GoldReason::MergeRate, cost);
        else
            state.setJewel(JewelReason::ObjectAuto, cost);
    } else if (sub == DevelopList::SpeedUps) {
        state.setJewel(JewelReason::OpenTimePlus, cost);
    } else if (index == BoardCapacity) {
        state.setGold(GoldReason::BoardCapacity, cost);
    } else if (inBand(index, BottleCapacity)) {
        state.setGold(GoldReason::BottleCapacity, cost);
    } else if (inBand(index, BottleCoolTime)) {
        state.setGold(GoldReason::BottleCoolTime, cost);
    } else if (inBand(index, BottleAuto)) {
        state.setJewel(JewelReason::BottleAuto, cost);
    } else {
        state.setJewel(JewelReason::BottleNext, cost);
    }
    afterPurchase(main, sub, index);
    // Comes last, since both the money and the level, and with it the next price, have changed by
    // now.
    refreshGoldGem();
}

// Hands over what setClick has already charged for and does not check the price itself, so it must
// not be called on its own. The scene may be absent; state and missions are updated all the same,
// and only its display calls are left out.
void DevelopLayer::afterPurchase(int main, int sub, int index) {
    auto& state = data();
    auto* scene = screens::hostScene(*this);
    if (main == DevelopTab::Objects) {
        if (sub == DevelopList::MergeRate) {
            state.addObjectMergeRateLevel(index);
        } else {
            state.buyObjectAuto(index);
            state.addQuest(Mission::AutoMerges, 1);
            if (scene)
                scene->showGradeAuto(index);
        }
        setText(main, sub, index);
        return;
    }
    if (sub == DevelopList::SpeedUps) {
        state.buyOpenTimePlus(index);
        state.addQuest(Mission::OpenTimePluses, 1);
        setText(main, sub, index);
        return;
    }
    const int bottle = bottleOf(index);
    if (index == BoardCapacity) {
        // With the mission at 7 and the level back at 3, the next purchase gives 4, which is not
        // above 7 and adds nothing; counting resumes when level 8 is reached.
        state.addTotalObjectLevel();
        // A rebirth resets the level but not the mission, which counts only levels never reached before.
        if (state.totalObjectLevel > state.getQuest(Mission::BoardCapacity))
            state.addQuest(Mission::BoardCapacity, 1);
        if (scene)
            scene->refreshTopLabel(5);
    } else if (inBand(index, BottleCapacity)) {
        state.addBottleObjectLevel(bottle);
        // The same rule as for board capacity, kept separately for each bottle.
        if (state.bottleObjectLevel[bottle] > state.getQuest(bottleCapacityMission(bottle)))
            state.addQuest(bottleCapacityMission(bottle), 1);
        if (scene)
            scene->setBottleText(bottle, false);
    } else if (inBand(index, BottleCoolTime)) {
        state.addBottleTimeLevel(bottle);
        if (scene)
            scene->setBottleText(bottle, true);
    } else if (inBand(index, BottleAuto)) {
        state.buyBottleAuto(bottle);
        state.addQuest(Mission::AutoBottles, 1);
        if (scene)
            scene->setBottleAuto(bottle);
        resetBottleMenu(); // the row leaves the list
        return;
    } else {
        state.addBottleNextLevel(bottle);
    }
    setText(main, sub, index);
}

// Bottles are numbered from 1 here, while DataManager counts them from 0. The number is stored
// because setOpenBottle takes no argument and reads it from there. The popup is a child of the
// scene, not of this layer, so it works even when this screen has not been built.
void DevelopLayer::showOpenBottle(bool show, int bottle) {
    openBottleNum = bottle;
    auto* scene = getParent();
    auto popup = scene ? scene->getChildByName(kBottleOpenPopup) : nullptr;
    if (!popup)
        return;
    popup->setVisible(show);
    if (!show)
        return;
    auto& ground = need(need(*popup, "Panel"), "Panel_BG");
    setKeyText(ground, "Text_0", "DEVELOP_TEXT_OPEN_0", bottle);
    setKeyText(ground, "Text_1", "DEVELOP_TEXT_OPEN_1", 2 * bottle - 1);
    const int price = DataManager::getBottleOpenPrice(bottle);
    auto& open = need<engine::Button>(ground, "Button_Open");
    // Only the look of the button; setOpenBottle compares the jewels again, as they may have
    // changed since the popup opened.
    open.setEnabled(data().jewel >= price);
    need<engine::Text>(open, "Text").setString(fmt::format("{}", price));
}

void DevelopLayer::setOpenBottle() {
    const int number = openBottleNum;
    auto& state = data();
    constexpr int kPackageBottle = 3;
    // Bottle 3 skips the jewel check; any other number is refused unless the jewels cover its
    // price.
    if (number != kPackageBottle && state.jewel < DataManager::getBottleOpenPrice(number))
        return;
    state.buyBottleOpen(number);
    if (auto popup = getParent() ? getParent()->getChildByName(kBottleOpenPopup) : nullptr)
        popup->setVisible(false);
    // From number to index: bottle 2 is index 1.
    const int bottle = number - 1;
    if (auto* scene = screens::hostScene(*this)) {
        scene->setBottleOpen(bottle);
        scene->setBottleAuto(bottle);
        scene->setBottleText(bottle, false);
        scene->setBottleText(bottle, true);
        // number used as an index means the bottle after the one just opened, so opening bottle 2
        // also rewrites the text of the third. After bottle 3 there is none.
        if (number <= 2)
            scene->setBottleText(number, false);
    }
    // A screen not built yet needs no update, as initBG will read the new state.
    if (!getChildByName(kName))
        return;
    // The bottle has one row in each of the four bands, at the band's start plus its index.
    // resetBottleMenu then brings these rows into view and takes the offer for the second bottle
    // away.
    for (int first : {BottleCapacity, BottleCoolTime, BottleAuto, BottleNext})
        setText(DevelopTab::Bottles, DevelopList::Upgrades, first + bottle);
    resetBottleMenu();
}

// Serves the layer's own buttons and the popup's, told apart by name alone, so renaming a node in
// code or layout breaks its click. Nothing reacts before the saved data is loaded.
void DevelopLayer::onClick(engine::Widget& sender) {
    if (!data().dataLoaded)
        return;
    const std::string& name = sender.getName();
    auto& sound = KZSoundManager::getInstance();
    if (name == "Button_Close") {
        sound.playEffect("8.Sound/1.wav");
        if (auto* scene = screens::hostScene(*this))
            scene->setSelectBottom(1);
    } else if (name == "Button_Open_Close") {
        sound.playEffect("8.Sound/1.wav");
        showOpenBottle(false, -1);
    } else if (name == "Button_Open") {
        sound.playEffect("8.Sound/1.wav");
        setOpenBottle();
    } else if (const int main = screens::indexAfterPrefix(name, "Button_Main_"); main >= 0 && main < 2) {
        sound.playEffect("8.Sound/1.wav");
        setMain(main);
    } else if (const int sub = screens::indexAfterPrefix(name, "Button_Sub_"); sub >= 0 && sub < 2) {
        sound.playEffect("8.Sound/1.wav");
        setSub(sub);
    } else if (const int index = screens::indexAfterPrefix(name, "Button_List_"); index >= 0) {
        // Row buttons have the same names in all four lists, so the chosen tabs tell which list is
        // meant; this holds because only the chosen list is visible. The upper bound of the index
        // is checked in setClick, which also plays the sound, and only for a purchase that goes
        // through.
        setClick(mainTab, subTab[mainTab], index);
    }
}
