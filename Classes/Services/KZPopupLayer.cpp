// The popup box and the toast strip: building them, showing them, and the answers by key and button.
#include "Services/KZPopupLayer.h"

#include "App/LinkSettings.h"
#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/GameScene.h"
#include "Screens/ChatLayer.h"
#include "Screens/GiftLayer.h"
#include "Screens/OptionLayer.h"
#include "Screens/ShopLayer.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Error.h"
#include "engine/LayoutLoader.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr const char* kOpenSound = "8.Sound/4.wav";
constexpr const char* kClickSound = "8.Sound/1.wav";
// The box stands this far above the middle of the window.
constexpr float kBoxAboveMiddle = 140.f;
// A toast strip is as wide as its text and this much more, and as high as its kind says.
constexpr float kToastPadding = 140.f;
constexpr float kToastMargin = 40.f;
constexpr float kShortToastHeight = 120.f;
constexpr float kLongToastHeight = 180.f;
constexpr float kToastTextInset = 24.f;
constexpr float kToastFadeSeconds = 0.3f;
// A long toast is not shown until this long after the last toast has gone.
constexpr float kToastQuietSeconds = 30.f;
// What the store page was last offered for: the player has agreed to review.
constexpr int kReviewAgreed = 3;

// --- the answers

void endPlay() {
    KZUtilManager::getInstance().endApplication();
}

void saveAndEndPlay() {
    // Held-back gold, row counts and play time would otherwise be lost with the game.
    auto& data = DataManager::getInstance();
    if (data.dataLoaded)
        data.endGame();
    endPlay();
}

void askForReview() {
    KZUtilManager::getInstance().showPopup("POPUP_YES_REVIEW", KZUtilManager::kPopupDelay);
}

void openReview() {
    engine::SettingsStore::shared().setInt("SAVE_REVIEW", kReviewAgreed);
    KZUtilManager::getInstance().goRating();
}

void mailReport() {
    KZUtilManager::getInstance().openUrl(std::string("mailto:") + LinkSettings::kSupportMail);
}

void updateAndEndPlay() {
    KZUtilManager::getInstance().goRating();
    endPlay();
}

void takeOverRecord() {
    KZFirebaseManager::getInstance().saveOverwirte(true);
}

void keepOwnRecord() {
    KZFirebaseManager::getInstance().saveOverwirte(false);
}

void blockChosenPlayer() {
    KZFirebaseManager::getInstance().saveBlock(DataManager::getInstance().blockTargetId);
}

// A screen of the running main layer, or null.
template <class Screen>
std::shared_ptr<Screen> mainScreen() {
    auto layer = KZUtilManager::findMainLayer();
    return layer ? layer->getChildByName<Screen>(Screen::kName) : nullptr;
}

void undim() {
    if (auto scene = GameScene::find())
        scene->showDark(false);
}

void blockDone() {
    undim();
    if (auto chat = mainScreen<ChatLayer>())
        chat->setBlock(true);
}

void blockRefused() {
    undim();
    if (auto chat = mainScreen<ChatLayer>())
        chat->setBlock(false);
}

void showGiftbox() {
    if (auto gifts = mainScreen<GiftLayer>())
        gifts->showGiftbox(true);
}

void allowCoupon() {
    if (auto gifts = mainScreen<GiftLayer>())
        gifts->resetGiftboxCode();
}

void giftTaken() {
    if (auto gifts = mainScreen<GiftLayer>()) {
        gifts->setGiftButton(true);
        gifts->showGiftbox(true);
    }
}

void allGiftsTaken() {
    if (auto gifts = mainScreen<GiftLayer>()) {
        gifts->setGiftButton(true);
        gifts->showGiftbox(false);
    }
}

void renameAgreed() {
    if (auto options = mainScreen<OptionLayer>())
        options->setChangeName();
}

// --- the shop, the ads and the sky bonus

// The sale's invitation is shown once per install.
constexpr const char* kEventShopShownSetting = "SAVE_SHOW_EVENT_SHOP_POPUP";

void hideSkyBonus() {
    if (auto scene = GameScene::find())
        scene->showSkyBonus(false);
}

void watchForSkyBonus() {
    KZSdkBoxAdsManager::getInstance().showAdReward(AdRewardKind::SkyBonus);
    hideSkyBonus();
}

void watchForAutoMerge() {
    KZSdkBoxAdsManager::getInstance().showAdReward(AdRewardKind::AutoMerge);
}

