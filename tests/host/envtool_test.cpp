// The environment's tools as the program meets them: the stub zq-envtool under each tool name
// (results from fixtures, its arguments, its window while it runs), in-process stand-ins of tests,
// and the real 7za extracting a member with an argument vector.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "zqhost/host.h"
#include "scratch_dir.h"
#include "zqhost/test_api.h"

namespace fs = std::filesystem;

namespace {

using zq_test::Slurp;
using zq_test::TempDir;

const std::string kExec = ZQ_EXEC_DIR;
const std::string kFixtures = std::string(ZQ_TEST_SOURCE_DIR) + "/envtool_fixtures";
const char *const kSectionForceTitle = "KVE - Schnittgr\xF6\xDF" "enauswahl";

// A session whose TEMP, DRAM and window folder are the test's own.
struct ToolRun {
    TempDir t;
    zqhost::test::Session s;
    ToolRun() {
        fs::create_directories(t / "TEMP");
        fs::create_directories(t / "DRAM");
        s.set_env("TEMP", (t / "TEMP").c_str()).set_env("DRAM", (t / "DRAM").c_str());
        s.set_env("ZQHOST_WINDOWS", nullptr).set_env("ZQTOOL_FIXTURES", nullptr);
        s.set_env("ZQTOOL_DELAY_MS", nullptr).set_env("ZQTOOL_EXIT", nullptr);
    }
};

}  // namespace

// Each name gives its role: the fixture lands where the program looks for that tool's result, and
// the arguments are kept as given (a Windows-style program path included).
TEST(EnvTool, EachToolNameWritesItsResultAndItsArguments) {
    ToolRun r;
    const std::string picture_info = r.t / "TEMP/KVE0001.tmp";
    struct Case {
        std::string tool;
        std::vector<std::string> args;
        std::string result;   // where the result lands ("" none)
        std::string fixture;  // its expected content
        std::string argv_file;
    } cases[] = {
        {"DarUzuve.exe", {"C:\\proj\\TR01.EX2", "10000", "4117", "1", "12"}, r.t / "TEMP/DarUzuve.res",
         kFixtures + "/DarUzuve.out", "DarUzuve.argv"},
        {"KVOSelct.exe", {"3"}, r.t / "TEMP/KVOSelct.tmp", kFixtures + "/KVOSelct.out", "KVOSelct.argv"},
        {"ncvtinfo.exe", {"bild.bmp", picture_info}, picture_info, kFixtures + "/ncvtinfo.out", "ncvtinfo.argv"},
        {"REZ-Uzud", {"Deutschland"}, r.t / "DRAM/NADS/1.NAD", kFixtures + "/REZ-Uzud/1.NAD", "REZ-Uzud.argv"},
        {"Grivel.exe", {"PLOT0001.SPF"}, "", "", "Grivel.argv"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tool);
        // The program builds the path with a backslash; the stub is found ignoring case.
        const std::string path = kExec + "\\" + c.tool;
        std::vector<const char *> argv{path.c_str()};
        for (const std::string &a : c.args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        EXPECT_EQ(KVESpawnv(0, path.c_str(), argv.data()), 0);
        if (!c.result.empty()) {
            EXPECT_EQ(Slurp(c.result), Slurp(c.fixture));
        }
        std::string expected_argv = path + "\n";
        for (const std::string &a : c.args) expected_argv += a + "\n";
        EXPECT_EQ(Slurp(r.t / ("TEMP/" + c.argv_file)), expected_argv);
    }
}

// The annex editor's stand-in, with no sets to save, says what it is and how a set of one's own is
// made in this environment (the next free number of DRAM/NADS: 3.NAD beside 1.NAD and 2.NAD); the
// layer shows what it said in a box titled with its name. A stand-in that saved sets says nothing.
TEST(EnvTool, TheEditorsStandInSaysWhereASetOfOnesOwnGoes) {
    ToolRun r;
    fs::create_directories(r.t / "empty");
    fs::create_directories(r.t / "DRAM/NADS");
    for (const char *n : {"1.NAD", "2.NAD"}) std::ofstream(r.t / (std::string("DRAM/NADS/") + n)) << "NAD/Version 1\n";
    r.s.set_env("ZQTOOL_FIXTURES", (r.t / "empty").c_str()).set_env("DATA", (r.t / "DATA").c_str());
    r.s.script("answer ok\n");
    const std::string path = kExec + "/REZ-Uzud";
    const char *argv[] = {path.c_str(), "Deutschland", nullptr};
    EXPECT_EQ(KVESpawnv(0, path.c_str(), argv), 0);
    EXPECT_TRUE(r.s.queue_empty());
    ASSERT_EQ(r.s.boxes().size(), 1u);
    const zqhost::test::BoxRecord &said = r.s.boxes()[0];
    EXPECT_EQ(said.title, "REZ-Uzud");
    EXPECT_FALSE(said.unattended);
    std::string text;
    for (const std::string &line : said.lines) text += line + "\n";
    for (const std::string &part : {std::string("Platzhalter"), r.t / "DRAM/NADS\n", r.t / "DATA/NAD\n", std::string("als 3.NAD"),
                                    std::string("zwischen \xAE und \xAF")})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    EXPECT_FALSE(fs::exists(r.t / "DRAM/NADS/3.NAD"));

    r.s.set_env("ZQTOOL_FIXTURES", kFixtures.c_str());
    EXPECT_EQ(KVESpawnv(0, path.c_str(), argv), 0);
    EXPECT_TRUE(fs::exists(r.t / "DRAM/NADS/1.NAD"));
    EXPECT_EQ(r.s.boxes().size(), 1u);
}

// Without a fixture the tool ends as a person who closed it without choosing: no result file. The
// status and the time it stays open come from the test.
TEST(EnvTool, NoFixtureNoResultAndTheStatusAsAsked) {
    ToolRun r;
    fs::create_directories(r.t / "empty");
    r.s.set_env("ZQTOOL_FIXTURES", (r.t / "empty").c_str()).set_env("ZQTOOL_EXIT", "3");
    const std::string path = kExec + "/DarUzuve.exe";
    const char *argv[] = {path.c_str(), "x.EX2", nullptr};
    EXPECT_EQ(KVESpawnv(0, path.c_str(), argv), 3);
    EXPECT_FALSE(fs::exists(r.t / "TEMP/DarUzuve.res"));
}

// While it runs the tool has its window: as our child, and as a window file that other processes
// see; both go when it ends.
TEST(EnvTool, HoldsItsWindowWhileRunning) {
    ToolRun r;
    // Long enough that a start slowed by a busy machine still finds the tool running.
    r.s.set_env("ZQTOOL_DELAY_MS", "1500").set_env("ZQHOST_WINDOWS", (r.t / "windows").c_str());
    const std::string path = kExec + "/DarUzuve.exe";
    const char *argv[] = {path.c_str(), "x.EX2", nullptr};
    const int pid = KVESpawnv(2, path.c_str(), argv);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(FindKVEWindow(kSectionForceTitle, 26), 1);
    const std::string win = r.t / ("windows/" + std::to_string(pid) + ".win");
    EXPECT_TRUE(zq_test::Eventually([&] { return fs::exists(win); }));
    EXPECT_EQ(Slurp(win), std::string(kSectionForceTitle) + "\n");
    EXPECT_EQ(FindKVEWindow("KVE - Bauteilauswahl", 20), 0);
    int found = 1;
    zq_test::Eventually([&] { return (found = FindKVEWindow(kSectionForceTitle, 26)) != 1; });
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(fs::exists(win));
}

// A test's stand-in runs in place of the program: it sees the vector, its answer is the status,
// a negative answer is a failed start, and its process id never runs.
TEST(EnvTool, InProcessStandInReplacesTheProgram) {
    ToolRun r;
    std::vector<std::string> seen;
    r.s.on_spawn("daruzuve.exe", [&](const std::vector<std::string> &argv) {
        seen = argv;
        return 5;
    });
    const char *argv[] = {"E:\\EXEC\\DarUzuve.exe", "a b", "$(touch x)", nullptr};
    EXPECT_EQ(KVESpawnv(0, "E:\\EXEC\\DarUzuve.exe", argv), 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"E:\\EXEC\\DarUzuve.exe", "a b", "$(touch x)"}));
    EXPECT_EQ(KVESpawnv(1, "/x/DARUZUVE.EXE", argv), 0);
    const int pid = KVESpawnv(2, "/x/DarUzuve.exe", argv);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(CheckKVEProcess(pid), 1);
    r.s.on_spawn("7za", [](const std::vector<std::string> &) { return -1; });
    const char *run[] = {"/x/7za", "e", nullptr};
    EXPECT_EQ(Plat_Run(run, nullptr), -1);
    EXPECT_EQ(KVESpawnv(1, "/x/7za", run), -1);
}

