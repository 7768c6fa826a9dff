// Runs a command through the shell, as a person at a terminal would, and keeps what it printed and how it ended.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandRun {
    int status;         // the exit status, or -1 when the command did not exit by itself
    std::string output; // what it wrote to its standard output
};

// The command is already quoted for the shell, with any redirection of its standard error.
inline CommandRun runCommand(const std::string& command) {
    CommandRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
