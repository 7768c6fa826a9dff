/*
 * Checks a store of typed values kept in a JSON file, with each test working in a temporary folder
 * of its own. Most tests write through one store and read through a second one opened on the same
 * path, so the values compared have really been through the file. Others look at the raw text and
 * the folder's entries, to see how the file is replaced and where a damaged one goes. A store has
 * to be opened on a path before its setters reach the disk; until then it holds values in memory
 * only.
 */
#include "engine/SettingsStore.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Binary mode keeps the bytes as they are, so texts can be compared exactly. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text is written out before a store opens the file.
void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place and returns the same buffer, so the pattern has to be
        // a string that can be written to.
        std::string pattern = (fs::temp_directory_path() / "settings-test.XXXXXX").string();
        folder = mkdtemp(pattern.data());
        file = folder / "settings.json";
    }
    void TearDown() override { fs::remove_all(folder); }

    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    fs::path file;
};

TEST_F(SettingsStoreTest, EachTypeComesBackAfterReopeningAndAbsentOrOtherTypesGiveTheFallback) {
    {
        // The inner scope destroys the writing store first, so the reading one below can get the
        // values only from the file.
        SettingsStore store;
        store.open(file);
        store.setInt("SAVE_LAGUAGE", 2);
        store.setInt("min", INT_MIN);
        store.setBool("SAVE_TOUCH_FIRST", false);
        // 0.1 has no exact binary form, and the check below asks for the very same double, so
        // enough digits have to be written to bring it back.
        store.setDouble("tenth", 0.1);
        store.setDouble("huge", 1.7976931348623157e308);
        store.setString("SAVE_UID", "a1B2c3");
        // The length is given because a plain literal would end at the inner NUL. Ten bytes also
        // take in the literal's closing NUL, so the string ends with one.
        store.setString("mixed", std::string("\xED\x95\x9C\"\\\n\0x\xFF", 10)); // Korean, escapes, NUL, a stray byte
        store.setInt("SAVE_LAGUAGE", 1);                                        // a second set replaces the first
    }
    SettingsStore store;
    store.open(file);
    EXPECT_EQ(store.getInt("SAVE_LAGUAGE", -1), 1);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    // The fallback is the opposite of the stored value, so a lost key cannot pass for a stored
    // false.
    EXPECT_FALSE(store.getBool("SAVE_TOUCH_FIRST", true));
    EXPECT_EQ(store.getDouble("tenth"), 0.1);
    EXPECT_EQ(store.getDouble("huge"), 1.7976931348623157e308);
    EXPECT_EQ(store.getString("SAVE_UID"), "a1B2c3");
    EXPECT_EQ(store.getString("mixed"), std::string("\xED\x95\x9C\"\\\n\0x\xFF", 10));

    // Absent keys, and keys of another type, answer the caller's fallback.
    EXPECT_EQ(store.getInt("absent", -1), -1);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getString("absent", "none"), "none");
    EXPECT_EQ(store.getInt("SAVE_UID", 7), 7);
    // A stored 0.1 is not cut down to 0: reading a fraction as an integer counts as another type.
    EXPECT_EQ(store.getInt("tenth", 7), 7);
    EXPECT_TRUE(store.getBool("SAVE_LAGUAGE", true));
    EXPECT_EQ(store.getString("SAVE_TOUCH_FIRST", "x"), "x");
    EXPECT_EQ(store.getDouble("SAVE_LAGUAGE"), 1.0); // an integer reads as a double
}

// The writer is still alive when the reader opens the file, so a store that saved only in its
// destructor would fail here.
TEST_F(SettingsStoreTest, EveryChangeIsOnDiskWhenTheSetterReturns) {
    SettingsStore writer;
    writer.open(file);
    writer.setBool("SAVE_SHOW_CHAT", false);
    SettingsStore reader;
    reader.open(file);
    EXPECT_FALSE(reader.getBool("SAVE_SHOW_CHAT", true));
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"settings.json"}); // no draft or probe left behind
}

TEST_F(SettingsStoreTest, TheFileIsReplacedWholeNeverRewrittenInPlace) {
    SettingsStore store;
    store.open(file);
    store.setInt("SAVE_REVIEW", 1);
    const std::string before = readFile(file);
    // A second name for the old file keeps seeing the old contents only if the new ones went to a new file.
    fs::create_hard_link(file, folder / "old");
    store.setInt("SAVE_REVIEW", 2);
    EXPECT_EQ(readFile(folder / "old"), before);
    // Without this check, a setter that wrote nothing at all would also leave the old name
    // unchanged and pass.
    EXPECT_NE(readFile(file), before);
}

