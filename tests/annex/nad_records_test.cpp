// Annex records of EN 1990, EN 1993, EN 1995, EN 1996 and EN 1999 and the keyword search of older
// sources: round trips, older body versions, comparisons, and cut-off bodies.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "annex/nad_ec0.h"
#include "annex/nad_ec3.h"
#include "annex/nad_ec5.h"
#include "annex/nad_ec6.h"
#include "annex/nad_ec9.h"
#include "annex/nad_file.h"
#include "annex_test_util.h"

using namespace annex_test;

namespace {

template <class Rec>
Rec Garbage() {
    Rec r;
    std::memset(&r, 0x5A, sizeof r);  // a field the initialiser forgets shows as garbage
    return r;
}

NadEC0Params Ec0() {
    auto r = Garbage<NadEC0Params>();
    Init_NAD_EC0(&r);
    return r;
}
NadEC3Params Ec3() {
    auto r = Garbage<NadEC3Params>();
    Init_NAD_EC3(&r);
    return r;
}
NadEC5Params Ec5() {
    auto r = Garbage<NadEC5Params>();
    Init_NAD_EC5(&r);
    return r;
}

std::string Body0(const NadEC0Params &r) { return Write_To_String([&](FILE *f) { Write_NAD_EC0(f, &r); }); }
std::string Body3(const NadEC3Params &r) { return Write_To_String([&](FILE *f) { Write_NAD_EC3(f, &r); }); }
std::string Body5(const NadEC5Params &r) { return Write_To_String([&](FILE *f) { Write_NAD_EC5(f, &r); }); }

}  // namespace

TEST(NadKeyword, FindsTheKeyBeforeTheNextStoredSet) {
    const std::string text = "#NAD 18 \xAE" "A\xAF\n EC5 Parameter 7\n 17\n#NAD 19\n EC3 Parameter\n";
    Read_From_String(text, [](FILE *f) {
        int value = -1;
        EXPECT_EQ(Find_NAD_Keyword(f, " EC5 Parameter", "#NAD", &value), 2);  // a reader stands after "#NAD"
        char line[100];
        std::fgets(line, sizeof line, f);
        EXPECT_EQ(Find_NAD_Keyword(f, " EC5 Parameter", "#NAD", &value), 1);
        EXPECT_EQ(value, 7);
        int next = 0;
        EXPECT_EQ(std::fscanf(f, "%d", &next), 1);  // the file stands after the key line
        EXPECT_EQ(next, 17);
        const long before = std::ftell(f);
        EXPECT_EQ(Find_NAD_Keyword(f, " EC3 Parameter", "#NAD", &value), 2);
        EXPECT_EQ(std::ftell(f), before);  // set back to where the search began
        EXPECT_EQ(Find_NAD_Keyword(f, " EC9 Parameter", nullptr, &value), 0);
        EXPECT_EQ(std::ftell(f), before);
        value = 42;
        EXPECT_EQ(Find_NAD_Keyword(f, "#NAD", nullptr, &value), 1);
        EXPECT_EQ(value, 19);
        EXPECT_EQ(Find_NAD_Keyword(f, " EC3 Parameter", "#NAD", &value), 1);
        EXPECT_EQ(value, 19);  // no number after the key: the value stays
        return 0;
    });
}

