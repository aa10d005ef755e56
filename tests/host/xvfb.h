// A virtual X display for the window tests: each test starts its own Xvfb, which picks a free
// display number itself (-displayfd), so that tests run side by side. Without Xvfb a test is
// skipped, except under CI=true, where a missing Xvfb is a failure.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace zqtest {

inline std::string Find_Program(const char *name) {
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

class Xvfb {
public:
    // Starts the server; display() is empty when it could not be started (reason in error()).
    Xvfb() {
        const std::string program = Find_Program("Xvfb");
        if (program.empty()) {
            error_ = "Xvfb is not installed";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                  "tcp", "-noreset", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            error_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status;
            waitpid(pid_, &status, 0);
        }
    }
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    const std::string &display() const { return display_; }
    const std::string &error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_, error_;
};

inline bool In_CI() {
    const char *ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

}  // namespace zqtest

// At the top of a window test: skips it when `xvfb` (a zqtest::Xvfb) has no display, or fails it
// under CI=true.
#define ZQ_NEED_XVFB(xvfb)                                                                     \
    if ((xvfb).display().empty()) {                                                            \
        if (zqtest::In_CI()) FAIL() << (xvfb).error() << " (CI=true: the window tests must run)"; \
        GTEST_SKIP() << (xvfb).error();                                                        \
    }
