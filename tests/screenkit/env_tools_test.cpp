// The environment's tools as the screen kit starts them: the window protocol (already open, not
// started, the wait for the window), the component selection's result file, the section-force
// import's result files in single and multi form, and the archive extraction with the real 7za.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dezovo/kveexport.h"
#include "screenkit/beamcut_import.h"
#include "screenkit/env_tools.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"
#include "../host/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using zq_test::Slurp;
using zq_test::TempDir;
using zq_test::Write;

// «text» as the tools write it.
std::string Q(const std::string &text) { return "\xAE" + text + "\xAF"; }

// A project of the test: EXEC, TEMP, a component folder, and in-process stand-ins for the tools
// that write the given results and keep the arguments they were started with.
struct Environment {
    TempDir t;
    zqhost::test::Session s;
    std::string section_forces;  // what DarUzuve.exe writes into TEMP/DarUzuve.res ("" nothing)
    std::string component;       // what KVOSelct.exe writes into TEMP/KVOSelct.tmp ("" nothing)
    std::vector<std::string> tool_argv, select_argv;
    int tool_runs = 0, select_runs = 0;

    explicit Environment(const zqhost::test::Options &o = {}) : s(o) {
        BeamCut_Reset();
        Env_Tools_Reset();
        for (const char *d : {"EXEC", "TEMP", "projekt"}) fs::create_directories(t / d);
        s.set_env("EXEC", (t / "EXEC").c_str()).set_env("TEMP", (t / "TEMP").c_str());
        s.set_env("ZQHOST_WINDOWS", (t / "windows").c_str());
        s.on_spawn("DarUzuve.exe", [this](const std::vector<std::string> &argv) {
            ++tool_runs;
            tool_argv = argv;
            if (!section_forces.empty()) Write(t / "TEMP/DarUzuve.res", section_forces);
            return 0;
        });
        s.on_spawn("KVOSelct.exe", [this](const std::vector<std::string> &argv) {
            ++select_runs;
            select_argv = argv;
            if (!component.empty()) Write(t / "TEMP/KVOSelct.tmp", component);
            return 0;
        });
    }
    ~Environment() { BeamCut_Reset(); }

    ComponentRecord Component(const std::string &name = "TR01") {
        ComponentRecord c{};
        std::snprintf(c.name, sizeof c.name, "%s", name.c_str());
        std::snprintf(c.path, sizeof c.path, "%s", (t / ("projekt/" + name)).c_str());
        return c;
    }
};

// Two sets of three values, as in the smallest file the tool writes.
const std::string kTwoSets = "V:1\n2 3\n"
                             "1.5 -2.25 3 7 0.5 " + Q("Lk 1") + " " + Q("") + "\n"
                             "4 5 6 8 1.5 " + Q("Lk 2") + " " + Q("B") + "\n";

}  // namespace

// ---- The window protocol --------------------------------------------------------------------

// A window of the tool already open: its three lines, nothing started, nothing read.
TEST(ToolProtocol, AnOpenWindowIsReportedAndNothingStarts) {
    Environment e;
    Write(e.t / ("windows/" + std::to_string(::getpid()) + ".win"), "KVE - Bauteilauswahl\n");
    e.component = "1 2 " + Q("TR01");
    EXPECT_EQ(Select_Component(3), nullptr);
    EXPECT_EQ(e.select_runs, 0);
    ASSERT_FALSE(e.s.boxes().empty());
    EXPECT_EQ(e.s.boxes().back().lines,
              (std::vector<std::string>{"Das KVE-Werkzeug zur Auswahl von Bauteilen", std::string("ist bereits aktiv. Bitte schlie") + "ß"_cp + "en Sie",
                                        "das Fenster und versuchen es erneut."}));
}

// A tool that cannot be started is a failure the user hears of, never a wait for nothing.
TEST(ToolProtocol, AToolThatDidNotStartFails) {
    Environment e;
    e.s.on_spawn("Grivel.exe", [](const std::vector<std::string> &) { return -1; });
    EXPECT_EQ(Run_Plan_Editor("PLAN0001.SPF", nullptr), 0);
    ASSERT_FALSE(e.s.boxes().empty());
    EXPECT_EQ(e.s.boxes().back().title, "Installationsproblem");
    EXPECT_EQ(e.s.boxes().back().lines[1], "- Grivel.exe -");
    e.s.set_env("EXEC", nullptr);
    EXPECT_EQ(Run_Plan_Editor("PLAN0001.SPF", nullptr), 0);  // no EXEC: nothing to start
}

