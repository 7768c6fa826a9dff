/*
 * Signs the player in, submits the scores and opens the boards. Work starts in initSdkboxPlay, and
 * the outcome comes back later through onConnectionStatusChanged. DataManager::leaderboardPending
 * tells that callback whom the sign-in was for: set, the result goes on to the boards; clear, it
 * goes to the login. The flag therefore has to be set before a sign-in starts on the player's
 * behalf.
 */
#include "Online/KZSdkBoxPlayManager.h"

#include "Online/KZFirebaseManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Director.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kAllBoards = "all";

// A total in double, truncated toward zero and kept within the int32 that a board holds.
std::int32_t boardScore(double total) {
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // Written as a negation so that NaN, for which every comparison is false, also ends as 0.
    if (!(total > 0))
        return 0;
    // The limit is applied before the cast, since converting a double beyond int32 is undefined:
    // 12.9 gives 12, and 3e9 gives 2147483647.
    return static_cast<std::int32_t>(std::trunc(std::min(total, kMax)));
}

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

} // namespace

// Each unit is the remainder of the next larger one: 3725 gives "01:02:05", while 93784 passes 1,
// 2, 3 and 4 to the text with days.
std::string KZSdkBoxPlayManager::playTimeText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    const int days = static_cast<int>(seconds / kDay);
    const int hours = static_cast<int>(seconds % kDay / kHour);
    const int minutes = static_cast<int>(seconds % kHour / kMinute);
    const int rest = static_cast<int>(seconds % kMinute);
    if (days == 0)
        return fmt::sprintf("%02d:%02d:%02d", hours, minutes, rest);
    return KZTextManager::getInstance().getStringForKey("LEADERBOARD_TIME_DAYS", days, hours, minutes, rest);
}

KZSdkBoxPlayManager& KZSdkBoxPlayManager::getInstance() {
    static KZSdkBoxPlayManager manager(plugins::GameServices::instance());
    return manager;
}

KZSdkBoxPlayManager::KZSdkBoxPlayManager(plugins::GameServices& gameServices, KZFirebaseManager* reportTo)
    : services(gameServices), login(reportTo) {}

KZSdkBoxPlayManager::~KZSdkBoxPlayManager() {
    // An object that never registered leaves the plug-in's listener alone, as it may be another's.
    if (listening)
        services.setListener(nullptr);
}

// Looked up at each use, so building this object does not yet call for the process's own login.
KZFirebaseManager& KZSdkBoxPlayManager::loginTarget() const {
    return login != nullptr ? *login : KZFirebaseManager::getInstance();
}

void KZSdkBoxPlayManager::initSdkboxPlay() {
    if (!servicesAvailable) {
        loginTarget().checkServer();
        return;
    }
    // The listener is in place before the start and the sign-in, so a status reported during
    // either call is not lost.
    services.setListener(this);
    listening = true;
    services.start();
    services.signIn();
}

void KZSdkBoxPlayManager::onConnectionStatusChanged(int status) {
    // Both the status and the plug-in's own state must agree; anything else counts as not signed
    // in.
    const bool connected = status == plugins::GameServices::kStatusConnected && services.isSignedIn();
    auto& data = DataManager::getInstance();
    if (data.leaderboardPending) {
        // The player asked for the boards: this sign-in was theirs, not the login's.
        data.leaderboardPending = false;
        // The flag is already cleared here, so a later status goes to the login again. The retry
        // asks for all boards, whichever one was first wanted.
        if (connected)
            engine::Director::instance().post([this] { showLeaderboard(kAllBoards); });
        else
            KZUtilManager::getInstance().showPopup("POPUP_OK_GOOGLE_PLAY_NOT_SIGN", KZUtilManager::kPopupDelay);
        return;
    }
    loginTarget().gameServicesReported(connected, connected ? services.playerId() : std::string());
}

plugins::LeaderboardLook KZSdkBoxPlayManager::leaderboardLook() {
    const auto& texts = KZTextManager::getInstance();
    plugins::LeaderboardLook look;
    // Texts go by position, LEADERBOARD_0 for "time" up to LEADERBOARD_7 for "level", so
    // reordering kBoards means reordering these texts and scores() too.
    for (std::size_t i = 0; i < kBoards.size(); ++i)
        look.boards.push_back({kBoards[i], texts.getStringForKey(fmt::format("LEADERBOARD_{}", i)), {}});
    look.boards[kTimeBoard].scoreText = playTimeText;
    look.heading = texts.getStringForKey("RANKING");
    look.closeText = texts.getStringForKey("CLOSE");
    look.emptyText = texts.getStringForKey("LEADERBOARD_EMPTY");
    look.font = "6.Font/NanumSquareRegular.ttf";
    look.boldFont = "6.Font/NanumSquareBold.ttf";
    look.panelImage = "3.Box/panel.png";
    look.buttonImage = "3.Box/button_violet.png";
    look.chosenImage = "3.Box/button_mint.png";
    look.accent = {61, 245, 193};
    return look;
}

std::array<std::int32_t, KZSdkBoxPlayManager::kBoards.size()> KZSdkBoxPlayManager::scores(const DataManager& data) {
    // Summed in double before the fraction is cut: 100 stored and 20.7 from the run give 120.
    const double played = static_cast<double>(data.playTime) + data.getRunSeconds();
    return {boardScore(played),     boardScore(data.getTotalJewelEarned()),
            data.rebirthCount,      data.collectionOpenNum,
            data.mergeSuccessCount, data.createCount,
            data.mergeFailCount,    data.userLevel};
}

void KZSdkBoxPlayManager::submitScore(const std::string& name, std::int32_t value) {
    if (servicesAvailable && services.isSignedIn())
        services.submitScore(name, value);
}

void KZSdkBoxPlayManager::showLeaderboard(const std::string& name) {
    auto& data = DataManager::getInstance();
    if (!servicesAvailable) {
        KZUtilManager::getInstance().showPopup("POPUP_OK_SHOW_RANKING_ANDROID_GOOGLEPLAY", KZUtilManager::kPopupDelay);
        return;
    }
    if (!services.isSignedIn()) {
        // Set before the sign-in starts, because the callback reads it to find its way back here.
        data.leaderboardPending = true;
        initSdkboxPlay();
        return;
    }
    services.setPlayerName(data.nickName);
    const auto values = scores(data);
    for (std::size_t i = 0; i < kBoards.size(); ++i)
        submitScore(kBoards[i], values[i]);
    services.setLook(leaderboardLook());
    if (name == kAllBoards)
        services.showAllLeaderboards();
    else
        services.showLeaderboard(name);
}
