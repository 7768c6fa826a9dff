// The main scene's creation, its per-frame step, its timers and its teardown.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Services/KZSoundManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/TutorialStep.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"

using namespace engine;

namespace {

// Creates the main layer inside its scene, sets up its parts in a fixed order and then runs them
// from a per-frame update and several named timers. The layer has two stages: init builds it with
// boardLoaded false, and startRunning sets the flag and starts update and most of the timers.
// Between onEnter and onExit the layer is registered as DataManager's listener. The destructor
// cancels the timers by their keys.
constexpr const char* kMusic = "8.Sound/Weekend_in_Tattoine.mp3";
constexpr int kTutorialBottleObjects = 5;
// Must match the number of tabs in BottomBar.cpp; checkBottomAlram ignores a number beyond them.
constexpr int kTabCount = 6;

// Each key names one timer of this layer. The destructor cancels them from its own list, so a new
// key has to be added there too.
constexpr const char* kGoldKey = "GOLD";
constexpr const char* kGoldBellKey = "GOLDBELL";
constexpr const char* kAdKey = "AD";
constexpr const char* kAdFirstKey = "AD_FIRST";
constexpr const char* kSkyBonusStartKey = "SKYBONUS_START";
constexpr const char* kSkyBonusKey = "SKYBONUS";
constexpr const char* kBrightKey = "BRIGHT";
constexpr float kGoldInterval = 1.f;
constexpr float kGoldBellInterval = 0.5f;
constexpr float kBrightInterval = 1.f;
constexpr float kAdInterval = 10.f;
constexpr float kAdFirstDelay = 1.f;
constexpr float kSkyBonusStartDelay = 1.f;

} // namespace

// The layer's name is what find looks for later. If the layer cannot be created, the caller still
// gets a scene, but an empty one.
ScenePtr GameScene::createScene() {
    auto scene = Scene::create();
    if (auto layer = create()) {
        layer->setName(KZUtilManager::kMainLayerName);
        scene->addChild(layer, 0);
    }
    return scene;
}

std::shared_ptr<GameScene> GameScene::create() {
    std::shared_ptr<GameScene> layer(new GameScene());
    if (!layer->init())
        return nullptr;
    return layer;
}

// Returns null when no scene is running or the running one has no main layer, so callers have to
// test the result.
std::shared_ptr<GameScene> GameScene::find() {
    const ScenePtr& running = Director::instance().getRunningScene();
    if (!running)
        return nullptr;
    return running->getChildByName<GameScene>(KZUtilManager::kMainLayerName);
}

// The order matters. initData comes first, as it sets the values the other steps read; the bar
// stands before its alarms are checked; the screens exist before they are shown; and initArtifact
// comes before checkGetGoldSecond, which needs the artifact sums.
bool GameScene::init() {
    KZSoundManager::getInstance().playBGM(kMusic, true);
    initData();
    initBG();
    initGrade();
    initBottle();
    initAutoOption();
    initGoldbell();
    initSkyBonus();
    initComment();
    initChat();
    initUITop();
    initUIBottom();
    initCollection();
    initDevelop();
    initSkill();
    initArtifact();
    initShop();
    initQuest();
    initOption();
    initGift();
    initTalk();
    initGoldCollection();
    initLevelup();
    initHelp();
    initComeBack();
    initRebirth();
    initFever();
    initEventShopPopup();

    checkGetGoldSecond();
    refreshTopLabel(0);
    for (int tab = 0; tab < kTabCount; ++tab)
        checkBottomAlram(tab);

    setReady();
    setComment();
    changeGoldImage();
    checkTalk();

    DataManager& data = DataManager::getInstance();
    if (data.packageBought[Package::Third])
        setAutoMerge(true);
    showEventShop(KZUtilManager::getInstance().remainBaseTime(data.eventShopEndTime) > 0);
    showComeback(true);

    // Unlike the timers in startRunning, this one begins at once and so also ticks while the board
    // is not loaded yet.
    schedule(kBrightKey, kBrightInterval, [this](float dt) { setBright(dt); });
    InputDispatcher::instance().setBackKeyHandler(*this, [this] { onBackKey(); });
    return true;
}

GameScene::~GameScene() {
    unscheduleUpdate();
    for (const char* key : {kGoldKey, kGoldBellKey, kSkyBonusStartKey, kSkyBonusKey, kAdKey, kAdFirstKey, kBrightKey})
        unschedule(key);
    for (auto& objects : gradeObjects)
        objects.clear();
    lastChat.clear();
}

