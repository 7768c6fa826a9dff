#include "Screens/GiftLayer.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/GameScene.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr const char* kClickSound = "8.Sound/1.wav";
constexpr const char* kTakeSound = "8.Sound/8.wav";
constexpr const char* kFont = "6.Font/NanumSquareRegular.ttf";
constexpr std::string_view kTakePrefix = "Button_Gift_";
constexpr float kCodeButtonBelowTop = 300.f;
constexpr float kTopButtonBelowTop = 80.f;
constexpr float kInfoAboveBanner = 80.f;
constexpr float kRowTopMargin = 20.f;
constexpr float kListBottomMargin = 40.f;
constexpr std::size_t kLookupCut = 4; // what a code that begins with "4" loses from its end

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

engine::Node& giftPopup(const engine::Node& root) {
    return screens::need(root, "Popup");
}

engine::ScrollView& giftList(const engine::Node& root) {
    return screens::need<engine::ScrollView>(giftPopup(root), "ScrollView");
}

// The local time now, as the claim records keep it.
std::string claimTime() {
    const auto& data = DataManager::getInstance();
    const auto now = static_cast<std::time_t>(std::trunc(data.getBaseTime() + data.timeOffset));
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::sprintf("%04d%02d%02d.%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour, local.tm_min, local.tm_sec);
}

// Pays one gift and brings the tabs' alarms up to date for what it changed.
void pay(const GiftData& gift, GameScene* scene) {
    auto& data = DataManager::getInstance();
    const double amount = gift.amount;
    auto alarm = [scene](std::initializer_list<int> tabs) {
        if (scene != nullptr)
            for (int tab : tabs)
                scene->checkBottomAlram(tab);
    };
    switch (gift.type) {
    case GiftType::Jewel:
        data.setJewel(JewelReason::Gift, amount);
        alarm({1, 2});
        break;
    case GiftType::Force:
        data.setForce(ForceReason::Gift, amount);
        alarm({0, 3});
        break;
    case GiftType::Gold:
        data.setGold(GoldReason::Gift, amount);
        alarm({1});
        break;
    }
}

} // namespace

float GiftLayer::innerHeight(int n) {
    return std::max(static_cast<float>(n) * kRowPitch + kListBottomMargin, kMinInnerHeight);
}

std::string GiftLayer::couponCode(std::string_view typed) {
    if (!typed.starts_with('4'))
        return std::string(typed);
    // Characters, not bytes: a code typed with letters of other scripts loses whole letters.
    std::size_t end = typed.size();
    for (std::size_t dropped = 0; dropped < kLookupCut; ++dropped) {
        if (end == 0)
            return std::string(typed); // fewer than four characters: all of it
        do
            --end;
        while (end > 0 && isContinuationByte(typed[end]));
    }
    return std::string(typed.substr(0, end));
}

std::shared_ptr<GiftLayer> GiftLayer::create() {
    std::shared_ptr<GiftLayer> layer(new GiftLayer());
    layer->setName(kName);
    layer->initBG();
    return layer;
}

GiftLayer::~GiftLayer() {
    field().setDelegate(nullptr);
}

engine::Node& GiftLayer::root() const {
    return screens::need(*this, kName);
}

engine::TextField& GiftLayer::field() const {
    return screens::need<engine::TextField>(screens::need(root(), "Panel_Code"), "TextField");
}

