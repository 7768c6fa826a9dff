// The key of every saved field, and saving a field under it.
#include "State/DataManager.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace {

struct RecordKey {
    std::string group;
    std::string key;
};

/// A field saved under one key.
template <typename T>
struct Single {
    T DataManager::*field;
    const char* group;
    const char* key;
};

/// An array saved one element a key: the prefix, then the element's index counted from `firstKey`.
template <typename T, std::size_t N>
struct Indexed {
    std::array<T, N> DataManager::*field;
    const char* group;
    const char* prefix;
    int firstKey;
};

using D = DataManager;

// In the order of the record's groups. Group G's time is the server's stamp and is written by the gold save.
constexpr auto kRecordFields = std::make_tuple(
    // T: the login and the player.
    Single<int>{&D::lastLoginDate, "T", "t"}, Single<int>{&D::chatDate, "T", "c"},
    Single<int>{&D::loginCount, "T", "n"}, Single<int>{&D::loginDays, "T", "d"},
    Single<int>{&D::skyBonusCount, "T", "b"}, Single<int>{&D::userLevel, "T", "l"},
    Single<int>{&D::playTime, "T", "pt"}, Single<double>{&D::eventShopEndTime, "T", "es"},
    // B: the bottles, numbered from 1.
    Indexed<int, kBottleCount>{&D::bottleObjectLevel, "B", "l", 1},
    Indexed<int, kBottleCount>{&D::bottleTimeLevel, "B", "t", 1},
    Indexed<int, kBottleCount>{&D::bottleNextLevel, "B", "n", 1},
    Indexed<bool, kBottleCount>{&D::bottleAuto, "B", "a", 1},
    // I: what the shop has given.
    Indexed<bool, kPackageCount>{&D::packageBought, "I", "p", 1}, Single<int>{&D::adsRemoved, "I", "a"},
    Single<int>{&D::specialPackBought, "I", "s"},
    // G, J, F: the ledgers.
    Indexed<double, kGoldEarnReasons>{&D::goldEarned, "G", "g", 0},
    Indexed<double, kGoldSpendReasons>{&D::goldSpent, "G", "u", 0},
    Indexed<double, kJewelEarnReasons>{&D::jewelEarned, "J", "g", 0},
    Indexed<double, kJewelSpendReasons>{&D::jewelSpent, "J", "u", 0},
    Indexed<double, kForceEarnReasons>{&D::forceEarned, "F", "g", 0},
    Indexed<double, kForceSpendReasons>{&D::forceSpent, "F", "u", 0},
    // O: the collection and its grades.
    Single<int>{&D::rebirthCount, "O", "n"}, Single<int>{&D::collectionOpenNum, "O", "o"},
    Single<int>{&D::mergeSuccessCount, "O", "s"}, Single<int>{&D::mergeFailCount, "O", "d"},
    Single<int>{&D::createCount, "O", "c"}, Indexed<bool, kGradeCount>{&D::objectAuto, "O", "a", 0},
    Indexed<int, kGradeCount>{&D::objectMergeRateLevel, "O", "m", 0},
    Indexed<int, kGradeCount>{&D::gradeGoldPlusLevel, "O", "g", 0},
    // L: the board.
    Single<int>{&D::userExp, "L", "e"}, Single<int>{&D::gradeNum, "L", "n"},
    Indexed<int, kGradeCount>{&D::gradeLevel, "L", "l", 0},
    Indexed<int, kGradeCount>{&D::gradeObjectSavedNum, "L", "o", 0}, Single<double>{&D::gradeOpenStartTime, "L", "ot"},
    Single<int>{&D::autoOpenGrade, "L", "ao"}, Single<int>{&D::autoEnterGrade, "L", "ae"},
    Single<int>{&D::autoMoveGrade, "L", "am"},
    // E: the board's research.
    Single<int>{&D::totalObjectLevel, "E", "t"}, Indexed<int, kOpenTimePlusCount>{&D::openTimePlus, "E", "m", 0},
    // S: the skills, whose levels are keyed by the bare index.
    Indexed<int, kSkillCount>{&D::skillLevel, "S", "", 0}, Indexed<double, kSkillCount>{&D::skillUseTime, "S", "t", 0},
    Single<double>{&D::skillAdResetTime, "S", "ad"},
    // A: the artifacts, slots numbered from 1.
    Single<int>{&D::artifactNum, "A", "n"}, Indexed<int, kArtifactCount>{&D::artifactSlot, "A", "", 1},
    // Q: the quests.
    Indexed<int, kDailyQuestCount>{&D::todayQuest, "Q", "t", 0},
    Indexed<int, kMissionCount>{&D::missionValue, "Q", "m", 0},
    Indexed<int, kMissionCount>{&D::missionStep, "Q", "r", 0},
    // AD: the reward videos.
    Indexed<int, kAdRewardKindCount>{&D::adCount, "AD", "a", 0},
    // C, CB: the chat.
    Single<int>{&D::chatRoom, "C", "j"}, Single<int>{&D::renameCount, "C", "c"}, Single<int>{&D::chatColor, "C", "l"},
    Single<int>{&D::blockCount, "CB", "n"});

template <typename T>
std::optional<RecordKey> keyIn(const DataManager& data, const T& field, const Single<T>& entry) {
    if (&(data.*entry.field) != &field) {
        return std::nullopt;
    }
    return RecordKey{entry.group, entry.key};
}

template <typename T, std::size_t N>
std::optional<RecordKey> keyIn(const DataManager& data, const T& field, const Indexed<T, N>& entry) {
    const std::array<T, N>& elements = data.*entry.field;
    // std::less, since only it may order the addresses of unrelated objects.
    const std::less<const T*> before;
    if (before(&field, elements.data()) || !before(&field, elements.data() + N)) {
        return std::nullopt;
    }
    const auto index = static_cast<int>(&field - elements.data());
    return RecordKey{entry.group, entry.prefix + std::to_string(index + entry.firstKey)};
}

template <typename T, typename Entry>
std::optional<RecordKey> keyIn(const DataManager&, const T&, const Entry&) {
    return std::nullopt; // a field of another type
}

template <typename T>
RecordKey keyOf(const DataManager& data, const T& field) {
    std::optional<RecordKey> found;
    std::apply([&](const auto&... entry) { ((found = found ? found : keyIn(data, field, entry)), ...); },
               kRecordFields);
    if (!found) {
        throw std::invalid_argument("DataManager::save was given something that is not a saved field");
    }
    return *found;
}

} // namespace

template <typename T>
void DataManager::saveField(const T& field) const {
    const RecordKey place = keyOf(*this, field);
    write(place.group, place.key, backend::Value(field));
}

void DataManager::save(const int& field) const {
    saveField(field);
}

void DataManager::save(const bool& field) const {
    saveField(field);
}

void DataManager::save(const double& field) const {
    saveField(field);
}
