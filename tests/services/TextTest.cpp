// The text table: printf conversions filled only when they fit, the language chosen from the device, and what a
// missing key, a bad format or a bad table gives.
#include "Services/KZTextManager.h"
#include "Services/TextFormat.h"
#include "TextFixture.h"

#include "engine/Button.h"
#include "engine/Error.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using testing::HasSubstr;

// One format with its arguments. An `expected` of nullopt means that formatText must refuse the
// whole format, not fill it in part.
struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    std::optional<std::string> expected;
};

// Kinds are matched strictly and nothing is converted: %d refuses 2.0 just as %.1f refuses 2.
// Passing such a mismatch on to printf would be undefined behaviour, so it has to be caught first.
TEST(TextFormat, FillsConversionsOnlyWhenEachHasAnArgumentOfItsKind) {
    const FormatCase cases[] = {
        {"Unlocks at level %d.", {7}, "Unlocks at level 7."},
        {"%s Shelf: gold +%.0f%%!", {"Ember", 12.0}, "Ember Shelf: gold +12%!"},
        {"%5.2f|%-4d|%03d", {3.14159, 7, 5}, " 3.14|7   |005"},
        {"%d-%d %s", {1, 2, "x"}, "1-2 x"},
        {"no conversions", {1, 2.0}, "no conversions"}, // extra arguments are ignored, as printf does
        {"%%d stays", {}, "%d stays"},
        {"%ld and %lf", {3, 1.5}, "3 and 1.500000"},
        // Do not fit: too few arguments, another kind, or a width, position or conversion we never allow.
        {"%d and %d", {1}, std::nullopt},
        {"%d", {"text"}, std::nullopt},
        {"%s", {4}, std::nullopt},
        {"%.1f", {2}, std::nullopt},
        {"%d", {2.0}, std::nullopt},
        {"%*d", {3, 4}, std::nullopt},
        {"%1$s", {"a"}, std::nullopt},
        {"%n", {1}, std::nullopt},
        {"%p", {1}, std::nullopt},
        {"100%", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatText(c.format, c.args), c.expected) << c.format;
}

class TextTable : public TextFixture {};

TEST_F(TextTable, LooksUpAndFormatsByKey) {
    writeTable("en", R"({"PLAIN": "Stays %d as stored", "LEVEL": "Level %d", "TWO": "%d of %d: %s",
                         "RATE": "%s at %.1f%%"})");
    KZTextManager texts;
    // Without arguments the stored text is returned untouched, so its %d stays.
    EXPECT_EQ(texts.getStringForKey("PLAIN"), "Stays %d as stored");
    EXPECT_EQ(texts.getStringForKey("LEVEL", 12), "Level 12");
    EXPECT_EQ(texts.getStringForKey("TWO", 3, 5, std::string("Mina")), "3 of 5: Mina");
    // A float argument fills a floating conversion, and %% becomes a single percent sign, but only
    // because the text is formatted here.
    EXPECT_EQ(texts.getStringForKey("RATE", "Sprout", 2.5f), "Sprout at 2.5%");
}

// Both objects start with another font, so the last check of each shows that setting the text also
// replaced the font.
TEST_F(TextTable, TextsAndTitlesSetFromTheTableTakeTheGameFontWhateverTheLayoutNamed) {
    writeTable("en", R"({"LEVEL": "Level %d", "OK": "OK"})");
    KZTextManager texts;
    auto text = engine::Text::create("", "6.Font/NanumSquareBold.ttf");
    texts.setTextStringForKey(*text, "LEVEL", 4);
    EXPECT_EQ(text->getString(), "Level 4");
    EXPECT_EQ(text->getFont(), KZTextManager::kFont);

    auto button = engine::Button::create();
    button->setTitleFont("6.Font/NanumSquareBold.ttf");
    texts.setButtonStringForKey(*button, "OK");
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleFont(), KZTextManager::kFont);
}

