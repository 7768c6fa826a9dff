// The login: signing in, finding the player's game id (stored here, linked to the game-services player, linked to
// this device's sign-in, or new), and the server's configuration, which may stop the game before it loads.
#include "Online/KZFirebaseManager.h"

#include "Online/GameId.h"
#include "Online/KZSdkBoxPlayManager.h"
#include "Online/OnlineScreens.h"
#include "State/DataManager.h"
#include "engine/SettingsStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace {

/// The date of a saved day, yyyymmdd, as the take-over question shows it: year, month and day without zeros.
std::string dayText(int date) {
    // 20240305 becomes "2024.3.5": 20240305 / 10000 is 2024, 202403 % 100 is 3, and the last two
    // digits give 5. A date of 0 reads "0.0.0".
    return fmt::format("{}.{}.{}", date / 10000, date / 100 % 100, date % 100);
}

} // namespace

// The stage leaves Starting once an app is found, so a repeated call does nothing after that,
// while a call that found no app can be tried again.
void KZFirebaseManager::initFirebase() {
    if (stage != Stage::Starting)
        return;
    app = platform.app != nullptr ? platform.app : backend::App::instance();
    initDatabase();
}

void KZFirebaseManager::initDatabase() {
    if (app == nullptr)
        return; // no backend: the title times out
    auth = &app->auth();
    // goAway and comeBack test this pointer, together with a non-empty uid, before they touch the
    // chat.
    database = &app->database();
    stage = Stage::FindingId;
    initAuth();
}

// Both branches end in saveAuth: at once for a user who is still signed in, otherwise from
// OnAuthStateChanged.
void KZFirebaseManager::initAuth() {
    if (auth->hasCurrentUser()) {
        saveAuth();
        return;
    }
    auth->signInAnonymously();
    auth->addAuthStateListener(this);
}

void KZFirebaseManager::OnAuthStateChanged(backend::Auth& service) {
    // A report without a user leaves the listener in place, so the login goes on waiting for the
    // sign-in.
    if (!service.hasCurrentUser())
        return;
    service.removeAuthStateListener(this);
    saveAuth();
}

void KZFirebaseManager::saveAuth() {
    signInId = auth->currentUserId();
    loginSDKBOXPlay();
}

// A valid saved id needs no game-services player to find it, so the server is asked directly.
// Otherwise the login goes on in gameServicesReported.
void KZFirebaseManager::loginSDKBOXPlay() {
    if (isGameId(platform.settings.getString(kSavedUid))) {
        checkServer();
        return;
    }
    platform.gameServices.initSdkboxPlay();
}

void KZFirebaseManager::gameServicesReported(bool connected, const std::string& playerId) {
    // Once the id is being settled, a late or repeated report could only ask the take-over question again and
    // move this run's state onto another record.
    if (stage != Stage::FindingId || gameServicesHeard)
        return;
    // The gid can be saved while no uid is: settleGID stores it before the server's configuration
    // is read, and a stop or a needed update ends the login there.
    const bool gidSettled = !platform.settings.getString(kSavedGid).empty();
    if (connected) {
        gameServicesHeard = true;
        data.gid = playerId;
        if (gidSettled)
            checkServer();
        else
            checkGID();
    } else if (!gidSettled) {
        gameServicesHeard = true;
        checkServer();
    }
    // Otherwise the login waits for a report that says connected.
}

void KZFirebaseManager::checkGID() {
    // The gid becomes a key in the path GID/<gid>, so one that cannot be a key is settled without
    // a lookup.
    if (!backend::isValidKey(data.gid)) {
        settleGID();
        return;
    }
    read(Read::Gid, {"GID", data.gid}, &KZFirebaseManager::getSnapshotGID);
}

void KZFirebaseManager::getSnapshotGID(const backend::Snapshot& link) {
    const std::string earlier = link.value().asText();
    if (!isGameId(earlier)) {
        settleGID();
        return;
    }
    previousUid = earlier;
    checkGIDPreData();
}

void KZFirebaseManager::checkGIDPreData() {
    read(Read::OldRecord, {"Data", previousUid, "B", "T"}, &KZFirebaseManager::getSnapshotGIDPreData);
}

