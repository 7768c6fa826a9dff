// A player who knows the game only from its screen. It runs the real driver program on a home, looks at what is
// shown, and answers with what a person could do: taps, keys and letting time pass. It never writes the database.
// Its steps are small and named after what the player means to do; `playUntil` strings them together the way a
// person plays an idle game, doing whatever the screen offers and otherwise waiting.
//
// It also keeps the tutorial's journal: the order in which the screen showed the signs of each tutorial step.
#pragma once

#include "DrivenGame.h"
#include "Screen.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The player found no way on: the game did not answer, or refused what the screen offered, or the goal was not
// reached in the time allowed.
class Stuck : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The talks of the tutorial as the text table words them, in the player's language.
struct Talks {
    // lines[k] are the lines of talk k + 1.
    std::vector<std::vector<std::string>> lines;
    // The talk whose first line this is (1 to 8), or 0.
    int which(const std::string& firstLine) const;
};

class Player {
public:
    // The tutorial steps whose sign is a talk, by talk number: talk k is shown at kTalkSteps[k - 1].
    static constexpr int kTalkSteps[] = {1, 4, 7, 9, 11, 13, 15, 17};
    static constexpr int kLastStep = 18;
    // The step that shows nothing new of its own: the seventh talk closing is its sign.
    static constexpr int kQuietStep = 16;

    // The game starts on the device's home with its clock at `now` (Unix seconds).
    Player(const std::filesystem::path& home, const std::filesystem::path& errors, const Talks& talks, long long now);

    // --- talking to the program
    std::string ask(const std::string& command);
    void act(const std::string& command); // must be answered "ok"
    bool tap(const std::string& node);    // false when the game refuses it
    bool tapOnBoard(const std::string& node);
    void pass(double seconds);
    Screen look();
    int quit(); // closes the game as closing its window does, and gives its exit status

    // --- the first minutes
    void passTitle();
    void passIntro();
    // Reads the talk on screen to its end, line by line, and answers its number (0 when it was interrupted).
    int followTalk();

    // --- what a player does on the board
    void releaseFromBottles(const Screen& screen);
    void mergeAny(const Screen& screen);
    void tendRows(const Screen& screen);
    void ringBell(int times);
    bool watchAutoMergeVideo(const Screen& screen);
    void watchRewardCard();

    // --- the artifact screen and the rebirth
    struct Rebirth {
        long long announced = -1; // on the rebirth button
        long long confirmed = -1; // in the confirmation popup
        long long forceBefore = -1;
        long long forceAfter = -1;
    };
    // What the artifact screen shows; -1 for what it cannot show.
    struct Artifacts {
        long long force = -1;
        long long rebirths = -1;
    };
    Artifacts readArtifacts();
    Rebirth rebirth();

    // --- the bottom tabs
    bool openTab(int tab, const std::string& layer);
    void closeTab(const std::string& layer);
    void visitCollection();
    void visitQuests();
    void visitResearch();

    // Closes what stands in the way: popups, the level-up popup, the help pages, the welcome back. True if it did.
    bool clearTheWay(const Screen& screen);

    // One round of play: what the screen offers is done, then time passes.
    void playRound(Screen screen, double seconds);
    // Plays rounds until the goal holds for the screen; Stuck when it has not within the given game time.
    void playUntil(const std::string& goal, const std::function<bool(const Screen&)>& reached, double limitSeconds);

    // --- what the screen says
    int level(const Screen& screen) const;
    double gold(const Screen& screen) const;
    long long jewels(const Screen& screen) const;
    int rows(const Screen& screen) const; // board rows on screen
    bool rowEntered(const Screen& screen, int row) const;

    // The tutorial steps in the order their signs were seen.
    const std::vector<int>& journal() const { return steps; }
    long long clock() const { return startClock + static_cast<long long>(played); }

private:
    void noteTutorial(const Screen& screen);
    void noteStep(int step);
    bool signOf(int step, const Screen& screen) const;
    bool bottomBarHint(const Screen& screen) const;
    bool tabBadge(const Screen& screen, int tab, const std::string& badge) const;
    void buyResearch(const std::string& mainTab, const std::string& subTab, const std::vector<int>& rows, bool gold);
    void claimRewards(const std::string& mainTab);

    DrivenGame driven;
    const Talks& talks;
    std::vector<int> steps;
    long long startClock;
    double played = 0.0;
    int bellRings = 0;
    double nextReport = 0.0;
};
