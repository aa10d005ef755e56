// Material record file: every code round-trips through the current record version; records of older
// versions (hand-written fixtures) read as their version gates say; failed writes and newer records
// are reported; the masonry sub-record; the grade mappings of the material sheet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <algorithm>
#include <vector>

#include "../annex/annex_test_env.h"
#include "../annex/annex_test_util.h"
#include "annex/nad_file.h"
#include "annex/nad_norm.h"
#include "annex/nad_position.h"
#include "annex/nad_scan.h"
#include "annex/nad_set.h"
#include "beton/material.h"
#include "material/material_set.h"
#include "sheets/masonry.h"
#include "zqhost/test_api.h"

using namespace annex_test;

namespace {

// Every test has an empty user annex directory with one set, "Hamburg", to see which set a record
// activates.
class MaterialFile : public ::testing::Test {
protected:
    void SetUp() override {
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        Masonry_Reset_For_Tests();
        Set_Norm_Edition(1);
        env.Use("DRAM", "DRAM");
        NadSet set;
        std::memset(&set, 0, sizeof set);
        Reset_NAD_Set(&set);
        Free_NAD_EC1_Tables(&set.ec1);
        NAD_Copy_Text(set.name, sizeof set.name, "Hamburg");
        set.flag_index = 31;
        env.Write("DRAM/NADS/1.NAD", Write_To_String([&](FILE *f) { Write_NAD_File(f, &set); }));
        MaterialSet_Init(&a);
        MaterialSet_Init(&b);
    }
    void TearDown() override {
        MaterialSet_Free(&a);
        MaterialSet_Free(&b);
        NAD_Reset_For_Tests();
        NAD_Stored_Reset_For_Tests();
        Set_Norm_Edition(1);
    }
    int Read(const std::string &text, MaterialSet *set) {
        return Read_From_String(text, [set](FILE *f) { return Read_Material_Record(f, set); });
    }
    std::string Write(MaterialSet *set) {
        return Write_To_String([set](FILE *f) { EXPECT_EQ(Write_Material_Record(f, set), 0); });
    }
    TempEnvironment env;
    zqhost::test::Session session;
    MaterialSet a, b;
};

// A set of one code with a table concrete and two table steels, computed as a program would keep it.
void Fill(MaterialSet *s, int new_code, int flag) {
    ASSERT_EQ(MaterialSet_Alloc(s, 1, 2), 0);
    s->new_code = new_code;
    if (flag == 2) s->din_fb102 = 1;
    if (flag == 3) s->oenorm = 1;
    if (flag == 4) s->en1992_1_1 = 1;
    if (flag == 6) s->en1992_2 = 1;
    s->situation = 0;
    s->gamma_c = 1.5;
    s->gamma_s = 1.15;
    ConcreteMaterial &c = s->concrete[0];
    c.grade = new_code ? (flag == 3 ? 22 : 9) : 1;
    c.density = 2200.0;
    c.RH = 60.0, c.t0 = 28.0, c.creep_factor = 1.0, c.cement_class = 2, c.area = 1200.0, c.perimeter = 140.0;
    c.phi = new_code ? 2.1 : 0.0;
    s->steel[0].index = new_code ? 4 : 2;
    s->steel[1].index = new_code ? (flag == 3 ? 11 : 3) : 2;
    if (new_code) {
        s->law = 1;
        s->modular_ratio = 15.0;
        s->exposure_class = 2;
    }
}

}  // namespace

