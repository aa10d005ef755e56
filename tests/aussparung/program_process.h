// The design program as a process of its own, for tests that start it as the environment does:
// started without waiting (its output into a log file) and waited for with its exit status.
// ZQ_PROGRAM names the program file (a compile definition of the test target).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char **environ;

namespace zq_test {

// Starts the program without waiting; its output goes to log.
inline pid_t Spawn(const std::vector<std::string> &args, const std::filesystem::path &log) {
    std::vector<char *> argv{const_cast<char *>(ZQ_PROGRAM)};
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, ZQ_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Exit status, or 128 + the signal that ended the process.
inline int Wait_For(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An input file's load table (beginning with table_start) replaced by count (10,000) combinations
// "Lk~n" of the normal force N (text, in N) with moments and shear forces rising from one to the
// next, as a long section-force import gives them. False when the table or the annex line after it
// is not found.
inline bool Put_Long_Load_Table(std::string &input, const std::string &table_start, const char *N,
                                int count = 10000) {
    const size_t loads = input.find(table_start);
    const size_t annex = input.find("\n\nACTIV_NADNAME");
    if (loads == std::string::npos || annex == std::string::npos || annex < loads) return false;
    std::string table = " 0\n 0 " + std::to_string(count) + "\n";
    for (int i = 0; i < count; ++i)
        table += " Lk~" + std::to_string(i + 1) + "\n " + N + " " + std::to_string(50000 + 7 * i) + ".0 " +
                 std::to_string(90000000 + 3000 * i) + ".0\n";
    input.replace(loads, annex - loads, table);
    return true;
}

// An input file with the online calculation switched off, the value after the design code that
// follows the format version (whatever version the file is of): the sheet then designs nothing
// while it is shown. False when the head is not a format version, a design code and the switch on.
inline bool Without_Online_Calculation(std::string &input) {
    int version = -1, code = 0, online = 0, at = 0, end = 0;
    if (std::sscanf(input.c_str(), " %d %d %n%d%n", &version, &code, &at, &online, &end) != 3 || version < 0 ||
        online != 1)
        return false;
    input.replace(static_cast<size_t>(at), static_cast<size_t>(end - at), "0");
    return true;
}

}  // namespace zq_test
