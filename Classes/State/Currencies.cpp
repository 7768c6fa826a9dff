// The currency ledgers: earning, spending, the gold that is held back, and the text of an amount.
#include "State/DataManager.h"
#include "State/Saturating.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>

namespace {

/// The income ticks that one gold save covers. Held back, since saving on every tick would write once a second for
/// as long as the game is open.
constexpr int kIncomeTicksPerSave = 30;

// The record keeps times in milliseconds.
constexpr double kMillisecondsPerSecond = 1000.0;

constexpr int kUnitCount = 26; // the letters A to Z
constexpr std::array<double, kUnitCount + 1> kUnitSizes{
    1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36, 1e39,
    1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72, 1e75, 1e78,
};

/// A held-back amount stops at the int range: past it, an overflow would read as nothing held back.
int addHeldBack(int held, double amount) {
    return toSaturatedInt(held + amount);
}

/// The most a balance holds. Past the largest double it would be infinite, and an infinite price taken from it
/// would leave no number at all.
constexpr double kLargestBalance = std::numeric_limits<double>::max();

template <std::size_t N>
double sum(const std::array<double, N>& ledger) {
    return std::accumulate(ledger.begin(), ledger.end(), 0.0);
}

/// Earned less spent, entry by entry in the order that the record is read.
template <std::size_t Earned, std::size_t Spent>
double balanceOf(const std::array<double, Earned>& earned, const std::array<double, Spent>& spent) {
    const double income = sum(earned);
    return std::accumulate(spent.begin(), spent.end(), income, std::minus<>());
}

double loadedBalance(std::optional<double> saved, double ledgers) {
    return std::clamp(saved.value_or(ledgers), 0.0, kLargestBalance);
}

} // namespace

double DataManager::roundWhole(double value) {
    // The same as printing with "%.0f" and reading the text back, without the text.
    return std::nearbyint(value);
}

template <std::size_t Earned, std::size_t Spent>
DataManager::Booked DataManager::book(const char* currency, double& balance, std::array<double, Earned>& earned,
                                      std::array<double, Spent>& spent, int reason, double amount) {
    const bool earning = reason < kFirstSpendReason;
    const int index = reason % kFirstSpendReason;
    const double rounded = roundWhole(amount);
    balance = std::min(balance + (earning ? rounded : -rounded), kLargestBalance);
    if (balance < 0) {
        if (recordWriter != nullptr) {
            recordWriter->writeError(currency, fmt::sprintf("%d_%s_%d", lastLoginDate, uid, loginCount),
                                     fmt::sprintf("%d_%.0lf_%.0lf", index, rounded, balance));
        }
        balance = 0;
    }
    double& entry = earning ? earned.at(index) : spent.at(index);
    entry += rounded;
    return {&entry, rounded, earning};
}

void DataManager::setGold(GoldReason reason, double amount) {
    if (reason == GoldReason::Offline && serverTimeReady) {
        // Paid on the fresh clock, which only the come-back screen does; a reward card closed before the clock
        // came pays only its own share.
        unpaidAwaySeconds = 0;
    }
    if (amount == 0) {
        return;
    }
    const double before = gold;
    const Booked change = book("Gold", gold, goldEarned, goldSpent, static_cast<int>(reason), amount);
    // What the balance moved by, after any clamp: while its entry is held back, the saved balance leaves it out.
    const double moved = gold - before;
    switch (reason) {
    case GoldReason::Income:
        goldHeldBack += moved;
        countIncomeTick();
        break;
    case GoldReason::GoldBell:
        goldHeldBack += moved;
        goldPending1 = addHeldBack(goldPending1, change.amount);
        break;
    case GoldReason::Consolation:
        goldHeldBack += moved;
        goldPending2 = addHeldBack(goldPending2, change.amount);
        break;
    default:
        if (!change.earned) {
            // Saved with the earnings that paid for it, so that no later load finds the spend without them.
            saveHeldBackGold();
        }
        stampGoldSave();
        save(*change.entry);
        saveGoldBalance();
        break;
    }
}

