// The measurements made on the real programs, run as children of the bench: the driver makes the late board's home
// and times a returning player's start, and the windowed game is minimised to see what it costs in the background.
#pragma once

#include "Measure.h"

#include "Scenes/MenuScene.h"
#include "State/Limits.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

// The late board: every row open and holding a couple of objects (60 in all), the three bottles open and each
// releasing by itself, the merge package that makes every grade merge by itself, and the three skills just used.
inline std::vector<std::string> lateBoardRecord() {
    constexpr int kRowsWithThree = 60 - 2 * kGradeCount;
    constexpr int kSkillLevel = 5;
    constexpr int kBottleLevel = 5;
    std::vector<std::string> record{
        "set Data/$uid/B/T/r 18", "set Data/$uid/B/T/l 50",    fmt::format("set Data/$uid/B/L/n {}", kGradeCount),
        "set Data/$uid/B/E/t 60", "set Data/$uid/B/I/p3 true", "set Data/$uid/B/G/g0 1000000000000"};
    for (int grade = 0; grade < kGradeCount; ++grade) {
        record.push_back(fmt::format("set Data/$uid/B/L/l{} 3", grade));
        record.push_back(fmt::format("set Data/$uid/B/L/o{} {}", grade, grade < kRowsWithThree ? 3 : 2));
    }
    for (int bottle = 1; bottle <= kBottleCount; ++bottle) {
        record.push_back(fmt::format("set Data/$uid/B/B/l{} {}", bottle, kBottleLevel));
        record.push_back(fmt::format("set Data/$uid/B/B/t{} {}", bottle, kBottleLevel));
        record.push_back(fmt::format("set Data/$uid/B/B/a{} true", bottle));
    }
    const auto now = static_cast<long long>(std::time(nullptr));
    for (int skill = 0; skill < kSkillCount; ++skill) {
        record.push_back(fmt::format("set Data/$uid/B/S/{} {}", skill, kSkillLevel));
        record.push_back(fmt::format("set Data/$uid/B/S/t{} {}", skill, now));
    }
    return record;
}

// A child program with its standard input and output on pipes, its errors in a file; ended by the destructor.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const fs::path& errors) {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            throw std::runtime_error("no pipes for a child program");
        started = Clock::now();
        process = fork();
        if (process == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            const int log = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (log >= 0)
                dup2(log, STDERR_FILENO);
            for (int end : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
                close(end);
            std::vector<char*> argv;
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        input = fdopen(toChild[1], "w");
        output = fdopen(fromChild[0], "r");
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Closing its input ends the driver as closing the window ends the game.
    ~Child() {
        if (input)
            std::fclose(input);
        if (output)
            std::fclose(output);
        if (process > 0)
            waitpid(process, nullptr, 0);
    }

    pid_t id() const { return process; }
    Clock::time_point startedAt() const { return started; }

    // One line of the driver's conversation; empty once the child has gone.
    std::string ask(const std::string& command) {
        std::fprintf(input, "%s\n", command.c_str());
        std::fflush(input);
        std::string line;
        for (int c = std::fgetc(output); c != EOF && c != '\n'; c = std::fgetc(output))
            line.push_back(static_cast<char>(c));
        return line;
    }

    void signal(int number) const { kill(process, number); }

private:
    pid_t process = -1;
    Clock::time_point started;
    std::FILE* input = nullptr;
    std::FILE* output = nullptr;
};

inline fs::path programBeside(const char* name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

inline void askOrFail(Child& driver, const std::string& command) {
    const std::string answer = driver.ask(command);
    if (answer.rfind("ok", 0) != 0)
        throw std::runtime_error(fmt::format("the driver answered \"{}\" to \"{}\"", answer, command));
}

// A home whose player has passed the title once and holds the late board; the driver is killed after the last
// change, so that what the game saves on leaving cannot overwrite it.
inline void makeLateBoardHome(const fs::path& home, const fs::path& errors) {
    Child driver({programBeside("gloptrix-drive").string(), "--home", home.string(), "--size", "540x960"}, errors);
    for (const char* command : {"wait 4", "tap Button_Start", "wait 1"})
        askOrFail(driver, command);
    for (const std::string& command : lateBoardRecord())
        askOrFail(driver, command);
    driver.ask("kill");
}

// Launch to a running board for the returning player of `home`, in seconds, the title's fade into the main scene
// included. The driver's clock moves only with its frames, so each of its waits is held to at least the real time it
// stands for: the title's fades and delays then take as long as in the window, and whatever the game computes on the
// way is added to them. The fade starts when the main scene becomes the running one, which is before its rows have
// loaded and the board runs; the figure is whichever ends later, the fade or the loading.
inline double startSeconds(const fs::path& home, const fs::path& errors) {
    static constexpr double kStep = 0.05;
    constexpr double kGiveUp = 30;
    Child driver({programBeside("gloptrix-drive").string(), "--home", home.string(), "--size", "540x960"}, errors);
    const auto launched = driver.startedAt();
    auto pacedWait = [&driver] {
        const auto sent = Clock::now();
        askOrFail(driver, fmt::format("wait {}", kStep));
        sleepSeconds(kStep - secondsSince(sent));
    };
    std::optional<double> sceneShown;
    while (driver.ask("shown Node_MainButton") != "ok true") {
        if (secondsSince(launched) > kGiveUp)
            throw std::runtime_error("the board did not show within 30 s");
        if (!sceneShown && driver.ask("shown Panel_Main") == "ok true")
            sceneShown = secondsSince(launched);
        pacedWait();
    }
    const double fadeOver = sceneShown.value_or(secondsSince(launched)) + MenuScene::kFadeSeconds;
    while (secondsSince(launched) < fadeOver)
        pacedWait();
    const double seconds = secondsSince(launched);
    driver.ask("kill");
    return seconds;
}

inline std::string firstLineOf(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string line;
    for (int c = std::fgetc(pipe); c != EOF && c != '\n'; c = std::fgetc(pipe))
        line.push_back(static_cast<char>(c));
    pclose(pipe);
    return line;
}

// The processor share of the windowed game while minimised, in percent of one core. The window is unmapped, which
// is what a desktop does to a minimised window and works also where no window manager runs, as under Xvfb.
inline double backgroundCpuPercent(const fs::path& home, const fs::path& errors, double seconds) {
    constexpr int kWindowWait = 20;
    constexpr double kToBoard = 6;
    constexpr double kSettle = 2;
    Child game({programBeside("gloptrix").string(), "--home", home.string(), "--size", "540x960"}, errors);
    // Bounded, since xdotool waits for ever for a window that never comes.
    const std::string window =
        firstLineOf(fmt::format("timeout {} xdotool search --sync --pid {} 2>/dev/null", kWindowWait, game.id()));
    if (window.empty()) {
        game.signal(SIGTERM);
        throw std::runtime_error("the game's window did not appear (is xdotool installed?)");
    }
    sleepSeconds(kToBoard);
    if (std::system(fmt::format("xdotool windowunmap {}", window).c_str()) != 0) {
        game.signal(SIGTERM);
        throw std::runtime_error("xdotool could not minimise the game's window");
    }
    sleepSeconds(kSettle);
    const double before = processorSeconds(game.id());
    const auto start = Clock::now();
    sleepSeconds(seconds);
    const double used = processorSeconds(game.id()) - before;
    const double elapsed = secondsSince(start);
    game.signal(SIGTERM);
    if (before < 0 || used < 0)
        throw std::runtime_error("the game ended while minimised");
    return 100.0 * used / elapsed;
}

} // namespace bench
