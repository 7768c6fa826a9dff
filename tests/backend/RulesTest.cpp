// The shared database's own rules, met with the one login that every player holds.
#include "Bench.h"

#include "backend/Console.h"
#include "backend/Identity.h"
#include "backend/Seed.h"
#include "backend/Store.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace {

using backend::App;
using backend::Error;
using backend::idOfSecret;
using backend::Path;
using backend::Snapshot;
using backend::Value;
using bench::readNow;
using bench::writeNow;

// A player's game: its device and account secrets, and the game id that it makes its own.
struct Player {
    std::string device;
    std::string account;
    std::string uid;

    std::string deviceId() const { return idOfSecret(device); }
    std::string accountId() const { return idOfSecret(account); }
};

const Player kAnna{"anna-device", "anna-account", "AAAAAA"};
const Player kBert{"bert-device", "bert-account", "BBBBBB"};
// Anna again, on a second device that holds her account.
const Player kAnnaElsewhere{"anna-tablet", "anna-account", "AAAAAA"};

// The base time as a game stamps it: seconds since 1970 by a clock that follows the server's, which runs here.
double baseTimeNow() {
    return static_cast<double>(std::time(nullptr)) + 0.25;
}

constexpr double kSecondsPerDay = 86400;

// A chat line of the given length, under the sender's id as the game writes it.
std::string chatLine(const Player& sender, std::size_t length) {
    std::string line = sender.uid + "1[guest] ";
    line.resize(length, 'z');
    return line;
}

class Rules : public testing::Test {
protected:
    void SetUp() override {
        if (bench::postgresCluster().empty())
            GTEST_SKIP() << "no PostgreSQL cluster was given in GLOPTRIX_TEST_POSTGRES";
        database = bench::newPostgresDatabase();
        backend::Console operatorConsole(bench::postgresAddress(database));
        operatorConsole.set("Server", R"({"U":{"b":false},"V":{"a":1},"C":{"a":true}})");
        operatorConsole.set("Comment", R"({"R":1})");
        operatorConsole.set("Gift",
                            R"({"All":{"g1":1},"Coupon":{"C_AB12":{"c":"AB12","t":1,"n":"Gift","t1":"01_000100"}}})");
        operatorConsole.set("Block/" + kBert.uid, R"({"n":3,"3":0.01})");
    }

    backend::Options optionsOf(const Player& player) const {
        auto options = bench::optionsFor(bench::postgresAddress(database, "test_player"), player.device);
        options.accountSecret = player.account;
        return options;
    }

    // The login chain's first writes: the game id pointed at by the device and the account, and the record marked.
    void settleIn(App& game, const Player& player) {
        ASSERT_EQ(writeNow(game, {"Token", player.deviceId()}, player.uid), Error::None);
        ASSERT_EQ(writeNow(game, {"GID", player.accountId()}, player.uid), Error::None);
        ASSERT_EQ(writeNow(game, {"Data", player.uid, "ID", "t"}, player.deviceId()), Error::None);
    }

    static Error readError(App& game, const Path& path) {
        Error result = Error::Unavailable;
        game.database().read(path, [&](Error error, const Snapshot&) { result = error; });
        game.settle();
        return result;
    }

    std::string database;
};

