// What the backend's tests share: fresh databases of each kind of store, and small synchronous helpers around the
// asynchronous App. A test that takes a StoreBench runs against every kind that the build can reach.
#pragma once

#include "ScratchFolder.h"

#include "backend/App.h"
#include "backend/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class StoreBench {
public:
    virtual ~StoreBench() = default;
    virtual std::string name() const = 0;
    // A database that no test has used; folder is the test's own scratch folder. Its login may do anything.
    virtual std::string freshLocation(const std::filesystem::path& folder) const = 0;

    // The shared store takes its seed from its schema, its timestamps from the server's clock, and rereads a watched
    // node when cued, so that a listener may hear only the latest of quick changes.
    virtual bool seedsFromOptions() const { return true; }
    virtual bool followsTheGivenClock() const { return true; }
    virtual bool hearsEveryChange() const { return true; }

    // Whether this run can reach the kind of store; the tests of one it cannot reach are skipped.
    virtual bool available() const { return true; }
};

// The PostgreSQL cluster that GLOPTRIX_TEST_POSTGRES names (postgresql://ADMIN@HOST:PORT), or empty without one.
std::string postgresCluster();

// A new database on that cluster, with server/schema.sql applied but an empty tree; its name, and its address for
// the given login (the administrator when empty). The logins test_player (a player) and test_stranger (in neither
// group) are there.
std::string newPostgresDatabase();
std::string postgresAddress(const std::string& database, const std::string& login = {});

// Runs SQL through psql as the administrator or the login; the output's rows, or nullopt when it failed.
std::optional<std::string> psql(const std::string& address, const std::string& sql);

std::vector<const StoreBench*> storeBenches();

// The backend tests' scratch folders, below gloptrix-backend-tests/.
class ScratchFolder : public ::ScratchFolder {
public:
    ScratchFolder() : ::ScratchFolder("backend") {}
};

backend::Options optionsFor(const std::string& location, const std::string& deviceSecret = "device secret");

// Reads and waits for the answer.
backend::Snapshot readNow(backend::App& app, const backend::Path& path);

// Writes and waits for the answer.
backend::Error writeNow(backend::App& app, const backend::Path& path, backend::Value value);

class HeardValues : public backend::ValueListener {
public:
    void OnValueChanged(const backend::Snapshot& snapshot) override { heard.push_back(snapshot); }
    void OnCancelled(backend::Error error) override { cancelled.push_back(error); }

    std::vector<backend::Snapshot> heard;
    std::vector<backend::Error> cancelled;
};

// A store test: one fresh database of the bench's kind.
class StoreTest : public testing::TestWithParam<const StoreBench*> {
protected:
    void SetUp() override {
        if (!GetParam()->available())
            GTEST_SKIP() << "no PostgreSQL cluster was given in GLOPTRIX_TEST_POSTGRES";
    }

    std::string newLocation() const { return GetParam()->freshLocation(scratch.path()); }

    ScratchFolder scratch;
    std::string location = GetParam()->available() ? newLocation() : std::string();
};

std::string benchName(const testing::TestParamInfo<const StoreBench*>& info);

} // namespace bench
