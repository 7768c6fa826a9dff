// The bottom bar and the screens that the main scene hosts: the six tabs with their locks, "new" badges and alarms,
// the openers of every feature screen, the gift button's badges, the chat hookup and the level-up celebration.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/GameScene/BottomTabs.h"
#include "Scenes/NodeLookup.h"
#include "Screens/ArtifactLayer.h"
#include "Screens/ChatLayer.h"
#include "Screens/CollectionLayer.h"
#include "Screens/ComeBackLayer.h"
#include "Screens/DevelopLayer.h"
#include "Screens/GiftLayer.h"
#include "Screens/GoldLayer.h"
#include "Screens/LevelupLayer.h"
#include "Screens/OptionLayer.h"
#include "Screens/QuestLayer.h"
#include "Screens/ShopLayer.h"
#include "Screens/SkillLayer.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/TutorialStep.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/LoadingBar.h"
#include "engine/ParticleSystem.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace {

// Builds the bottom bar, adds the feature screens as named children of the scene and passes show
// and hide calls on to them. Selecting a tab runs through setSelectBottom, which compares the
// tutorial step with kTabGates, closes the screen that was open and opens the new one by way of
// openTabScreen. selectedTab holds the open tab, or -1 for none. checkBottomAlram works out a
// tab's alarm from the player's data with the help of alarmHolds. A screen's init method has to
// run before its show method, since hosted finds the screen by its name.
constexpr const char* kLayout = "4.UI/Bottom/Bottom.csb";
constexpr const char* kName = bottomtabs::kBarName;
constexpr const char* kTabClosed = "3.Box/neon_black.png";
constexpr const char* kTabOpen = "3.Box/neon_blackT.png";
constexpr const char* kGameMusic = "8.Sound/Weekend_in_Tattoine.mp3";
constexpr const char* kCoinSkyMusic = "8.Sound/The_Shade.mp3";
constexpr const char* kLevelupSound = "8.Sound/26.wav";
constexpr const char* kLevelupParticle = "7.Particle/particle_event.plist";
constexpr const char* kNewGiftSetting = "SAVE_SHOW_NEW_GIFT";
constexpr const char* kBottleOpenLayout = "1.Layer/BottleOpen/BottleOpen.csb";
constexpr float kToastSeconds = 3.f;
constexpr float kConfettiSeconds = 40.f;
constexpr int kZConfetti = 998;

// The values index kTabGates and kAlarmFrom and are also part of the button names, the text keys
// and the saved "new" settings. Renumbering a tab therefore means changing the tables, the layout
// and the texts with it, and settings already stored would then belong to another tab.
enum Tab { Collection = 0, Research = 1, Skills = 2, Artifacts = 3, Shop = 4, Quests = 5, TabCount = 6 };

// Two separate steps decide about a tab. Where opensFrom is the later one, the tab already shows
// its name instead of the lock, but a tap in between still gets only the toast.
struct TabGate {
    int unlockedFrom; // the tab looks unlocked from this step on
    int opensFrom;    // and opens when tapped from this one
    int levelInToast; // the level that the locked toast names, 0: the tab's own text
};
// By tab: when it looks unlocked, when it opens, and what its locked toast says.
constexpr TabGate kTabGates[TabCount] = {
    {TutorialStep::CollectionOpen, TutorialStep::CollectionOpen, 0},
    {TutorialStep::ResearchTalk, TutorialStep::ResearchOpen, 2},
    {TutorialStep::SkillTalk, TutorialStep::SkillOpen, 4},
    {TutorialStep::ArtifactTalk, TutorialStep::ArtifactOpen, 7},
    {TutorialStep::QuestTalk, TutorialStep::QuestOpen, 3},
    {TutorialStep::QuestTalk, TutorialStep::QuestOpen, 3},
};
// The artifact tab's toast names the album once the level alone no longer holds it back.
constexpr int kArtifactToastLevel = 6;