TEST_F(Rules, RefuseEveryHostileCallOfAPlayer) {
    App anna(optionsOf(kAnna));
    settleIn(anna, kAnna);
    ASSERT_EQ(writeNow(anna, {"Name", "anna"}, kAnna.uid), Error::None);
    App bert(optionsOf(kBert));
    settleIn(bert, kBert);

    struct Case {
        const char* what;
        Path path;
        Value value;
    };
    const Case writes[] = {
        {"the maintenance stop", {"Server", "U", "b"}, true},
        {"the notices", {"Comment", "R"}, 2},
        {"a gift to everybody", {"Gift", "All", "g2"}, 1},
        {"a coupon", {"Gift", "Coupon", "C_AB12", "t1"}, "01_999999"},
        {"another device's token", {"Token", kAnna.deviceId()}, kBert.uid},
        {"his token at a taken id", {"Token", kBert.deviceId()}, kAnna.uid},
        {"his account at a taken id", {"GID", kBert.accountId()}, kAnna.uid},
        {"another's record", {"Data", kAnna.uid, "B", "T", "l"}, 99},
        {"another's device mark", {"Data", kAnna.uid, "ID", "t"}, kBert.deviceId()},
        {"his own mark for another device", {"Data", kBert.uid, "ID", "t"}, kAnna.deviceId()},
        {"his whole record at once", {"Data", kBert.uid}, 1},
        {"a name that is taken", {"Name", "anna"}, kBert.uid},
        {"a name for another's id", {"Name", "carl"}, kAnna.uid},
        {"a removal of another's name", {"Name", "anna"}, Value()},
        {"another's rename history", {"Name_History", kAnna.uid, "0"}, "anna"},
        {"a chat line in another's name", {"Chat", "J_1"}, kAnna.uid + "1[anna] hello"},
        {"a chat line far longer than anybody types", {"Chat", "J_1"}, chatLine(kBert, 20 << 20)},
        {"his own ban level", {"Block", kBert.uid, "n"}, 0},
        {"the start of his ban long ago", {"Block", kBert.uid, "3"}, 1},
        {"the start of his ban days ago", {"Block", kBert.uid, "3"}, baseTimeNow() - 2 * kSecondsPerDay},
        {"the start of his ban in a year", {"Block", kBert.uid, "3"}, baseTimeNow() + 365 * kSecondsPerDay},
        {"another's ban", {"Block", kAnna.uid, "3"}, 1.0},
        {"another's score", {"Leaderboards", "main", kAnna.accountId(), "s"}, 999},
        {"a currency error for another", {"Error", "Gold", "1_" + kAnna.uid + "_1"}, "0_1_2"},
        {"a node of no one's", {"Spam"}, 1},
        // Last, since each of these would cost him his own id.
        {"his token at the start of another's id", {"Token", kBert.deviceId()}, "A"},
        {"his account at the start of another's id", {"GID", kBert.accountId()}, "AAA"},
        {"his token at a text that is no id", {"Token", kBert.deviceId()}, "bbbbbb"},
    };
    for (const auto& write : writes)
        EXPECT_EQ(writeNow(bert, write.path, write.value), Error::Refused) << write.what;

    const Path reads[] = {
        {},
        {"Gift"},
        {"Gift", "Coupon"},
        {"Token", kAnna.deviceId()},
        {"GID", kAnna.accountId()},
        {"Data", kAnna.uid, "B"},
        {"Data", kAnna.uid, "ID", "t"},
        {"Block", kAnna.uid},
        {"Name"},
        {"Error"},
    };
    for (const auto& path : reads)
        EXPECT_EQ(readError(bert, path), Error::Refused) << path.text();

    // Of another's record he learns only that the id is taken.
    EXPECT_EQ(readNow(bert, {"Data", kAnna.uid}), Snapshot(kAnna.uid, true));
    EXPECT_FALSE(readNow(bert, {"Data", "CCCCCC"}).exists());

    App operatorView(bench::optionsFor(bench::postgresAddress(database)));
    EXPECT_EQ(readNow(operatorView, {"Name", "anna"}).value(), Value(kAnna.uid));
    EXPECT_EQ(readNow(operatorView, {"Token", kAnna.deviceId()}).value(), Value(kAnna.uid));
    EXPECT_EQ(readNow(operatorView, {"Block", kBert.uid}),
              Snapshot(kBert.uid, std::vector<Snapshot>{Snapshot("3", 0.01), Snapshot("n", 3)}));
    EXPECT_FALSE(readNow(operatorView, {"Chat"}).exists());
    EXPECT_FALSE(readNow(operatorView, {"Data", kAnna.uid, "B"}).exists());
}

