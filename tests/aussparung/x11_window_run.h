// The interactive run of an example position in a window of a test's own display: a fresh copy of
// the example environment, the program started in its project folder as the environment starts it.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zqtest {

// Starts the run of position in the copy at root on the display; its standard output and error go
// to the file out. Answers the process id (0 or less: no process).
inline pid_t Start_Window_Run(const std::string &display, const std::filesystem::path &root,
                              const std::filesystem::path &out, const char *position) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        for (const char *v : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(v, (root / v).c_str(), 1);
        setenv("ZQHOST_OUT", (root / "out").c_str(), 1);
        setenv("ZQHOST_SCREEN", "1280x1024", 1);
        setenv("ZQHOST_FIXED_TIME", "2026-01-05 09:30", 1);
        unsetenv("ZQHOST_SCRIPT");
        unsetenv("ZQHOST_BACKEND");
        if (chdir((root / "projekt").c_str()) != 0) _exit(125);
        if (!freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), 2) < 0) _exit(126);
        execl(ZQ_PROGRAM, "zq-aussparung", position, "0", "1", "1", static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}

}  // namespace zqtest
