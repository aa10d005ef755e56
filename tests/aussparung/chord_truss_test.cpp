// The truss of a chord end worked by hand on given strain planes (cm, cm², kN, ‰): d, x, z and the
// bars of ρ_l, the national lever-arm limit, the load-factor band above 2.1, the symmetric limit and
// its band, and the shear record the shear design reads.
//
// The chord: a rectangle 30/50, bars 4 cm from both faces (⌀20 under the stirrups: cover 3 cm),
// 1 cm² at the top and 6 cm² at the bottom unless a case says other; C30/37 and B500B with the EN
// values (f_cd = 20 N/mm², ε_yd = 434.78/200000 = 2.173913 ‰). Layers D = 50 - 4 - 4 = 42 cm
// apart, d to the far bars 46 cm, 0.9 d = 41.4, 2/3 h = 33.333.
//
// The planes put -3.5 ‰ on the compressed face and the neutral axis x below it; the parabola-
// rectangle block (ε_c2 2 ‰, ε_cu2 3.5 ‰) has its resultant 99/238 x below that face, so a plane's
// bending lever arm is 46 - 99/238 x:
//   x = 10: resultant 4.159664, lever 41.840336; the bottom bars at 3.5·36/10 = 12.6 ‰
//   x = 20: resultant 8.319328, lever 37.680672; the bottom bars at 3.5·26/20 = 4.55 ‰
//   x = 30: resultant 12.478992, lever 33.521008; the bottom bars at 3.5·16/30 = 1.866667 ‰,
//           below their yield strain: they count 1.866667/2.173913 = 0.858667 of their area
//   x = 2:  resultant 0.831933, lever 45.168067; the zone ends above the top bars
// When the far bars become compressed (x = 46) the lever arm is 46·139/238 = 26.865546.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/chord_truss.h"
#include "chord_fixture.h"
#include "mechanics/design_nm.h"
#include "mechanics/section.h"
#include "mechanics/section_forces.h"
#include "mechanics/shear_dispatch.h"

namespace {

using namespace opening_test;

constexpr double kH = 50.0, kA = 4.0, kCover = 3.0;
constexpr double kResultant = 99.0 / 238.0;  // depth of the resultant over x
// The bottom bars of the plane x = 30 at 3.5·16/30 = 1.866667 ‰ over ε_yd = 2.173913 ‰: 0.858667.
constexpr double kBelowYield = (3.5 * 16.0 / 30.0) / (500.0 / 1.15 / 200.0);
constexpr double kHand = 1e-6;
// The plane whose compression zone ends at the far bars (x = 46, -3.5 ‰ on the compressed face)
// puts the block's resultant 99/238·46 = 19.134454 below that face, 25 - 19.134454 = 5.865546 cm
// off the centroid: a chord without bars under N = -1500 kN reaches it at M = 1500·0.05865546 =
// 87.983193 kNm.
constexpr double kHandOverM = 1500.0 * (25.0 - 99.0 / 238.0 * 46.0) / 100.0;

ChordShape Chord() {
    return ChordShape{kShapeRectangle, kH, 30.0, 0.0, 0.0, kA, kA, kCover, kCover,
                      25.0, 1500.0, 312500.0, 30.0};
}

// A plane of the chord (‰, tension positive): the strains at its faces, the compression
// resultant's depth below the top (cm), the bars' areas (cm²) and the load factor of its design.
DesignResult Plane(double e_top, double e_bottom, double z_c, double As_top, double As_bottom,
                   double factor = 1.0) {
    DesignResult r{};
    r.eps_top = e_top / 1000.0;
    r.eps_bottom = e_bottom / 1000.0;
    r.eps_bars_top = (e_top + (e_bottom - e_top) * kA / kH) / 1000.0;
    r.eps_bars_bottom = (e_top + (e_bottom - e_top) * (kH - kA) / kH) / 1000.0;
    r.z_compression = z_c / 100.0;
    r.As_top = As_top / 10000.0;
    r.As_bottom = As_bottom / 10000.0;
    r.safety_factor = factor;
    return r;
}

// The top face at -3.5 ‰, the neutral axis x below it.
DesignResult Sagging(double x, double As_top = 1.0, double As_bottom = 6.0, double factor = 1.0) {
    return Plane(-3.5, 3.5 * (kH - x) / x, kResultant * x, As_top, As_bottom, factor);
}

// The chord, its section in the solver, and one end's truss and shear record.
struct ChordEndFixture {
    Materials m;
    ChordShape g = Chord();
    SectionRecord sec{};
    ChordSection cs{};
    ShearSection s{};

