// Anchorage lengths: the EN 1992-1-1 and national reference cases, bond conditions by bar position,
// the large-diameter and high-strength limits, the old rules, bad input, and the print text against
// hand-written golden files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "annex/nad_ec2.h"
#include "mechanics/anchorage.h"
#include "printlist/oli_writer.h"
#include "support/test_support.h"

namespace {

// C30/37: fctm = 0.30·30^(2/3); fbd = 2.25·0.7·fctm/1.5 in good bond; B500 with γs 1.15.
constexpr double kFctm30 = 2.896468153816889;
constexpr double kFbd30 = 1.575 * kFctm30 / 1.5;  // 3.041
constexpr double kFyd = 500 / 1.15;
constexpr double kLbRqd = 1.6 / 4 * kFyd / kFbd30;  // 57.18 cm
constexpr double kFctm60 = 4.354742315434558;         // 2.12·ln(7.8)

NadEC2Params annex(int rules_indicator) {
    NadEC2Params nad{};
    Init_NAD_EC2(&nad);
    nad.rules_indicator = rules_indicator;
    nad.alpha_ct = 1.0;
    nad.alpha_ct_bridge = 0.85;
    return nad;
}

struct Bar {
    int code = 4;
    int rules = 0;
    int steel = 4;
    double fyk = 500, gamma_s = 1.15;
    int grade = 9;
    double fck = 30, density = 2200, fctm = 2.9, gamma_c = 1.5;
    double pos[2] = {4, 46};
    double dia = 1.6, As_req = 10, As_prov = 10, alpha = 1, u = 10;
    int mode = 0;
    bool with_annex = true;
};

struct Result {
    double lb, rqd, min;
    int flags;
};

Result run(const Bar &b, FILE *stream = nullptr) {
    const NadEC2Params nad = annex(b.rules);
    Result r{0, -9, -9, 0};
    r.lb = Anchorage_Length(b.code, b.steel, b.fyk, b.gamma_s, b.grade, b.fck, b.density, b.fctm,
                            b.gamma_c, b.pos, b.dia, b.As_req, b.As_prov, b.alpha, b.u, &r.rqd, &r.min,
                            b.mode, b.with_annex ? &nad : nullptr, &r.flags, stream);
    return r;
}

TEST(AnchorageLength, ReferenceCases) {
    struct Case {
        const char *what;
        Bar bar;
        double lb, rqd, min;
        int flags;
    } cases[] = {
        // EN 1992-1-1, rules indicator 0: lb,min = max(10ø, 10 cm, 0.3·lb,rqd).
        {"EN", {}, kLbRqd, kLbRqd, 0.3 * kLbRqd, 0},
        // National rules, u 10, As,req/As,prov 0.5: lb,min = max(u·ø, 0.3·lb,rqd).
        {"national", [] { Bar b; b.rules = 1; b.As_req = 5; return b; }(), 0.5 * kLbRqd, kLbRqd, 0.3 * kLbRqd, 0},
        // EN with the area ratio: the reported basic length is already reduced.
        {"EN ratio", [] { Bar b; b.As_req = 5; return b; }(), 0.5 * kLbRqd, 0.5 * kLbRqd, 0.3 * kLbRqd, 0},
        // The minimum governs: small area ratio.
        {"EN minimum", [] { Bar b; b.As_req = 1; return b; }(), 0.3 * kLbRqd, 0.1 * kLbRqd, 0.3 * kLbRqd, 0},
        {"national minimum 20", [] { Bar b; b.rules = 1; b.As_req = 1; b.mode = 1; return b; }(), 20, kLbRqd, 20, 0},
        {"other mode", [] { Bar b; b.mode = 2; return b; }(), 0, kLbRqd, 0, 0},
        // Deep section, 25 cm below the top face: poor bond, η1 = 0.7.
        {"h 70 poor", [] { Bar b; b.pos[0] = 45; b.pos[1] = 25; return b; }(), kLbRqd / 0.7, kLbRqd / 0.7, 0.3 * kLbRqd / 0.7, 1},
        {"h 70 good", [] { Bar b; b.pos[0] = 40; b.pos[1] = 30; return b; }(), kLbRqd, kLbRqd, 0.3 * kLbRqd, 0},
        // h 40: the lower 25 cm are good, under national rules the lower 30 cm.
        {"h 40 at 20", [] { Bar b; b.pos[0] = 20; b.pos[1] = 20; return b; }(), kLbRqd, kLbRqd, 0.3 * kLbRqd, 0},
        {"h 40 at 30", [] { Bar b; b.pos[0] = 30; b.pos[1] = 10; return b; }(), kLbRqd / 0.7, kLbRqd / 0.7, 0.3 * kLbRqd / 0.7, 1},
        {"h 40 at 30 national", [] { Bar b; b.rules = 1; b.pos[0] = 30; b.pos[1] = 10; return b; }(), kLbRqd, kLbRqd, 0.3 * kLbRqd, 0},
        {"bar at the top face", [] { Bar b; b.pos[0] = 20; b.pos[1] = 0; return b; }(), kLbRqd / 0.7, kLbRqd / 0.7, 0.3 * kLbRqd / 0.7, 1},
        {"bar at the bottom face", [] { Bar b; b.pos[0] = 0; b.pos[1] = 80; return b; }(), kLbRqd, kLbRqd, 0.3 * kLbRqd, 0},
        // ø 40 mm: η2 = (132 - 40)/100.
        {"large bar", [] { Bar b; b.dia = 4.0; return b; }(), 4.0 / 1.6 * kLbRqd / 0.92, 4.0 / 1.6 * kLbRqd / 0.92, 0.3 * 4.0 / 1.6 * kLbRqd / 0.92, 0},
        // fck 80: the bond strength of C60/75 (fctm = 2.12·ln(1 + 68/10)); 10ø governs the minimum.
        {"high strength", [] { Bar b; b.fck = 80; b.grade = 17; return b; }(), 0.4 * kFyd / (1.575 * kFctm60 / 1.5),
         0.4 * kFyd / (1.575 * kFctm60 / 1.5), 16, 0},
        // Bridges take the annex's αct for bridges (0.85 here).
        {"bridge", [] { Bar b; b.code = 21; return b; }(), kLbRqd / 0.85, kLbRqd / 0.85, 0.3 * kLbRqd / 0.85, 0},
        // Old rules, B25 and BSt 500, h 20: τ1 = 1.8, l0 = ø·fyk/(4·γs·τ1), lb,min = u·ø.
        {"old rules", [] { Bar b; b.code = 0; b.steel = 2; b.grade = 1; b.gamma_s = 1.75; b.pos[0] = 10; b.pos[1] = 10; b.with_annex = false; return b; }(),
         1.6 * 500 / (4 * 1.75 * 1.8), 1.6 * 500 / (4 * 1.75 * 1.8), 16, 0},
        {"old rules poor", [] { Bar b; b.code = 0; b.steel = 0; b.fyk = 220; b.grade = 0; b.gamma_s = 1.75; b.pos[0] = 30; b.pos[1] = 10; b.As_req = 0.5; b.with_annex = false; return b; }(),
         16, 1.6 * 220 / (4 * 1.75 * 0.6 * 0.5), 16, 0},
    };
    for (const Case &c : cases) {
        const Result r = run(c.bar);
        EXPECT_NEAR(r.lb, c.lb, 1e-9) << c.what;
        EXPECT_NEAR(r.rqd, c.rqd, 1e-9) << c.what;
        EXPECT_NEAR(r.min, c.min, 1e-9) << c.what;
        EXPECT_EQ(r.flags, c.flags) << c.what;
    }
    // The figures of the reference case as printed.
    const Result en = run(Bar{});
    EXPECT_NEAR(kFbd30, 3.041, 0.0005);
    EXPECT_NEAR(en.lb, 57.18, 0.005);
    EXPECT_NEAR(en.min, 17.16, 0.005);
    Bar national;
    national.rules = 1;
    national.As_req = 5;
    EXPECT_NEAR(run(national).lb, 28.59, 0.005);
}

TEST(AnchorageLength, BadInputGivesMinusOneAndZeroOutValues) {
    struct Case { const char *what; Bar bar; } cases[] = {
        {"no provided area", [] { Bar b; b.As_prov = 0; return b; }()},
        {"no gamma_s", [] { Bar b; b.gamma_s = 0; return b; }()},
        {"no gamma_c", [] { Bar b; b.gamma_c = 0; return b; }()},
        {"negative steel", [] { Bar b; b.steel = -1; return b; }()},
        {"negative grade", [] { Bar b; b.grade = -1; return b; }()},
        {"no annex record", [] { Bar b; b.with_annex = false; return b; }()},
        {"old rules, new steel", [] { Bar b; b.code = 0; b.steel = 3; b.grade = 1; return b; }()},
        {"old rules, C grade", [] { Bar b; b.code = 0; b.steel = 2; b.grade = 5; return b; }()},
        // No bond strength would divide by zero: no strength, or a bar beyond the η2 range.
        {"no strength", [] { Bar b; b.fck = 0; b.grade = 30; return b; }()},
        {"bar beyond 132 mm", [] { Bar b; b.dia = 14; return b; }()},
    };
    for (const Case &c : cases) {
        FILE *f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        const Result r = run(c.bar, f);
        EXPECT_EQ(r.lb, -1) << c.what;
        EXPECT_EQ(r.rqd, 0) << c.what;
        EXPECT_EQ(r.min, 0) << c.what;
        EXPECT_EQ(std::ftell(f), 0) << c.what << ": nothing printed";
        std::fclose(f);
    }
    EXPECT_EQ(Anchorage_Length(4, 4, 500, 1.15, 9, 30, 2200, 2.9, 1.5, nullptr, 1.6, 1, 1, 1, 10,
                               nullptr, nullptr, 0, nullptr, nullptr, nullptr),
              -1);
}

using zq_test::Read_Stream;
using zq_test::Golden;

// The derivation as the print list shows it; the golden files are written by hand from EN 1992-1-1
// and checked line by line against the values above.
TEST(AnchorageLength, PrintTextEN) {
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    run(Bar{}, f);
    Oli_End_Text(f);
    EXPECT_EQ(Read_Stream(f), Golden("anchorage_en.oli"));
    std::fclose(f);
}

// The recommended rules with an area ratio whose length falls below the minimum: the ratio and
// l_b,min are stated as under the national rules, and the length taken is the minimum, so that
// every printed value follows from the lines above it (r·l_b,rqd = 0.1·57.18 = 5.72 cm <
// l_b,min = max(0.3·57.18, 10·1.6, 10) = 17.16 cm). Without them the line read
// "l_b = α_i·l_b,rqd = 5.72 cm" under l_b,rqd = 57.18 cm.
TEST(AnchorageLength, PrintTextENBelowTheMinimum) {
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Bar b;
    b.As_req = 1;
    EXPECT_NEAR(run(b, f).lb, 0.3 * kLbRqd, 1e-9);
    Oli_End_Text(f);
    EXPECT_EQ(Read_Stream(f), Golden("anchorage_en_ratio.oli"));
    std::fclose(f);
}

// National rules with an area ratio: the minimum length is labelled max(...), the larger of its
// terms, which is what it is.
TEST(AnchorageLength, PrintTextNational) {
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Bar b;
    b.rules = 1;
    b.As_req = 5;
    run(b, f);
    Oli_End_Text(f);
    EXPECT_EQ(Read_Stream(f), Golden("anchorage_national.oli"));
    std::fclose(f);
}

TEST(AnchorageLength, OldRulesPrintNothing) {
    FILE *f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Bar b;
    b.code = 0;
    b.steel = 2;
    b.grade = 1;
    b.with_annex = false;
    EXPECT_GT(run(b, f).lb, 0);
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
}

}  // namespace
