// Stop signals: SIGTERM, SIGINT and SIGHUP ask a run to end. The handler only notes the signal and
// wakes the waits (a call blocked in the system among them); the run ends at its next safe point,
// on its own thread, with the same clean-up as every other end (its temporaries taken back, its
// lock let go, its line). SIGPIPE is ignored. Also the pauses of the tests at named moments of a
// run.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "zqhost/platform.h"

namespace {

const int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The first stop signal that came; 0 none. Written only by the handler (a lock-free atomic is
// async-signal-safe).
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// A pipe whose read end turns readable once a signal is noted: a wait that polls descriptors
// (the window's event thread) wakes for it. Never read from, so it stays readable.
int wake_pipe[2] = {-1, -1};

void (*run_end)(int) = nullptr;
// Read by the worker threads of a parallel loop as well (Plat_Stop_Due).
std::atomic<int> holds{0};       // stretches under way that must be finished first (a save)
std::atomic<bool> ending{false}; // the run's end is under way: nested safe points do nothing
std::thread::id owner;           // the thread that acts on the signal (the run's own)

void Note_Signal(int signal) {
    const int saved = errno;  // the interrupted code may look at errno
    int none = 0;
    noted.compare_exchange_strong(none, signal);
    if (wake_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(wake_pipe[1], &byte, 1);
    }
    errno = saved;
}

void Sleep_Ms(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    ::nanosleep(&t, nullptr);  // a signal cuts it short, which is what a wait wants
}

}  // namespace

void Plat_Catch_Stop_Signals(void (*end)(int signal)) {
    run_end = end;
    owner = std::this_thread::get_id();
    if (wake_pipe[0] < 0 && ::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) wake_pipe[0] = wake_pipe[1] = -1;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = Note_Signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call that waits for someone else (the open of a FIFO until a writer comes,
    // a read of a pipe or a terminal) is cut short with EINTR, so that the run reaches its next
    // safe point instead of waiting there for ever. Writes and reads of files on the disk are not
    // cut (the system finishes them); the run's own waits poll the pipe or sleep in short steps.
    action.sa_flags = 0;
    for (int s : kStopSignals) ::sigaction(s, &action, nullptr);
    // A standard output or error whose reader is gone (a closed terminal, a pipe whose reader
    // ended) is a lost terminal, not the run's end: its writes fail with EPIPE and the run goes on
    // to its own status. The programs the run starts get the default back (Plat_Run, KVESpawnv).
    ::signal(SIGPIPE, SIG_IGN);
}

int Plat_Stop_Signal(void) { return noted.load(); }

int Plat_Stop_Wake_Fd(void) { return wake_pipe[0]; }

void Plat_Hold_Stop(int hold) {
    if (hold) ++holds;
    else if (holds.load() > 0) --holds;
}

int Plat_Stop_Due(void) {
    return noted.load() != 0 && holds.load() == 0 && run_end != nullptr && !ending.load() ? 1 : 0;
}

void Plat_Stop_Point(void) {
    if (!Plat_Stop_Due() || std::this_thread::get_id() != owner) return;
    ending = true;
    run_end(noted.load());
    ending = false;  // the run could not end here: the next safe point tries again
}

const char *Plat_Signal_Name(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "Signal";
    }
}

void Plat_Pause_Point(const char *moment) {
    // Nothing is allocated here: the pause stands inside the commit of files, which allocates
    // nothing.
    const char *at = std::getenv("ZQHOST_PAUSE_AT");
    const char *file = std::getenv("ZQHOST_PAUSE_FILE");
    if (!at || !file || !*file || !moment) return;
    const std::size_t n = std::strlen(moment);
    if (std::strncmp(at, moment, n) != 0 || (at[n] != '\0' && at[n] != ':')) return;
    static int passed = 0;  // passages of the moment named
    const int wanted = at[n] == ':' ? std::atoi(at + n + 1) : 1;
    if (++passed != wanted) return;
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char pid[24];
    const int length = std::snprintf(pid, sizeof pid, "%ld\n", static_cast<long>(::getpid()));
    [[maybe_unused]] ssize_t written = ::write(fd, pid, static_cast<std::size_t>(length));
    ::close(fd);
    struct stat st;
    while (noted.load() == 0 && ::stat(file, &st) == 0) Sleep_Ms(2);
}
