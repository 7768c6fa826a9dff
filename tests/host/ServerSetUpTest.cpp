// The operator's way from an empty PostgreSQL server to two players chatting, followed on a cluster of the test's
// own: a certificate made with openssl, TLS with a password the only way in from the network, the tree and the
// logins, then two games in homes of their own that take the password from ~/.pgpass and check the server against
// ~/.postgresql/root.crt. Where the server listens and how the system runs it are the machine's own.
#include "CommandRun.h"
#include "DrivenGame.h"
#include "ScratchFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// With the two characters that ~/.pgpass escapes.
constexpr const char* kPlayerPassword = "players:pass\\word-1";
constexpr const char* kOperatorPassword = "operators\\pass:word-2";
// The record's tutorial step past which every screen is open, so that the chat is there at once.
constexpr int kTutorialDone = 18;
constexpr int kAttempts = 40;

class ServerSetUp : public ::testing::Test {
protected:
    void SetUp() override {
        if (runCommand("ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1").status != 0)
            GTEST_SKIP() << "PostgreSQL's server programs are not installed";
        // The cluster outlives the shell that starts it: this test stops it.
        const CommandRun started = inRepository("source scripts/postgres-test-cluster.sh >&2 && trap - EXIT && "
                                                "echo \"$GLOPTRIX_TEST_POSTGRES_DATA ${GLOPTRIX_TEST_POSTGRES##*:}\"");
        std::istringstream words(started.output.substr(started.output.rfind('\n', started.output.size() - 2) + 1));
        words >> data >> port;
        ASSERT_EQ(started.status, 0) << started.output;
        ASSERT_FALSE(port.empty()) << started.output;
        fs::create_directories(player);
    }

    void TearDown() override {
        if (!data.empty())
            inRepository("GLOPTRIX_TEST_POSTGRES_DATA='" + data + "' scripts/postgres-test-cluster.sh stop");
    }

    // Runs the commands with bash in the repository's folder, as the operator pastes them; standard error is kept
    // with the output. DATA is the cluster's folder, ADMIN its administrator's address, PORT its port, and HOME the
    // player's home folder.
    CommandRun inRepository(const std::string& commands) const {
        const fs::path script = scratch.path() / "step.sh";
        std::ofstream(script) << fmt::format("DATA='{}' ADMIN='postgresql://gloptrix_admin@127.0.0.1:{}' PORT='{}' "
                                             "HOME='{}'\n{}\n",
                                             data, port, port, player.string(), commands);
        return runCommand(fmt::format("cd '{}' && bash '{}' 2>&1", GLOPTRIX_SOURCE_DIR, script.string()));
    }

    void step(const std::string& commands) const {
        const CommandRun run = inRepository("set -e\n" + commands);
        ASSERT_EQ(run.status, 0) << commands << "\n" << run.output;
    }

    std::string address(const std::string& login, const std::string& host = "localhost") const {
        return fmt::format("postgresql://{}@{}:{}/gloptrix?sslmode=verify-full", login, host, port);
    }

    // A game in its own home on the shared server, the operator's login beside it for get and set.
    std::unique_ptr<DrivenGame> game(const std::string& name, unsigned seed) const {
        return std::make_unique<DrivenGame>(
            scratch.path() / name, seed, scratch.path() / "errors.txt", "540x960", DrivenGame::kDriveStart,
            std::vector<std::string>{"--db", address("player"), "--operator-db", address("ops")});
    }

