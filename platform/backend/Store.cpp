#include "backend/Store.h"

#include "backend/SqliteStore.h"

#include <chrono>
#include <cmath>
#include <map>

namespace backend {

std::int64_t storeTime(const std::function<double()>& clock) {
    using namespace std::chrono;
    const double seconds = clock ? clock() : duration<double>(system_clock::now().time_since_epoch()).count();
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
        if (leaf.keys.empty())
            return Snapshot(std::move(key), std::move(leaf.value));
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

std::unique_ptr<Store> openStore(const std::string& location, OpenMode mode, const std::vector<Leaf>& seed) {
    // SQLite would take an empty name for a scratch database and lose everything at the end.
    if (location.empty())
        throw StoreError(StoreError::Kind::Broken, "no database was named");
    if (location.starts_with("postgresql://") || location.starts_with("postgres://"))
        // The address is not repeated: it may hold a password.
        throw StoreError(StoreError::Kind::Broken, "this build keeps the tree in SQLite files only, not in PostgreSQL");
    return std::make_unique<SqliteStore>(location, mode, seed);
}

} // namespace backend
