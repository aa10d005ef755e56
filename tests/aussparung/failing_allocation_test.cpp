// Memory that fails the program where the C library, FreeType and the program itself take it: the
// process's malloc, calloc and realloc are replaced here (operator new goes through them), so that
// one request is refused, or from a point on every request beyond a small room, as an exhausted
// address space refuses them. A run so starved ends with its word on memory and leaves the position as it was (or whole
// and new), never a different print list with the status of a written one, never a crash, never a
// lock or a kept copy beside the position. Each run is the program in-process, in a child of its
// own.
#include <cairo.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/startup.h"
#include "program_process.h"
#include "support/test_support.h"
#include "zqhost/host.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
extern "C" {
void *__interceptor_malloc(size_t);
void *__interceptor_calloc(size_t, size_t);
void *__interceptor_realloc(void *, size_t);
void __interceptor_free(void *);
}
#define ZQ_REAL(f) __interceptor_##f
#else
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
}
#define ZQ_REAL(f) __libc_##f
#endif

// The allocator runs before the sanitizer's own start and inside it: nothing of it is instrumented,
// and its state is plain words changed with atomic builtins.
#define ZQ_RAW __attribute__((no_sanitize("address", "undefined")))

namespace {

long counted = 0;    // requests so far
long fail_at = -1;   // the request refused; -1 none
int gone = 0;        // from fail_at on the address space is nearly full
long live = 0;       // bytes taken and not given back since the run began
long cap = 0;        // what may be held once memory is gone
long refusals = 0;   // requests refused
// Where the run asked for a large block (the screen's pixels, the table of combinations): the
// first kLargeKept such requests.
constexpr long kLarge = 1024 * 1024;
constexpr int kLargeKept = 8;
long large_at[kLargeKept];
int large_count = 0;

// Room left when memory is gone: small requests are still had, a large one (a table of 10,000
// combinations) is not, as a limit of the address space refuses the request that needs a new
// mapping while the heap still serves small ones. A negative room is memory gone for good: not one
// request more is had, not even out of memory given back since.
constexpr long kHeadroom = 64 * 1024;
long headroom = kHeadroom;

// Where a run (one without a refused request) makes, removes or renames a file of its folder: the
// request that follows each change, its kind and the file's name, from the folder's watch read at
// every request; the first kChangesKept.
int folder_watch = -1;
struct NameChange {
    long at;
    char what;  // '+' made, '-' removed, '<' renamed away, '>' renamed to
    char name[48];
};
constexpr int kChangesKept = 256;
NameChange name_changes[kChangesKept];
int change_count = 0;

ZQ_RAW void Note_Name_Changes(long k) {
    alignas(struct inotify_event) char buf[4096];
    for (ssize_t r; (r = read(folder_watch, buf, sizeof buf)) > 0;) {
        for (ssize_t o = 0; o < r;) {
            const auto *ev = reinterpret_cast<const struct inotify_event *>(buf + o);
            o += static_cast<ssize_t>(sizeof *ev + ev->len);
            const int i = __atomic_fetch_add(&change_count, 1, __ATOMIC_RELAXED);
            if (i >= kChangesKept) continue;
            NameChange &c = name_changes[i];
            c.at = k;
            c.what = ev->mask & IN_CREATE ? '+' : ev->mask & IN_DELETE ? '-' : ev->mask & IN_MOVED_FROM ? '<' : '>';
            std::size_t j = 0;
            for (; ev->len && j + 1 < sizeof c.name && ev->name[j]; ++j) c.name[j] = ev->name[j];
            c.name[j] = '\0';
        }
    }
}

ZQ_RAW bool Refused(size_t n) {
    const long k = __atomic_fetch_add(&counted, 1, __ATOMIC_RELAXED);
    if (folder_watch >= 0) Note_Name_Changes(k);
    const long at = __atomic_load_n(&fail_at, __ATOMIC_RELAXED);
    if (static_cast<long>(n) >= kLarge) {
        const int i = __atomic_fetch_add(&large_count, 1, __ATOMIC_RELAXED);
        if (i < kLargeKept) large_at[i] = k;
    }
    if (at < 0 || k < at) return false;
    if (__atomic_load_n(&gone, __ATOMIC_RELAXED)) {
        if (k == at) __atomic_store_n(&cap, __atomic_load_n(&live, __ATOMIC_RELAXED) + headroom, __ATOMIC_RELAXED);
        if (headroom >= 0 &&
            __atomic_load_n(&live, __ATOMIC_RELAXED) + static_cast<long>(n) <= __atomic_load_n(&cap, __ATOMIC_RELAXED))
            return false;
    } else if (k != at) {
        return false;
    }
    __atomic_add_fetch(&refusals, 1, __ATOMIC_RELAXED);
    errno = ENOMEM;
    return true;
}

ZQ_RAW void *Held(void *p) {
    if (p && __atomic_load_n(&fail_at, __ATOMIC_RELAXED) >= 0) __atomic_add_fetch(&live, static_cast<long>(malloc_usable_size(p)), __ATOMIC_RELAXED);
    return p;
}

ZQ_RAW void Let_Go(void *p) {
    if (p && __atomic_load_n(&fail_at, __ATOMIC_RELAXED) >= 0) __atomic_sub_fetch(&live, static_cast<long>(malloc_usable_size(p)), __ATOMIC_RELAXED);
}

}  // namespace

