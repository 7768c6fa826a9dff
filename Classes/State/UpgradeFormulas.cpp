// The prices of research, skills, gold-plus and artifacts, the purchases that pay for themselves, the skills'
// effects and the force of a rebirth.
#include "State/DataManager.h"
#include "State/Growth.h"

#include <algorithm>

namespace {

// Research of the bottles tab, upgrades list: the bottle kinds hold one entry per bottle.
constexpr std::array<double, 7> kUpgradeBasePrices{200, 200, 400, 800, 400, 800, 1600};
// Growth factor per kind, in the same order as kUpgradeBasePrices; each is the top that
// risingToward climbs to, reached only in the last band.
constexpr std::array<float, 7> kUpgradeGrowth{2.3f, 2.4f, 2.6f, 2.8f, 2.7f, 2.9f, 3.0f};
constexpr std::array<double, kBottleCount> kBottleAutoPrices{10, 300, 1000};
constexpr std::array<double, kBottleCount> kBottleNextBasePrices{5, 7, 10};
constexpr std::array<GrowthBand, 3> kBottleNextGrowth{{{8, 1.4f}, {18, 1.14f}, {kEveryLaterStep, 1.07f}}};
constexpr double kSecondBottleResearchPrice = 100;
constexpr std::array<double, kOpenTimePlusCount> kOpenTimePlusPrices{10, 50, 100, 1000};

// Research of the objects tab.
constexpr float kMergeRateBasePrice = 200;
// Added once per grade to the base before any growth, so grade 5 starts from 120 * 5 + 200 = 800.
constexpr float kMergeRatePricePerGrade = 120;
constexpr float kMergeRateGrowth = 1.3f;
constexpr double kFirstAutoMergePrice = 10;
constexpr std::array<GrowthBand, 5> kAutoMergeGrowth{
    {{8, 1.4f}, {18, 1.09f}, {28, 1.05f}, {38, 1.03f}, {kEveryLaterStep, 1.02f}}};

/// The jewel prices that stop growing.
constexpr double kMaxJewelPrice = 999;

constexpr float kFirstSkillPrice = 5;
constexpr std::array<GrowthBand, 5> kSkillPriceGrowth{
    {{8, 1.4f}, {18, 1.08f}, {28, 1.06f}, {38, 1.05f}, {kEveryLaterStep, 1.04f}}};

constexpr std::array<int, kMaxGoldPlusLevel> kGoldPlusPrices{50, 100, 300, 500};
constexpr std::array<int, kMaxGoldPlusLevel> kGoldPlusPercents{10, 50, 500, 5000}; // of levels 1 to 4

constexpr float kFirstArtifactSlotPrice = 10;
constexpr std::array<GrowthBand, 5> kArtifactSlotGrowth{
    {{8, 1.3f}, {18, 1.12f}, {28, 1.08f}, {38, 1.04f}, {kEveryLaterStep, 1.02f}}};
// One row per artifact type, one column per grade below the highest, which has no price because
// nothing follows it.
constexpr std::array<std::array<int, kMaxArtifactGrade - 1>, kArtifactTypeCount> kArtifactUpgradePrices{{
    {100, 300, 500, 1000},
    {300, 500, 700, 1400},
    {400, 600, 800, 1600},
    {400, 600, 800, 1600},
    {500, 700, 900, 1800},
    {500, 700, 900, 1800},
    {600, 800, 1000, 2000},
    {600, 800, 1000, 2000},
}};

constexpr int kRebirthForcePerRow = 20;
constexpr int kRebirthForceOffset = 140;

/// Three bands of ten steps, with factors that rise by 0.1 to `top`, each formed in single precision.
constexpr std::array<GrowthBand, 3> risingToward(float top) {
    // For a top of 2.3 the factors are 2.1, 2.2 and then 2.3 for every later step.
    return {{{9, top - 0.2f}, {19, top - 0.1f}, {kEveryLaterStep, top}}};
}

/// The price of a research item before it is rounded; 0 for what is not sold.
double unroundedDevelopPrice(int tab, int list, int kind, int level) {
    if (tab == DevelopTab::Bottles && list == DevelopList::Upgrades) {
        // Kinds 0 to 6 share one pair of tables: board capacity, then three bottle capacities,
        // then three cool times.
        if (kind < DevelopKind::BottleAuto) {
            return grow(kUpgradeBasePrices.at(kind), 0, level - 1, risingToward(kUpgradeGrowth.at(kind)));
        }
        // Bought once per bottle, so the level plays no part in the price.
        if (kind < DevelopKind::BottleNext) {
            return kBottleAutoPrices.at(kind - DevelopKind::BottleAuto);
        }
        if (kind < DevelopKind::OpenSecondBottle) {
            const double base = kBottleNextBasePrices.at(kind - DevelopKind::BottleNext);
            return std::min(grow(base, 0, level - 1, kBottleNextGrowth), kMaxJewelPrice);
        }
        // Kinds past the second bottle are not sold.
        return kind == DevelopKind::OpenSecondBottle ? kSecondBottleResearchPrice : 0;
    }
    if (tab == DevelopTab::Bottles && list == DevelopList::SpeedUps) {
        return kOpenTimePlusPrices.at(kind);
    }
    if (tab == DevelopTab::Objects && list == DevelopList::MergeRate) {
        const float base = kMergeRatePricePerGrade * static_cast<float>(kind) + kMergeRateBasePrice;
        return grow(static_cast<double>(base), 0, level - 1, risingToward(kMergeRateGrowth));
    }
    // The grade takes the place of the level here: auto merge is bought once per grade, and higher
    // grades cost more up to the cap.
    if (tab == DevelopTab::Objects && list == DevelopList::AutoMerge) {
        return std::min(grow(kFirstAutoMergePrice, 0, kind - 1, kAutoMergeGrowth), kMaxJewelPrice);
    }
    return 0;
}

} // namespace

