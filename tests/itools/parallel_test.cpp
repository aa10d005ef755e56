// Work spread over threads: every iteration runs once, and memory that runs out in any iteration
// (the first, one in the middle, the last) reaches the caller as std::bad_alloc, as it would on
// one thread, and no iteration runs twice.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <new>
#include <vector>

#include "itools/parallel.h"

namespace {

class ParallelFor : public ::testing::Test {
protected:
    void SetUp() override { setenv("ZQ_THREADS", "4", 1); }
    void TearDown() override { unsetenv("ZQ_THREADS"); }
};

TEST_F(ParallelFor, EveryIterationRunsOnce) {
    constexpr int kCount = 1000;
    std::vector<std::atomic<int>> runs(kCount);
    Parallel_For(kCount, [&](int i) { runs[static_cast<size_t>(i)].fetch_add(1); });
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(runs[static_cast<size_t>(i)].load(), 1) << i;
}

TEST_F(ParallelFor, MemoryRunningOutInAnyIterationReachesTheCaller) {
    constexpr int kCount = 1000;
    for (const int failing : {0, kCount / 2, kCount - 1}) {
        SCOPED_TRACE(failing);
        std::vector<std::atomic<int>> runs(kCount);
        EXPECT_THROW(Parallel_For(kCount,
                                  [&](int i) {
                                      runs[static_cast<size_t>(i)].fetch_add(1);
                                      if (i == failing) throw std::bad_alloc();
                                  }),
                     std::bad_alloc);
        EXPECT_EQ(runs[static_cast<size_t>(failing)].load(), 1);
        for (int i = 0; i < kCount; ++i) EXPECT_LE(runs[static_cast<size_t>(i)].load(), 1) << i;
    }
}

}  // namespace