void GiftLayer::initBG() {
    auto layout = engine::LayoutLoader::load(kLayout);
    layout->setName(kName);
    layout->setVisible(false);
    addChild(layout);
    auto& texts = KZTextManager::getInstance();
    const float top = DataManager::getInstance().screenHeight;
    const engine::Size window = screens::windowSize();
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    auto hook = [&](std::string_view name) -> engine::Button& {
        auto& button = screens::need<engine::Button>(*layout, name);
        button.setClickCallback(click);
        return button;
    };

    screens::need(*layout, "Panel_BG").setContentSize(window);
    hook("Button_Close").setContentSize(window);
    auto& popup = giftPopup(*layout);
    popup.setPositionY(window.height * 0.5f);
    giftList(*layout).setScrollBarEnabled(false);
    screens::need(popup, "Panel").setVisible(false);
    texts.setButtonStringForKey(hook("Button_Gift_All"), "GIFT_GET_ALL");
    texts.setTextStringForKey(screens::need<engine::Text>(popup, "Text_Empty"), "GIFT_EMPTY");
    auto& code = hook("Button_Code");
    texts.setButtonStringForKey(code, "GIFT_CODE");
    code.setPositionY(top - kCodeButtonBelowTop);
    auto& yTop = hook("Button_YTop");
    texts.setButtonStringForKey(yTop, "YTOP");
    yTop.setPositionY(top - kTopButtonBelowTop);
    auto& info = screens::need<engine::Text>(*layout, "Text_Info");
    texts.setTextStringForKey(info, "GIFT_INFO");
    info.setPositionY(screens::bannerHeight() + kInfoAboveBanner);

    auto& panel = screens::need(*layout, "Panel_Code");
    panel.setVisible(false);
    texts.setTextStringForKey(screens::need<engine::Text>(panel, "Text"), "GIFT_CODE");
    texts.setButtonStringForKey(hook("Button_Code_Close"), "CANCEL");
    texts.setButtonStringForKey(hook("Button_Code_OK"), "OK");
    texts.setButtonStringForKey(hook("Button_Keyboard"), "GIFT_KEYBOARD_SHOW");

    auto input = engine::TextField::create({}, kFont, 48.f);
    input->setContentSize({520.f, 60.f});
    input->setAlignment(engine::HAlign::Left, engine::VAlign::Center);
    input->setAnchorPoint({0.5f, 0.5f});
    input->setPosition(540.f, 1320.f);
    input->setCursorEnabled(true);
    input->setCursorChar("_");
    input->setMaxLineWidth(520.f);
    input->setMaxLength(kCodeBytes, engine::LengthUnit::Bytes);
    input->setName("TextField");
    input->setDelegate(this);
    panel.addChild(input);
}

void GiftLayer::addRow(int i, float y) {
    const auto& data = DataManager::getInstance();
    const GiftData& gift = data.giftList[static_cast<std::size_t>(i)];
    auto& layout = root();
    auto row = screens::need(giftPopup(layout), "Panel").clone();
    row->setName(fmt::sprintf("Panel_%d", i));
    row->setVisible(true);
    row->setPosition(0.f, y);

    auto& item = screens::need(*row, "Item");
    for (const auto& picture : item.getChildren())
        picture->setVisible(picture->getName() == fmt::sprintf("Image_%d", gift.type));
    if (gift.type == GiftType::Gold) {
        if (auto gold = item.getChildByName<engine::ImageView>("Image_3"))
            gold->loadTexture(data.getGoldImageName(false));
    }
    screens::need<engine::Text>(*row, "Text_0").setString(gift.name);
    auto& take = screens::need<engine::Button>(*row, "Button_Gift");
    take.setName(fmt::sprintf("%s%d", kTakePrefix, i));
    KZTextManager::getInstance().setButtonStringForKey(take, "GIFT_GET");
    take.setClickCallback([this](engine::Widget& sender) { onClick(sender); });
    KZTextManager::getInstance().setTextStringForKey(screens::need<engine::Text>(*row, "Text_1"),
                                                     fmt::sprintf("GIFT_DOWN_TEXT_%d", gift.type), gift.amount);
    giftList(layout).addChild(row);
}

void GiftLayer::showGiftbox(bool show) {
    auto& layout = root();
    layout.setVisible(show);
    if (!show)
        return;
    const auto& data = DataManager::getInstance();
    screens::need(layout, "Button_Code").setVisible(data.couponEnabled);
    auto& list = giftList(layout);
    list.removeAllChildren();
    auto& popup = giftPopup(layout);
    const int n = static_cast<int>(data.giftList.size());
    if (n < 1) {
        screens::need(popup, "Button_Gift_All").setVisible(false);
        screens::need(popup, "Text_Empty").setVisible(true);
        return;
    }
    const float h = innerHeight(n);
    list.setInnerContainerSize({kInnerWidth, h});
    screens::need(popup, "Button_Gift_All").setVisible(true);
    screens::need(popup, "Text_Empty").setVisible(false);
    for (int i = 0; i < n; ++i)
        addRow(i, h - kRowTopMargin - static_cast<float>(n - i - 1) * kRowPitch);
    list.jumpToTop();
    resetGiftboxCode();
}

