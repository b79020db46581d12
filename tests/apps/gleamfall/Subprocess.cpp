// SPDX-License-Identifier: MIT
#include "Subprocess.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gf::test {
namespace {

// Runs a program with its stdout and stderr sent to files in a fresh temporary directory, so the
// output can be read even while the child is still writing. The constructor forks; from then on
// running() polls the child and stores its decoded status in _exitCode, and Wait() and Terminate()
// build on that poll. The destructor deletes the directory, so output has to be read before the
// object goes, as RunProcess() does for a single command.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Follows the shell's convention: a child killed by SIGKILL (9) gives 137, one that returned 3
// gives 3.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gleamfall-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern then holds the real directory name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

Subprocess::Subprocess(std::vector<std::string> argv, const Environment& env) : _dir(MakeTempDir()) {
    const std::string out = _dir + "/stdout";
    const std::string err = _dir + "/stderr";
    std::vector<char*> args;
    // These pointers refer into argv's strings, which must stay unchanged until exec.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    // The child's environment is built here: after fork only async-signal-safe calls are allowed.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const auto& item : env) overridden = overridden || item.first == name;
        // Dropping the inherited entry avoids a duplicate name, and is also what unsets a variable
        // whose new value is empty.
        if (!overridden) environment.push_back(entry);
    }
    for (const auto& [name, value] : env) {
        if (!value.empty()) environment.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    _pid = fork();
    if (_pid < 0) throw std::runtime_error("fork failed");
    if (_pid == 0) {
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nullFd = open("/dev/null", O_RDONLY);
        if (outFd < 0 || errFd < 0 || nullFd < 0) _exit(126);
        dup2(nullFd, STDIN_FILENO);
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        execvpe(args[0], args.data(), envp.data());
        // Reached only if exec fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
}

Subprocess::~Subprocess() {
    if (running()) {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

bool Subprocess::running() {
    // Once reaped, the pid may be reused by the system, so it must not be waited for or signalled
    // again.
    if (_exitCode) return false;
    int status = 0;
    const pid_t done = waitpid(_pid, &status, WNOHANG);
    if (done == _pid) {
        _exitCode = DecodeStatus(status);
        return false;
    }
    // Zero means the child has not changed state; an error (-1) counts as not running and leaves
    // _exitCode empty.
    return done == 0;
}

std::optional<int> Subprocess::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        // Checked after running(), so even a zero timeout polls once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return _exitCode;
}

void Subprocess::Terminate() {
    if (!running()) return;
    kill(_pid, SIGTERM);
    if (!Wait(std::chrono::seconds(3))) {
        kill(_pid, SIGKILL);
        Wait(std::chrono::seconds(3));
    }
}

std::string Subprocess::Stdout() const { return ReadFile(_dir + "/stdout"); }
std::string Subprocess::Stderr() const { return ReadFile(_dir + "/stderr"); }

ProcessResult RunProcess(std::vector<std::string> argv, const Subprocess::Environment& env,
                         std::chrono::milliseconds timeout) {
    Subprocess process(std::move(argv), env);
    ProcessResult result;
    result.exitCode = process.Wait(timeout);
    // The exit code was copied before this kill, so a timeout still reports nullopt along with the
    // partial output.
    if (!result.exitCode) process.Terminate();
    result.out = process.Stdout();
    result.err = process.Stderr();
    return result;
}

}  // namespace gf::test
