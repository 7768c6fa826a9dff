// Pause, base time, links, sharing and the end of the game. The popups are in Popups.cpp.
#include "Services/KZUtilManager.h"

#include "App/KZSDK.h"
#include "App/LinkSettings.h"
#include "App/NativeCallbacks.h"
#include "App/RXDevice.h"
#include "Scenes/GameScene.h"
#include "State/DataManager.h"
#include "State/Saturating.h"
#include "engine/Director.h"
#include "host/Links.h"

namespace {

// Everything but the unreserved characters of a link is sent as %XX, so that no value can end the subject or
// start another field of the link.
std::string percentEncoded(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

// The share sheet is over, whichever way it went: the main scene's dark backing goes.
void undimAfterShare() {
    if (const auto scene = GameScene::find())
        scene->showDark(false);
}

} // namespace

KZUtilManager& KZUtilManager::getInstance() {
    static KZUtilManager instance;
    return instance;
}

KZUtilManager::KZUtilManager() {
    NativeCallbacks::connectShare([] { getInstance().shareGameOK(); }, [] { getInstance().shareGameFail(); });
}

void KZUtilManager::setPause(bool on) {
    paused = on;
    auto& director = engine::Director::instance();
    if (on)
        director.pause();
    else
        director.resume();
}

double KZUtilManager::getBaseTime() const {
    return DataManager::getInstance().getBaseTime();
}

int KZUtilManager::delayBaseTime(double t) const {
    return DataManager::getInstance().delayBaseTime(t);
}

int KZUtilManager::remainBaseTime(double t) const {
    // A time from the record may lie anywhere; the seconds stop at the int range rather than wrap.
    return toSaturatedInt(t - getBaseTime());
}

void KZUtilManager::openUrl(const std::string& link) {
    host::openLink(link);
}

void KZUtilManager::goRating() {
    openUrl(LinkSettings::kStoreLink);
}

void KZUtilManager::goDownload(int step) {
    if (step == 0)
        openUrl(LinkSettings::kOtherGameLink);
    DataManager::getInstance().addQuest(Mission::Downloads, 1);
}

std::string KZUtilManager::supportMailLink(std::string_view uid, std::string_view version, std::string_view model,
                                           std::string_view systemVersion) {
    // The subject reads "[Gloptrix] uid / version (model, system)"; %20 is an encoded space.
    return std::string("mailto:") + LinkSettings::kSupportMail + "?subject=[Gloptrix]%20" + percentEncoded(uid) +
           "%20/%20" + percentEncoded(version) + "%20(" + percentEncoded(model) + ",%20" +
           percentEncoded(systemVersion) + ")";
}

void KZUtilManager::sendEmail() {
    const auto& data = DataManager::getInstance();
    openUrl(supportMailLink(data.uid, data.appVersion, RXDevice::getDeviceModel(), RXDevice::getDeviceSystemVersion()));
}

void KZUtilManager::shareGame() {
    KZSDK::shareGame(LinkSettings::kShareLink);
}

void KZUtilManager::shareGameOK() {
    engine::Director::instance().post([] {
        getInstance().showPopup("POPUP_OK_SHARE_GAME", kPopupDelay);
        DataManager::getInstance().addQuest(DailyQuest::Shares, 1);
        undimAfterShare();
    });
}

void KZUtilManager::shareGameFail() {
    engine::Director::instance().post([] {
        getInstance().showPopup("POPUP_OK_SHARE_GAME_FAIL", kPopupDelay);
        undimAfterShare();
    });
}

void KZUtilManager::endApplication() {
    engine::Director::instance().end();
}
