#include "backend/PostgresStore.h"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <openssl/evp.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace backend {
namespace {

using namespace std::chrono_literals;

// A server that is restarting is asked again this often; each attempt costs a connection on its side.
constexpr auto kReconnectInterval = 250ms;

// The types of the node table's rows, as server/schema.sql numbers them; a refusal comes as a row of its own.
enum class ValueType : int { Bool = 0, Integer = 1, Double = 2, Text = 3, ServerTime = 4, Refusal = -1 };

constexpr const char* kReadStatement = "gloptrix_read";
constexpr const char* kWriteStatement = "gloptrix_write";
constexpr const char* kReadText = "SELECT path, type, value FROM gloptrix.tree_read($1, $2, $3)";
constexpr const char* kWriteText = "SELECT gloptrix.tree_write($1, $2, $3, $4::jsonb)";
constexpr const char* kFollowStatement = "gloptrix_follow";
constexpr const char* kFollowText = "SELECT gloptrix.tree_follow($1::text[])";

// The server cues a channel for ten minutes after it was last followed; this renews them well before.
constexpr auto kFollowRenewal = std::chrono::minutes(4);

// A serialization failure or a deadlock: the whole transaction may be tried again.
constexpr std::string_view kRetryClass = "40";
// The server is shutting down or starting up: the connection goes, and another is made later.
constexpr std::string_view kShutdownClass = "57P";
// The server lacks room on its disk, memory or connections for now: the same work may be tried again later.
constexpr std::string_view kResourcesClass = "53";

// libpq's messages run over several lines; one is enough, and none of them holds the password.
std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    std::string line;
    for (const char c : text) {
        if (c == '\n')
            line += "; ";
        else if (c != '\t')
            line += c;
    }
    return line;
}

// The channel on which the server cues those who watch a path: 'b' for a write at or below it, 'e' for a write
// exactly at it. The md5 of the path keeps the name within the server's 63 bytes, as server/schema.sql does.
std::string channel(char kind, const std::vector<std::string>& keys, std::size_t count) {
    const std::string text = joinedKeys({keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count)});
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
    return fmt::format("{}{:02x}", kind, fmt::join(digest.begin(), digest.begin() + size, ""));
}

// A watcher of a node hears of writes at or below it, and of writes exactly at each node above it.
std::vector<std::string> channelsOf(const std::vector<std::string>& keys) {
    std::vector<std::string> names{channel('b', keys, keys.size())};
    for (std::size_t above = 0; above < keys.size(); ++above)
        names.push_back(channel('e', keys, above));
    return names;
}

std::string textOf(const Value& value, ValueType& type) {
    if (value.isServerTimestamp()) {
        type = ValueType::ServerTime;
        return {};
    }
    if (value.isBool()) {
        type = ValueType::Bool;
        return value.asBool() ? "true" : "false";
    }
    if (value.isInteger()) {
        type = ValueType::Integer;
        return std::to_string(value.asInteger());
    }
    if (value.isDouble()) {
        type = ValueType::Double;
        return fmt::format("{}", value.asDouble()); // the shortest text that reads back as the same double
    }
    if (value.isText()) {
        type = ValueType::Text;
        return value.asText();
    }
    throw std::logic_error("only plain values reach the store");
}

std::string leavesJson(const std::vector<Leaf>& leaves) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const auto& leaf : leaves) {
        if (leaf.value.isNull())
            continue;
        writer.StartArray();
        writer.StartArray();
        for (const auto& key : leaf.keys)
            writer.String(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.EndArray();
        ValueType type{};
        const std::string text = textOf(leaf.value, type);
        writer.Int(static_cast<int>(type));
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        writer.EndArray();
    }
    writer.EndArray();
    return {buffer.GetString(), buffer.GetSize()};
}

template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

} // namespace

