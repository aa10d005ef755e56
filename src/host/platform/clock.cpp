// Clocks, pauses, local time and threads. Windows' clock() counted wall-clock milliseconds, which
// the callers' deadlines and busy waits rely on, so Plat_Clock is a steady wall clock. Under tests
// and scripts the clock is virtual: it starts at 0, every reading adds 1 ms (so a busy wait for a
// deadline ends), and a pause adds its length without waiting.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/layer.h"
#include "zqhost/platform.h"
#include "zqhost/processors.h"

namespace {

using Steady = std::chrono::steady_clock;

// The thread that runs the program; pauses of other threads (the busy animation) stay real.
const std::thread::id kMainThread = std::this_thread::get_id();
// Longest real pause of such a thread under virtual time.
constexpr long kMaxSideThreadSleepMs = 100;

struct ClockState {
    std::atomic<bool> virtual_on{false};
    std::atomic<bool> decided{false};  // the mode was chosen (explicitly or from ZQHOST_TIME)
    std::atomic<long> virtual_ms{0};
    Steady::time_point start = Steady::now();
};

ClockState &clock_state() {
    static ClockState s;
    return s;
}

bool Is_Virtual() {
    ClockState &c = clock_state();
    if (!c.decided.load()) {
        const char *t = zqhost::detail::Env("ZQHOST_TIME");
        bool v = false;
        if (t && std::strcmp(t, "virtual") == 0) v = true;
        else if (!t || std::strcmp(t, "real") != 0) {
            const char *script = zqhost::detail::Env("ZQHOST_SCRIPT");
            v = script && *script;  // a scripted session drives the clock
        }
        c.virtual_on = v;
        c.decided = true;
    }
    return c.virtual_on.load();
}

void Real_Sleep_Ms(long ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

namespace zqhost::detail {

void Set_Virtual_Time(bool on, long start_ms) {
    ClockState &c = clock_state();
    c.virtual_on = on;
    c.decided = true;
    c.virtual_ms = start_ms;
}

bool Virtual_Time() { return Is_Virtual(); }

void Advance_Virtual_Time(long ms) {
    if (Is_Virtual() && ms > 0) clock_state().virtual_ms += ms;
}

}  // namespace zqhost::detail

long Plat_Clock(void) {
    ClockState &c = clock_state();
    if (Is_Virtual()) return ++c.virtual_ms;
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - c.start).count());
}

void KVESleep(int ms) {
    if (ms <= 0) return;
    if (Is_Virtual()) {
        if (std::this_thread::get_id() != kMainThread) {
            Real_Sleep_Ms(ms < kMaxSideThreadSleepMs ? ms : kMaxSideThreadSleepMs);
            return;
        }
        zqhost::detail::Advance_Virtual_Time(ms);
        // A child of ours does real work meanwhile: give it real time, a little per pause.
        if (zqhost::detail::Children_Running()) Real_Sleep_Ms(1);
        return;
    }
    Real_Sleep_Ms(ms);
}

void Wait_Seconds(double seconds) {
    if (!(seconds > 0)) return;
    if (seconds > 3600) seconds = 3600;
    KVESleep(static_cast<int>(seconds * 1000.0 + 0.5));
}

int Plat_Local_Time(struct tm *out) {
    if (!out) return -1;
    const char *fixed = zqhost::detail::Env("ZQHOST_FIXED_TIME");
    if (fixed && *fixed) {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0;
        if (std::sscanf(fixed, "%d-%d-%d %d:%d", &y, &mo, &d, &h, &mi) == 5 && mo >= 1 &&
            mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h < 24 && mi >= 0 && mi < 60) {
            std::memset(out, 0, sizeof *out);
            out->tm_year = y - 1900;
            out->tm_mon = mo - 1;
            out->tm_mday = d;
            out->tm_hour = h;
            out->tm_min = mi;
            out->tm_isdst = -1;
            struct tm probe = *out;
            if (::timegm(&probe) != static_cast<time_t>(-1)) {
                out->tm_wday = probe.tm_wday;  // weekday and day of year of that date
                out->tm_yday = probe.tm_yday;
            }
            out->tm_isdst = 0;
            return 0;
        }
        std::printf("zqhost: ZQHOST_FIXED_TIME \"%s\" ist nicht JJJJ-MM-TT HH:MM\n", fixed);
    }
    const time_t now = std::time(nullptr);
    return ::localtime_r(&now, out) ? 0 : -1;
}

namespace {

struct ThreadStart {
    void (*body)(void *);
    void *arg;
};

void *Thread_Main(void *p) {
    ThreadStart s = *static_cast<ThreadStart *>(p);
    delete static_cast<ThreadStart *>(p);
    s.body(s.arg);
    return nullptr;
}

}  // namespace

int Plat_Begin_Thread(void (*body)(void *), unsigned /*stack_size*/, void *arg) {
    if (!body) return -1;
    auto *s = new ThreadStart{body, arg};
    pthread_t t;
    if (::pthread_create(&t, nullptr, Thread_Main, s) != 0) {
        delete s;
        return -1;
    }
    ::pthread_detach(t);
    return 0;
}

void Plat_End_Thread(void) { ::pthread_exit(nullptr); }

namespace {

struct JoinableThreads {
    std::mutex lock;
    int next = 1;
    std::map<int, std::thread> running;
};

JoinableThreads &joinable() {
    static JoinableThreads j;
    return j;
}

}  // namespace

int Plat_Start_Joinable_Thread(void (*body)(void *), void *arg) {
    if (!body) return 0;
    JoinableThreads &j = joinable();
    std::lock_guard<std::mutex> g(j.lock);
    try {
        const int handle = j.next++;
        j.running.emplace(handle, std::thread(body, arg));
        return handle;
    } catch (const std::system_error &) {
        return 0;
    }
}

int Plat_Join_Thread(int handle) {
    std::thread t;
    {
        JoinableThreads &j = joinable();
        std::lock_guard<std::mutex> g(j.lock);
        auto it = j.running.find(handle);
        if (it == j.running.end() || it->second.get_id() == std::this_thread::get_id()) return -1;
        t = std::move(it->second);
        j.running.erase(it);
    }
    t.join();  // outside the lock: the body may start or join threads of its own
    return 0;
}

int Plat_Processor_Count(void) {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}