TEST_F(Rules, LetAPlayerDoWhatTheGameDoesAndRefuseTheSecondTime) {
    App bert(optionsOf(kBert));
    settleIn(bert, kBert);
    // Stamped by a game whose clock is a little behind the server's, a little while before it arrives.
    const double banStart = baseTimeNow() - 90;
    struct Case {
        const char* what;
        Path path;
        Value value;
        Error first;
        Error again;
    };
    const Case cases[] = {
        {"his record", {"Data", kBert.uid, "B", "T", "l"}, 5, Error::None, Error::None},
        {"his device's details", {"Data", kBert.uid, "ID", "v"}, "1.0", Error::None, Error::None},
        {"a free name", {"Name", "bert"}, kBert.uid, Error::None, Error::None},
        {"his rename history", {"Name_History", kBert.uid, "0"}, "guest", Error::None, Error::None},
        {"a chat line of his own", {"Chat", "J_1"}, kBert.uid + "2[bert] hello", Error::None, Error::None},
        {"a long pasted chat line", {"Chat", "J_2"}, chatLine(kBert, 65536), Error::None, Error::None},
        {"his score", {"Leaderboards", "main", kBert.accountId(), "s"}, 40, Error::None, Error::None},
        {"the start of his ban", {"Block", kBert.uid, "3"}, banStart, Error::None, Error::Refused},
        {"the date of that start", {"Block", kBert.uid, "3_Date"}, "2026.12.29 10:00:00", Error::None, Error::Refused},
        {"a currency error", {"Error", "Gold", "1_" + kBert.uid + "_1"}, "0_1_2", Error::None, Error::Refused},
    };
    for (const auto& write : cases) {
        EXPECT_EQ(writeNow(bert, write.path, write.value), write.first) << write.what;
        EXPECT_EQ(writeNow(bert, write.path, write.value), write.again) << write.what << ", again";
    }
    EXPECT_EQ(readNow(bert, {"Gift", "Coupon", "C_AB12", "c"}).value(), Value("AB12"));
    EXPECT_TRUE(readNow(bert, {"Gift", "All"}).hasChild("g1"));
    EXPECT_EQ(readNow(bert, {"Block", kBert.uid, "3"}).value(), Value(banStart));
    // His own name he may give up, and another may then claim it.
    EXPECT_EQ(writeNow(bert, {"Name", "bert"}, Value()), Error::None);
    App anna(optionsOf(kAnna));
    settleIn(anna, kAnna);
    EXPECT_EQ(writeNow(anna, {"Name", "bert"}, kAnna.uid), Error::None);
}

// A pointer at a piece of another's id, left from before such pointers were refused, lends none of that id.
TEST_F(Rules, AChatLineMustBeginWithTheWholeIdOfItsSender) {
    App anna(optionsOf(kAnna));
    settleIn(anna, kAnna);
    App bert(optionsOf(kBert));
    settleIn(bert, kBert);
    backend::Console(bench::postgresAddress(database)).set("Token/" + kBert.deviceId(), "\"A\"");
    for (const std::string& line : {kAnna.uid + "1[anna] hello", std::string("A1[anna] hello")})
        EXPECT_EQ(writeNow(bert, {"Chat", "J_1"}, line), Error::Refused) << line;
    EXPECT_EQ(writeNow(bert, {"Chat", "J_1"}, kBert.uid + "1[bert] hello"), Error::None) << "through his account";
    EXPECT_EQ(readNow(anna, {"Chat", "J_1"}).value(), Value(kBert.uid + "1[bert] hello"));
}

TEST_F(Rules, ARefusedWriteCostsOnlyItselfAndTheRestOfItsTurnCommits) {
    App bert(optionsOf(kBert));
    settleIn(bert, kBert);
    std::vector<Error> answers;
    for (const auto& [path, value] : std::vector<std::pair<Path, Value>>{
             {{"Data", kBert.uid, "B", "G", "g0"}, 100},
             {{"Server", "V", "a"}, 0},
             {{"Data", kBert.uid, "B", "G", "g1"}, 200},
         })
        bert.database().write(path, value, [&](Error error) { answers.push_back(error); });
    bert.settle();
    EXPECT_EQ(answers, (std::vector<Error>{Error::None, Error::Refused, Error::None}));
    EXPECT_EQ(readNow(bert, {"Data", kBert.uid, "B", "G"}).children().size(), 2u);
}