TEST(NadEC0, RoundTripOlderVersionsAndTolerance) {
    const NadEC0Params ec = Ec0();
    EXPECT_DOUBLE_EQ(ec.building_gamma[0][0][0], 1.35);
    EXPECT_DOUBLE_EQ(ec.building_psi[7][3], 0.5);
    EXPECT_DOUBLE_EQ(ec.bridge_gamma[0][8][0], 1.45);
    EXPECT_DOUBLE_EQ(ec.bridge_gamma[2][13][0], 0.0);
    EXPECT_DOUBLE_EQ(ec.rail_psi[8][1], -0.2);

    NadEC0Params read = Garbage<NadEC0Params>();
    EXPECT_EQ(Read_From_String(Body0(ec), [&](FILE *f) { return Read_NAD_EC0(f, &read, 1); }), 0);
    EXPECT_EQ(Compare_NAD_EC0(&read, &ec), 0);
    EXPECT_EQ(read.version, 5);

    // Version 3: 14 bridge pairs per situation, footbridge traffic takes the road traffic pairs.
    auto lines = Split_Lines(Body0(ec));
    lines[40] = " 3\n";
    std::vector<std::string> v3(lines.begin(), lines.begin() + 41);
    for (int s = 0; s < 4; ++s)
        for (int t = 0; t < 15; ++t)
            if (t != 7) v3.push_back(" " + std::to_string(s + 2) + "." + std::to_string(t < 10 ? t : 9) + "0 0.00\n");
    v3.insert(v3.end(), lines.begin() + 101, lines.end());
    NadEC0Params r3 = Ec0();
    EXPECT_EQ(Read_From_String(Join(v3, 0, v3.size()), [&](FILE *f) { return Read_NAD_EC0(f, &r3, 1); }), 0);
    for (int s = 0; s < 4; ++s) {
        EXPECT_DOUBLE_EQ(r3.bridge_gamma[s][7][0], r3.bridge_gamma[s][6][0]) << "situation " << s;
        EXPECT_DOUBLE_EQ(r3.bridge_gamma[s][6][0], s + 2 + 0.6);
        EXPECT_DOUBLE_EQ(r3.bridge_gamma[s][8][0], s + 2 + 0.8);
    }
    EXPECT_DOUBLE_EQ(r3.rail_track_factor[2], 0.6);  // everything after in its place

    // Version 4: ψ2E keeps what the record held.
    lines = Split_Lines(Body0(ec));
    lines[40] = " 4\n";
    NadEC0Params r4 = Ec0();
    r4.building_psi[0][3] = 0.99;
    Read_From_String(Join(lines, 0, lines.size() - 1) + "\n", [&](FILE *f) { return Read_NAD_EC0(f, &r4, 1); });
    EXPECT_DOUBLE_EQ(r4.building_psi[0][3], 0.99);

    NadEC0Params b = ec;
    b.rail_track_factor[2] += 0.00005;
    EXPECT_EQ(Compare_NAD_EC0(&ec, &b), 0);
    b.rail_track_factor[2] += 0.00015;
    EXPECT_EQ(Compare_NAD_EC0(&ec, &b), 1);
    b = ec, b.version = 9;
    EXPECT_EQ(Compare_NAD_EC0(&ec, &b), 0);
}

TEST(NadEC0, OlderStoreBlockSearchedBeforeTheNextSet) {
    // A block of version 0 gives only the first situation's pairs; the others keep their values.
    std::string block = "#NAD 5 \xAE" "X\xAF\n Lastfaktoren 0\n";
    for (int t = 0; t < 7; ++t) block += " 2.00 0.50\n";
    for (int c = 0; c < 12; ++c) block += " 0.10 0.20 0.30\n";
    NadEC0Params r = Ec0();
    EXPECT_EQ(Read_From_String(block + "#NAD 6\n",
                               [&](FILE *f) {
                                   char line[100];
                                   std::fgets(line, sizeof line, f);  // the reader stands after "#NAD"
                                   return Read_NAD_EC0(f, &r, 0);
                               }),
              0);
    EXPECT_DOUBLE_EQ(r.building_gamma[0][6][0], 2.0);
    EXPECT_DOUBLE_EQ(r.building_gamma[1][0][0], 1.0);
    EXPECT_DOUBLE_EQ(r.building_psi[11][2], 0.3);
    EXPECT_EQ(r.version, 2);

    // A stored set without the block: the next set's block is not taken.
    NadEC0Params untouched = Ec0();
    const std::string two = "#NAD 1 \xAE" "A\xAF\n 5\n" + block;
    EXPECT_EQ(Read_From_String(two, [&](FILE *f) {
                  char line[100];
                  std::fgets(line, sizeof line, f);  // the reader stands inside set A
                  return Read_NAD_EC0(f, &untouched, 0);
              }),
              2);
    const NadEC0Params ec = Ec0();
    EXPECT_EQ(Compare_NAD_EC0(&untouched, &ec), 0);
}