// The step from which each tab's alarm may show; the shop never has one.
constexpr int kAlarmFrom[TabCount] = {TutorialStep::CollectionOpen, TutorialStep::ResearchOpen,
                                      TutorialStep::SkillOpen,      TutorialStep::ArtifactOpen,
                                      TutorialStep::Last + 1,       TutorialStep::QuestOpen};
// The collection alarm asks for no force while fewer than four entries are open, that is for a
// collectionOpenNum of 0 to 3.
constexpr int kFreeCollectionEntries = 4;

// The bands are searched from the top and the first match wins, so they must stay in ascending
// order of level.
struct ChatColourBand {
    int belowLevel;
    int colour;
};
constexpr ChatColourBand kChatColours[] = {{30, 1}, {60, 2}, {90, 3}, {120, 4}, {150, 5}};
constexpr int kTopChatColour = 6;

// Bottles.cpp has its own constant of this name for the same unlock level; the two must be changed
// together.
constexpr int kSecondBottleLevel = 7;

int tutorialStep() {
    return KZFirebaseManager::getInstance().tutorialStep;
}

// A tab without a stored value counts as new, because setSelectBottom reads this setting with true
// as the default.
std::string newTabSetting(int tab) {
    return fmt::format("SAVE_SHOW_NEW_BOTTOM_{}", tab);
}

// True as soon as one research item can be bought. The four numbers given to checkDevelopPrice
// pick the item and its level; in the first group the bottle items are numbered in threes, so
// bottle 1 has kind 2 for its objects, 5 for its time, 8 for automatic release and 11 for its next
// level, and 13 opens the second bottle.
bool researchAffordable(const DataManager& data) {
    if (data.checkDevelopPrice(0, 0, 0, data.totalObjectLevel))
        return true;
    // Automatic release is bought once for each bottle, so a bottle that is closed or already has
    // it is passed over.
    for (int b = 0; b < kBottleCount; ++b)
        if (data.isBottleOpen(b) && !data.bottleAuto[b] && data.checkDevelopPrice(0, 0, 7 + b, 0))
            return true;
    if (!data.isBottleOpen(1) && data.checkDevelopPrice(0, 0, 13, 0))
        return true;
    for (int b = 0; b < kBottleCount; ++b) {
        if (!data.isBottleOpen(b))
            continue;
        // The level limit is tested before the price, so an item at its highest level can never
        // raise the alarm, however much the player owns.
        const auto raisable = [&](int level, int kind) {
            return level < kMaxBottleLevel && data.checkDevelopPrice(0, 0, kind, level);
        };
        if (raisable(data.bottleObjectLevel[b], 1 + b) || raisable(data.bottleTimeLevel[b], 4 + b) ||
            raisable(data.bottleNextLevel[b], 10 + b))
            return true;
    }
    for (int kind = 0; kind < kOpenTimePlusCount; ++kind)
        if (!data.getOpenTimePlus(kind) && data.checkDevelopPrice(0, 1, kind, 0))
            return true;
    // Covers only the grades opened in the collection. Each has two items here: a merge rate with
    // a level limit, and an automatic mode that is bought once.
    for (int g = 0; g < data.collectionOpenNum; ++g) {
        const int level = data.objectMergeRateLevel[g];
        if ((level < kMaxMergeRateLevel && data.checkDevelopPrice(1, 0, g, level)) ||
            (!data.getObjectAuto(g) && data.checkDevelopPrice(1, 1, g, 0)))
            return true;
    }
    return false;
}

// The plain skills are asked first. The gold bonus of the opened grades counts only from its own
// tutorial step on, so that the alarm does not point to something the player cannot use yet.
bool skillsAffordable(const DataManager& data) {
    for (int skill = 0; skill < kSkillCount; ++skill)
        if (data.checkSkillLevelup(skill))
            return true;
    if (tutorialStep() < TutorialStep::GoldPlusOpen)
        return false;
    for (int g = 0; g < data.collectionOpenNum; ++g)
        if (data.checkGradeGoldPlusPrice(g))
            return true;
    return false;
}

