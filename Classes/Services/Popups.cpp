// Raising and answering popups and toasts on the running main layer, and the popups that wait for their turn.
#include "Services/KZPopupLayer.h"
#include "Services/KZUtilManager.h"

#include "Online/KZSdkBoxAdsManager.h"
#include "State/DataManager.h"
#include "engine/Director.h"

#include <algorithm>
#include <array>

namespace {

// Popups whose answer ends play or gives the screen back: dropping one would leave a displaced device playing,
// the dark backing up or the gift buttons dead.
constexpr std::array<std::string_view, 17> kMustBeAnswered = {
    "POPUP_OK_OTHER_DEVICE",      "POPUP_OK_OTHER_DEVICE_2", "POPUP_OK_FAIL_NETWORK_RETRY",
    "POPUP_YES_VERSION_ANDROID",  "POPUP_YES_CHANGE_DATA",   "POPUP_OK_BLOCK",
    "POPUP_OK_BLOCK_FAIL_SAME",   "POPUP_YES_BLOCK_NAME",    "POPUP_OK_GIFT_SEND_OK",
    "POPUP_OK_GIFT_SEND_OK_ALL",  "POPUP_OK_NO_GIFT",        "POPUP_OK_USE_GIFT",
    "POPUP_OK_GIFT_FULL",         "POPUP_OK_GIFT_GET_OK",    "POPUP_OK_GIFT_GET_OK_ALL",
    "POPUP_OK_IAP_OK_REMOVE_ADS", "POPUP_OK_IAP_OK",
};

// The tutorial dialogue is showing: its screen is there, and so is its built layout, both visible.
bool isTalkShowing(const engine::Node& mainLayer) {
    const auto talk = mainLayer.getChildByName("TalkLayer");
    if (!talk || !talk->isVisible())
        return false;
    const auto root = talk->getChildByName("TalkLayer");
    return root && root->isVisible();
}

// The rebirth's curtain is falling over the main scene: a toast would stand above it.
bool isCurtainFalling(const engine::Node& mainLayer) {
    const auto curtain = mainLayer.getChildByName("Panel_Rebirth");
    return curtain && curtain->isVisible();
}

} // namespace

bool KZUtilManager::mustBeAnswered(std::string_view key) {
    return std::find(kMustBeAnswered.begin(), kMustBeAnswered.end(), key) != kMustBeAnswered.end();
}

std::shared_ptr<engine::Node> KZUtilManager::findMainLayer() {
    const auto& scene = engine::Director::instance().getRunningScene();
    return scene ? scene->getChildByName(kMainLayerName) : nullptr;
}

std::shared_ptr<KZPopupLayer> KZUtilManager::findPopupLayer() {
    const auto mainLayer = findMainLayer();
    if (!mainLayer)
        return nullptr;
    if (auto existing = mainLayer->getChildByName<KZPopupLayer>(kPopupLayerName))
        return existing;
    auto layer = KZPopupLayer::create();
    mainLayer->addChild(layer, kPopupLayerZOrder, kPopupLayerName);
    // What waited for the last scene's layer waits on this one.
    rearmWaiting();
    return layer;
}

void KZUtilManager::showPopup(const std::string& key, float delay) {
    showPopup(PopupRequest{.key = key}, delay);
}

void KZUtilManager::showPopup(const std::string& key, int value, float delay) {
    showPopup(PopupRequest{.key = key, .value = value}, delay);
}

void KZUtilManager::showPopup(const std::string& key, const std::string& text, float delay) {
    showPopup(PopupRequest{.key = key, .text = text}, delay);
}

void KZUtilManager::showPopup(const std::string& key, const std::string& text, int value, float delay) {
    showPopup(PopupRequest{.key = key, .text = text, .a = static_cast<float>(value)}, delay);
}

void KZUtilManager::showPopup(const std::string& key, const std::string& text, float a, float b, float delay) {
    showPopup(PopupRequest{.key = key, .text = text, .a = a, .b = b}, delay);
}