TEST(NadEC3, RoundTripOlderPartsAndStores) {
    for (auto init : {Init_NAD_EC3, Init_NAD_EC3_Alt}) {
        NadEC3Params w = Ec3();
        init(&w);
        NadEC3Params r = Garbage<NadEC3Params>();
        EXPECT_EQ(Read_From_String(Body3(w), [&](FILE *f) { return Read_NAD_EC3(f, &r, 1); }), 0);
        r.rules_indicator = w.rules_indicator;  // the set file carries it in its header
        EXPECT_EQ(Compare_NAD_EC3(&r, &w), 0);
        EXPECT_EQ(r.part_1.version, 5);
        EXPECT_EQ(r.part_8.version, 4);
    }
    NadEC3Params alt = Ec3();
    Init_NAD_EC3_Alt(&alt);
    EXPECT_DOUBLE_EQ(alt.part_1.gamma_m1, 1.1);
    EXPECT_DOUBLE_EQ(alt.part_1.e0_plastic[0], 600);

    // Part-1 body of version 3: the buckling line and the imperfections keep their defaults.
    NadEC3_1Params p = Garbage<NadEC3_1Params>();
    EXPECT_EQ(Read_From_String(" 3 1.05 1.10 1.30 1.0 1.0 1.2 1 1.1\n 0.2 0.9 1 0.8 0 0.7\n",
                               [&](FILE *f) { return Read_EC3_1_Parameter(f, &p); }),
              0);
    EXPECT_EQ(p.version, 3);
    EXPECT_DOUBLE_EQ(p.gamma_m_fi, 1.1);
    EXPECT_DOUBLE_EQ(p.lambda_lt0, 0.4);
    EXPECT_EQ(p.kc_from_table, 1);
    EXPECT_DOUBLE_EQ(p.e0_elastic[0], 350);

    // Versions below the comparison thresholds count as equal whatever the values.
    NadEC3_1Params a1 = *Init_EC3_1_Parameter(&p), b1 = a1;
    a1.version = 1, b1.gamma_m0 = 9;
    EXPECT_EQ(Compare_EC3_1_Parameter(&a1, &b1), 0);
    a1.version = 2;
    EXPECT_EQ(Compare_EC3_1_Parameter(&a1, &b1), 1);
    NadEC3_8Params a8, b8;
    Init_EC3_8_Parameter(&a8), Init_EC3_8_Parameter(&b8);
    a8.version = 0, b8.gamma_m7 = 9;
    EXPECT_EQ(Compare_EC3_8_Parameter(&a8, &b8), 0);
    EXPECT_EQ(Compare_EC3_8_Parameter(&a8, nullptr), 1);

    // Older stores: " EC3 Parameter" with the indicator, and the oldest form without part-8 version.
    NadEC3Params s = Garbage<NadEC3Params>();
    const std::string store = " EC3 Parameter\n 1\n" + Body3(alt) + "#NAD 4\n";
    EXPECT_EQ(Read_From_String(store, [&](FILE *f) { return Read_NAD_EC3(f, &s, 0); }), 0);
    EXPECT_EQ(s.rules_indicator, 1);
    EXPECT_DOUBLE_EQ(s.part_1.gamma_m1, 1.1);
    const std::string oldest = " EC3-8 Parameter\n 0\n 0 1.1 1.2 1.3\n 1.5 1.6 1.7 1.8 1.9 2.0\n";
    EXPECT_EQ(Read_From_String(oldest, [&](FILE *f) { return Read_NAD_EC3(f, &s, 0); }), 0);
    EXPECT_DOUBLE_EQ(s.part_1.gamma_m2, 1.3);
    EXPECT_DOUBLE_EQ(s.part_8.gamma_m3, 1.5);
    EXPECT_DOUBLE_EQ(s.part_8.gamma_m3_ser, 2.0);
    EXPECT_EQ(Read_From_String(" EC3 Parameter\n 1\n#NAD 5\n" + Body3(alt), [&](FILE *f) { return Read_NAD_EC3(f, &s, 0); }),
              2);
}

