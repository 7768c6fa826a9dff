// The leaderboards over a paused game: the help pages pause it a moment after they are asked for, and a player quick
// enough opens the leaderboards in that moment. They must still close, and the help pages under them with them.
#include "../scenes/DriveFixture.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

class LeaderboardDrive : public DriveFixture {};

TEST_F(LeaderboardDrive, CloseOverTheHelpPagesThatPausedTheGameBeneathThem) {
    makeTutoredPlayerWith({});
    const std::vector<std::string> answers = drive({
        "wait 8",
        "tap Button_Top_Info",
        "tap Button_Top_Ranking",
        "wait 1",
        "shown Leaderboards",
        "shown HelpLayer/Panel",
        "tap Leaderboards/Button_Board_Close",
        "wait 0.5",
        "shown Leaderboards",
        "tap HelpLayer/Button_Top_Info_Close",
        "wait 0.5",
        "shown HelpLayer/Panel",
    });
    ASSERT_EQ(answers[4], "ok true") << "the leaderboards did not open: " << joined(answers);
    EXPECT_EQ(answers[5], "ok true");
    EXPECT_EQ(answers[6], "ok");
    EXPECT_EQ(answers[8], "ok false") << "the leaderboards stay over the paused game";
    EXPECT_EQ(answers[9], "ok");
    EXPECT_EQ(answers[11], "ok false");
}

// Every text shown below a node of a "tree" answer.
void collectTexts(const rapidjson::Value& node, std::vector<std::string>& texts) {
    if (!node.IsObject())
        return;
    if (node.HasMember("text"))
        texts.emplace_back(node["text"].GetString());
    if (node.HasMember("children"))
        for (const auto& child : node["children"].GetArray())
            collectTexts(child, texts);
}

TEST_F(LeaderboardDrive, ThePlayTimeBoardReadsInDaysHoursMinutesAndSeconds) {
    // Three days and a quarter of an hour played before this run.
    makeTutoredPlayerWith({sets("T/pt", "260000")});
    const std::vector<std::string> answers = drive({"wait 8", "tap Button_Top_Ranking", "wait 1", "tree Leaderboards"});
    std::vector<std::string> texts;
    collectTexts(json(answers[3]), texts);
    const std::regex playTime(R"(3d 00:13:[0-5][0-9])");
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& text) { return std::regex_match(text, playTime); }))
        << "the player's own play time: " << answers[3];
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.starts_with("2600");
    })) << "no raw seconds";
}

} // namespace
