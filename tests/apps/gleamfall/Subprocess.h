// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace gf::test {

// A child process this test started, with its output captured in files. Only ever signals its
// own pid; a child still running when the object goes is killed and reaped.
class Subprocess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // argv[0] is looked up on PATH. `env` entries are set (an empty value unsets the variable).
    explicit Subprocess(std::vector<std::string> argv, const Environment& env = {});
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    pid_t pid() const { return _pid; }
    // The exit code (128 + signal when killed), or nullopt if it is still running after `timeout`.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    bool running();
    void Terminate();
    std::string Stdout() const;
    std::string Stderr() const;

private:
    pid_t _pid = -1;
    std::optional<int> _exitCode;
    std::string _dir;
};

// How a finished child process ended and what it printed.
struct ProcessResult {
    std::optional<int> exitCode;  // nullopt: timed out (and was killed)
    std::string out;
    std::string err;
};

ProcessResult RunProcess(std::vector<std::string> argv, const Subprocess::Environment& env = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(20));

// True when `program` is found on PATH.
bool OnPath(const std::string& program);

// A fresh directory under the system's temporary directory.
std::string MakeTempDir();

}  // namespace gf::test
