// One running gloptrix-drive on a home, talked to a line at a time through pipes, as a player at the keyboard would
// type commands. It can also be handed a batch without waiting for the answers and then be killed with SIGKILL at
// a moment of the caller's choosing, which is how the kill test catches the game in the middle of its work.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class DrivenGame {
public:
    // Starts the program on `home` with the game's random numbers fixed by `seed` and its virtual clock at `now`
    // (Unix seconds). Its standard error goes to `errors`, so that a sanitizer's report survives the process.
    // Further arguments (a --db, say) come after these.
    DrivenGame(const std::filesystem::path& home, unsigned seed, const std::filesystem::path& errors,
               const std::string& size = "1080x1920", long long now = kDriveStart,
               const std::vector<std::string>& arguments = {});

    // Where the driver's virtual clock starts unless told otherwise.
    static constexpr long long kDriveStart = 1'800'000'000;
    ~DrivenGame();
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;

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
    // Long enough for a sanitized build to run a long wait; a hang is reported, not waited out.
    static constexpr std::chrono::seconds kAnswerLimit{180};
    static constexpr std::chrono::seconds kCloseLimit{60};

    // Writes all of the text, or stops when the program has gone: the next read says so.
    static void writeAll(int fd, const std::string& text);
    std::optional<std::string> readLine(std::chrono::seconds limit);
    void reap(bool force);

    pid_t child = -1;
    int toChild = -1;
    int fromChild = -1;
    std::string pending;
    int status = -1;
};

inline DrivenGame::DrivenGame(const std::filesystem::path& home, unsigned seed, const std::filesystem::path& errors,
                              const std::string& size, long long now, const std::vector<std::string>& arguments) {
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the driver");
    const std::string program = std::string(GLOPTRIX_BUILD_DIR) + "/gloptrix-drive";
    const std::string homeText = home.string();
    const std::string seedText = std::to_string(seed);
    const std::string errorsText = errors.string();
    const std::string nowText = std::to_string(now);
    std::vector<std::string> words{program, "--home", homeText, "--seed", seedText, "--now", nowText, "--size", size};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start the driver");
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        const int err = ::open(errorsText.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0)
            ::dup2(err, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    toChild = input[1];
    fromChild = output[0];
    // A program that dies must not take the test down with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

inline DrivenGame::~DrivenGame() {
    if (running())
        reap(true);
}

inline std::optional<std::string> DrivenGame::ask(const std::string& command) {
    if (!running())
        return std::nullopt;
    writeAll(toChild, command + '\n');
    return readLine(kAnswerLimit);
}

inline void DrivenGame::send(const std::vector<std::string>& commands) {
    if (!running())
        return;
    std::string batch;
    for (const std::string& command : commands)
        batch += command + '\n';
    writeAll(toChild, batch);
}

inline void DrivenGame::writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += static_cast<std::size_t>(n);
    }
}

inline std::optional<std::string> DrivenGame::readLine(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            reap(true);
            return std::nullopt;
        }
        pollfd waiting{fromChild, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char chunk[65536];
        const ssize_t n = ::read(fromChild, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reap(false);
            return std::nullopt;
        }
        pending.append(chunk, static_cast<std::size_t>(n));
    }
}

inline void DrivenGame::killHard() {
    if (running())
        reap(true);
}

inline int DrivenGame::close() {
    if (!running())
        return status;
    ::close(toChild);
    toChild = -1;
    const auto deadline = std::chrono::steady_clock::now() + kCloseLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        int result = 0;
        if (::waitpid(child, &result, WNOHANG) == child) {
            child = -1;
            ::close(fromChild);
            fromChild = -1;
            status = WIFEXITED(result) ? WEXITSTATUS(result) : 128 + WTERMSIG(result);
            return status;
        }
        ::usleep(10000);
    }
    reap(true);
    status = -1;
    return status;
}

inline void DrivenGame::reap(bool force) {
    if (force)
        ::kill(child, SIGKILL);
    int result = 0;
    ::waitpid(child, &result, 0);
    status = WIFEXITED(result) ? WEXITSTATUS(result) : 128 + WTERMSIG(result);
    child = -1;
    if (toChild >= 0)
        ::close(toChild);
    if (fromChild >= 0)
        ::close(fromChild);
    toChild = fromChild = -1;
}

// The answer's JSON text after "ok ", or nothing for any other answer.
inline std::optional<std::string> valueOf(const std::optional<std::string>& answer) {
    if (!answer || answer->rfind("ok ", 0) != 0)
        return std::nullopt;
    return answer->substr(3);
}
