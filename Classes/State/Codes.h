// Names for the numbers that the game state and the saved record hold.
// The values are stored in players' records, so none of them may change.
#pragma once

/// A base time that has not been set. Tested by exact equality.
inline constexpr double kUnsetTime = 0.01;

/// Reasons below this earn, the others spend. A ledger entry is the reason modulo this.
inline constexpr int kFirstSpendReason = 100;

/// How many entries each ledger has: one for each reason that a currency can be earned or spent for.
inline constexpr int kGoldEarnReasons = 7;
inline constexpr int kGoldSpendReasons = 7;
inline constexpr int kJewelEarnReasons = 5;
inline constexpr int kJewelSpendReasons = 9;
inline constexpr int kForceEarnReasons = 5;
inline constexpr int kForceSpendReasons = 3;

enum class GoldReason {
    Income = 0,
    GoldBell = 1,
    Consolation = 2,
    Gift = 4,
    SkyBonus = 5,
    Offline = 6,

    BottleCapacity = kFirstSpendReason,
    BottleCoolTime,
    BoardCapacity,
    MergeRate,
    GradeOpen,
    GradeLevelup,
    Rebirth,
};

enum class JewelReason {
    Package = 0,
    Quest = 1,
    SkyBonus = 2,
    Gift = 4,

    BottleOpen = kFirstSpendReason,
    BottleAuto,
    BottleNext,
    OpenTimePlus,
    FinishOpening,
    GoldPlus,
    ObjectAuto,
    SkillLevelup,
    Rename,
};

enum class ForceReason {
    Package = 0,
    Rebirth = 1,
    Quest = 2,
    Gift = 3,
    SkyBonus = 4,

    Collection = kFirstSpendReason,
    ArtifactSlot,
    ArtifactUpgrade,
};

/// DataManager::gradeLevel of a row. From Entered on, the value is the row's level.
namespace RowState {
enum : int { Locked = -3, Openable = -2, Opening = -1, Opened = 0, Entered = 1 };
}

/// What one merged object that waits to drop into the next row adds to DataManager::gradeObjectNum.
inline constexpr int kPromotedObject = 10000;

/// Indexes of DataManager::skillLevel, skillUseTime and skillActive.
namespace Skill {
enum : int { CoolTime, GoldIncome, MergeRate };
}

/// Indexes of DataManager::packageBought, by the number that the shop shows.
namespace Package {
enum : int { First, Second, Third };
}

/// DataManager::skyBonusType.
namespace SkyBonusType {
enum : int { None, Jewel, Force, Gold };
}

/// DataManager::chatBanLevel. The levels between Warning and Permanent are bans of that many days.
namespace BanLevel {
enum : int { None = -1, Warning = 0, Permanent = 9 };
}
