// Work spread over the machine's cores: a loop whose iterations are independent runs on worker
// threads, each iteration writing only its own slot, so the results stand in iteration order
// whatever the threads' timing.
#pragma once

#include <functional>

// Threads a parallel loop uses: the environment value ZQ_THREADS when it is a number of 1 or more
// (1: everything on the calling thread, for debugging and comparisons), otherwise the number of
// the machine's cores. Read at every call, so a caller may change it between loops.
int Worker_Threads();

// Calls body(i) for every i in [0, count), on up to Worker_Threads() threads of which the calling
// thread is one; returns when every call has returned. Iterations are handed out in small
// blocks in ascending order. The body must not touch shared state that another iteration
// writes; state a body keeps between calls belongs to its thread (thread_local). A body that runs
// out of memory (std::bad_alloc) on any thread stops the loop, which then throws std::bad_alloc.
// A stop signal the run may act on (Plat_Stop_Due) stops it too: the run ends on the calling
// thread (Plat_Stop_Point) after the blocks under way; should it not end there, the loop goes on.
void Parallel_For(int count, const std::function<void(int)> &body);
