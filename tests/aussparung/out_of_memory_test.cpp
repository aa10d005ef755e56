// Memory that runs out in the middle of a batch run: the run ends with one line on standard error
// and status 0, never with an abort, and leaves the position as it was (the old print list, no
// temporary file, no lock). The program runs in-process, in a death test's child, with operator new
// of this test program failing at a chosen allocation of the run, once (a large request that
// cannot be had) or from then on (memory gone).
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <malloc.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/startup.h"
#include "itools/memory.h"
#include "itools/tracked_alloc.h"
#include "screenkit/screen_utils.h"
#include "support/test_support.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::atomic<long> allocations{0};
std::atomic<long> fail_at{-1};    // the allocation that fails; -1 none
std::atomic<bool> fail_on{false};  // memory gone from fail_at on
// Memory gone behaves as a full address space: from fail_at on a request is had only out of what
// was given back since (the bytes freed), as the limit of a process allows.
std::atomic<bool> gone{false};
std::atomic<long> given_back{0};

// The files a run makes for a while beside the position, the temporary files of safe writes
// ("<file>.tmp<pid>-<n>") and the position's lock ("_NN.LCK"), as they appear in the working folder
// while watched, each with the first allocation at which it existed: memory gone from there runs
// out right after the file was made. Kept in fixed arrays: the allocator fills them.
struct Temps {
    static constexpr int kMax = 8;
    int count = 0;
    long at[kMax] = {};
    char name[kMax][256] = {};
};
Temps temps;
std::atomic<bool> watch_temps{false};

void Watch_Temps(long k) {
    static thread_local bool inside = false;  // opendir's own allocations come back here
    if (inside) return;
    inside = true;
    if (DIR *d = opendir(".")) {
        while (const dirent *e = readdir(d)) {
            const std::size_t length = std::strlen(e->d_name);
            const bool lock = length > 4 && std::strcmp(e->d_name + length - 4, ".LCK") == 0;
            if ((std::strstr(e->d_name, ".tmp") == nullptr && !lock) || temps.count == Temps::kMax) continue;
            bool known = false;
            for (int i = 0; i < temps.count && !known; ++i) known = std::strcmp(temps.name[i], e->d_name) == 0;
            if (known) continue;
            std::snprintf(temps.name[temps.count], sizeof temps.name[0], "%s", e->d_name);
            temps.at[temps.count++] = k;
        }
        closedir(d);
    }
    inside = false;
}

