// The whole game shaken by a seeded random player from a new, a middle and a late record, and killed with SIGKILL
// at random moments. The runs here are short; GLOPTRIX_SHAKE_INPUTS, GLOPTRIX_SHAKE_KILLS and GLOPTRIX_SHAKE_SEED
// make them as long as wanted (scripts/shake.sh, docs/testing.md).
#include "../scenes/DriveFixture.h"

#include "Shaker.h"

#include <cstdlib>

namespace {

long setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

unsigned seedOf(unsigned offset) {
    return static_cast<unsigned>(setting("GLOPTRIX_SHAKE_SEED", 1)) * 10 + offset;
}

const auto sets = DriveFixture::sets;

// A player some days in: ten rows at a few levels, an album of ten entries and money to spend.
std::vector<std::string> middleRecord() {
    std::vector<std::string> record{sets("T/r", "18"),     sets("T/l", "15"),   sets("L/n", "10"),
                                    sets("O/o", "10"),     sets("E/t", "10"),   sets("G/g0", "1000000000000"),
                                    sets("J/g0", "20000"), sets("F/g0", "5000")};
    for (int g = 0; g < 10; ++g) {
        record.push_back(sets(fmt::format("L/l{}", g), g < 9 ? std::to_string(2 + g % 4) : "0"));
        record.push_back(sets(fmt::format("L/o{}", g), g < 9 ? std::to_string(g % 3) : "0"));
        record.push_back(sets(fmt::format("O/a{}", g), "false"));
        record.push_back(sets(fmt::format("O/m{}", g), "1"));
        record.push_back(sets(fmt::format("O/g{}", g), "0"));
    }
    return record;
}

// A player far in: every row entered and full, the second bottle, artifacts, skills, rebirths, and plenty of all.
std::vector<std::string> lateRecord() {
    std::vector<std::string> record{
        sets("T/r", "18"), sets("T/l", "50"), sets("L/n", "28"),    sets("O/o", "28"),       sets("O/n", "3"),
        sets("E/t", "60"), sets("B/l2", "5"), sets("A/n", "2"),     sets("A/1", "305"),      sets("A/2", "407"),
        sets("S/0", "8"),  sets("S/1", "6"),  sets("G/g0", "1e30"), sets("J/g0", "1000000"), sets("F/g0", "1000000")};
    for (int g = 0; g < kGradeCount; ++g) {
        record.push_back(sets(fmt::format("L/l{}", g), std::to_string(3 + g % 5)));
        record.push_back(sets(fmt::format("L/o{}", g), g == 26 ? "10001" : g < 27 ? "2" : "1"));
        record.push_back(sets(fmt::format("O/a{}", g), g % 4 == 0 ? "true" : "false"));
        record.push_back(sets(fmt::format("O/m{}", g), "2"));
        record.push_back(sets(fmt::format("O/g{}", g), "1"));
    }
    return record;
}

class Shake : public DriveFixture {
protected:
    static std::filesystem::path faultFolder() { return std::filesystem::path(GLOPTRIX_BUILD_DIR) / "shake-faults"; }

    static void report(const Shaker& shaker) {
        const ShakeFigures& figures = shaker.figures();
        std::printf("shake: %ld inputs, %ld kills, %ld restarts, %ld checks, %zu faults\n", figures.inputs,
                    figures.kills, figures.restarts, figures.checks, shaker.faults().size());
        for (const std::string& fault : shaker.faults())
            ADD_FAILURE() << fault;
    }

    void playFrom(unsigned playerSeed) {
        Shaker shaker(folder / "home", playerSeed, faultFolder());
        shaker.play(setting("GLOPTRIX_SHAKE_INPUTS", 90), 30);
        report(shaker);
    }
};

TEST_F(Shake, ARandomPlayerFromANewRecord) {
    playFrom(seedOf(0));
}

TEST_F(Shake, ARandomPlayerFromAMiddleRecord) {
    makePlayerWith(middleRecord());
    playFrom(seedOf(1));
}

TEST_F(Shake, ARandomPlayerFromALateRecord) {
    makePlayerWith(lateRecord());
    playFrom(seedOf(2));
}

TEST_F(Shake, KillsAtRandomMomentsRestartIntoASoundRecord) {
    makePlayerWith(lateRecord());
    Shaker shaker(folder / "home", seedOf(3), faultFolder());
    shaker.killCycles(static_cast<int>(setting("GLOPTRIX_SHAKE_KILLS", 4)));
    report(shaker);
}

} // namespace