extern "C" ZQ_RAW void *malloc(size_t n) { return Refused(n) ? nullptr : Held(ZQ_REAL(malloc)(n)); }
extern "C" ZQ_RAW void *calloc(size_t a, size_t b) { return Refused(a * b) ? nullptr : Held(ZQ_REAL(calloc)(a, b)); }
extern "C" ZQ_RAW void *realloc(void *p, size_t n) {
    if (Refused(n)) return nullptr;
    const long before = p && __atomic_load_n(&fail_at, __ATOMIC_RELAXED) >= 0 ? static_cast<long>(malloc_usable_size(p)) : 0;
    void *q = ZQ_REAL(realloc)(p, n);
    if (q) {
        __atomic_sub_fetch(&live, before, __ATOMIC_RELAXED);
        Held(q);
    }
    return q;
}
extern "C" ZQ_RAW void free(void *p) {
    Let_Go(p);
    ZQ_REAL(free)(p);
}

void *operator new(std::size_t n) {
    if (void *p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void *operator new[](std::size_t n) { return operator new(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return malloc(n ? n : 1); }
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept { return malloc(n ? n : 1); }
void operator delete(void *p) noexcept { free(p); }
void operator delete[](void *p) noexcept { free(p); }
void operator delete(void *p, std::size_t) noexcept { free(p); }
void operator delete[](void *p, std::size_t) noexcept { free(p); }

namespace {

namespace fs = std::filesystem;

const char kOldList[] = "alte Druckliste\n";
const char kOldPlot[] = "alter Plan\n";
const char kMemoryLine[] = "Speicher erschoepft: der Lauf ist abgebrochen\n";

// What a run in a child left: its status (128 + signal), its requests, its output, and the
// position's print list and plot file.
struct Ended {
    int status = -1;
    long requests = -1;
    long refusals = -1;
    std::vector<long> large;  // the requests of large blocks
    std::vector<NameChange> changes;  // the folder's names made, removed, renamed (when watched)
    std::string out, err, transcript, list, plot, input;
};

// n bytes from a pipe, however the writer's parts arrive.
bool Read_Whole(int fd, void *to, std::size_t n) {
    for (char *p = static_cast<char *>(to); n > 0;) {
        const ssize_t r = read(fd, p, n);
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// A copy of the example environment; the program runs in its project folder, on one worker thread
// (the same requests in every run).
class FailingAllocation : public ::testing::Test {
protected:
    void SetUp() override { setenv("ZQHOST_OUT", (root_ / "out").c_str(), 1); }

    // The window runs act as the person of this script (its lines as given).
    void Person(const char *lines) {
        const fs::path script = root_ / "script.zqs";
        std::ofstream(script, std::ios::binary) << lines;
        setenv("ZQHOST_SCRIPT", script.c_str(), 1);
    }

    // The program with the arguments in a child, request `at` refused (memory gone from there on
    // when for_good, with room for small requests, or none at all for a negative room); the
    // position's list and plot file start as kOldList and kOldPlot. A run with watch_names notes
    // where it changes the names of its folder.
    Ended Run(std::vector<std::string> args, long at, bool for_good, const char *list, const char *plot,
              long room = kHeadroom, bool watch_names = false) {
        std::ofstream(list, std::ios::binary) << kOldList;
        std::ofstream(plot, std::ios::binary) << kOldPlot;
        fs::remove_all(root_ / "out");
        int fds[2];
        if (pipe(fds) != 0) return {};
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            if (!freopen((root_ / "out.txt").c_str(), "w", stdout)) _exit(125);
            if (!freopen((root_ / "err.txt").c_str(), "w", stderr)) _exit(125);
#if defined(__SANITIZE_ADDRESS__)
            __lsan_disable();  // a run ended for want of memory leaves what it held to the process
#endif
            std::vector<char *> argv{const_cast<char *>("zq-aussparung")};
            for (std::string &a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            __atomic_store_n(&counted, 0, __ATOMIC_RELAXED);
            __atomic_store_n(&refusals, 0, __ATOMIC_RELAXED);
            __atomic_store_n(&large_count, 0, __ATOMIC_RELAXED);
            __atomic_store_n(&gone, for_good ? 1 : 0, __ATOMIC_RELAXED);
            headroom = room;
            __atomic_store_n(&live, 0, __ATOMIC_RELAXED);
            if (watch_names) {
                const int w = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
                if (w < 0 || inotify_add_watch(w, ".", IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) < 0) _exit(123);
                folder_watch = w;
            }
            __atomic_store_n(&fail_at, at, __ATOMIC_RELAXED);
            const int status = Aussparung_Main(static_cast<int>(argv.size()) - 1, argv.data());
            __atomic_store_n(&fail_at, -1, __ATOMIC_RELAXED);
            long n[2 + kLargeKept] = {__atomic_load_n(&counted, __ATOMIC_RELAXED), __atomic_load_n(&refusals, __ATOMIC_RELAXED)};
            for (int i = 0; i < kLargeKept; ++i) n[2 + i] = i < large_count ? large_at[i] : -1;
            if (write(fds[1], n, sizeof n) != sizeof n) _exit(124);
            const int changes = std::min(change_count, kChangesKept);
            if (write(fds[1], &changes, sizeof changes) != sizeof changes) _exit(124);
            for (int i = 0; i < changes; ++i)
                if (write(fds[1], &name_changes[i], sizeof name_changes[i]) != sizeof name_changes[i]) _exit(124);
            std::fflush(nullptr);
            _exit(status);
        }
        close(fds[1]);
        Ended e;
        long n[2 + kLargeKept] = {-1, -1};
        if (read(fds[0], n, sizeof n) == sizeof n) {
            for (int i = 0; i < kLargeKept; ++i)
                if (n[2 + i] >= 0) e.large.push_back(n[2 + i]);
            e.requests = n[0];
            e.refusals = n[1];
            int changes = 0;
            if (read(fds[0], &changes, sizeof changes) == sizeof changes) {
                for (NameChange c; changes-- > 0 && Read_Whole(fds[0], &c, sizeof c);) e.changes.push_back(c);
            }
        }
        close(fds[0]);
        int raw = 0;
        waitpid(pid, &raw, 0);
        e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        e.out = zq_test::Read_File((root_ / "out.txt").string());
        e.err = zq_test::Read_File((root_ / "err.txt").string());
        e.transcript = zq_test::Read_File((root_ / "out" / "transcript.txt").string());
        e.list = zq_test::Read_File(list);
        e.plot = zq_test::Read_File(plot);
        return e;
    }

    // Files beside the position's own ones (input, description, list, plot file): temporaries,
    // kept copies, the lock, a save's mark.
    static std::vector<std::string> Strangers(const char *position) {
        std::vector<std::string> found;
        const std::string p = position;
        for (const auto &f : fs::directory_iterator(".")) {
            const std::string name = f.path().filename().string();
            if (name.rfind(p, 0) != 0) continue;  // another position of the folder
            if (name == p + "_01.INP" || name == p + "_01.TXT" || name == p + "_01.OLI" || name == p + "0001.SPF")
                continue;
            found.push_back(name);
        }
        return found;
    }

    zq_test::ExampleCopy example_{"failing_allocation", ZQ_EXAMPLES_DIR};
    const fs::path &root_ = example_.root;
};

const std::vector<std::string> kBatchUZ04 = {"UZ04", "0", "1", "1", "-refresh"};

// A batch run of UZ04 with one request refused, at every request of its very start (the
// description, the environment), closely stepped through the font set-up, the model check and the
// drawing, stepped through the design, and at every second request of its end (the list and plot
// file put in place, the temporaries removed, the lock let go): the run writes its whole list and
// plot file, or it keeps both old ones and says why (the line on memory on standard error, or a
// line on standard output). A list without its title, with other line breaks or another drawing
// (a gross section taken without area put a bar at the top edge), a list of combinations not
// designed (a material set that could not be had), or a run that dies inside the font library,
// fails. Memory that runs out only in the clean-up after both files are in place
// leaves them whole and new, and the run says it ended for want of memory.
TEST_F(FailingAllocation, ABatchRunWritesItsWholeListOrKeepsTheOldOneAndSaysWhy) {
    const Ended whole = Run(kBatchUZ04, -1, false, "UZ04_01.OLI", "UZ040001.SPF");
    ASSERT_EQ(whole.status, 1) << whole.out << whole.err;
    ASSERT_NE(whole.list, kOldList);
    ASSERT_NE(whole.plot, kOldPlot);
    ASSERT_NE(whole.list.find(" POS. 3.04: Unterzug Werkhalle"), std::string::npos);
    ASSERT_GT(whole.requests, 2000);
    std::vector<long> points;
    for (long k = 0; k < 80; ++k) points.push_back(k);
    for (long k = 80; k < 1500; k += 17) points.push_back(k);
    for (long k = 1500; k < whole.requests - 60; k += whole.requests / 16) points.push_back(k);
    for (long k = whole.requests - 60; k < whole.requests; k += 2) points.push_back(k);
    int ended_for_memory = 0;
    for (const long at : points) {
        SCOPED_TRACE("request " + std::to_string(at) + " of " + std::to_string(whole.requests) + " refused");
        const Ended e = Run(kBatchUZ04, at, false, "UZ04_01.OLI", "UZ040001.SPF");
        ASSERT_LT(e.status, 128) << "ended by a signal; " << e.out << e.err;
        const bool written = e.list == whole.list && e.plot == whole.plot;
        const bool kept = e.list == kOldList && e.plot == kOldPlot;
        EXPECT_TRUE(written || kept) << "a list or plot file other than the run's own; " << e.out << e.err;
        if (kept) {
            EXPECT_TRUE(e.err == kMemoryLine || !e.out.empty()) << "the old list kept without a word";
            ended_for_memory += e.err == kMemoryLine;
        }
        if (written) EXPECT_TRUE(e.status == 1 || (e.status == 0 && e.err == kMemoryLine)) << e.status << e.out << e.err;
        EXPECT_EQ(Strangers("UZ04"), std::vector<std::string>{});
    }
    EXPECT_GT(ended_for_memory, 0) << "no refused request reached the run";
}

// The window run of PB01 with 10,000 combinations (loaded, then ended without saving), with memory
// gone from points between its start and its end found by bisecting that stretch, as an address
// space too small for the run leaves it: the run ends with status 0 and its word on memory (the
// note, or the line where not even the note could be had), and leaves the input, the list and the
// plot file as they were and nothing else beside the position: no lock, no kept copy of the list
// or the plot file, no temporary.
TEST_F(FailingAllocation, AWindowRunOfTenThousandCombinationsLeavesNothingBehind) {
    std::string input = zq_test::Read_File("PB01_01.INP");
    ASSERT_TRUE(zq_test::Put_Long_Load_Table(input, " 0\n 0 24\n", "-30000.0"));
    // Without the online calculation: the sheet designs nothing while it is shown.
    ASSERT_TRUE(zq_test::Without_Online_Calculation(input));
    std::ofstream("PB01_01.INP", std::ios::binary) << input;
    Person("screen 1280x1024\n"
           "click W-30 27\n"
           "click-text \"beenden ohne zu speichern\" -14 -4\n"
           "click-element ok\n");
    const std::vector<std::string> window = {"PB01", "0", "1", "1"};
    const Ended whole = Run(window, -1, false, "PB01_01.OLI", "PB010001.SPF");
    ASSERT_EQ(whole.status, 0) << whole.transcript;
    ASSERT_EQ(whole.list, kOldList);
    ASSERT_EQ(Strangers("PB01"), std::vector<std::string>{});
    std::vector<long> points;
    for (int parts = 2; parts <= 8; parts *= 2)
        for (int i = 1; i < parts; i += 2) points.push_back(whole.requests * i / parts);
    // And on into the start, where the run takes its lock, keeps its copies and loads the table.
    for (int parts = 16; parts <= 512; parts *= 2) points.push_back(whole.requests / parts);
    // And right at each large block the run asks for (the screen's pixels, the table of 10,000
    // combinations), everything before it had: an address space that holds the run up to there.
    // The table comes after the lock and the kept copies.
    ASSERT_GE(whole.large.size(), 2u);
    points.insert(points.end(), whole.large.begin(), whole.large.end());
    for (const long at : points) {
        SCOPED_TRACE("memory gone from request " + std::to_string(at) + " of " + std::to_string(whole.requests));
        const Ended e = Run(window, at, true, "PB01_01.OLI", "PB010001.SPF");
        EXPECT_EQ(e.status, 0) << e.out << e.err;
        const bool note = e.transcript.find("Die Sitzung mu\xe1 leider abgebrochen werden.") != std::string::npos ||
                          e.transcript.find("Speicher nicht aussreichend!") != std::string::npos;
        // A run that needed no more than the room left (a point near its end) ends as discarded.
        if (e.refusals != 0)
            EXPECT_TRUE(note || e.err == kMemoryLine || e.err == "Speicher nicht aussreichend!\n")
                << "no word on memory: " << e.out << e.err;
        EXPECT_EQ(zq_test::Read_File("PB01_01.INP"), input);
        EXPECT_EQ(e.list, kOldList);
        EXPECT_EQ(e.plot, kOldPlot);
        EXPECT_EQ(Strangers("PB01"), std::vector<std::string>{});
    }
}

// The window run of UZ04 (the beam height edited, "Ende", "speichern und beenden") with memory gone
// for good, not one request more had (not even out of the screen's reserve given back), from
// points through the whole run and closely through its end dialog and its save: the run ends with
// status 0 and its word on memory (the line: the note cannot be had), and its clean-up, which
// needs no memory, leaves nothing beside the position but the mark of a save cut between the input
// and its list: no kept copy of the list or the plot file, no working copy of the import log, no
// lock, no temporary. The input and the list are those of the start or of the save, and the mark
// stands exactly where the input is saved and its list is not: never beside the old input.
// Where the save makes, removes or renames a file is taken from a run with memory, so that the walk
// follows the save wherever a change of the program moves its requests: every request from the
// end dialog's last ones before the save makes its mark until the input stands saved beside it, and
// every request near each later change of the folder's names (the list and plot file begun, put in
// place, the mark removed); between those, where only the contents of the program's own
// temporaries grow, every kStride-th request, and between two points that leave different things
// the request of each change is found by halving, down to the one request.
// The walk is kSaveWalkParts tests, each a stretch of the points with the halving between them,
// which ctest runs side by side: a machine at five times its cores' load finishes each within its
// timeout.
constexpr int kSaveWalkParts = 8;

class FailingAllocationInTheSave : public FailingAllocation, public ::testing::WithParamInterface<int> {};

TEST_P(FailingAllocationInTheSave, MemoryGoneForGoodInTheEndDialogOrTheSaveLeavesNothingBehind) {
    const int part = GetParam();
    Person("screen 1280x1024\n"
           "click-text \"H\xc3\xb6he/Breite\" 228 -4\n"
           "type \"85\"\n"
           "key Enter\n"
           "click W-30 27\n"
           "click-text \"speichern und beenden\" -14 -4\n"
           "click-element ok\n");
    const std::string input = zq_test::Read_File("UZ04_01.INP");
    const std::vector<std::string> window = {"UZ04", "0", "1", "1"};
    const Ended whole = Run(window, -1, false, "UZ04_01.OLI", "UZ040001.SPF", kHeadroom, true);
    ASSERT_EQ(whole.status, 1) << whole.transcript;
    const std::string saved_input = zq_test::Read_File("UZ04_01.INP");
    ASSERT_NE(saved_input, input) << "the height was not edited";
    ASSERT_NE(whole.list.find("h = 85.0 cm"), std::string::npos);
    // What a run left: its status and word, input, list and plot file (o old, s saved, ? other),
    // and the files beside them.
    struct Left {
        int status;
        bool word;
        char input, list, plot;
        std::vector<std::string> beside;
        bool operator==(const Left &o) const {
            return status == o.status && word == o.word && input == o.input && list == o.list && plot == o.plot &&
                   beside == o.beside;
        }
    };
    std::map<long, Left> seen;
    int words = 0;
    const auto gone_at = [&](long at) {
        SCOPED_TRACE("memory gone for good from request " + std::to_string(at) + " of " +
                     std::to_string(whole.requests));
        std::ofstream("UZ04_01.INP", std::ios::binary) << input;
        fs::remove("UZ04_01.SAV");
        const Ended e = Run(window, at, true, "UZ04_01.OLI", "UZ040001.SPF", -1);
        const std::string now = zq_test::Read_File("UZ04_01.INP");
        // Ended for want of memory with its word, or saved whole where the run needed no memory
        // it could not do without after the point (the clean-up of a finished save).
        const bool word = e.err == kMemoryLine || e.err == "Speicher nicht aussreichend!\n";
        if (e.status == 1) EXPECT_TRUE(now == saved_input && e.list == whole.list) << e.out << e.err;
        else EXPECT_TRUE(e.status == 0 && word) << e.status << e.out << e.err;
        words += word;
        EXPECT_TRUE(now == input || now == saved_input) << "the input file is damaged";
        const bool list_saved = e.list == whole.list && e.plot == whole.plot;
        const bool list_kept = e.list == kOldList && e.plot == kOldPlot;
        if (now == input) EXPECT_TRUE(list_kept) << "a list of input that was not saved";
        else EXPECT_TRUE(list_saved || list_kept) << "the saved input beside a list of other input";
        const std::vector<std::string> cut_save = {"UZ04_01.SAV"};
        const std::vector<std::string> left = Strangers("UZ04");
        if (now == saved_input && list_kept) EXPECT_EQ(left, cut_save);
        else EXPECT_EQ(left, std::vector<std::string>{});
        const auto state = [](const std::string &file, const std::string &old, const std::string &saved) {
            return file == old ? 'o' : file == saved ? 's' : '?';
        };
        seen[at] = Left{e.status, word, state(now, input, saved_input), state(e.list, kOldList, whole.list),
                        state(e.plot, kOldPlot, whole.plot), left};
    };
    // The request after the first change of that kind to that name; -1 none.
    const auto first = [&](char what, const char *name, long after) {
        for (const NameChange &c : whole.changes)
            if (c.at > after && c.what == what && std::strcmp(c.name, name) == 0) return c.at;
        return -1L;
    };
    const long marked = first('+', "UZ04_01.SAV", 0);
    ASSERT_GT(marked, 0) << "the save made no mark";
    const long input_saved = first('>', "UZ04_01.INP", marked);
    ASSERT_GT(input_saved, marked) << "the input was not put in place after the mark";
    const long list_saved = first('>', "UZ04_01.OLI", input_saved);
    ASSERT_GT(list_saved, input_saved) << "the list was not put in place after the input";
    const long unmarked = first('-', "UZ04_01.SAV", list_saved);
    ASSERT_GT(unmarked, list_saved) << "the mark was not removed";
    // Memory gone halfway between the input's rename and the list's, where the list of the saved
    // input is being written: the input stands saved beside its mark, the old list kept.
    const long list_written = input_saved + (list_saved - input_saved) / 2;
    constexpr long kNear = 16, kStride = 64;
    std::set<long> walk;
    walk.insert(list_written);
    for (int i = 1; i < 4; ++i) walk.insert(marked * i / 4);  // the run before the save
    for (long at = marked - kNear; at <= input_saved + kNear; ++at) walk.insert(at);
    for (const NameChange &c : whole.changes)
        if (c.at > input_saved)
            for (long at = c.at - kNear; at <= c.at + kNear; ++at) walk.insert(at);
    for (long at = input_saved; at < whole.requests; at += kStride) walk.insert(at);
    walk.insert(whole.requests - 1);
    std::vector<long> points;
    for (const long at : walk)
        if (at > 0 && at < whole.requests) points.push_back(at);
    // This part's stretch: the points from first to last, and the halving between each two of them
    // (the next part begins at this one's last point).
    const std::size_t pairs = points.size() - 1;
    const std::size_t first_point = pairs * static_cast<std::size_t>(part) / kSaveWalkParts;
    const std::size_t last_point = pairs * static_cast<std::size_t>(part + 1) / kSaveWalkParts;
    for (std::size_t i = first_point; i <= last_point; ++i) gone_at(points[i]);
    // Between two points that left different things, the request where that changes, by halving.
    const std::function<void(long, long)> halve = [&](long from, long to) {
        if (seen.at(from) == seen.at(to) || to - from == 1) return;
        const long middle = from + (to - from) / 2;
        gone_at(middle);
        halve(from, middle);
        halve(middle, to);
    };
    for (std::size_t i = first_point; i < last_point; ++i) halve(points[i], points[i + 1]);
    // The walk meets each state of the save, whichever stretch holds it: memory gone before the
    // mark is made ends the run before it saves (the old input and list); halfway through the
    // writing of the list, the input stands saved beside its mark; once the mark is removed, the
    // input and the list of it are saved.
    if (first_point == 0) {
        EXPECT_GT(words, 0) << "no point reached a request of the run";
    }
    for (std::size_t i = first_point; i <= last_point; ++i) {
        const long at = points[i];
        const Left &l = seen.at(at);
        const std::string state = {l.input, l.list, l.plot};
        SCOPED_TRACE("memory gone from request " + std::to_string(at));
        if (at < marked) {
            EXPECT_EQ(state, "ooo") << "before the save";
        } else if (at == list_written) {
            EXPECT_EQ(state, "soo") << "while the list is written";
            EXPECT_EQ(l.beside, std::vector<std::string>{"UZ04_01.SAV"});
        } else if (at > unmarked) {
            EXPECT_EQ(state, "sss") << "after the save";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stretch, FailingAllocationInTheSave, ::testing::Range(0, kSaveWalkParts));

// The pixels of a screenshot; empty when it was not written (its own memory refused).
std::vector<unsigned char> Pixels(const fs::path &png) {
    std::vector<unsigned char> pixels;
    cairo_surface_t *s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        const unsigned char *data = cairo_image_surface_get_data(s);
        pixels.assign(data, data + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s));
    }
    cairo_surface_destroy(s);
    return pixels;
}

// The window run of PB01 (its sheet shown, then ended without saving) with one request refused at
// every 13th request of the first half of the run, where the sheet is built and the combinations
// designed: the sheet shown is the one a run with memory shows, pixel for pixel, or the run shows
// its note on memory; the input, list and plot file stay as they were and nothing is left beside
// the position. A sheet quietly without a field, a label or a result (an item that could not be had
// was left out) fails.
TEST_F(FailingAllocation, AWindowRunShowsTheWholeSheetOrItsNoteOnMemory) {
    Person("screen 1280x1024\n"
           "screenshot shown\n"
           "click W-30 27\n"
           "click-text \"beenden ohne zu speichern\" -14 -4\n"
           "click-element ok\n");
    const std::string input = zq_test::Read_File("PB01_01.INP");
    const std::vector<std::string> window = {"PB01", "0", "1", "1"};
    const fs::path shot = root_ / "out" / "shown.png";
    const Ended whole = Run(window, -1, false, "PB01_01.OLI", "PB010001.SPF");
    ASSERT_EQ(whole.status, 0) << whole.transcript;
    const std::vector<unsigned char> sheet = Pixels(shot);
    ASSERT_FALSE(sheet.empty());
    int noted = 0;
    for (long at = 0; at < whole.requests / 2; at += 13) {
        SCOPED_TRACE("request " + std::to_string(at) + " of " + std::to_string(whole.requests) + " refused");
        const Ended e = Run(window, at, false, "PB01_01.OLI", "PB010001.SPF");
        // The note answered by the script's last line, or shown where the script looked for the
        // sheet's button (the script then stops: status 71).
        const bool note = e.transcript.find("Die Sitzung mu\xe1 leider abgebrochen werden.") != std::string::npos ||
                          e.transcript.find("Speicher nicht aussreichend!") != std::string::npos ||
                          e.err == kMemoryLine || (e.status == 71 && e.transcript.find("-> message") != std::string::npos);
        noted += note;
        const std::vector<unsigned char> shown = Pixels(shot);
        if (!note && !shown.empty()) EXPECT_TRUE(shown == sheet) << "another sheet without a word on memory";
        if (!note) EXPECT_EQ(e.status, 0) << e.out << e.transcript;
        EXPECT_EQ(zq_test::Read_File("PB01_01.INP"), input);
        EXPECT_EQ(e.list, kOldList);
        EXPECT_EQ(e.plot, kOldPlot);
        EXPECT_EQ(Strangers("PB01"), std::vector<std::string>{});
    }
    EXPECT_GT(noted, 0) << "no refused request reached the run";
}

// The fonts of the screen set up with one request of the font library refused, at every third:
// the set-up either works or throws std::bad_alloc, never crashes, and the next set-up (with
// memory back) measures texts as one that never failed.
TEST_F(FailingAllocation, AFontSetUpThatCannotHaveItsMemoryThrowsAndTheNextOneMeasuresAlike) {
    // In a child each: the process's fonts are set up once.
    const auto set_up = [](long at, long *requests) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
#if defined(__SANITIZE_ADDRESS__)
            __lsan_disable();
#endif
            __atomic_store_n(&counted, 0, __ATOMIC_RELAXED);
            __atomic_store_n(&fail_at, at, __ATOMIC_RELAXED);
            int threw = 0;
            try {
                Init_RFont();
                int x1, y1, x2, y2;
                pxQTxX("Gurtbewehrung 0123456789", 24, &x1, &y1, &x2, &y2);
            } catch (const std::bad_alloc &) {
                threw = 1;
            }
            __atomic_store_n(&fail_at, -1, __ATOMIC_RELAXED);
            long result[3] = {__atomic_load_n(&counted, __ATOMIC_RELAXED), threw, 0};
            Init_RFont();
            int x1, y1, x2, y2;
            pxQTxX("Gurtbewehrung 0123456789", 24, &x1, &y1, &x2, &y2);
            result[2] = x2 * 1000 + (y2 - y1);
            if (write(fds[1], result, sizeof result) != sizeof result) _exit(124);
            _exit(0);
        }
        close(fds[1]);
        long result[3] = {-1, -1, -1};
        if (read(fds[0], result, sizeof result) != sizeof result) result[2] = -1;
        close(fds[0]);
        int raw = 0;
        waitpid(pid, &raw, 0);
        if (requests) *requests = result[0];
        if (!WIFEXITED(raw)) return -128 - WTERMSIG(raw);
        return static_cast<int>(result[2]);
    };
    long requests = 0;
    const int measure = set_up(-1, &requests);
    ASSERT_GT(measure, 0);
    ASSERT_GT(requests, 10);
    for (long at = 0; at < requests; at += 3) {
        SCOPED_TRACE("request " + std::to_string(at) + " of " + std::to_string(requests) + " refused");
        ASSERT_EQ(set_up(at, nullptr), measure) << "(negative: ended by signal 128 + x)";
    }
}

}  // namespace
