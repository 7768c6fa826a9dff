#include "Bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace bench {
namespace {

class SqliteBench : public StoreBench {
public:
    std::string name() const override { return "Sqlite"; }
    std::string freshLocation(const std::filesystem::path& folder) const override {
        static std::atomic<int> count = 0;
        return (folder / fmt::format("tree-{}.db", ++count)).string();
    }
};

} // namespace

std::vector<const StoreBench*> storeBenches() {
    static const SqliteBench sqlite;
    return {&sqlite};
}

std::string benchName(const testing::TestParamInfo<const StoreBench*>& info) {
    return info.param->name();
}

ScratchFolder::ScratchFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        fmt::format("{}-{}-{}", test ? test->test_suite_name() : "bench", test ? test->name() : "", getpid());
    std::ranges::replace(name, '/', '_');
    folder = std::filesystem::temp_directory_path() / "gloptrix-backend-tests" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

backend::Options optionsFor(const std::string& location, const std::string& deviceSecret) {
    backend::Options options;
    options.location = location;
    options.deviceSecret = deviceSecret;
    options.accountSecret = "account secret";
    return options;
}

backend::Snapshot readNow(backend::App& app, const backend::Path& path) {
    backend::Snapshot result;
    bool answered = false;
    app.database().read(path, [&](backend::Error error, const backend::Snapshot& snapshot) {
        EXPECT_EQ(error, backend::Error::None) << path.text();
        result = snapshot;
        answered = true;
    });
    app.settle();
    EXPECT_TRUE(answered) << path.text();
    return result;
}

backend::Error writeNow(backend::App& app, const backend::Path& path, backend::Value value) {
    backend::Error result = backend::Error::Unavailable;
    bool answered = false;
    app.database().write(path, std::move(value), [&](backend::Error error) {
        result = error;
        answered = true;
    });
    app.settle();
    EXPECT_TRUE(answered) << path.text();
    return result;
}

} // namespace bench