    ScratchFolder scratch{"host"};
    fs::path player = scratch.path() / "player";
    std::string data;
    std::string port;
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The operating notes' line that asks for the player's password and adds it to ~/.pgpass, for the login and the port.
std::string passwordLineFor(const std::string& login, const std::string& port) {
    std::ifstream notes(fs::path(GLOPTRIX_SOURCE_DIR) / "docs" / "operating.md");
    std::string line;
    while (std::getline(notes, line))
        if (line.starts_with("read -rsp 'The player password: '")) {
            replaceAll(line, "player", login);
            replaceAll(line, ":5432:", ":" + port + ":");
            return line;
        }
    return "false";
}

// Asks each command in turn and expects every answer to be "ok".
void play(DrivenGame& game, const std::vector<std::string>& commands) {
    for (const std::string& command : commands)
        ASSERT_EQ(game.ask(command).value_or("gone"), "ok") << command;
}

// Waits in the game until the chat list's line at the index ends with the text, and answers what it showed last.
std::string lineAfterWaiting(DrivenGame& game, int index, const std::string& text) {
    std::string shown;
    for (int attempt = 0; attempt < kAttempts && !shown.ends_with(text + "\""); ++attempt) {
        game.ask("wait 0.25");
        shown = game.ask(fmt::format("text ScrollView/Text_{}", index)).value_or("gone");
    }
    return shown;
}

TEST_F(ServerSetUp, FromAnEmptyServerTwoPlayersChatOverAVerifiedConnection) {
    // The certificate, named for the host that the players reach.
    ASSERT_NO_FATAL_FAILURE(step(R"sh(HOST=localhost
openssl req -x509 -newkey rsa:3072 -noenc -days 3650 -subj "/CN=$HOST" -addext "subjectAltName=DNS:$HOST" \
    -keyout "$DATA/server.key" -out "$DATA/server.crt"
chown "$(stat -c %u "$DATA")" "$DATA/server.key" "$DATA/server.crt"
chmod 600 "$DATA/server.key")sh"));
    // TLS and a password for every login from the network; the administrator keeps its own way in.
    ASSERT_NO_FATAL_FAILURE(step(R"sh(cat >>"$DATA/postgresql.conf" <<EOF
ssl = on
ssl_cert_file = '$DATA/server.crt'
ssl_key_file = '$DATA/server.key'
EOF
cat >"$DATA/pg_hba.conf" <<'EOF'
local all all trust
host all gloptrix_admin 127.0.0.1/32 trust
hostssl gloptrix all 0.0.0.0/0 scram-sha-256
hostssl gloptrix all ::/0 scram-sha-256
EOF
GLOPTRIX_TEST_POSTGRES_DATA="$DATA" scripts/postgres-test-cluster.sh restart)sh"));
    // The database, its tree and the logins; psql's \password asks at a terminal, so the passwords are set here.
    ASSERT_NO_FATAL_FAILURE(step(fmt::format(
        R"sh(createdb --maintenance-db="$ADMIN/postgres" gloptrix
psql -v ON_ERROR_STOP=1 -d "$ADMIN/gloptrix" <server/schema.sql
psql -v ON_ERROR_STOP=1 -d "$ADMIN/gloptrix" -c 'CREATE ROLE player LOGIN IN ROLE gloptrix_player' -c 'CREATE ROLE ops LOGIN IN ROLE gloptrix_operator' -c "ALTER ROLE player SET log_statement = 'none'"
psql -v ON_ERROR_STOP=1 -d "$ADMIN/gloptrix" -c "ALTER ROLE player PASSWORD '{}'" -c "ALTER ROLE ops PASSWORD '{}'")sh",
        kPlayerPassword, kOperatorPassword)));
    // The player's machine: the certificate where libpq looks for it, and both passwords in ~/.pgpass, typed as the
    // notes ask for them.
    ASSERT_NO_FATAL_FAILURE(step(fmt::format(R"sh(HOST=localhost
mkdir -p ~/.postgresql && cp "$DATA/server.crt" ~/.postgresql/root.crt
{{ {}; }} <<<'{}'
{{ {}; }} <<<'{}'
chmod 600 ~/.pgpass)sh",
                                             passwordLineFor("player", port), kPlayerPassword,
                                             passwordLineFor("ops", port), kOperatorPassword)));

    const auto overTls = [&](const std::string& connection) {
        return inRepository(
            fmt::format("psql -X -Atc 'SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()' '{}'", connection));
    };
    EXPECT_EQ(overTls(address("player")).output, "t\n") << "the player login reaches the server over verified TLS";
    EXPECT_NE(overTls(address("player", "127.0.0.1")).status, 0) << "a name that the certificate does not hold";
    EXPECT_NE(overTls(fmt::format("postgresql://player@localhost:{}/gloptrix?sslmode=disable", port)).status, 0)
        << "no way in without TLS";

    ASSERT_EQ(setenv("HOME", player.c_str(), 1), 0);
    const std::vector<std::string> signUp{"wait 4", "tap Button_Start", "wait 1",
                                          fmt::format("set Data/$uid/B/T/r {}", kTutorialDone)};
    const std::vector<std::string> openTheChat{"wait 6", "tap Button_First", "wait 0.5", "tap Button_Help_Close"};
    for (const auto& [name, seed] : {std::pair{"lab-a", 1u}, std::pair{"lab-b", 2u}}) {
        auto first = game(name, seed);
        play(*first, signUp);
        EXPECT_EQ(first->close(), 0);
    }
    auto a = game("lab-a", 1);
    auto b = game("lab-b", 2);
    play(*a, openTheChat);
    play(*b, openTheChat);

    // Each list holds the lines in the order they came: the first from A, then B's answer.
    play(*a, {"tap Panel_On/TextField", "type Hello from lab A", "tap Button_Show_Full"});
    const std::string heard = lineAfterWaiting(*b, 0, "] Hello from lab A");
    EXPECT_TRUE(heard.ends_with("] Hello from lab A\"")) << heard;
    play(*b, {"tap Panel_On/TextField", "type Hello back from lab B", "tap Button_Show_Full"});
    const std::string answered = lineAfterWaiting(*a, 1, "] Hello back from lab B");
    EXPECT_TRUE(answered.ends_with("] Hello back from lab B\"")) << answered;
    EXPECT_EQ(a->close(), 0);
    EXPECT_EQ(b->close(), 0);
}

} // namespace
