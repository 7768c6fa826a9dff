// The server's clock: the store stamps its own time into the record, and the stamp read back gives the offset of
// the device's clock, today's date in the device's time zone, and, on the first reading, the record's load.
#include "Online/KZFirebaseManager.h"

#include "State/DataManager.h"
#include "State/Saturating.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

/// yyyymmdd of an instant, by the device's calendar.
int localDate(std::time_t instant) {
    std::tm calendar{};
    localtime_r(&instant, &calendar);
    return (calendar.tm_year + 1900) * 10000 + (calendar.tm_mon + 1) * 100 + calendar.tm_mday;
}

// Far beyond any clock, and well inside every calendar's reach.
constexpr double kLatestInstant = 1e12;

} // namespace

void KZFirebaseManager::setServerTime() {
    putPlayer(playerPath({"B", "T", "st"}), backend::Value::serverTimestamp(), [this](backend::Error error) {
        if (error == backend::Error::None)
            checkServerTime();
    });
}

void KZFirebaseManager::setServerTimeGold() {
    putPlayer(playerPath({"B", "G", "t"}), backend::Value::serverTimestamp());
}

void KZFirebaseManager::checkServerTime() {
    read(Read::ServerTime, playerPath({"B", "T", "st"}), &KZFirebaseManager::getSnapshotServerTime);
}

void KZFirebaseManager::getSnapshotServerTime(const backend::Snapshot& stamp) {
    if (!stamp.value().isNumber()) {
        setServerTime(); // until a stamp is read
        return;
    }
    setServerTimeDate(stamp.value().asDouble());
    // The record loads on the first reading only; every later one, a foreground's during the login included,
    // only sets the clock.
    if (stage == Stage::SettingClock) {
        stage = Stage::Loading;
        checkBase();
    }
}

void KZFirebaseManager::setServerTimeDate(double milliseconds) {
    const double serverSeconds = milliseconds / kMillisecondsPerSecond;
    const double deviceNow = std::trunc(data.getBaseTime() + data.timeOffset);
    const auto serverInstant =
        static_cast<std::time_t>(std::trunc(std::clamp(serverSeconds, -kLatestInstant, kLatestInstant)));
    data.setServerClock(toSaturatedInt(deviceNow - serverSeconds), localDate(serverInstant));
}
