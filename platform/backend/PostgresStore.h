// The shared store: the tree on a PostgreSQL server that every player's game reaches, through the functions that
// server/schema.sql gives it, so that the server itself keeps each player to their own nodes. Timestamps are the
// server's, and LISTEN/NOTIFY cue the nodes that are watched; the server is told which channels are followed, so
// that it cues only those. A lost connection is made again, listened on again and
// its watched nodes cued; until then every transaction fails with Busy, so that requests wait in order.
#pragma once

#include "backend/Store.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct pg_conn;

namespace backend {

class PostgresStore final : public Store {
public:
    // Connects at once; a server out of reach, a refused login or a database without the tree fails with Broken.
    PostgresStore(std::string address, Caller caller);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    void begin(bool forWriting) override;
    void commit() override;
    void rollback() noexcept override;
    Snapshot read(const Path& path) override;
    void replace(const Path& path, const std::vector<Leaf>& leaves) override;
    std::uint64_t lastChange() override { return 0; }
    std::optional<std::vector<Change>> changesAfter(std::uint64_t) override { return std::nullopt; }
    std::uint64_t changeMark() override;
    const std::string& name() const override { return shownName; }
    bool keepsItsOwnTime() const override { return true; }
    void follow(const Path& path) override;
    void unfollow(const Path& path) override;
    std::optional<std::vector<Path>> cued() override;

private:
    class Result;
    struct Closer {
        void operator()(pg_conn* connection) const;
    };
    using Following = std::map<std::vector<std::string>, int>;

    bool connect();
    bool connected() const;
    // The server cannot be reached now; the work may be tried again later.
    [[noreturn]] void outOfReach() const;
    void prepare();
    bool reconnect();
    void checkTree();
    void listenAgain();
    Result run(const char* sql);
    Result call(const char* statement, const std::vector<std::string>& parameters);
    [[noreturn]] void fail(const Result& result, const std::string& doing);
    bool hearNotifications();
    void listen(const std::vector<std::string>& keys, bool on);
    void tellFollowed(const std::vector<std::string>& names);

    std::string address;
    Caller caller;
    std::string shownName = "the PostgreSQL database";
    std::unique_ptr<pg_conn, Closer> connection;
    std::chrono::steady_clock::time_point nextAttempt;
    std::chrono::steady_clock::time_point lastFollowed;

    // The followed nodes as the server knows them (committed) and as the open transaction leaves them (working).
    Following committed;
    Following working;
    // Which followed nodes each channel cues.
    std::map<std::string, std::set<std::vector<std::string>>> channels;
    std::set<std::vector<std::string>> waitingCues;
    std::set<std::vector<std::string>> handedCues;
    std::uint64_t mark = 0;
};

} // namespace backend