void DataManager::setJewel(JewelReason reason, double amount) {
    if (amount == 0) {
        return;
    }
    save(*book("Jewel", jewel, jewelEarned, jewelSpent, static_cast<int>(reason), amount).entry);
    saveBalance("J", jewel);
    if (listener != nullptr) {
        listener->jewelsChanged();
    }
}

void DataManager::setForce(ForceReason reason, double amount) {
    if (amount == 0) {
        return;
    }
    save(*book("Force", force, forceEarned, forceSpent, static_cast<int>(reason), amount).entry);
    saveBalance("F", force);
}

void DataManager::countIncomeTick() {
    if (++goldSaveCounter < kIncomeTicksPerSave) {
        return;
    }
    goldSaveCounter = 0;
    savePendingGold();
    saveGradeObject();
    stampGoldSave();
    save(goldEarned[static_cast<int>(GoldReason::Income)]);
    saveWholeGoldBalance();
}

bool DataManager::holdsBackGold() const {
    return goldSaveCounter > 0 || goldPending1 > 0 || goldPending2 > 0;
}

void DataManager::saveIncomeGold() {
    if (goldSaveCounter > 0) {
        save(goldEarned[static_cast<int>(GoldReason::Income)]);
        goldSaveCounter = 0;
    }
}

void DataManager::savePendingGold() {
    if (goldPending1 > 0) {
        save(goldEarned[static_cast<int>(GoldReason::GoldBell)]);
        goldPending1 = 0;
        // The bell's taps are counted as they happen and saved with its gold.
        setQuest(DailyQuest::GoldBellTaps, getQuest(DailyQuest::GoldBellTaps));
    }
    if (goldPending2 > 0) {
        save(goldEarned[static_cast<int>(GoldReason::Consolation)]);
        goldPending2 = 0;
    }
}

void DataManager::flushGold() {
    if (holdsBackGold()) {
        saveHeldBackGold();
        saveGoldBalance();
    }
}

void DataManager::saveHeldBackGold() {
    saveIncomeGold();
    savePendingGold();
    goldHeldBack = 0;
}

void DataManager::saveGoldBalance() const {
    saveBalance("G", gold - goldHeldBack);
}

void DataManager::saveWholeGoldBalance() {
    goldHeldBack = 0;
    saveGoldBalance();
}

void DataManager::saveBalance(const char* group, double balance) const {
    write(group, kBalanceKey, backend::Value(balance));
}

void DataManager::stampGoldSave() {
    lastGoldSaveTime = getBaseTime();
    if (unpaidAwaySeconds > 0) {
        write("G", "t", backend::Value(std::round((lastGoldSaveTime - unpaidAwaySeconds) * kMillisecondsPerSecond)));
    } else {
        write("G", "t", backend::Value::serverTimestamp());
    }
}

void DataManager::loadBalances(const SavedBalances& saved) {
    gold = loadedBalance(saved.gold, balanceOf(goldEarned, goldSpent));
    jewel = loadedBalance(saved.jewel, balanceOf(jewelEarned, jewelSpent));
    force = loadedBalance(saved.force, balanceOf(forceEarned, forceSpent));
}

double DataManager::getTotalGoldEarned() const {
    return sum(goldEarned);
}

double DataManager::getTotalJewelEarned() const {
    return sum(jewelEarned);
}

std::string DataManager::getGoldUnit(double value) {
    if (!(value >= kUnitSizes[1])) {
        return fmt::sprintf("%.0lf", value);
    }
    int unit = 1;
    while (unit < kUnitCount && value >= kUnitSizes[unit + 1]) {
        ++unit;
    }
    return fmt::sprintf("%.2lf%c", value / kUnitSizes[unit], static_cast<char>('A' + unit - 1));
}

std::string DataManager::getJewelUnit(double value) {
    return fmt::sprintf("%.0lf", value);
}