TEST(NadEC5, RoundTripCompletionAndComparison) {
    const NadEC5Params ec = Ec5();
    NadEC5Params r = Garbage<NadEC5Params>();
    EXPECT_EQ(Read_From_String(Body5(ec), [&](FILE *f) { return Read_NAD_EC5(f, &r, 1); }), 1);
    EXPECT_EQ(r.version, 17);
    EXPECT_EQ(Compare_NAD_EC5(&r, &ec), 0);
    EXPECT_EQ(std::memcmp(&r.kmod, &ec.kmod, sizeof r.kmod), 0);

    // Version 10: the four clause switches and kshape follow the rules indicator.
    for (int rules : {1, 0}) {
        NadEC5Params w = ec;
        w.rules_indicator = rules;
        auto lines = Split_Lines(Body5(w));
        lines[0] = " 10\n";
        NadEC5Params v = Garbage<NadEC5Params>();
        EXPECT_EQ(Read_From_String(Join(lines, 0, 20), [&](FILE *f) { return Read_NAD_EC5(f, &v, 1); }), 1);
        for (int s : {v.na20_switch, v.na21_switch, v.na816_switch, v.na7_switch}) EXPECT_EQ(s, rules);
        EXPECT_DOUBLE_EQ(v.kshape_factor, rules ? 0.05 : 0.15);
        EXPECT_DOUBLE_EQ(v.kshape_max, rules ? 1.3 : 2.0);
        EXPECT_DOUBLE_EQ(v.gamma_m_fire, 1.0);  // version 10 block read from its place
    }
    // Version 7: the later choices keep their defaults.
    NadEC5Params w = ec;
    w.kcr_choice = 2, w.deflection_combination = 2, w.further_switch_b = 0, w.gamma_m_fire = 1.5;
    w.kmod[4][2] = 0.95;
    auto lines = Split_Lines(Body5(w));
    lines[0] = " 7\n";
    NadEC5Params v7 = Garbage<NadEC5Params>();
    Read_From_String(Join(lines, 0, 19), [&](FILE *f) { return Read_NAD_EC5(f, &v7, 1); });
    EXPECT_DOUBLE_EQ(v7.kmod[4][2], 0.95);
    EXPECT_DOUBLE_EQ(v7.deflection_limits[2][1], 150);
    EXPECT_EQ(v7.kcr_choice, 1);
    EXPECT_EQ(v7.deflection_combination, 1);
    EXPECT_EQ(v7.further_switch_b, 1);
    EXPECT_DOUBLE_EQ(v7.gamma_m_fire, 1.0);

    NadEC5Params a = ec, b = ec;
    a.version = b.version = 9, b.gamma_m_glulam = 2.0;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 0);
    a.version = b.version = 10;
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 1);
    b = a, b.gamma_m_fire = 3.0, b.further_switch_b = 0;  // not compared
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 0);
    b = a, b.kmod[0][0] += 1e-9;  // exact comparison
    EXPECT_EQ(Compare_NAD_EC5(&a, &b), 1);

    NadEC5Params missing = Garbage<NadEC5Params>();
    EXPECT_EQ(Read_From_String(" 5\n#NAD 1\n EC5 Parameter\n 17\n", [&](FILE *f) { return Read_NAD_EC5(f, &missing, 0); }), 0);
    EXPECT_EQ(Compare_NAD_EC5(&missing, &ec), 0);
}

TEST(NadEC6AndEC9, BodiesVersionsAndEquality) {
    NadEC6Params e6;
    Init_NAD_EC6(&e6);
    EXPECT_EQ(Write_To_String([&](FILE *f) { Write_NAD_EC6(f, &e6); }), " 1\n 0\n 1.500000 1.500000 1.500000 1.000000\n");
    NadEC6Params r6;
    Init_NAD_EC6_Alt(&r6);
    EXPECT_EQ(Read_From_String(" 1\n 0\n 1.500000 1.500000 1.500000 1.000000\n", [&](FILE *f) { return Read_NAD_EC6(f, &r6); }), 0);
    EXPECT_EQ(Equal_NAD_EC6(&r6, &e6), 1);
    r6.gamma_m_masonry[2] += 0.00005;
    EXPECT_EQ(Equal_NAD_EC6(&r6, &e6), 1);
    r6.rules_indicator = 1;
    EXPECT_EQ(Equal_NAD_EC6(&r6, &e6), 0);
    EXPECT_EQ(Read_From_String(" 0 1\n", [&](FILE *f) { return Read_NAD_EC6(f, &r6); }), 0);
    EXPECT_DOUBLE_EQ(r6.gamma_m_masonry[0], 0.0);  // a version-0 body carries no values

    NadEC9Params e9 = Garbage<NadEC9Params>();
    Init_NAD_EC9(&e9);
    NadEC9Params r9 = Garbage<NadEC9Params>();
    const std::string body9 = Write_To_String([&](FILE *f) { Write_NAD_EC9(f, &e9); });
    EXPECT_EQ(Read_From_String(body9, [&](FILE *f) { return Read_NAD_EC9(f, &r9); }), 0);
    EXPECT_EQ(Equal_NAD_EC9(&r9, &e9), 1);
    struct Case {
        const char *body;
        int result;
        double m0, m1, c;
    };
    const Case cases[] = {
        // version 3: γM1 = γM0; a body that ends before C keeps C at 1.2
        {" 3 0 1.05 1.3 1.4 1.5 1.6 1.7 1.8 1.9\n", 1, 1.05, 1.05, 1.2},
        {" 4 0 1.05 1.15 1.3 1.4 1.5 1.6 1.7 1.8 1.9 1.25\n", 0, 1.05, 1.15, 1.25},  // γM1 after γM0
        {" 5 0 1.05 1.3 1.4 1.5 1.6 1.7 1.8 1.9 1.25 1.15\n", 0, 1.05, 1.15, 1.25},  // γM1 last
    };
    for (const Case &c : cases) {
        NadEC9Params r = Garbage<NadEC9Params>();
        EXPECT_EQ(Read_From_String(c.body, [&](FILE *f) { return Read_NAD_EC9(f, &r); }), c.result) << c.body;
        EXPECT_DOUBLE_EQ(r.gamma_m0, c.m0) << c.body;
        EXPECT_DOUBLE_EQ(r.gamma_m1, c.m1) << c.body;
        EXPECT_DOUBLE_EQ(r.gamma_m2, 1.3) << c.body;
        EXPECT_DOUBLE_EQ(r.gamma_mp_ser, 1.9) << c.body;
        EXPECT_DOUBLE_EQ(r.c_constant, c.c) << c.body;
    }
}