TEST_F(SettingsStoreTest, ValuesOfAHandWrittenFileAreReadAndKeptOnTheNextWrite) {
    writeFile(file, R"({"SAVE_GID": "g-42", "count": 3, "ratio": 2.5, "list": [1, 2]})");
    SettingsStore store;
    store.open(file);
    EXPECT_EQ(store.getString("SAVE_GID"), "g-42");
    EXPECT_EQ(store.getInt("count"), 3);
    EXPECT_EQ(store.getDouble("ratio"), 2.5);
    // Changing one key rewrites the whole file, so the list, which this test reads through no
    // getter, has to be carried over with the rest.
    store.setInt("count", 4);
    const std::string saved = readFile(file);
    EXPECT_THAT(saved, HasSubstr("\"list\""));
    EXPECT_THAT(saved, HasSubstr("\"SAVE_GID\": \"g-42\""));
}

TEST_F(SettingsStoreTest, ADamagedFileIsSetAsideSaidOnceAndNeverOverwritten) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut off", R"({"SAVE_UID": "abc)"},
        {"not an object", "[1, 2, 3]"},
        {"trailing garbage", R"({"a": 1} x)"},
        {"empty", ""},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        // A damaged copy left by the previous case would make the store choose another name for
        // the next one, so each case starts with an empty folder.
        fs::remove_all(folder);
        fs::create_directory(folder);
        writeFile(file, damage.text);

        SettingsStore store;
        testing::internal::CaptureStderr();
        store.open(file);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, StartsWith(fmt::format("gloptrix: {}: damaged", file.string())));
        EXPECT_THAT(said, HasSubstr("settings.json.damaged"));
        // One line break means the whole complaint fits on one line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);

        // In the cut off case this key stands in the text with half a value; nothing of it may be
        // taken over.
        EXPECT_EQ(store.getString("SAVE_UID", "none"), "none");
        // Writing after the damage has to start a new settings.json and leave the bytes set aside
        // as they were.
        store.setInt("SAVE_LAGUAGE", 0);
        EXPECT_EQ(readFile(folder / "settings.json.damaged"), damage.text);
        SettingsStore reopened;
        reopened.open(file);
        EXPECT_EQ(reopened.getInt("SAVE_LAGUAGE", -1), 0);
    }
}

TEST_F(SettingsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    // Captured only to keep the expected complaints out of the test output; the text is not
    // checked.
    testing::internal::CaptureStderr();
    writeFile(file, "first");
    SettingsStore().open(file);
    writeFile(file, "second");
    SettingsStore().open(file);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(folder / "settings.json.damaged"), "first");
    EXPECT_EQ(readFile(folder / "settings.json.damaged-2"), "second");
}

TEST_F(SettingsStoreTest, AFolderThatCannotHoldTheFileIsAClearError) {
    // A plain file stands where the parent folder should be, so the folder can be neither used nor
    // created.
    writeFile(folder / "plain", "a file, not a folder");
    const fs::path impossible = folder / "plain" / "settings.json";
    SettingsStore store;
    try {
        store.open(impossible);
        FAIL() << "opened a store in a file";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr((folder / "plain").string()));
    }
}

TEST_F(SettingsStoreTest, AMissingFolderIsMadeAndAnUnboundStoreKeepsValuesInMemory) {
    SettingsStore store;
    store.setInt("SAVE_AD_RESET", 5);
    EXPECT_EQ(store.getInt("SAVE_AD_RESET"), 5);

    const fs::path deeper = folder / "home" / "settings.json";
    // Opening drops what was held in memory: the 5 set before is neither kept nor written to the
    // new path.
    store.open(deeper);
    EXPECT_EQ(store.getInt("SAVE_AD_RESET", -1), -1); // opening reads the file, which does not exist yet
    store.setInt("SAVE_AD_RESET", 6);
    EXPECT_TRUE(fs::exists(deeper));
}

// JSON has no form for NaN or infinity, so writing one would spoil the file for the next reader. A
// refused value leaves the key as it was: ratio keeps 1.5 and other is never created.
TEST_F(SettingsStoreTest, NonFiniteDoublesAreRefusedAndTheFileStaysReadable) {
    SettingsStore store;
    store.open(file);
    store.setDouble("ratio", 1.5);
    testing::internal::CaptureStderr();
    store.setDouble("ratio", std::numeric_limits<double>::quiet_NaN());
    store.setDouble("other", std::numeric_limits<double>::infinity());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("ratio"));
    SettingsStore reopened;
    reopened.open(file);
    EXPECT_EQ(reopened.getDouble("ratio"), 1.5);
    EXPECT_EQ(reopened.getDouble("other", -1.0), -1.0);
}

} // namespace
} // namespace engine
