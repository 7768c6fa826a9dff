/*
 * Builds and runs a scrolling grid of collectable entries, which open strictly one after another,
 * and the full-size view of an open one. The first call to show builds the layout; later calls
 * slide it in or out and, when opening, refresh the force, the counts and the offer for the next
 * entry. Every button reports to one click handler, which reads the entry's number from the
 * button's name. A tap on an offered entry goes through setOpen to openEntry, which charges it,
 * saves it and hands out what it brings. The shared DataManager holds the progress:
 * collectionOpenNum is both the number of open entries and the index of the next one.
 */
#include "Screens/CollectionLayer.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/GameScene.h"
#include "Screens/DevelopLayer.h"
#include "Screens/ScreenKit.h"
#include "Screens/SkillLayer.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>
#include <optional>
#include <string_view>

using namespace engine;

namespace {

constexpr const char* kClick = "8.Sound/1.wav";
constexpr const char* kOpenSound = "8.Sound/25.wav";
constexpr const char* kBigSound = "8.Sound/21.wav";
constexpr const char* kOpenParticle = "7.Particle/open_object.plist";
constexpr const char* kBoldFont = "6.Font/NanumSquareBold.ttf";

// The grid: four columns of entries 260 apart, rows 300 apart, on an inner area of fixed height.
constexpr int kColumns = 4;
constexpr float kColumnStep = 260.f;
constexpr float kRowStep = 300.f;
constexpr float kGridLeft = 20.f;
constexpr float kGridTop = 120.f;
// The inner height is fixed and does not follow kGradeCount. Row 7 would stand at 2240 - 7 * 300 -
// 120 = 20 and row 8 at -280, under the bottom edge, so more rows need a taller area.
constexpr Size kInnerSize{1080.f, 2240.f};
// The header above the grid, and the bottom bar below it.
constexpr float kHeaderHeight = 406.f;
constexpr float kBottomBarHeight = 160.f;
constexpr float kStatsFromTop = 60.f;
constexpr int kHandZOrder = 999;
// The tutorial's hand hangs below the button it points at, its fingertip right of the button's word and
// on its lower half, where a finger would press.
constexpr Vec2 kHandFromButtonCentre{46.f, -20.f};

// Entries 0 to 3 get the button without a price and open without a check of the player's force;
// entry 4 is the first that must be affordable.
constexpr int kFreeEntries = 4;
constexpr float kToastSeconds = 3.f;
constexpr float kPopupDelay = 0.2f;

// Three pictures stand a little left of the others' centre.
float pictureNudge(int n) {
    switch (n) {
    case 12:
        return 20.f;
    case 15:
    case 27:
        return 10.f;
    default:
        return 0.f;
    }
}

// The experience an entry gives: none for the first two.
int entryExp(int n) {
    // Entry 2 gives 10 and entry 5 gives 40. Without the test entry 0 would come out as -10; a
    // result of 0 makes openEntry skip both the experience and its label.
    return n > 1 ? (n - 1) * 10 : 0;
}

// Turns to the second angle first and then back, 0.6 seconds each way. Both angles are absolute,
// so the node should already stand at the first one, or the first swing covers a different arc
// from the rest.
ActionPtr rock(float from, float to) {
    return RepeatForever::create(Sequence::create({RotateTo::create(0.6f, to), RotateTo::create(0.6f, from)}));
}

// The entry that a button's name gives after its prefix, when it names one.
std::optional<int> entryAfter(std::string_view name, std::string_view prefix) {
    const int n = screens::indexAfterPrefix(name, prefix);
    // Refuses a number outside the table, so that no click handler asks entry() for a card that
    // was never built.
    if (n < 0 || n >= kGradeCount)
        return std::nullopt;
    return n;
}

bool isTutorialAtCollection() {
    return KZFirebaseManager::getInstance().tutorialStep == TutorialStep::CollectionOpen;
}

} // namespace

std::shared_ptr<CollectionLayer> CollectionLayer::create() {
    return std::shared_ptr<CollectionLayer>(new CollectionLayer());
}

// Gives the stage to store when opening this entry should bring up the prompt, or -1 for no
// prompt. The stored stage only has to be at or below the row's limit, so stages can be skipped: a
// player still at -1 who opens entry 18 goes straight to 2, while one already at 2 is not asked
// there.
int CollectionLayer::reviewStageFor(int entry, int stored) {
    struct Stage {
        int entry;
        int storedAtMost;
        int next;
    };
    // The stage is never below -1 (never asked). Entry 14 asks again only a player not asked since the first
    // prompt, as entry 10 does.
    constexpr Stage kStages[] = {{6, -1, 0}, {10, 0, 1}, {14, 0, 1}, {18, 1, 2}, {22, 2, 3}};
    for (const Stage& stage : kStages)
        if (stage.entry == entry && stored <= stage.storedAtMost)
            return stage.next;
    return -1;
}