    explicit ChordEndFixture(bool national = false) {
        if (national) m.set.nad->rules_indicator = 1;  // the German annex's lever-arm limit
        cs = Beam(&m.set, METHOD_LEONHARDT, 0.0, 0.0, 0.0);
        EXPECT_EQ(Set_Section_Shape(&sec, g.shape, g.h, g.b_w, 0.0, 0.0, 0.0, 0.0, g.a_top,
                                    g.a_bottom, g.z_ref, &m.set),
                  1);
    }
    ChordTruss Truss(const DesignResult &r, double N = 0.0, const DesignResult *sym = nullptr,
                     double weight = 0.0, double M = 0.0) {
        ChordEnd end{&cs, &g, &sec, &r, {}, 0, N, M, 100.0};
        if (sym) end.lowering[end.lowerings++] = ChordTrussLowering{sym, weight};
        return Chord_End_Truss(end, 1, &s);
    }
};

struct TrussCase {
    const char *what;
    DesignResult plane;
    double N;
    double d, x, z, A_sl;
    double M = 0.0;     // kNm
    double d_v = 0.0;   // d of V_Rd,c where it is not d
};

void Expect_Truss(ChordEndFixture &f, const TrussCase &c) {
    SCOPED_TRACE(c.what);
    const ChordTruss t = f.Truss(c.plane, c.N, nullptr, 0.0, c.M);
    ASSERT_TRUE(t.designed);
    EXPECT_NEAR(t.d, c.d, kHand);
    EXPECT_NEAR(t.x, c.x, kHand);
    EXPECT_NEAR(t.z, c.z, kHand);
    EXPECT_NEAR(t.A_sl, c.A_sl, kHand);
    // The shear record carries the truss as it stands, and the shear design reads it back: its z,
    // and ρ_l = A_sl/(b_w d) in %, with the d of V_Rd,c.
    const double d_v = c.d_v > 0.0 ? c.d_v : c.d;
    EXPECT_NEAR(t.d_v, d_v, kHand);
    EXPECT_NEAR(f.s.eff_depth, d_v, kHand);
    EXPECT_NEAR(f.s.lever_ratio * f.s.eff_depth, c.z, kHand);
    EXPECT_NEAR(f.s.long_reinf, c.A_sl, kHand);
    EXPECT_NEAR(f.s.compressed_lever_arm, c.z, kHand);
    EXPECT_NEAR(f.s.bar_layer_distance, 42.0, kHand);
    EXPECT_EQ(f.s.cover_long_bars, 0.0);  // the national limit is in z already
    Design_Shear_Torsion(1, &f.s);
    EXPECT_NEAR(f.s.z, c.z, kHand);
    EXPECT_NEAR(f.s.ratio[0], 100.0 * c.A_sl / (30.0 * d_v), kHand);
}

TEST(ChordTruss, TheFixtureIsTheOneWorkedByHand) {
    Materials m;
    EXPECT_NEAR(m.set.concrete[0].fcd, 20.0, 1e-9);
    EXPECT_NEAR(m.set.steel[MaterialSet_Steel_Bottom].fyd / m.set.steel[0].Es, 500.0 / 1.15 / 2e5,
                1e-12);
    EXPECT_EQ(m.set.nad->rules_indicator, 0);
}

// d and z from the plane with the EN values (no national limit):
//  - x = 10: d to the far bars 46, z = 41.840336, the bottom bars yield: A_sl = 6 (the top bars
//    are compressed and count nothing); hogging, the mirror plane: the same with the top bars' 1 cm²
//  - x = 30: z = 33.521008; the bottom bars below their yield strain: A_sl = 6·0.858667 = 5.152
//  - x = 2, a zone shallower than the top bars: d = D + x = 44 (d shrinks with the zone to the
//    tie's D); z = 45.168 held to the layer distance D = 42; the top bars lie below the zone, at
//    -3.5 + 3.5·4/2 = 3.5 ‰ beyond ε_yd: A_sl = 1 + 6 = 7
//  - no compression zone (1 ‰ top, 20 ‰ bottom): a tie, d = z = D = 42; both layers stretched
//    beyond ε_yd (the top bars at 1 + 19·4/50 = 2.52 ‰): A_sl = 1 + 6 = 7
//  - compressed all over (-3.5 ‰ top, -0.5 ‰ bottom, no bars), its force N = -1500 kN at the
//    eccentricity where the far bars begin to stretch (kHandOverM): d to the bars of the face
//    compressed less, 46; z the lever arm when those bars became compressed, 26.865546 (2/3 h =
//    33.333 lies above); no tension bars; x beyond h (2h + 1 = 101)
TEST(ChordTruss, DepthAndLeverArmFromThePlane) {
    ChordEndFixture f;
    const TrussCase cases[] = {
        {"sagging, x = 10", Sagging(10.0), 0.0, 46.0, 10.0, 41.840336, 6.0},
        {"hogging, x = 10", Plane(14.0, -3.5, kH - kResultant * 10.0, 1.0, 6.0), 0.0, 46.0, 10.0,
         41.840336, 1.0},
        {"bottom bars below yield, x = 30", Sagging(30.0), 0.0, 46.0, 30.0, 33.521008,
         6.0 * kBelowYield},
        {"zone above the near bars, x = 2", Sagging(2.0), 0.0, 44.0, 2.0, 42.0, 7.0},
        {"tie", Plane(1.0, 20.0, 0.0, 1.0, 6.0), 100.0, 42.0, 0.0, 42.0, 7.0},
        {"compressed all over", Plane(-3.5, -0.5, 18.0, 0.0, 0.0), -1500.0, 46.0, 101.0,
         26.865546, 0.0, kHandOverM},
    };
    for (const TrussCase &c : cases) Expect_Truss(f, c);
}

// The German annex to EN 1992-1-1, 6.2.3 (1): z <= max(d - c - 3 cm, d - 2c) with the cover
// c = 3 cm of the compressed face's bars: max(46 - 6, 46 - 6) = 40.
//  - x = 10: the bending lever arm 41.840336 lies above: z = 40 (the limit is active)
//  - x = 20: 37.680672 lies below: z = 37.680672 (not active)
//  - compressed all over, its force where the far bars begin to stretch: 26.865546 below 40 (not
//    active)
//  - x = 2, no normal force: the stirrups wrap the top bars however shallow the zone, so the limit
//    holds with their cover and d = 46: z = 40 (under the EN values D = 42 held it)
//  - x = 2 in a chord in tension, N equal to the concrete's force 17/21·20·30·2/10 = 97.142857 kN:
//    the compression zone takes up C/(C + N) = 1/2 of the bars' tension, so z lies halfway between
//    the held limit 40 and the limit eased with the zone (cover 3·2/4 = 1.5, d = 44:
//    44 - 1.5 - 1.5 = 41): z = 40.5
TEST(ChordTruss, NationalLeverArmLimit) {
    ChordEndFixture f(true);
    const double C = 17.0 / 21.0 * 20.0 * 30.0 * 2.0 / 10.0;
    const TrussCase cases[] = {
        {"x = 10, active", Sagging(10.0), 0.0, 46.0, 10.0, 40.0, 6.0},
        {"x = 20, not active", Sagging(20.0), 0.0, 46.0, 20.0, 37.680672, 6.0},
        {"compressed all over, not active", Plane(-3.5, -0.5, 18.0, 0.0, 0.0), -1500.0, 46.0,
         101.0, 26.865546, 0.0, kHandOverM},
        {"x = 2, no normal force", Sagging(2.0), 0.0, 44.0, 2.0, 40.0, 7.0},
        {"x = 2, in tension", Sagging(2.0), C, 44.0, 2.0, 40.5, 7.0},
    };
    for (const TrussCase &c : cases) Expect_Truss(f, c);
}

// The national lever-arm limit is one rule of the shear design, which the chord's truss takes as
// well: whatever the annex and the design code, both give the chord end the same z. The plane
// x = 10 with the cover c = 3 cm of the top bars: the limit 46 - 3 - 3 = 40 lies below the bending
// lever arm 41.840336. The German annex takes it under EN 1992-1-1 and EN 1992-2, also where the
// material set carries the Austrian flag beside the EC flag (the EC flags rule); so does DIN 1045-1
// (no EC flag), which wrote the rule first. The EN values and ÖNORM B 4700 take none: 41.840336.
TEST(ChordTruss, NationalLeverArmLimitIsTheShearDesignsOwn) {
    const struct {
        const char *what;
        int en1992_1_1, en1992_2, oenorm, rules;
        double z;
    } cases[] = {
        {"EN 1992-1-1, German annex", 1, 0, 0, 1, 40.0},
        {"EN 1992-1-1, EN values", 1, 0, 0, 0, 41.840336},
        {"EN 1992-2, German annex", 0, 1, 0, 1, 40.0},
        {"EN 1992-2, EN values", 0, 1, 0, 0, 41.840336},
        {"EN 1992-1-1 with the Austrian flag, German annex", 1, 0, 1, 1, 40.0},
        {"DIN 1045-1", 0, 0, 0, 0, 40.0},
        {"ONORM B 4700", 0, 0, 1, 0, 41.840336},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ChordEndFixture f;
        MaterialSet &set = f.m.set;
        set.en1992_1_1 = c.en1992_1_1;
        set.en1992_2 = c.en1992_2;
        set.oenorm = c.oenorm;
        set.nad->rules_indicator = c.rules;
        // The chord's truss, designed by the shear design as it stands (no limit of its own there).
        const DesignResult plane = Sagging(10.0);
        const ChordTruss t = f.Truss(plane);
        ASSERT_TRUE(t.designed);
        EXPECT_NEAR(t.z, c.z, kHand);
        Design_Shear_Torsion(1, &f.s);
        EXPECT_NEAR(f.s.z, c.z, kHand);
        // The shear design of the same plane with the cover of the compressed face's bars: the
        // limit is its own.
        ShearSection s;
        Fill_Shear_Section(&s, ShearSectionInput{.shape = kShapeRectangle,
                                                 .code_flag = 1,
                                                 .h = kH,
                                                 .b = 30.0,
                                                 .a_top = kA,
                                                 .a_bottom = kA,
                                                 .material_set = &set,
                                                 .steel_index = 4,
                                                 .z_ref = 25.0,
                                                 .A = 1500.0,
                                                 .I = 312500.0,
                                                 .plane = &plane});
        s.cover_long_bars = kCover;
        s.V = s.V_0 = 100.0;
        Design_Shear_Torsion(1, &s);
        EXPECT_NEAR(s.eff_depth, 46.0, kHand);
        EXPECT_NEAR(s.z, c.z, kHand);
    }
}

// Above the load factor 2.1 the plane is no design state and z passes to 0.9 d = 41.4 over the
// band up to twice 2.1 (weight (factor - 2.1)/2.1); at 2.1 the smaller of the two holds.
//  - x = 20, lever arm 37.680672 below 0.9 d: 2.0 and 2.1 keep it; 3.15 (weight 1/2):
//    37.680672 + (41.4 - 37.680672)/2 = 39.540336; 4.2 and 6.0: 41.4
//  - x = 10, lever arm 41.840336 above 0.9 d: 2.0 keeps it, 2.2 takes the smaller, 41.4, and
//    the band moves it no further
//  - compressed all over at 3.15: the lever arm at the far bars passes halfway to 0.9 d,
//    26.865546 + (41.4 - 26.865546)/2 = 34.132773, above 2/3 h = 33.333, which holds
// V_Rd,c takes d with the zone the forces ask, the plane's over its factor: at 6.0 the 20 cm zone
// is 3.333 cm, short of the near bars 4 cm below the top: d = 42 + 3.333 = 45.333; every other
// zone over its factor reaches them (20/4.2 = 4.76, 10/2.2 = 4.55): d = 46.
TEST(ChordTruss, LoadFactorBandAbove2_1) {
    ChordEndFixture f;
    const TrussCase cases[] = {
        {"x = 20, factor 2.0", Sagging(20.0, 1.0, 6.0, 2.0), 0.0, 46.0, 20.0, 37.680672, 6.0},
        {"x = 20, factor 2.1", Sagging(20.0, 1.0, 6.0, kGlobalFactorBrittle), 0.0, 46.0, 20.0,
         37.680672, 6.0},
        {"x = 20, factor 3.15", Sagging(20.0, 1.0, 6.0, 3.15), 0.0, 46.0, 20.0, 39.540336, 6.0},
        {"x = 20, factor 4.2", Sagging(20.0, 1.0, 6.0, 4.2), 0.0, 46.0, 20.0, 41.4, 6.0},
        {"x = 20, factor 6.0", Sagging(20.0, 1.0, 6.0, 6.0), 0.0, 46.0, 20.0, 41.4, 6.0, 0.0,
         42.0 + 20.0 / 6.0},
        {"x = 10, factor 2.0", Sagging(10.0, 1.0, 6.0, 2.0), 0.0, 46.0, 10.0, 41.840336, 6.0},
        {"x = 10, factor 2.2", Sagging(10.0, 1.0, 6.0, 2.2), 0.0, 46.0, 10.0, 41.4, 6.0},
        {"compressed all over, factor 3.15", Plane(-3.5, -0.5, 18.0, 1.0, 6.0, 3.15), -1500.0,
         46.0, 101.0, 100.0 / 3.0, 0.0},
    };
    for (const TrussCase &c : cases) Expect_Truss(f, c);
}

// A chord compressed all over near a centric force: no face is compressed more than the other, and
// a moment within the solver's noise may not choose the face that gives d and z. The chord with its
// bars 6 cm below the top and 3 cm above the bottom face, no bars needed, N = -1500 kN:
//  - d to the far bars: 47 from the top face, 44 from the bottom face; centric, the smaller, 44;
//  - z at the eccentricity where the far bars begin to stretch, the lever arm of the bending design
//    there, 139/238 d: 27.449580 from the top face, 25.697479 from the bottom face (2/3 h = 33.333
//    and the layer distance 41 lie above); centric, the smaller, 25.697479;
//  - that eccentricity, the resultant of the block over x = d off the centroid: top face
//    25 - 99/238·47 = 5.449580 cm, bottom face 25 - 99/238·44 = 6.697479 cm; between the centric
//    force and it d and z pass linearly with the eccentricity e = M/|N|:
//    M = +0.3 kNm (e = 0.02 cm, top face): w = 0.02/5.449580 = 0.003670, d = 44 + 3w = 44.011,
//    z = 25.697479 + 1.752101 w = 25.703909; M = -0.3 kNm (bottom face): d = 44, z = 25.697479
//    whatever w. The face taken from the plane's tilt gave d 47 and 44, z 27.45 and 25.70 for
//    moments of ±0.3 kNm, and V_Rd,c with d.
//  - halfway to the top face's eccentricity (M = 1500·0.05449580/2 = 40.871849 kNm): d = 45.5,
//    z = 25.697479 + 1.752101/2 = 26.573529; at it (81.743697 kNm) d = 47, z = 27.449580.
// V_Rd,c with the EN values: σ_cp = 1500/1500 cm² = 10 N/mm², held to 0.2 f_cd = 4 N/mm²; no tension
// bars, so v_min = 0.035 k^1.5 √30 with k = 1 + √(200/d): d = 440 mm, k = 1.674200, v_min =
// 0.415278; V_Rd,c = (0.415278 + 0.15·4)·300·440 = 134.017 kN for the centric force and both small
// moments alike (d = 470 mm from the top face gave 141.6 kN).
TEST(ChordTruss, CentricForceChoosesNoFace) {
    ChordEndFixture f;
    f.g.a_top = 6.0, f.g.c_top = 5.0;
    f.g.a_bottom = 3.0, f.g.c_bottom = 2.0;
    ASSERT_EQ(Set_Section_Shape(&f.sec, f.g.shape, f.g.h, f.g.b_w, 0.0, 0.0, 0.0, 0.0, f.g.a_top,
                                f.g.a_bottom, f.g.z_ref, &f.m.set),
              1);
    const double e_top = 25.0 - 99.0 / 238.0 * 47.0;
    const double z_top = 139.0 / 238.0 * 47.0, z_bottom = 139.0 / 238.0 * 44.0;
    const double w_top = 0.02 / e_top;
    const struct {
        const char *what;
        double e_top, e_bottom, M;
        double d, z;
    } cases[] = {
        {"centric", -2.0, -2.0, 0.0, 44.0, z_bottom},
        {"+0.3 kNm, the top a little more compressed", -2.01, -1.99, 0.3, 44.0 + 3.0 * w_top,
         z_bottom + w_top * (z_top - z_bottom)},
        {"-0.3 kNm, the bottom a little more compressed", -1.99, -2.01, -0.3, 44.0, z_bottom},
        {"+0.3 kNm on a uniform plane", -2.0, -2.0, 0.3, 44.0, z_bottom},
        {"halfway to the top face's hand-over", -3.0, -0.5, 15.0 * e_top / 2.0, 45.5,
         (z_top + z_bottom) / 2.0},
        {"at the top face's hand-over", -3.5, 0.2, 15.0 * e_top, 47.0, z_top},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const DesignResult r = Plane(c.e_top, c.e_bottom, 25.0, 0.0, 0.0);
        const ChordTruss t = f.Truss(r, -1500.0, nullptr, 0.0, c.M);
        ASSERT_TRUE(t.designed);
        EXPECT_NEAR(t.d, c.d, kHand);
        EXPECT_NEAR(t.z, c.z, kHand);
        EXPECT_EQ(t.A_sl, 0.0);
        if (std::fabs(c.M) < 1.0) {
            Design_Shear_Torsion(1, &f.s);
            EXPECT_NEAR(f.s.resistance[0], 134.017, 0.05);
        }
    }
}

// A chord compressed all over on the way from a centric force to the face it takes, where that
// face's lever arm lies beyond the layers' distance. The chord 35 × 19 with its bars 3.0 cm below the
// top and 5.5 cm above the bottom face (D = 10.5 cm, 2/3 h = 12.667 cm), no bars needed,
// N = -453.9 kN, and the load factor of its plane 3.15: the lever arms pass halfway from the
// plane's to 0.9 d. By hand:
//  - the bottom face (its far bars at the top, d = 16): 139/238·16 = 9.344538 raised to 9.344538 +
//    (14.4 - 9.344538)/2 = 11.872269, beyond D: the face has 10.5;
//  - the top face (d = 13.5): 139/238·13.5 = 7.884454 raised to 7.884454 + (12.15 - 7.884454)/2 =
//    10.017227, the smaller: d and z of the centric force;
//  - the bottom face's far bars begin to stretch with the block over x = 16 cm, its resultant
//    99/238·16 = 6.655462 cm above the bottom face, 2.844538 cm off the centroid: M = -453.9·
//    0.02844538 = -12.911358 kNm. Between, d and z pass linearly with M towards the face's values:
//    a quarter of the way (M = -3.227840) d = 13.5 + 2.5/4 = 14.125, z = 10.017227 + (10.5 -
//    10.017227)/4 = 10.137920; halfway d = 14.75, z = 10.258614; at the hand-over d = 16, z = 10.5.
//    (Blended towards the face's 11.872269 and held at D afterwards: 10.480988 a quarter of the way,
//    10.5 halfway, 0.3 cm and 2.3 % above.)
//  - the top face compressed: its own values are the smaller ones and hold from the centric force
//    on, d = 13.5, z = 10.017227.
struct DoublyCompressedChord {
    ChordEndFixture f;
    static constexpr double kN = -453.9, kD = 10.5;
    static constexpr double kHandOverE = 9.5 - 99.0 / 238.0 * 16.0;  // cm
    DoublyCompressedChord() {
        f.m.set.concrete[0].grade = 10;  // C35/45
        MaterialSet_Compute(&f.m.set, 0);
        f.g = ChordShape{kShapeRectangle, 19.0, 35.0, 0.0, 0.0, 3.0, 5.5, 2.0, 4.5,
                         9.5, 665.0, 35.0 * 19.0 * 19.0 * 19.0 / 12.0, 35.0};
        EXPECT_EQ(Set_Section_Shape(&f.sec, f.g.shape, f.g.h, f.g.b_w, 0.0, 0.0, 0.0, 0.0, f.g.a_top,
                                    f.g.a_bottom, f.g.z_ref, &f.m.set),
                  1);
    }
    // d and z by hand for a force e cm below the centroid on a plane of the load factor lambda: each
    // face's lever arm when its far bars become compressed, passed towards 0.9 d beyond 2.1, held at
    // 2/3 h and at D; the centric values the top face's (the smaller), passing linearly in e to the
    // bottom face's at the hand-over where the plane compresses the bottom face more. A plane that
    // does not (the uniform plane the solver returns for a moment of a tenth of a kNm) takes the top
    // face, whose values are the centric ones.
    static void By_Hand(double e, double lambda, bool bottom_compressed, double *d, double *z) {
        const double band = std::clamp((lambda - 2.1) / 2.1, 0.0, 1.0);
        const auto face = [&](double d_f) {
            const double plane = 139.0 / 238.0 * d_f;
            return std::min({plane + band * (0.9 * d_f - plane), 2.0 / 3.0 * 19.0, kD});
        };
        const double z_top = face(13.5), z_bottom = face(16.0);
        const double z_centric = std::min(z_top, z_bottom);
        const double w = bottom_compressed ? std::clamp(e / kHandOverE, 0.0, 1.0) : 0.0;
        *d = 13.5 + w * (16.0 - 13.5);
        *z = z_centric + w * (z_bottom - z_centric);
    }
};

TEST(ChordTruss, DoublyCompressedChordBlendsTowardsTheFaceAsTheFaceHasIt) {
    DoublyCompressedChord c;
    const double M_over = DoublyCompressedChord::kN * DoublyCompressedChord::kHandOverE / 100.0;
    const struct {
        const char *what;
        double e_top, e_bottom, M;
        double d, z;
    } cases[] = {
        {"centric", -1.9, -2.1, 0.0, 13.5, 10.017227},
        {"a quarter of the way", -1.5, -2.6, M_over / 4.0, 14.125, 10.137920},
        {"halfway", -1.0, -3.0, M_over / 2.0, 14.75, 10.258614},
        {"at the hand-over", -0.1, -3.5, M_over, 16.0, 10.5},
        {"the top face compressed, halfway", -3.0, -1.0, -M_over / 2.0, 13.5, 10.017227},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        DesignResult r{};
        r.eps_top = k.e_top / 1000.0;
        r.eps_bottom = k.e_bottom / 1000.0;
        r.eps_bars_top = (k.e_top + (k.e_bottom - k.e_top) * 3.0 / 19.0) / 1000.0;
        r.eps_bars_bottom = (k.e_top + (k.e_bottom - k.e_top) * 13.5 / 19.0) / 1000.0;
        r.z_compression = 0.095;
        r.safety_factor = 3.15;
        const ChordTruss t = c.f.Truss(r, DoublyCompressedChord::kN, nullptr, 0.0, k.M);
        ASSERT_TRUE(t.designed);
        EXPECT_NEAR(t.d, k.d, kHand);
        EXPECT_NEAR(t.z, k.z, kHand);
        EXPECT_NEAR(c.f.s.lever_ratio * c.f.s.eff_depth, k.z, kHand);
        if (k.M <= 0.0) {  // the bottom face's way, as the sweep below works it
            double d, z;
            DoublyCompressedChord::By_Hand(std::fabs(k.M / DoublyCompressedChord::kN) * 100.0, 3.15,
                                           true, &d, &z);
            EXPECT_NEAR(t.d, d, kHand);
            EXPECT_NEAR(t.z, z, kHand);
        }
    }
}

// The same chord designed by the section solver (C35/45) as its end moment grows from the centric
// force to 12.8 kNm, next to the hand-over, in steps of 0.1 kNm: the solver's plane is the concrete's ultimate plane
// along the force, its load factor falling from 3.42 to 2.30 as the force moves off. At every step
// d and z are those of the hand rule above with that load factor, and z never lies above the
// layers' distance.
TEST(ChordTruss, DoublyCompressedChordSweptFromTheCentricForceToTheHandOver) {
    DoublyCompressedChord c;
    const double N = DoublyCompressedChord::kN;
    for (int i = 0; i <= 128; ++i) {
        const double M = -0.1 * i;
        SCOPED_TRACE(M);
        DesignResult r{};
        ASSERT_EQ(Design_Section_NM(&c.f.sec, N, M, 1.0, Chord_End_Bending_Mode(N, M, 19.0), &r), 0);
        ASSERT_EQ(r.As_top + r.As_bottom, 0.0);
        const ChordTruss t = c.f.Truss(r, N, nullptr, 0.0, M);
        ASSERT_TRUE(t.designed);
        ASSERT_GE(t.x, 16.0);  // the compression zone reaches the far bars
        double d, z;
        DoublyCompressedChord::By_Hand(std::fabs(M / N) * 100.0, r.safety_factor,
                                       r.eps_bottom < r.eps_top, &d, &z);
        EXPECT_NEAR(t.d, d, kHand);
        EXPECT_NEAR(t.z, z, kHand);
        EXPECT_LE(t.z, DoublyCompressedChord::kD + kHand);
        EXPECT_LE(t.d, 16.0 + kHand);
    }
}

// The symmetric limit e/h = 0.35 and the band above it, on a chord 50 cm deep under N = -1000 kN:
// e/h = |M/N|/h, so M = 175 kNm is the limit and 350 kNm the band's end.
TEST(ChordTruss, SymmetricLimitAndBand) {
    const struct {
        const char *what;
        double N, M;
        int mode;
        double weight;
    } cases[] = {
        {"e/h = 0.30", -1000.0, 150.0, kDesignSymmetric, 0.0},
        {"e/h = 0.3498", -1000.0, 174.9, kDesignSymmetric, 0.0},
        {"e/h = 0.3502", -1000.0, 175.1, kDesignTwoLayers, 1.0 - 0.0002 / 0.35},
        {"e/h = 0.525", -1000.0, 262.5, kDesignTwoLayers, 0.5},
        {"e/h = 0.6998", -1000.0, 349.9, kDesignTwoLayers, 0.0002 / 0.35},
        {"e/h = 0.70", -1000.0, 350.0, kDesignTwoLayers, 0.0},
        {"tension", 1000.0, 262.5, kDesignTwoLayers, 0.0},
        {"no normal force", -0.0005, 0.0, kDesignTwoLayers, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Chord_End_Bending_Mode(c.N, c.M, kH), c.mode);
        EXPECT_NEAR(Chord_Symmetric_Weight(c.N, c.M, kH), c.weight, 1e-9);
    }
}

// In the band the symmetric design's truss lowers the two-layer design's by the weight, never
// raises it. The two-layer plane x = 10 (z = 41.840336, A_sl = 6); the symmetric plane x = 30 with
// 4 cm² a face (z = 33.521008, A_sl = 4·0.858667 = 3.434667); d = 46 in both.
//  - weight 1: the symmetric truss, z = 33.521008, A_sl = 3.434667
//  - weight 1/2: z = 41.840336 - 8.319328/2 = 37.680672, A_sl = 6 - 2.565333/2 = 4.717333
//  - weight 0: the two-layer truss
//  - symmetric bars of 8 cm² (A_sl = 6.869333 above 6) at weight 1: z lowered, A_sl stays 6
TEST(ChordTruss, SymmetricDesignLowersTheTrussInTheBand) {
    ChordEndFixture f;
    const DesignResult own = Sagging(10.0);
    const struct {
        const char *what;
        DesignResult sym;
        double weight;
        double z, A_sl;
    } cases[] = {
        {"weight 1", Sagging(30.0, 4.0, 4.0), 1.0, 33.521008, 4.0 * kBelowYield},
        {"weight 1/2", Sagging(30.0, 4.0, 4.0), 0.5, 37.680672, 6.0 - (6.0 - 4.0 * kBelowYield) / 2},
        {"weight 0", Sagging(30.0, 4.0, 4.0), 0.0, 41.840336, 6.0},
        {"more symmetric bars", Sagging(30.0, 8.0, 8.0), 1.0, 33.521008, 6.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ChordTruss t = f.Truss(own, -1000.0, &c.sym, c.weight);
        EXPECT_NEAR(t.d, 46.0, kHand);
        EXPECT_NEAR(t.z, c.z, kHand);
        EXPECT_NEAR(t.A_sl, c.A_sl, kHand);
        EXPECT_NEAR(f.s.lever_ratio * f.s.eff_depth, c.z, kHand);
        EXPECT_NEAR(f.s.long_reinf, c.A_sl, kHand);
    }
}

// Each layer counts for ρ_l with the yield strain of its own steel, as the section solver gives it
// its law (entry 1 the top bars, entry 0 the bottom bars). The top steel at f_yd = 300 N/mm²
// (ε_yd = 1.5 ‰): in the hogging plane x = 30 the top bars at 1.866667 ‰ yield and count whole,
// 1 cm², where the bottom steel's 2.173913 ‰ would count 0.858667 cm²; the bottom bars of the
// sagging plane still count 6·0.858667.
TEST(ChordTruss, EachLayerWithItsOwnSteel) {
    ChordEndFixture f;
    f.m.set.steel[MaterialSet_Steel_Top].fyd = 300.0;
    const DesignResult hogging = Plane(3.5 * 20.0 / 30.0, -3.5, kH - kResultant * 30.0, 1.0, 6.0);
    EXPECT_NEAR(f.Truss(hogging).A_sl, 1.0, kHand);
    EXPECT_NEAR(f.Truss(Sagging(30.0)).A_sl, 6.0 * kBelowYield, kHand);
}

// A plane whose lever arm is not positive gives no truss, and the record is not designed.
TEST(ChordTruss, NoTrussWithoutALeverArm) {
    ChordEndFixture f;
    f.g.a_top = f.g.a_bottom = 25.0;  // both layers at mid-depth: D = 0
    const ChordTruss t = f.Truss(Sagging(10.0));
    EXPECT_FALSE(t.designed);
}

}  // namespace
