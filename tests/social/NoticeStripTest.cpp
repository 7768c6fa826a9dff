// The notice strip in the real game: where it shows, and that a notice an operator changes reaches it while it runs.
#include "../scenes/DriveFixture.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace {

// The box of a node from a `tree NODE` answer.
struct Box {
    double y = -1;
    double height = -1;
};

Box boxOf(const std::string& answer) {
    rapidjson::Document node;
    node.Parse(answer.size() > 3 ? answer.substr(3).c_str() : "null");
    if (!node.IsObject() || !node.HasMember("y"))
        return {};
    return {node["y"].GetDouble(), node["height"].GetDouble()};
}

class NoticeStrip : public DriveFixture {};

TEST_F(NoticeStrip, ShowsUnderTheChatBarAboveTheButtonsAndTakesAChangedNotice) {
    makePlayer();
    makeTutoredPlayerWith({});
    const std::vector<std::string> answers = drive({
        "wait 4",
        "tree Panel_Comment",
        "tree ChatLayer/Panel_First",
        "tree Node_MainButton/Button_Gift",
        R"(set Comment/Data/news {"s":"2Double gold all weekend!","u":"-"})",
        R"(set Comment/R {".sv":"timestamp"})",
        "wait 1",
        "text Panel_Comment/Text",
    });
    const Box strip = boxOf(answers[1]), bar = boxOf(answers[2]), gift = boxOf(answers[3]);
    ASSERT_GT(strip.height, 0) << answers[1];
    EXPECT_EQ(strip.y + strip.height, bar.y) << "right under the chat's opening bar";
    EXPECT_LE(gift.y + gift.height, strip.y) << "clear of the buttons below";
    EXPECT_EQ(answers[7], "ok \"Double gold all weekend!\"");
}

// The seeded welcome, and a notice three times its length, on a short and a tall screen: each keeps to one line and
// is seen only left of the help button, which hangs over the strip's right end.
TEST_F(NoticeStrip, ANoticeOfAnyLengthRunsOnOneLineClearOfTheHelpButton) {
    makePlayer();
    makeTutoredPlayerWith({});
    const std::string welcome =
        "Welcome to the laboratory! Tap a bottle to free a Zorby, and merge two of a kind to brew a grander one.";
    for (const char* size : {"1080x1920", "1080x2340"}) {
        SCOPED_TRACE(size);
        const std::vector<std::string> answers = drive(
            {
                // The seeded notice again, after the longer one of the last round.
                fmt::format(R"(set Comment/Data {{"welcome":{{"s":"5{}","u":"-"}}}})", welcome),
                R"(set Comment/R {".sv":"timestamp"})",
                "wait 4",
                "tree Panel_Comment/Text",
                "tree Panel_Clip",
                "tree Button_Top_Info",
                fmt::format(R"(set Comment/Data {{"long":{{"s":"1{0} {0} {0}","u":"-"}}}})", welcome),
                R"(set Comment/R {".sv":"timestamp"})",
                "wait 1",
                "tree Panel_Comment/Text",
                // Sliding out, with the next notice riding in behind it.
                "wait 8",
                "tree Panel_Comment/Text",
            },
            size);
        const auto first = json(answers[3]), clip = json(answers[4]), help = json(answers[5]);
        const auto longer = json(answers[9]), sliding = json(answers[11]);
        ASSERT_TRUE(first.IsObject() && clip.IsObject() && help.IsObject() && longer.IsObject()) << joined(answers);
        EXPECT_EQ(first["text"].GetString(), welcome);
        EXPECT_EQ(first["lines"].GetInt(), 1);
        EXPECT_EQ(longer["lines"].GetInt(), 1);
        EXPECT_EQ(sliding["lines"].GetInt(), 1);
        EXPECT_EQ(sliding["children"][0]["lines"].GetInt(), 1);
        EXPECT_LE(clip["x"].GetDouble() + clip["width"].GetDouble(), help["x"].GetDouble())
            << "the notices are seen only left of Help";
    }
}

} // namespace
