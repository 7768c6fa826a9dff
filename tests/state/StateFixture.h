// A game state wired to a record that remembers what was written, screens that count what they were told, and a
// clock that moves only when a test moves it.
#pragma once

#include "WrittenRecord.h"

#include "State/DataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

/// The player's record as the game state wrote it: also every write in order, and the currency errors.
class FakeRecord : public WrittenRecord {
public:
    struct Error {
        std::string currency;
        std::string key;
        std::string text;
    };

    void write(const std::string& group, const std::string& key, const backend::Value& value) override {
        writes.push_back(group + "/" + key);
        WrittenRecord::write(group, key, value);
    }

    void writeError(const std::string& currency, const std::string& key, const std::string& text) override {
        errors.push_back({currency, key, text});
    }

    /// The writes since the last call, in order.
    std::vector<std::string> takeWrites() { return std::exchange(writes, {}); }

    /// What a currency's saved ledgers add up to: what was saved as earned less what as spent.
    double savedLedgers(const std::string& group, int earnedCount, int spentCount) const {
        const auto saved = [this](const std::string& path) { return has(path) ? number(path) : 0.0; };
        double balance = 0;
        for (int i = 0; i < earnedCount; ++i) {
            balance += saved(group + "/g" + std::to_string(i));
        }
        for (int i = 0; i < spentCount; ++i) {
            balance -= saved(group + "/u" + std::to_string(i));
        }
        return balance;
    }

    std::vector<std::string> writes;
    std::vector<Error> errors;
};

class FakeScreens : public StateListener {
public:
    void levelledUp() override { ++levelups; }
    void jewelsChanged() override { ++jewelRefreshes; }
    void goldPlusBought(int grade, int percent) override { goldPlusToasts.push_back({grade, percent}); }

    int levelups = 0;
    int jewelRefreshes = 0;
    std::vector<std::pair<int, int>> goldPlusToasts;
};

class StateTest : public ::testing::Test {
protected:
    /// Wall-clock seconds at the start of every test.
    static constexpr double kStart = 1'800'000'000;

    StateTest() {
        data.setRecordWriter(&record);
        data.setListener(&screens);
        data.setWallClock([this] { return wallClock; });
    }

    void pass(double seconds) { wallClock += seconds; }

    double wallClock = kStart;
    FakeRecord record;
    FakeScreens screens;
    DataManager data;
};
