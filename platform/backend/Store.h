// The storage under the tree: a connection to one database that reads subtrees and replaces them inside transactions,
// keeping a numbered log of the replacements so that other connections can follow each change. It is used by one
// thread at a time. Every failure is a StoreError whose text names the database.
#pragma once

#include "backend/Path.h"
#include "backend/Snapshot.h"
#include "backend/Value.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

// One value of a subtree, at its keys below the subtree's root (none for the root itself).
struct Leaf {
    std::vector<std::string> keys;
    Value value;

    bool operator==(const Leaf&) const = default;
};

// One replacement as it was made: the path and the leaves put there.
struct Change {
    std::uint64_t number;
    Path path;
    std::vector<Leaf> leaves;
};

class StoreError : public std::runtime_error {
public:
    enum class Kind {
        Busy,    // another connection holds the database for now; the same work may be tried again
        Full,    // the database has no room for the work now (a full disk); it may be tried again once there is
        Broken,  // the database cannot be used: damaged, not ours, read-only or gone
        Refused, // the database's rules do not let this caller do that; nothing changed and the transaction goes on
    };

    StoreError(Kind kind, const std::string& message) : std::runtime_error(message), errorKind(kind) {}

    Kind kind() const { return errorKind; }

private:
    Kind errorKind;
};

class Store {
public:
    virtual ~Store() = default;

    // A write transaction holds the database for itself from the start, so its work cannot meet Busy halfway.
    virtual void begin(bool forWriting) = 0;
    virtual void commit() = 0;

    // Never fails: a transaction that cannot be rolled back has not begun.
    virtual void rollback() noexcept = 0;

    // The node at the path with everything below it, as this connection sees it now.
    virtual Snapshot read(const Path& path) = 0;

    // Puts the leaves in place of whatever was at or below the path; no leaves removes the node. A value that stood
    // on the way down to the path is dropped, since a node holds either a value or children. Every replacement is
    // kept as a numbered change, for the listeners of other connections.
    virtual void replace(const Path& path, const std::vector<Leaf>& leaves) = 0;

    // The number of the latest change.
    virtual std::uint64_t lastChange() = 0;

    // The changes numbered above the given one, in order; none when some of them are no longer kept.
    virtual std::optional<std::vector<Change>> changesAfter(std::uint64_t number) = 0;

    // Changes whenever another connection has committed; the same after this connection's own commits. Cheaper to
    // ask than lastChange.
    virtual std::uint64_t changeMark() = 0;

    // The database as its owner knows it, for messages.
    virtual const std::string& name() const = 0;

    // Whether the store puts down its own clock's time for a server timestamp, rather than being given the time.
    virtual bool keepsItsOwnTime() const { return false; }

    // A store that cues its followers itself, rather than through its log of changes: follow and unfollow say which
    // nodes are watched (as many times as they are watched), within a transaction, and cued hands over, once, each
    // followed node that may have changed since, in a transaction. A cued node that rolls back is cued again.
    // None means that the log is to be read instead.
    virtual void follow(const Path&) {}
    virtual void unfollow(const Path&) {}
    virtual std::optional<std::vector<Path>> cued() { return std::nullopt; }
};

// Who opens the store, where the database itself tells players apart: the secrets whose hashes are the ids of the
// device and of the account. Empty for nobody.
struct Caller {
    std::string deviceSecret;
    std::string accountSecret;
};

enum class OpenMode {
    Existing,        // a database that is not there is an error
    CreateIfMissing, // a new database starts with the seed
};

// Runs the work, and again after `pause` each time it meets a busy database, until `patience` has passed. Any other
// failure, and a busy one after that, goes to the caller.
void retryWhileBusy(std::chrono::milliseconds patience, std::chrono::milliseconds pause,
                    const std::function<void()>& work);

// The time as the store writes it: whole milliseconds since 1970, from seconds by the given clock or the system's.
std::int64_t storeTime(const std::function<double()>& clock);

// The leaves with each server timestamp replaced by the time.
std::vector<Leaf> stamped(std::vector<Leaf> leaves, std::int64_t milliseconds);

// The snapshot of a node from the leaves below it, in any order.
Snapshot assemble(std::string key, std::vector<Leaf> leaves);

// The node at the path, which stood as given, once the change has been made.
Snapshot changed(const Snapshot& node, const Path& path, const Change& change);

// A SQLite file, or a postgresql:// address (whose server was given its tree and seed by server/schema.sql, so that
// the seed and the mode are for files only). A database that is damaged, read-only, out of reach or not ours fails
// with Broken, in one line that never holds the address, and is left exactly as it was.
std::unique_ptr<Store> openStore(const std::string& location, OpenMode mode, const std::vector<Leaf>& seed = {},
                                 const Caller& caller = {});

// Whether the location is a PostgreSQL address rather than a file.
bool isPostgresAddress(const std::string& location);

} // namespace backend