// The first argument of checkQuestReward picks the list, 0 for the daily quests and 1 for the
// missions. One reward ready to be claimed is enough.
bool questClaimable() {
    for (int quest = 0; quest < kDailyQuestCount; ++quest)
        if (QuestLayer::checkQuestReward(0, quest))
            return true;
    for (int mission = 0; mission < kMissionCount; ++mission)
        if (QuestLayer::checkQuestReward(1, mission))
            return true;
    return false;
}

// Answers whether the tab has something to do right now. It looks at the player's data alone; the
// tutorial step and the "new" badge are the business of checkBottomAlram.
bool alarmHolds(int tab) {
    const DataManager& data = DataManager::getInstance();
    switch (tab) {
    case Collection:
        // The two numbers are equal when the next closed entry has been reached. With five entries
        // open and a reachedGrade of 5, the force must also cover getObjectOpenPrice(5); with
        // three open, reaching the grade is enough.
        return data.reachedGrade == data.collectionOpenNum &&
               (data.collectionOpenNum < kFreeCollectionEntries ||
                data.force >= DataManager::getObjectOpenPrice(data.collectionOpenNum));
    case Research:
        return researchAffordable(data);
    case Skills:
        return skillsAffordable(data);
    // The count is compared first, so no price is asked for a slot beyond the last one.
    case Artifacts:
        // Once every slot is bought there is nothing left to buy.
        return data.artifactNum < kArtifactCount && data.force >= DataManager::getArtifactOpenPrice(data.artifactNum);
    case Quests:
        return questClaimable();
    default:
        return false;
    }
}

// One switch serves both opening and closing, so a tab added here gets both at once. An unknown
// tab does nothing.
void openTabScreen(GameScene& scene, int tab, bool show) {
    switch (tab) {
    case Collection:
        scene.showCollection(show);
        break;
    case Research:
        scene.showDevelop(show);
        break;
    case Skills:
        scene.showSkill(show);
        break;
    case Artifacts:
        scene.showArtifact(show);
        break;
    case Shop:
        scene.showShop(show);
        break;
    case Quests:
        scene.showQuest(show);
        break;
    default:
        break;
    }
}

// The screen is added under its class's own kName, the same name by which hosted finds it again,
// so the two cannot drift apart.
template <class Screen>
void addScreen(GameScene& scene, int z) {
    auto screen = Screen::create();
    scene.addChild(screen, z, Screen::kName);
}

// Looks the screen up at each call instead of keeping a pointer to it. The matching init method
// must have run before.
template <class Screen>
Screen& hosted(const GameScene& scene) {
    return scenes::need<Screen>(scene, Screen::kName);
}

} // namespace

// Expects the saved tutorial step to be known, as the locks are drawn from it. The "new" badges
// and the alarms start hidden here; checkBottomAlram can light the alarms later.
void GameScene::initUIBottom() {
    auto bar = LayoutLoader::load(kLayout);
    bar->setName(kName);
    addChild(bar, kZBottomBar);
    held.bottomBar = bar;
    const KZTextManager& texts = KZTextManager::getInstance();
    const int step = tutorialStep();
    for (int tab = 0; tab < TabCount; ++tab) {
        Node& button = bottomtabs::tabButton(*bar, tab);
        hookButton(*bar, button.getName());
        for (const char* part : {"new", "Text", "circle", "alram"})
            scenes::need(button, part).setVisible(false);
        texts.setTextStringForKey(scenes::need<Text>(button, "Text"), fmt::format("BOTTOM_{}", tab));
        texts.setTextStringForKey(scenes::need<Text>(scenes::need(button, "new"), "Text"), "BADGE_NEW");
        // Each tab starts out locked, and unlock then swaps the lock for the name on those that
        // the tutorial has already reached.
        scenes::need(button, "lock").setVisible(true);
        if (step >= kTabGates[tab].unlockedFrom)
            bottomtabs::unlock(*bar, tab);
    }
    auto& gauge = scenes::need<LoadingBar>(*bar, "LoadingBar");
    gauge.setPercent(0.f);
    gauge.setVisible(false);
    scenes::need(*bar, "gauge_bright").setVisible(false);
    scenes::need(*bar, "hand").setVisible(false);
}

