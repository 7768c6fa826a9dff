// One running gloptrix-drive on a home, talked to a line at a time through pipes, as a player at the keyboard would
// type commands. It can also be handed a batch without waiting for the answers and then be killed with SIGKILL at
// a moment of the caller's choosing, which is how the kill test catches the game in the middle of its work.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class DriveSession {
public:
    // Starts the program on `home` with the game's random numbers fixed by `seed`. Its standard error goes to
    // `errors`, so that a sanitizer's report survives the process.
    DriveSession(const std::filesystem::path& home, unsigned seed, const std::filesystem::path& errors,
                 const std::string& size = "1080x1920");
    ~DriveSession();
    DriveSession(const DriveSession&) = delete;
    DriveSession& operator=(const DriveSession&) = delete;

    // Sends one command and returns its answer line, or nothing once the program has gone (crashed, killed or
    // ended), or when it gives no answer within the time limit.
    std::optional<std::string> ask(const std::string& command);

    // Sends commands without reading their answers.
    void send(const std::vector<std::string>& commands);

    // Ends the process at once with SIGKILL and reaps it.
    void killHard();

    // Closes the input, as closing the window does, and returns the exit status (-1 when it did not exit by
    // itself within the time limit and had to be killed).
    int close();

    bool running() const { return child > 0; }

private:
    std::optional<std::string> readLine(std::chrono::seconds limit);
    void reap(bool force);

    pid_t child = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string pending;
    int status = -1;
};

// The answer's JSON text after "ok ", or nothing for any other answer.
std::optional<std::string> valueOf(const std::optional<std::string>& answer);
