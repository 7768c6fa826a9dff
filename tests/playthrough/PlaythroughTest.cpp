// A new player plays the game from an empty home through the whole tutorial to a rebirth, then closes the game,
// starts it again and plays on. The player only taps, lets time pass and reads the screen.
#include "Player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kTalkCount = 8;
// Game time the player is given for each stretch; a player who needs more has found no way on.
constexpr double kHourOfPlay = 3600.0;
// The rebirth is offered once the eighth row has been entered.
constexpr int kRebirthRow = 7;
// How long the player stays away before starting the game again.
constexpr long long kMinutesAway = 10;
// Gold the player means to see earned after the restart, beyond the welcome back's.
constexpr double kGoldAfterRestart = 100.0;

Talks englishTalks() {
    std::ifstream file(std::string(GLOPTRIX_SOURCE_DIR) + "/res/Text/en.json");
    std::stringstream text;
    text << file.rdbuf();
    const json98::Json table = json98::Json::parse(text.str());
    Talks talks;
    for (int talk = 1; talk <= kTalkCount; ++talk) {
        std::vector<std::string> lines;
        for (int line = 0;; ++line) {
            const json98::Json& entry = table["TALK_" + std::to_string(talk) + "_" + std::to_string(line)];
            if (entry.is_null())
                break;
            lines.push_back(entry.string_value());
        }
        talks.lines.push_back(lines);
    }
    return talks;
}

class Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        // The first launch takes its language from the device.
        ::setenv("LANG", "en_US.UTF-8", 1);
        home = fs::temp_directory_path() / ("gloptrix-playthrough-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home);
        errors = home / "driver-errors.txt";
    }
    void TearDown() override {
        if (!HasFailure())
            fs::remove_all(home);
        else
            std::cerr << "the home is kept in " << home << "\n";
    }

    fs::path home;
    fs::path errors;
    const Talks talks = englishTalks();
};

TEST_F(Playthrough, ANewPlayerGoesThroughTheTutorialToARebirthAndPlaysOnAfterARestart) {
    ASSERT_EQ(talks.lines.size(), static_cast<std::size_t>(kTalkCount));
    const fs::path device = home / "device";
    long long clock = DrivenGame::kDriveStart;
    Player::Rebirth rebirth;
    try {
        Player player(device, errors, talks, clock);
        player.passTitle();
        player.passIntro();
        player.playUntil(
            "the tutorial's last step",
            [&](const Screen&) { return !player.journal().empty() && player.journal().back() == Player::kLastStep; },
            kHourOfPlay);
        std::vector<int> everyStep(Player::kLastStep + 1);
        std::iota(everyStep.begin(), everyStep.end(), 0);
        EXPECT_EQ(player.journal(), everyStep) << "the tutorial's steps, in the order the screen showed them";

        player.playUntil(
            "the eighth row entered", [&](const Screen& screen) { return player.rowEntered(screen, kRebirthRow); },
            kHourOfPlay * 2);
        rebirth = player.rebirth();
        EXPECT_GT(rebirth.announced, 0);
        EXPECT_EQ(rebirth.confirmed, rebirth.announced) << "the confirmation names the button's payout";
        EXPECT_EQ(rebirth.forceAfter, rebirth.forceBefore + rebirth.announced) << "the rebirth pays what it announced";
        const Screen reborn = player.look();
        EXPECT_EQ(player.rows(reborn), 1) << "the new run starts on one row";
        EXPECT_EQ(player.quit(), 0);
        clock = player.clock() + kMinutesAway * 60;
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }

    try {
        Player player(device, errors, talks, clock);
        player.passTitle();
        Screen screen = player.look();
        EXPECT_FALSE(screen.shown("Panel_BG_Down")) << "a returning player sees no intro";
        EXPECT_FALSE(screen.shown("Button_Next")) << "the finished tutorial has no talk to give";
        while (player.clearTheWay(screen))
            screen = player.look();
        EXPECT_EQ(player.rows(screen), 1) << "the game resumes on the rebirth's new run";
        const Player::Artifacts artifacts = player.readArtifacts();
        EXPECT_EQ(artifacts.force, rebirth.forceAfter) << "the force is kept";
        EXPECT_EQ(artifacts.rebirths, 1) << "the rebirth is counted";
        const double goldBefore = player.gold(player.look());
        player.playUntil(
            "gold earned after the restart",
            [&](const Screen& now) { return player.gold(now) > goldBefore + kGoldAfterRestart; }, kHourOfPlay / 4);
        EXPECT_EQ(player.quit(), 0);
    } catch (const Stuck& stuck) {
        FAIL() << stuck.what();
    }
}

} // namespace