void *Allocate(std::size_t n) {
    const long k = allocations.fetch_add(1);
    if (watch_temps) Watch_Temps(k);
    const long at = fail_at.load();
    if (at >= 0 && k == at && fail_on) {
        gone = true;
        Tracked_Fail_After(0, -1);  // the C allocations of the tracked layer fail from now on too
    }
    if (at >= 0 && (k == at || (gone && given_back.fetch_sub(static_cast<long>(n)) < static_cast<long>(n)))) {
        if (gone && k != at) given_back.fetch_add(static_cast<long>(n));
        throw std::bad_alloc();
    }
    if (void *p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void Release(void *p) {
    if (p && gone) given_back.fetch_add(static_cast<long>(malloc_usable_size(p)));
    std::free(p);
}

}  // namespace

void *operator new(std::size_t n) { return Allocate(n); }
void *operator new[](std::size_t n) { return Allocate(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    try {
        return Allocate(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t n, const std::nothrow_t &t) noexcept { return operator new(n, t); }
void operator delete(void *p) noexcept { Release(p); }
void operator delete[](void *p) noexcept { Release(p); }
void operator delete(void *p, std::size_t) noexcept { Release(p); }
void operator delete[](void *p, std::size_t) noexcept { Release(p); }

namespace {

namespace fs = std::filesystem;

int Batch_PB01() {
    char *argv[] = {const_cast<char *>("zq-aussparung"), const_cast<char *>("PB01"), const_cast<char *>("0"),
                    const_cast<char *>("1"), const_cast<char *>("1"), const_cast<char *>("-refresh"), nullptr};
    return Aussparung_Main(6, argv);
}

// A copy of the example environment, one worker thread: the same allocations in every run.
class OutOfMemory : public ::testing::Test {
protected:
    zq_test::ExampleCopy example_{"out_of_memory", ZQ_EXAMPLES_DIR};
    const fs::path &root_ = example_.root;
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
    // Before the run holds the position's lock the files beside it belong to the run that holds
    // it: a temporary print list, which a run removes at its end, stands for them.
    static const char kOthers[] = "PB01_01_TPR.oli";
    struct Case {
        const char *what;
        long at;
        bool from_then_on;
    } cases[] = {
        {"a request refused at the start, before the lock", 0, false},
        {"reading the input", total / 20, false},
        {"designing", total / 2, false},
        {"writing the list", total * 9 / 10, false},
        {"memory gone while designing", total / 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("PB01_01.OLI", std::ios::binary) << "alte Druckliste\n";
        if (c.at == 0) std::ofstream(kOthers, std::ios::binary) << "Liste eines anderen Laufs\n";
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
        if (c.at == 0) {
            EXPECT_EQ(zq_test::Read_File(kOthers), "Liste eines anderen Laufs\n");
            fs::remove(kOthers);
        }
        // Nothing else beside the positions' files: no temporary file, no lock, no mark; the plot
        // file, written before the list, may be the new one.
        for (const auto &e : fs::directory_iterator("."))
            EXPECT_TRUE(e.path().extension() == ".INP" || e.path().extension() == ".TXT" ||
                        e.path().filename() == "PB01_01.OLI" || e.path().filename() == "PB010001.SPF")
                << e.path();
    }
}

// Both out-of-memory ends, reached while a file is half replaced: without a screen the line on
// standard error and status 0; with a screen the note that the session must end, which waits for
// its answer: a run that ends during that wait (here nobody answers, and the run stops there with
// status 70) has already taken back the write. Either way the old file as it was and no temporary
// beside it.
TEST_F(OutOfMemory, EitherEndTakesBackAnUnfinishedWrite) {
    const fs::path script = root_ / "script.zqs";
    std::ofstream(script, std::ios::binary) << "screen 1280x1024\n";
    struct Case {
        const char *what;
        void (*end)();
        bool screen;
        int status;
        const char *line;
    } cases[] = {
        {"screen kit", Memory_Exhausted, false, 0, "^Speicher erschoepft: der Lauf ist abgebrochen\n$"},
        {"utility layer", Mem_Out_Of_Memory, false, 0, "^Speicher nicht aussreichend!\n$"},
        {"screen kit, its note unanswered", Memory_Exhausted, true, 70, "^$"},
        {"utility layer, its note unanswered", Mem_Out_Of_Memory, true, 70, "^$"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream("PB01_01.OLI", std::ios::binary) << "alte Druckliste\n";
        EXPECT_EXIT(
            {
                if (c.screen) {
                    setenv("ZQHOST_SCRIPT", script.c_str(), 1);
                    setenv("ZQHOST_UNATTENDED", "fail", 1);
                    setenv("ZQHOST_OUT", (root_ / "out").c_str(), 1);
                    Init_Grafik_Mode();
                }
                FILE *list = Plat_Safe_Open("PB01_01.OLI", "w");
                if (!list) std::exit(3);
                std::fputs("neue Druckliste, halb\n", list);
                c.end();
            },
            ::testing::ExitedWithCode(c.status), c.line);
        EXPECT_EQ(zq_test::Read_File("PB01_01.OLI"), "alte Druckliste\n");
        for (const auto &e : fs::directory_iterator("."))
            EXPECT_TRUE(e.path().extension() == ".INP" || e.path().extension() == ".TXT" ||
                        e.path().filename() == "PB01_01.OLI" || e.path().filename() == "PB010001.SPF")
                << e.path();
    }
}

// A file replaced while memory runs out at any allocation of its open, its write or its commit,
// once (a large request) or for good: after the unfinished writes are taken back, as both ends of
// a run whose memory ran out take them back, the file is the old one or the whole new one and no
// temporary stays beside it; the table of open writes is never left with a stream already closed.
TEST_F(OutOfMemory, ASafeWriteCutAtAnyAllocationLeavesOneWholeFileAndNoTemporary) {
    fs::create_directory("w");
    for (const bool for_good : {false, true}) {
        for (long at = 0;; ++at) {
            SCOPED_TRACE(std::string(for_good ? "memory gone" : "one request refused") + " from allocation " +
                         std::to_string(at));
            std::ofstream("w/list.oli", std::ios::binary) << "alt\n";
            bool cut = false;
            allocations = 0;
            given_back = 0;
            fail_on = for_good;
            fail_at = at;
            try {
                if (FILE *f = Plat_Safe_Open("w/list.oli", "w")) {
                    std::fputs("neu\n", f);
                    if (Plat_Safe_Commit(f) != 0) cut = true;
                }
            } catch (const std::bad_alloc &) {
                cut = true;
                Plat_Safe_Abort_All();
            }
            const bool reached = allocations.load() > at;
            fail_at = -1;
            gone = false;
            Tracked_Fail_Reset();
            const std::string text = zq_test::Read_File("w/list.oli");
            EXPECT_TRUE(text == "alt\n" || text == "neu\n") << text;
            if (!cut) {
                EXPECT_EQ(text, "neu\n");
            }
            for (const auto &e : fs::directory_iterator("w")) EXPECT_EQ(e.path().filename(), "list.oli");
            if (!reached) break;  // the write went through without meeting the failing allocation
        }
    }
}

// The window run of PB01 (headless, driven by a script as a person would act: the overall height
// edited, "Ende", "speichern und beenden"), with memory gone from a point between the end of
// loading and the end of the save, the points found by bisecting that stretch of the run's
// allocations: the run ends with status 0, never by a signal or an abort, with the word on memory
// (the note that the session must end, or where not even the note could be had, one line on
// standard error); the input and the print list are those of the start or both those of the save,
// and no lock, working copy or temporary file stays.
class WindowRunOutOfMemory : public OutOfMemory {
protected:
    void SetUp() override {
        OutOfMemory::SetUp();
        std::ofstream("PB01_01.OLI", std::ios::binary) << "alte Druckliste\n";
        input_ = zq_test::Read_File("PB01_01.INP");
        setenv("ZQHOST_OUT", (root_ / "out").c_str(), 1);
        unsetenv("ZQHOST_BACKEND");
    }
    // The run with the script; its status (128 + signal for a signal), standard error and the
    // transcript of the layer.
    struct Ended {
        int status = -1;
        std::string err, transcript;
    };
    // What a run without failing memory counted: its allocations and, in the order they were
    // made, the first allocation of each of its passing files (temporaries, the lock).
    struct Counted {
        long allocations = -1;
        std::vector<long> temps_at;
    };
    Ended Run_Window(const char *script, long fail_from, Counted *counted = nullptr) {
        const fs::path script_file = root_ / "script.zqs", err_file = root_ / "stderr.txt";
        std::ofstream(script_file, std::ios::binary) << script;
        setenv("ZQHOST_SCRIPT", script_file.c_str(), 1);
        fs::remove_all(root_ / "out");
        int fds[2];
        if (pipe(fds) != 0) return {};
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            if (!freopen(err_file.c_str(), "w", stderr)) _exit(125);
#if defined(__SANITIZE_ADDRESS__)
            __lsan_disable();  // the run ends where memory ran out: what it held goes with it
#endif
            char *argv[] = {const_cast<char *>("zq-aussparung"), const_cast<char *>("PB01"),
                            const_cast<char *>("0"), const_cast<char *>("1"), const_cast<char *>("1"), nullptr};
            allocations = 0;
            given_back = 0;
            fail_on = true;
            fail_at = fail_from;
            watch_temps = fail_from < 0;
            const int status = Aussparung_Main(5, argv);
            watch_temps = false;
            const long n = allocations.load();
            fail_at = -1;
            Tracked_Fail_Reset();
            if (write(fds[1], &n, sizeof n) != sizeof n || write(fds[1], &temps, sizeof temps) != sizeof temps)
                _exit(124);
            std::fflush(nullptr);
            _exit(status);
        }
        close(fds[1]);
        long n = -1;
        Temps seen;
        if (read(fds[0], &n, sizeof n) != sizeof n) n = -1;
        // Each write, smaller than PIPE_BUF, arrives whole.
        if (read(fds[0], &seen, sizeof seen) != sizeof seen) seen.count = 0;
        close(fds[0]);
        int raw = 0;
        waitpid(pid, &raw, 0);
        if (counted) {
            counted->allocations = n;
            counted->temps_at.assign(seen.at, seen.at + seen.count);
        }
        Ended e;
        e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        e.err = zq_test::Read_File(err_file.string());
        e.transcript = zq_test::Read_File((root_ / "out" / "transcript.txt").string());
        return e;
    }
    std::string input_;
};

TEST_F(WindowRunOutOfMemory, EndsWithTheWordOnMemoryAndThePositionWhole) {
    static const char kLoadAndDiscard[] =
        "screen 1280x1024\n"
        "click W-30 27\n"
        "click-text \"beenden ohne zu speichern\" -14 -4\n"
        "click-element ok\n";
    static const char kEditAndSave[] =
        "screen 1280x1024\n"
        "click-text \"Gesamth\xc3\xb6he/Stegbreite\" 228 -4\n"
        "type \"85\"\n"
        "key Enter\n"
        "click 640 1015\n"
        "click W-30 27\n"
        "click-text \"speichern und beenden\" -14 -4\n"
        "click-element ok\n";
    // The allocations of a run that loads and discards, and of the run that saves: memory that
    // runs out between the two ends runs out between loading and saving.
    Counted load, save;
    ASSERT_EQ(Run_Window(kLoadAndDiscard, -1, &load).status, 0);
    const Ended whole = Run_Window(kEditAndSave, -1, &save);
    const long loaded = load.allocations, saved = save.allocations;
    ASSERT_EQ(whole.status, 1) << whole.transcript;
    const std::string new_input = zq_test::Read_File("PB01_01.INP"), new_list = zq_test::Read_File("PB01_01.OLI");
    ASSERT_NE(new_input, input_) << "the height was not edited";
    ASSERT_NE(new_list.find("h = 85.0 cm"), std::string::npos);
    ASSERT_GT(saved, loaded + 100);

    // Bisected: the middle of the stretch, then the middles of both halves, to eighths.
    std::vector<long> points;
    for (int parts = 2; parts <= 8; parts *= 2)
        for (int i = 1; i < parts; i += 2) points.push_back(loaded + (saved - loaded) * i / parts);
    // And memory gone right as each passing file of the run was made: the lock as it is taken, and
    // the temporary of each file being written (its stream being set up), the copy of the list
    // kept for a discard at the start, the input, and the print list at the end of the run.
    ASSERT_GE(save.temps_at.size(), 3u) << "the lock and the temporaries of the input and the list not seen";
    points.insert(points.end(), save.temps_at.begin(), save.temps_at.end());
    for (const long at : points) {
        SCOPED_TRACE("memory gone from allocation " + std::to_string(at) + " of " + std::to_string(saved));
        // Each point from the same start (a mark of a save cut at the point before would be said
        // by a note first).
        fs::remove("PB01_01.SAV");
        fs::remove("PB010001.SPF");
        std::ofstream("PB01_01.INP", std::ios::binary) << input_;
        std::ofstream("PB01_01.OLI", std::ios::binary) << "alte Druckliste\n";
        const Ended e = Run_Window(kEditAndSave, at);
        EXPECT_EQ(e.status, 0) << e.err;
        const bool note = e.transcript.find("Die Sitzung mu\xe1 leider abgebrochen werden.") != std::string::npos ||
                          e.transcript.find("Speicher nicht aussreichend!") != std::string::npos;
        const bool line = e.err == "Speicher erschoepft: der Lauf ist abgebrochen\n" ||
                          e.err == "Speicher nicht aussreichend!\n";
        EXPECT_TRUE(note != line && (note ? e.err.empty() : true)) << "standard error: " << e.err;
        const std::string input = zq_test::Read_File("PB01_01.INP"), list = zq_test::Read_File("PB01_01.OLI");
        EXPECT_TRUE(input == input_ || input == new_input) << "the input file is damaged";
        if (input == input_) EXPECT_EQ(list, "alte Druckliste\n") << "a list of input that was not saved";
        else EXPECT_TRUE(list == new_list || fs::exists("PB01_01.SAV")) << "a list of other input, unmarked";
        for (const auto &f : fs::directory_iterator("."))
            EXPECT_TRUE(f.path().extension() == ".INP" || f.path().extension() == ".TXT" ||
                        f.path().filename() == "PB01_01.OLI" || f.path().filename() == "PB010001.SPF" ||
                        f.path().filename() == "PB01_01.SAV")
                << f.path();
    }
}

}  // namespace