// Every record body cut after each of its lines: no crash, and the result code of a short read,
// except where a cut falls on the end of an older form of the body, which reads as that form.
TEST(NadRecordBodies, CutAtEveryLineBoundary) {
    struct Record {
        const char *name;
        std::string body;
        std::function<int(FILE *)> read;
        std::function<int(size_t cut, size_t lines)> expected;
    };
    NadEC0Params r0;
    NadEC3Params r3;
    NadEC5Params r5;
    NadEC6Params r6;
    NadEC9Params r9;
    NadEC6Params e6;
    NadEC9Params e9;
    Init_NAD_EC6(&e6), Init_NAD_EC9(&e9);
    const Record records[] = {
        {"EN 1990", Body0(Ec0()), [&](FILE *f) { return Read_NAD_EC0(f, &r0, 1); },
         // In a set file the body carries its version: a cut at the end of an older block (line 40)
         // is a short read too (the older store reads it as that block, below).
         [](size_t cut, size_t n) { return cut == n ? 0 : 1; }},
        {"EN 1993", Body3(Ec3()), [&](FILE *f) { return Read_NAD_EC3(f, &r3, 1); },
         [](size_t cut, size_t n) {
             if (cut == n) return 0;
             // part 1 read (its imperfections may be missing), but no part-8 key line: not found
             return cut == 0 || cut == 3 || cut == 4 ? 2 : 1;
         }},
        {"EN 1995", Body5(Ec5()), [&](FILE *f) { return Read_NAD_EC5(f, &r5, 1); },
         [](size_t cut, size_t n) { return cut == n ? 1 : -1; }},
        {"EN 1996", Write_To_String([&](FILE *f) { Write_NAD_EC6(f, &e6); }), [&](FILE *f) { return Read_NAD_EC6(f, &r6); },
         [](size_t cut, size_t n) { return cut == n ? 0 : 1; }},
        {"EN 1999", Write_To_String([&](FILE *f) { Write_NAD_EC9(f, &e9); }), [&](FILE *f) { return Read_NAD_EC9(f, &r9); },
         [](size_t cut, size_t n) { return cut == n ? 0 : 1; }},
    };
    for (const Record &rec : records) {
        const auto lines = Split_Lines(rec.body);
        for (size_t cut = 0; cut <= lines.size(); ++cut)
            EXPECT_EQ(Read_From_String(Join(lines, 0, cut), rec.read), rec.expected(cut, lines.size()))
                << rec.name << ", cut after line " << cut;
    }
    // The older store's load-factor block ends before the version: read whole in that form.
    const auto lines = Split_Lines(Body0(Ec0()));
    EXPECT_EQ(Read_From_String(" Lastfaktoren\n" + Join(lines, 0, 40), [&](FILE *f) { return Read_NAD_EC0(f, &r0, 0); }), 0);
    EXPECT_EQ(r0.version, 2);
}
