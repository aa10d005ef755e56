// Environment, paths, files, directory search, clocks and processes of the host layer: the places
// where Windows habits of the callers meet POSIX (backslashes, case, "*.*", clock(), shells).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "scratch_dir.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

using zq_test::Slurp;
using zq_test::TempDir;
using zq_test::Write;

// ---- Paths ---------------------------------------------------------------------------------

TEST(PlatPathJoin, JoinsWithOneSlashAndTurnsBackslashes) {
    struct Case {
        const char *dir, *name;
        int size;
        const char *expected;  // null: does not fit
    } cases[] = {
        {"/data", "NAD\\Standard.NAD", 64, "/data/NAD/Standard.NAD"},
        {"/data/", "x.NAD", 64, "/data/x.NAD"},
        {"C:\\exec\\", "7za", 64, "C:/exec/7za"},
        {"/data", "/x", 64, "/data/x"},
        {"", "name", 64, "name"},
        {"/d", "abc", 7, "/d/abc"},  // exactly fits with its terminator
        {"/d", "abcd", 7, nullptr},  // one byte too long
    };
    for (const Case &c : cases) {
        char out[64] = "garbage";
        const int n = Plat_Path_Join(out, c.size, c.dir, c.name);
        if (c.expected) {
            EXPECT_STREQ(out, c.expected) << c.dir << " + " << c.name;
            EXPECT_EQ(n, static_cast<int>(std::string(c.expected).size()));
        } else {
            EXPECT_EQ(n, -1) << c.dir << " + " << c.name;
            EXPECT_STREQ(out, "");
        }
    }
}

TEST(PlatSplitPath, SplitsOnBothSeparatorsAndCutsToTheBuffers) {
    struct Case {
        const char *path, *dir, *name, *ext;
    } cases[] = {
        {"C:\\pos\\B001_03.INP", "C:\\pos\\", "B001_03", ".INP"},
        {"/a/b.c/file", "/a/b.c/", "file", ""},
        {"mixed\\dirs/x.tar.gz", "mixed\\dirs/", "x.tar", ".gz"},
        {"plain", "", "plain", ""},
    };
    for (const Case &c : cases) {
        char d[64], n[64], e[64];
        EXPECT_EQ(Plat_Split_Path(c.path, d, sizeof d, n, sizeof n, e, sizeof e), 0);
        EXPECT_STREQ(d, c.dir) << c.path;
        EXPECT_STREQ(n, c.name) << c.path;
        EXPECT_STREQ(e, c.ext) << c.path;
    }
    char small[4];
    EXPECT_EQ(Plat_Split_Path("/dir/longname.txt", nullptr, 0, small, sizeof small, nullptr, 0), -1);
    EXPECT_STREQ(small, "lon");
}

TEST(PlatFullPath, NormalisesWithinTheLimit) {
    char out[261];
    ASSERT_NE(Plat_Full_Path(out, "/a/b/../c/./d\\e", sizeof out), nullptr);
    EXPECT_STREQ(out, "/a/c/d/e");
    char tiny[4];
    EXPECT_EQ(Plat_Full_Path(tiny, "/abcdef", sizeof tiny), nullptr);
}

// ---- Files: names that ignore case --------------------------------------------------------

