// Run-time measurement with numbered timers on the platform's steady millisecond clock: wall-clock
// time, so that a run waiting for the user or a tool counts as it takes (CPU time would not);
// virtual under tests.
#include "itools/timing.h"

#include "itools/logging.h"
#include "zqhost/platform.h"

namespace {

struct TimingState {
    const void *on = nullptr;
    long start[TIMING_TIMERS] = {};
    long stop[TIMING_TIMERS] = {};
    bool first_start = true;
};
TimingState timing;

}  // namespace

void Timing_Switch(const void *on) {
    if (on != nullptr) {
        Log_Printf("\n>> Rechenzeitmessung aktiviert\n");
    } else if (timing.on != nullptr) {
        Log_Printf("\n>> Rechenzeitmessung deaktiviert\n");
    }
    timing.on = on;
}

void Timing_Start(unsigned timer) {
    if (timing.on == nullptr || timer >= TIMING_TIMERS) return;
    if (timing.first_start) {
        for (long &t : timing.start) t = 0;
        timing.first_start = false;
    }
    timing.start[timer] = Plat_Clock();
}

void Timing_Stop(unsigned timer, const char *label) {
    if (timing.on == nullptr || timer >= TIMING_TIMERS) return;
    timing.stop[timer] = Plat_Clock();
    const double seconds =
        static_cast<double>(timing.stop[timer] - timing.start[timer]) / static_cast<double>(PLAT_CLOCKS_PER_SEC);
    const int number = static_cast<int>(timer);
    if (label != nullptr) Log_Printf(">> Rechenzeit %2d: %10.2f sec (%s)\n", number, seconds, label);
    else Log_Printf(">> Rechenzeit %2d: %10.2f sec\n", number, seconds);
}
