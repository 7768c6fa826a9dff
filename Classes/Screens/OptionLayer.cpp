/*
 * Runs the options screen, which create() builds in full and leaves closed. The switches share one
 * pattern: called with true they flip the stored state and act on it, and in both cases they
 * rewrite the ON or OFF label. A rename travels through the text field: gaining the keyboard
 * clears the field and shows the rename panel, losing it leads to askRename(), which keeps the
 * name in pendingName and raises a popup. setChangeName() then sends that name, and setRenameOK()
 * or setRenameFail() finishes the exchange.
 */
#include "Screens/OptionLayer.h"

#include "App/LinkSettings.h"
#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/GameScene.h"
#include "Screens/ChatLayer.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <fmt/printf.h>

#include <algorithm>

namespace {

constexpr const char* kClickSound = "8.Sound/1.wav";
constexpr const char* kFont = "6.Font/NanumSquareRegular.ttf";
constexpr const char* kShowChat = "SAVE_SHOW_CHAT";
constexpr const char* kShowOption = "SAVE_SHOW_OPTION";
constexpr float kDesignHeight = 1920.f;
constexpr float kFieldY = 780.f;        // above the panel's bottom, as laid out
constexpr float kFieldTypingY = 1140.f; // above the keyboard while typing
constexpr float kTopMargin = 100.f;
constexpr int kOptionTexts = 8;
constexpr engine::Color3B kPressedText{255, 0, 0};

// The buttons that report to the click handler, and those whose label also turns red while pressed.
constexpr const char* kClickButtons[] = {"Button_Close",    "Button_Sound",   "Button_Effect", "Button_Email",
                                         "Button_Facebook", "Button_Cheerup", "Button_Chat",   "Button_Rename",
                                         "Button_Change",   "Button_Cancel",  "Button_Quit"};
constexpr const char* kTouchButtons[] = {"Button_Sound",   "Button_Effect", "Button_Email",  "Button_Facebook",
                                         "Button_Cheerup", "Button_Chat",   "Button_Rename", "Button_Quit"};

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so the top two bits alone
// tell them apart.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Null when the screen has no host scene or that scene holds no chat, so callers must test the
// result.
ChatLayer* hostedChat(const engine::Node& screen) {
    GameScene* scene = screens::hostScene(screen);
    return scene ? scene->getChildByName<ChatLayer>(ChatLayer::kName).get() : nullptr;
}

} // namespace

// The result is a view into the given text and lives no longer than that text does.
std::string_view OptionLayer::cutWhole(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // The text is longer than the limit here, so text[end] exists. Seven three-byte characters cut
    // to 17 bytes: positions 17 and 16 are continuation bytes, 15 starts the sixth character, so
    // five whole characters remain. A limit of 18 already falls on a start and keeps six.
    std::size_t end = bytes;
    while (end > 0 && isContinuationByte(text[end]))
        --end;
    return text.substr(0, end);
}

std::shared_ptr<OptionLayer> OptionLayer::create() {
    // The constructor is private, which std::make_shared could not reach.
    std::shared_ptr<OptionLayer> layer(new OptionLayer());
    layer->setName(kName);
    layer->initBG();
    // With false these calls change no setting; they only bring the labels in line with the stored
    // states.
    layer->setSound(false);
    layer->setEffect(false);
    layer->setChat(false);
    // Goes through the closing branch of show(), so it also asks for the banner.
    layer->show(false, false);
    return layer;
}

OptionLayer::~OptionLayer() {
    // The field may be kept alive by another owner, and would then call back into a destroyed
    // layer.
    field().setDelegate(nullptr);
}

engine::Node& OptionLayer::root() const {
    return screens::need(*this, kName);
}

engine::TextField& OptionLayer::field() const {
    return screens::need<engine::TextField>(root(), "TextField");
}