Node& CollectionLayer::root() const {
    return screens::need(*this, kName);
}

Node& CollectionLayer::entry(int n) const {
    return screens::need(screens::need<ScrollView>(root(), "ScrollView"), fmt::format("List_{}", n));
}

void CollectionLayer::initBG() {
    auto layout = LayoutLoader::load(kLayout);
    layout->setName(kName);
    layout->setVisible(false);
    // The layout has to be named and attached before the loop below, because setOpen finds each
    // card again through root() and entry().
    addChild(layout);

    const auto& data = DataManager::getInstance();
    const auto& texts = KZTextManager::getInstance();
    const Size window = screens::windowSize();
    auto click = [this](Widget& sender) { onClick(sender); };

    screens::need(*layout, "Panel_BG").setContentSize(window);
    auto& panel = screens::need(*layout, "Panel");
    panel.setPositionY(data.screenHeight);
    texts.setTextStringForKey(screens::need<Text>(panel, "Text_Title"), "BOTTOM_0");
    texts.setTextStringForKey(screens::need<Text>(panel, "Text_0"), "COLLECTION_TEXT_0");
    screens::need<Button>(screens::need(panel, "Node_ButtonClose"), "Button_Close").setClickCallback(click);

    auto& grid = screens::need<ScrollView>(panel, "ScrollView");
    // The visible part takes what the header, the banner and the bottom bar leave: a screen 1920
    // high without a banner gives 1920 - 406 - 160 = 1354.
    grid.setContentSize(
        {kInnerSize.width, data.screenHeight - kHeaderHeight - screens::bannerHeight() - kBottomBarHeight});
    grid.setInnerContainerSize(kInnerSize);
    grid.setScrollBarEnabled(false);
    screens::need(grid, "Text_1").setPositionY(kInnerSize.height - kStatsFromTop);
    screens::need(grid, "Text_2").setPositionY(kInnerSize.height - kStatsFromTop);
    // The hand shares its parent with the cards, which are added after it; the high order keeps it
    // drawn above them.
    screens::need(grid, "hand").setLocalZOrder(kHandZOrder);

    for (int n = 0; n < kGradeCount; ++n) {
        auto item = LayoutLoader::load(kEntryLayout);
        item->setName(fmt::format("List_{}", n));
        // The column is the remainder and the row the whole quotient, which must be divided as
        // integers before the cast. Heights count up from the bottom, so rows are subtracted:
        // entry 5 is column 1, row 1, at x = 280 and y = 2240 - 300 - 120 = 1820.
        item->setPosition((n % kColumns) * kColumnStep + kGridLeft,
                          kInnerSize.height - static_cast<float>(n / kColumns) * kRowStep - kGridTop);
        grid.addChild(item);
        auto& card = screens::need(*item, "Panel");
        texts.setTextStringForKey(screens::need<Text>(card, "Text"), fmt::format("COLLECTION_OBJECT_{}", n));
        auto& open = screens::need(card, "Panel_Open");
        screens::need<Text>(open, "Text_Num").setString(fmt::format("#{}", n + 1));
        auto& big = screens::need<Button>(open, "Button_Big");
        // The number in the name is how the shared click handler learns which entry was tapped.
        big.setName(fmt::format("Button_Big_{}", n));
        big.setClickCallback(click);
        auto& lock = screens::need<Button>(screens::need(card, "Panel_Cube"), "Button_Lock");
        lock.setName(fmt::format("Button_Lock_{}", n));
        lock.setClickCallback(click);
        // Only restores the look from the saved count: with pay false nothing is charged or
        // rewarded again.
        setOpen(n < data.collectionOpenNum, n, false);
    }

    auto& bigView = screens::need(*layout, "Panel_Big");
    bigView.setContentSize(window);
    bigView.setVisible(false);
    auto& closeBig = screens::need<Button>(bigView, "Button_Close_Big");
    // The close button is as large as the window, so it is not confined to a small corner of the
    // full-size view.
    closeBig.setContentSize(window);
    closeBig.setPosition(0.f, 0.f);
    closeBig.setClickCallback(click);
    auto& shown = screens::need(bigView, "Panel_Object");
    shown.setPositionY(data.screenHeight * 0.5f);
    screens::wobbleForever(screens::need(shown, "Sprite"), {2.96f, 3.06f}, {3.04f, 2.94f});
}

