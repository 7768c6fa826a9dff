// Plays the real game through gloptrix-drive in a home of its own, one command a line, and reads the answers.
#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloptrix-scenes-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the commands in the fixture's home and returns one answer per command. `environment` goes before the
    // program (a locale, for instance).
    std::vector<std::string> drive(const std::vector<std::string>& commands, const std::string& size = "1080x1920",
                                   const std::string& environment = {}) {
        const auto script = folder / "commands.txt";
        {
            std::ofstream out(script);
            for (const std::string& line : commands)
                out << line << '\n';
        }
        const auto answers = folder / "answers.txt";
        const std::string command = fmt::format(
            "{} {}/gloptrix-drive --home {} --now 1800000000 --size {} <{} >{} 2>{}", environment, GLOPTRIX_BUILD_DIR,
            (folder / "home").string(), size, script.string(), answers.string(), (folder / "errors.txt").string());
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::vector<std::string> lines;
        std::ifstream in(answers);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        EXPECT_EQ(lines.size(), commands.size()) << "answers: " << joined(lines);
        return lines;
    }

    // A new player's home that has signed in once, tapped Start and got an id, then was killed.
    void makePlayer() {
        const auto answers = drive({"wait 4", "tap Button_Start", "wait 1", "kill"});
        ASSERT_EQ(answers.front(), "ok");
    }

    static std::string joined(const std::vector<std::string>& lines) {
        std::ostringstream text;
        for (const std::string& line : lines)
            text << line << '\n';
        return text.str();
    }

    // How many board objects a tree answer shows.
    static int objectsIn(const std::string& tree) {
        int count = 0;
        for (std::size_t at = tree.find("\"name\":\"Object\""); at != std::string::npos;
             at = tree.find("\"name\":\"Object\"", at + 1))
            ++count;
        return count;
    }

    std::filesystem::path folder;
};
