/*
 * Picks the store that a location names, and holds the work on trees that is the same for either
 * store. A tree is either a flat list of leaves or a nested Snapshot: assemble nests the leaves,
 * flatten lists them again, and changed uses both to apply one replacement to a snapshot without
 * reading the store.
 */
#include "backend/Store.h"

#include "backend/PostgresStore.h"
#include "backend/SqliteStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <span>
#include <thread>

namespace backend {

// The deadline is looked at only after a Busy failure, so the work runs at least once even with no
// patience, and a last try may start after the deadline. Each try runs the work from its
// beginning, so it must bear repeating.
void retryWhileBusy(std::chrono::milliseconds patience, std::chrono::milliseconds pause,
                    const std::function<void()>& work) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        try {
            work();
            return;
        } catch (const StoreError& error) {
            if (error.kind() != StoreError::Kind::Busy || std::chrono::steady_clock::now() > deadline)
                throw;
        }
        std::this_thread::sleep_for(pause);
    }
}

std::int64_t storeTime(const std::function<double()>& clock) {
    using namespace std::chrono;
    const double seconds = clock ? clock() : duration<double>(system_clock::now().time_since_epoch()).count();
    // Rounds down, also before the epoch: 1.2345 seconds give 1234, and -0.0005 give -1 where the
    // cast alone would give 0.
    return static_cast<std::int64_t>(std::floor(seconds * 1000));
}

std::vector<Leaf> stamped(std::vector<Leaf> leaves, std::int64_t milliseconds) {
    for (auto& leaf : leaves)
        if (leaf.value.isServerTimestamp())
            leaf.value = Value(milliseconds);
    return leaves;
}

Snapshot assemble(std::string key, std::vector<Leaf> leaves) {
    std::map<std::string, std::vector<Leaf>> below;
    for (auto& leaf : leaves) {
        // A leaf without keys is the node's own value and ends the work at once, dropping the
        // other leaves.
        if (leaf.keys.empty())
            return Snapshot(std::move(key), std::move(leaf.value));
        // The leaves a/b and a/c both join group a, as b and c, and the recursion builds that
        // child from them.
        std::string first = std::move(leaf.keys.front());
        leaf.keys.erase(leaf.keys.begin());
        below[std::move(first)].push_back(std::move(leaf));
    }
    std::vector<Snapshot> children;
    children.reserve(below.size());
    for (auto& [childKey, childLeaves] : below)
        children.push_back(assemble(childKey, std::move(childLeaves)));
    return Snapshot(std::move(key), std::move(children));
}

namespace {

void flatten(const Snapshot& node, std::vector<std::string>& keys, std::vector<Leaf>& leaves) {
    if (node.children().empty()) {
        if (node.exists())
            leaves.push_back({keys, node.value()});
        return;
    }
    for (const auto& child : node.children()) {
        keys.push_back(child.key());
        flatten(child, keys, leaves);
        keys.pop_back();
    }
}

// Whether the keys begin with all of the prefix.
bool startsWith(const std::vector<std::string>& keys, std::span<const std::string> prefix) {
    return keys.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), keys.begin());
}

} // namespace

// The change must lie at, above or below the node: the key arithmetic relies on one path beginning
// with the other.
Snapshot changed(const Snapshot& node, const Path& path, const Change& change) {
    const auto& at = path.keys();
    const auto& written = change.path.keys();
    std::vector<Leaf> leaves;
    if (change.path.contains(path)) {
        // Written at or above the node: what lands below it is all of it, and a value above it leaves nothing.
        const std::span<const std::string> below(at.begin() + static_cast<std::ptrdiff_t>(written.size()), at.end());
        // For a change at a and the node a/b, the leaf b/c becomes c.
        for (const auto& leaf : change.leaves) {
            if (startsWith(leaf.keys, below))
                leaves.push_back(
                    {{leaf.keys.begin() + static_cast<std::ptrdiff_t>(below.size()), leaf.keys.end()}, leaf.value});
            else if (startsWith(std::vector<std::string>(below.begin(), below.end()), leaf.keys))
                return Snapshot(path.key());
        }
        return assemble(path.key(), std::move(leaves));
    }
    // Written below the node: the rest of it stays, but for values on the way down to the written path.
    const std::vector<std::string> place(written.begin() + static_cast<std::ptrdiff_t>(at.size()), written.end());
    std::vector<std::string> keys;
    flatten(node, keys, leaves);
    // With the node at a and a change at a/x/y, place is x/y: leaves x/y/w and x go, z stays. A
    // value left at x would make assemble drop the new leaves below it.
    std::erase_if(leaves,
                  [&](const Leaf& leaf) { return startsWith(leaf.keys, place) || startsWith(place, leaf.keys); });
    for (const auto& leaf : change.leaves) {
        std::vector<std::string> full = place;
        full.insert(full.end(), leaf.keys.begin(), leaf.keys.end());
        leaves.push_back({std::move(full), leaf.value});
    }
    return assemble(path.key(), std::move(leaves));
}

bool isPostgresAddress(const std::string& location) {
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::unique_ptr<Store> openStore(const std::string& location, OpenMode mode, const std::vector<Leaf>& seed,
                                 const Caller& caller) {
    // SQLite would take an empty name for a scratch database and lose everything at the end.
    if (location.empty())
        throw StoreError(StoreError::Kind::Broken, "no database was named");
    // The mode and the seed matter only to a SQLite file.
    if (isPostgresAddress(location))
        return std::make_unique<PostgresStore>(location, caller);
    return std::make_unique<SqliteStore>(location, mode, seed);
}

} // namespace backend