// Switches a card between its open look and its cube. With pay true it also carries out the
// purchase, so that flag belongs to a real opening by the player and must stay false when a look
// is merely redrawn.
void CollectionLayer::setOpen(bool open, int n, bool pay) {
    auto& card = screens::need(entry(n), "Panel");
    auto& openLook = screens::need(card, "Panel_Open");
    auto& cube = screens::need(card, "Panel_Cube");
    const std::string picture = fmt::format("5.Code/Object/{}.png", n);
    openLook.setVisible(open);
    cube.setVisible(!open);
    if (!open) {
        // The prefix catches both offer buttons under their layout names as well as one that
        // showOpenButton has renamed with its entry's number.
        for (const auto& child : cube.getChildren())
            if (child->getName().starts_with("Button_Open"))
                child->setVisible(false);
        auto& shape = screens::need<Sprite>(cube, "Object");
        shape.setTexture(picture);
        // A card can be set closed more than once, at building and again when the entry before it
        // opens; stopping the old wobble keeps the endless actions from piling up.
        shape.stopAllActions();
        screens::wobbleForever(shape, {0.88f, 0.94f}, {0.92f, 0.86f});
        return;
    }
    auto& object = screens::need<Sprite>(openLook, "Object");
    object.setTexture(picture);
    object.stopAllActions();
    screens::wobbleForever(object, {0.98f, 1.04f}, {1.02f, 0.96f});
    object.setPositionX(openLook.getContentSize().width / 2.f + pictureNudge(n));
    if (pay)
        openEntry(n);
}

// What opening entry n does beyond its look: the price, the record, the unlocks, the effects and the rewards.
void CollectionLayer::openEntry(int n) {
    auto& data = DataManager::getInstance();
    data.setForce(ForceReason::Collection, DataManager::getObjectOpenPrice(n));
    refreshForce();

    // The count goes up before the steps below that depend on it: the comparison with gradeNum and
    // the new total on the label.
    data.collectionOpenNum = n + 1;
    data.save(data.collectionOpenNum);
    data.save(data.objectAuto[n]);
    data.save(data.objectMergeRateLevel[n]);
    data.save(data.gradeGoldPlusLevel[n]);
    data.addQuest(Mission::CollectionEntries, 1);

    auto* scene = screens::hostScene(*this);
    // The research and skill lists hold one row per open entry.
    if (scene) {
        // Only lists that are already children of the scene get a new row here.
        if (auto research = scene->getChildByName<DevelopLayer>(DevelopLayer::kName)) {
            research->addSuccessList();
            research->addAutoList();
        }
        if (auto skills = scene->getChildByName<SkillLayer>(SkillLayer::kName))
            skills->addGradeGoldPlusList();
    }
    const int lastRow = data.gradeNum - 1;
    // Opening the entry that brings the count level with gradeNum releases the last grade row:
    // with gradeNum 6, opening entry 5 makes the count 6 and row 5 openable. A row that is past
    // Locked keeps its state.
    if (scene && data.collectionOpenNum == data.gradeNum && data.gradeLevel[lastRow] == RowState::Locked)
        scene->setGrade(lastRow, RowState::Openable);
    if (isTutorialAtCollection()) {
        if (scene)
            scene->addReady();
        auto& hand = screens::need(root(), "hand");
        hand.stopAllActions();
        hand.setVisible(false);
    }
    if (n + 1 < kGradeCount)
        setOpen(false, n + 1, false);

    auto& openLook = screens::need(screens::need(entry(n), "Panel"), "Panel_Open");
    auto& object = screens::need(openLook, "Object");
    // The picture starts invisible, waits 0.2 seconds and is fully there after 1.6, while the
    // particles play over it; they are removed after 5 seconds.
    object.setOpacity(0);
    object.runAction(Sequence::create({DelayTime::create(0.2f), FadeIn::create(1.4f)}));
    const Size size = openLook.getContentSize();
    const Vec2 centre{size.width / 2.f, size.height / 2.f};
    auto swirl = ParticleSystem::create(kOpenParticle);
    swirl->setPosition(centre);
    openLook.addChild(swirl);
    swirl->runAction(Sequence::create({DelayTime::create(5.f), RemoveSelf::create()}));

    if (const int exp = entryExp(n); exp > 0) {
        // The experience is added at once, and only its follow-up in checkExp waits for the label
        // to finish.
        data.addExp(exp, true);
        showExpLabel(openLook, exp);
    }
    screens::need<Text>(root(), "Text_2").setString(fmt::format("{}/{}", data.collectionOpenNum, kGradeCount));
    askForReview(n);
}