void OptionLayer::initBG() {
    auto layout = engine::LayoutLoader::load(kLayout);
    // root() finds the layout by this name, so it has to be named and attached before
    // refreshRenamePrice() is called below.
    layout->setName(kName);
    addChild(layout);
    auto& texts = KZTextManager::getInstance();
    const float top = DataManager::getInstance().screenHeight;
    const engine::Size window = screens::windowSize();

    auto& bg = screens::need(*layout, "Panel_BG");
    bg.setContentSize(window);
    screens::need(bg, "Node_ButtonClose").setPositionY(window.height - kTopMargin);
    auto& id = screens::need<engine::Text>(bg, "Text_ID");
    id.setPositionY(top - kTopMargin);
    texts.setTextStringForKey(screens::need<engine::Text>(id, "Text_ID_Guide"), "ID_GUIDE");
    // Panel_BG and Panel_Rename each hold a child called Panel, so each is looked up under its own
    // parent.
    auto& panel = screens::need(bg, "Panel");
    // The design is hung from the top edge: on a screen 2340 high the panel moves up by 2340 -
    // 1920 = 420.
    panel.setPositionY(top - kDesignHeight);
    for (int n = 0; n < kOptionTexts; ++n)
        texts.setTextStringForKey(screens::need<engine::Text>(panel, fmt::sprintf("Text_%d", n)),
                                  fmt::sprintf("OPTION_TEXT_%d", n));
    const struct {
        const char* button;
        const char* key;
    } titles[] = {{"Button_Email", "OPTION_EMAIL"},
                  {"Button_Facebook", "OPTION_FACEBOOK"},
                  {"Button_Cheerup", "OPTION_CHEERUP"},
                  {"Button_Rename", "OPTION_RENAME"},
                  {"Button_Quit", "OPTION_QUIT"}};
    for (const auto& t : titles)
        texts.setTextStringForKey(screens::need<engine::Text>(screens::need(*layout, t.button), "Text"), t.key);

    auto name = engine::TextField::create({}, kFont, 40.f);
    name->setName("TextField");
    // The limit counts bytes, not characters: 18 bytes hold eighteen plain letters but only six
    // characters of three bytes.
    name->setMaxLength(kNameBytes, engine::LengthUnit::Bytes);
    name->setText(DataManager::getInstance().nickName);
    name->setAnchorPoint({0.f, 0.5f});
    // The field is not a child of the panel, so it adds the panel's offset itself: on a screen
    // 2340 high it sits at 420 + 780 = 1200.
    name->setPosition(380.f, top - kDesignHeight + kFieldY);
    // As wide as the name shows, so that the field leaves the rename button beside it free for taps.
    name->setContentSize({340.f, 60.f});
    name->setAlignment(engine::HAlign::Left, engine::VAlign::Center);
    name->setTextColor(engine::Color4B::White);
    name->setCursorEnabled(true);
    name->setCursorChar("_");
    name->setMaxLineWidth(300.f);
    // A long name gets smaller rather than losing its start.
    name->setShrinkToFit(true);
    name->setDelegate(this);
    // Attached to the layout and not to Panel_BG, so it stays visible when show() hides that panel
    // for a rename alone.
    layout->addChild(name);

    auto& rename = screens::need(*layout, "Panel_Rename");
    rename.setContentSize(window);
    rename.setVisible(false);
    auto& renamePanel = screens::need(rename, "Panel");
    renamePanel.setPositionY(top - kDesignHeight);
    texts.setTextStringForKey(screens::need<engine::Text>(renamePanel, "Text_Rename_Warning"), "OPTION_RENAME_WARNING");
    refreshRenamePrice();
    texts.setButtonStringForKey(screens::need<engine::Button>(renamePanel, "Button_Change"), "OPTION_CHANGE");
    texts.setButtonStringForKey(screens::need<engine::Button>(renamePanel, "Button_Cancel"), "CANCEL");

    for (const char* b : kClickButtons)
        screens::need<engine::Button>(*layout, b).setClickCallback([this](engine::Widget& s) { onClick(s); });
    for (const char* b : kTouchButtons)
        screens::need<engine::Button>(*layout, b).setTouchCallback([this](engine::Widget& s, engine::TouchEvent e) {
            // Anything but the start of a touch counts as its end, so a cancelled press also turns
            // the label white again.
            onTouch(s, e == engine::TouchEvent::Began);
        });
}

// Reads the count anew, so it must run after each change of renameCount. With no rename made yet
// the price shown is 0.
void OptionLayer::refreshRenamePrice() {
    const int n = DataManager::getInstance().renameCount;
    KZTextManager::getInstance().setTextStringForKey(screens::need<engine::Text>(root(), "Text_Num"),
                                                     "OPTION_RENAME_WARNING_NUM", n, renamePrice(n));
}

