/*
 * Checks how host::parseDriveLine sorts one line of a drive script into nothing, a command, or a
 * refusal with its reason. The helpers accepted and refusal each parse a line and unwrap one of
 * those results, so the tests can compare plain fields and strings. The tables cover the argument
 * forms of the commands and the reasons given for malformed lines. Reasons are compared word for
 * word, so rewording a message in the parser breaks its rows here.
 */
#include "host/DriveCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::DriveCommand;
using host::DriveKey;
using host::DriveVerb;

// Any result other than a command, a blank line included, records a failure that names the line
// and yields a default command. The caller then carries on, so its own comparisons may fail as
// well.
DriveCommand accepted(const std::string& line) {
    const host::DriveLine parsed = host::parseDriveLine(line);
    const auto* command = std::get_if<DriveCommand>(&parsed);
    if (!command) {
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one, so the failure is added by hand.
        ADD_FAILURE() << "refused: " << line;
        return {};
    }
    return *command;
}

// Gives the empty string both for an accepted command and for a line that holds nothing, so a row
// that expects a reason fails when its line parses.
std::string refusal(const std::string& line) {
    const host::DriveLine parsed = host::parseDriveLine(line);
    const auto* refused = std::get_if<host::DriveRefusal>(&parsed);
    return refused ? refused->reason : "";
}

TEST(DriveCommand, CommentsAndBlankLinesAreNothing) {
    // The lone carriage return is what remains of a blank line with Windows line endings once the
    // newline is split off.
    for (const std::string line : {"", "   ", "# wait 5", "  # tap X", "\r"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(host::parseDriveLine(line))) << line;
}

TEST(DriveCommand, ArgumentsAreTakenApart) {
    struct Case {
        std::string line;
        DriveVerb verb;
        std::vector<double> numbers;
        std::string target;
        std::string json;
    };
    // Each row states all the fields, with the unused ones empty, so an argument that lands in the
    // wrong field fails too. In the "type" row the spaces around the text are dropped, but the two
    // between "Hello," and "world" are kept.
    const std::vector<Case> cases = {
        {"wait 2.5", DriveVerb::Wait, {2.5}, "", ""},
        {"skip 0", DriveVerb::Skip, {0}, "", ""},
        {"tapat 540 960\r", DriveVerb::TapAt, {540, 960}, "", ""},
        {"drag 10 20 -30 40.5", DriveVerb::Drag, {10, 20, -30, 40.5}, "", ""},
        {"tap MAIN_LAYER/Button_Start", DriveVerb::Tap, {}, "MAIN_LAYER/Button_Start", ""},
        {"tree", DriveVerb::Tree, {}, "", ""},
        {"tree Popup_Layer", DriveVerb::Tree, {}, "Popup_Layer", ""},
        {"type  Hello,  world ", DriveVerb::Type, {}, "Hello,  world", ""},
        {"type 안녕", DriveVerb::Type, {}, "안녕", ""},
        {"get Data/$uid/B/G/g", DriveVerb::Get, {}, "Data/$uid/B/G/g", ""},
        {"set Server/U/b {\"a\": [1, 2]}", DriveVerb::Set, {}, "Server/U/b", "{\"a\": [1, 2]}"},
        {"set Server/U/b null", DriveVerb::Set, {}, "Server/U/b", "null"},
        {"shot frames/title.png", DriveVerb::Shot, {}, "frames/title.png", ""},
        {"popup", DriveVerb::Popup, {}, "", ""},
        {"kill", DriveVerb::Kill, {}, "", ""},
    };
    for (const Case& c : cases) {
        const DriveCommand command = accepted(c.line);
        EXPECT_EQ(command.verb, c.verb) << c.line;
        EXPECT_EQ(command.numbers, c.numbers) << c.line;
        EXPECT_EQ(command.target, c.target) << c.line;
        EXPECT_EQ(command.json, c.json) << c.line;
    }
}

TEST(DriveCommand, Keys) {
    EXPECT_EQ(accepted("key back").key, DriveKey::Back);
    EXPECT_EQ(accepted("key enter").key, DriveKey::Enter);
    EXPECT_EQ(accepted("key backspace").key, DriveKey::Backspace);
    EXPECT_EQ(refusal("key escape"), "usage: key back|enter|backspace");
}

TEST(DriveCommand, ExpectHoldsTheCommandItRuns) {
    // The expected value contains " == " itself, so the line must be split at the first one: the
    // left side becomes the inner command and the whole rest, quotes included, stays as JSON.
    const DriveCommand command = accepted("expect text Panel/Text_Title == \"a == b\"");
    EXPECT_EQ(command.verb, DriveVerb::Expect);
    EXPECT_EQ(command.json, "\"a == b\"");
    // Stops the test here if there is no inner command, because inner[0] below would read past the
    // end.
    ASSERT_EQ(command.inner.size(), 1u);
    EXPECT_EQ(command.inner[0].verb, DriveVerb::Text);
    EXPECT_EQ(command.inner[0].target, "Panel/Text_Title");
}

TEST(DriveCommand, MalformedLinesAreRefusedWithAReason) {
    // A refusal inside "expect" is passed on as it is, so "expect wait x == 1" answers with the
    // usage of "wait". JSON offsets count from the start of the value: the nested "expect" row is
    // split at its first "==", which leaves "null == null", where the second "==" stands at offset
    // 5.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "unknown command \"jump\""},
        {"Wait 3", "unknown command \"Wait\""},
        {"wait", "usage: wait S"},
        {"wait -1", "usage: wait S"},
        {"wait 1s", "usage: wait S"},
        {"wait nan", "usage: wait S"},
        {"wait 1 2", "usage: wait S"},
        {"tapat 1", "usage: tapat X Y"},
        {"drag 1 2 3", "usage: drag X Y X Y"},
        {"tap", "usage: tap NODE"},
        {"tap a b", "usage: tap NODE"},
        {"tap a//b", "bad NODE \"a//b\": names joined by /"},
        {"shown /a", "bad NODE \"/a\": names joined by /"},
        {"type", "usage: type TEXT"},
        {"background now", "usage: background"},
        {"set Server/U/b", "usage: set PATH JSON"},
        {"set Server/U/b {1}", "bad JSON at offset 1: Missing a name for object member."},
        {"shot frame.jpg", "usage: shot FILE.png"},
        {"expect popup", "usage: expect COMMAND == JSON"},
        {"expect popup == ", "usage: expect COMMAND == JSON"},
        {"expect popup == nul", "bad JSON at offset 3: Invalid value."},
        {"expect wait x == 1", "usage: wait S"},
        {"expect expect popup == null == null",
         "bad JSON at offset 5: The document root must not be followed by other values."},
    };
    for (const auto& [line, reason] : cases)
        EXPECT_EQ(refusal(line), reason) << line;
}

} // namespace