// Argument vectors of the three tools: the program path first, every argument its own word.
TEST(ToolProtocol, ArgumentVectors) {
    Environment e;
    std::vector<std::string> plan;
    e.s.on_spawn("Grivel.exe", [&](const std::vector<std::string> &argv) {
        plan = argv;
        return 0;
    });
    const std::string exec = e.t / "EXEC";
    EXPECT_EQ(Run_Plan_Editor("Plan mit Blank.SPF", "-x"), 1);
    EXPECT_EQ(plan, (std::vector<std::string>{exec + "/Grivel.exe", "Plan mit Blank.SPF", "-x"}));
    EXPECT_EQ(Edit_Plan("P.SPF"), 1);
    EXPECT_EQ(plan, (std::vector<std::string>{exec + "/Grivel.exe", "P.SPF"}));

    const char *extra[] = {"A", "B"};
    EXPECT_EQ(Run_DarUzuve("x y.EX2", 10000, 4117, 1, 12, 2, extra), 1);
    EXPECT_EQ(e.tool_argv, (std::vector<std::string>{exec + "/DarUzuve.exe", "x y.EX2", "10000", "4117", "1", "12", "2", "A", "B"}));
    EXPECT_EQ(Run_DarUzuve("x.EX2", 1, 2, 3, 4, -1, nullptr), 1);
    EXPECT_EQ(e.tool_argv, (std::vector<std::string>{exec + "/DarUzuve.exe", "x.EX2", "1", "2", "3", "4", "-1"}));
    EXPECT_EQ(Run_DarUzuve("x.EX2", 1, 2, 3, 4, 0, nullptr), 1);
    EXPECT_EQ(e.tool_argv.size(), 6u);
}

// A window that never shows is looked for 30 times, 100 ms apart, then the panel goes and the
// screen under it is as before.
TEST(ToolProtocol, AWindowThatNeverAppearsIsWaitedForThreeSeconds) {
    Environment e;
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    const uint32_t before = e.s.pixel(cx, cy + 5);
    e.s.on_spawn("Grivel.exe", [](const std::vector<std::string> &) { return 0; });
    const long start = Plat_Clock();
    EXPECT_EQ(Edit_Plan("P.SPF"), 1);
    const long waited = Plat_Clock() - start;
    EXPECT_GE(waited, 30 * 100);
    EXPECT_LT(waited, 31 * 100 + 200);
    EXPECT_EQ(e.s.pixel(cx, cy + 5), before);
}

// The real stub as the tool: its window is waited for while it runs, then its result is read.
TEST(ToolProtocol, TheStubsWindowIsWaitedForAndItsResultRead) {
    Environment e;
    e.s.on_spawn("DarUzuve.exe", nullptr);
    fs::create_symlink(fs::path(ZQ_EXEC_DIR) / "DarUzuve.exe", e.t / "EXEC/DarUzuve.exe");
    Write(e.t / "fixtures/DarUzuve.out", kTwoSets);
    e.s.set_env("ZQTOOL_FIXTURES", (e.t / "fixtures").c_str()).set_env("ZQTOOL_DELAY_MS", "300");
    e.s.set_env("ZQHOST_WINDOWS", nullptr);
    EXPECT_EQ(DarUzuve_Available(), 1);
    // A position name a shell would act on stays one argument.
    const std::string odd = "Pos \"A\" $(touch pwned); touch pwned2 'b'";
    ComponentRecord c = e.Component(odd);
    EXPECT_EQ(Import_BeamCutResults(&c, 10000, 4117, 1, 12), 2);
    EXPECT_EQ(FindKVEWindow("KVE - Schnittgr\xF6\xDF" "enauswahl", 26), 0);
    EXPECT_EQ(Slurp(e.t / "TEMP/DarUzuve.argv"),
              e.t / "EXEC/DarUzuve.exe\n" + e.t / ("projekt/" + odd + ".EX2\n10000\n4117\n1\n12\n"));
    for (const char *stray : {"pwned", "pwned2"}) {
        EXPECT_FALSE(fs::exists(stray));
        EXPECT_FALSE(fs::exists(e.t / stray));
        EXPECT_FALSE(fs::exists(e.t / ("projekt/" + std::string(stray))));
    }
}

// ---- Component selection ---------------------------------------------------------------------