// Tapping a closed tab opens it and closes the one open before, while tapping the open tab closes
// it and leaves none selected. A number outside 0 to 5 is ignored.
void GameScene::setSelectBottom(int tab) {
    if (tab < 0 || tab >= TabCount)
        return;
    const int step = tutorialStep();
    const TabGate& gate = kTabGates[tab];
    // A tab that may not open yet answers with a toast and returns before anything changes, so a
    // screen that is already open stays open.
    if (step < gate.opensFrom) {
        const KZTextManager& texts = KZTextManager::getInstance();
        std::string toast;
        // Three texts are possible. A table value of 0 means the tab's own text; the artifact tab
        // gets a special one above level 6, where naming level 7 would no longer tell the player
        // what is missing; the others name the level from the table.
        if (gate.levelInToast == 0)
            toast = texts.getStringForKey("POPUP_AUTO_OPEN_BOTTOM_0");
        else if (tab == Artifacts && DataManager::getInstance().userLevel > kArtifactToastLevel)
            toast = texts.getStringForKey("POPUP_AUTO_OPEN_ARTIFACT");
        else
            toast = texts.getStringForKey("POPUP_AUTO_OPEN_BOTTOM", gate.levelInToast);
        KZUtilManager::getInstance().showPopupAuto(toast, kToastSeconds, KZUtilManager::kToastAboveBanner);
        return;
    }
    Node& bar = scenes::need(*this, kName);
    const int previous = selectedTab;
    // The old screen is closed before the new one opens, so at most one tab screen is shown
    // through this method at a time.
    if (previous != -1) {
        openTabScreen(*this, previous, false);
        auto& button = scenes::need<Button>(bar, fmt::format("Button_Bottom_{}", previous));
        button.loadTextureNormal(kTabClosed);
        scenes::need(button, "circle").setVisible(false);
    }
    if (tab == previous) {
        // With the bar free again, checkTalk gets its chance to run; on a change from one tab to
        // another it is not called.
        selectedTab = -1;
        checkTalk();
        return;
    }
    selectedTab = tab;
    openTabScreen(*this, tab, true);
    auto& button = scenes::need<Button>(bar, fmt::format("Button_Bottom_{}", tab));
    button.loadTextureNormal(kTabOpen);
    scenes::need(button, "circle").setVisible(true);
    SettingsStore& settings = SettingsStore::shared();
    // The first opening of a tab ends its "new" state for good, as the setting is stored. The
    // badge's actions are stopped before it is hidden.
    if (settings.getBool(newTabSetting(tab), true)) {
        settings.setBool(newTabSetting(tab), false);
        auto& badge = scenes::need(button, "new");
        badge.stopAllActions();
        badge.setVisible(false);
    }
    // Opening the tab puts its alarm out even if the reason for it still holds; the next
    // checkBottomAlram for this tab can light it again.
    scenes::need(button, "alram").setVisible(false);
}

// Works out one tab's alarm afresh. It does nothing without a bar, so it may be called before
// initUIBottom.
void GameScene::checkBottomAlram(int tab) {
    Node* bar = bottomBar();
    if (!bar || tab < 0 || tab >= TabCount)
        return;
    Node& button = bottomtabs::tabButton(*bar, tab);
    auto& alarm = scenes::need(button, "alram");
    // Put out first, so that the early return below leaves it dark.
    alarm.setVisible(false);
    // A tab never opened keeps its "new" badge uncovered.
    if (scenes::need(button, "new").isVisible())
        return;
    // The step is compared first, which spares the searches in alarmHolds while the tutorial has
    // not come that far.
    alarm.setVisible(tutorialStep() >= kAlarmFrom[tab] && alarmHolds(tab));
}

// --- the hosted screens

void GameScene::initCollection() {
    addScreen<CollectionLayer>(*this, kZTabScreen);
}

