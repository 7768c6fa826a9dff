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

    // One currency as saved: its balance as the game loads it, which is the balance saved beside the ledgers or,
    // in a record without one, what the ledgers add up to; and the ledgers themselves.
    struct Currency {
        double balance = 0;
        bool balanceSaved = false;
        double ledgers = 0;  // earned minus spent, added up as the game adds them
        double lifetime = 0; // earned plus spent: the size at which the ledgers round
    };
    Currency gold() const { return currency("G", 7, 7); }
    Currency jewels() const { return currency("J", 5, 9); }
    Currency force() const { return currency("F", 5, 3); }

    // Objects per grade that the saved row counts put on the board: the plain ones of a row, and each merged one
    // waiting in the row below with the next grade.
    std::array<int, kGradeCount> objectsPerGrade() const;

private:
    Currency currency(const char* group, int earned, int spent) const;

    rapidjson::Document document;
};

// Objects per grade on the board, from the driver's `tree` of the board's scroll view.
std::array<int, kGradeCount> objectsOnBoard(const std::string& treeJson);

// The top bar against the record: gold and jewels shown as the record's balances, no balance below zero, and a
// saved balance no further from its ledgers than their rounding takes them.
std::vector<std::string> checkBalances(const SavedRecord& record, const std::string& goldText,
                                       const std::string& jewelText);

// The board against the record's row counts, grade by grade.
std::vector<std::string> checkObjects(const SavedRecord& record, const std::string& boardTree);

// Between an earlier and a later record of the same player: no ledger went back, and what was spent on skills,
// artifact slots, album entries, the second bottle and row levels is exactly the price of what was gained.
std::vector<std::string> checkPurchases(const SavedRecord& before, const SavedRecord& after);
