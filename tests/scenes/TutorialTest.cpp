// The tutorial played by taps from a new player's home: the intro, the talks, the first release and merge, the
// album, opening and entering row 1, the first level-up and its popup; and a restart in the middle of a talk.
#include "DriveFixture.h"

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
    const Answers first = drive({"set Data/$uid/B/T/r 9", "kill"});
    ASSERT_EQ(first[0], "ok");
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
