// The event sale's button beside the board counts the sale down and leaves once it has ended, in the real game.
#include "../scenes/DriveFixture.h"

#include <string>
#include <vector>

namespace {

class SaleGlow : public DriveFixture {
protected:
    // Every text of the button, from a `tree` answer, lies on the button.
    static void expectTextsOnTheButton(const std::string& answer) {
        const auto button = json(answer);
        ASSERT_TRUE(button.IsObject() && button.HasMember("children")) << answer;
        const double left = button["x"].GetDouble(), bottom = button["y"].GetDouble();
        const double right = left + button["width"].GetDouble(), top = bottom + button["height"].GetDouble();
        for (const auto& child : button["children"].GetArray()) {
            if (!child.HasMember("text"))
                continue;
            const double x = child["x"].GetDouble(), y = child["y"].GetDouble();
            EXPECT_TRUE(left <= x && x + child["width"].GetDouble() <= right && bottom <= y &&
                        y + child["height"].GetDouble() <= top)
                << child["text"].GetString() << " off the button: " << answer;
        }
    }
};

TEST_F(SaleGlow, CountsDownInDaysThenHoursAndGoesAtTheEnd) {
    makePlayer();
    // The sale ends a day and a minute after the next launch.
    constexpr long kEnd = 1'800'000'000L + 86'400 + 60;
    makeTutoredPlayerWith({sets("T/es", std::to_string(kEnd))});

    const std::vector<std::string> sale = drive({
        "wait 4",
        "shown Node_MainButton/Button_Event_Shop",
        "text Button_Event_Shop/Text_2",
        "tree Node_MainButton/Button_Event_Shop",
        "skip 1000",
        "wait 1",
        "text Button_Event_Shop/Text_2",
        "tree Node_MainButton/Button_Event_Shop",
        "skip 85500",
        "wait 2",
        "shown Node_MainButton/Button_Event_Shop",
        "shown Node_MainButton/shop_box",
    });
    EXPECT_EQ(sale[1], "ok true");
    EXPECT_EQ(sale[2], "ok \"1d left\"");
    expectTextsOnTheButton(sale[3]);
    EXPECT_EQ(sale[6].substr(0, 7), "ok \"23:") << sale[6];
    expectTextsOnTheButton(sale[7]);
    // Past the end: no count below zero, and nothing left to tap.
    EXPECT_EQ(sale[10], "ok false");
    EXPECT_EQ(sale[11], "ok false");
}

} // namespace
