// Text tables of a test's own: the resource root and the working folder both become a folder of the test's, so
// that the game's tables are not found.
#pragma once

#include "ScratchFolder.h"

#include "engine/Resources.h"
#include "engine/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// The resource root and the working folder belong to the whole process, so both are remembered and
// put back after each test. Write the tables before making a KZTextManager, since it reads its
// table on construction.
class TextFixture : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "res" / "Text");
        previousRoot = engine::Resources::root();
        previousFolder = std::filesystem::current_path();
        engine::Resources::setRoot(root.string());
        std::filesystem::current_path(root);
        engine::Resources::addSearchPath("res");
        engine::SettingsStore::shared().setInt("SAVE_LAGUAGE", 0);
    }

    void TearDown() override {
        engine::Resources::setRoot(previousRoot);
        std::filesystem::current_path(previousFolder);
    }

    void writeTable(const std::string& language, const std::string& json) const {
        std::ofstream(root / "res" / "Text" / (language + ".json")) << json;
    }

    // The folder is made again at once, because writeTable only opens a file and would silently
    // write nothing without it.
    void removeTables() const {
        std::filesystem::remove_all(root / "res" / "Text");
        std::filesystem::create_directories(root / "res" / "Text");
    }

    // Overlapping matches count too: "aa" is found twice in "aaa".
    static int countOf(const std::string& text, const std::string& part) {
        int count = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    ScratchFolder scratch{"services"};
    // Refers into `scratch`, which therefore has to be declared first.
    const std::filesystem::path& root = scratch.path();
    std::string previousRoot;
    std::filesystem::path previousFolder;
};