TEST(SelectComponent, ResultFilesReadIntoTheRecord) {
    Environment e;
    const std::string long_name(100, 'N');
    struct Case {
        const char *what;
        std::string file;
        bool chosen;
        std::string name, text2, last_action, path;
        int archive_flag;
        std::string archive;
    } cases[] = {
        {"all fields", "1 2\n" + Q("Tr\x84ger") + Q("zwei") + "\n" + Q("Export") + " " + Q("D:\\P\\TR01") + Q("") + Q("") + " 1 " + Q("D:\\P\\a b.7z"),
         true, "Tr\x84ger", "zwei", "Export", "D:\\P\\TR01", 1, "D:\\P\\a b.7z"},
        // a second text that is missing keeps the one before; no archive clears the old path
        {"missing second text", "3 4 " + Q("UZ") + "x" + Q("Bem") + Q("D:\\P\\UZ") + Q("") + Q("") + " 0", true, "UZ",
         "zwei", "Bem", "D:\\P\\UZ", 0, ""},
        // a text longer than its field is cut; the fields after it stay in step
        {"long text", "5 6 " + Q(long_name) + Q("b") + Q("c") + Q("D:\\d") + Q("") + Q("") + " 0", true,
         std::string(39, 'N'), "b", "c", "D:\\d", 0, ""},
        {"no numbers", "x " + Q("A"), false, "", "", "", "", 0, ""},
        {"no file", "", false, "", "", "", "", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        e.component = c.file;
        ComponentRecord *r = Select_Component(3);
        ASSERT_EQ(r != nullptr, c.chosen);
        EXPECT_EQ(e.select_argv, (std::vector<std::string>{e.t / "EXEC/KVOSelct.exe", "3"}));
        EXPECT_FALSE(fs::exists(e.t / "TEMP/KVOSelct.tmp"));  // removed after reading
        if (!r) continue;
        EXPECT_EQ(std::string(r->name), c.name);
        EXPECT_EQ(std::string(r->text2), c.text2);
        EXPECT_EQ(std::string(r->last_action), c.last_action);
        EXPECT_EQ(std::string(r->path), c.path);
        EXPECT_EQ(r->archive_flag, c.archive_flag);
        EXPECT_EQ(std::string(r->archive_path), c.archive);
    }
}

// A result left in TEMP from an earlier selection is never taken for this one's.
TEST(SelectComponent, AStaleResultIsNotRead) {
    Environment e;
    Write(e.t / "TEMP/KVOSelct.tmp", "1 2 " + Q("ALT"));
    EXPECT_EQ(Select_Component(3), nullptr);
    EXPECT_EQ(e.select_runs, 1);
}

// A component's path (or its archive's) longer than a tool text holds is refused, and the note
// names the limit that is enforced: 255 characters pass, 256 to 260 do not.
TEST(SelectComponent, APathTooLongIsRefusedWithTheLimitThatHolds) {
    Environment e;
    struct Case {
        size_t length;
        bool archive;  // the archive's path is the long one
        bool chosen;
    } cases[] = {{255, false, true}, {256, false, false}, {259, false, false}, {260, false, false},
                 {255, true, true},  {256, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.archive ? " archive" : " path"));
        const std::string path(c.length, 'P');
        e.component = "1 2 " + Q("TR01") + Q("") + Q("") + Q(c.archive ? "D:\\P" : path) + Q("") + Q("") +
                      (c.archive ? " 1 " + Q(path) : " 0");
        const size_t boxes = e.s.boxes().size();
        ComponentRecord *r = Select_Component(3);
        EXPECT_EQ(r != nullptr, c.chosen);
        if (c.chosen) {
            EXPECT_EQ(std::string(c.archive ? r->archive_path : r->path), path);
            EXPECT_EQ(e.s.boxes().size(), boxes);
            continue;
        }
        ASSERT_EQ(e.s.boxes().size(), boxes + 1);
        std::string note;
        for (const std::string &l : e.s.boxes().back().lines) note += l + "\n";
        EXPECT_NE(note.find("ist l\x84nger als 255 Zeichen und kann nicht"), std::string::npos) << note;
    }
}

// ---- Section-force import: result files ------------------------------------------------------