class PostgresStore::Result {
public:
    explicit Result(PGresult* held) : result(held) {}
    ~Result() { PQclear(result); }
    Result(Result&& other) noexcept : result(std::exchange(other.result, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    Result& operator=(Result&&) = delete;

    bool ok() const {
        const auto status = PQresultStatus(result);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }
    int rows() const { return PQntuples(result); }
    std::string_view text(int row, int column) const {
        return {PQgetvalue(result, row, column), static_cast<std::size_t>(PQgetlength(result, row, column))};
    }
    std::string state() const {
        const char* code = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        return code ? code : "";
    }
    std::string message() const {
        const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        return primary ? primary : "";
    }

private:
    PGresult* result;
};

void PostgresStore::Closer::operator()(pg_conn* opened) const {
    PQfinish(opened);
}

PostgresStore::PostgresStore(std::string location, Caller who) : address(std::move(location)), caller(std::move(who)) {
    if (!connect()) {
        const std::string reason = connection ? oneLine(PQerrorMessage(connection.get())) : "out of memory";
        connection.reset();
        throw StoreError(StoreError::Kind::Broken, fmt::format("{} cannot be reached: {}", shownName, reason));
    }
    checkTree();
    prepare();
}

PostgresStore::~PostgresStore() = default;

bool PostgresStore::connect() {
    connection.reset(PQconnectdb(address.c_str()));
    if (!connected())
        return false;
    // The server's notices and its word that it is shutting down are not the player's business: a lost connection
    // is made again, and anything that fails says so itself.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    return true;
}

void PostgresStore::prepare() {
    for (const auto& [statement, text] : {std::pair{kReadStatement, kReadText}, std::pair{kWriteStatement, kWriteText},
                                          std::pair{kFollowStatement, kFollowText}}) {
        Result prepared(PQprepare(connection.get(), statement, text, 0, nullptr));
        if (!prepared.ok())
            fail(prepared, "preparing a statement");
    }
}

// The login must reach the tree's functions: a database without them was never given server/schema.sql, and a login
// in neither group may not use them.
void PostgresStore::checkTree() {
    Result found = run("SELECT to_regnamespace('gloptrix') IS NOT NULL AND EXISTS (SELECT FROM pg_proc WHERE proname = "
                       "'tree_write' AND pronamespace = to_regnamespace('gloptrix'))");
    if (!found.ok())
        fail(found, "looking for the tree");
    if (found.text(0, 0) != "t")
        throw StoreError(StoreError::Kind::Broken,
                         fmt::format("{} holds no Gloptrix tree: apply server/schema.sql to it first", shownName));
    Result allowed = run("SELECT has_function_privilege('gloptrix.tree_write(text, text, text, jsonb)', 'EXECUTE')");
    if (!allowed.ok() || allowed.text(0, 0) != "t")
        throw StoreError(StoreError::Kind::Broken,
                         fmt::format("{} does not let this login use the tree: make it a member of gloptrix_player "
                                     "or gloptrix_operator",
                                     shownName));
}

bool PostgresStore::reconnect() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextAttempt)
        return false;
    nextAttempt = now + kReconnectInterval;
    if (!connect()) {
        connection.reset();
        return false;
    }
    prepare();
    listenAgain();
    return true;
}

// A new connection listens on nothing and may have missed any change: it listens again and cues every watched node.
void PostgresStore::listenAgain() {
    working = committed;
    channels.clear();
    for (const auto& [keys, count] : committed) {
        for (const auto& name : channelsOf(keys))
            channels[name].insert(keys);
        waitingCues.insert(keys);
    }
    std::vector<std::string> names;
    for (const auto& entry : channels) {
        Result listening = run(fmt::format("LISTEN {}", entry.first).c_str());
        if (!listening.ok())
            fail(listening, "listening");
        names.push_back(entry.first);
    }
    tellFollowed(names);
    ++mark;
}

bool PostgresStore::connected() const {
    return connection && PQstatus(connection.get()) == CONNECTION_OK;
}

void PostgresStore::outOfReach() const {
    throw StoreError(StoreError::Kind::Busy, fmt::format("{} is out of reach", shownName));
}

PostgresStore::Result PostgresStore::run(const char* sql) {
    if (!connection)
        outOfReach();
    return Result(PQexec(connection.get(), sql));
}

PostgresStore::Result PostgresStore::call(const char* statement, const std::vector<std::string>& parameters) {
    if (!connection)
        outOfReach();
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats(parameters.size(), 0);
    for (const auto& parameter : parameters) {
        values.push_back(parameter.c_str());
        lengths.push_back(static_cast<int>(parameter.size()));
    }
    return Result(PQexecPrepared(connection.get(), statement, static_cast<int>(parameters.size()), values.data(),
                                 lengths.data(), formats.data(), 0));
}

void PostgresStore::fail(const Result& result, const std::string& doing) {
    const std::string state = result.state();
    if (!connected() || state.starts_with(kShutdownClass)) {
        connection.reset();
        outOfReach();
    }
    if (state.starts_with(kRetryClass))
        throw StoreError(StoreError::Kind::Busy, fmt::format("{} is busy", shownName));
    const std::string message = result.message();
    if (state.starts_with(kResourcesClass))
        throw StoreError(StoreError::Kind::Full,
                         fmt::format("{} has no room for now ({}); the changes wait for room", shownName, message));
    throw StoreError(StoreError::Kind::Broken,
                     fmt::format("{}: {} failed ({})", shownName, doing,
                                 message.empty() ? oneLine(PQerrorMessage(connection.get())) : message));
}

void PostgresStore::begin(bool) {
    if (!connected() && !reconnect())
        outOfReach();
    Result begun = run("BEGIN");
    if (!begun.ok())
        fail(begun, "beginning a transaction");
    if (!channels.empty() && std::chrono::steady_clock::now() - lastFollowed > kFollowRenewal) {
        std::vector<std::string> names;
        for (const auto& entry : channels)
            names.push_back(entry.first);
        tellFollowed(names);
    }
}

void PostgresStore::tellFollowed(const std::vector<std::string>& names) {
    if (names.empty())
        return;
    // The names are a letter and hexadecimal digits, which an array's text needs no quotes for.
    Result told = call(kFollowStatement, {fmt::format("{{{}}}", fmt::join(names, ","))});
    if (!told.ok())
        fail(told, "listening");
    lastFollowed = std::chrono::steady_clock::now();
}

