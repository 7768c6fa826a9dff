// A node and everything below it, as it stood at one moment.
// A node has either a value or children, and asking for a child that is not there gives a node that does not exist.
#pragma once

#include "backend/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace backend {

class Snapshot {
public:
    Snapshot() = default;
    explicit Snapshot(std::string key, Value value = {});

    // Sorts the children and leaves out those that do not exist.
    Snapshot(std::string key, std::vector<Snapshot> children);

    // The last key of the path that was read, also when nothing is there.
    const std::string& key() const { return name; }

    bool exists() const { return !leaf.isNull() || !branches.empty(); }

    // Null for a node that has children.
    const Value& value() const { return leaf; }

    // In key order.
    const std::vector<Snapshot>& children() const { return branches; }

    // The direct child of that key. A missing one has an empty key.
    const Snapshot& child(std::string_view key) const;
    bool hasChild(std::string_view key) const { return child(key).exists(); }

    bool operator==(const Snapshot&) const = default;

private:
    std::string name;
    Value leaf;
    std::vector<Snapshot> branches;
};

} // namespace backend