TEST_F(TextTable, AMissingKeyShowsTheKeyAndABadFormatTheTextEachWarningOnce) {
    writeTable("en", R"({"LEVEL": "Level %d", "NAME": "Hello %s"})");
    KZTextManager texts;
    testing::internal::CaptureStderr();
    EXPECT_EQ(texts.getStringForKey("NO_SUCH_KEY"), "NO_SUCH_KEY");
    // Asked a second time, now with an argument: the result is the same, and no second warning may
    // be written.
    EXPECT_EQ(texts.getStringForKey("NO_SUCH_KEY", 3), "NO_SUCH_KEY");
    // A key that is really a player's text is shown as it is, never read as a format.
    EXPECT_EQ(texts.getStringForKey("100% %s %n", 5), "100% %s %n");
    // A string does not fit %d, so the stored text comes back unfilled. The next line repeats the
    // mistake with another value, as the warning is counted by key and not by argument.
    EXPECT_EQ(texts.getStringForKey("LEVEL", "x"), "Level %d");
    EXPECT_EQ(texts.getStringForKey("LEVEL", "y"), "Level %d");
    // No arguments means no formatting, so the unfilled %s is no mistake and gives no warning.
    EXPECT_EQ(texts.getStringForKey("NAME"), "Hello %s");
    // A player's text as an argument stays an argument.
    EXPECT_EQ(texts.getStringForKey("NAME", "%s%n%d"), "Hello %s%n%d");
    // Ends the capture before anything is checked, so that messages from failing checks reach the
    // real error stream.
    const std::string warnings = testing::internal::GetCapturedStderr();

    EXPECT_THAT(warnings, HasSubstr("NO_SUCH_KEY"));
    EXPECT_THAT(warnings, HasSubstr("LEVEL"));
    // Counted with its quotes, so that only the key as the warning prints it is found.
    EXPECT_EQ(countOf(warnings, "\"NO_SUCH_KEY\""), 1);
    EXPECT_EQ(countOf(warnings, "\"LEVEL\""), 1);
    // Searched for without quotes, so that a mention in whatever form would be found.
    EXPECT_EQ(countOf(warnings, "NAME"), 0);
}

TEST_F(TextTable, AMissingOrMalformedTableFailsNamingItsFile) {
    const struct {
        const char* contents; // null: no file at all
        const char* problem;
    } cases[] = {
        {nullptr, ""},
        {R"({"A": "one", )", "not JSON"},
        {R"(["A", "B"])", "not an object"},
        {R"({"A": 3})", "\"A\""},
    };
    for (const auto& c : cases) {
        // Clears the table of the row before, otherwise the row without a file would find an old
        // one.
        removeTables();
        if (c.contents)
            writeTable("ja", c.contents);
        // Chooses Japanese so that ja.json, the file written above, is the one the constructor
        // reads.
        engine::SettingsStore::shared().setInt(KZTextManager::kLanguageSetting, KZTextManager::kJapanese);
        try {
            KZTextManager texts;
            // The constructor itself has to throw. A manager that came up without a usable table
            // would fail only later, at its first lookup.
            ADD_FAILURE() << "no error for " << (c.contents ? c.contents : "a missing file");
        } catch (const engine::ResourceError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Text/ja.json"));
            EXPECT_THAT(error.what(), HasSubstr(c.problem));
        }
    }
}

TEST_F(TextTable, TheFirstRunTakesKoreanFromAKoreanDeviceAndEnglishFromEveryOther) {
    // Each table holds its own language's name, so one lookup tells which file was loaded.
    writeTable("en", R"({"WHICH": "en"})");
    writeTable("ko", R"({"WHICH": "ko"})");
    writeTable("ja", R"({"WHICH": "ja"})");
    const struct {
        const char* locale;
        int stored; // before the run
        int chosen;
        const char* table;
    } cases[] = {
        {"ko_KR.UTF-8", KZTextManager::kNotChosen, KZTextManager::kKorean, "ko"},
        {"ja_JP.UTF-8", KZTextManager::kNotChosen, KZTextManager::kEnglish, "en"},
        {"fr_FR.UTF-8", KZTextManager::kNotChosen, KZTextManager::kEnglish, "en"},
        {"ko_KR.UTF-8", KZTextManager::kJapanese, KZTextManager::kJapanese, "ja"}, // a choice once made stays
        {"fr_FR.UTF-8", KZTextManager::kKorean, KZTextManager::kKorean, "ko"},
    };
    for (const auto& c : cases) {
        // LC_ALL overrides the other locale variables, so the machine's own settings cannot change
        // the outcome.
        setenv("LC_ALL", c.locale, 1);
        engine::SettingsStore::shared().setInt(KZTextManager::kLanguageSetting, c.stored);
        KZTextManager texts;
        // The choice is written back to the settings, and a later run then keeps it whatever the
        // device says: the fourth row has a Korean device and stays Japanese.
        EXPECT_EQ(engine::SettingsStore::shared().getInt(KZTextManager::kLanguageSetting), c.chosen) << c.locale;
        EXPECT_EQ(texts.getStringForKey("WHICH"), c.table) << c.locale;
    }

    KZTextManager texts;
    // Changes the language of a manager that already has a table, so the lookup below shows that
    // the new one was loaded at once.
    texts.setLanguage(KZTextManager::kJapanese);
    EXPECT_EQ(texts.getLanguage(), KZTextManager::kJapanese);
    EXPECT_EQ(texts.getStringForKey("WHICH"), "ja");
    // Otherwise the last row's locale would stay set for the tests that run later in this process.
    unsetenv("LC_ALL");
}

} // namespace
