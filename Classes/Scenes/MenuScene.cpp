/*
 * Builds the title screen and a hidden server-stop popup, then polls DataManager each frame until
 * the game can start. When the record is ready, setReadyOK either shows a Start prompt, the first
 * time, or goes straight to setStartGame. That method ends the polling, swaps the texts and, a
 * moment later, replaces this scene with GameScene. `startReady` gates both the tap and the
 * polling, while `timeoutShown` keeps the network popup from appearing more than once. Taps of
 * both buttons arrive in onClick and are told apart by name.
 */
#include "Scenes/MenuScene.h"

#include "Scenes/GameScene.h"
#include "Scenes/NodeLookup.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/Panel.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* kLayout = "2.Scene/Menu/MenuScene.csb";
constexpr const char* kServerStopLayout = "1.Layer/ServerStopPopup/ServerStopPopup.csb";
constexpr const char* kMusic = "8.Sound/Cast_of_Pods.mp3";
constexpr const char* kClick = "8.Sound/1.wav";
constexpr const char* kBoldFont = "6.Font/NanumSquareBold.ttf";
constexpr const char* kRegularFont = "6.Font/NanumSquareRegular.ttf";
constexpr const char* kBrightKey = "BRIGHT";
constexpr float kBrightInterval = 1.f;
constexpr float kPopupDelay = 0.2f;
constexpr float kDotSeconds = 0.4f;
constexpr float kStartDelay = 0.02f;
constexpr int kServerStopZOrder = 2000;
constexpr float kPopupRaise = 100.f;
constexpr int kObjectPictures = 28;

// One warning label to be built in code; `key` names its translated text and `position` is
// relative to the title panel.
struct WarningLine {
    const char* name;
    const char* key;
    const char* font;
    float size;
    Vec2 position;
    Color4B colour;
};
constexpr Color4B kSkyBlue{30, 144, 255, 255};
// The three lines stand in the title picture's lower box, above the loading line, clear of the picture's shelf.
constexpr WarningLine kWarnings[] = {
    {"Text_Warning_0", "NETWORK_WARNING_0", kBoldFont, 36.f, {0.f, -655.f}, kSkyBlue},
    {"Text_Warning_1", "NETWORK_WARNING_1", kRegularFont, 30.f, {0.f, -705.f}, kSkyBlue},
    {"Text_Warning_2", "NETWORK_WARNING_2", kBoldFont, 30.f, {0.f, -752.f}, Color4B::Red},
};
// The warnings wrap inside the title's width rather than spill past the screen's edges.
constexpr Size kWarningBox{1000.f, 0.f};
constexpr float kWarningLineHeight = 46.f;

constexpr Color4B kStartColour{132, 145, 205, 255};

// Ends with the node visible again, so the sequence can be repeated without a jump.
FiniteActionPtr fadeInOut(float wait, float out, float in) {
    return Sequence::create({DelayTime::create(wait), FadeOut::create(out), FadeIn::create(in)});
}

} // namespace

ScenePtr MenuScene::createScene() {
    auto scene = Scene::create();
    auto layer = MenuScene::create();
    // A layer that fails to initialise leaves an empty scene, not a null one.
    if (!layer)
        return scene;
    layer->setName(KZUtilManager::kMainLayerName);
    scene->addChild(layer);
    return scene;
}

std::shared_ptr<MenuScene> MenuScene::create() {
    // The constructor is protected, which rules out std::make_shared.
    std::shared_ptr<MenuScene> layer(new MenuScene());
    if (!layer->init())
        return nullptr;
    return layer;
}

MenuScene::~MenuScene() {
    stopGame(true);
}

bool MenuScene::init() {
    KZSoundManager::getInstance().playBGM(kMusic, true);
    // Must come before initBG, which may already call setReadyOK; resetting the flags afterwards
    // would lose that. The loading line also needs the tip chosen here.
    initData();
    initBG();
    initServerStopPopup();
    scheduleUpdate();
    schedule(kBrightKey, kBrightInterval, [this](float dt) { setBright(dt); });
    InputDispatcher::instance().setBackKeyHandler(*this, [this] { onBackKey(); });
    return true;
}

void MenuScene::initData() {
    startReady = false;
    timeoutShown = false;
    waitTime = 0.f;
    brightCount = 0;
    // Drawn once per scene, so the tip stays the same while the dots after it change.
    tipIndex = Director::instance().getRandom().integer(0, kTipCount - 1);
}

bool MenuScene::isRecordReady() {
    const DataManager& data = DataManager::getInstance();
    return data.dataLoaded && !data.namePending;
}

Node& MenuScene::panel() const {
    return scenes::need(*this, "Panel");
}