// The experience rises from the entry; the level-up it may have earned waits until the label is gone.
void CollectionLayer::showExpLabel(Node& at, int amount) {
    auto label = Text::create(fmt::format("{} +{}", KZTextManager::getInstance().getStringForKey("EXP"), amount),
                              kBoldFont, 36.f);
    label->setTextColor({0, 255, 12, 255});
    label->enableOutline({0, 128, 0, 255}, 3);
    const Size size = at.getContentSize();
    label->setPosition(size.width / 2.f, size.height / 2.f);
    label->setVisible(false);
    label->setOpacity(0);
    at.addChild(label);
    // The wait of 0.8 seconds, the rise of 1 and the fade of 1 put the call to checkExp at about
    // 2.8 seconds. The fade-in runs within the rise and adds no time.
    label->runAction(Sequence::create({
        DelayTime::create(0.8f),
        Show::create(),
        Spawn::create({FadeIn::create(0.4f), MoveBy::create(1.f, {0.f, 60.f})}),
        FadeOut::create(1.f),
        CallFunc::create([this] { checkExp(); }),
        RemoveSelf::create(),
    }));
}

void CollectionLayer::checkExp() {
    // Adds nothing; the call with zero is there for the level check that was put off when the
    // experience was added.
    DataManager::getInstance().addExp(0, false);
    if (auto* scene = screens::hostScene(*this))
        scene->refreshTopLabel(1);
}

void CollectionLayer::askForReview(int n) {
    auto& store = SettingsStore::shared();
    const int stage = reviewStageFor(n, store.getInt(kReviewSetting, -1));
    if (stage < 0)
        return;
    // The stage is stored as the popup is requested, whatever the player answers, so the same
    // stage does not prompt twice.
    store.setInt(kReviewSetting, stage);
    KZUtilManager::getInstance().showPopup("POPUP_YES_LIKE", kPopupDelay);
}

void CollectionLayer::showOpenButton() {
    const auto& data = DataManager::getInstance();
    const int n = data.reachedGrade;
    // Entries are numbered from 0, so with 5 open the next is entry 5, and it is offered only
    // while reachedGrade is exactly 5. Once all are open there is no card left to offer.
    if (n != data.collectionOpenNum || n >= kGradeCount)
        return;
    auto& cube = screens::need(screens::need(entry(n), "Panel"), "Panel_Cube");
    const std::string offered = fmt::format("Button_Open_{}", n);
    // The offer is made once; its button keeps the entry's name until the entry opens.
    if (cube.getChildByName(offered))
        return;
    const auto& texts = KZTextManager::getInstance();
    auto& priced = screens::need<Button>(cube, "Button_Open");
    auto& free = screens::need<Button>(cube, "Button_Open_Zero");
    const bool costs = n >= kFreeEntries;
    priced.setVisible(costs);
    free.setVisible(!costs);
    if (costs) {
        texts.setTextStringForKey(screens::need<Text>(priced, "Text_0"), "COLLECTION_TEXT_2");
        screens::need<Text>(priced, "Text_1").setString(fmt::format("{}", DataManager::getObjectOpenPrice(n)));
    } else {
        texts.setButtonStringForKey(free, "COLLECTION_TEXT_2");
    }
    auto& shown = costs ? priced : free;
    // The new name does three jobs: it gives onClick the entry's number, lets pointAtNextEntry
    // find the button, and marks the offer as made for the check above.
    shown.setName(offered);
    shown.setClickCallback([this](Widget& sender) { onClick(sender); });
}

void CollectionLayer::refreshForce() {
    screens::need<Text>(root(), "Text_Force").setString(DataManager::getJewelUnit(DataManager::getInstance().force));
}

// The entry's number is read only when showing; hiding leaves the last picture and text in place.
void CollectionLayer::showBig(bool visible, int n) {
    auto& bigView = screens::need(root(), "Panel_Big");
    bigView.setVisible(visible);
    if (!visible)
        return;
    KZSoundManager::getInstance().playEffect(kBigSound);
    screens::need<Sprite>(bigView, "Sprite").setTexture(fmt::format("5.Code/Object/{}.png", n));
    KZTextManager::getInstance().setTextStringForKey(screens::need<Text>(bigView, "Text"),
                                                     fmt::format("COLLECTION_OBJECT_{}", n));
}