// With onlyRename the background panel is hidden and the keyboard opens at once;
// onTextFieldDetach() then closes the screen by itself.
void OptionLayer::show(bool open, bool onlyRename) {
    setVisible(open);
    if (open) {
        KZTextManager::getInstance().setTextStringForKey(screens::need<engine::Text>(root(), "Text_ID"), "ID",
                                                         DataManager::getInstance().uid);
        KZSdkBoxAdsManager::getInstance().hideAdBanner();
        auto& settings = engine::SettingsStore::shared();
        // The flag is unset until the first opening, so the popup about the id appears once and
        // not at later openings.
        if (!settings.getBool(kShowOption, false)) {
            settings.setBool(kShowOption, true);
            KZUtilManager::getInstance().showPopup("POPUP_OK_ID", KZUtilManager::kPopupDelay);
        }
    } else {
        field().closeKeyboard();
        KZSdkBoxAdsManager::getInstance().showAdBanner();
    }
    // Assigned after the keyboard is closed above, so a detach raised by that close still sees the
    // previous mode.
    renameOnly = onlyRename;
    screens::need(root(), "Panel_BG").setVisible(!onlyRename);
    if (onlyRename)
        field().openKeyboard();
}

void OptionLayer::setSwitchLabel(std::string_view button, bool on) {
    screens::need<engine::Text>(screens::need(root(), button), "Text").setString(on ? "ON" : "OFF");
}

// Music is paused and resumed, not stopped, so it can go on from where it was. With false only the
// label is written.
void OptionLayer::setSound(bool toggle) {
    auto& sound = KZSoundManager::getInstance();
    if (toggle) {
        sound.setSound(!sound.getSound());
        if (sound.getSound())
            sound.resumeBGM();
        else
            sound.pauseBGM();
    }
    setSwitchLabel("Button_Sound", sound.getSound());
}

// Switching on plays a click as a sample of the new state; switching off also silences effects
// already playing.
void OptionLayer::setEffect(bool toggle) {
    auto& sound = KZSoundManager::getInstance();
    if (toggle) {
        sound.setEffect(!sound.getEffect());
        if (sound.getEffect())
            sound.playEffect(kClickSound);
        else
            sound.stopAllEffect();
    }
    setSwitchLabel("Button_Effect", sound.getEffect());
}

// A setting never written counts as on.
void OptionLayer::setChat(bool toggle) {
    auto& settings = engine::SettingsStore::shared();
    bool on = settings.getBool(kShowChat, true);
    if (toggle) {
        on = !on;
        // Stored even when no chat is hosted, so the choice is kept for later.
        settings.setBool(kShowChat, on);
        if (ChatLayer* chat = hostedChat(*this)) {
            // Leaving the chat belongs to switching off alone; setShow() follows in both
            // directions.
            if (!on)
                chat->setChatExit();
            chat->setShow();
        }
    }
    setSwitchLabel("Button_Chat", on);
}

// Sends the name that askRename() stored last, so it has to follow a call of that method.
void OptionLayer::setChangeName() {
    KZFirebaseManager::getInstance().requestName(pendingName, NameRequest::Rename);
}

void OptionLayer::setRenameOK() {
    auto& data = DataManager::getInstance();
    // Charged by the count before it is raised: after two renames the third costs 2 *
    // kRenamePriceStep. Raising the count first would charge the price of the fourth.
    data.setJewel(JewelReason::Rename, renamePrice(data.renameCount));
    if (GameScene* scene = screens::hostScene(*this))
        scene->refreshTopLabel(3);
    // The cap also ends the rise of the price, since renamePrice() is computed from this count.
    data.renameCount = std::min(data.renameCount + 1, kMaxRenames);
    data.save(data.renameCount);
    data.addQuest(Mission::Renames, 1);
    // The text comes from the saved player data and not from pendingName, so nickName must already
    // hold the new name here.
    field().setText(data.nickName);
    refreshRenamePrice();
    KZUtilManager::getInstance().showPopup("POPUP_OK_OPTION_RENAME_OK", KZUtilManager::kPopupDelay);
}

void OptionLayer::setRenameFail() {
    KZUtilManager::getInstance().showPopup("POPUP_OK_OPTION_RENAME_FAIL", KZUtilManager::kPopupDelay);
}

