/*
 * Checks the parsing of locale names and os-release text on fixed strings, and the machine's own
 * model and version only for not being empty, since they differ between hosts.
 */
#include "host/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Device, LanguageOfLocale) {
    // Case is folded, so DE_de gives de. A language part with a digit, as in k1_KR, falls back to
    // en, as C does.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ko_KR.UTF-8", "ko"}, {"ja_JP.eucJP", "ja"}, {"en_GB@euro", "en"}, {"DE_de", "de"}, {"fil_PH", "fil"},
        {"fr", "fr"},          {"C", "en"},           {"C.UTF-8", "en"},    {"POSIX", "en"}, {"", "en"},
        {"k1_KR", "en"},       {"../../x", "en"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(host::languageOfLocale(locale), language) << locale;
}

TEST(Device, PrettyNameOfOsRelease) {
    EXPECT_EQ(
        host::prettyNameOfOsRelease("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
        "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(host::prettyNameOfOsRelease("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(host::prettyNameOfOsRelease("NAME=x\n"), "");
}

TEST(Device, TheMachineAnswersSomething) {
    EXPECT_FALSE(host::deviceModel().empty());
    EXPECT_FALSE(host::deviceSystemVersion().empty());
}

} // namespace
