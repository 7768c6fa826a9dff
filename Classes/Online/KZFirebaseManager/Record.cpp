// The saved record: this device marks the record as its own, and the record is read group by group into the game
// state. A group or key that is not there is written from the state's start values, so a new player's record is
// made by the first load; the daily rules and a few repairs are applied on the way.
#include "Online/KZFirebaseManager.h"

#include "App/RXDevice.h"
#include "Online/GameId.h"
#include "Online/RecordGroup.h"
#include "Screens/QuestLayer.h"
#include "State/DataManager.h"
#include "State/Saturating.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using Range = RecordGroup::Range;

// The ranges that the game's arrays and tables hold.
constexpr Range kTutorialSteps{TutorialStep::Intro, TutorialStep::Last};
constexpr Range kPlayerLevels{1, std::numeric_limits<int>::max()};
constexpr Range kBottleLevels{0, kMaxBottleLevel};
constexpr Range kCollectionEntries{0, kGradeCount};
constexpr Range kMergeRateLevels{0, kMaxMergeRateLevel};
constexpr Range kGoldPlusLevels{0, kMaxGoldPlusLevel};
constexpr Range kGradeRows{1, kGradeCount};
constexpr Range kRowStates{RowState::Locked, kMaxRowLevel};
constexpr Range kBoardCapacityLevels{0, kMaxBoardCapacityLevel};
constexpr Range kBoughtOnce{0, 1};
constexpr Range kSkillLevels{1, kMaxSkillLevel};
constexpr Range kArtifactSlots{0, kArtifactCount};
constexpr Range kDailyCounters{kQuestClaimed, std::numeric_limits<int>::max()};
constexpr Range kChatColors{1, kChatColorCount};
constexpr Range kRenames{0, kMaxRenames};
constexpr Range kStoredValues = RecordGroup::kAnyNumber;
constexpr Range kCounts = RecordGroup::kCount;

constexpr int kFirstChatRoom = 1;

/// The stamp of the server's time, which the clock sets before the load, does not make a record.
constexpr const char* kServerStampKey = "st";

/// A block entry's key: "yymmdd_hh:mm:ss_" and then the blocked player's id. A key of at most this many
/// characters holds a name as its value instead.
constexpr std::size_t kBlockIdStart = 16;
constexpr std::size_t kBlockNameKeyLength = 9;

std::string indexed(const char* prefix, int index) {
    return prefix + std::to_string(index);
}

template <std::size_t N>
void integers(RecordGroup& group, const char* prefix, int firstKey, std::array<int, N>& fields, Range range) {
    for (int i = 0; i < static_cast<int>(N); ++i)
        group.integer(indexed(prefix, i + firstKey), fields[i], range);
}

template <std::size_t N>
void flags(RecordGroup& group, const char* prefix, int firstKey, std::array<bool, N>& fields) {
    for (int i = 0; i < static_cast<int>(N); ++i)
        group.flag(indexed(prefix, i + firstKey), fields[i]);
}

template <std::size_t N>
void numbers(RecordGroup& group, const char* prefix, std::array<double, N>& fields) {
    for (int i = 0; i < static_cast<int>(N); ++i)
        group.number(indexed(prefix, i), fields[i]);
}

/// The balance saved beside a currency's ledgers; a record saved before balances were kept has none.
std::optional<double> savedBalance(const RecordGroup& group) {
    if (!group.value(DataManager::kBalanceKey).isNumber())
        return std::nullopt;
    return group.value(DataManager::kBalanceKey).asDouble();
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Whether the key is a block entry's "yymmdd_hh:mm:ss_<id>".
bool isBlockedIdKey(const std::string& key) {
    constexpr std::string_view kShape = "dddddd_dd:dd:dd_";
    if (key.size() != kBlockIdStart + kGameIdLength || !isGameId(std::string_view(key).substr(kBlockIdStart)))
        return false;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == 'd' ? !isDigit(key[i]) : key[i] != kShape[i])
            return false;
    return true;
}

/// The live row counts as far as the board holds them: no more objects in all than its capacity, taken row by row
/// from the first, and none waiting to drop from the last grade, which never merges. A record the game wrote is
/// within both and keeps its counts; any other is written as held with the next save of the rows.
void holdRowCounts(DataManager& data) {
    int room = data.getTotalObjectNum(false);
    for (int row = 0; row < data.gradeNum; ++row) {
        const int count = data.gradeObjectSavedNum[row];
        const int waiting = row + 1 < kGradeCount ? std::min(count / kPromotedObject, room) : 0;
        room -= waiting;
        const int plain = std::min(count % kPromotedObject, room);
        room -= plain;
        data.gradeObjectNum[row] = waiting * kPromotedObject + plain;
    }
}

} // namespace