void CollectionLayer::show(bool open) {
    // Until this has run there is no layout, and root() and everything that looks up nodes through
    // it has nothing to find.
    if (!uiBuilt) {
        initBG();
        uiBuilt = true;
    }
    auto& layout = root();
    if (!open) {
        screens::slideOut(layout);
        return;
    }
    screens::slideIn(layout);
    refreshForce();
    // Must come before the hand is placed below, which aims at the offered button if there is one.
    showOpenButton();

    const auto& data = DataManager::getInstance();
    KZTextManager::getInstance().setTextStringForKey(screens::need<Text>(layout, "Text_1"), "COLLECTION_TEXT_1",
                                                     data.mergeFailCount);
    screens::need<Text>(layout, "Text_2").setString(fmt::format("{}/{}", data.collectionOpenNum, kGradeCount));
    if (isTutorialAtCollection()) {
        auto& hand = screens::need(layout, "hand");
        hand.stopAllActions();
        // The rocking starts from 0 degrees, and a swing stopped halfway would have left the hand
        // tilted.
        hand.setRotation(0.f);
        pointAtNextEntry(hand);
        hand.setVisible(true);
        hand.runAction(rock(0.f, -40.f));
    }
}

// The hand points at the button that opens the next entry, or at that entry's card while it is not offered yet.
void CollectionLayer::pointAtNextEntry(Node& hand) const {
    const int n = DataManager::getInstance().collectionOpenNum;
    if (n >= kGradeCount)
        return;
    const Node& cube = screens::need(screens::need(entry(n), "Panel"), "Panel_Cube");
    const auto offered = cube.getChildByName(fmt::format("Button_Open_{}", n));
    const Rect aim = (offered ? *offered : cube).getWorldBoundingBox();
    // The target is measured in world space and converted to the space of the hand's own parent.
    // Both lie in the same grid, so the layout sliding in or the grid being scrolled does not
    // shift the result.
    hand.setPosition(hand.getParent()->convertToNodeSpace(aim.center() + kHandFromButtonCentre));
}

void CollectionLayer::onClick(Widget& sender) {
    auto& data = DataManager::getInstance();
    // Clicks do nothing until the player's data is loaded, since the branches below read and
    // change it.
    if (!data.dataLoaded)
        return;
    const std::string& name = sender.getName();
    auto& sounds = KZSoundManager::getInstance();
    const auto& texts = KZTextManager::getInstance();
    if (name == "Button_Close") {
        sounds.playEffect(kClick);
        // The screen does not hide itself; it asks the scene to change the selected bottom tab.
        if (auto* scene = screens::hostScene(*this))
            scene->setSelectBottom(0);
    } else if (name == "Button_Close_Big") {
        sounds.playEffect(kClick);
        showBig(false);
    } else if (const auto big = entryAfter(name, "Button_Big_")) {
        sounds.playEffect(kClick);
        showBig(true, *big);
    } else if (const auto offered = entryAfter(name, "Button_Open_")) {
        // Only the next entry is ever offered; anything else is a stale button.
        if (*offered != data.collectionOpenNum)
            return;
        // The price is checked here and nowhere further on: setOpen and openEntry charge without
        // asking again, so a new caller that passes pay as true must make this check first.
        if (*offered < kFreeEntries || data.force >= DataManager::getObjectOpenPrice(*offered)) {
            sounds.playEffect(kOpenSound);
            setOpen(true, *offered, true);
        } else {
            KZUtilManager::getInstance().showPopupAuto(texts.getStringForKey("POPUP_AUTO_COLLECTION_FORCE"),
                                                       kToastSeconds, KZUtilManager::kToastAboveBanner);
        }
    } else if (const auto locked = entryAfter(name, "Button_Lock_")) {
        // A closed entry answers with a message that names its object and stays for 3 seconds;
        // nothing in the collection changes.
        const std::string object = texts.getStringForKey(fmt::format("COLLECTION_OBJECT_{}", *locked));
        KZUtilManager::getInstance().showPopupAuto(texts.getStringForKey("POPUP_AUTO_OPEN_COLLECTION", object),
                                                   kToastSeconds, KZUtilManager::kToastAboveBanner);
    }
}
