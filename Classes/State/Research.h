// How an item of the research screen is addressed: by tab, by list within the tab and by kind within the list.
// DataManager::getDevelopPrice and DataManager::checkDevelopPrice take these three.
#pragma once

namespace DevelopTab {
enum : int { Bottles, Objects };
}

namespace DevelopList {
/// The lists of DevelopTab::Bottles. The kinds of Upgrades are DevelopKind; those of SpeedUps count from 0.
enum : int { Upgrades, SpeedUps };
/// The lists of DevelopTab::Objects, whose kinds are the grades.
enum : int { MergeRate, AutoMerge };
} // namespace DevelopList

/// Each of the four "Bottle" kinds is the first of three, one for each bottle.
namespace DevelopKind {
enum : int {
    BoardCapacity = 0,
    BottleCapacity = 1,
    BottleCoolTime = 4,
    BottleAuto = 7,
    BottleNext = 10,
    OpenSecondBottle = 13,
};
}

/// The player level from which the second bottle can be bought.
inline constexpr int kSecondBottleUserLevel = 7;
