// The tutorial played by taps from a new player's home: the intro, the talks, the first release and merge, the
// album, opening and entering row 1, the first level-up and its popup; and a restart in the middle of a talk.
#include "DriveFixture.h"

#include <algorithm>
#include <iterator>

namespace {

using Answers = std::vector<std::string>;

class Tutorial : public DriveFixture {};

// Four rounds of two releases and a merge of the first row: the experience of a second level.
void mergeRounds(std::vector<std::string>& script, int rounds) {
    for (int i = 0; i < rounds; ++i)
        for (const char* line : {"wait 15", "tap Button_Bottle_0", "wait 0.6", "tap Button_Bottle_0", "wait 2.5",
                                 "tap Button_Object_Up_0", "wait 4"})
            script.emplace_back(line);
}

TEST_F(Tutorial, ANewPlayerIsLedFromTheIntroToTheResearchTab) {
    std::vector<std::string> script = {
        "wait 4",
        "tap Button_Start",
        "wait 2",
        "tap Button_Skip",
        "wait 1",
        "shown TalkLayer/Panel_Talk", // 5: the first talk
        "tap TalkLayer/Button_Skip",
        "wait 2",
        "get Data/$uid/B/T/r", // 8: 2
        "tap Button_Bottle_0",
        "wait 1",
        "tap Button_Bottle_0",
        "wait 3",
        "tap Button_Object_Up_0",
        "wait 5",
        "get Data/$uid/B/T/r", // 15: the first merge always succeeds: 4
        "tap TalkLayer/Button_Skip",
        "wait 1",
        "tap Button_Bottom_1",
        "wait 1",
        "shown DevelopLayer/Panel", // 20: research is still locked
        "tap Button_Bottom_0",
        "wait 1",
        "shown Button_Open_1", // 23: the album offers the merged Zorby
        "tap Button_Open_1",
        "wait 3.5",
        "get Data/$uid/B/T/r", // 26: 6
        "tap CollectionLayer/Button_Close",
        "wait 1",
        "tap Button_Open_1",
        "wait 32",
    };
    mergeRounds(script, 4);
    const std::size_t levelled = script.size();
    for (const char* line : {"shown LevelupLayer/Panel_0", "get Data/$uid/B/T/l", "shown TalkLayer/Panel_Talk",
                             "tap LevelupLayer/Button_Close", "wait 1", "shown TalkLayer/Panel_Talk",
                             "get Data/$uid/B/T/r", "tap TalkLayer/Button_Skip", "wait 1", "get Data/$uid/B/T/r",
                             "tap Button_Bottom_1", "wait 1", "shown DevelopLayer/Panel"})
        script.emplace_back(line);
    const Answers answers = drive(script);
    EXPECT_EQ(answers[5], "ok true");
    EXPECT_EQ(answers[8], "ok 2");
    EXPECT_EQ(answers[15], "ok 4");
    EXPECT_EQ(answers[20], "ok false");
    EXPECT_EQ(answers[23], "ok true");
    EXPECT_EQ(answers[26], "ok 6");
    EXPECT_EQ(answers[levelled], "ok true") << "the level-up popup";
    EXPECT_EQ(answers[levelled + 1], "ok 2");
    EXPECT_EQ(answers[levelled + 2], "ok false") << "the third talk waits for the popup to close";
    EXPECT_EQ(answers[levelled + 5], "ok true");
    EXPECT_EQ(answers[levelled + 6], "ok 7");
    EXPECT_EQ(answers[levelled + 9], "ok 8");
    EXPECT_EQ(answers[levelled + 12], "ok true") << "research opens once its talk is over";
}

TEST_F(Tutorial, ARestartDuringATalkStagesTheStepAndTellsTheTalkAgain) {
    makePlayer();
    makePlayerWith({sets("T/r", "9")});
    const Answers answers = drive({
        "wait 4",
        "shown TalkLayer/Panel_Talk",
        "shown Button_Top_Info",
        "shown Node_Comment",
        "tap TalkLayer/Button_Next",
        "tap TalkLayer/Button_Next",
        "tap TalkLayer/Button_Next",
        "tap TalkLayer/Button_Next",
        "get Data/$uid/B/T/r",
    });
    EXPECT_EQ(answers[1], "ok true") << "talk 4 again, from its first line";
    EXPECT_EQ(answers[2], "ok false") << "the help button waits for step 14";
    EXPECT_EQ(answers[3], "ok false") << "and so does the notice ticker";
    EXPECT_EQ(answers[8], "ok 10") << "two lines, each completed and then passed";
}

} // namespace

