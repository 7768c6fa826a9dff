// The game state's lifetime, its seams and its clock.
#include "State/DataManager.h"

#include "State/Saturating.h"

#include <chrono>

namespace {

double systemWallClock() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch)).count();
}

} // namespace

DataManager& DataManager::getInstance() {
    static DataManager instance;
    return instance;
}

DataManager::DataManager() : wallClock(systemWallClock) {}

void DataManager::write(const std::string& group, const std::string& key, const backend::Value& value) const {
    if (recordWriter != nullptr) {
        recordWriter->write(group, key, value);
    }
}

void DataManager::setWallClock(std::function<double()> clock) {
    wallClock = std::move(clock);
}

double DataManager::getBaseTime() const {
    return wallClock() - timeOffset;
}

int DataManager::delayBaseTime(double since) const {
    // A time from the record may lie anywhere; the seconds stop at the int range rather than wrap.
    return toSaturatedInt(getBaseTime() - since);
}

void DataManager::setServerClock(int offset, int date) {
    if (playRun == PlayRun::Running) {
        // The same instant on the new clock: a jump of the clock is neither play nor a loss of it.
        playStartTime += timeOffset - offset;
    }
    timeOffset = offset;
    serverDate = date;
    serverTimeReady = true;
    if (playRun == PlayRun::NotStarted) {
        playRun = PlayRun::Running;
        playStartTime = getBaseTime();
    }
}