void GameScene::initDevelop() {
    addScreen<DevelopLayer>(*this, kZTabScreen);
    // The popup that opens a bottle belongs to research, but lies above the bottom bar.
    auto popup = LayoutLoader::load(kBottleOpenLayout);
    popup->setVisible(false);
    addChild(popup, kZDark, DevelopLayer::kBottleOpenPopup);
    // The panel and the closing button are stretched over the whole visible area, whatever the
    // screen's shape, and the box is centred in its height.
    const Size window = Director::instance().getVisibleSize();
    scenes::need(*popup, "Panel").setContentSize(window);
    scenes::need(*popup, "Button_Open_Close").setContentSize(window);
    scenes::need(*popup, "Panel_BG").setPositionY(window.height / 2.f);
    // The popup is a child of the scene, yet its clicks are handled by the research screen. The
    // callbacks hold a plain reference to that screen, so it must live as long as the popup's
    // buttons do.
    auto& research = hosted<DevelopLayer>(*this);
    for (const char* name : {"Button_Open_Close", "Button_Open"})
        scenes::need<Widget>(*popup, name).setClickCallback([&research](Widget& sender) { research.onClick(sender); });
}

void GameScene::initSkill() {
    addScreen<SkillLayer>(*this, kZTabScreen);
    hosted<SkillLayer>(*this).initData();
}

void GameScene::initArtifact() {
    addScreen<ArtifactLayer>(*this, kZTabScreen);
    // The artifact sums are ready before the first income is computed.
    hosted<ArtifactLayer>(*this).setArtifactEffect();
}

void GameScene::initShop() {
    addScreen<ShopLayer>(*this, kZTabScreen);
}

void GameScene::initQuest() {
    addScreen<QuestLayer>(*this, kZTabScreen);
}

// The option screen is created hidden and waits for showOption.
void GameScene::initOption() {
    addScreen<OptionLayer>(*this, kZOption);
    hosted<OptionLayer>(*this).setVisible(false);
}

void GameScene::initGift() {
    addScreen<GiftLayer>(*this, kZOption);
}

void GameScene::initChat() {
    addScreen<ChatLayer>(*this, kZChat);
    hosted<ChatLayer>(*this).setShow();
}

void GameScene::initGoldCollection() {
    addScreen<GoldLayer>(*this, kZGoldCollection);
}

void GameScene::initLevelup() {
    addScreen<LevelupLayer>(*this, kZLevelup);
}

void GameScene::initComeBack() {
    addScreen<ComeBackLayer>(*this, kZComeBack);
    hosted<ComeBackLayer>(*this).setVisible(false);
}

// The pointing hand on the bar has done its work once the collection is shown or hidden, so its
// animation is stopped and it disappears in both cases.
void GameScene::showCollection(bool show) {
    hosted<CollectionLayer>(*this).show(show);
    if (Node* bar = bottomBar()) {
        auto& hand = scenes::need(*bar, "hand");
        if (hand.isVisible()) {
            hand.stopAllActions();
            hand.setVisible(false);
        }
    }
}

void GameScene::showDevelop(bool show) {
    hosted<DevelopLayer>(*this).show(show);
}

void GameScene::showSkill(bool show) {
    hosted<SkillLayer>(*this).show(show);
}

void GameScene::showArtifact(bool show) {
    hosted<ArtifactLayer>(*this).show(show);
}

void GameScene::showShop(bool show) {
    hosted<ShopLayer>(*this).show(show);
}

void GameScene::showQuest(bool show) {
    hosted<QuestLayer>(*this).show(show);
}

void GameScene::showOption(bool show, bool renameOnly) {
    hosted<OptionLayer>(*this).show(show, renameOnly);
}

