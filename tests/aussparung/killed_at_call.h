// The program as a process stopped dead at an exact system call: it runs to one of its pauses for
// tests (ZQHOST_PAUSE_AT), goes on from there under a tracer (ptrace) that counts the system calls
// of its main thread, and is killed with SIGKILL as it enters the n-th of them, before the call is
// made. Killed at every n in turn, the run leaves every state its files can be cut in.
// ZQ_PROGRAM names the program file (a compile definition of the test target).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zq_test {

// The status of a child that the system does not let be traced (a container without ptrace).
constexpr int kUntraceable = 126;

struct CallKill {
    bool killed = false;  // killed at call n; else the run ended before it, with status
    int status = -1;      // exit status, or 128 + the signal that ended it
    long call = -1;       // the number of the system call it was killed at
};

namespace detail {

inline int Status_Of(int st) { return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st); }

// Waits for the next stop of the traced process; signals other than want go through to it (with
// PTRACE_SYSCALL once syscalls are traced, else PTRACE_CONT). False when the process ended
// (status into kill).
inline bool Next_Stop(pid_t pid, int &st, bool syscalls, int want, CallKill &kill) {
    for (;;) {
        if (waitpid(pid, &st, 0) != pid) return false;
        if (!WIFSTOPPED(st)) {
            kill.status = Status_Of(st);
            return false;
        }
        const int sig = WSTOPSIG(st);
        if (sig == want || sig == (SIGTRAP | 0x80)) return true;
        ptrace(syscalls ? PTRACE_SYSCALL : PTRACE_CONT, pid, nullptr, reinterpret_cast<void *>(static_cast<long>(
                                                                        sig == SIGTRAP ? 0 : sig)));
    }
}

inline bool Is_Stat_Call(unsigned long long nr) {
#ifdef SYS_newfstatat
    if (nr == SYS_newfstatat) return true;
#endif
#ifdef SYS_stat
    if (nr == SYS_stat) return true;
#endif
    return nr == SYS_statx;
}

}  // namespace detail

// Runs the program with args (its output into log, the environment as it stands) to its pause
// pause_at (ZQHOST_PAUSE_FILE pause_file), then lets it go on and kills it as it enters its n-th
// system call after the pause (from 1). The run's own threads besides the main one run untraced.
inline CallKill Run_Killed_At_Call(const std::vector<std::string> &args, const std::filesystem::path &log,
                                   const std::string &pause_at, const std::filesystem::path &pause_file, int n) {
    CallKill kill;
    std::filesystem::remove(pause_file);
    std::vector<std::string> all{ZQ_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return kill;
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 1), dup2(fd, 2);
        setenv("ZQHOST_PAUSE_AT", pause_at.c_str(), 1);
        setenv("ZQHOST_PAUSE_FILE", pause_file.c_str(), 1);
        // A traced process cannot be stopped by the leak checker's own tracer at its end.
        const char *asan = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kUntraceable);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int st = 0;
    if (!detail::Next_Stop(pid, st, false, SIGTRAP, kill)) return kill;  // stopped at its start
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void *>(PTRACE_O_EXITKILL | PTRACE_O_TRACESYSGOOD));
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    // To its pause, untraced; then stopped there.
    while (!std::filesystem::exists(pause_file)) {
        const pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid && !WIFSTOPPED(st)) {
            kill.status = detail::Status_Of(st);
            return kill;
        }
        if (r == pid) ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void *>(static_cast<long>(WSTOPSIG(st))));
        usleep(1000);
    }
    syscall(SYS_tgkill, pid, pid, SIGSTOP);
    if (!detail::Next_Stop(pid, st, false, SIGSTOP, kill)) return kill;
    // Let go of the pause: it ends at the first look that finds its file gone.
    std::filesystem::remove(pause_file);
    ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    bool counting = false;
    unsigned long long last_entry = 0;
    int count = 0;
    for (;;) {
        if (!detail::Next_Stop(pid, st, true, SIGTRAP | 0x80, kill)) return kill;
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void *>(sizeof info), &info) <= 0) break;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            last_entry = info.entry.nr;
            if (counting && ++count == n) {
                ::kill(pid, SIGKILL);
                waitpid(pid, &st, 0);
                kill.killed = true;
                kill.status = detail::Status_Of(st);
                kill.call = static_cast<long>(info.entry.nr);
                return kill;
            }
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && !counting) {
            counting = detail::Is_Stat_Call(last_entry) && info.exit.rval == -ENOENT;
        }
        ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    }
    ::kill(pid, SIGKILL);
    waitpid(pid, &st, 0);
    kill.status = detail::Status_Of(st);
    return kill;
}

}  // namespace zq_test