TEST_F(Rules, ADeviceDisplacedWhileOfflineDoesNotOverwriteTheNewerRecord) {
    App phone(optionsOf(kAnna));
    settleIn(phone, kAnna);
    ASSERT_EQ(writeNow(phone, {"Data", kAnna.uid, "B", "T", "l"}, 3), Error::None);
    phone.setOnline(false);
    std::vector<Error> late;
    phone.database().write({"Data", kAnna.uid, "B", "T", "l"}, 4, [&](Error error) { late.push_back(error); });
    phone.database().write({"Data", kAnna.uid, "B", "T", "st"}, Value::serverTimestamp(),
                           [&](Error error) { late.push_back(error); });

    // The tablet holds her account: it finds her id through it, points its own token there and takes the record.
    App tablet(optionsOf(kAnnaElsewhere));
    EXPECT_EQ(readNow(tablet, {"GID", kAnna.accountId()}).value(), Value(kAnna.uid));
    ASSERT_EQ(writeNow(tablet, {"Token", kAnnaElsewhere.deviceId()}, kAnna.uid), Error::None);
    ASSERT_EQ(writeNow(tablet, {"Data", kAnna.uid, "ID", "t"}, kAnnaElsewhere.deviceId()), Error::None);
    ASSERT_EQ(writeNow(tablet, {"Data", kAnna.uid, "B", "T", "l"}, 9), Error::None);

    phone.setOnline(true);
    phone.settle();
    EXPECT_EQ(late, (std::vector<Error>{Error::Refused, Error::None}));
    EXPECT_EQ(readNow(tablet, {"Data", kAnna.uid, "B", "T", "l"}).value(), Value(9));
}

TEST_F(Rules, CannotBeGoneAroundThroughTheTablesOrTheInnerFunctions) {
    const std::string player = bench::postgresAddress(database, "test_player");
    const std::string own = fmt::format("'{}', '{}'", kBert.device, kBert.account);
    struct Case {
        std::string sql;
        const char* answer; // null: refused with an error
    };
    const Case cases[] = {
        {"SELECT count(*) FROM gloptrix.node", nullptr},
        {"INSERT INTO gloptrix.node VALUES ('Server/U/b', 0, 'true')", nullptr},
        {"UPDATE gloptrix.node SET value = 'true' WHERE path = 'Server/U/b'", nullptr},
        {"DELETE FROM gloptrix.node", nullptr},
        {"SELECT gloptrix.owns('a', 'b', 'c')", nullptr},
        {"SELECT gloptrix.write_right(NULL, NULL, '{Server,U,b}', false, true, 0::smallint, 'true', false)", nullptr},
        {"SET ROLE gloptrix_operator", nullptr},
        {"CREATE TABLE gloptrix.extra (a int)", nullptr},
        {"SELECT gloptrix.tree_write('', '', 'Server/U/b', '[[[], 0, \"true\"]]')", "f"},
        // The id in place of the secret proves nothing: the id of the id is nobody's.
        {fmt::format("SELECT gloptrix.tree_write('{}', '', 'Token/{}', '[[[], 3, \"BBBBBB\"]]')", kBert.deviceId(),
                     kBert.deviceId()),
         "f"},
        {fmt::format("SELECT gloptrix.tree_write({}, 'Data/BBBBBB/B', '[[[\"a/b\"], 3, \"x\"]]')", own), "f"},
        {fmt::format("SELECT gloptrix.tree_write({}, 'Data/BBBBBB/B/T/l', '[[[], 1, \"1.5\"]]')", own), "f"},
        {fmt::format("SELECT gloptrix.tree_write({}, 'Data/BBBBBB/B/T/l', '[[[], 2, \"Infinity\"]]')", own), "f"},
        {fmt::format("SELECT gloptrix.tree_write({}, 'Data/BBBBBB/B/T/l', '{{\"a\": 1}}')", own), "f"},
        {fmt::format("SELECT gloptrix.tree_write({}, 'Data/BBBBBB/../../Server', '[[[], 1, \"1\"]]')", own), "f"},
        {"SELECT type FROM gloptrix.tree_read('', '', 'Gift/Coupon')", "-1"},
    };
    for (const auto& [sql, answer] : cases) {
        const auto output = bench::psql(player, sql);
        if (!answer)
            EXPECT_FALSE(output) << sql << " answered " << output.value_or("");
        else
            EXPECT_EQ(output.value_or("(error)"), std::string(answer) + "\n") << sql;
    }
    EXPECT_EQ(
        bench::psql(bench::postgresAddress(database), "SELECT value FROM gloptrix.node WHERE path = 'Server/U/b'"),
        "false\n");
}