void KZFirebaseManager::checkBase() {
    setData("ID", "t", signInId);
    database->addValueListener(deviceMarkerPath(), this);
    idListening = true;
    setData("ID", "v", data.appVersion);
    setData("ID", "d", RXDevice::getDeviceModel());
    setData("ID", "os", RXDevice::getDeviceSystemVersion());
    if (!data.gid.empty())
        setData("ID", "g", data.gid);
    read(Read::Base, playerPath({"B"}), &KZFirebaseManager::getSnapshotBase);
}

void KZFirebaseManager::getSnapshotBase(const backend::Snapshot& record) {
    const bool newDay = loadLogin(record);
    const bool newCollection = loadBoard(record);
    loadLedgers(record);
    loadUpgrades(record);
    loadQuests(record, newDay, newCollection);
    loadChat(record);

    database->addValueListener(noticeTriggerPath(), this);
    noticeListening = true;
}

bool KZFirebaseManager::loadLogin(const backend::Snapshot& record) {
    RecordGroup t(record, "T", *this);
    if (!t.holdsMoreThan(kServerStampKey)) {
        // A new record.
        data.chatDate = data.serverDate - 1;
        t.put("t", data.serverDate);
        t.put("c", data.chatDate);
        t.put("n", data.loginCount);
        t.put("d", data.loginDays);
        t.put("r", tutorialStep);
        t.put("b", data.skyBonusCount);
        t.put("l", data.userLevel);
        t.put("pt", data.playTime);
        t.put("es", data.eventShopEndTime);
        return true;
    }
    t.integer("t", data.lastLoginDate, kStoredValues);
    t.integer("c", data.chatDate, kStoredValues);
    t.integer("n", data.loginCount, kCounts);
    t.integer("d", data.loginDays, kCounts);
    t.integer("r", tutorialStep, kTutorialSteps);
    t.integer("b", data.skyBonusCount, kCounts);
    t.integer("l", data.userLevel, kPlayerLevels);
    t.integer("pt", data.playTime, kCounts);
    t.time("es", data.eventShopEndTime);

    data.loginCount = addSaturating(data.loginCount, 1);
    data.save(data.loginCount);
    const bool newDay = data.serverDate != data.lastLoginDate;
    if (newDay) {
        data.loginDays = addSaturating(data.loginDays, 1);
        data.save(data.loginDays);
        t.put("t", data.serverDate); // lastLoginDate keeps the day it was for the rest of the run
        data.skyBonusCount = 0;
        data.save(data.skyBonusCount);
    }
    return newDay;
}

bool KZFirebaseManager::loadBoard(const backend::Snapshot& record) {
    RecordGroup b(record, "B", *this);
    integers(b, "l", 1, data.bottleObjectLevel, kBottleLevels);
    integers(b, "t", 1, data.bottleTimeLevel, kBottleLevels);
    integers(b, "n", 1, data.bottleNextLevel, kBottleLevels);
    flags(b, "a", 1, data.bottleAuto);

    RecordGroup i(record, "I", *this);
    flags(i, "p", 1, data.packageBought);
    i.integer("a", data.adsRemoved, kStoredValues);
    i.integer("s", data.specialPackBought, kStoredValues);

    RecordGroup o(record, "O", *this);
    const bool newCollection = !o.exists();
    o.integer("n", data.rebirthCount, kCounts);
    o.integer("o", data.collectionOpenNum, kCollectionEntries);
    o.integer("s", data.mergeSuccessCount, kCounts);
    o.integer("d", data.mergeFailCount, kCounts);
    o.integer("c", data.createCount, kCounts);
    for (int grade = 0; grade < data.collectionOpenNum; ++grade) {
        o.flag(indexed("a", grade), data.objectAuto[grade]);
        o.integer(indexed("m", grade), data.objectMergeRateLevel[grade], kMergeRateLevels);
        o.integer(indexed("g", grade), data.gradeGoldPlusLevel[grade], kGoldPlusLevels);
    }

    RecordGroup l(record, "L", *this);
    l.integer("e", data.userExp, kCounts);
    l.integer("n", data.gradeNum, kGradeRows);
    for (int row = 0; row < data.gradeNum; ++row) {
        l.integer(indexed("l", row), data.gradeLevel[row], kRowStates);
        // Only the last row may wait to be opened or entered; a row above it must have been entered.
        if (row < data.gradeNum - 1 && data.gradeLevel[row] < RowState::Entered) {
            data.gradeLevel[row] = RowState::Entered;
            data.save(data.gradeLevel[row]);
        }
        l.integer(indexed("o", row), data.gradeObjectSavedNum[row], kCounts);
    }
    l.time("ot", data.gradeOpenStartTime);
    l.integer("ao", data.autoOpenGrade, kStoredValues);
    l.integer("ae", data.autoEnterGrade, kStoredValues);
    l.integer("am", data.autoMoveGrade, kStoredValues);

    RecordGroup e(record, "E", *this);
    e.integer("t", data.totalObjectLevel, kBoardCapacityLevels);
    integers(e, "m", 0, data.openTimePlus, kBoughtOnce);
    holdRowCounts(data);
    return newCollection;
}

