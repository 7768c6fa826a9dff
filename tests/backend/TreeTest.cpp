#include "Bench.h"

#include <bit>
#include <cmath>
#include <limits>

namespace {

using backend::App;
using backend::Error;
using backend::Path;
using backend::Snapshot;
using backend::Value;
using bench::optionsFor;
using bench::readNow;
using bench::writeNow;

class Tree : public bench::StoreTest {};

INSTANTIATE_TEST_SUITE_P(Stores, Tree, testing::ValuesIn(bench::storeBenches()), bench::benchName);

TEST_P(Tree, NumbersComeBackWithEveryBitAndWholeOnesAsIntegers) {
    struct Case {
        double written;
        bool readAsInteger;
    };
    const Case cases[] = {
        {0.1, false},
        {-2.5, false},
        {2.5e20, false}, // whole, but beyond the 64-bit range
        {1e300, false},
        {std::numeric_limits<double>::denorm_min(), false},
        {std::numeric_limits<double>::max(), false},
        {-0x1p63, true}, // the lowest 64-bit integer
        {0x1p63, false}, // one past the highest
        {3.0, true},
        {-40.0, true},
        {1e15, true},
    };
    App app(optionsFor(location));
    for (const auto& [written, readAsInteger] : cases) {
        ASSERT_EQ(writeNow(app, {"n"}, written), Error::None);
        const Value read = readNow(app, {"n"}).value();
        EXPECT_EQ(read.isInteger(), readAsInteger) << written;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.asDouble()), std::bit_cast<std::uint64_t>(written)) << written;
    }
    const std::int64_t extremes[] = {std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t written : extremes) {
        writeNow(app, {"n"}, written);
        EXPECT_EQ(readNow(app, {"n"}).value(), Value(written));
    }
}

TEST_P(Tree, KeepsTheTypeOfEachValue) {
    App app(optionsFor(location));
    const Value values[] = {true, false, 7, 2.5, "", "손님 ✓ text with / . # $ [ ] and\ttabs"};
    for (const auto& value : values) {
        writeNow(app, {"v"}, value);
        EXPECT_EQ(readNow(app, {"v"}).value(), value);
    }
}

TEST_P(Tree, RefusesNonFiniteNumbersBadKeysAndValuesAtTheRootWithoutWriting) {
    App app(optionsFor(location));
    writeNow(app, {"kept"}, 1);
    struct Case {
        Path path;
        Value value;
        Error error;
    };
    const Case cases[] = {
        {{"n"}, std::nan(""), Error::InvalidValue},
        {{"n"}, std::numeric_limits<double>::infinity(), Error::InvalidValue},
        {{"n"}, -std::numeric_limits<double>::infinity(), Error::InvalidValue},
        {{"t"}, std::string("zero\0byte", 9), Error::InvalidValue},
        {{"t"}, std::string("\xff"), Error::InvalidValue},
        {{"Name", "a/b"}, "split?", Error::InvalidPath},
        {{"Name", "a.b"}, "dotted", Error::InvalidPath},
        {{"Name", ""}, "empty", Error::InvalidPath},
        {{}, 1, Error::InvalidPath},
    };
    for (const auto& [path, value, error] : cases)
        EXPECT_EQ(writeNow(app, path, value), error) << path.text();
    const Snapshot root = readNow(app, {});
    ASSERT_EQ(root.children().size(), 1u);
    EXPECT_EQ(root.child("kept").value(), Value(1));

    Error readError = Error::None;
    app.database().read({"Name", "a/b"}, [&](Error error, const Snapshot&) { readError = error; });
    app.settle();
    EXPECT_EQ(readError, Error::InvalidPath);
}

TEST_P(Tree, AnswersComeInTheOrderOfTheRequestsAndNeverInsideTheCall) {
    App app(optionsFor(location));
    std::vector<std::string> answers;
    backend::Database& database = app.database();
    auto noteRead = [&answers](std::string name) {
        return [&answers, name](Error, const Snapshot& snapshot) {
            answers.push_back(name + "=" + (snapshot.exists() ? std::to_string(snapshot.value().asInteger()) : "-"));
        };
    };
    auto noteWrite = [&answers](std::string name) {
        return [&answers, name](Error error) { answers.push_back(name + (error == Error::None ? " ok" : " refused")); };
    };
    database.write({"a"}, 1, noteWrite("w1"));
    database.read({"a"}, noteRead("r1"));
    database.write({"a", "b/c"}, 5, noteWrite("bad"));
    database.write({"a"}, 2, noteWrite("w2"));
    database.read({"a"}, noteRead("r2"));
    database.remove({"a"}, noteWrite("rm"));
    database.read({"a"}, noteRead("r3"));
    EXPECT_TRUE(answers.empty());
    app.endTurn();
    database.write({"a"}, 3, noteWrite("next turn"));
    database.read({"a"}, noteRead("r4"));
    app.settle();
    const std::vector<std::string> expected = {"w1 ok", "r1=1", "bad refused",  "w2 ok", "r2=2",
                                               "rm ok", "r3=-", "next turn ok", "r4=3"};
    EXPECT_EQ(answers, expected);
}

