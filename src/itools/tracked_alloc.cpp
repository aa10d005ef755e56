// Tracked allocation layer: malloc, calloc, realloc, strdup and free with the caller's source
// name, line and tag, which this build does not record; plus the failure injection of the tests.
#include "itools/tracked_alloc.h"

#include <cstdlib>
#include <cstring>

namespace {

// Failure injection: requests still to pass, then requests to fail (negative: all from then on).
struct FailState {
    bool armed = false;
    int skip = 0;
    int count = 0;
};
FailState fail_state;

// True when this request is to fail as if memory were exhausted.
bool injected_failure() {
    if (!fail_state.armed) return false;
    if (fail_state.skip > 0) {
        --fail_state.skip;
        return false;
    }
    if (fail_state.count < 0) return true;
    if (fail_state.count == 0) {
        fail_state.armed = false;
        return false;
    }
    if (--fail_state.count == 0) fail_state.armed = false;
    return true;
}

}  // namespace

void Tracked_Fail_After(int skip, int count) {
    fail_state.armed = count != 0;
    fail_state.skip = skip < 0 ? 0 : skip;
    fail_state.count = count;
}

void Tracked_Fail_Reset(void) { fail_state = FailState{}; }

void *Tracked_Malloc(const char *, int, const char *, std::size_t size) {
    if (injected_failure()) return nullptr;
    return std::malloc(size);
}

void *Tracked_Calloc(const char *, int, const char *, std::size_t count, std::size_t size) {
    if (injected_failure()) return nullptr;
    return std::calloc(count, size);
}

void *Tracked_Realloc(const char *, int, const char *, void *block, std::size_t size) {
    if (injected_failure()) return nullptr;
    return std::realloc(block, size);
}

char *Tracked_Strdup(const char *, int, const char *, const char *text) {
    if (text == nullptr || injected_failure()) return nullptr;
    const std::size_t n = std::strlen(text) + 1;
    char *copy = static_cast<char *>(std::malloc(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

void Tracked_Free(const char *, int, const char *, void *block) { std::free(block); }
