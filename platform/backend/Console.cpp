/*
 * Runs each operator command to its end before returning. A command first checks its path and any
 * JSON, then opens the database if no earlier command did, and does its work in one transaction.
 * Store errors leave here as std::runtime_error with the same text.
 */
#include "backend/Console.h"

#include "backend/Json.h"
#include "backend/Path.h"
#include "backend/Store.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>

namespace backend {
namespace {

using namespace std::chrono_literals;

// An operator's command may wait this long for the games that share the database.
constexpr auto kBusyPatience = 5s;
constexpr auto kBusyRetryDelay = 20ms;

Path checkedPath(std::string_view text) {
    const Path path = Path::parse(text);
    if (path.keys().size() > kMaxPathKeys)
        throw std::runtime_error(fmt::format("bad path \"{}\": more than {} keys deep", text, kMaxPathKeys));
    for (const auto& key : path.keys())
        if (!isValidKey(key))
            throw std::runtime_error(fmt::format(
                "bad path \"{}\": the key \"{}\" is not 1 to 768 bytes of UTF-8 without / . # $ [ ] or control "
                "characters",
                text, key));
    return path;
}

// Runs the work in one transaction, trying again while the games hold the database.
void transact(Store& store, bool writing, const std::function<void()>& work) {
    try {
        // Each failed attempt is rolled back before the error goes on, so the next one begins a
        // fresh transaction. The work may run several times and must give the same result each
        // time.
        retryWhileBusy(kBusyPatience, kBusyRetryDelay, [&] {
            try {
                store.begin(writing);
                work();
                store.commit();
            } catch (const StoreError&) {
                store.rollback();
                throw;
            }
        });
    } catch (const StoreError& error) {
        throw std::runtime_error(error.what());
    }
}

} // namespace

Console::Console(std::string location, std::function<double()> clock, std::string seed)
    : place(std::move(location)), time(std::move(clock)), seedJson(std::move(seed)) {}

Console::~Console() = default;

// The store is kept after the first success, and creating matters only until then. If opening
// throws, store stays empty and the next command tries again.
Store& Console::opened(bool creating) {
    if (!store) {
        std::vector<Leaf> seed;
        try {
            if (creating)
                seed = stamped(seedLeaves(seedJson), storeTime(time));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("the seed for a new database is unusable: {}", error.what()));
        }
        try {
            store = openStore(place, creating ? OpenMode::CreateIfMissing : OpenMode::Existing, seed);
        } catch (const StoreError& error) {
            throw std::runtime_error(error.what());
        }
    }
    return *store;
}

std::string Console::get(std::string_view path) {
    const Path at = checkedPath(path);
    Store& database = opened(false);
    Snapshot node;
    transact(database, false, [&] { node = database.read(at); });
    return jsonOf(node);
}

void Console::set(std::string_view path, std::string_view json) {
    replace(path, json);
}

void Console::remove(std::string_view path) {
    replace(path, "null");
}

void Console::replace(std::string_view path, std::string_view json) {
    const Path at = checkedPath(path);
    auto leaves = leavesOfJson(json);
    for (const auto& leaf : leaves) {
        // leavesOfJson counts depth from the top of the JSON, so the path is added here: 3 path
        // keys and a leaf at a/b make 5.
        if (at.keys().size() + leaf.keys.size() > kMaxPathKeys)
            throw std::runtime_error(fmt::format("bad JSON: it goes more than {} keys deep", kMaxPathKeys));
        // At the root, the JSON 5 gives a leaf without keys and is refused, while null gives no
        // leaves and passes.
        if (at.keys().empty() && leaf.keys.empty())
            throw std::runtime_error("the root holds only children: give it an object");
    }
    // Without leaves this is a removal, which must not create a database.
    Store& database = opened(!leaves.empty());
    // Stamped once, outside the transaction, so a repeated attempt writes the same time.
    if (!database.keepsItsOwnTime())
        leaves = stamped(std::move(leaves), storeTime(time));
    transact(database, true, [&] { database.replace(at, leaves); });
}

} // namespace backend