// Rounding comes last, after the jewel cap; the cap is itself whole, so a capped price stays 999.
double DataManager::getDevelopPrice(int tab, int list, int kind, int level) {
    return roundWhole(unroundedDevelopPrice(tab, list, kind, level));
}

// Some kinds of the upgrades list cost jewels although the list is otherwise paid in gold. They
// have to return before the last line, which picks the currency by list alone; kinds below
// BottleAuto fall through to it.
bool DataManager::checkDevelopPrice(int tab, int list, int kind, int level) const {
    const double price = getDevelopPrice(tab, list, kind, level);
    if (tab == DevelopTab::Bottles && list == DevelopList::Upgrades) {
        if (kind >= DevelopKind::BottleAuto && kind < DevelopKind::BottleNext) {
            return jewel >= price && isBottleOpen(kind - DevelopKind::BottleAuto);
        }
        // Must be tested before the BottleNext case: 13 also satisfies kind >= 10, and would then
        // pass on price alone, without the bottle and level conditions.
        if (kind == DevelopKind::OpenSecondBottle) {
            return jewel >= price && isBottleOpen(0) && !isBottleOpen(1) && userLevel >= kSecondBottleUserLevel;
        }
        if (kind >= DevelopKind::BottleNext) {
            return price <= jewel;
        }
    }
    // The first list of each tab is paid in gold, the second in jewels.
    return price <= (list == 0 ? gold : jewel);
}

// The price of leaving the given level, not of reaching it. The first level, bought from 0, is
// free; leaving level 1 costs 5.
int DataManager::getSkillLevelupPrice(int level) {
    if (level <= 0) {
        return 0;
    }
    if (level == 1) {
        return static_cast<int>(kFirstSkillPrice);
    }
    return static_cast<int>(roundWhole(grow(kFirstSkillPrice, 0, level - 1, kSkillPriceGrowth)));
}

bool DataManager::checkSkillLevelup(int skill) const {
    const int level = skillLevel.at(skill);
    return level < kMaxSkillLevel && jewel >= getSkillLevelupPrice(level);
}

// Checks neither the balance nor the top level, so checkSkillLevelup has to have passed. The price
// depends on the level held and is therefore taken before the level rises.
void DataManager::buySkillLevelup(int skill) {
    setJewel(JewelReason::SkillLevelup, getSkillLevelupPrice(skillLevel.at(skill)));
    ++skillLevel[skill];
    save(skillLevel[skill]);
}

// With `next` set, gives the effect one level higher, for showing what a purchase would bring. A
// skill not yet learnt gives 0, but its next value is that of level 1.
float DataManager::getSkillResultNum(int skill, bool next) const {
    const int level = skillLevel.at(skill) + (next ? 1 : 0);
    if (level < 1) {
        return 0;
    }
    const auto steps = static_cast<float>(level - 1);
    // At level 5, four steps above the first, the results are 1.2 for CoolTime, 140 for GoldIncome
    // and 10.8 for the others.
    switch (skill) {
    case Skill::CoolTime:
        return 1.0f + 0.05f * steps;
    case Skill::GoldIncome:
        return 100.0f + 10.0f * steps;
    default:
        return 10.0f + 0.2f * steps;
    }
}

// Indexed by the level held, so level 0 pays the first price, 50. At the top level there is no
// entry and at() throws.
int DataManager::getGradeGoldPlusPrice(int grade) const {
    return kGoldPlusPrices.at(gradeGoldPlusLevel.at(grade));
}

bool DataManager::checkGradeGoldPlusPrice(int grade) const {
    // The level test has to stay first: it keeps the price lookup from running past the table at
    // the top level.
    return gradeGoldPlusLevel.at(grade) < kMaxGoldPlusLevel && jewel >= getGradeGoldPlusPrice(grade);
}

void DataManager::buyGradeGoldPlus(int grade) {
    setJewel(JewelReason::GoldPlus, getGradeGoldPlusPrice(grade));
    // The level is already raised when the percent is looked up, hence level - 1: the first
    // purchase reports 10 percent.
    const int level = ++gradeGoldPlusLevel[grade];
    save(gradeGoldPlusLevel[grade]);
    if (listener != nullptr) {
        listener->goldPlusBought(grade, kGoldPlusPercents.at(level - 1));
    }
}

// The first slot is free. The grown price is truncated to a whole number, whereas skill prices are
// rounded.
int DataManager::getArtifactOpenPrice(int slotsBought) {
    if (slotsBought <= 0) {
        return 0;
    }
    return static_cast<int>(grow(kFirstArtifactSlotPrice, 1, slotsBought - 1, kArtifactSlotGrowth));
}

// The slot's content decides the type and so the row; grade 1 reads the first column. The highest
// grade, or one below 1, makes at() throw.
int DataManager::getArtifactUpgradePrice(int slot, int grade) const {
    const int type = artifactType(artifactKind(artifactSlot.at(slot)));
    return kArtifactUpgradePrices.at(type).at(grade - 1);
}

int DataManager::getRebirthForce() const {
    // A last row that has not been entered yet does not count.
    const bool lastEntered = gradeLevel.at(gradeNum - 1) >= RowState::Entered;
    // With gradeNum 18 and the last row entered, the force is 20 * 18 - 140 = 220; not entered, it
    // is 200. Seven counted rows give 0 and fewer give a negative force.
    const int rows = gradeNum - (lastEntered ? 0 : 1);
    return kRebirthForcePerRow * rows - kRebirthForceOffset;
}