// The game state reports to the scene on screen: the old scene leaves before a new one enters.
void GameScene::onEnter() {
    Layer::onEnter();
    DataManager::getInstance().setListener(this);
}

void GameScene::onExit() {
    DataManager& data = DataManager::getInstance();
    // The listener is removed before the help is closed, so nothing that happens while the scene
    // is leaving is reported to it.
    data.setListener(nullptr);
    // The help pages pause the whole game and hold back level-ups and toasts: they go with their scene, also when
    // their pause fell in its last frame.
    if (data.helpShowing)
        showHelp(false);
    Layer::onExit();
}

void GameScene::initData() {
    // While this is false, update returns at once and setCreateObject releases nothing.
    boardLoaded = false;
    mergeHandShown = false;
    selectedTab = -1;
    bottleTimer.fill(0.f);
    bottleStored.fill(0);
    // Up to the first merge of the tutorial, the first bottle starts with five objects, so a new
    // player can release some without waiting for a cool time.
    if (KZFirebaseManager::getInstance().tutorialStep <= TutorialStep::FirstMerge)
        bottleStored[0] = kTutorialBottleObjects;
    gradeFailCount.fill(0);
    boardObjectCount = 0;
    lastChat.clear();
    firstAdTickDone = false;
    objectBright = false;
    screenSaverTapTime = kUnsetTime;
    feverOn = false;
    feverLeft = kFeverSeconds;
    autoMergeOn = false;
    autoMergeLeft = kAutoMergeSeconds;
    brightCount = 0;
    openingSoundId = -1;
    skyBonusMissCount = 0;
    bottlePackageTimer = 0.f;
    setChatColor();
}

// Ends the building stage. The flag is set before update and the timers begin, so their first
// calls already find the board ready.
void GameScene::startRunning() {
    boardLoaded = true;
    scheduleUpdate();
    schedule(kGoldKey, kGoldInterval, [this](float dt) { updateGold(dt); });
    schedule(kGoldBellKey, kGoldBellInterval, [this](float dt) { updateGoldBell(dt); });
    schedule(kAdKey, kAdInterval, [this](float dt) { updateADnGift(dt); });
    // The repeating timer first fires after 10 seconds; this single call after one second brings
    // the first round forward.
    scheduleOnce(kAdFirstKey, kAdFirstDelay, [this](float dt) { updateADnGift(dt); });
    scheduleOnce(kSkyBonusStartKey, kSkyBonusStartDelay, [this](float dt) { updateSkyBonusStart(dt); });
    checkBottomAlram(0);
}

// The bottles are filled before the hints and the grades are updated, so those see the objects
// released in the same frame. The periodic release from the bottles runs only for owners of the
// second package.
void GameScene::update(float dt) {
    if (!boardLoaded)
        return;
    for (int b = 0; b < kBottleCount; ++b)
        checkBottle(b, dt);
    updateHints();
    updateGrade(dt);
    if (DataManager::getInstance().packageBought[Package::Second])
        updateBottlePackage(dt);
    checkFever(dt);
    checkAutoMerge(dt);
    showBottleAlarm();
}

// Asks again at each tick for those ads that are not there yet, so a load that failed is tried
// again about 10 seconds later.
void GameScene::updateADnGift(float) {
    KZSdkBoxAdsManager& ads = KZSdkBoxAdsManager::getInstance();
    if (!ads.bannerShown)
        ads.showAdBanner();
    if (!ads.centerLoaded)
        ads.loadAdCenter();
    if (!ads.rewardLoaded)
        ads.loadAdReward();
    // The gifts to everybody are looked for once in a run of the program, from the tutorial's research step on.
    DataManager& data = DataManager::getInstance();
    KZFirebaseManager& online = KZFirebaseManager::getInstance();
    if (online.tutorialStep >= TutorialStep::ResearchOpen && !data.giftboxChecked) {
        // The mark is kept in DataManager, not in the scene, so a newly built scene does not ask
        // again. It is set before the request goes out.
        data.giftboxChecked = true;
        online.checkGiftbox();
    }
    if (!firstAdTickDone) {
        // This mark belongs to the scene, so the check for a due level runs once for each scene
        // built.
        firstAdTickDone = true;
        // A player level that is already due is reached now.
        data.addExp(0, false);
    }
}

bool GameScene::rewardVideoLoaded() const {
    return KZSdkBoxAdsManager::getInstance().rewardLoaded;
}

float GameScene::bannerHeight() {
    return KZSdkBoxAdsManager::getInstance().getBannerHeight(0);
}