// The real extractor, started with a vector: names with blanks, quotes, "$(...)" and ";" are plain
// arguments. A missing archive is a non-zero status; a missing member is 0 and writes nothing.
TEST(EnvTool, RealSevenZipExtractsAMemberWithAnArgumentVector) {
    ToolRun r;
    const std::string odd = r.t / "Pro jekt \"A\" $(touch pwned) ; touch pwned2";
    fs::create_directories(odd);
    {
        std::ofstream(odd + "/AAAA.EX2", std::ios::binary) << "export data\n";
    }
    const std::string archive = odd + "/Bau teil's.7z";
    const std::string sevenza = kExec + "/7za";
    const std::string member = odd + "/AAAA.EX2";
    const char *pack[] = {sevenza.c_str(), "a", archive.c_str(), member.c_str(), nullptr};
    ASSERT_EQ(Plat_Run(pack, (r.t / "TEMP/pack.txt").c_str()), 0) << Slurp(r.t / "TEMP/pack.txt");
    fs::remove(member);

    const std::string target = odd + "/out dir";
    fs::create_directories(target);
    const std::string out_option = "-o" + target;
    const std::string log = r.t / "TEMP/7zprot.txt";
    const char *extract[] = {sevenza.c_str(), "e", archive.c_str(), "AAAA.EX2", out_option.c_str(), "-y", nullptr};
    EXPECT_EQ(Plat_Run(extract, log.c_str()), 0);
    EXPECT_EQ(Slurp(target + "/AAAA.EX2"), "export data\n");

    const char *missing_member[] = {sevenza.c_str(), "e", archive.c_str(), "BBBB.EX2", out_option.c_str(), "-y", nullptr};
    EXPECT_EQ(Plat_Run(missing_member, log.c_str()), 0);
    EXPECT_FALSE(fs::exists(target + "/BBBB.EX2"));

    const std::string gone = odd + "/fehlt.7z";
    const char *missing_archive[] = {sevenza.c_str(), "e", gone.c_str(), "AAAA.EX2", out_option.c_str(), "-y", nullptr};
    EXPECT_NE(Plat_Run(missing_archive, log.c_str()), 0);

    for (const char *stray : {"pwned", "pwned2"}) {
        EXPECT_FALSE(fs::exists(stray));
        EXPECT_FALSE(fs::exists(r.t / stray));
    }
}
