// What must hold of a saved record and of the board on screen, whatever a player did before: the balances that
// the top bar shows are what the ledgers add up to, the objects on the board are the saved row counts, and between
// two records every price that was paid bought its good. Each check returns the faults it found, as plain sentences.
#pragma once

#include <rapidjson/document.h>

#include <array>
#include <string>
#include <vector>

#include "State/Limits.h"

// A saved record, Data/<uid>/B, as the driver's `get` answers it.
class SavedRecord {
public:
    explicit SavedRecord(const std::string& json);

    bool loaded() const { return document.IsObject(); }
    // The number at group/key, or 0 when it is not there.
    double number(const char* group, const std::string& key) const;
    int integer(const char* group, const std::string& key) const { return static_cast<int>(number(group, key)); }

    // Earned minus spent, as the game adds a balance up when it loads.
    double goldBalance() const { return balance("G", 7, 7); }
    double jewelBalance() const { return balance("J", 5, 9); }
    double forceBalance() const { return balance("F", 5, 3); }

    // Objects per grade that the saved row counts put on the board: the plain ones of a row, and each merged one
    // waiting in the row below with the next grade.
    std::array<int, kGradeCount> objectsPerGrade() const;

private:
    double balance(const char* group, int earned, int spent) const;

    rapidjson::Document document;
};

// Objects per grade on the board, from the driver's `tree` of the board's scroll view.
std::array<int, kGradeCount> objectsOnBoard(const std::string& treeJson);

// The top bar against the record: gold and jewels shown as the ledgers add up, and no balance below zero.
std::vector<std::string> checkBalances(const SavedRecord& record, const std::string& goldText,
                                       const std::string& jewelText);

// The board against the record's row counts, grade by grade.
std::vector<std::string> checkObjects(const SavedRecord& record, const std::string& boardTree);

// Between an earlier and a later record of the same player: no ledger went back, and what was spent on skills,
// artifact slots, album entries, the second bottle and row levels is exactly the price of what was gained.
std::vector<std::string> checkPurchases(const SavedRecord& before, const SavedRecord& after);
