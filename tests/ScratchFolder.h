// A folder of the running test's own below the system's temporary folder: emptied when made, removed afterwards.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // Below gloptrix-<area>-tests/, named after the test and the process, so that tests run side by side keep apart.
    explicit ScratchFolder(const std::string& area) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            fmt::format("{}-{}-{}", test ? test->test_suite_name() : area, test ? test->name() : "", ::getpid());
        std::ranges::replace(name, '/', '_');
        folder = std::filesystem::temp_directory_path() / fmt::format("gloptrix-{}-tests", area) / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};
