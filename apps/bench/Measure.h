// What the frame measurements share: a stopwatch, the median and the slowest of a run of frames, and what the
// kernel says of a process's memory and processor time. Linux only, as the game is.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline void sleepSeconds(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

inline double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + static_cast<long>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

inline double slowest(const std::vector<double>& samples) {
    return samples.empty() ? 0 : *std::ranges::max_element(samples);
}

// A field of /proc/self/status in kB, such as "VmHWM" (the peak resident memory) or "VmRSS" (the resident memory
// now); 0 when the kernel does not give it.
inline double statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) != 0)
            continue;
        std::istringstream value(line.substr(field.size() + 1));
        double kilobytes = 0;
        value >> kilobytes;
        return kilobytes;
    }
    return 0;
}

inline double peakMegabytes() {
    return statusKilobytes("VmHWM") / 1024.0;
}

inline double residentMegabytes() {
    return statusKilobytes("VmRSS") / 1024.0;
}

// The processor seconds that a process and all its threads have used, user and system; negative once it is gone.
inline double processorSeconds(pid_t process) {
    std::ifstream stat(fmt::format("/proc/{}/stat", process));
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // The name, in parentheses, may hold spaces; the fields after it are plain. utime and stime are the 14th
    // and 15th fields, the 12th and 13th after the closing parenthesis.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int index = 0; index < 11; ++index)
        fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Figures are printed as they are known, so that a run cut short still says what it measured.
inline void figure(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

inline void note(const std::string& text) {
    std::fputs(fmt::format("gloptrix-bench: {}\n", text).c_str(), stderr);
}

} // namespace bench
