// The quest rules: they read only the game state and the tables, so the bottom bar can ask them before the screen
// is built.
#include "Screens/QuestLayer.h"

#include "State/DataManager.h"

#include <algorithm>

using namespace quest_tables;

namespace {

bool isDaily(int type) {
    return type == QuestLayer::kDaily;
}

int claimedSteps(int mission) {
    return DataManager::getInstance().missionStep.at(mission);
}

} // namespace

bool QuestLayer::missionFinished(int mission) {
    return claimedSteps(mission) >= main_repeat.at(mission);
}

double QuestLayer::missionTarget(int mission, int step) {
    // A finished mission names its last target: nothing is read past the end of its table.
    step = std::clamp(step, 0, main_repeat.at(mission) - 1);
    switch (static_cast<Mission>(mission)) {
    case Mission::GoldPluses:
        return ai_max.at(step);
    case Mission::GoldEarned:
        return gold_max.at(step);
    case Mission::PlaySeconds:
        return play_time.at(step);
    default:
        return static_cast<double>(main_max.at(mission)) * (step + 1);
    }
}

double QuestLayer::questMeasure(int type, int index) {
    const auto& data = DataManager::getInstance();
    if (isDaily(type)) {
        const int counter = data.todayQuest.at(index);
        if (index == static_cast<int>(DailyQuest::PlaySeconds))
            return static_cast<double>(counter) + data.getRunSeconds();
        return counter;
    }
    if (index == static_cast<int>(Mission::GoldEarned))
        return data.getTotalGoldEarned();
    const int counter = data.missionValue.at(index);
    if (index == static_cast<int>(Mission::PlaySeconds))
        return static_cast<double>(counter) + data.getRunSeconds();
    return counter;
}

bool QuestLayer::checkQuestReward(int type, int index) {
    if (isDaily(type)) {
        if (DataManager::getInstance().todayQuest.at(index) == kQuestClaimed)
            return false;
        return questMeasure(type, index) >= today_max.at(index);
    }
    if (missionFinished(index))
        return false;
    return questMeasure(type, index) >= missionTarget(index, claimedSteps(index));
}

int QuestLayer::getQuestRewardNum(int type, int index) {
    if (isDaily(type))
        return today_reward.at(index);
    if (index == static_cast<int>(Mission::DaysPlayed))
        return main_reward[0];
    // The product keeps the code's kind: three steps of 10 jewels (10010) are 30030, 30 jewels.
    return main_reward.at(index) * std::min(claimedSteps(index) + 1, main_repeat.at(index));
}
