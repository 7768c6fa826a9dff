// Saving the play state when the game is left, and timing play in runs.
#include "State/DataManager.h"
#include "State/Saturating.h"

#include <algorithm>

namespace {

constexpr double kLeastPaidAwaySeconds = 1.0;

} // namespace

void DataManager::saveGradeObject() {
    for (int row = 0; row < std::min(gradeNum, kGradeCount); ++row) {
        if (gradeObjectNum[row] != gradeObjectSavedNum[row]) {
            gradeObjectSavedNum[row] = gradeObjectNum[row];
            save(gradeObjectSavedNum[row]);
        }
    }
    // Merges are counted as they happen and saved with the rows they changed.
    setQuest(DailyQuest::Merges, getQuest(DailyQuest::Merges));
}

void DataManager::endGame() {
    serverTimeReady = false; // the come-back waits for a fresh clock
    const bool heldBack = holdsBackGold();
    if (goldSaveCounter > 0) {
        stampGoldSave();
        saveIncomeGold();
    }
    saveGradeObject();
    savePendingGold();
    if (heldBack) {
        saveWholeGoldBalance();
    }
    savePlayTime();
    playRun = PlayRun::Away;
    goldSavedAsLeft = lastGoldSaveTime;
}

void DataManager::resumeGame() {
    if (goldSavedAsLeft != kUnsetTime) {
        const double away = getBaseTime() - goldSavedAsLeft;
        // The come-back screen pays nothing for less than a second, nor for a clock set back.
        if (away >= kLeastPaidAwaySeconds)
            unpaidAwaySeconds += away;
        goldSavedAsLeft = kUnsetTime;
    }
    if (playRun == PlayRun::Away) {
        // On the clock as it stands: when the server's answer moves the clock, the run moves with it.
        playRun = PlayRun::Running;
        playStartTime = getBaseTime();
    }
}

int DataManager::getRunSeconds() const {
    // A clock set back is no play taken away.
    return playRun == PlayRun::Running ? std::max(0, delayBaseTime(playStartTime)) : 0;
}

void DataManager::savePlayTime() {
    const int seconds = getRunSeconds();
    playStartTime = getBaseTime();
    playTime = addSaturating(playTime, seconds);
    save(playTime);
    addQuest(DailyQuest::PlaySeconds, seconds);
    addQuest(Mission::PlaySeconds, seconds);
}
