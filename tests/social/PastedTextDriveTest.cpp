// A long text pasted at once into the name or the coupon field is held to the field's length, as typing is, and cut
// only between whole characters.
#include "../scenes/DriveFixture.h"

#include <string>
#include <vector>

namespace {

class PastedText : public DriveFixture {};

const std::string kKorean = "\xea\xb0\x80"; // one letter, three bytes

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST_F(PastedText, ANamePastedWholeIsRegisteredCutToEighteenBytes) {
    makeTutoredPlayerWith({});
    const std::string pasted = "a" + repeated(kKorean, 233); // 700 bytes
    const std::string kept = "a" + repeated(kKorean, 5);     // the sixth letter would make 19
    const std::vector<std::string> answers = drive({
        "wait 4",
        "tap Button_Top_Option",
        "wait 0.5",
        "tap Button_OK", // the id, shown at the first opening
        "tap Button_Rename",
        "type " + pasted,
        "text OptionLayer/TextField",
        "tap Button_Change",
        "wait 0.5",
        "popup",
        "tap Button_Yes",
        "wait 1",
        "get Data/$uid/B/C/n",
    });
    EXPECT_EQ(answers[6], "ok \"" + kept + "\"");
    EXPECT_EQ(answers[9], "ok \"POPUP_YES_RENAME\"");
    EXPECT_EQ(answers[12], "ok \"" + kept + "\"");
}

TEST_F(PastedText, ACouponCodePastedWholeKeepsTwentyBytes) {
    makeTutoredPlayerWith({"set Server/C/a true", R"(set Data/$uid/G/S/AB12_01_Jewels "000010")"});
    const std::vector<std::string> answers = drive({
        "wait 4",
        "tap Button_Gift",
        "wait 1",
        "tap Button_Code",
        "type 1234567890" + repeated(kKorean, 4),
        "text Panel_Code/TextField",
        "type x",
        "text Panel_Code/TextField",
    });
    EXPECT_EQ(answers[5], "ok \"1234567890" + repeated(kKorean, 3) + "\"");
    EXPECT_EQ(answers[7], "ok \"1234567890" + repeated(kKorean, 3) + "x\"");
}

} // namespace