void PostgresStore::commit() {
    Result done = run("COMMIT");
    if (!done.ok())
        fail(done, "committing");
    // A change that came between the first read of a new watch and its LISTEN taking effect was never cued.
    for (const auto& [keys, count] : working)
        if (!committed.contains(keys))
            waitingCues.insert(keys);
    committed = working;
    handedCues.clear();
    // Committed whatever this finds: a connection lost now is made again by the next transaction.
    hearNotifications();
}

void PostgresStore::rollback() noexcept {
    if (connected() && PQtransactionStatus(connection.get()) != PQTRANS_IDLE)
        PQclear(PQexec(connection.get(), "ROLLBACK"));
    // The server forgets the transaction's LISTEN and UNLISTEN, and so does this side.
    working = committed;
    channels.clear();
    for (const auto& [keys, count] : committed)
        for (const auto& name : channelsOf(keys))
            channels[name].insert(keys);
    waitingCues.merge(handedCues);
    handedCues.clear();
}

Snapshot PostgresStore::read(const Path& path) {
    const std::string at = path.text();
    Result rows = call(kReadStatement, {caller.deviceSecret, caller.accountSecret, at});
    if (!rows.ok())
        fail(rows, "reading");
    const std::size_t skipped = at.empty() ? 0 : at.size() + 1;
    std::vector<Leaf> leaves;
    for (int row = 0; row < rows.rows(); ++row) {
        const auto type = numberOf<int>(rows.text(row, 1));
        if (type == static_cast<int>(ValueType::Refusal))
            throw StoreError(StoreError::Kind::Refused,
                             fmt::format("{} refuses to let this player read {}", shownName, at.empty() ? "/" : at));
        const std::string_view full = rows.text(row, 0);
        const std::string_view text = rows.text(row, 2);
        Value value;
        if (type == static_cast<int>(ValueType::Bool))
            value = Value(text == "true");
        else if (const auto whole = numberOf<std::int64_t>(text); type == static_cast<int>(ValueType::Integer) && whole)
            value = Value(static_cast<long long>(*whole));
        else if (const auto real = numberOf<double>(text); type == static_cast<int>(ValueType::Double) && real)
            value = Value(*real);
        else if (type == static_cast<int>(ValueType::Text))
            value = Value(std::string(text));
        else
            throw StoreError(StoreError::Kind::Broken,
                             fmt::format("{} is damaged: a value of unknown type", shownName));
        leaves.push_back(
            {Path::parse(full.size() > skipped ? full.substr(skipped) : std::string_view()).keys(), std::move(value)});
    }
    return assemble(path.key(), std::move(leaves));
}

void PostgresStore::replace(const Path& path, const std::vector<Leaf>& leaves) {
    const std::string at = path.text();
    Result written = call(kWriteStatement, {caller.deviceSecret, caller.accountSecret, at, leavesJson(leaves)});
    if (!written.ok())
        fail(written, "writing");
    if (written.text(0, 0) != "t")
        throw StoreError(StoreError::Kind::Refused,
                         fmt::format("{} refuses to let this player write {}", shownName, at.empty() ? "/" : at));
}

bool PostgresStore::hearNotifications() {
    if (!connection)
        return false;
    if (PQconsumeInput(connection.get()) == 0) {
        connection.reset();
        return false;
    }
    while (PGnotify* notification = PQnotifies(connection.get())) {
        if (const auto found = channels.find(notification->relname); found != channels.end()) {
            waitingCues.insert(found->second.begin(), found->second.end());
            ++mark;
        }
        PQfreemem(notification);
    }
    return true;
}

std::uint64_t PostgresStore::changeMark() {
    if (!connected() && !reconnect())
        outOfReach();
    if (!hearNotifications())
        outOfReach();
    return mark;
}

void PostgresStore::listen(const std::vector<std::string>& keys, bool on) {
    std::vector<std::string> added;
    for (const auto& name : channelsOf(keys)) {
        auto& followers = channels[name];
        const bool wasHeard = !followers.empty();
        if (on)
            followers.insert(keys);
        else
            followers.erase(keys);
        if (wasHeard == !followers.empty())
            continue;
        Result done = run(fmt::format("{} {}", on ? "LISTEN" : "UNLISTEN", name).c_str());
        if (!done.ok())
            fail(done, "listening");
        if (followers.empty())
            channels.erase(name);
        else
            added.push_back(name);
    }
    tellFollowed(added);
}

void PostgresStore::follow(const Path& path) {
    if (++working[path.keys()] == 1)
        listen(path.keys(), true);
}

void PostgresStore::unfollow(const Path& path) {
    const auto found = working.find(path.keys());
    if (found == working.end() || --found->second > 0)
        return;
    working.erase(found);
    listen(path.keys(), false);
}

std::optional<std::vector<Path>> PostgresStore::cued() {
    if (!hearNotifications())
        outOfReach();
    std::vector<Path> paths;
    for (const auto& keys : waitingCues) {
        Path path;
        for (const auto& key : keys)
            path = path.child(key);
        paths.push_back(std::move(path));
    }
    handedCues.merge(waitingCues);
    waitingCues.clear();
    return paths;
}

} // namespace backend
