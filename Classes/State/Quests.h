// What each daily quest and each mission counts, in the order of the quest screen's lists.
// The values index DataManager::todayQuest and DataManager::missionValue and are part of the saved keys.
#pragma once

enum class QuestType { Daily, Mission };

enum class DailyQuest { Merges, GoldBellTaps, Shares, Videos, PlaySeconds, OthersClaimed };
inline constexpr int kDailyQuestCount = 6;

/// A daily quest's counter once its reward has been claimed.
inline constexpr int kQuestClaimed = -1;

enum class Mission {
    DaysPlayed,
    Renames,
    ChatDays,
    Downloads,
    Videos,
    ObjectsReleased,
    Merges,
    GradeLevelups,
    CollectionEntries,
    BoardCapacity,
    OpenTimePluses,
    Bottle1Capacity,
    Bottle2Capacity,
    Bottle3Capacity,
    AutoBottles,
    AutoMerges,
    Skill1Level,
    Skill2Level,
    Skill3Level,
    GoldPluses,
    Rebirths,
    Artifacts,
    GoldEarned,
    PlaySeconds,
    OthersCompleted,
};
inline constexpr int kMissionCount = 25;

constexpr Mission bottleCapacityMission(int bottle) {
    return static_cast<Mission>(static_cast<int>(Mission::Bottle1Capacity) + bottle);
}

constexpr Mission skillLevelMission(int skill) {
    return static_cast<Mission>(static_cast<int>(Mission::Skill1Level) + skill);
}