TEST(PlatFiles, ReadingFindsAnyCaseAndWritingReusesTheExistingName) {
    TempDir t;
    Write(t / "Data/NAD/Standard.NAD", "std");
    const std::string asked = t.str() + "\\data\\nad\\STANDARD.nad";

    FILE *f = Plat_Fopen(asked.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(buf, "std");
    EXPECT_EQ(Plat_Access(asked.c_str(), 4), 0);

    // Writing under another case rewrites the existing file instead of adding a second one.
    f = Plat_Fopen((t.str() + "/DATA/nad/standard.nad").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(Slurp(t / "Data/NAD/Standard.NAD"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(t / "Data/NAD"), fs::directory_iterator{}), 1);

    // A new file keeps the case it was given; its folder is found ignoring case.
    f = Plat_Fopen((t.str() + "/data/nad/Deutschland.NAD").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(fs::exists(t / "Data/NAD/Deutschland.NAD"));

    // Two names differing only in case: the exact one, else the first in byte order.
    Write(t / "x/a.txt", "lower");
    Write(t / "x/A.TXT", "upper");
    auto read_one = [](const std::string &p) {
        FILE *g = Plat_Fopen(p.c_str(), "r");
        if (!g) return std::string("(none)");
        char b[16] = {};
        std::fread(b, 1, sizeof b - 1, g);
        std::fclose(g);
        return std::string(b);
    };
    EXPECT_EQ(read_one(t / "x/a.txt"), "lower");
    EXPECT_EQ(read_one(t / "x/A.txt"), "upper");
    EXPECT_EQ(read_one(t / "x/missing.txt"), "(none)");
    EXPECT_EQ(Plat_Access((t / "x/missing.txt").c_str(), 0), -1);
}

// What a reader finds under a name it opens: a regular file is read (also through a link); a FIFO
// (with a writer holding it open, so that no open waits), a device, a folder and a link to either
// give no stream and an error that says what stood there, as a file that is missing or may not be
// read does: a reader tells them apart and never waits on a FIFO or reads a device without end.
TEST(PlatFiles, ReadingOpensOnlyARegularFileAndSaysWhatElseStoodThere) {
    TempDir t;
    Write(t / "set.nad", "werte");
    fs::create_symlink(t / "set.nad", t / "link.nad");
    ASSERT_EQ(mkfifo((t / "fifo.nad").c_str(), 0644), 0);
    const int writer = open((t / "fifo.nad").c_str(), O_RDWR | O_NONBLOCK);  // the FIFO has a writer
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "aus dem FIFO", 12), 12);
    fs::create_symlink("/dev/zero", t / "zero.nad");
    fs::create_directory(t / "ordner.nad");
    Write(t / "verboten.nad", "werte");
    fs::permissions(t / "verboten.nad", fs::perms::none);
    const struct {
        const char *name;
        const char *text;  // read; null when no stream
        int error;
    } cases[] = {
        {"set.nad", "werte", 0},
        {"LINK.NAD", "werte", 0},
        {"fifo.nad", nullptr, PLAT_ENOTREG},
        {"zero.nad", nullptr, PLAT_ENOTREG},
        {"ordner.nad", nullptr, EISDIR},
        {"fehlt.nad", nullptr, ENOENT},
        {"verboten.nad", nullptr, geteuid() == 0 ? 0 : EACCES},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == 0 && !c.text) continue;  // a superuser reads every file
        errno = 0;
        FILE *f = Plat_Fopen((t / c.name).c_str(), "rb");
        if (c.text) {
            ASSERT_NE(f, nullptr);
            char buf[16] = {};
            EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, f), std::strlen(c.text));
            std::fclose(f);
            EXPECT_STREQ(buf, c.text);
            continue;
        }
        EXPECT_EQ(f, nullptr);
        if (f) std::fclose(f);
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
        EXPECT_EQ(Plat_Open_Error((t / c.name).c_str(), c.error), c.error == ENOENT ? 0 : c.error);
    }
    EXPECT_STREQ(Plat_Error_Text(PLAT_ENOTREG), "keine gewoehnliche Datei");
    char left[16] = {};
    EXPECT_EQ(read(writer, left, sizeof left), 12) << "the FIFO was read";
    close(writer);
}

