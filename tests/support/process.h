// Runs the real program (or any command) as a child process and collects what it printed.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ProcessResult {
    int exitCode;       // -1 when it did not exit by itself
    int signal;         // the signal that ended it, 0 if none
    bool timedOut;      // killed after the timeout
    std::string output; // standard output
    std::string errors; // standard error
};

// Starts argv[0] with the given working directory, standard output going to outputPath and
// standard error to outputPath + ".stderr".
pid_t spawnProcess(const std::vector<std::string> &argv, const std::string &workDir,
                   const std::string &outputPath);
// Waits up to timeoutSeconds, then kills it; fills everything but output.
ProcessResult waitProcess(pid_t pid, double timeoutSeconds);
// spawnProcess + waitProcess + both outputs read back.
ProcessResult runProcess(const std::vector<std::string> &argv, const std::string &workDir,
                         double timeoutSeconds);

// Runs a shell command and returns what it printed on standard output.
std::string shell(const std::string &command);

// Waits poll at a time, for at most timeout, for a condition the program under test brings about.
constexpr int POLL_MILLISECONDS = 20;
constexpr int TIMEOUT_MILLISECONDS = 20000;
void pollInterval();
template <typename Condition> bool eventually(Condition condition) {
    for (int waited = 0; waited < TIMEOUT_MILLISECONDS; waited += POLL_MILLISECONDS) {
        if (condition()) return true;
        pollInterval();
    }
    return condition();
}

// The X id of the program's shown window, "Super Vorandel", once it shows; empty when none has
// shown within the timeout.
std::string programWindow();

// A fresh empty directory under the system's temporary folder.
std::string makeTempDir();
std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &bytes);
// A working directory holding a copy of the repository's data/ folder.
std::string makeDataCopy();
