// Work spread over the machine's cores (see parallel.h).
#include "itools/parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "zqhost/platform.h"
#include "zqhost/processors.h"

namespace {

constexpr int kMostThreads = 256;
// Iterations a thread takes at once: few enough that the threads end together, many enough that
// the shared counter is not fought over.
constexpr int kBlock = 8;

}  // namespace

int Worker_Threads() {
    if (const char *text = Plat_Getenv("ZQ_THREADS")) {
        char *end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, kMostThreads));
    }
    return std::clamp(Plat_Processor_Count(), 1, kMostThreads);
}

void Parallel_For(int count, const std::function<void(int)> &body) {
    if (count <= 0) return;
    const int threads = std::min(Worker_Threads(), (count + kBlock - 1) / kBlock);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) {
            if (i % kBlock == 0) Plat_Stop_Point();  // a run asked to end by a signal ends here
            body(i);
        }
        return;
    }
    struct Shared {
        std::atomic<int> next{0};
        int count;
        const std::function<void(int)> *body;
        std::atomic<bool> out_of_memory{false};
    } shared{{}, count, &body, {}};
    // Each thread takes the next block of iterations until none is left. Memory that runs out in
    // an iteration ends the work of every thread and reaches the caller as on one thread (an
    // exception leaving a thread's function would end the process without a word). A run asked to
    // end by a signal takes no further block: the design of ten thousand combinations would
    // otherwise delay its end by its whole length.
    void (*const work)(void *) = [](void *arg) {
        Shared &s = *static_cast<Shared *>(arg);
        try {
            for (;;) {
                if (Plat_Stop_Due()) return;
                const int first = s.next.fetch_add(kBlock, std::memory_order_relaxed);
                if (first >= s.count || s.out_of_memory.load(std::memory_order_relaxed)) return;
                const int last = std::min(s.count, first + kBlock);
                for (int i = first; i < last; ++i) (*s.body)(i);
            }
        } catch (const std::bad_alloc &) {
            s.out_of_memory = true;
        }
    };
    std::vector<int> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        const int handle = Plat_Start_Joinable_Thread(work, &shared);
        if (handle == 0) break;  // no further thread to be had: the ones running share the work
        pool.push_back(handle);
    }
    work(&shared);
    for (int handle : pool) Plat_Join_Thread(handle);
    if (shared.out_of_memory) throw std::bad_alloc();
    // Every block taken was done whole. Blocks left for a stop signal: the run ends here, on the
    // calling thread; where it cannot end at this moment, they are done after all.
    const int done = std::min(shared.next.load(), count);
    if (done < count) {
        Plat_Stop_Point();
        for (int i = done; i < count; ++i) body(i);
    }
}