void KZFirebaseManager::loadLedgers(const backend::Snapshot& record) {
    RecordGroup g(record, "G", *this);
    if (!g.has("t"))
        setServerTimeGold();
    else if (g.value("t").isNumber())
        data.lastGoldSaveTime = RecordGroup::clampTime(g.value("t").asDouble() / 1000.0);
    numbers(g, "g", data.goldEarned);
    numbers(g, "u", data.goldSpent);

    RecordGroup j(record, "J", *this);
    numbers(j, "g", data.jewelEarned);
    numbers(j, "u", data.jewelSpent);

    RecordGroup f(record, "F", *this);
    numbers(f, "g", data.forceEarned);
    numbers(f, "u", data.forceSpent);

    data.loadBalances({savedBalance(g), savedBalance(j), savedBalance(f)});
}

void KZFirebaseManager::loadUpgrades(const backend::Snapshot& record) {
    RecordGroup s(record, "S", *this);
    for (int skill = 0; skill < kSkillCount; ++skill) {
        s.integer(std::to_string(skill), data.skillLevel[skill], kSkillLevels);
        s.time(indexed("t", skill), data.skillUseTime[skill]);
    }
    s.time("ad", data.skillAdResetTime);

    RecordGroup a(record, "A", *this);
    int bought = 0;
    a.integer("n", bought, kArtifactSlots);
    // Every bought slot holds an artifact, so the slots count up to the first that holds none: a value that names
    // no artifact neither owns some other kind nor leaves a hole among the bought ones. The record keeps it, and
    // the next slot bought is written over it.
    for (int slot = 0; slot < bought; ++slot) {
        int value = kEmptyArtifactSlot;
        if (!a.readInteger(std::to_string(slot + 1), value))
            break;
        const int grade = artifactGrade(value);
        const int kind = artifactKind(value);
        if (value < 0 || grade < 1 || grade > kMaxArtifactGrade || kind >= kArtifactCount)
            break;
        data.artifactSlot[slot] = value;
        data.artifactOwned[kind] = true;
        data.artifactNum = slot + 1;
    }
}

void KZFirebaseManager::loadQuests(const backend::Snapshot& record, bool newDay, bool newCollection) {
    RecordGroup q(record, "Q", *this);
    integers(q, "t", 0, data.todayQuest, kDailyCounters);
    for (int mission = 0; mission < kMissionCount; ++mission) {
        q.integer(indexed("m", mission), data.missionValue[mission], kStoredValues);
        q.integer(indexed("r", mission), data.missionStep[mission], Range{0, quest_tables::main_repeat[mission]});
    }
    // Counted once the missions are loaded: counted before, the stored count would replace the new one in memory
    // while the record kept the count from nothing.
    if (newCollection)
        data.addQuest(Mission::CollectionEntries, 1);
    if (newDay) {
        data.resetTodayQuest();
        data.addQuest(Mission::DaysPlayed, 1);
    }

    RecordGroup ad(record, "AD", *this);
    integers(ad, "a", 0, data.adCount, kCounts);
}

void KZFirebaseManager::loadChat(const backend::Snapshot& record) {
    RecordGroup c(record, "C", *this);
    if (!c.exists()) {
        data.namePending = true;
        requestName({}, NameRequest::Guest);
        setChat(kFirstChatRoom);
        c.integer("c", data.renameCount, kRenames);
        c.integer("l", data.chatColor, kChatColors);
    } else {
        const std::string name = c.value("n").asText();
        if (!name.empty()) {
            data.nickName = name;
        } else {
            data.namePending = true;
            requestName({}, NameRequest::Guest);
        }
        c.integer("j", data.chatRoom, kStoredValues);
        // A room that is not one is the first; the record keeps what it holds.
        if (data.chatRoom < kFirstChatRoom || data.chatRoom > kChatRoomCount)
            data.chatRoom = kFirstChatRoom;
        c.integer("c", data.renameCount, kRenames);
        // A guest who was counted a rename had not chosen a name: the first rename stays free.
        if (data.renameCount == 1 && isGuestName(data.nickName)) {
            data.renameCount = 0;
            data.save(data.renameCount);
        }
        c.integer("l", data.chatColor, kChatColors);
    }

    RecordGroup cb(record, "CB", *this);
    cb.integer("n", data.blockCount, kCounts);
    int taken = 0;
    for (const backend::Snapshot& entry : record.child("CB").children()) {
        if (taken >= data.blockCount)
            break;
        const std::string& key = entry.key();
        if (isBlockedIdKey(key)) {
            data.blockIdList.push_back(key.substr(kBlockIdStart));
            ++taken;
        } else if (key != "n" && key.size() <= kBlockNameKeyLength && !entry.value().asText().empty()) {
            data.blockNameList.push_back(entry.value().asText());
            ++taken;
        }
    }
}
