// Runs the real program (or any command) as a child process and collects what it printed.
#include "support/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

pid_t spawnProcess(const std::vector<std::string> &argv, const std::string &workDir,
                   const std::string &outputPath) {
    // fork returns 0 only in the child, so the parent leaves on the next line with the child's
    // pid, or with -1 when the fork failed.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Only the child gets here. It leaves by _exit, which skips the exit handlers and stdio
    // buffers inherited from the parent; 126 means its setup failed, 127 that execv did. A
    // relative outputPath is resolved after this chdir, so it lands in workDir.
    if (chdir(workDir.c_str()) != 0) _exit(126);
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0) _exit(126);
    const int err = open((outputPath + ".stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err < 0) _exit(126);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    // execv needs a null pointer to end the list, and takes args[0] as a path without searching
    // PATH.
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

ProcessResult waitProcess(pid_t pid, double timeoutSeconds) {
    ProcessResult result = {-1, 0, false, "", ""};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so the loop ends once it has
    // been reaped or the wait fails.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            // The blocking wait reaps the killed child and fills status, so a timeout normally
            // reports signal SIGKILL and leaves exitCode at -1.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

ProcessResult runProcess(const std::vector<std::string> &argv, const std::string &workDir,
                         double timeoutSeconds) {
    // The captured output gets a directory of its own, which keeps it out of workDir.
    const std::string outputPath = makeTempDir() + "/stdout";
    ProcessResult result = waitProcess(spawnProcess(argv, workDir, outputPath), timeoutSeconds);
    result.output = readFile(outputPath);
    result.errors = readFile(outputPath + ".stderr");
    return result;
}

namespace {

// Folders made by this test process, removed when it ends: a whole run makes thousands, some
// holding a copy of data/. A forked child that exits leaves them to its parent.
std::vector<std::string> madeDirs;
pid_t maker = 0;

void removeMadeDirs() {
    if (getpid() != maker) return;
    for (const std::string &dir : madeDirs) {
        // The error_code overload reports failure without throwing, so one stubborn directory does
        // not keep the rest from being tried.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
}

} // namespace

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorandel-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) return "";
    // Only the first directory registers the handler and records the owning process, so cleanup
    // runs once.
    if (madeDirs.empty()) {
        maker = getpid();
        atexit(removeMadeDirs);
    }
    madeDirs.push_back(pattern);
    return pattern;
}

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string makeDataCopy() {
    const std::string dir = makeTempDir();
    std::filesystem::copy(std::string(VORANDEL_SOURCE_DIR) + "/data", dir + "/data",
                          std::filesystem::copy_options::recursive);
    return dir;
}

std::string shell(const std::string &command) {
    std::string output;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        // A line longer than 255 characters arrives in several pieces, which appending joins
        // again.
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

void pollInterval() { std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS)); }

std::string programWindow() {
    std::string window;
    eventually([&] {
        window = shell("xdotool search --onlyvisible --name '^Super Vorandel$' | head -1");
        return !window.empty();
    });
    // Drops the newline that head printed after the id.
    if (!window.empty()) window.pop_back();
    return window;
}
