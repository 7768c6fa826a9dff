// Experience and the player's level, and the counters of the daily quests and missions.
#include "State/DataManager.h"
#include "State/Saturating.h"

#include <limits>

namespace {

constexpr int kLowLevels = 2; // levels that need a plain five experience each

} // namespace

int DataManager::checkLevelupExp(int level) {
    if (level <= kLowLevels) {
        return level * 5;
    }
    // In single precision, as the levels were first balanced.
    const float perLevel = 0.3f * static_cast<float>(level) + 10.0f;
    return toSaturatedInt(static_cast<float>(level - 1) * perLevel);
}

void DataManager::addExp(int amount, bool noLevelup) {
    userExp = addSaturating(userExp, amount);
    const int needed = checkLevelupExp(userLevel);
    // One level at most: the surplus waits for the next call, so that each level-up gets its own popup.
    if (!noLevelup && !helpShowing && userExp >= needed && userLevel < std::numeric_limits<int>::max()) {
        userExp -= needed;
        ++userLevel;
        if (listener != nullptr) {
            listener->levelledUp();
        }
    }
    saveExp();
}

void DataManager::saveExp() {
    save(userLevel);
    save(userExp);
}

int& DataManager::questCounter(QuestType type, int index) {
    return type == QuestType::Daily ? todayQuest.at(index) : missionValue.at(index);
}

void DataManager::setQuest(QuestType type, int index, int value) {
    int& counter = questCounter(type, index);
    // A claimed daily quest waits for the next day; missions have no claimed state.
    if (type == QuestType::Daily && counter == kQuestClaimed) {
        return;
    }
    counter = value;
    save(counter);
}

void DataManager::addQuest(QuestType type, int index, int amount) {
    setQuest(type, index, addSaturating(questCounter(type, index), amount));
}

void DataManager::resetTodayQuest() {
    for (int& counter : todayQuest) {
        counter = 0;
        save(counter);
    }
}