namespace {

constexpr int kTalkSteps[] = {1, 4, 7, 9, 11, 13, 15, 17};

bool hasTalk(int step) {
    return std::find(std::begin(kTalkSteps), std::end(kTalkSteps), step) != std::end(kTalkSteps);
}

// Ten entered rows of eight objects each and eight album entries: enough merges for every level the steps ask for.
std::vector<std::string> stepEightBoard() {
    std::vector<std::string> record = DriveFixture::enteredRows(10, 1, 8);
    record.insert(record.end(), {DriveFixture::sets("T/r", "8"), DriveFixture::sets("T/l", "2"),
                                 DriveFixture::sets("O/o", "8"), DriveFixture::sets("E/t", "60")});
    return record;
}

TEST_F(Tutorial, TheLevelUpsLeadFromStepEightToTheLastStep) {
    makePlayerWith(stepEightBoard());
    const auto game = converse("540x960");
    const auto ask = [&](const std::string& command) { return game->ask(command).value_or(""); };
    const auto step = [&] { return static_cast<int>(number(ask("get Data/$uid/B/T/r"))); };
    const auto shown = [&](const std::string& node) { return ask("shown " + node) == "ok true"; };
    ASSERT_EQ(ask("wait 4"), "ok");
    std::vector<int> steps{step()};
    std::vector<int> talks;
    std::vector<int> levelPopups;
    bool helpOpened = false;
    int idleTurns = 0;
    // Play as a player would: close what the screen puts up, otherwise merge the highest pair on offer.
    for (int turn = 0; turn < 200 && steps.back() < 18; ++turn) {
        if (shown("LevelupLayer/Panel_0")) {
            levelPopups.push_back(static_cast<int>(number(ask("get Data/$uid/B/T/l"))));
            EXPECT_FALSE(shown("TalkLayer/Panel_Talk")) << "a talk waits for the level-up popup";
            ASSERT_EQ(ask("tap LevelupLayer/Button_Close"), "ok");
        } else if (shown("TalkLayer/Panel_Talk")) {
            talks.push_back(steps.back());
            ASSERT_EQ(ask("tap TalkLayer/Button_Skip"), "ok");
        } else if (shown("HelpLayer/Button_Top_Info_Close")) {
            helpOpened = steps.back() == 14;
            ASSERT_EQ(ask("tap HelpLayer/Button_Top_Info_Close"), "ok");
        } else {
            bool merged = false;
            for (int g = 9; g >= 0 && !merged; --g)
                merged = ask(fmt::format("tap Button_Object_Up_{}", g)) == "ok";
            // No pair on offer: the bottle fills meanwhile, and its objects are tapped out onto the board.
            idleTurns = merged ? 0 : idleTurns + 1;
            ASSERT_LT(idleTurns, 5) << "no pair to merge at step " << steps.back();
            if (!merged) {
                ask("wait 8");
                for (int i = 0; i < 5; ++i)
                    ask("tap Button_Bottle_0");
            }
            ask("wait 2.5");
        }
        ask("wait 1");
        if (step() != steps.back())
            steps.push_back(step());
    }
    EXPECT_EQ(steps, (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(talks, (std::vector<int>{9, 11, 13, 15, 17}));
    EXPECT_EQ(levelPopups, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_TRUE(helpOpened) << "the help pages open once at step 14";
    // What the last steps open: every tab answers, the artifacts last.
    for (const char* lock : {"Button_Bottom_2/lock", "Button_Bottom_3/lock", "Button_Bottom_4/lock"})
        EXPECT_FALSE(shown(lock)) << lock;
    EXPECT_EQ(ask("tap Button_Bottom_3"), "ok");
    ask("wait 1");
    EXPECT_TRUE(shown("ArtifactLayer/Panel"));
}

// At the album's step, with a merged Zorby waiting in the first row, the hand points at the button that adds it,
// on a short and a tall screen.
TEST_F(Tutorial, TheAlbumsHandPointsAtTheButtonThatAddsTheNewZorby) {
    makePlayer();
    makePlayerWith({sets("T/r", "5"), sets("L/o0", "10001")});
    for (const char* size : {"1080x1920", "1080x2340"}) {
        SCOPED_TRACE(size);
        const Answers answers = drive({"wait 3", "tap Button_Bottom_0", "wait 1", "tree CollectionLayer/hand",
                                       "tree Button_Open_1", "wait 0.7", "tree CollectionLayer/hand", "kill"},
                                      size);
        const auto button = json(answers[4]);
        ASSERT_TRUE(button.IsObject()) << answers[4];
        const double left = button["x"].GetDouble(), right = left + button["width"].GetDouble();
        const double bottom = button["y"].GetDouble(), top = bottom + button["height"].GetDouble();
        // The hand rocks about its fingertip, at the top of the picture; at either end of its swing it reaches
        // into the button from below.
        for (const std::size_t at : {3, 6}) {
            const auto hand = json(answers[at]);
            ASSERT_TRUE(hand.IsObject()) << answers[at];
            const double x = hand["x"].GetDouble(), width = hand["width"].GetDouble();
            const double tip = hand["y"].GetDouble() + hand["height"].GetDouble();
            EXPECT_TRUE(left < x + width / 2 && x + width / 2 < right) << answers[at] << " under " << answers[4];
            EXPECT_TRUE(bottom < tip && tip < top + 20) << answers[at] << " reaching " << answers[4];
        }
    }
}

TEST_F(Tutorial, ARestartAtEveryStepStagesTheScreenForThatStep) {
    makePlayer();
    for (int s = 0; s <= 18; ++s) {
        makePlayerWith({sets("T/r", fmt::format("{}", s))});
        const Answers staged =
            drive({"wait 4", "shown TalkLayer/Panel_Talk", "shown Panel_BG_Down", "shown Node_MainButton",
                   "shown Node_ButtonScroll", "shown Node_Comment", "shown Button_Top_Info", "get Data/$uid/B/T/r",
                   "tree Node_MainButton/Button_Gift", "tree TopUILayer", "kill"});
        const auto is = [](bool expected) { return expected ? "ok true" : "ok false"; };
        EXPECT_EQ(staged[1], is(hasTalk(s))) << "talk at step " << s;
        EXPECT_EQ(staged[2], is(s == 0)) << "intro at step " << s;
        EXPECT_EQ(staged[3], is(s > 7)) << "main buttons at step " << s;
        EXPECT_EQ(staged[4], is(s > 11)) << "scroll buttons at step " << s;
        EXPECT_EQ(staged[5], is(s > 13)) << "notice ticker at step " << s;
        EXPECT_EQ(staged[6], is(s > 13)) << "help button at step " << s;
        EXPECT_EQ(staged[7], fmt::format("ok {}", s)) << "the step stays where it was";
        if (s > 7) {
            // The main buttons hang below the top bar, inside the window.
            const double gift = json(staged[8])["y"].GetDouble();
            const double topBar = json(staged[9])["y"].GetDouble();
            EXPECT_GE(gift, 0.0) << "step " << s;
            EXPECT_LE(gift + 104.0, topBar) << "step " << s;
        }
    }
}

} // namespace
