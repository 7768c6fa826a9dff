/*
 * Runs the Console against each kind of store and checks what it keeps, prints and refuses. Trees
 * go in as JSON and come back as JSON with their keys in order, and an App on the same database
 * must read the same values. The tests of refusals look at the database afterwards too, since an
 * error must leave no trace.
 */
#include "Bench.h"

#include "backend/Console.h"
#include "backend/Store.h"

namespace {

using backend::App;
using backend::Console;
using backend::Value;
using bench::optionsFor;
using bench::readNow;

class Consoles : public bench::StoreTest {};

INSTANTIATE_TEST_SUITE_P(Stores, Consoles, testing::ValuesIn(bench::storeBenches()), bench::benchName);

TEST_P(Consoles, SetAndGetTreesInJson) {
    // The clock counts seconds and stamps are in milliseconds, so this one is stored as
    // 1767000000500; the half second shows that fractions survive.
    double now = 1767000000.5;
    Console console(location, [&now] { return now; });
    // The leading slash is allowed and names the same node as "Server" below. The empty t1 is a
    // value and must come back, unlike a null.
    console.set("/Server", R"({"U":{"b":false,"t0":"Back soon","t1":"","t2":"손님"},"V":{"a":4},"C":{"a":true}})");
    console.set("Gift/Coupon/C_7/t1", R"("01_000150")");
    // An array is kept as children named by their index, so the first element is read at
    // Comment/Data/0.
    console.set("Comment/Data", R"([{"s":"5Hello","u":"-"}])");
    console.set("Block/ABC123", R"({"n":3,"3":0.01,"stamp":{".sv":"timestamp"}})");
    // 2.5e20 is beyond a 64-bit integer, which ends near 9.2e18, so it stays a floating-point
    // number and prints with ".0"; 40.0 prints as 40, like the integer.
    console.set("Ledger", R"({"g0":2.5e20,"g1":40,"g2":40.0,"g3":0.1})");

    EXPECT_EQ(console.get("Server"),
              R"({"C":{"a":true},"U":{"b":false,"t0":"Back soon","t1":"","t2":"손님"},"V":{"a":4}})");
    EXPECT_EQ(console.get("Gift/Coupon/C_7"), R"({"t1":"01_000150"})");
    EXPECT_EQ(console.get("Comment/Data/0/s"), R"("5Hello")");
    if (GetParam()->followsTheGivenClock()) {
        EXPECT_EQ(console.get("Block/ABC123"), R"({"3":0.01,"n":3,"stamp":1767000000500})");
    } else {
        // The server's own clock, which is this machine's.
        App reader(optionsFor(location));
        const auto stamp = readNow(reader, {"Block", "ABC123", "stamp"}).value();
        // The exact stamp is unknown here, so anything within a minute of this machine's time will
        // do.
        EXPECT_NEAR(static_cast<double>(stamp.asInteger()), backend::storeTime({}), 60000.0);
    }
    EXPECT_EQ(console.get("Ledger"), R"({"g0":250000000000000000000.0,"g1":40,"g2":40,"g3":0.1})");
    EXPECT_EQ(console.get("Nobody/here"), "null");

    // Setting null deletes the node just as remove does, which leaves only C and V below Server.
    console.set("Server/U", "null");
    console.remove("Block");
    EXPECT_EQ(console.get("Server"), R"({"C":{"a":true},"V":{"a":4}})");
    EXPECT_EQ(console.get("Block"), "null");

    App game(optionsFor(location));
    EXPECT_EQ(readNow(game, {"Ledger", "g0"}).value(), Value(2.5e20));
    EXPECT_EQ(readNow(game, {"Comment", "Data", "0", "u"}).value(), Value("-"));
}

TEST_P(Consoles, RefuseBadPathsAndBadJsonWithAClearLineAndChangeNothing) {
    Console console(location);
    console.set("Server/U/b", "false");
    const std::string before = console.get("");
    struct Case {
        const char* path;
        const char* json;
        const char* said;
    };
    // The third text is a piece that the message must contain. 1e400 is well-formed JSON but
    // exceeds the largest double, about 1.8e308. Where an object has a good first key and a bad
    // second one, the good one must not be written either.
    const Case cases[] = {
        {"Server//b", "true", "bad path \"Server//b\""},
        {"Server/U/b/", "true", "bad path"},
        {"Name/a.b", "\"ABC123\"", "the key \"a.b\""},
        {"Server/U/b", "tru", "bad JSON at character"},
        {"Server/U/b", "true false", "bad JSON"},
        {"Server/U/b", "NaN", "bad JSON"},
        {"Server/U/b", "1e400", "bad JSON"},
        {"Server/U", R"({"b":true,"t.0":"x"})", "bad JSON at t.0"},
        {"Server/U", R"({"b":true,"b":false})", "appears twice"},
        {"Server/U", R"({"t0":"nul\u0000byte"})", "zero bytes"},
        {"", "true", "the root holds only children"},
    };
    for (const auto& [path, json, said] : cases) {
        try {
            console.set(path, json);
            ADD_FAILURE() << path << " " << json << " was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(said), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(console.get("a//b"), std::runtime_error);
    EXPECT_THROW(console.remove("Server/$"), std::runtime_error);
    // The empty path is the root, so this compares the whole tree.
    EXPECT_EQ(console.get(""), before);
}

TEST_P(Consoles, CreateADatabaseOnlyToSetAndSeedIt) {
    if (!GetParam()->seedsFromOptions())
        GTEST_SKIP() << "the schema creates and seeds the server";
    // Has to come before the writer, while there is no file. The seed found at the end also shows
    // that neither refused call created a database, as only a new one is seeded.
    Console reader(location);
    EXPECT_THROW(reader.get("Server"), std::runtime_error);
    EXPECT_THROW(reader.remove("Server"), std::runtime_error);

    Console writer(location, {}, R"({"Server":{"V":{"a":1}}})");
    writer.set("Comment/R", "1");
    EXPECT_EQ(writer.get(""), R"({"Comment":{"R":1},"Server":{"V":{"a":1}}})");
}

} // namespace
