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

} // namespace