void MenuScene::initBG() {
    auto root = LayoutLoader::load(kLayout);
    root->setName("MenuScene");
    // Added before anything is looked up, because panel() searches below this layer.
    addChild(root);
    const Size window = Director::instance().getVisibleSize();

    Node& title = panel();
    title.setPosition(window.width * 0.5f, window.height * 0.5f);

    for (int i = 0; i < 3; ++i) {
        Node& sparkle = scenes::need(title, fmt::format("bright_{}", i));
        sparkle.setOpacity(0);
        // A cycle lasts 2 seconds, and the three sparkles start together, so they stay in step.
        sparkle.runAction(RepeatForever::create(Sequence::create(
            {FadeIn::create(0.4f), DelayTime::create(0.2f), FadeOut::create(0.4f), DelayTime::create(1.f)})));
    }

    auto& start = scenes::need<Text>(title, "Text_Start");
    std::vector<FiniteActionPtr> dots;
    for (const char* text : {".", "..", "..."}) {
        // The label is captured by reference; the action runs on that same label, so it does not
        // outlive it. One, two and three dots take 0.4 seconds each, a loop of 1.2 seconds.
        dots.push_back(CallFunc::create([this, &start, text] { setReadyText(start, text); }));
        dots.push_back(DelayTime::create(kDotSeconds));
    }
    start.runAction(RepeatForever::create(Sequence::create(dots)));

    const KZTextManager& texts = KZTextManager::getInstance();
    for (const WarningLine& line : kWarnings) {
        auto label = Text::create(texts.getStringForKey(line.key), line.font, line.size);
        label->setName(line.name);
        label->setDimensions(kWarningBox);
        label->setAlignment(HAlign::Center, VAlign::Center);
        label->setLineHeight(kWarningLineHeight);
        label->setTextColor(line.colour);
        label->setPosition(line.position);
        title.addChild(label);
    }
    scenes::need(title, "Text_Warning_0").runAction(RepeatForever::create(fadeInOut(1.f, 0.2f, 0.2f)));

    auto& button = scenes::need<Button>(*root, "Button_Start");
    // The button covers the whole window, so a tap anywhere counts as Start.
    button.setContentSize(window);
    button.setPosition(window.width * 0.5f, window.height * 0.5f);
    button.setClickCallback([this](Widget& sender) { onClick(sender); });

    // The record may have arrived before this scene was built. This check stands last because
    // setReadyOK changes the loading line and may disable the button set up above.
    if (isRecordReady())
        setReadyOK();
}

// Fills in the fixed texts and leaves the popup hidden; the lines that come from the server are
// written only when it is shown.
void MenuScene::initServerStopPopup() {
    auto root = LayoutLoader::load(kServerStopLayout);
    root->setName("ServerStopPopup");
    root->setVisible(false);
    addChild(root, kServerStopZOrder);
    const Size window = Director::instance().getVisibleSize();

    scenes::need(*root, "Panel_BG").setContentSize(window);
    Node& box = scenes::need(*root, "Popup");
    box.setPositionY(window.height * 0.5f + kPopupRaise);

    const KZTextManager& texts = KZTextManager::getInstance();
    for (int i = 0; i < kServerStopLineCount; ++i)
        texts.setTextStringForKey(scenes::need<Text>(box, fmt::format("Text_{}", i)),
                                  fmt::format("SERVER_STOP_TEXT_{}", i));

    auto& ok = scenes::need<Button>(box, "Button_Update_OK");
    ok.setClickCallback([this](Widget& sender) { onClick(sender); });
    texts.setButtonStringForKey(ok, "OK");

    Random& random = Director::instance().getRandom();
    for (const char* name : {"Sprite_0", "Sprite_1"}) {
        auto& sprite = scenes::need<Sprite>(*root, name);
        sprite.setTexture(fmt::format("5.Code/Object/{}.png", random.integer(0, kObjectPictures - 1)));
        std::vector<FiniteActionPtr> bob;
        // Three equal moves up and down take 2.4 seconds and return the picture to its start, so
        // the endless loop never drifts. With the rest of 0.8 seconds a cycle lasts 3.2.
        for (int i = 0; i < 3; ++i) {
            bob.push_back(MoveBy::create(0.4f, {0.f, 10.f}));
            bob.push_back(MoveBy::create(0.4f, {0.f, -10.f}));
        }
        bob.push_back(DelayTime::create(0.8f));
        sprite.runAction(RepeatForever::create(Sequence::create(bob)));
    }
}

// The order of the branches is the order of priority. A required update or a server stop ends the
// polling, so its popup is raised once and not every frame.
void MenuScene::update(float dt) {
    const DataManager& data = DataManager::getInstance();
    if (data.needUpdate) {
        stopGame(true);
        KZUtilManager::getInstance().showPopup("POPUP_YES_VERSION_ANDROID", kPopupDelay);
    } else if (data.serverStop) {
        stopGame(true);
        showServerStopPopup(true);
    } else if (!startReady && isRecordReady()) {
        setReadyOK();
    } else if (!timeoutShown) {
        // Waiting time counts only while no record is ready. The timeout popup does not end the
        // polling, so a record that arrives after 15 seconds still starts the game.
        waitTime += dt;
        if (waitTime > kTimeoutSeconds) {
            timeoutShown = true;
            KZUtilManager::getInstance().showPopup("POPUP_OK_FAIL_NETWORK_RETRY", kPopupDelay);
        }
    }
}