void KZFirebaseManager::getSnapshotGIDPreData(const backend::Snapshot& progress) {
    // A link to an id without saved progress offers nothing to take over, so previousUid is
    // cleared and no question counts as open.
    if (!progress.exists()) {
        previousUid.clear();
        settleGID();
        return;
    }
    const auto level = static_cast<int>(progress.child("l").value().asInteger(1));
    const auto date = static_cast<int>(progress.child("t").value().asInteger(0));
    // The login pauses here until saveOverwirte brings the answer; previousUid stays set meanwhile
    // and marks the question as open.
    platform.screens.askTakeOver(level, dayText(date));
}

void KZFirebaseManager::saveOverwirte(bool take) {
    if (previousUid.empty() || stage != Stage::FindingId)
        return; // no question is open
    // Taking the old record stores its id as the saved uid, which getSnapshotServer then finds,
    // skipping the token and the new id. After a refusal, the GID link is rewritten to whichever
    // id is settled later.
    if (take)
        saveUID(previousUid);
    previousUid.clear();
    settleGID();
}

void KZFirebaseManager::settleGID() {
    platform.settings.setString(kSavedGid, data.gid);
    checkServer();
}

void KZFirebaseManager::checkServer() {
    if (stage != Stage::FindingId)
        return;
    read(Read::Server, {"Server"}, &KZFirebaseManager::getSnapshotServer);
}

void KZFirebaseManager::getSnapshotServer(const backend::Snapshot& server) {
    data.serverStop = server.child("U").child("b").value().asBool(false);
    for (int line = 0; line < static_cast<int>(data.serverStopText.size()); ++line)
        data.serverStopText[line] = server.child("U").child("t" + std::to_string(line)).value().asText();
    // A missing value keeps the present requirement. The clamp keeps a large one large: 3000000000
    // becomes 2147483647 instead of wrapping to a negative number that any version would pass.
    const std::int64_t required = server.child("V").child("a").value().asInteger(data.requiredVersionCode);
    data.requiredVersionCode = static_cast<int>(
        std::clamp<std::int64_t>(required, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    data.couponEnabled = server.child("C").child("a").value().asBool(false);

    // Returning here leaves the stage at FindingId with no uid set, so neither the clock nor the
    // record is reached.
    if (data.serverStop)
        return;
    if (data.appVersionCode < data.requiredVersionCode) {
        data.needUpdate = true;
        return;
    }
    const std::string savedUid = platform.settings.getString(kSavedUid);
    if (isGameId(savedUid)) {
        data.uid = savedUid;
        idSettled();
    } else {
        checkToken();
    }
}

void KZFirebaseManager::checkToken() {
    read(Read::Token, {"Token", signInId}, &KZFirebaseManager::getSnapshotToken);
}

void KZFirebaseManager::getSnapshotToken(const backend::Snapshot& token) {
    const std::string linked = token.value().asText();
    if (!isGameId(linked)) {
        checkUID();
        return;
    }
    data.uid = linked;
    platform.settings.setString(kSavedUid, linked);
    // The game-services link is pointed at the same id, so that both indexes lead to one record.
    if (!data.gid.empty())
        setDatabase("GID", data.gid, data.uid);
    idSettled();
}

void KZFirebaseManager::checkUID() {
    newUid = randomGameId(platform.random);
    read(Read::Uid, {"Data", newUid}, &KZFirebaseManager::getSnapshotUID);
}

void KZFirebaseManager::getSnapshotUID(const backend::Snapshot& player) {
    // Each try replaces newUid, so an answer about an earlier candidate is dropped. A taken id
    // leads to another random one until a free one turns up.
    if (player.key() != newUid)
        return;
    if (player.exists()) {
        checkUID();
        return;
    }
    saveUID(newUid);
    idSettled();
}

void KZFirebaseManager::saveUID(const std::string& id) {
    data.uid = id;
    platform.settings.setString(kSavedUid, id);
    if (!data.gid.empty())
        setDatabase("GID", data.gid, id);
    setDatabase("Token", signInId, id);
}

void KZFirebaseManager::idSettled() {
    // The stage must change before the clock is asked: getSnapshotServerTime loads the record only
    // in SettingClock. It also shuts out late game-services reports and take-over answers.
    stage = Stage::SettingClock;
    setServerTime();
}