TEST(BeamCutImport, SingleFormResultFiles) {
    struct Case {
        const char *what;
        std::string file;
        int a;
        int sets;
        int notes;  // notes the user is shown
    } cases[] = {
        {"two sets", kTwoSets, 10000, 2, 0},
        {"no version line", kTwoSets.substr(4), 10000, 0, 0},
        {"zero sets", "V:1\n0 3\n", 10000, 0, 0},
        {"zero values", "V:1\n2 0\n", 10000, 0, 0},
        {"short record", "V:1\n2 3\n1 2 3 7 0.5 " + Q("a") + Q("b") + "\n4 5 6 8 1.5 " + Q("c") + "\n", 10000, 0, 0},
        {"text without quotes", "V:1\n1 3\n1 2 3 7 0.5 a b\n", 10000, 0, 0},
        {"values missing", "V:1\n1 3\n1 2 " + Q("a") + Q("b") + "\n", 10000, 0, 0},
        // counts are bounded: more values per set than a set can hold, more sets than asked
        {"61 values per set", "V:1\n1 61\n", 10000, 0, 1},
        {"more sets than taken", kTwoSets, 1, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Environment e;
        e.section_forces = c.file;
        ComponentRecord comp = e.Component();
        EXPECT_EQ(Import_BeamCutResults(&comp, c.a, 4117, 1, 12), c.sets);
        EXPECT_EQ(static_cast<int>(e.s.boxes().size()), c.notes);
        if (c.sets == 0) continue;
        EXPECT_EQ(BeamCut_Values_Per_Record(), 3);
        float v[3] = {};
        ASSERT_EQ(BeamCut_Result_Values(0, v), 1);
        EXPECT_EQ(v[0], 1.5f);
        EXPECT_EQ(v[1], -2.25f);
        EXPECT_EQ(v[2], 3.0f);
        EXPECT_EQ(BeamCut_Result_Id(0), 7);
        EXPECT_EQ(BeamCut_Result_Value(0), 0.5f);
        EXPECT_STREQ(BeamCut_Result_Text_A(0), "Lk 1");
        EXPECT_EQ(BeamCut_Result_Text_B(0), nullptr);  // an empty field is no text
        EXPECT_EQ(BeamCut_Result_Text(0), nullptr);
        EXPECT_EQ(BeamCut_Result_Values(c.sets, v), 0);
        EXPECT_EQ(BeamCut_Result_Id(-1), 0);
        Free_BeamCut_Results();
        EXPECT_EQ(BeamCut_Result_Values(0, v), 0);
        EXPECT_EQ(BeamCut_Values_Per_Record(), 0);
    }
}

// The info block gives each set five texts; what stands before a field that fails is kept, and a
// cut import still finds the block behind the sets it left out.
TEST(BeamCutImport, InfoBlock) {
    const std::string info2 = "2 Info\n" + Q("KP 1") + Q("i2") + Q("") + Q("i4") + Q("i5") + "\n" + Q("KP 2") + Q("x");
    Environment e;
    e.section_forces = kTwoSets + info2;
    ComponentRecord comp = e.Component();
    ASSERT_EQ(Import_BeamCutResults(&comp, 10000, 4117, 1, 12), 2);
    EXPECT_STREQ(BeamCut_Result_Text(0), "KP 1");
    EXPECT_STREQ(BeamCut_Result_Info2(0), "i2");
    EXPECT_EQ(BeamCut_Result_Info3(0), nullptr);
    EXPECT_STREQ(BeamCut_Result_Info5(0), "i5");
    EXPECT_STREQ(BeamCut_Result_Text(1), "KP 2");  // read before the block broke off
    EXPECT_EQ(BeamCut_Result_Info3(1), nullptr);

    e.section_forces = kTwoSets + "3 Info\n" + Q("KP");  // a count that does not match
    ASSERT_EQ(Import_BeamCutResults(&comp, 10000, 4117, 1, 12), 2);
    EXPECT_EQ(BeamCut_Result_Text(0), nullptr);

    e.section_forces = kTwoSets + "2 Info\n" + Q("KP 1") + Q("") + Q("") + Q("") + Q("") + Q("KP 2") + Q("") + Q("") + Q("") + Q("");
    ASSERT_EQ(Import_BeamCutResults(&comp, 1, 4117, 1, 12), 1);
    EXPECT_STREQ(BeamCut_Result_Text(0), "KP 1");
}

// Texts of any length keep the fields after them in step.
TEST(BeamCutImport, ALongTextIsCutAndTheNextFieldStillRead) {
    Environment e;
    e.section_forces = "V:1\n1 3\n1 2 3 7 0.5 " + Q(std::string(300, 'x')) + Q("B") + "\n";
    ComponentRecord comp = e.Component();
    ASSERT_EQ(Import_BeamCutResults(&comp, 10000, 4117, 1, 12), 1);
    EXPECT_EQ(std::string(BeamCut_Result_Text_A(0)), std::string(255, 'x'));
    EXPECT_STREQ(BeamCut_Result_Text_B(0), "B");
}

// The result of a tool that wrote nothing is nothing, even with an old result file in TEMP.
TEST(BeamCutImport, AStaleResultFileIsNeverImported) {
    Environment e;
    Write(e.t / "TEMP/DarUzuve.res", kTwoSets);
    ComponentRecord comp = e.Component();
    EXPECT_EQ(Import_BeamCutResults(&comp, 10000, 4117, 1, 12), 0);
    EXPECT_EQ(e.tool_runs, 1);
    EXPECT_EQ(e.tool_argv[1], e.t / "projekt/TR01.EX2");
    e.s.on_spawn("DarUzuve.exe", [](const std::vector<std::string> &) { return -1; });
    Write(e.t / "TEMP/DarUzuve.res", kTwoSets);
    EXPECT_EQ(Import_BeamCutResults(&comp, 10000, 4117, 1, 12), 0);
}

// Without a component the last one is offered again; "no" chooses anew, and a cancelled choice
// imports nothing.
TEST(BeamCutImport, TheLastComponentIsOfferedAgain) {
    Environment e;
    e.section_forces = kTwoSets;
    e.component = "1 2 " + Q("TR01") + Q("") + Q("letzte") + Q((e.t / "projekt/TR01")) + Q("") + Q("") + " 0";
    EXPECT_EQ(Import_BeamCutResults_Ask(10000, 4117, 1, 12), 2);
    EXPECT_EQ(e.select_runs, 1);
    EXPECT_EQ(Last_Component_Path(), e.t / "projekt/TR01");

    e.s.answer(true);
    EXPECT_EQ(Import_BeamCutResults_Ask(10000, 4117, 1, 12), 2);
    EXPECT_EQ(e.select_runs, 1);
    ASSERT_FALSE(e.s.boxes().empty());
    EXPECT_EQ(e.s.boxes().back().lines, (std::vector<std::string>{"Gleiches Bauteil", "(TR01)", "wie zuvor?"}));

    e.s.answer(false);
    e.component.clear();  // the selection is cancelled
    EXPECT_EQ(Import_BeamCutResults_Ask(10000, 4117, 1, 12), 0);
    EXPECT_EQ(e.select_runs, 2);
}

// ---- Section-force import: the multi form ------------------------------------------------------

namespace {

std::string Kxp_Object_Text(int id, const char *name) {
    KxpObject *o = New_KXP_Object(3, 1, id, name, 1, nullptr);
    FILE *f = std::tmpfile();
    Write_KXP_Object(f, o);
    Free_KXP_Object(o);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
}

std::string Multi_Set(float first, int id) {
    std::string s;
    for (int k = 0; k < 12; ++k) s += std::to_string(first + k) + " ";
    return s + std::to_string(id) + " 0 " + Q("a") + Q("b") + "\n";
}

}  // namespace

TEST(BeamCutImport, MultiFormResultFiles) {
    const std::string objects = "MULTICUT 1\n2\n" + Kxp_Object_Text(11, "Stab 1") + Kxp_Object_Text(12, "Stab 2");
    const std::string good = objects + "RESULTS\n1 2\n" + Multi_Set(1, 1) + Multi_Set(20, 2) + Multi_Set(40, 3);
    struct Case {
        const char *what;
        std::string file;
        int n;
        int sets;
    } cases[] = {
        {"two objects", good, 2, 3},
        {"object count differs", good, 3, 0},
        {"no MULTICUT", good.substr(good.find('\n') + 1), 2, 0},
        {"no RESULTS", objects, 2, 0},
        {"short set", objects + "RESULTS\n1 2\n" + Multi_Set(1, 1), 2, 0},
        {"no objects asked", good, 0, 0},
    };
    const char *extra[] = {"S1", "S2", "S3"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Environment e;
        e.section_forces = c.file;
        ComponentRecord comp = e.Component();
        EXPECT_EQ(Import_BeamCutMultiResults0(&comp, 10000, 4117, 1, 12, c.n, extra), c.sets);
        if (c.sets == 0) continue;
        EXPECT_EQ(BeamCut_Values_Per_Record(), 12);
        float v[12] = {};
        ASSERT_EQ(BeamCut_Result_Values(2, v), 1);
        EXPECT_EQ(v[11], 51.0f);
        ASSERT_NE(BeamCut_Object(1), nullptr);
        EXPECT_EQ(BeamCut_Object(2), nullptr);
        EXPECT_EQ(BeamCut_Object_Count(0), 1);
        EXPECT_EQ(BeamCut_Object_Count(1), 2);
        Free_BeamCut_Results();
        EXPECT_EQ(BeamCut_Object(0), nullptr);
    }
}

// Eleven objects do not fit the ten places: refused before the tool starts.
TEST(BeamCutImport, MoreThanTenObjectsAreRefused) {
    Environment e;
    e.section_forces = kTwoSets;
    ComponentRecord comp = e.Component();
    std::vector<const char *> extra(11, "S");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Import_BeamCutMultiResults0(&comp, 10000, 4117, 1, 12, 11, extra.data()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Import_BeamCutMultiResults0: n=11 ? to much :-(\n");
    EXPECT_EQ(e.tool_runs, 0);
}

// ---- Archive extraction with the real 7za ---------------------------------------------------------

namespace {

// An archive holding AAAA.EX2 in a folder whose name a shell would act on.
struct Archive {
    std::string dir, path;
    explicit Archive(const TempDir &t) {
        dir = t / "Bau teil \"A\" $(touch pwned) ; touch pwned2 'x'";
        fs::create_directories(dir);
        Write(dir + "/AAAA.EX2", "export\n");
        path = dir + "/Archiv; rm -rf x.7z";
        const std::string log = t / "pack.txt";
        const std::string member = dir + "/AAAA.EX2";
        const char *pack[] = {"/usr/lib/p7zip/7za", "a", "-t7z", path.c_str(), member.c_str(), nullptr};
        EXPECT_EQ(Plat_Run(pack, log.c_str()), 0) << Slurp(log);
        fs::remove(member);
    }
};

}  // namespace

TEST(ExtractFromArchive, ResultsForSuccessAndEachFailure) {
    Environment e;
    fs::create_symlink("/usr/lib/p7zip/7za", e.t / "EXEC/7za");
    const Archive archive(e.t);
    const std::string target = e.t / "TEMP";
    const std::string member = target + "/AAAA.EX2";
    fs::create_directories(e.t / "failing");
    Write(e.t / "failing/7za", "#!/bin/sh\nexit 2\n");
    fs::permissions(e.t / "failing/7za", fs::perms::owner_all);
    struct Case {
        const char *what;
        std::string archive, member_name, target, exec;
        bool temp;
        int result;
        std::string content;  // of the member afterwards ("" none)
    } cases[] = {
        {"extracted", archive.path, "AAAA.EX2", target, e.t / "EXEC", true, EXTRACT_OK, "export\n"},
        {"archive missing", archive.dir + "/fehlt.7z", "AAAA.EX2", target, e.t / "EXEC", true, EXTRACT_ARCHIVE_UNREADABLE, "alt"},
        // CI runs as root, for whom every folder is writable: a folder that is not there is not
        {"target missing", archive.path, "AAAA.EX2", e.t / "fehlt", e.t / "EXEC", true, EXTRACT_TARGET_NOT_WRITABLE, "alt"},
        {"no EXEC", archive.path, "AAAA.EX2", target, "", true, EXTRACT_NO_EXEC, "alt"},
        {"no TEMP", archive.path, "AAAA.EX2", target, e.t / "EXEC", false, EXTRACT_NO_TEMP, "alt"},
        // an old member must not survive a failed extraction
        {"7za fails", archive.path, "AAAA.EX2", target, e.t / "failing", true, EXTRACT_FAILED, ""},
        {"member missing", archive.path, "BBBB.EX2", target, e.t / "EXEC", true, EXTRACT_FAILED, "alt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Write(member, "alt");
        e.s.set_env("EXEC", c.exec.empty() ? nullptr : c.exec.c_str());
        e.s.set_env("TEMP", c.temp ? target.c_str() : nullptr);
        EXPECT_EQ(Extract_From_Archive(c.archive.c_str(), c.member_name.c_str(), c.target.c_str()), c.result);
        EXPECT_EQ(fs::exists(member) ? Slurp(member) : "", c.content);
        EXPECT_FALSE(fs::exists(target + "/BBBB.EX2"));
    }
    for (const char *stray : {"pwned", "pwned2"}) {
        EXPECT_FALSE(fs::exists(stray));
        EXPECT_FALSE(fs::exists(e.t / stray));
        EXPECT_FALSE(fs::exists(archive.dir + "/" + stray));
    }
    EXPECT_TRUE(fs::exists(archive.path));
}

// Archive names that look like 7za's switches, given as the environment may give them (relative to
// the working folder): each is read as a name, never as a switch ("-o" would move the output,
// "-ssc" would change how names compare, "-si" would read standard input).
TEST(ExtractFromArchive, NamesBeginningWithADashAreNeverSwitches) {
    Environment e;
    fs::create_symlink("/usr/lib/p7zip/7za", e.t / "EXEC/7za");
    const Archive archive(e.t);
    const std::string target = e.t / "TEMP";
    const fs::path here = fs::current_path();
    fs::current_path(e.t.str());
    for (const char *name : {"-oPWNDIR", "-ssc", "-si", "-y", "--", "-"}) {
        SCOPED_TRACE(name);
        fs::copy_file(archive.path, e.t / std::string(name), fs::copy_options::overwrite_existing);
        fs::remove(target + "/AAAA.EX2");
        EXPECT_EQ(Extract_From_Archive(name, "AAAA.EX2", target.c_str()), EXTRACT_OK);
        EXPECT_EQ(Slurp(target + "/AAAA.EX2"), "export\n");
        EXPECT_FALSE(fs::exists(e.t / "PWNDIR"));
    }
    // A member named like a switch is looked for in the archive, and is not there.
    EXPECT_EQ(Extract_From_Archive("-ssc", "-oPWNDIR", target.c_str()), EXTRACT_FAILED);
    EXPECT_FALSE(fs::exists(e.t / "PWNDIR"));
    fs::current_path(here);
}

// "*" and "?" in the paths are plain signs to the extraction. An archive named "arc?.7z" or
// "arc*.7z" gives its own export, never that of the decoy "arcX.7z" beside it, which the signs as
// wildcards would match; a target folder with "*" in its path gets the member, and nothing is
// written anywhere else (an output switch would put the archive's name in place of the "*").
TEST(ExtractFromArchive, WildcardSignsInPathsArePlainSigns) {
    Environment e;
    fs::create_symlink("/usr/lib/p7zip/7za", e.t / "EXEC/7za");
    // An archive holding AAAA.EX2 with the text given.
    const auto pack = [&](const std::string &name, const std::string &text) {
        fs::create_directories(e.t / "pack");
        Write(e.t / "pack/AAAA.EX2", text);
        const std::string archive = e.t / ("pack/" + name), member = e.t / "pack/AAAA.EX2", log = e.t / "pack.txt";
        const char *argv[] = {"/usr/lib/p7zip/7za", "a", "-t7z", archive.c_str(), member.c_str(), nullptr};
        EXPECT_EQ(Plat_Run(argv, log.c_str()), 0) << Slurp(log);
        fs::remove(member);
        return archive;
    };
    const std::string own = pack("own.7z", "export\n"), decoy = pack("decoy.7z", "Attrappe\n");
    struct Case {
        const char *what;
        std::string archive, folder;  // the archive's name and the target folder, within the test's folder
    } cases[] = {
        {"? in the archive's name", "arc?.7z", "TEMP"},
        {"* in the archive's name", "arc*.7z", "TEMP"},
        {"* in the target folder", "arcA.7z", "st*r"},
        {"both", "a*c?.7z", "T*/st?r"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = e.t / "archive", target = e.t / c.folder;
        fs::create_directories(dir);
        fs::create_directories(target);
        fs::copy_file(own, dir / c.archive);
        fs::copy_file(decoy, dir / "arcX.7z");
        e.s.set_env("TEMP", target.c_str());
        EXPECT_EQ(Extract_From_Archive((dir / c.archive).c_str(), "AAAA.EX2", target.c_str()), EXTRACT_OK);
        EXPECT_EQ(Slurp(target / "AAAA.EX2"), "export\n");
        // Only the member and the extraction's log are new in the target; no folder beside it.
        std::vector<std::string> made;
        for (const auto &entry : fs::directory_iterator(target)) made.push_back(entry.path().filename());
        std::sort(made.begin(), made.end());
        EXPECT_EQ(made, (std::vector<std::string>{"7zprot.txt", "AAAA.EX2"}));
        std::vector<std::string> beside;
        for (const auto &entry : fs::directory_iterator(e.t.str())) beside.push_back(entry.path().filename());
        std::sort(beside.begin(), beside.end());
        for (const std::string &name : beside)
            EXPECT_TRUE(name == "EXEC" || name == "TEMP" || name == "projekt" || name == "pack" || name == "pack.txt" ||
                        name == "archive" || name == "windows" || name == "st*r" || name == "T*")
                << name;
        fs::remove_all(dir);
        fs::remove_all(target);
    }
}

// A component whose export lies in an archive: the member is unpacked into TEMP for the tool and
// removed afterwards; a failed extraction stops the import with a note and starts no tool.
TEST(ExtractFromArchive, TheImportUsesTheUnpackedExportAndStopsWhenItFails) {
    Environment e;
    fs::create_symlink("/usr/lib/p7zip/7za", e.t / "EXEC/7za");
    const Archive archive(e.t);
    e.section_forces = kTwoSets;
    ComponentRecord comp = e.Component();
    comp.archive_flag = 1;
    std::snprintf(comp.archive_path, sizeof comp.archive_path, "%s", archive.path.c_str());
    std::string seen;
    e.s.on_spawn("DarUzuve.exe", [&](const std::vector<std::string> &argv) {
        seen = Slurp(argv[1]);
        Write(e.t / "TEMP/DarUzuve.res", kTwoSets);
        return 0;
    });
    EXPECT_EQ(Import_BeamCutResults(&comp, 10000, 4117, 1, 12), 2);
    EXPECT_EQ(seen, "export\n");
    EXPECT_FALSE(fs::exists(e.t / "TEMP/AAAA.EX2"));

    seen = "not run";
    std::snprintf(comp.archive_path, sizeof comp.archive_path, "%s", (archive.dir + "/fehlt.7z").c_str());
    Write(e.t / "TEMP/AAAA.EX2", "alt");
    EXPECT_EQ(Import_BeamCutResults(&comp, 10000, 4117, 1, 12), 0);
    EXPECT_EQ(seen, "not run");
    ASSERT_FALSE(e.s.boxes().empty());
    std::string note;
    for (const std::string &l : e.s.boxes().back().lines) note += l + "\n";
    EXPECT_NE(note.find("aus dem Archiv " + archive.dir + "/fehlt.7z\n"), std::string::npos) << note;
}

// ---- Image viewer -----------------------------------------------------------------------------

TEST(ImageViewer, StartsOnceAndReportsWhatIsMissing) {
    Environment e;
    int starts = 0;
    e.s.on_spawn("BILVOR.EXE", [&](const std::vector<std::string> &) {
        ++starts;
        return 0;
    });
    Start_Image_Viewer("bild.bmp");  // not installed
    ASSERT_EQ(e.s.boxes().size(), 1u);
    EXPECT_EQ(e.s.boxes()[0].title, "Installationsproblem");
    EXPECT_EQ(e.s.boxes()[0].lines, (std::vector<std::string>{"Das KVE-Werkzeug", "- BILVOR -", "ist nicht installiert!"}));
    Write(e.t / "EXEC/BILVOR.EXE", "#!/bin/sh\n");
    fs::permissions(e.t / "EXEC/BILVOR.EXE", fs::perms::owner_all);
    Start_Image_Viewer("bild.bmp");
    EXPECT_EQ(starts, 1);
    Start_Image_Viewer("bild.bmp");  // the stand-in has ended: started anew
    EXPECT_EQ(starts, 2);

    // A viewer that still runs is brought forward instead of started again.
    e.s.on_spawn("BILVOR.EXE", nullptr);
    Write(e.t / "EXEC/BILVOR.EXE", "#!/bin/sh\nsleep 2\n");
    Start_Image_Viewer("bild.bmp");
    Start_Image_Viewer("bild.bmp");
    int shown = 0;
    for (const std::string &line : e.s.transcript()) shown += line.rfind("show-window ", 0) == 0;
    EXPECT_EQ(shown, 1);

    Env_Tools_Reset();
    e.s.set_env("EXEC", nullptr);
    Start_Image_Viewer("bild.bmp");
    EXPECT_EQ(e.s.boxes().back().title, "Installationsfehler");
    EXPECT_EQ(e.s.boxes().back().lines, (std::vector<std::string>{"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"}));
}