// With open set it shows the gift box and, the first time, ends the gift button's "new" state.
// With open false it reports a missing network, but only while a request is still pending; in both
// cases the request then counts as answered.
void GameScene::showGift(bool open) {
    DataManager& data = DataManager::getInstance();
    if (open) {
        hosted<GiftLayer>(*this).showGiftbox(true);
        SettingsStore& settings = SettingsStore::shared();
        if (settings.getBool(kNewGiftSetting, true)) {
            settings.setBool(kNewGiftSetting, false);
            auto& badge = scenes::need(scenes::need(layoutRoot(), "Button_Gift"), "new");
            badge.stopAllActions();
            badge.setVisible(false);
        }
    } else if (data.giftboxRequested) {
        KZUtilManager::getInstance().showPopup("POPUP_OK_GIFT_NOT_NETWORK", KZUtilManager::kPopupDelay);
    }
    // A box that arrives within the wait suppresses the popup.
    data.giftboxRequested = false;
}

// The "new" badge takes precedence: as long as it is visible the alarm stays off, even when a gift
// is waiting.
void GameScene::showGiftAlram(bool hasGift) {
    auto& button = scenes::need(layoutRoot(), "Button_Gift");
    scenes::need(button, "alram").setVisible(hasGift && !scenes::need(button, "new").isVisible());
}

// lastChat starts out empty, so an empty first line is taken for a repeat and not passed on.
void GameScene::refreshChat(const std::string& line) {
    // The room's listener reports its line on attach and on every change, so the same line can come twice.
    if (line == lastChat)
        return;
    lastChat = line;
    hosted<ChatLayer>(*this).refreshRoom(line);
}

void GameScene::setChatColor() {
    DataManager& data = DataManager::getInstance();
    // Starts with the top colour, which stays when no band matches. Level 29 gives colour 1, level
    // 30 gives 2, and from level 150 on it is 6.
    data.chatColor = kTopChatColour;
    for (const ChatColourBand& band : kChatColours) {
        if (data.userLevel < band.belowLevel) {
            data.chatColor = band.colour;
            break;
        }
    }
}

// The music changes with the screen: opening starts its own track, and closing goes back to the
// one that init starts for the main scene.
void GameScene::showGoldCollection(bool show, bool centerAd) {
    hosted<GoldLayer>(*this).show(show, centerAd);
    KZSoundManager::getInstance().playBGM(show ? kCoinSkyMusic : kGameMusic, true);
}

// Celebrates the level that the player data already holds, so the level has to be raised before
// the call. The chat colour is worked out again, because the new level may lie in the next band.
void GameScene::showLevelup(bool) {
    KZSoundManager::getInstance().playEffect(kLevelupSound);
    hosted<LevelupLayer>(*this).show(true);
    // The second bottle can be opened from this level on.
    if (DataManager::getInstance().userLevel == kSecondBottleLevel)
        setBottleText(1, false);
    setChatColor();
    // The confetti starts at the top edge and removes itself from the scene after 40 seconds, so
    // nobody has to keep track of it.
    auto confetti = ParticleSystem::create(kLevelupParticle);
    confetti->setPosition(540.f, Director::instance().getVisibleSize().height);
    addChild(confetti, kZConfetti);
    confetti->runAction(Sequence::create({DelayTime::create(kConfettiSeconds), RemoveSelf::create()}));
}

void GameScene::showComeback(bool show) {
    hosted<ComeBackLayer>(*this).show(show);
}

// --- what the game state reports

void GameScene::levelledUp() {
    showLevelup(true);
    changeGoldImage();
    advanceByLevel();
    refreshTopLabel(1);
}

// Runs after the purchase. The grade picks the object's name from the texts, so grade 3 uses
// "COLLECTION_OBJECT_3", and checkGetGoldSecond follows so that the bonus is taken into account.
void GameScene::goldPlusBought(int grade, int percent) {
    const KZTextManager& texts = KZTextManager::getInstance();
    const std::string object = texts.getStringForKey(fmt::format("COLLECTION_OBJECT_{}", grade));
    KZUtilManager::getInstance().showPopupAuto(
        texts.getStringForKey("POPUP_AUTO_BUY_SKILL_AI", object, static_cast<double>(percent)), kToastSeconds,
        KZUtilManager::kToastAboveBanner);
    showGradeGoldPlusIcon(grade);
    checkGetGoldSecond();
}