void openShopPackages() {
    const auto scene = GameScene::find();
    if (!scene)
        return;
    if (auto shop = scene->getChildByName<ShopLayer>(ShopLayer::kName))
        shop->mainTab = ShopLayer::kPackagesTab;
    scene->setSelectBottom(4);
}

// A fresh main scene has no room kept for the banner.
void reloadWithoutAds() {
    KZSdkBoxAdsManager::getInstance().hideAdBanner();
    engine::Director::instance().replaceScene(GameScene::createScene(), 1.f);
}

void productTaken() {
    const auto scene = GameScene::find();
    if (!scene)
        return;
    scene->showDark(false);
    if (auto shop = scene->getChildByName<ShopLayer>(ShopLayer::kName))
        shop->refreshForceGem();
    const bool saleRunning =
        KZUtilManager::getInstance().remainBaseTime(DataManager::getInstance().eventShopEndTime) > 0;
    auto& settings = engine::SettingsStore::shared();
    if (saleRunning && !settings.getBool(kEventShopShownSetting, false)) {
        settings.setBool(kEventShopShownSetting, true);
        scene->showEventShowPopup(true);
        scene->showEventShop(true);
    }
}

struct Answer {
    PopupButton button;
    std::string_view key;
    void (*action)();
};

// What an answer does, by button and key; a popup not here only closes.
constexpr Answer kAnswers[] = {
    {kPopupOK, "POPUP_OK_OTHER_DEVICE", endPlay},
    {kPopupOK, "POPUP_OK_OTHER_DEVICE_2", endPlay},
    {kPopupOK, "POPUP_OK_FAIL_NETWORK_RETRY", endPlay},
    {kPopupYes, "POPUP_YES_QUIT_GAME", saveAndEndPlay},
    {kPopupYes, "POPUP_YES_LIKE", askForReview},
    {kPopupYes, "POPUP_YES_REVIEW", openReview},
    {kPopupYes, "POPUP_YES_BLOCK_SEND", mailReport},
    {kPopupYes, "POPUP_YES_VERSION_ANDROID", updateAndEndPlay},
    {kPopupNo, "POPUP_YES_VERSION_ANDROID", endPlay},
    {kPopupYes, "POPUP_YES_CHANGE_DATA", takeOverRecord},
    {kPopupNo, "POPUP_YES_CHANGE_DATA", keepOwnRecord},
    {kPopupYes, "POPUP_YES_BLOCK_NAME", blockChosenPlayer},
    {kPopupNo, "POPUP_YES_BLOCK_NAME", undim},
    {kPopupOK, "POPUP_OK_BLOCK", blockDone},
    {kPopupOK, "POPUP_OK_BLOCK_FAIL_SAME", blockRefused},
    {kPopupOK, "POPUP_OK_GIFT_SEND_OK", showGiftbox},
    {kPopupOK, "POPUP_OK_GIFT_SEND_OK_ALL", showGiftbox},
    {kPopupOK, "POPUP_OK_NO_GIFT", allowCoupon},
    {kPopupOK, "POPUP_OK_USE_GIFT", allowCoupon},
    {kPopupOK, "POPUP_OK_GIFT_FULL", allowCoupon},
    {kPopupOK, "POPUP_OK_GIFT_GET_OK", giftTaken},
    {kPopupOK, "POPUP_OK_GIFT_GET_OK_ALL", allGiftsTaken},
    {kPopupYes, "POPUP_YES_RENAME", renameAgreed},
    {kPopupYes, "POPUP_YES_RENAME_JEWEL", renameAgreed},
    {kPopupYes, "POPUP_YES_SKY_BONUS_JEWEL", watchForSkyBonus},
    {kPopupYes, "POPUP_YES_SKY_BONUS_FORCE", watchForSkyBonus},
    {kPopupYes, "POPUP_YES_SKY_BONUS_GOLD", watchForSkyBonus},
    {kPopupNo, "POPUP_YES_SKY_BONUS_JEWEL", hideSkyBonus},
    {kPopupNo, "POPUP_YES_SKY_BONUS_FORCE", hideSkyBonus},
    {kPopupNo, "POPUP_YES_SKY_BONUS_GOLD", hideSkyBonus},
    {kPopupYes, "POPUP_YES_AUTO_MERGE_AD", watchForAutoMerge},
    {kPopupYes, "POPUP_YES_NOT_OPEN_BOTTLE_3", openShopPackages},
    {kPopupYes, "POPUP_YES_AD_BUY_PACKAGE_3", openShopPackages},
    {kPopupOK, "POPUP_OK_IAP_OK_REMOVE_ADS", reloadWithoutAds},
    {kPopupOK, "POPUP_OK_IAP_OK", productTaken},
};

