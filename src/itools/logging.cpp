// Switchable diagnostic printf of the library code: off at start, standard output when on.
#include "itools/logging.h"

#include <cstdarg>
#include <cstdio>

namespace {

const void *log_switch = nullptr;

}  // namespace

const void *Log_Switch(const void *on) {
    log_switch = on;
    return on;
}

int Log_Printf(const char *format, ...) {
    if (log_switch == nullptr || format == nullptr) return 0;
    va_list args;
    va_start(args, format);
    const int n = std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
    return n;
}