void GiftLayer::setGiftButton(bool enable) {
    auto& layout = root();
    auto& list = giftList(layout);
    const int n = static_cast<int>(DataManager::getInstance().giftList.size());
    for (int i = 0; i < n; ++i) {
        auto row = list.getChildByName(fmt::sprintf("Panel_%d", i));
        if (auto take = row ? row->getChildByName<engine::Button>(fmt::sprintf("%s%d", kTakePrefix, i)) : nullptr)
            take->setEnabled(enable);
    }
    screens::need<engine::Button>(giftPopup(layout), "Button_Gift_All").setEnabled(enable);
}

void GiftLayer::resetGiftboxCode() {
    screens::need<engine::Button>(root(), "Button_Code").setEnabled(true);
}

void GiftLayer::setGetGift(int index) {
    auto& data = DataManager::getInstance();
    auto& gifts = data.giftList;
    if (index >= static_cast<int>(gifts.size()))
        return; // a row that has gone already
    setGiftButton(false);
    const std::string when = claimTime();
    GameScene* scene = screens::hostScene(*this);
    auto& online = KZFirebaseManager::getInstance();
    const auto first = index < 0 ? gifts.begin() : gifts.begin() + index;
    const auto last = index < 0 ? gifts.end() : first + 1;
    for (auto gift = first; gift != last; ++gift) {
        pay(*gift, scene);
        online.setData("G", "G", gift->claimKey(), when);
        online.removeData("G", "S", gift->boxKey());
    }
    // Taken gifts leave the list now: the box is read again only after the popup has been closed.
    gifts.erase(first, last);
    data.giftCount = static_cast<int>(gifts.size());
    KZSoundManager::getInstance().playEffect(kTakeSound);
    KZUtilManager::getInstance().showPopup(index < 0 ? "POPUP_OK_GIFT_GET_OK_ALL" : "POPUP_OK_GIFT_GET_OK",
                                           KZUtilManager::kPopupDelay);
    online.checkMyGiftbox();
}

void GiftLayer::showGiftboxCode(bool show) {
    screens::need(root(), "Panel_Code").setVisible(show);
    auto& input = field();
    if (show) {
        input.setText({});
        input.openKeyboard();
    } else {
        input.closeKeyboard();
    }
}

void GiftLayer::setGiftboxCode() {
    const std::string typed = field().getText();
    if (typed.empty()) {
        resetGiftboxCode();
        return;
    }
    DataManager::getInstance().couponPending = true;
    KZFirebaseManager::getInstance().checkPreGetGift(couponCode(typed));
}

void GiftLayer::showGiftboxCodeKeyboard() {
    field().openKeyboard();
}

void GiftLayer::onClick(engine::Widget& sender) {
    KZSoundManager::getInstance().playEffect(kClickSound);
    const std::string name = sender.getName();
    if (name == "Button_Close") {
        showGiftbox(false);
    } else if (name == "Button_Gift_All") {
        setGetGift(-1);
    } else if (name == "Button_Code") {
        sender.setEnabled(false);
        showGiftboxCode(true);
    } else if (name == "Button_YTop") {
        screens::disableFor(sender);
        KZUtilManager::getInstance().showPopup("POPUP_OK_YTOP", KZUtilManager::kPopupDelay);
    } else if (name == "Button_Code_Close") {
        showGiftboxCode(false);
        resetGiftboxCode();
    } else if (name == "Button_Code_OK") {
        setGiftboxCode();
        showGiftboxCode(false);
    } else if (name == "Button_Keyboard") {
        showGiftboxCodeKeyboard();
    } else if (name.starts_with(kTakePrefix)) {
        const int index = screens::indexAfterPrefix(name, kTakePrefix);
        if (index >= 0)
            setGetGift(index);
    }
}

bool GiftLayer::onTextFieldInsert(engine::TextField&, const std::string&) {
    KZSoundManager::getInstance().playEffect(kClickSound);
    return true;
}

bool GiftLayer::onTextFieldDeleteBackward(engine::TextField&, const std::string&) {
    KZSoundManager::getInstance().playEffect(kClickSound);
    return true;
}