void OptionLayer::onClick(engine::Widget& sender) {
    const std::string name = sender.getName();
    auto& sound = KZSoundManager::getInstance();
    // These two buttons make their own sound after switching, so that a press which turns sound
    // off is not followed by a stray click.
    if (name != "Button_Sound" && name != "Button_Effect")
        sound.playEffect(kClickSound);
    auto& util = KZUtilManager::getInstance();
    if (name == "Button_Close") {
        show(false, false);
    } else if (name == "Button_Sound") {
        setSound(true);
        if (sound.getSound())
            sound.playEffect(kClickSound);
    } else if (name == "Button_Effect") {
        setEffect(true);
    } else if (name == "Button_Email") {
        util.sendEmail();
    } else if (name == "Button_Facebook") {
        util.openUrl(LinkSettings::kShareLink);
    } else if (name == "Button_Cheerup") {
        util.goRating();
    } else if (name == "Button_Chat") {
        setChat(true);
    } else if (name == "Button_Change") {
        // Blocks a second press while the keyboard goes away; onTextFieldAttach() enables the
        // button again. The rename itself is asked for when the field loses the keyboard.
        sender.setEnabled(false);
        field().closeKeyboard();
    } else if (name == "Button_Cancel") {
        sender.setEnabled(false);
        // Must be set before the keyboard closes, because onTextFieldDetach() reads it.
        renameCancelled = true;
        field().closeKeyboard();
    } else if (name == "Button_Quit") {
        auto& data = DataManager::getInstance();
        // endGame() is left out while the player's data has not been loaded; the application ends
        // either way.
        if (data.dataLoaded)
            data.endGame();
        util.endApplication();
    } else if (name == "Button_Rename") {
        field().openKeyboard();
    }
}

void OptionLayer::onTouch(engine::Widget& sender, bool began) {
    auto label = sender.getChildByName<engine::Text>("Text");
    if (label)
        label->setTextColor(engine::Color4B(began ? kPressedText : engine::Color3B::White));
}

// Prepares a fresh attempt: buttons disabled by the last one work again, an old cancel is
// forgotten and the price is current.
void OptionLayer::onTextFieldAttach(engine::TextField& name) {
    const float top = DataManager::getInstance().screenHeight;
    name.setPositionY(top - kDesignHeight + kFieldTypingY);
    refreshRenamePrice();
    auto& rename = screens::need(root(), "Panel_Rename");
    rename.setVisible(true);
    screens::need<engine::Button>(rename, "Button_Change").setEnabled(true);
    screens::need<engine::Button>(rename, "Button_Cancel").setEnabled(true);
    renameCancelled = false;
    // Starting empty lets the detach tell a typed name from no name at all.
    name.setText({});
}

void OptionLayer::askRename(const std::string& name) {
    auto& data = DataManager::getInstance();
    auto& util = KZUtilManager::getInstance();
    // Kept even when the jewels do not suffice, in which case the popup raised is only a notice.
    pendingName = name;
    const int price = renamePrice(data.renameCount);
    // Three cases: a free rename, too few jewels, and a paid one. Owning exactly the price is
    // enough.
    if (price == 0)
        util.showPopup("POPUP_YES_RENAME", name, KZUtilManager::kPopupDelay);
    else if (data.jewel < price)
        util.showPopup("POPUP_OK_NO_JEWEL_RENAME", price, KZUtilManager::kPopupDelay);
    else
        util.showPopup("POPUP_YES_RENAME_JEWEL", name, price, KZUtilManager::kPopupDelay);
}

void OptionLayer::onTextFieldDetach(engine::TextField& name) {
    const float top = DataManager::getInstance().screenHeight;
    name.setPositionY(top - kDesignHeight + kFieldY);
    screens::need(root(), "Panel_Rename").setVisible(false);
    // However the keyboard was closed, a text that is not empty counts as a wish to rename, unless
    // Cancel was pressed.
    if (!name.getText().empty() && !renameCancelled)
        askRename(name.getText());
    renameCancelled = false;
    // The screen was opened for the rename alone, so it hides here without passing through show()
    // and has to bring the banner back itself.
    if (renameOnly) {
        renameOnly = false;
        setVisible(false);
        KZSdkBoxAdsManager::getInstance().showAdBanner();
    }
    // Comes last, since it replaces the typed text that askRename() needed. Until a rename
    // succeeds the field shows the current name.
    name.setText(DataManager::getInstance().nickName);
}
