// Plays the real game through gloptrix-drive in a home of its own, one command a line, and reads the answers.
#pragma once
#include "DrivenGame.h"
#include "ScratchFolder.h"

#include "State/TutorialStep.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

class DriveFixture : public ::testing::Test {
public:
    // The command that sets a part of the player's saved record, such as sets("L/o3", "2").
    static std::string sets(const std::string& path, const std::string& json) {
        return fmt::format("set Data/$uid/B/{} {}", path, json);
    }

    // An album of `count` entries, and rows 0 to count - 1 entered at `level` with `objects` objects each.
    static std::vector<std::string> enteredRows(int count, int level, int objects) {
        std::vector<std::string> record{sets("L/n", std::to_string(count))};
        for (int grade = 0; grade < count; ++grade) {
            record.push_back(sets(fmt::format("L/l{}", grade), std::to_string(level)));
            record.push_back(sets(fmt::format("L/o{}", grade), std::to_string(objects)));
        }
        return record;
    }

    // The JSON of an "ok JSON" answer ("null" for a bare "ok" or an error).
    static rapidjson::Document json(const std::string& answer) {
        rapidjson::Document document;
        document.Parse(answer.size() > 3 && answer.rfind("ok ", 0) == 0 ? answer.substr(3).c_str() : "null");
        return document;
    }

    // The number of an "ok JSON" answer, or -1 when it is no number.
    static double number(const std::string& answer) {
        const auto document = json(answer);
        return document.IsNumber() ? document.GetDouble() : -1.0;
    }

protected:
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
        const std::string command =
            fmt::format("{} {}/gloptrix-drive --home {} --now {} --seed {} --size {} <{} >{} 2>{}", environment,
                        GLOPTRIX_BUILD_DIR, (folder / "home").string(), now, seed, size, script.string(),
                        answers.string(), (folder / "errors.txt").string());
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

    // A conversation with the game in the fixture's home, for play that depends on what the screen shows.
    std::unique_ptr<DrivenGame> converse(const std::string& size = "1080x1920") const {
        return std::make_unique<DrivenGame>(folder / "home", seed, folder / "errors.txt", size, now);
    }

    // A player who has passed the title once, with these commands (parts of the record, mostly) run before the
    // next launch. Called again, it changes the same player's record.
    void makePlayerWith(const std::vector<std::string>& record) {
        std::vector<std::string> commands;
        if (!std::filesystem::exists(folder / "home"))
            commands = {"wait 4", "tap Button_Start", "wait 1"};
        commands.insert(commands.end(), record.begin(), record.end());
        commands.push_back("kill");
        for (const std::string& answer : drive(commands))
            ASSERT_EQ(answer.substr(0, 2), "ok") << answer;
    }

    // A player past the tutorial, every screen open to them: makePlayerWith, the tutorial's last step set first.
    void makeTutoredPlayerWith(std::vector<std::string> record) {
        record.insert(record.begin(), sets("T/r", std::to_string(TutorialStep::Last)));
        makePlayerWith(record);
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

    ScratchFolder scratch{"drive"};
    const std::filesystem::path& folder = scratch.path();
    // The seed of the game's random numbers in the runs of drive().
    int seed = 0;
    // Where the virtual clock of each run of drive() starts (Unix seconds).
    long long now = DrivenGame::kDriveStart;
};