// Every code written and read back gives the same record: the second write equals the first byte for
// byte, and the stored fields are those of the set.
TEST_F(MaterialFile, EveryCodeRoundTrips) {
    struct Case {
        const char *what;
        int new_code, flag;
    } cases[] = {{"DIN 1045 (7.88)", 0, 0}, {"DIN 1045-1", 1, 1}, {"DIN-Fachbericht 102", 1, 2},
                 {"ÖNORM B 4700", 1, 3},    {"EN 1992-1-1", 1, 4}, {"EN 1992-2", 1, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Set_Active_NAD("Hamburg");
        Fill(&a, c.new_code, c.flag);
        ASSERT_EQ(MaterialSet_Compute(&a, 1), 0);
        const std::string first = Write(&a);
        Set_Active_NAD("Deutschland");
        ASSERT_EQ(Read(first, &b), 0);
        EXPECT_EQ(Write(&b), first);
        EXPECT_EQ(b.new_code, a.new_code);
        EXPECT_EQ(b.din_fb102 + 2 * b.oenorm + 4 * b.en1992_1_1 + 8 * b.en1992_2,
                  a.din_fb102 + 2 * a.oenorm + 4 * a.en1992_1_1 + 8 * a.en1992_2);
        EXPECT_EQ(b.concrete[0].grade, a.concrete[0].grade);
        EXPECT_EQ(b.steel[0].index, a.steel[0].index);
        EXPECT_EQ(b.steel[1].index, a.steel[1].index);
        EXPECT_DOUBLE_EQ(b.gamma_c, a.gamma_c);
        if (c.new_code) {
            EXPECT_EQ(b.exposure_class, 2);
            EXPECT_DOUBLE_EQ(b.concrete[0].phi, 2.1);
            EXPECT_DOUBLE_EQ(b.concrete[0].RH, 60.0);
            EXPECT_STREQ(Get_Active_NADName(), "Hamburg");  // the set's annex travels with it
            EXPECT_NE(first.find("\n\nACTIV_NADNAME\n\xAEHamburg\xAF\n"), std::string::npos);
            EXPECT_EQ(first.compare(0, 4, "-20 "), 0);
        } else {
            EXPECT_EQ(first.compare(0, 3, "-1 "), 0);
            EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 2);  // two lines, no annex block
            EXPECT_STREQ(Get_Active_NADName(), "Deutschland");
            EXPECT_EQ(b.law, 1);
            EXPECT_DOUBLE_EQ(b.modular_ratio, 10.0);
        }
        MaterialSet_Free(&a);
        MaterialSet_Free(&b);
    }
}

// Steel codes: ComBAR GFK (5) and Gitterträger (6) are stored as 105 and 106; entry 0 is written as
// its complement; the set in memory keeps 5 and 6.
TEST_F(MaterialFile, SteelCodesOfComBarAndLatticeGirders) {
    Fill(&a, 1, 4);
    ASSERT_EQ(MaterialSet_Compute(&a, 1), 0);
    a.steel[0].index = 5;
    a.steel[1].index = 6;
    const std::string text = Write(&a);
    EXPECT_NE(text.find("\n-10 -106 106 0 2200.000000\n"), std::string::npos) << text;
    EXPECT_EQ(a.steel[0].index, 5);
    MaterialSet_Init(&b);
    Read(text, &b);
    EXPECT_EQ(b.steel[0].index, 5);
    EXPECT_EQ(b.steel[1].index, 6);
}

