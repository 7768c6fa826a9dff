/*
 * Puts the children in keyPrecedes order at construction, so that child can find one by binary
 * search; both must use the same ordering.
 */
#include "backend/Snapshot.h"

#include "backend/Path.h"

#include <algorithm>

namespace backend {

Snapshot::Snapshot(std::string key, Value value) : name(std::move(key)), leaf(std::move(value)) {}

Snapshot::Snapshot(std::string key, std::vector<Snapshot> children)
    : name(std::move(key)), branches(std::move(children)) {
    std::erase_if(branches, [](const Snapshot& branch) { return !branch.exists(); });
    std::ranges::sort(branches, keyPrecedes, &Snapshot::key);
}

const Snapshot& Snapshot::child(std::string_view key) const {
    // Static, so that the returned reference stays valid after the call.
    static const Snapshot missing;
    const auto found = std::ranges::lower_bound(branches, key, keyPrecedes, &Snapshot::key);
    return found != branches.end() && found->key() == key ? *found : missing;
}

} // namespace backend