void answer(std::string_view key, int button) {
    for (const Answer& entry : kAnswers)
        if (entry.button == button && entry.key == key)
            entry.action();
}

// --- the layout's nodes

template <class T = engine::Node>
std::shared_ptr<T> require(const engine::Node& parent, std::string_view name) {
    auto node = std::dynamic_pointer_cast<T>(parent.findDescendant(name));
    if (!node)
        throw engine::ResourceError(KZPopupLayer::kLayout, "has no " + std::string(name) + " of the kind needed");
    return node;
}

constexpr struct {
    const char* name;
    const char* title; // its text key
} kButtons[] = {{"Button_OK", "OK"}, {"Button_Yes", "YES"}, {"Button_No", "NO"}};

} // namespace

std::shared_ptr<KZPopupLayer> KZPopupLayer::create() {
    auto layer = std::make_shared<KZPopupLayer>();
    layer->build();
    return layer;
}

KZPopupLayer::KZPopupLayer() = default;

KZPopupLayer::~KZPopupLayer() = default;

void KZPopupLayer::build() {
    setVisible(false);
    auto root = engine::LayoutLoader::load(kLayout);
    root->setName("KZPopupLayer");
    addChild(root);

    const engine::Size window = engine::Director::instance().getVisibleSize();
    require(*root, "Panel_BG")->setContentSize(window);
    require(*root, "Popup")->setPositionY(window.height * 0.5f + kBoxAboveMiddle);

    for (const auto& b : kButtons)
        require<engine::Button>(*root, b.name)->setClickCallback([this](engine::Widget& sender) { onClick(sender); });
    setButtonTitles();
}

void KZPopupLayer::setButtonTitles() {
    const auto& texts = KZTextManager::getInstance();
    for (const auto& b : kButtons)
        texts.setButtonStringForKey(*require<engine::Button>(*this, b.name), b.title);
}

void KZPopupLayer::onClick(engine::Widget& sender) {
    const std::string& name = sender.getName();
    if (name == "Button_OK")
        closePopup(kPopupOK);
    else if (name == "Button_Yes")
        closePopup(kPopupYes);
    else if (name == "Button_No")
        closePopup(kPopupNo);
}

std::string KZPopupLayer::popupText(const PopupRequest& r, const KZTextManager& texts) {
    const double a = r.a;
    const double b = r.b;
    if (r.value != 0)
        return texts.getStringForKey(r.key, r.value);
    if (r.text.empty())
        return a != 0 && b != 0 ? texts.getStringForKey(r.key, a, b) : texts.getStringForKey(r.key);
    if (a != 0 && b != 0)
        return texts.getStringForKey(r.key, texts.getStringForKey(r.text), a, b); // the text is a key here
    if (a == 0)
        return texts.getStringForKey(r.key, r.text);
    return texts.getStringForKey(r.key, r.text, a);
}

void KZPopupLayer::showPopup(const std::string& key, int value, const std::string& text, float a, float b) {
    showPopup(PopupRequest{.key = key, .value = value, .text = text, .a = a, .b = b});
}

void KZPopupLayer::showPopup(const PopupRequest& request) {
    // One box at a time: of popups that come due together, the first is shown.
    if (open)
        return;
    KZSoundManager::getInstance().playEffect(kOpenSound);
    KZUtilManager::getInstance().setPause(true);
    popupKey = request.key;
    open = request;

    stopToast();
    const auto root = require(*this, "KZPopupLayer");
    require(*root, "Panel_BG")->setVisible(true);
    const auto box = require(*root, "Popup");
    box->setVisible(true);
    showBox(request.hasOneButton());
    // The language may have changed since the layer was built.
    setButtonTitles();
    require<engine::Text>(*box, "Text")->setString(popupText(request, KZTextManager::getInstance()));
    // A node that draws nothing, named by the key: the screen's readers see which popup is open.
    addChild(engine::Node::create(), 0, request.key);

    stopAllActionsByTag(kWaitingPopupTag);
    stopAllActionsByTag(kToastHideTag);
    raiseAboveScreens();
    setVisible(true);
}

void KZPopupLayer::showBox(bool oneButton) {
    const auto box = require(*this, "Popup");
    require(*box, "Button_OK")->setVisible(oneButton);
    require(*box, "Button_Yes")->setVisible(!oneButton);
    require(*box, "Button_No")->setVisible(!oneButton);
    auto& data = DataManager::getInstance();
    data.popupOkOpen = oneButton;
    data.popupYesNoOpen = !oneButton;
}