void KZUtilManager::showPopup(PopupRequest request, float delay) {
    // Made first, so that making it arms only the popups that waited before this one.
    const auto layer = findPopupLayer();
    if (mustBeAnswered(request.key)) {
        waiting.push_back(Waiting{.id = nextWaitingId++, .request = std::move(request)});
        arm(waiting.back(), delay);
        return;
    }
    if (!layer)
        return;
    // The layer owns the action, so the pointer lives as long as the call can run.
    KZPopupLayer* target = layer.get();
    layer->runAfter(delay, KZPopupLayer::kWaitingPopupTag,
                    [target, request = std::move(request)] { target->showPopup(request); });
}

void KZUtilManager::arm(Waiting& entry, float delay) {
    const auto layer = findPopupLayer();
    if (!layer)
        return; // armed when the next main layer's popup layer is made
    entry.armedOn = layer;
    entry.due = false;
    layer->runAfter(delay, KZPopupLayer::kMustAnswerTag, [id = entry.id] {
        auto& util = getInstance();
        for (auto& w : util.waiting)
            if (w.id == id)
                w.due = true;
        util.showDueWaiting();
    });
}

void KZUtilManager::rearmWaiting() {
    if (waiting.empty())
        return;
    const auto layer = findPopupLayer();
    if (!layer)
        return;
    for (auto& entry : waiting)
        if (entry.armedOn.lock() != layer)
            arm(entry, kPopupDelay);
}

void KZUtilManager::showDueWaiting() {
    const auto layer = findPopupLayer();
    if (!layer || layer->isPopupOpen())
        return;
    const auto due = std::find_if(waiting.begin(), waiting.end(),
                                  [&](const Waiting& w) { return w.due && w.armedOn.lock() == layer; });
    if (due == waiting.end())
        return;
    const PopupRequest request = std::move(due->request);
    waiting.erase(due);
    layer->showPopup(request);
}

void KZUtilManager::popupClosed() {
    const auto layer = findPopupLayer();
    if (!layer)
        return;
    const bool anyDue = std::any_of(waiting.begin(), waiting.end(),
                                    [&](const Waiting& w) { return w.due && w.armedOn.lock() == layer; });
    if (anyDue)
        layer->runAfter(kPopupDelay, KZPopupLayer::kMustAnswerTag, [] { getInstance().showDueWaiting(); });
}

void KZUtilManager::popupLayerLeft(const PopupRequest* openPopup) {
    if (openPopup && mustBeAnswered(openPopup->key))
        waiting.push_front(Waiting{.id = nextWaitingId++, .request = *openPopup});
    if (!waiting.empty()) {
        // The next scene's main layer is in place by the next frame.
        engine::Director::instance().post([] { getInstance().rearmWaiting(); });
    }
}

void KZUtilManager::closePopup(int button) {
    if (const auto layer = findPopupLayer())
        layer->closePopup(button);
}

bool KZUtilManager::closePopupByBackKey() {
    const auto& data = DataManager::getInstance();
    if (data.popupOkOpen)
        closePopup(kPopupOK);
    else if (data.popupYesNoOpen)
        closePopup(kPopupNo);
    else
        return false;
    return true;
}

void KZUtilManager::showPopupAuto(const std::string& text, float seconds, float y) {
    const auto mainLayer = findMainLayer();
    const auto& data = DataManager::getInstance();
    if (!mainLayer || data.helpShowing || isTalkShowing(*mainLayer) || isCurtainFalling(*mainLayer))
        return;
    // A toast would hide the open popup's box and leave the engine paused with nothing to answer.
    if (data.popupOkOpen || data.popupYesNoOpen)
        return;
    if (y == kToastAboveBanner)
        y = KZSdkBoxAdsManager::getInstance().getBannerHeight(0) + kToastBannerGap;
    if (const auto layer = findPopupLayer())
        layer->showPopupAuto(y, text, seconds);
}

void KZUtilManager::hideToast() {
    const auto mainLayer = findMainLayer();
    if (const auto layer = mainLayer ? mainLayer->getChildByName<KZPopupLayer>(kPopupLayerName) : nullptr)
        layer->hideToast();
}
