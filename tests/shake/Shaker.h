// A seeded random player on one home: it taps what is on screen, taps and drags anywhere, types, presses the keys,
// leaves and comes back, cuts the link, and lets time pass. After each burst it finds its way back to the board and
// checks the record against the screen; the kill cycle stops the program with SIGKILL in the middle of a burst and
// checks what the restart finds. Faults are collected as sentences; the commands that led to each are kept on disk.
#pragma once

#include "DrivenGame.h"
#include "RecordChecks.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

struct ShakeFigures {
    long inputs = 0;
    long kills = 0;
    long restarts = 0; // the game ended itself (its quit popup, for one) and was launched again
    long checks = 0;
};

// Something on screen that takes taps, in the order the screen draws it.
struct TapTarget {
    std::string name;
    float x, y;          // the centre
    float width, height; // the box
};

struct TapPoint {
    float x, y;
};

// A point of `targets[index]`'s box, as a finger lands, that nothing drawn after it takes: its centre when that is
// free, else a point beside what covers it, as beside the popup that a close behind it backs. None when every point
// tried lies under something drawn above, as a close does under a board that covers the screen.
std::optional<TapPoint> uncoveredPoint(const std::vector<TapTarget>& targets, std::size_t index, float screenHeight,
                                       std::mt19937_64& dice);

class Shaker {
public:
    // `faultFolder` receives, per fault, the command log and a copy of the home.
    Shaker(std::filesystem::path home, unsigned seed, std::filesystem::path faultFolder);

    // Plays `inputs` random inputs in bursts, checking after each.
    void play(long inputs, int burst);
    // Runs `kills` cycles of: check, a burst killed at a random moment, restart, check.
    void killCycles(int kills);

    const std::vector<std::string>& faults() const { return found; }
    const ShakeFigures& figures() const { return counted; }

    // One command to the game, kept in the log; the answer, or none when the program went away.
    std::optional<std::string> ask(const std::string& command);
    // Finds the way back to the board by popups' answers, close buttons and the back key; false when stuck.
    bool wayBack();

private:
    void launch();
    void closeGame();
    std::filesystem::path errorsFile() const;
    std::string value(const std::string& command);
    // Keeps the fault with the commands that led to it, the home and, when given, what the screen showed.
    void fault(const std::string& what, const std::string& tree = {});

    // One input; the tree is read again afterwards so that the next tap aims at what is on screen now.
    void step();
    std::string randomInput();
    void readScreen();
    std::vector<TapTarget> tappable(const std::string& within = {}) const;

    bool atBoard() const;
    // The record and the screen agree; returns the record it checked against.
    std::string checkRecord();
    // Sends the game away and reads its saved record, which then holds all there is.
    std::string readRecordAway();
    // The board against the saved row counts of `saved`, the record just read while the game is away; reads both
    // again while they differ, a few times. Leaves the last of each read in `record` and `board`.
    std::vector<std::string> checkBoard(const SavedRecord& saved, std::string& record, std::string& board);

    std::filesystem::path home;
    std::filesystem::path faultFolder;
    unsigned seed;
    std::mt19937_64 dice;
    std::unique_ptr<DrivenGame> driven;
    rapidjson::Document screen;
    float screenHeight = 1920.f;
    bool offline = false;
    std::vector<std::string> log;
    std::string lastRecord; // the record of the last check, kept with a fault
    std::vector<std::string> found;
    std::map<std::string, int> seen;
    ShakeFigures counted;
};
