// Run-time measurement of the library code: up to 100 numbered timers on the platform clock,
// reported through the diagnostic output (Log_Printf), so that a report also needs the log switch.
#pragma once

enum { TIMING_TIMERS = 100 };

// Non-null switches the measurement on (">> Rechenzeitmessung aktiviert"), null off
// (">> Rechenzeitmessung deaktiviert" when it was on).
void Timing_Switch(const void *on);
// Records the start of timer (0 to 99); nothing while the measurement is off.
void Timing_Start(unsigned timer);
// Records the stop of timer and prints ">> Rechenzeit %2d: %10.2f sec (label)" (without label:
// no parentheses); nothing while the measurement is off or for a timer of 100 or more.
void Timing_Stop(unsigned timer, const char *label);