void KZPopupLayer::stopToast() {
    const auto strip = require(*this, "Panel_Auto");
    strip->stopAllActions();
    strip->setVisible(false);
    // The stopped strip would never reach the end of its quiet time, and every long toast would be dropped.
    pendingAutoText.clear();
}

void KZPopupLayer::raiseAboveScreens() {
    const engine::Node* parent = getParent();
    if (!parent)
        return;
    // The level-up popup, the coin board, help and the screen saver lie above the popup layer's usual place; a
    // box that pauses the game must not open unseen beneath them.
    int top = KZUtilManager::kPopupLayerZOrder;
    for (const auto& sibling : parent->getChildren())
        if (sibling.get() != this)
            top = std::max(top, sibling->getLocalZOrder() + 1);
    if (top != getLocalZOrder())
        setLocalZOrder(top);
}

void KZPopupLayer::closePopup(int button) {
    if (!open)
        return;
    // An answer may end the game or replace the scene; this layer stays alive until the answer is done.
    const auto keepAlive = shared_from_this();
    const PopupRequest answered = std::move(*open);
    open.reset();

    KZUtilManager::getInstance().setPause(false);
    KZSoundManager::getInstance().playEffect(kClickSound);
    auto& data = DataManager::getInstance();
    data.popupOkOpen = false;
    data.popupYesNoOpen = false;
    setVisible(false);
    removeChildByName(answered.key);
    if (getLocalZOrder() != KZUtilManager::kPopupLayerZOrder)
        setLocalZOrder(KZUtilManager::kPopupLayerZOrder);

    answer(answered.key, button);
    KZUtilManager::getInstance().popupClosed();
}

void KZPopupLayer::showPopupAuto(float y, const std::string& text, float seconds) {
    const bool isLong = seconds > kLongToastSeconds;
    // A long toast never follows another within that one's time and the quiet after it.
    if (isLong && !pendingAutoText.empty())
        return;
    pendingAutoText = text;
    KZSoundManager::getInstance().playEffect(kOpenSound);
    const auto root = require(*this, "KZPopupLayer");
    require(*root, "Panel_BG")->setVisible(false);
    require(*root, "Popup")->setVisible(false);

    const auto strip = require(*root, "Panel_Auto");
    const auto label = require<engine::Text>(*strip, "Text");
    strip->stopAllActions();
    strip->setPositionY(y);
    strip->setOpacity(0);
    strip->setVisible(true);

    // As wide as the text, up to the window's width less a margin; a text wider than that wraps and shrinks.
    const float height = isLong ? kLongToastHeight : kShortToastHeight;
    const float widest = engine::Director::instance().getVisibleSize().width - 2 * kToastMargin;
    label->setDimensions({});
    label->setString(text);
    float width = label->getContentSize().width + kToastPadding;
    if (width > widest) {
        width = widest;
        label->setDimensions({widest - kToastPadding, height - kToastTextInset});
    }
    strip->setContentSize({width, height});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(width * 0.5f, height * 0.5f);

    strip->runAction(engine::Sequence::create({
        engine::FadeIn::create(kToastFadeSeconds),
        engine::DelayTime::create(seconds),
        engine::FadeOut::create(kToastFadeSeconds),
        engine::Hide::create(),
        engine::DelayTime::create(kToastQuietSeconds),
        engine::CallFunc::create([this] { pendingAutoText.clear(); }),
    }));

    stopAllActionsByTag(kWaitingPopupTag);
    stopAllActionsByTag(kToastHideTag);
    setVisible(true);
    runAfter(seconds + 2 * kToastFadeSeconds, kToastHideTag, [this] { setVisible(false); });
}

void KZPopupLayer::hideToast() {
    stopToast();
    stopAllActionsByTag(kToastHideTag);
    if (!isPopupOpen())
        setVisible(false);
}

void KZPopupLayer::runAfter(float seconds, int tag, std::function<void()> work) {
    auto action =
        engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(work))});
    action->setTag(tag);
    runAction(action);
}

void KZPopupLayer::onExit() {
    KZUtilManager::getInstance().popupLayerLeft(open ? &*open : nullptr);
    if (open) {
        // The scene goes with its box: nothing may stay paused or flagged open behind it.
        removeChildByName(open->key);
        open.reset();
        auto& data = DataManager::getInstance();
        data.popupOkOpen = false;
        data.popupYesNoOpen = false;
        KZUtilManager::getInstance().setPause(false);
    }
    engine::Layer::onExit();
}