// The writer fails when the stream cannot take the record, also when only the last buffered bytes
// are lost: a memory stream of 40 bytes takes the first line and refuses the rest at the flush.
TEST_F(MaterialFile, FailedWritesAreReported) {
    Fill(&a, 1, 4);
    ASSERT_EQ(MaterialSet_Compute(&a, 1), 0);
    char small[40];
    FILE *f = fmemopen(small, sizeof small, "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Write_Material_Record(f, &a), 1);
    std::fclose(f);
    FILE *read_only = std::tmpfile();
    FILE *ro = fdopen(dup(fileno(read_only)), "r");
    EXPECT_EQ(Write_Material_Record(ro, &a), 1);
    std::fclose(ro);
    std::fclose(read_only);
    // One steel entry: two copies of it are written, and the set keeps both.
    MaterialSet one;
    MaterialSet_Init(&one);
    ASSERT_EQ(MaterialSet_Alloc(&one, 1, 1), 0);
    one.new_code = 1;
    one.steel[0].index = 4;
    Write(&one);
    EXPECT_EQ(one.n_steel, 2);
    EXPECT_EQ(one.steel[1].index, 4);
    MaterialSet_Free(&one);
}

TEST_F(MaterialFile, NewerRecordsAreRefused) {
    EXPECT_EQ(Read("-21 0 1.5 1.15\n", &a), 1);
    ASSERT_FALSE(session.boxes().empty());
    EXPECT_EQ(session.boxes().back().lines, (std::vector<std::string>{"!! ACHTUNG !!", "Eingabedatei aktueller als Programmversion"}));
    EXPECT_EQ(Read("", &a), 1);
    EXPECT_EQ(Read("-20 0 1.5\n", &a), 1);  // short first line
}

// A value that is not a finite number is no material value: the record is refused as unreadable,
// wherever the value stands (nan, inf, and a number beyond the range of a double, which reads as
// inf). The same record with the value finite reads.
TEST_F(MaterialFile, NonFiniteValuesAreReadErrors) {
    Fill(&a, 1, 4);
    ASSERT_EQ(MaterialSet_Compute(&a, 1), 0);
    const std::string record = Write(&a);
    // Token k (from 0) of line l (from 0) replaced by text.
    const auto with = [&](int l, int k, const std::string &text) {
        std::vector<std::string> lines;
        std::istringstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::istringstream tokens(lines.at(static_cast<size_t>(l)));
        std::vector<std::string> t{std::istream_iterator<std::string>(tokens), {}};
        t.at(static_cast<size_t>(k)) = text;
        std::string joined;
        for (const std::string &x : t) joined += (joined.empty() ? "" : " ") + x;
        lines[static_cast<size_t>(l)] = joined;
        std::string out;
        for (const std::string &line : lines) out += line + "\n";
        return out;
    };
    struct Case {
        const char *what;
        int line, token;
    } cases[] = {
        {"gamma_c", 0, 2},   {"alpha_E", 0, 5},  {"density", 1, 4},  {"phi", 2, 0},  {"eps_cs", 2, 8},
        {"fck", 3, 0},       {"alpha", 3, 1},    {"Ecm", 3, 5},      {"eps_uk of entry 0", 4, 2},
        {"Es of entry 1", 5, 3}, {"fyk of entry 1", 6, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(with(c.line, c.token, "12.5"), &b), 0);
        for (const char *bad : {"inf", "-inf", "nan", "1e400", "INFINITY"}) {
            SCOPED_TRACE(bad);
            EXPECT_EQ(Read(with(c.line, c.token, bad), &b), 1);
        }
    }
    const std::string masonry = " 0\n 5 3\n 1.25 1.5 5.6 0.85 inf 12 0.396 0.22\n 0\n";
    MasonryRecord r;
    EXPECT_EQ(Read_From_String(masonry, [&](FILE *f) { return Read_Masonry_Record(f, &r); }), 1);
}

// Version 0: concrete and steel code only. Code mode 0, factors 1.0, law 0; entry 1 copies entry 0;
// creep defaults (cement class 1, RH 50, t0 28, creep factor 1).
// Version 1: the factors and the complements; law 1 with α_E 10.
TEST_F(MaterialFile, OldestVersions) {
    Set_Active_NAD("Hamburg");
    ASSERT_EQ(Read("1 2\n", &a), 0);
    EXPECT_EQ(a.new_code, 0);
    EXPECT_DOUBLE_EQ(a.gamma_c, 1.0);
    EXPECT_EQ(a.law, 0);
    EXPECT_EQ(a.concrete[0].grade, 1);
    EXPECT_EQ(a.steel[0].index, 2);
    EXPECT_EQ(a.steel[1].index, 2);
    EXPECT_EQ(a.concrete[0].cement_class, 1);
    EXPECT_DOUBLE_EQ(a.concrete[0].RH, 50.0);
    EXPECT_DOUBLE_EQ(a.concrete[0].t0, 28.0);
    EXPECT_DOUBLE_EQ(a.concrete[0].creep_factor, 1.0);
    EXPECT_STREQ(Get_Active_NADName(), "Hamburg");  // no annex block before version 12

    ASSERT_EQ(Read("-1 1 1.000000 1.000000\n-2 -3 0 0 2200.000000\n", &b), 0);
    EXPECT_EQ(b.new_code, 0);
    EXPECT_EQ(b.situation, 1);
    EXPECT_EQ(b.law, 1);
    EXPECT_DOUBLE_EQ(b.modular_ratio, 10.0);
    EXPECT_EQ(b.concrete[0].grade, 1);
    EXPECT_EQ(b.steel[0].index, 2);
    EXPECT_EQ(b.steel[1].index, 0);
    EXPECT_STREQ(Get_Active_NADName(), "Hamburg");
}

// Version 8: the user steel of that version is index 9; its values follow (fy = γs·fyd = 1.15·400 =
// 460), and it becomes the user steel 13 of the current version.
// Version 9: fcd in place of α (α = γc·fcd/fck = 1.5·17/30 = 0.85); the line of entry 1 is skipped,
// but entry 1 keeps its table steel B500A (3).
TEST_F(MaterialFile, Versions8And9) {
    ASSERT_EQ(Read("-8 0 1.5 1.15 1 10.0 0\n"
                   "-10 -10 4 0 2200.0\n"
                   " 0.0 0 0 1 0.0 50.0 28.0 1.0 0.0 900.0\n"
                   "400.0 420.0 25.0 200000.0\n",
                   &a),
              0);
    EXPECT_EQ(a.steel[0].index, 13);
    EXPECT_NEAR(a.steel[0].fy, 460.0, 1e-9);
    EXPECT_NEAR(a.steel[0].ftk, 483.0, 1e-9);
    EXPECT_EQ(a.steel[1].index, 4);
    EXPECT_DOUBLE_EQ(a.concrete[0].area, 900.0);

    ASSERT_EQ(Read("-9 0 1.5 1.15 1 10.0 0 0\n"
                   "-31 -5 3 0 2200.0\n"
                   " 2.5 1 0 1 30.0 50.0 28.0 1.0 -0.5 1000.0\n"
                   "30.0 17.0 -2.0 -3.5 2.0 33000.0 2.9\n"
                   "434.782609 456.521739 50.0 200000.0\n"
                   "1.0 2.0 3.0 4.0\n",
                   &b),
              0);
    EXPECT_EQ(b.concrete[0].grade, 30);
    EXPECT_NEAR(b.concrete[0].alpha_input, 0.85, 1e-12);
    EXPECT_DOUBLE_EQ(b.concrete[0].fck, 30.0);
    EXPECT_DOUBLE_EQ(b.concrete[0].phi, 2.5);
    EXPECT_EQ(b.concrete[0].compute_phi, 1);
    EXPECT_DOUBLE_EQ(b.concrete[0].eps_cs, -0.5);
    EXPECT_EQ(b.steel[0].index, 4);
    EXPECT_EQ(b.steel[1].index, 3);  // kept, not replaced by a copy of entry 0

    // Without fck there is no strength ratio: α 0 (the code's value is taken), never fcd/0.
    MaterialSet_Free(&b);
    MaterialSet_Init(&b);
    Read("-9 0 1.5 1.15 1 10.0 0 0\n-31 -5 3 0 2200.0\n 0 0 0 1 0 50 28 1 0 0\n0.0 17.0 -2.0 -3.5 2.0 0 0\n"
         "434.78 456.52 50.0 200000.0\n1 2 3 4\n",
         &b);
    EXPECT_EQ(b.concrete[0].alpha_input, 0.0);
}

// Version 14: EN 1992-1-1 with α set to 0; user steels of that version (9) → 13, entry 1 a copy of
// entry 0 (its line is not used); fyk of entry 0; the edition index; the annex set by name.
TEST_F(MaterialFile, Version14) {
    ASSERT_EQ(Read("-14 0 1.5 1.15 0 0.0 0 0 1\n"
                   "-31 -10 9 0 2200.0\n"
                   " 0.0 0 0 1 0.0 50.0 28.0 1.0 0.0 0.0 0.0\n"
                   "35.0 0.9 -2.0 -3.5 2.0 34000.0 3.2\n"
                   "400.0 420.0 25.0 195000.0\n"
                   "300.0 320.0 20.0 190000.0\n"
                   "460.0 999.0\n"
                   " 0\n\nACTIV_NADNAME\n\xAEHamburg\xAF\n",
                   &a),
              0);
    EXPECT_EQ(a.en1992_1_1, 1);
    EXPECT_EQ(a.concrete[0].alpha_input, 0.0);
    EXPECT_EQ(a.steel[0].index, 13);
    EXPECT_EQ(a.steel[1].index, 13);
    EXPECT_DOUBLE_EQ(a.steel[1].Es, 195000.0);  // the values of entry 0
    EXPECT_EQ(Get_Norm_Edition(), 0);
    EXPECT_STREQ(Get_Active_NADName(), "Hamburg");
}

// Version 19: the net-bar switch is read and cleared; exposure class; the user steel is 13 already;
// lattice girders 106 → 6; entry 1's own values and fyk; α still 0 under EN 1992.
// Version 20: α is taken as read.
TEST_F(MaterialFile, Versions19And20) {
    const std::string body = " 1 1.3 1.0 2 7.5 0 0 1 1 3 0\n"
                             "-10 -14 106 0 2200.0\n"
                             " 1.8 1 1 2 40.0 65.0 14.0 0.8 -0.4 900.0 45.0\n"
                             "30.0 0.85 -2.0 -3.5 2.0 30000.0 2.5\n"
                             "400.0 420.0 25.0 195000.0\n"
                             "435.0 460.0 25.0 200000.0\n"
                             "400.0 500.0\n"
                             " 1\n\nACTIV_NADNAME\n\xAEHamburg\xAF\n";
    ASSERT_EQ(Read("-19" + body, &a), 0);
    EXPECT_EQ(a.situation, 1);
    EXPECT_EQ(a.law, 2);
    EXPECT_DOUBLE_EQ(a.modular_ratio, 7.5);
    EXPECT_EQ(a.net_area, 0);
    EXPECT_EQ(a.exposure_class, 3);
    EXPECT_EQ(a.steel[0].index, 13);
    EXPECT_EQ(a.steel[1].index, 6);
    EXPECT_DOUBLE_EQ(a.concrete[0].h0, 45.0);
    EXPECT_DOUBLE_EQ(a.concrete[0].creep_factor, 0.8);
    EXPECT_EQ(a.concrete[0].alpha_input, 0.0);
    EXPECT_EQ(Get_Norm_Edition(), 1);
    ASSERT_EQ(Read("-20" + body, &b), 0);
    EXPECT_DOUBLE_EQ(b.concrete[0].alpha_input, 0.85);
}

// Masonry sub-record: written and read back; the derived values are computed again from the classes;
// a newer sub-record is refused.
TEST_F(MaterialFile, MasonrySubRecord) {
    MasonryRecord r;
    Masonry_Init(&r);
    r.sfk = 5, r.mortar = 3, r.kind = 0, r.hole = 1;
    ASSERT_EQ(Masonry_Compute(&r), 0);
    const std::string text = Write_To_String([&](FILE *f) { EXPECT_EQ(Write_Masonry_Record(f, &r), 0); });
    EXPECT_EQ(text, " 0\n 5 3\n 1.250000 1.500000 5.600000 0.850000 6160.000000 12.000000 0.396000 0.220000\n 0\n");
    MasonryRecord back;
    EXPECT_EQ(Read_From_String(text, [&](FILE *f) { return Read_Masonry_Record(f, &back); }), 0);
    // The hole type is not stored: the clay stone is read back as a hollow block (0.025·12 = 0.3).
    EXPECT_DOUBLE_EQ(back.fk, 5.6);
    EXPECT_NEAR(back.fbt, 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(back.gamma_m, 1.875);
    EXPECT_EQ(Read_From_String(" 1\n 5 3\n 0 0 0 0 0 0 0 0\n 0\n", [&](FILE *f) { return Read_Masonry_Record(f, &back); }),
              1);
    EXPECT_EQ(Read_From_String(" 0\n 5 3\n 0 0 0\n", [&](FILE *f) { return Read_Masonry_Record(f, &back); }), 1);
}

// Grade mappings: current to old and back. Old B55 and any other grade map to index 12, C45/55.
TEST(MaterialGrades, MappingsBothWays) {
    const int to_old[][2] = {{5, 0}, {6, 0}, {7, 1}, {8, 1}, {9, 2}, {10, 3}, {11, 3}, {12, 4}, {19, 4}};
    for (const auto &m : to_old) EXPECT_EQ(Map_Concrete_Grade(1, m[0]), m[1]) << m[0];
    const int to_new[][2] = {{0, 5}, {1, 7}, {2, 9}, {3, 10}, {4, 12}, {30, 12}};
    for (const auto &m : to_new) EXPECT_EQ(Map_Concrete_Grade(0, m[0]), m[1]) << m[0];
    EXPECT_EQ(Map_Steel_Grade(1, 4), 2);
    EXPECT_EQ(Map_Steel_Grade(0, 2), 4);
    EXPECT_EQ(Map_Steel_Grade(0, 1), 3);
}
