// The base time, the links that leave the game, and the text a popup shows for its values.
#include "Services/KZPopupLayer.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "TextFixture.h"

#include "App/LinkSettings.h"
#include "host/Links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the offset of 100 the base time is 1,799,999,900.25. For a moment 10.7 s ahead the delay is
// -10.7, which truncates to -10 where rounding down would give -11, and the remaining time is 10.
// A moment 0.9 s ahead counts as 0 both ways.
TEST(BaseTime, WholeSecondsSinceAndUntilTruncateTowardZero) {
    auto& data = DataManager::getInstance();
    constexpr double kNow = 1'800'000'000.25;
    data.setWallClock([] { return kNow; });
    data.timeOffset = 100; // the device runs 100 s ahead of the server
    auto& util = KZUtilManager::getInstance();
    const double now = util.getBaseTime();
    EXPECT_DOUBLE_EQ(now, kNow - 100);

    const struct {
        double t;
        int delay;
        int remain;
    } cases[] = {{now + 10.7, -10, 10}, {now - 10.7, 10, -10}, {now, 0, 0}, {now + 0.9, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(util.delayBaseTime(c.t), c.delay) << c.t - now;
        EXPECT_EQ(util.remainBaseTime(c.t), c.remain) << c.t - now;
    }
    // The data object is shared, and a leftover offset would shift the base time in later tests.
    data.timeOffset = 0;
}

TEST(Links, TheSupportMailEncodesEveryValueItCarries) {
    // Only the values are encoded. The slash and brackets inside the system's name become %2F, %28
    // and %29, while those that belong to the subject's own pattern stay as they are.
    EXPECT_EQ(KZUtilManager::supportMailLink("Ab3xYz", "1.0.0.4", "Linux x86_64", "Debian GNU/Linux 12 (bookworm)"),
              std::string("mailto:") + LinkSettings::kSupportMail +
                  "?subject=[Gloptrix]%20Ab3xYz%20/%201.0.0.4%20(Linux%20x86_64,%20Debian%20GNU%2FLinux%2012%20%28"
                  "bookworm%29)");
    // Nothing in a value can start another part of the link.
    const std::string odd = KZUtilManager::supportMailLink("a&cc=x@y.z", "1?", "m#\n", "%20");
    EXPECT_EQ(odd.find_first_of("&#\n", odd.find("subject")), std::string::npos);
    EXPECT_NE(odd.find("a%26cc%3Dx%40y.z"), std::string::npos);
    // The percent sign is encoded as well, so a value of "%20" arrives as these three characters
    // and not as a space.
    EXPECT_NE(odd.find("%2520"), std::string::npos);
}

TEST(Links, TheOtherGamesPageOpensOnlyBeforeItsRewardButEveryVisitCounts) {
    std::vector<std::string> opened;
    // The recorder refers to a local vector, so it has to be removed before the test returns.
    host::setLinkOpener([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    auto& data = DataManager::getInstance();
    const int before = data.getQuest(Mission::Downloads);
    KZUtilManager::getInstance().goDownload(0);
    KZUtilManager::getInstance().goDownload(1);
    // The call with 0 opens the page and the one with 1 opens nothing, yet both add to the count
    // below.
    EXPECT_EQ(opened, std::vector<std::string>{LinkSettings::kOtherGameLink});
    EXPECT_EQ(data.getQuest(Mission::Downloads), before + 2);
    host::setLinkOpener({});
}

class PopupText : public TextFixture {};

// popupText is called without a layer and works from the request and the table alone. In the
// "KEYED" row both floats are given, so "GRADE" is looked up first and gives "Ember", which is
// then filled in with 1 and 3. With `a` alone, or with neither, the text is used as it is.
TEST_F(PopupText, FillsTheKeysTextAsTheValuesSay) {
    writeTable("en", R"({"VALUE": "n=%d", "TWO": "%.1f and %.1f", "PLAIN": "plain %d", "NAME": "hi %s",
                         "NAME_A": "%s for %.0f", "KEYED": "%s: %.0f-%.0f", "GRADE": "Ember"})");
    KZTextManager texts;
    const struct {
        PopupRequest request;
        const char* shown;
    } cases[] = {
        {{.key = "VALUE", .value = 7}, "n=7"},
        {{.key = "VALUE", .value = 7, .text = "x", .a = 1}, "n=7"}, // a value wins over everything else
        {{.key = "TWO", .a = 1.5f, .b = 2.5f}, "1.5 and 2.5"},
        {{.key = "TWO", .a = 1.5f}, "%.1f and %.1f"}, // only both floats are filled in
        {{.key = "PLAIN"}, "plain %d"},
        {{.key = "NAME", .text = "Mina"}, "hi Mina"},
        {{.key = "NAME", .text = "Mina", .b = 4}, "hi Mina"},
        {{.key = "NAME_A", .text = "Mina", .a = 300}, "Mina for 300"},
        {{.key = "KEYED", .text = "GRADE", .a = 1, .b = 3}, "Ember: 1-3"}, // with both floats the text is a key
        {{.key = "NAME", .text = "%s%n"}, "hi %s%n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KZPopupLayer::popupText(c.request, texts), c.shown) << c.request.key;
}

} // namespace