TEST_P(Tree, ANodeHoldsEitherAValueOrChildren) {
    App app(optionsFor(location));
    writeNow(app, {"a"}, 1);
    writeNow(app, {"a", "b", "c"}, 2);
    EXPECT_EQ(readNow(app, {"a", "b", "c"}).value(), Value(2));
    EXPECT_TRUE(readNow(app, {"a"}).value().isNull()) << "the value on the way down gave way";

    writeNow(app, {"a", "d"}, 3);
    writeNow(app, {"a"}, "flat");
    EXPECT_EQ(readNow(app, {"a"}), Snapshot("a", "flat")) << "a value replaces the whole subtree";
    EXPECT_FALSE(readNow(app, {"a", "b", "c"}).exists());

    writeNow(app, {"x", "only"}, 1);
    app.database().remove({"x", "only"});
    EXPECT_FALSE(readNow(app, {"x"}).exists()) << "a node without children is gone";
}

TEST_P(Tree, ChildrenComeInKeyOrderAndSiblingsThatShareAPrefixStayApart) {
    App app(optionsFor(location));
    for (const char* key : {"n", "10", "9", "a", "a!", "a-b", "A", "201221_09:05:07_ABC123"})
        app.database().write({"CB", key}, key);
    app.database().write({"CB", "a", "inner"}, 1);
    app.database().write({"CBX"}, "sibling");
    const Snapshot list = readNow(app, {"CB"});
    std::vector<std::string> keys;
    for (const auto& child : list.children())
        keys.push_back(child.key());
    const std::vector<std::string> expected = {"9", "10", "201221_09:05:07_ABC123", "A", "a", "a!", "a-b", "n"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(list.child("a").child("inner").value(), Value(1));
    EXPECT_EQ(readNow(app, {"CBX"}).value(), Value("sibling"));
}

TEST_P(Tree, ATimestampIsTheStoresTimeInMillisecondsByTheClockItIsGiven) {
    if (!GetParam()->followsTheGivenClock())
        GTEST_SKIP() << "the server keeps its own time";
    auto options = optionsFor(location);
    double now = 1700000000.1234;
    options.clock = [&now] { return now; };
    App app(options);
    writeNow(app, {"Data", "ABC123", "B", "T", "st"}, Value::serverTimestamp());
    EXPECT_EQ(readNow(app, {"Data", "ABC123", "B", "T", "st"}).value(), Value(std::int64_t{1700000000123}));
    now += 60;
    writeNow(app, {"st"}, Value::serverTimestamp());
    EXPECT_EQ(readNow(app, {"st"}).value(), Value(std::int64_t{1700000060123}));
}

TEST_P(Tree, ANewDatabaseStartsFromTheSeedAndAnExistingOneIsNeverSeededAgain) {
    if (!GetParam()->seedsFromOptions())
        GTEST_SKIP() << "the schema seeds the server";
    auto options = optionsFor(location);
    options.seed = R"({"Server":{"U":{"b":false},"V":{"a":1}},"Comment":{"R":1}})";
    {
        App app(options);
        EXPECT_EQ(readNow(app, {"Server", "V", "a"}).value(), Value(1));
        writeNow(app, {"Server", "U", "b"}, true);
        app.database().remove({"Comment"});
    }
    App again(options);
    EXPECT_EQ(readNow(again, {"Server", "U", "b"}).value(), Value(true));
    EXPECT_FALSE(readNow(again, {"Comment"}).exists());
}

TEST_P(Tree, ASeedThatIsNoObjectIsNamedAndTheStoreUnused) {
    for (const char* seed : {"{\"Server\":", "\"text\"", "true"}) {
        auto options = optionsFor(location);
        options.seed = seed;
        testing::internal::CaptureStderr();
        {
            App app(options);
            EXPECT_EQ(writeNow(app, {"a"}, 1), Error::Unavailable) << seed;
        }
        EXPECT_NE(testing::internal::GetCapturedStderr().find("seed"), std::string::npos) << seed;
    }
}

TEST_P(Tree, AllWritesOfATurnAreSavedWhenTheAppLeavesWithoutSettling) {
    {
        App app(optionsFor(location));
        for (int index = 0; index < 50; ++index)
            app.database().write({"B", "G", "g" + std::to_string(index)}, index);
    }
    App again(optionsFor(location));
    EXPECT_EQ(readNow(again, {"B", "G"}).children().size(), 50u);
}

} // namespace