void MenuScene::setReadyOK() {
    startReady = true;
    // Keeps the network popup from appearing while the player lingers at the Start prompt.
    timeoutShown = true;
    SettingsStore& settings = SettingsStore::shared();
    // Absent means first time: the prompt is shown and a tap awaited. On later starts the game
    // opens without a tap.
    if (!settings.getBool(kTouchFirstSetting, true)) {
        setStartGame();
        return;
    }
    settings.setBool(kTouchFirstSetting, false);
    auto& start = scenes::need<Text>(panel(), "Text_Start");
    start.setFont(kBoldFont);
    // The dots' loop would otherwise write the loading tip over the prompt.
    start.stopAllActions();
    start.setFontSize(54.f);
    start.setTextColor(kStartColour);
    KZTextManager::getInstance().setTextStringForKey(start, "START");
    start.setFont(kBoldFont);
    start.runAction(RepeatForever::create(fadeInOut(1.f, 0.2f, 0.4f)));
}

void MenuScene::setReadyText(Text& label, const std::string& dots) {
    label.setString(KZTextManager::getInstance().getStringForKey(fmt::format("START_GAME_{}", tipIndex)) + dots);
}

void MenuScene::setStartGame() {
    stopGame(true);
    // A second tap during the hand-over would build a second main scene.
    scenes::need<Button>(*this, "Button_Start").setEnabled(false);
    setGameText();
    // The main scene is built inside setGame, after this short delay, so the texts are changed
    // before that work begins.
    runAction(Sequence::create({DelayTime::create(kStartDelay), CallFunc::create([this] { setGame(); })}));
}

void MenuScene::setGameText() {
    Node& title = panel();
    auto& start = scenes::need<Text>(title, "Text_Start");
    start.stopAllActions();
    // The prompt's pulse may have been stopped halfway through a fade, so full opacity is
    // restored.
    start.setOpacity(255);
    start.setFontSize(40.f);
    KZTextManager::getInstance().setTextStringForKey(start, "START_GAME");
    Node& first = scenes::need(title, "Text_Warning_0");
    first.stopAllActions();
    first.setVisible(false);
    scenes::need(title, "Text_Warning_1").setVisible(false);
    scenes::need(title, "Text_Warning_2").setVisible(false);
}

void MenuScene::setGame() {
    Director::instance().replaceScene(GameScene::createScene(), kFadeSeconds);
}

// Called once a second; odd counts give normal blending and even counts additive, so the glow
// repeats every 2 seconds.
void MenuScene::setBright(float) {
    ++brightCount;
    auto& glow = scenes::need<Sprite>(panel(), "bottle_bright");
    glow.setBlendMode(brightCount % 2 == 0 ? BlendMode::Additive : BlendMode::Normal);
}

// Ends both the frame polling and the glow timer. The argument has no effect.
void MenuScene::stopGame(bool) {
    unscheduleUpdate();
    unschedule(kBrightKey);
}

void MenuScene::showServerStopPopup(bool show) {
    Node& popup = scenes::need(*this, "ServerStopPopup");
    if (show) {
        const DataManager& data = DataManager::getInstance();
        // Read at the moment of showing, since the server's text may not have arrived when the
        // popup was built.
        for (int i = 0; i < kServerStopLineCount; ++i)
            scenes::need<Text>(popup, fmt::format("Text_S_{}", i)).setString(data.serverStopText[i]);
    }
    popup.setVisible(show);
}

void MenuScene::onClick(Widget& sender) {
    const std::string& name = sender.getName();
    if (name == "Button_Start") {
        // Only the Start prompt answers: before it the record, or the new player's name, is still on its way.
        if (!startReady)
            return;
        KZSoundManager::getInstance().playEffect(kClick);
        setStartGame();
    } else if (name == "Button_Update_OK") {
        KZUtilManager::getInstance().endApplication();
    }
}

// An open popup takes the key first and is closed with its own OK or No result; only without one
// is the player asked about quitting.
void MenuScene::onBackKey() {
    const DataManager& data = DataManager::getInstance();
    KZUtilManager& util = KZUtilManager::getInstance();
    if (data.popupOkOpen)
        util.closePopup(kPopupOK);
    else if (data.popupYesNoOpen)
        util.closePopup(kPopupNo);
    else
        util.showPopup("POPUP_YES_QUIT_GAME", kPopupDelay);
}
