// Work spread over the machine's cores (see parallel.h).
#include "itools/parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int kMostThreads = 256;
// Iterations a thread takes at once: few enough that the threads end together, many enough that
// the shared counter is not fought over.
constexpr int kBlock = 8;

}  // namespace

int Worker_Threads() {
    if (const char *text = std::getenv("ZQ_THREADS")) {
        char *end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, kMostThreads));
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMostThreads));
}

void Parallel_For(int count, const std::function<void(int)> &body) {
    if (count <= 0) return;
    const int threads = std::min(Worker_Threads(), (count + kBlock - 1) / kBlock);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) body(i);
        return;
    }
    std::atomic<int> next{0};
    auto work = [&] {
        for (;;) {
            const int first = next.fetch_add(kBlock, std::memory_order_relaxed);
            if (first >= count) return;
            const int last = std::min(count, first + kBlock);
            for (int i = first; i < last; ++i) body(i);
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (...) {  // no further thread to be had: the ones running share the work
            break;
        }
    }
    work();
    for (std::thread &t : pool) t.join();
}