// A reason as a window shows it: its words with umlauts, and in place of "no regular file" what
// stands there (a link to it followed, as a reader follows it); other text, and a word that only
// holds one of the plain spellings, stay as they are.
TEST(PlatFiles, AReasonInAWindowHasItsUmlautsAndSaysWhatStandsThere) {
    TempDir t;
    ASSERT_EQ(mkfifo((t / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", t / "zero");
    Write(t / "datei", "x");
    const std::string fifo = t / "fifo", zero = t / "zero", file = t / "datei";
    const struct {
        const char *reason;
        const char *path;
        std::string shown;
    } cases[] = {
        {"keine gewoehnliche Datei", fifo.c_str(), "eine FIFO, keine gewöhnliche Datei"_cp},
        {"keine gewoehnliche Datei", zero.c_str(), "ein Gerät, keine gewöhnliche Datei"_cp},
        {"keine gewoehnliche Datei", file.c_str(), "keine gewöhnliche Datei"_cp},
        {"keine gewoehnliche Datei", nullptr, "keine gewöhnliche Datei"_cp},
        {"unter UZ04_01.OLI steht keine gewoehnliche Datei", fifo.c_str(), "unter UZ04_01.OLI steht eine FIFO, keine gewöhnliche Datei"_cp},
        {"unvollstaendig, ohne Ende", nullptr, "unvollständig, ohne Ende"_cp},
        {"groesser als ein Journal", nullptr, "größer als ein Journal"_cp},
        {"Datentraeger voll", nullptr, "Datenträger voll"_cp},
        {"Fuerst und Ruecken fuerchten nichts", nullptr, "Fuerst und Ruecken fuerchten nichts"},
        {"keine Leseberechtigung", fifo.c_str(), "keine Leseberechtigung"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(Plat_Reason_Shown(c.reason, c.path), c.shown);
    }
}

TEST(PlatFiles, RemoveRenameAndCopyKeepDataSafe) {
    TempDir t;
    Write(t / "src.txt", "payload");
    Write(t / "dst.txt", "old");
    EXPECT_NE(KVECopyFile((t / "SRC.TXT").c_str(), (t / "dst.txt").c_str(), 0), 0);
    EXPECT_EQ(Slurp(t / "dst.txt"), "payload");
    // A missing source reports failure and leaves the target as it was.
    EXPECT_EQ(KVECopyFile((t / "none.txt").c_str(), (t / "dst.txt").c_str(), 0), 0);
    EXPECT_EQ(Slurp(t / "dst.txt"), "payload");

    Write(t / "b.txt", "b");
    EXPECT_EQ(Plat_Rename((t / "src.txt").c_str(), (t / "B.TXT").c_str()), 0);  // replaces b.txt
    EXPECT_EQ(Slurp(t / "b.txt"), "payload");
    EXPECT_EQ(Plat_Remove((t / "B.txt").c_str()), 0);
    EXPECT_FALSE(fs::exists(t / "b.txt"));
    EXPECT_EQ(Plat_Remove((t / "b.txt").c_str()), -1);
    EXPECT_EQ(KVERemoveFile((t / "DST.TXT").c_str(), 0), 0);

    // A directory is made once; making it again, or below a missing parent, fails.
    EXPECT_EQ(Plat_Mkdir((t / "NADS").c_str()), 0);
    EXPECT_TRUE(fs::is_directory(t / "NADS"));
    EXPECT_EQ(Plat_Mkdir((t / "NADS").c_str()), -1);
    EXPECT_EQ(Plat_Mkdir((t / "none/NADS").c_str()), -1);
}

// ---- Safe replacement of a file -------------------------------------------------------------

// Names in the folder, sorted.
std::vector<std::string> Names_In(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes text through a safe stream of path and commits; the commit's answer, or -2 when the
// stream could not be opened.
int Safe_Write(const std::string &path, const std::string &text) {
    FILE *f = Plat_Safe_Open(path.c_str(), "wb");
    if (!f) return -2;
    std::fwrite(text.data(), 1, text.size(), f);
    return Plat_Safe_Commit(f);
}

// A disk that fills up after n bytes: every write from that byte on fails. Whatever the byte, the
// old file stays whole and nothing is left beside it; only a text that fits is committed.
TEST(PlatSafeFile, FailingWritesFromAnyByteLeaveTheOldFile) {
    TempDir t;
    zqhost::test::Session s;
    const std::string big(20000, 'x');  // more than one stdio buffer
    struct Case {
        const char *fault;
        const std::string *text;
        int expected;
    };
    const std::string small = "new\n";
    const Case cases[] = {
        {"open", &small, -2},  // no temporary file can be made
        {"0", &small, -1},     // the first byte fails
        {"3", &small, -1},     // the last byte fails
        {"4", &small, 0},      // exactly enough room
        {"100", &big, -1},     // fails within the first buffer
        {"8192", &big, -1},    // fails at a buffer boundary
        {"19999", &big, -1},   // only the last byte is missing: found at the final flush
        {"20000", &big, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        Write(t / "list.oli", "old\n");
        s.set_env("ZQHOST_WRITE_FAULT", c.fault);
        EXPECT_EQ(Safe_Write(t / "list.oli", *c.text), c.expected);
        s.set_env("ZQHOST_WRITE_FAULT", nullptr);
        EXPECT_EQ(Slurp(t / "list.oli"), c.expected == 0 ? *c.text : "old\n");
        EXPECT_EQ(Names_In(t.str()), std::vector<std::string>{"list.oli"});
    }
}

TEST(PlatSafeFile, CommitAbortAndTargetsThatCannotBeReplaced) {
    TempDir t;
    // A new file gets the usual permissions; a replaced one keeps its own and its name's case.
    ASSERT_EQ(Safe_Write(t / "a.txt", "one"), 0);
    EXPECT_EQ(Slurp(t / "a.txt"), "one");
    fs::permissions(t / "a.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(Safe_Write(t / "A.TXT", "two"), 0);
    EXPECT_EQ(Slurp(t / "a.txt"), "two");
    EXPECT_EQ(fs::status(t / "a.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // While the stream is open the old contents stand; an abort leaves them.
    FILE *f = Plat_Safe_Open((t / "a.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("three", f);
    std::fflush(f);
    EXPECT_EQ(Slurp(t / "a.txt"), "two");
    EXPECT_EQ(Names_In(t.str()).size(), 2u);  // the temporary file beside it
    Plat_Safe_Abort(f);
    EXPECT_EQ(Slurp(t / "a.txt"), "two");
    EXPECT_EQ(Names_In(t.str()), std::vector<std::string>{"a.txt"});

    // A folder in the target's place cannot be replaced; a missing folder gives no stream; a stream
    // that is not a safe one is not committed; a bad mode opens nothing.
    fs::create_directory(t / "dir");
    EXPECT_EQ(Safe_Write(t / "dir", "x"), -1);
    EXPECT_TRUE(fs::is_directory(t / "dir"));
    EXPECT_EQ(Safe_Write(t / "missing/a.txt", "x"), -2);
    EXPECT_EQ(Names_In(t.str()), (std::vector<std::string>{"a.txt", "dir"}));
    FILE *plain = Plat_Fopen((t / "plain.txt").c_str(), "w");
    EXPECT_EQ(Plat_Safe_Commit(plain), -1);
    std::fclose(plain);
    EXPECT_EQ(Plat_Safe_Open((t / "a.txt").c_str(), "a"), nullptr);
}

// Two writers of one file at once, their writes interleaved: the file ends up holding the whole
// text of the one that committed last, never a mixture.
TEST(PlatSafeFile, TwoWritersAtOnceLeaveOneWholeFile) {
    TempDir t;
    const std::string path = t / "list.oli";
    Write(path, "old\n");
    FILE *a = Plat_Safe_Open(path.c_str(), "w");
    FILE *b = Plat_Safe_Open(path.c_str(), "w");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::string text_a, text_b;
    for (int i = 0; i < 2000; ++i) {
        const std::string la = "a" + std::to_string(i) + "\n", lb = "b" + std::to_string(i) + "\n";
        if (a) std::fputs(la.c_str(), a), text_a += la;
        std::fputs(lb.c_str(), b), text_b += lb;
        if (i == 1000) {
            EXPECT_EQ(Plat_Safe_Commit(a), 0);
            a = nullptr;
            EXPECT_EQ(Slurp(path), text_a);
        }
    }
    EXPECT_EQ(Plat_Safe_Commit(b), 0);
    EXPECT_EQ(Slurp(path), text_b);
    EXPECT_EQ(Names_In(t.str()), std::vector<std::string>{"list.oli"});
}

TEST(PlatTempNames, UniqueNamesInTheGivenFolder) {
    TempDir t;
    char a[261], b[261];
    ASSERT_NE(Plat_Temp_File_Name(t.str().c_str(), "KVE", a, sizeof a), 0);
    ASSERT_NE(Plat_Temp_File_Name(t.str().c_str(), "KVE", b, sizeof b), 0);
    EXPECT_STRNE(a, b);
    for (const char *p : {a, b}) {
        const fs::path path(p);
        EXPECT_EQ(path.parent_path().string(), t.str());
        EXPECT_EQ(path.filename().string().rfind("KVE", 0), 0u) << p;
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(fs::file_size(path), 0u);  // made, empty
    }
    // Too small a buffer: failure, and nothing is left behind.
    char tiny[8];
    EXPECT_EQ(Plat_Temp_File_Name(t.str().c_str(), "KVE", tiny, sizeof tiny), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(t.str()), fs::directory_iterator{}), 2);
    // A name only: unique and not created.
    char *n1 = Plat_Temp_Name(t.str().c_str(), "KVE_");
    char *n2 = Plat_Temp_Name(t.str().c_str(), "KVE_");
    ASSERT_NE(n1, nullptr);
    ASSERT_NE(n2, nullptr);
    EXPECT_STRNE(n1, n2);
    EXPECT_FALSE(fs::exists(n1));
    EXPECT_EQ(fs::path(n1).filename().string().rfind("KVE_", 0), 0u);
    std::free(n1);
    std::free(n2);
    // A folder that does not exist gives no name.
    EXPECT_EQ(Plat_Temp_File_Name((t / "missing").c_str(), "KVE", a, sizeof a), 0);
}

// ---- Directory search -----------------------------------------------------------------------

std::vector<std::string> Find_All(const std::string &pattern, bool directories) {
    DosFindRec rec;
    std::vector<std::string> names;
    int rc = directories ? DOSFindFirstDirectory(pattern.c_str(), &rec)
                         : DOSFindFirstFile(pattern.c_str(), &rec);
    while (rc == 0) {
        names.push_back(rec.name);
        rc = DOSFindNext(&rec);
    }
    DOSFindClose(&rec);
    return names;
}

TEST(DosFind, WindowsWildcardsInByteOrderWithoutDotEntries) {
    TempDir t;
    for (const char *f : {"b.txt", "APP0771.DEF", "app0125.def", "noext", "Sub/inner.txt"}) Write(t / f, "");
    fs::create_directories(t / "zweite");
    struct Case {
        std::string pattern;
        bool directories;
        std::vector<std::string> expected;
    } cases[] = {
        {t / "*.*", false, {"APP0771.DEF", "app0125.def", "b.txt", "noext"}},
        {t / "APP*.DEF", false, {"APP0771.DEF", "app0125.def"}},
        {t / "?.TXT", false, {"b.txt"}},
        {t.str() + "\\*.*", true, {"Sub", "zweite"}},
        {t / "sub/*.*", false, {"inner.txt"}},
        {t / "missing/*.*", false, {}},
        {t / "*.xyz", false, {}},
    };
    for (const Case &c : cases) EXPECT_EQ(Find_All(c.pattern, c.directories), c.expected) << c.pattern;
}

// ---- Clocks ---------------------------------------------------------------------------------

TEST(PlatClock, VirtualTimeAdvancesByReadingsAndSleeps) {
    zqhost::test::Session s;
    struct Step {
        enum { Read, Sleep, Seconds } op;
        double arg;
        long expected;  // clock reading after the step
    } steps[] = {
        {Step::Read, 0, 1},        // every reading adds 1 ms
        {Step::Read, 0, 2},
        {Step::Sleep, 100, 103},   // a pause adds its length without waiting
        {Step::Sleep, -5, 104},    // a negative pause is none
        {Step::Seconds, 0.05, 155},
        {Step::Read, 0, 156},
    };
    const auto wall = std::chrono::steady_clock::now();
    for (const Step &st : steps) {
        if (st.op == Step::Sleep) KVESleep(static_cast<int>(st.arg));
        if (st.op == Step::Seconds) Wait_Seconds(st.arg);
        EXPECT_EQ(Plat_Clock(), st.expected);
    }
    // A busy wait for a deadline, as the screen kit writes it, ends.
    const long deadline = Plat_Clock() + 5000;
    long polls = 0;
    while (Plat_Clock() < deadline) ++polls;
    EXPECT_LT(polls, 5000);
    EXPECT_LT(std::chrono::steady_clock::now() - wall, std::chrono::seconds(2));
    EXPECT_EQ(PLAT_CLOCKS_PER_SEC, 1000);
}

TEST(PlatLocalTime, FixedTimePinsTheDate) {
    zqhost::test::Session s;
    s.set_env("ZQHOST_FIXED_TIME", "2025-03-07 14:05");
    struct tm tm {};
    ASSERT_EQ(Plat_Local_Time(&tm), 0);
    EXPECT_EQ(tm.tm_year, 125);
    EXPECT_EQ(tm.tm_mon, 2);
    EXPECT_EQ(tm.tm_mday, 7);
    EXPECT_EQ(tm.tm_hour, 14);
    EXPECT_EQ(tm.tm_min, 5);
    EXPECT_EQ(tm.tm_wday, 5);  // a Friday
}

// ---- Processes and windows ------------------------------------------------------------------

TEST(PlatRun, StatusSignalAndMissingProgramWithoutAShell) {
    TempDir t;
    const std::string log = t / "7zprot.txt";
    const char *exit3[] = {"/bin/sh", "-c", "echo out; echo err >&2; exit 3", nullptr};
    EXPECT_EQ(Plat_Run(exit3, log.c_str()), 3);
    EXPECT_EQ(Slurp(log), "out\nerr\n");
    const char *killed[] = {"/bin/sh", "-c", "kill -9 $$", nullptr};
    EXPECT_EQ(Plat_Run(killed, nullptr), 128 + 9);
    const char *missing[] = {"/no/such/program", nullptr};
    EXPECT_EQ(Plat_Run(missing, nullptr), -1);
    // Arguments stay arguments: a shell sign in one is never interpreted.
    const std::string marker = t / "made-by-shell";
    const std::string arg = "x; touch " + marker;
    const char *echo[] = {"/bin/echo", arg.c_str(), nullptr};
    EXPECT_EQ(Plat_Run(echo, log.c_str()), 0);
    EXPECT_FALSE(fs::exists(marker));
}

TEST(KveSpawnv, ModesWaitReturnZeroOrThePid) {
    zqhost::test::Session s;
    const char *exit7[] = {"sh", "-c", "exit 7", nullptr};
    EXPECT_EQ(KVESpawnv(0, "/bin/sh", exit7), 7);
    const char *quick[] = {"sh", "-c", "exit 0", nullptr};
    EXPECT_EQ(KVESpawnv(1, "/bin/sh", quick), 0);
    const char *slow[] = {"sleep", "30", nullptr};
    const int pid = KVESpawnv(2, "/bin/sleep", slow);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(CheckKVEProcess(pid), 0);  // running
    ::kill(pid, SIGTERM);
    int state = 0;
    for (int k = 0; k < 200 && (state = CheckKVEProcess(pid)) == 0; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(state, 1);  // ended and reaped
    EXPECT_EQ(KVESpawnv(0, "/no/such/tool", quick), -1);
    // The child sees the session's environment values.
    s.set_env("ZQTOOL_EXIT", "9").set_env("HOME", nullptr);
    const char *env_status[] = {"sh", "-c", "[ -z \"$HOME\" ] && exit $ZQTOOL_EXIT", nullptr};
    EXPECT_EQ(KVESpawnv(0, "/bin/sh", env_status), 9);
}

TEST(FindKveWindow, LiveWindowFilesAndToolChildrenByTitlePrefix) {
    TempDir t;
    zqhost::test::Session s;
    s.set_env("ZQHOST_WINDOWS", t.str().c_str());
    const std::string title = "KVE - Schnittgr\xF6\xDF" "enauswahl";  // code page 1252
    EXPECT_EQ(FindKVEWindow(title.c_str(), 26), 0);

    // A window file of a live process (our own) counts; the comparison takes n bytes.
    Write(t / (std::to_string(::getpid()) + ".win"), title + "\n");
    struct Case {
        std::string asked;
        int n;
        int expected;
    } cases[] = {
        {title, 26, 1},
        {"KVE - SchnittXXXXX", 13, 1},  // same first 13 bytes
        {"KVE - SchnittXXXXX", 14, 0},
        {"KVE - Bauteilauswahl", 20, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(FindKVEWindow(c.asked.c_str(), c.n), c.expected) << c.asked;

    // A window file left behind by a process that has ended does not count.
    fs::remove(t / (std::to_string(::getpid()) + ".win"));
    const char *quick[] = {"sh", "-c", "exit 0", nullptr};
    const int dead = KVESpawnv(2, "/bin/sh", quick);
    ASSERT_GT(dead, 0);
    for (int k = 0; k < 200 && CheckKVEProcess(dead) == 0; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Write(t / (std::to_string(dead) + ".win"), title + "\n");
    EXPECT_EQ(FindKVEWindow(title.c_str(), 26), 0);

    // A running child started as one of the environment's tools is that tool's window.
    fs::copy_file("/bin/sleep", t / "DarUzuve.exe");
    const char *argv[] = {"DarUzuve.exe", "30", nullptr};
    const int pid = KVESpawnv(2, (t / "daruzuve.EXE").c_str(), argv);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(FindKVEWindow(title.c_str(), 26), 1);
    ::kill(pid, SIGTERM);
    int found = 1;
    for (int k = 0; k < 200 && (found = FindKVEWindow(title.c_str(), 26)) == 1; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(found, 0);
}

// ---- Environment ----------------------------------------------------------------------------

TEST(Environment, OverridesDefaultsAndUserSettings) {
    TempDir t;
    zqhost::test::Session s;
    s.set_env("ZQHOST_APPNO", nullptr).set_env("ZQHOST_PRIVDATA", nullptr);
    EXPECT_EQ(CurOb_Application_Number(), 771);
    EXPECT_NE(CurOb_Privat_Datapath(), nullptr);  // the build's data path: a batch run can start
    s.set_env("ZQHOST_APPNO", "125").set_env("ZQHOST_PRIVDATA", "");
    EXPECT_EQ(CurOb_Application_Number(), 125);
    EXPECT_EQ(CurOb_Privat_Datapath(), nullptr);  // set but empty: none

    s.set_env("EXEC", "/opt/exec").set_env("TEMP", nullptr);
    EXPECT_STREQ(KVEGetEnv("EXEC"), "/opt/exec");
    EXPECT_STREQ(Plat_Getenv("EXEC"), "/opt/exec");
    EXPECT_EQ(KVEGetEnv("TEMP"), nullptr);

    Write(t / "user.cfg", "UseSheetBreakShortKey=27\r\nUseSheetOkShortKey=13\nUseSheetOk=1\n");
    s.set_env("ZQHOST_USERSETTINGS", (t / "user.cfg").c_str());
    char buf[21];
    EXPECT_NE(KVEGetUserString("UseSheetBreakShortKey", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "27");
    EXPECT_NE(KVEGetUserString("UseSheetOkShortKey", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "13");
    EXPECT_EQ(KVEGetUserString("UseSheetHelpShortKey", buf, sizeof buf), 0);
    char two[2];
    EXPECT_NE(KVEGetUserString("UseSheetBreakShortKey", two, sizeof two), 0);
    EXPECT_STREQ(two, "2");  // cut to the caller's buffer
}

// ---- Number texts ---------------------------------------------------------------------------

TEST(FormatNumber, RightAlignedCompactAndNeverOverlong) {
    struct Case {
        double value;
        int flags, width, digits, decimals;
        const char *expected;
    } cases[] = {
        {2.0, 0, 6, 0, 2, "  2.00"},
        {12.0, 16, 3, 0, 0, " 12"},
        {-1.25, 0, 8, 0, 1, "    -1.2"},      // printf rounding of the binary value
        {12345.678, 0, 6, 0, 2, "12345.68"},  // wider than the field: the number stays whole
        {1.35, 882, 20, 5, 2, "1.35"},        // compact form of the factor texts
        {1.5, 882, 20, 5, 2, "1.5"},
        {1.0, 882, 20, 5, 2, "1"},
        {-0.001, 882, 20, 5, 2, "0"},
        {1e300, 0, 6, 0, 2, "******"},        // would overrun any caller's buffer
        {std::nan(""), 0, 4, 0, 2, "****"},
    };
    for (const Case &c : cases) {
        char buf[64];
        EXPECT_STREQ(formatNumber(c.value, c.flags, c.width, c.digits, c.decimals, buf), c.expected)
            << c.value << " flags " << c.flags;
    }
}

}  // namespace
