// The numbers of the board: grade rows, bottles, the collection's prices and the merge rate, with the raisers
// that research calls once it has been paid.
#include "State/DataManager.h"
#include "State/Growth.h"
#include "State/Saturating.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSecondRowPrice = 400;
constexpr double kRowPriceGrowth = 3.5;

constexpr float kFirstOpenTime = 10;

/// Gold per second of a row, per grade doubling, before its level.
constexpr double kRowIncome = 4;

struct LevelTier {
    int firstLevel;
    double factor;
};
// The last tier takes every level below the others, also a row's that has not been entered yet.
constexpr std::array<LevelTier, 4> kLevelTiers{{{30, 10}, {20, 5}, {10, 2}, {INT_MIN, 1}}};

/// A row's first level-up costs its income times this and its grade number; each level after costs more.
constexpr double kLevelupPricePerIncome = 5;
constexpr float kLevelupPriceGrowth = 1.2f;

/// What each gold-plus level adds to the income multiplier.
constexpr std::array<float, kMaxGoldPlusLevel> kGoldPlusSteps{0.1f, 0.5f, 5.0f, 50.0f};

constexpr int kBottleBaseCapacity = 4;
constexpr float kBottleBaseCoolTime = 7;
constexpr float kCoolTimeStep = 0.05f;
constexpr int kNextChanceStep = 2;
constexpr int kBoardBaseCapacity = 9;

constexpr std::array<int, 2> kBottleOpenPrices{100, 1000}; // bottles 2 and 3
constexpr int kSecondBottle = 2;
constexpr int kThirdBottle = 3;

constexpr int kFreeCollectionEntries = 3;
constexpr int kSecondPricedEntry = 5; // costs what the first does
constexpr float kFirstEntryPrice = 10;
constexpr float kMaxEntryPrice = 999;
constexpr std::array<GrowthBand, 3> kEntryPriceGrowth{{{9, 1.5f}, {19, 1.24f}, {kEveryLaterStep, 1.16f}}};

struct RateBand {
    int lastGrade;
    float rate;
};
constexpr std::array<RateBand, 5> kBaseMergeRates{{{9, 60}, {19, 55}, {29, 50}, {39, 45}, {INT_MAX, 40}}};
constexpr float kMergeRateStep = 0.2f;
constexpr float kThirdPackageMergeRate = 20;

double levelTier(int level) {
    return std::find_if(kLevelTiers.begin(), kLevelTiers.end(),
                        [&](const LevelTier& tier) { return level >= tier.firstLevel; })
        ->factor;
}

} // namespace

double DataManager::getOpenGold(int grade) {
    if (grade <= 1) {
        return 0;
    }
    double price = kSecondRowPrice;
    for (int row = 3; row <= grade; ++row) {
        price *= kRowPriceGrowth;
    }
    return roundWhole(price);
}

int DataManager::getOpenTime(int grade) {
    float time = kFirstOpenTime;
    for (int step = 1; step <= grade - 1; ++step) {
        time *= 1.5f - static_cast<float>(step / 10) * 0.1f;
    }
    return static_cast<int>(time);
}

int DataManager::getOpenTimePlus(int kind) const {
    return openTimePlus.at(kind);
}

int DataManager::getOpenTimePlusTotal() const {
    // The k-th speed-up divides by k more.
    int divisor = 1;
    for (int kind = 0; kind < kOpenTimePlusCount; ++kind) {
        divisor += (kind + 1) * openTimePlus[kind];
    }
    return divisor;
}

int DataManager::getOpenTimePlusResult(int grade) const {
    return static_cast<int>(static_cast<float>(getOpenTime(grade)) / static_cast<float>(getOpenTimePlusTotal()));
}

int DataManager::getOpenJewelNum(int grade) const {
    // Counted against the time without speed-ups, a jewel for each `grade` seconds left.
    const int secondsLeft = toSaturatedInt(gradeOpenStartTime + getOpenTime(grade) - getBaseTime());
    return std::max(1, secondsLeft / std::max(1, grade));
}

double DataManager::getGoldGrade(int grade, bool next, bool raw) const {
    const int level = gradeLevel.at(grade);
    const double income = roundWhole(kRowIncome * std::ldexp(1.0, grade) * (level + (next ? 2 : 1)) * 0.5);
    if (raw) {
        return income;
    }
    // The tier is the current level's, also for the next level's figure.
    return income * levelTier(level) * getGradeGoldPlusTotalPercent(grade);
}

float DataManager::getGradeGoldPlusTotalPercent(int grade) const {
    const int level = gradeGoldPlusLevel.at(grade);
    if (level < 0 || level > kMaxGoldPlusLevel) {
        return 1;
    }
    float multiplier = 1;
    for (int step = 0; step < level; ++step) {
        multiplier += kGoldPlusSteps[step];
    }
    return multiplier;
}

