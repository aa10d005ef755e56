// Memory that runs out in the middle of a batch run: the run ends with one line on standard error
// and status 0, never with an abort, and leaves the position as it was (the old print list, no
// temporary file, no lock). The program runs in-process, in a death test's child, with operator new
// of this test program failing at a chosen allocation of the run, once (a large request that
// cannot be had) or from then on (memory gone).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/startup.h"
#include "itools/memory.h"
#include "screenkit/screen_utils.h"
#include "support/test_support.h"
#include "zqhost/platform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::atomic<long> allocations{0};
std::atomic<long> fail_at{-1};    // the allocation that fails; -1 none
std::atomic<bool> fail_on{false};  // every allocation from fail_at on fails

void *Allocate(std::size_t n) {
    const long k = allocations.fetch_add(1);
    const long at = fail_at.load();
    if (at >= 0 && (k == at || (fail_on && k > at))) throw std::bad_alloc();
    if (void *p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void *operator new(std::size_t n) { return Allocate(n); }
void *operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

int Batch_PB01() {
    char *argv[] = {const_cast<char *>("zq-aussparung"), const_cast<char *>("PB01"), const_cast<char *>("0"),
                    const_cast<char *>("1"), const_cast<char *>("1"), const_cast<char *>("-refresh"), nullptr};
    return Aussparung_Main(6, argv);
}

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/out_of_memory_XXXXXX";
        root_ = mkdtemp(pattern);
        fs::copy(ZQ_EXAMPLES_DIR, root_, fs::copy_options::recursive);
        for (const char *name : {"EXEC", "DATA", "DRAM", "TEMP"}) setenv(name, (root_ / name).c_str(), 1);
        setenv("ZQHOST_BACKEND", "null", 1);
        setenv("ZQ_THREADS", "1", 1);  // the same allocations in every run
        unsetenv("ZQHOST_SCRIPT");
        unsetenv("DISPLAY");
        fs::current_path(root_ / "projekt");
    }
    void TearDown() override {
        fs::current_path("/");
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

// The allocations of a whole batch run of PB01, counted in a child of its own.
long Allocations_Of_A_Run() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        allocations = 0;
        const int status = Batch_PB01();
        const long n = status == 1 ? allocations.load() : -1;
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    long n = -1;
    if (read(fds[0], &n, sizeof n) != sizeof n) n = -1;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return n;
}

TEST_F(OutOfMemory, ABatchRunSaysSoOnOneLineAndLeavesThePositionAsItWas) {
    const long total = Allocations_Of_A_Run();
    ASSERT_GT(total, 100);
    struct Case {
        const char *what;
        long at;
        bool from_then_on;
    } cases[] = {
        {"reading the input", total / 20, false},
        {"designing", total / 2, false},
        {"writing the list", total * 9 / 10, false},
        {"memory gone while designing", total / 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("PB01_01.OLI", std::ios::binary) << "alte Druckliste\n";
        EXPECT_EXIT(
            {
#if defined(__SANITIZE_ADDRESS__)
                // The run ends at once: what the design held when memory ran out goes with the
                // process, not through its owners. That is no leak of a run that goes on.
                __lsan_disable();
#endif
                allocations = 0;
                fail_on = c.from_then_on;
                fail_at = c.at;
                Batch_PB01();
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "^Speicher erschoepft: der Lauf ist abgebrochen\n$");
        EXPECT_EQ(zq_test::Read_File("PB01_01.OLI"), "alte Druckliste\n");
        // Nothing else beside the positions' files: no temporary file, no lock, no mark; the plot
        // file, written before the list, may be the new one.
        for (const auto &e : fs::directory_iterator("."))
            EXPECT_TRUE(e.path().extension() == ".INP" || e.path().extension() == ".TXT" ||
                        e.path().filename() == "PB01_01.OLI" || e.path().filename() == "PB010001.SPF")
                << e.path();
    }
}

// Both out-of-memory ends of a run without a screen, reached while a file is half replaced: the
// line on standard error, status 0, the old file as it was and no temporary beside it.
TEST_F(OutOfMemory, EitherEndTakesBackAnUnfinishedWrite) {
    struct Case {
        const char *what;
        void (*end)();
        const char *line;
    } cases[] = {
        {"screen kit", Memory_Exhausted, "^Speicher erschoepft: der Lauf ist abgebrochen\n$"},
        {"utility layer", Mem_Out_Of_Memory, "^Speicher nicht aussreichend!\n$"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("PB01_01.OLI", std::ios::binary) << "alte Druckliste\n";
        EXPECT_EXIT(
            {
                FILE *list = Plat_Safe_Open("PB01_01.OLI", "w");
                if (!list) std::exit(3);
                std::fputs("neue Druckliste, halb\n", list);
                c.end();
            },
            ::testing::ExitedWithCode(0), c.line);
        EXPECT_EQ(zq_test::Read_File("PB01_01.OLI"), "alte Druckliste\n");
        for (const auto &e : fs::directory_iterator("."))
            EXPECT_TRUE(e.path().extension() == ".INP" || e.path().extension() == ".TXT" ||
                        e.path().filename() == "PB01_01.OLI" || e.path().filename() == "PB010001.SPF")
                << e.path();
    }
}

}  // namespace