TEST_F(Rules, AServerThatCannotServeIsNamedInOneLineWithoutThePassword) {
    const std::string bare = bench::newPostgresDatabase();
    bench::psql(bench::postgresAddress(bare), "DROP SCHEMA gloptrix CASCADE");
    struct Case {
        std::string address;
        const char* said;
    };
    const Case cases[] = {
        {"postgresql://test_player:hunter2@127.0.0.1:1/gloptrix", "cannot be reached"},
        {bench::postgresAddress("no_such_database", "test_player"), "cannot be reached"},
        {bench::postgresAddress(bare, "test_player"), "apply server/schema.sql"},
        {bench::postgresAddress(database, "test_stranger"), "gloptrix_player"},
    };
    for (const auto& [address, said] : cases) {
        try {
            backend::openStore(address, backend::OpenMode::Existing);
            ADD_FAILURE() << address << " opened";
        } catch (const backend::StoreError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.kind(), backend::StoreError::Kind::Broken);
            EXPECT_NE(message.find(said), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
        }
    }
    // The game's requests then end with Unavailable, and standard error says why once.
    testing::internal::CaptureStderr();
    {
        App game(bench::optionsFor(cases[0].address));
        EXPECT_EQ(writeNow(game, {"Chat", "J_1"}, "hello"), Error::Unavailable);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the PostgreSQL database cannot be reached"), std::string::npos) << said;
    EXPECT_EQ(said.find("hunter2"), std::string::npos) << said;
}

TEST_F(Rules, TheSchemaAppliesTwiceAndSeedsWhatTheProgramsWouldSeed) {
    const std::string fresh = "gloptrix_schema_" + std::to_string(getpid());
    const auto admin = bench::postgresAddress("postgres");
    ASSERT_TRUE(bench::psql(admin, "DROP DATABASE IF EXISTS " + fresh));
    ASSERT_TRUE(bench::psql(admin, "CREATE DATABASE " + fresh));
    const auto schema = (std::filesystem::path(GLOPTRIX_SOURCE_DIR) / "server" / "schema.sql").string();
    const std::string apply = fmt::format("psql -X -q -v ON_ERROR_STOP=1 -d '{}' -f '{}' >/dev/null 2>&1",
                                          bench::postgresAddress(fresh), schema);
    ASSERT_EQ(std::system(apply.c_str()), 0);
    backend::Console(bench::postgresAddress(fresh)).set("Server/V/a", "7");
    ASSERT_EQ(std::system(apply.c_str()), 0) << "applied again";

    bench::ScratchFolder folder;
    const auto file = (folder.path() / "seeded.db").string();
    backend::Console seeded(file, {}, backend::readSeed(std::filesystem::path(GLOPTRIX_SOURCE_DIR) / "build"));
    seeded.set("Server/V/a", "7");
    backend::Console shared(bench::postgresAddress(fresh));
    EXPECT_EQ(shared.get(""), seeded.get(""));
    bench::psql(admin, fmt::format("DROP DATABASE {} WITH (FORCE)", fresh));
}

} // namespace