double DataManager::getGradeLevelupPrice(int grade) const {
    double price = getGoldGrade(grade, false, true) * kLevelupPricePerIncome * (grade + 1);
    // Past a few thousand levels the price is infinite; stopping there keeps a damaged level from hanging the game.
    for (int level = 2; level <= gradeLevel.at(grade) && std::isfinite(price); ++level) {
        price *= kLevelupPriceGrowth;
    }
    return roundWhole(price);
}

std::string DataManager::getGoldImageName(bool next) const {
    const int coin = std::min(next ? userLevel : userLevel - 1, kGoldImageCount - 1);
    return fmt::sprintf("5.Code/Gold/%d.png", coin);
}

int DataManager::getTotalObjectNum(bool next) const {
    return totalObjectLevel + kBoardBaseCapacity + (next ? 1 : 0);
}

int DataManager::getBottleObjectNum(int bottle, bool next) const {
    return bottleObjectLevel.at(bottle) + kBottleBaseCapacity + (next ? 1 : 0);
}

float DataManager::getBottleCoolTime(int bottle, bool next) const {
    const int steps = bottleTimeLevel.at(bottle) - (next ? 0 : 1);
    return kBottleBaseCoolTime - static_cast<float>(steps) * kCoolTimeStep;
}

int DataManager::getBottleNext(int bottle, bool next) const {
    return kNextChanceStep * (bottleNextLevel.at(bottle) + (next ? 1 : 0));
}

bool DataManager::getBottleAuto(int bottle) const {
    return bottleAuto.at(bottle);
}

int DataManager::getBottleOpenPrice(int number) {
    return kBottleOpenPrices.at(number - kSecondBottle);
}

void DataManager::buyBottleOpen(int number) {
    // The third bottle comes with a package and is never paid for in jewels.
    if (number != kThirdBottle && jewel < getBottleOpenPrice(number)) {
        return;
    }
    if (number == kSecondBottle) {
        setJewel(JewelReason::BottleOpen, getBottleOpenPrice(number));
    }
    const int bottle = number - 1;
    bottleObjectLevel.at(bottle) = 1;
    bottleTimeLevel.at(bottle) = 1;
    save(bottleObjectLevel[bottle]);
    save(bottleTimeLevel[bottle]);
    addQuest(bottleCapacityMission(bottle), 1);
}

int DataManager::getObjectOpenPrice(int entry) {
    if (entry <= kFreeCollectionEntries) {
        return 0;
    }
    if (entry == kSecondPricedEntry) {
        return static_cast<int>(kFirstEntryPrice);
    }
    const float price = grow(kFirstEntryPrice, kFreeCollectionEntries + 1, entry - 1, kEntryPriceGrowth);
    return static_cast<int>(std::min(price, kMaxEntryPrice));
}

float DataManager::getObjectMergeRate(int grade, bool next) const {
    float rate = kMergeRateStep * static_cast<float>(objectMergeRateLevel.at(grade));
    rate += std::find_if(kBaseMergeRates.begin(), kBaseMergeRates.end(), [&](const RateBand& band) {
                return grade <= band.lastGrade;
            })->rate;
    if (packageBought[Package::Third]) {
        rate += kThirdPackageMergeRate;
    }
    if (next) {
        rate += kMergeRateStep;
    }
    return rate;
}

bool DataManager::getObjectAuto(int grade) const {
    return packageBought[Package::Third] || objectAuto.at(grade);
}

void DataManager::addObjectMergeRateLevel(int grade) {
    ++objectMergeRateLevel.at(grade);
    save(objectMergeRateLevel[grade]);
}

void DataManager::addBottleObjectLevel(int bottle) {
    ++bottleObjectLevel.at(bottle);
    save(bottleObjectLevel[bottle]);
}

void DataManager::addBottleTimeLevel(int bottle) {
    ++bottleTimeLevel.at(bottle);
    save(bottleTimeLevel[bottle]);
}

void DataManager::addBottleNextLevel(int bottle) {
    ++bottleNextLevel.at(bottle);
    save(bottleNextLevel[bottle]);
}

void DataManager::buyBottleAuto(int bottle) {
    bottleAuto.at(bottle) = true;
    save(bottleAuto[bottle]);
}

void DataManager::addTotalObjectLevel() {
    ++totalObjectLevel;
    save(totalObjectLevel);
}

void DataManager::buyOpenTimePlus(int kind) {
    openTimePlus.at(kind) = 1;
    save(openTimePlus[kind]);
}

void DataManager::buyObjectAuto(int grade) {
    objectAuto.at(grade) = true;
    save(objectAuto[grade]);
}
