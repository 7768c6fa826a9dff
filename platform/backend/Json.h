// Subtrees as JSON text, for the operator's console and the seed of a new database.
// An array is an object keyed 0, 1, ...; null and empty objects hold nothing; {".sv":"timestamp"} is the store's time.
#pragma once

#include "backend/Snapshot.h"
#include "backend/Store.h"

#include <string>
#include <string_view>
#include <vector>

namespace backend {

// Every key and value is checked: anything the tree would refuse fails with a std::runtime_error of one clear line.
std::vector<Leaf> leavesOfJson(std::string_view json);

// The leaves of a new database's seed: an object, or nothing for an empty text.
std::vector<Leaf> seedLeaves(std::string_view json);

// Compact JSON: an object for a node with children, null for one that does not exist. Doubles keep every bit.
std::string jsonOf(const Snapshot& snapshot);

} // namespace backend
