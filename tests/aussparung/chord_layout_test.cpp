// The bars a chord takes from the designs of its two ends: each end in its own mode or with equal
// bars in both faces, and under a limit of each layer a pair at the limit, the least steel within
// the largest reinforcement of a beam (EN 1992-1-1 9.2.1.1 (3)). Three positions that showed holes,
// refusals where equal bars carry and bars falling as a load grew (LM01 to LM03), each load
// scaled from 1.00 to 1.25: every chord designed carries both its ends, checked by a calculation of
// its own (the ultimate strain planes of EN 1992-1-1 6.1 with the laws of 3.1.7 and 3.2.7 over the
// chord's rectangles, written here), its steel never falls and no chord is refused between two
// designs. Hand values of the equal layers from the same calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/chord_bars.h"
#include "beton_ec2/aussparung/chord_geometry.h"
#include "beton_ec2/aussparung/chord_truss.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/opening_design.h"
#include "beton_ec2/aussparung/position_design.h"
#include "beton_ec2/aussparung/print_list.h"
#include "material/material_set.h"
#include "mechanics/design_nm.h"
#include "model_fixture.h"
#include "chord_fixture.h"
#include "chord_resistance.h"
#include "zqhost/cp850.h"

namespace {

using namespace chord_resistance;

// ---------------------------------------------------------------------------------------------
// Positions.

struct ChordOutcome {
    bool designed;
    double top, bottom;  // cm²
    int layout;
    double lambda_l, lambda_r;  // the resistance factors of both ends with these bars
    double a_sb;                // stirrups, -1 not determinable
    int shear_mode;             // 2: the minimum governs
    double z;                   // lever arm of the shear design reported
    double V_Rdc, V;            // its V_Rd,c and the chord's V_Ed (kN)
    double N;                   // the chord's force (kN, tension > 0)
};

class ChordLayouts : public model_test::ModelTest {
protected:
    // A position of positions/, or another path below this folder.
    void Load(const std::string &name) {
        const std::string path = std::string(ZQ_TEST_SOURCE_DIR) + "/" +
                                 (name.find('/') == std::string::npos ? "positions/" : "") + name;
        FILE *f = model_test::Stream_Of(model_test::Read_File(path));
        ASSERT_EQ(Read_Position_Input(f, &model_), INPUT_READ_OK);
        Read_NAD_Block(f, 0);
        std::fclose(f);
        Design_Position(&model_, 0);
        for (int i = 0; i < model_.lc_count; ++i) given_.push_back(model_.lc[i]);
    }
    void TearDown() override {
        Free_Opening_Design(&prepared_);
        model_test::ModelTest::TearDown();
    }
    // Both chords of combination i with its N, M and V times the factors.
    std::vector<ChordOutcome> Design(int i, double factor) { return Design(i, factor, factor, factor); }
    std::vector<ChordOutcome> Design(int i, double f_N, double f_M, double f_V) {
        if (!prepared_.prepared) Prepare_Opening_Design(&model_, &prepared_);
        if (given_[i].N == 0.0 && given_[i].M == 0.0 && given_[i].V == 0.0) return {};
        model_.lc[i].N = given_[i].N * f_N;
        model_.lc[i].M = given_[i].M * f_M;
        model_.lc[i].V = given_[i].V * f_V;
        CombinationDesign d;
        EXPECT_EQ(Design_Prepared_LC(&prepared_, &model_, i, &d), OPENING_LC_DESIGNED);
        ChordProperties p;
        EXPECT_TRUE(Chord_Properties(&d.chord, &p));
        const Laws laws = Laws_Of(*d.chord.material_set);
        std::vector<ChordOutcome> out;
        for (const bool upper : {true, false}) {
            const ChordResults &c = upper ? d.chord.upper : d.chord.lower;
            const Chord chord = Chord_Of(upper ? Chord_Upper_Shape(&d.chord, p) : Chord_Lower_Shape(&d.chord, p));
            ChordOutcome o{c.A_s_top >= 0.0 && c.A_s_bottom >= 0.0, c.A_s_top, c.A_s_bottom, c.layout,
                           0.0, 0.0, c.a_sb, c.shear_mode, c.z, c.V_Rdc, c.V, c.N};
            if (o.designed) {
                o.lambda_l = Resistance_Factor(laws, chord, o.top, o.bottom, c.N, c.M_l);
                o.lambda_r = Resistance_Factor(laws, chord, o.top, o.bottom, c.N, c.M_r);
            }
            out.push_back(o);
        }
        return out;
    }

    void Reload(const std::string &name) {
        Free_Opening_Design(&prepared_);
        prepared_ = PreparedOpening{};
        Release_Model(&model_);
        model_ = OpeningModel{};
        given_.clear();
        Load(name);
    }

    std::vector<LoadCombination> given_;
    PreparedOpening prepared_{};
};

// Steel that falls by less than this (cm²) has not fallen: the solver stops its searches within
// far less than the printed 0.01 cm².
constexpr double kSameSteel = 0.001;

// Positions whose ends' own layers or equal layers need more steel than both ends need, some of
// them beyond the limit, each design checked at both ends by the resistance calculation of
// chord_resistance.h (German annex unless said, B500 with k = 1.05 at 25 ‰, the bars not net of
// concrete); by hand with that calculation, bisected on the areas until both ends reach λ = 1:
//  - LM01, upper chord 30 × 13 cm, layers 3.5 / 3.0 cm, C45/55, A_s,max = 0.08·390 = 31.20 cm²:
//    at ×1.02 (N_o = -433.7 kN, M = -47.4 / +44.1 kNm) equal layers of 13.85 cm² (27.70), the
//    least pair 12.64 + 14.41 = 27.05 cm²; its own layers need 31.35, beyond the limit;
//  - LM02, slab strip, lower chord 10 cm, layers 3 / 3 cm, C40/50, N_u = -1149.1 kN/m: M_u ±52.0
//    kNm/m (×1.18) equal layers of 23.44 cm²/m, ±52.5 (×1.19) 23.90, the least of any split (the
//    ends are mirror images); its own layers need 2 × 39.53 at the first;
//  - LM03, slab strip, upper chord 9 cm, layers 3 / 3 cm, C25/30, N_o = +49.5 kN/m, M ±34.2
//    kNm/m: equal layers of 26.73 cm²/m (limit 72.00); its own need 72.78, beyond it;
//  - LS01, upper chord 45 × 14, layers 4.0 / 3.0 cm, C40/50, N_o = -1996.9 kN, M = -42.3 / +57.9
//    kNm, 0.08 A_c = 50.40 cm²: top 26.25 + bottom 17.27 = 43.52 cm² carries both ends (with top
//    26.25 the ends need bottom 17.27 and 14.89); equal layers need 2 × 26.20 = 52.39, beyond the
//    limit;
//  - LS02, slab strip, lower chord 11 cm, V ×1.03 and ×1.04 (N_u = -2115.3 kN/m, M = +92.3 /
//    -78.6 and +93.1 / -79.4 kNm/m), 0.08 A_c = 88.00 cm²/m: 47.10 + 33.78 = 80.88 cm²/m carries
//    the second; equal layers need 87.32 at the first and 88.39, beyond the limit, at the second;
//  - LS04, EN values, lower chord 45 × 17, layers 4.0 / 4.0 cm, N_u = +62.6 kN, M = ±119.5 kNm,
//    0.04 A_c = 30.60 cm² a layer: 29.98 + 30.60 = 60.58 cm² carries both ends (λ = 1.000 and
//    1.005), where equal bars at the left end need 2 × 30.59 = 61.18.
// The chord takes the least steel of any split within the limit, the pair's by the scan of its
// search, at most the preference of a layout of its ends' designs above it.
TEST_F(ChordLayouts, PositionsTakeTheLeastSteelTheirEndsNeed) {
    struct Case {
        const char *file;
        int combination;  // from 0
        bool upper;
        double limit;     // 0.08 A_c together, or 0.04 A_c a layer
        bool both_layers;
        double most;      // cm², the steel by hand and its tolerance
    } cases[] = {
        {"LM01_01.INP", 0, true, 31.20, true, 31.20},             // N ×1.01
        {"LM01_01.INP", 1, true, 31.20, true, 27.05 * 1.01},      // ×1.02, own layers beyond
        {"LM01_01.INP", 2, true, 31.20, true, 31.20},             // ×1.12
        {"LM02_01.INP", 0, false, 80.00, true, 2.0 * 23.44 * 1.003},  // own layers 2 × 39.53
        {"LM02_01.INP", 1, false, 80.00, true, 2.0 * 23.90 * 1.003},
        {"LM03_01.INP", 0, true, 72.00, true, 2.0 * 26.73 * 1.003},  // own layers beyond
        {"LS01_01.INP", 0, true, 50.40, true, 43.52 * 1.02},         // equal layers beyond
        {"LS02_01.INP", 0, false, 88.00, true, 81.5},                // equal layers 87.32
        {"LS02_01.INP", 1, false, 88.00, true, 81.5},                // equal layers beyond
        {"LS04_01.INP", 0, false, 30.60, false, 60.58 * 1.005},      // equal layers 61.18
    };
    std::vector<ChordOutcome> done;
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.file) + " combination " + std::to_string(k.combination + 1));
        if (k.combination == 0) Reload(k.file);
        const ChordOutcome c = Design(k.combination, 1.0)[k.upper ? 0 : 1];
        ASSERT_TRUE(c.designed);
        EXPECT_LE(k.both_layers ? c.top + c.bottom : std::max(c.top, c.bottom), k.limit);
        EXPECT_LE(c.top + c.bottom, k.most);
        EXPECT_GE(std::min(c.lambda_l, c.lambda_r), kCarries);
        done.push_back(c);
    }
    // LS02: the bars of ×1.04 are no less than those of ×1.03, layer by layer
    EXPECT_GE(done[8].top, done[7].top);
    EXPECT_GE(done[8].bottom, done[7].bottom);
}

// TZ01: slab strip, German annex, C45/55, the lower chord 8 cm deep with its layers 3 cm from both
// faces (2 cm apart) in tension, N_u = +152.4 kN/m, V ×1.02, ×1.03, ×1.21. By hand the national
// limit of the lever arm, z <= max(d - c - 3 cm, d - 2 c) with d = 8 - 3 = 5 cm and the cover of the
// compressed face's bars c = 3 cm (no bars chosen: the axis distance), is max(-1, -1) = -1 cm: the
// rules leave the chord no truss; its compression zone fades as the tension grows, and the lever
// arm eased with it stays far below a centimetre (about 0.3 cm), where stirrups above the minimum
// would run to 100 cm²/m² and more. Where V_Rd,c (about 15 kN) carries V_Ed,u (14.3 and 14.4 kN in
// the first two combinations) the minimum stands without a truss: ρ_w,min = 0.16 f_ctm/f_yk =
// 0.16·3.795/500, 12.15 cm²/m²; the third combination's 16.9 kN asks a truss: not determinable.
// Growing from ×1.00 to ×1.25, the stirrups stop where V_Ed,u passes V_Rd,c and are not
// determinable at every step beyond; none stand above the minimum on a lever arm below 1 cm.
TEST_F(ChordLayouts, ThinTensionChordWithoutATrussIsNotDesignedOnMillimetres) {
    Reload("TZ01_01.INP");
    const double a_sb[3] = {12.145, 12.145, -1.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        const ChordOutcome c = Design(i, 1.0)[1];
        ASSERT_TRUE(c.designed);  // its bars
        EXPECT_GE(std::min(c.lambda_l, c.lambda_r), kCarries);
        EXPECT_NEAR(c.a_sb, a_sb[i], 0.001);
        bool stopped = false;
        for (int k = 0; k <= 25; ++k) {
            const ChordOutcome g = Design(i, 1.0 + 0.01 * k)[1];
            if (g.a_sb >= 0.0) {
                EXPECT_FALSE(stopped) << "×" << 1.0 + 0.01 * k << ": designed again";
                EXPECT_EQ(g.shear_mode, 2);
                EXPECT_LE(g.V, g.V_Rdc);
            }
            stopped = stopped || g.a_sb < 0.0;
        }
        EXPECT_TRUE(stopped);
    }
}

// LS03: German annex, the lower chord 45 × 18 (layers 3.5 / 3.0 cm), N ×1.19 … ×1.22 in four
// combinations: N_Ed,u -178.8, -185.4, -192.1, -198.7 kN with end moments of about +35.3 and -15.1
// kNm and V_Ed,u = 52.3 … 52.6 kN. The right end's force lies e = 15.1/185.4 = 8.1 cm off the
// centroid, near the face 9 cm away: its top bars, 0.12 and 0.03 cm², go at the third step, where
// the concrete alone carries the end 1.18 times (the zone the ultimate plane along its force has,
// 2.80 cm, is 1.18 times the 2.37 cm its force asks). Its V_Rd,c, with d to the top bars' layer and
// the shallow zone the force asks, rises with the compression by 1 to 2 % a step (with the plane's
// 2.80 cm it would stand 4.6 % higher; and the left end's 55.96 kN, beside the right end's 53.3
// where both are at the minimum, 9.8 % higher). Its stirrups fall only where V_Ed,u passes below
// V_Rd,c and the minimum governs.
TEST_F(ChordLayouts, ConcreteResistanceOfAChordFollowsTheCompressionAsItsLastBarsGo) {
    Reload("LS03_01.INP");
    std::vector<ChordOutcome> s;
    for (int i = 0; i < 4; ++i) s.push_back(Design(i, 1.0)[1]);
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(s[i].designed && s[i].a_sb >= 0.0);
        EXPECT_NEAR(s[i].V_Rdc, s[i - 1].V_Rdc, 0.03 * s[i - 1].V_Rdc);
        EXPECT_GE(s[i].V_Rdc, s[i - 1].V_Rdc);
        if (s[i].a_sb < s[i - 1].a_sb - 1e-9) {
            EXPECT_EQ(s[i].shear_mode, 2);
            EXPECT_LE(s[i].V, s[i].V_Rdc);
        }
    }
    EXPECT_GT(s[1].a_sb, s[3].a_sb);  // the minimum at the last step, stirrups above it before
}

// Each position's combinations with N, M and V together from 1.00 to 1.25 times in steps of 1 %:
// a chord designed carries both its ends with its bars, its steel (both layers together) never
// falls as the loads grow, its stirrups fall by no more than the load's own step but where its
// V_Ed passes below V_Rd,c and the minimum governs, neither its bars nor its stirrups are refused
// between two steps at which they are designed, stirrups above the minimum stand on a truss of at
// least 1 cm, and V_Rd,c of a chord in tension falls by no more than its tension grows.
TEST_F(ChordLayouts, GrowingLoadsNeverLowerAChordsSteelNorRefuseItBetweenDesigns) {
    constexpr int kSteps = 25;
    for (const char *file : {"LM01_01.INP", "LM02_01.INP", "LM03_01.INP", "LS01_01.INP",
                             "LS02_01.INP", "LS03_01.INP", "LS04_01.INP", "TZ01_01.INP"}) {
        Reload(file);
        for (int i = 0; i < model_.lc_count; ++i) {
            std::vector<ChordOutcome> steps[2];
            for (int k = 0; k <= kSteps; ++k) {
                const std::vector<ChordOutcome> chords = Design(i, 1.0 + 0.01 * k);
                for (int c = 0; c < 2; ++c) steps[c].push_back(chords[c]);
            }
            for (int c = 0; c < 2; ++c) {
                const std::vector<ChordOutcome> &s = steps[c];
                int last = -1, last_stirrups = -1;  // the last steps designed
                for (int k = 0; k <= kSteps; ++k) {
                    const std::string what = std::string(file) + " combination " +
                                             std::to_string(i + 1) + (c ? " lower" : " upper") +
                                             " chord ×" + std::to_string(1.0 + 0.01 * k);
                    if (!s[k].designed) continue;
                    EXPECT_GE(std::min(s[k].lambda_l, s[k].lambda_r), kCarries)
                        << what << ": " << s[k].top << " + " << s[k].bottom;
                    if (last >= 0) {
                        EXPECT_EQ(last, k - 1) << what << ": refused between two designs";
                        EXPECT_GE(s[k].top + s[k].bottom, s[last].top + s[last].bottom - kSameSteel)
                            << what << ": " << s[last].top << " + " << s[last].bottom << " -> "
                            << s[k].top << " + " << s[k].bottom;
                    }
                    last = k;
                    if (s[k].a_sb < 0.0) continue;
                    if (s[k].shear_mode != 2) {
                        EXPECT_GE(s[k].z, 1.0) << what;
                    }
                    if (last_stirrups >= 0) {
                        const ChordOutcome &b = s[last_stirrups];
                        EXPECT_EQ(last_stirrups, k - 1) << what << ": stirrups refused between two designs";
                        if (s[k].shear_mode != 2) {
                            EXPECT_GE(s[k].a_sb, 0.99 * b.a_sb - 0.005)
                                << what << ": a_sb " << b.a_sb << " -> " << s[k].a_sb;
                        }
                        // in tension V_Rd,c falls no faster than the tension grows
                        if (b.N > 0.0 && s[k].N > 0.0) {
                            EXPECT_GE(s[k].V_Rdc, b.V_Rdc * b.N / s[k].N - 0.005)
                                << what << ": V_Rd,c " << b.V_Rdc << " -> " << s[k].V_Rdc;
                        }
                    }
                    last_stirrups = k;
                }
            }
        }
    }
}

// The example positions, whose lists are reviewed: every chord of every combination designed
// carries both its ends with its bars; those of a layout other than each end's own design (the new
// designs of the lists) by the tighter measure.
TEST_F(ChordLayouts, EveryExampleChordCarriesBothEnds) {
    int layouts = 0;
    for (const char *id : {"UZ01", "UZ02", "UZ03", "UZ04", "PB01", "DT01", "PL01", "FE02"}) {
        Reload(std::string("../../examples/projekt/") + id + "_01.INP");
        for (int i = 0; i < model_.lc_count; ++i) {
            const std::vector<ChordOutcome> chords = Design(i, 1.0);
            for (size_t c = 0; c < chords.size(); ++c) {
                const ChordOutcome &o = chords[c];
                if (!o.designed) continue;
                layouts += o.layout != kChordLayersEachEnd;
                EXPECT_GE(std::min(o.lambda_l, o.lambda_r),
                          o.layout == kChordLayersEachEnd ? kCarriesBesideOtherBars : kCarries)
                    << id << " combination " << i + 1 << (c ? " lower" : " upper") << " chord, layout "
                    << o.layout << ": " << o.top << " + " << o.bottom;
            }
        }
    }
    EXPECT_GT(layouts, 10);  // the lists hold new designs to check
}

// ---------------------------------------------------------------------------------------------
// One chord designed at both ends (C30/37, B500B, EN values or the German annex; a rectangle with
// its bars' covers 1 cm less than their axis distances).

struct Rectangle {
    bool german;
    double h, b, a_top, a_bottom;
    double N, M_l, M_r;
};

ChordResults Design_Rectangle(const Rectangle &k, ChordWork *w, double V = 10.0) {
    opening_test::Materials m;
    m.set.nad->rules_indicator = k.german ? 1 : 0;
    const ChordSection cs = opening_test::Beam(&m.set, METHOD_LEONHARDT, 0.0, 0.0, 0.0);
    const ChordShape g{kShapeRectangle, k.h, k.b, 0.0, 0.0, k.a_top, k.a_bottom, k.a_top - 1.0,
                       k.a_bottom - 1.0, k.h / 2.0, k.h * k.b, k.b * k.h * k.h * k.h / 12.0, k.b};
    ChordResults c{};
    c.N = k.N, c.M_l = k.M_l, c.M_r = k.M_r, c.V = V;
    double need = 0.0;
    Design_Chord_Ends(w, &cs, 1, 1.0, g, &c, &need);
    return c;
}

Laws Rectangle_Laws(const Rectangle &k) {
    opening_test::Materials m;
    m.set.nad->rules_indicator = k.german ? 1 : 0;
    return Laws_Of(m.set);
}

Chord Rectangle_Chord(const Rectangle &k) {
    return {k.h / 100.0, k.b / 100.0, 0.0, 0.0, k.a_top / 100.0, (k.h - k.a_bottom) / 100.0, k.h / 200.0};
}

// A random rectangular chord of the sweeps: every third a slab strip of 100 cm, else 20 to 50 cm
// wide, depth from h_least to h_most, each bar layer 3 to 6 cm from its face in half centimetres;
// false where the two layers take more than spacing of the depth. Its forces are the caller's.
bool Random_Rectangle(std::mt19937 &rng, int i, double h_least, double h_most, double spacing,
                      Rectangle *k) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    *k = Rectangle{};
    k->german = i % 2 == 1;
    k->h = h_least + std::round((h_most - h_least) * u(rng));
    k->b = i % 3 == 0 ? 100.0 : 20.0 + std::round(30.0 * u(rng));
    k->a_top = 3.0 + std::round(6.0 * u(rng)) / 2.0;
    k->a_bottom = 3.0 + std::round(6.0 * u(rng)) / 2.0;
    return k->a_top + k->a_bottom <= spacing * k->h;
}

// The squash load b h f_cd of a rectangular chord of the sweeps (kN: f_cd = 20 N/mm²).
double Squash(const Rectangle &k) { return k.b * k.h * 2.0; }

// A random rectangular chord of the sweeps (Random_Rectangle) loaded at random: N from n_least to
// n_least + n_span times its squash load, each end moment up to m_most times that load times the
// depth, either way; false where Random_Rectangle gives none.
bool Random_Loaded_Rectangle(std::mt19937 &rng, int i, double h_least, double h_most, double spacing,
                             double n_least, double n_span, double m_most, Rectangle *k) {
    if (!Random_Rectangle(rng, i, h_least, h_most, spacing, k)) return false;
    std::uniform_real_distribution<double> u(0.0, 1.0);
    k->N = (n_least + n_span * u(rng)) * Squash(*k);
    const double M = m_most * Squash(*k) * k->h / 100.0;
    k->M_l = (2.0 * u(rng) - 1.0) * M;
    k->M_r = (2.0 * u(rng) - 1.0) * M;
    return true;
}

// A rectangular chord and its forces, for a message.
std::string Describe(const Rectangle &k) {
    std::ostringstream what;
    what << (k.german ? "German annex" : "EN") << ", " << k.b << " x " << k.h << " cm, bars " << k.a_top
         << " / " << k.a_bottom << " cm, N " << k.N << " kN, M " << k.M_l << " / " << k.M_r << " kNm";
    return what.str();
}

// One chord at a time against layouts worked by hand, each value from the resistance calculation
// above (bisected on a layer until both ends reach λ = 1), and the least split of the two layers
// by the scan of that calculation's polygon:
//  - EN, 49 × 16 cm, bars 5.5 / 4.0 cm, N = -832.1 kN, M = -75.11 / -42.11 kNm, A_s,max = 0.04·784 =
//    31.36 cm² a layer: equal layers need 23.17 (46.33 together); the bottom layer at 31.36 needs a
//    top layer of 12.81 (44.17 together); the left end's own bars put 32.07 cm² at the bottom,
//    beyond the limit; a split with each layer within the limit needs less than either;
//  - EN, 23 × 12 cm, bars 4.0 / 5.5 cm, N = -289.1 kN, M = -17.64 / -3.77 kNm, limit 11.04 cm² a
//    layer: refused; equal layers need 30.73 cm² each (the left end's own bars 27.72 / 33.27): the
//    refusal names a larger layer of no more, beside a smaller one that carries the ends with it;
//  - German annex, slab strip 13 cm, bars 4.5 / 5.0 cm, N = -1038.3 kN/m, M = +89.70 / -22.11 kNm/m,
//    limit 0.08·1300 = 104.00 cm²/m together: refused; equal layers need 2 × 73.27 = 146.53 (the
//    left end's own 267.52 + 32.45): the refusal names the least sum of any split;
//  - EN, slab strip 20 cm, bars 5 / 5 cm, N = +14.0 kN/m, M = -41.86 / +31.59 kNm/m: equal layers need
//    2 × 5.52 = 11.05; the left end its own bars (6.63 at the top, none at the bottom) and the right
//    end equal bars (4.01) come to 6.63 + 4.01 = 10.64 together; the least split less still.
TEST(ChordLayout, TheLeastSteelOfAnySplitOrTheLeastItNeeds) {
    struct Case {
        const char *what;
        Rectangle k;
        bool designed;
        double beaten;  // the steel of a layout by hand that needs more (cm²)
    } cases[] = {
        {"EN, each layer within the limit", {false, 16.0, 49.0, 5.5, 4.0, -832.1, -75.11, -42.11}, true,
         12.81 + 31.36},
        {"EN, refused: the least larger layer", {false, 12.0, 23.0, 4.0, 5.5, -289.1, -17.64, -3.77}, false,
         30.73},
        {"German annex, refused: the least sum", {true, 13.0, 100.0, 4.5, 5.0, -1038.3, 89.70, -22.11}, false,
         2.0 * 73.27},
        {"EN, tension with a moment either way", {false, 20.0, 100.0, 5.0, 5.0, 14.0, -41.86, 31.59}, true,
         6.63 + 4.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChordWork w;
        const ChordResults r = Design_Rectangle(c.k, &w);
        const double A_max = (c.k.german ? 0.08 : 0.04) * c.k.h * c.k.b;
        const Laws l = Rectangle_Laws(c.k);
        const Chord ch = Rectangle_Chord(c.k);
        const Boundary boundary(l, ch);
        const double N[2] = {c.k.N, c.k.N}, M[2] = {c.k.M_l, c.k.M_r};
        double top = 0.0, bottom = 0.0;
        if (c.designed) {
            ASSERT_GE(r.A_s_top, 0.0);
            EXPECT_EQ(r.beyond.A_max, 0.0);
            EXPECT_LE(std::max(r.A_s_top, r.A_s_bottom), A_max);
            EXPECT_LT(r.A_s_top + r.A_s_bottom, c.beaten);
            const double range = 1.2 * std::max(r.A_s_top, r.A_s_bottom);
            const double least = Least_Split(boundary, N, M, range, range, A_max, 1e9, &top, &bottom);
            ASSERT_GT(least, 0.0);
            EXPECT_LE(r.A_s_top + r.A_s_bottom, 1.002 * least) << top << " + " << bottom;
            EXPECT_GE(Resistance_Factor(l, ch, r.A_s_top, r.A_s_bottom, c.k.N, c.k.M_l), kCarries);
            EXPECT_GE(Resistance_Factor(l, ch, r.A_s_top, r.A_s_bottom, c.k.N, c.k.M_r), kCarries);
        } else {
            EXPECT_EQ(r.A_s_top, -1.0);
            EXPECT_DOUBLE_EQ(r.beyond.A_max, A_max);
            EXPECT_EQ(r.beyond.both_layers, c.k.german);
            const ChordSteelBeyond &b = r.beyond;
            if (c.k.german) {
                const double range = b.A_top + b.A_bottom;
                const double least = Least_Split(boundary, N, M, range, range, 1e9, 1e9, &top, &bottom);
                EXPECT_LE(b.A_top + b.A_bottom, 1.002 * least) << top << " + " << bottom;
                EXPECT_LT(b.A_top + b.A_bottom, c.beaten);
            } else {
                EXPECT_LE(std::max(b.A_top, b.A_bottom), 1.003 * c.beaten);
            }
            EXPECT_GE(Resistance_Factor(l, ch, b.A_top, b.A_bottom, c.k.N, c.k.M_l), kCarries);
            EXPECT_GE(Resistance_Factor(l, ch, b.A_top, b.A_bottom, c.k.N, c.k.M_r), kCarries);
        }
    }
}

// Random rectangular chords under both limits, their ends loaded at random: every chord designed
// carries both ends with its bars (the resistance calculation above), its steel lies within 0.5 % of
// the least that any split of the two layers within the limit needs (a scan of the split on the
// polygon of the same calculation's planes), and a chord is refused only where that scan finds no
// split within the limit.
TEST(ChordLayout, RandomChordsTakeTheLeastSteelOfAnySplitWithinTheLimit) {
    std::mt19937 rng(99);
    int designed = 0, refused = 0, pairs = 0;
    for (int i = 0; i < 160; ++i) {
        Rectangle k;
        if (!Random_Loaded_Rectangle(rng, i, 8.0, 30.0, 0.8, -0.54, 0.72, 0.3, &k)) continue;
        ChordWork w;
        const ChordResults r = Design_Rectangle(k, &w);
        std::ostringstream what;
        what << Describe(k) << ", layout " << r.layout << " -> " << r.A_s_top << " + " << r.A_s_bottom;
        const double A_max = (k.german ? 0.08 : 0.04) * k.h * k.b;
        const Laws l = Rectangle_Laws(k);
        const Chord c = Rectangle_Chord(k);
        const Boundary boundary(l, c);
        const double N[2] = {k.N, k.N}, Ms[2] = {k.M_l, k.M_r};
        const double layer_max = k.german ? 1e9 : A_max, sum_max = k.german ? A_max : 1e9;
        double top = 0.0, bottom = 0.0;
        if (r.A_s_top >= 0.0) {
            ++designed;
            pairs += r.layout == kChordLayersLeastPair || r.layout == kChordLayersTopRaised ||
                     r.layout == kChordLayersBottomRaised;
            // each end's own designs by the solver's tolerance beside the other end's bars
            const double carries = r.layout == kChordLayersEachEnd ? kCarriesBesideOtherBars : kCarries;
            EXPECT_GE(Resistance_Factor(l, c, r.A_s_top, r.A_s_bottom, k.N, k.M_l), carries) << what.str();
            EXPECT_GE(Resistance_Factor(l, c, r.A_s_top, r.A_s_bottom, k.N, k.M_r), carries) << what.str();
            EXPECT_LE(k.german ? r.A_s_top + r.A_s_bottom : std::max(r.A_s_top, r.A_s_bottom), A_max) << what.str();
            const double range = 1.2 * std::max(r.A_s_top, r.A_s_bottom) + 0.01;
            const double least = Least_Split(boundary, N, Ms, range, range, layer_max, sum_max, &top, &bottom);
            if (least >= 0.0) {
                EXPECT_LE(r.A_s_top + r.A_s_bottom, 1.005 * least)
                    << what.str() << ": the scan finds " << top << " + " << bottom;
            }
        } else if (r.beyond.A_max > 0.0) {
            ++refused;
            const double range = 1.5 * A_max;
            EXPECT_LT(Least_Split(boundary, N, Ms, range, range, layer_max, sum_max, &top, &bottom), 0.0)
                << what.str() << ": the scan finds " << top << " + " << bottom << " within the limit";
        }
    }
    // the sweep reaches every kind of outcome
    EXPECT_GT(designed, 80);
    EXPECT_GT(refused, 5);
    EXPECT_GT(pairs, 10);
}

// Where two layouts trade places as the loads grow, the truss passes from one to the other over
// the band: random rectangular chords under both limits, their end moments growing by half a per
// cent a step over a fifth under a shear force of 6 % of their squash load, which asks stirrups
// above the minimum of most; wherever the layout taken changes between two steps, the lever arm,
// V_Rd,c and the stirrups move by no more than a few per cent (a layout's plane taken at once would
// move V_Rd,c by a tenth). Nor does the layout taken, and the remark that names it, return at the
// next step to the one it left: two layouts that need the same steel keep their order.
TEST(ChordLayout, TrussOfAChordPassesOverTheBandWhereLayoutsTradePlaces) {
    std::mt19937 rng(993);
    int trades = 0;
    for (int i = 0; i < 120; ++i) {
        Rectangle k;
        if (!Random_Loaded_Rectangle(rng, i, 10.0, 30.0, 0.7, -0.5, 0.6, 0.2, &k)) continue;
        const double V = 0.06 * Squash(k);
        ChordResults last{};
        int before_last = -1;  // the layout two steps back
        for (int step = 0; step <= 40; ++step) {
            Rectangle s = k;
            s.M_l = k.M_l * (1.0 + 0.005 * step), s.M_r = k.M_r * (1.0 + 0.005 * step);
            ChordWork w;
            const ChordResults r = Design_Rectangle(s, &w, V);
            if (r.layout != last.layout && step > 0) {
                std::ostringstream what;
                what << Describe(s) << ", step " << step << ", layout " << before_last << " -> "
                     << last.layout << " -> " << r.layout;
                if (r.a_sb > 0.0 && last.a_sb > 0.0) {
                    ++trades;
                    EXPECT_NEAR(r.z, last.z, 0.03 * last.z) << what.str();
                    EXPECT_NEAR(r.V_Rdc, last.V_Rdc, 0.03 * last.V_Rdc + 0.05) << what.str();
                    EXPECT_NEAR(r.a_sb, last.a_sb, 0.03 * last.a_sb + 0.01) << what.str();
                }
                if (step > 1 && r.A_s_top >= 0.0 && last.A_s_top >= 0.0) {
                    EXPECT_NE(r.layout, before_last) << what.str();
                }
            }
            before_last = last.A_s_top >= 0.0 ? last.layout : -1;
            last = r;
        }
    }
    EXPECT_GT(trades, 10);
}

// A chord whose concrete alone carries its ends many times: EN values, C30/37, 30 × 20 cm, bars
// 4 cm from both faces, N = -150 and -100 kN, the same moment at both ends from 0 to 12 kNm (the
// zone of the ultimate plane along the forces reaches the far bars near 5.0 and 3.4 kNm), V = 43
// kN. V_Rd,c takes d with the zone the force asks, the block that carries N at f_cd:
// |N|/(17/21·30·2.0) = 3.088 and 2.059 cm, short of the near bars: d = 12 + 3.088 = 15.088 and
// 14.059 cm, whether the plane's zone ends above the far bars or below them. By hand (EN 1992-1-1
// 6.2.2 (1)): k = 2, no tension bars, v_min = 0.035·2^1.5·√30 = 0.542218 N/mm², σ_cp = 150/600 =
// 2.5 and 1.667 N/mm²: V_Rd,c = (0.542218 + 0.15·2.5)·300·150.88 = 41.52 kN and (0.542218 +
// 0.15·1.667)·300·140.59 = 33.41 kN at every moment the concrete alone carries; with the bars the
// larger moments ask, V_Rd,c only grows. (d to the far bars where the zone reaches them would give
// 44.03 kN up to 4.95 kNm and 41.52 kN from 5.00, the stirrups 2.63 and 3.30 cm²/m.)
TEST(ChordLayout, ConcreteResistanceOfABareChordPassesItsFarBarsWithoutAStep) {
    const struct {
        double N, V_Rdc;
    } cases[] = {{-150.0, 41.518}, {-100.0, 33.413}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.N);
        ChordResults last{};
        for (int step = 0; step <= 48; ++step) {
            const double M = 0.25 * step;
            ChordWork w;
            const ChordResults r = Design_Rectangle(Rectangle{false, 20.0, 30.0, 4.0, 4.0, c.N, M, M}, &w, 43.0);
            ASSERT_GE(r.a_sb, 0.0) << "M = " << M;
            if (r.A_s_top + r.A_s_bottom == 0.0) {
                EXPECT_NEAR(r.V_Rdc, c.V_Rdc, 0.01) << "M = " << M;
            }
            if (step > 0) {
                EXPECT_GE(r.V_Rdc, last.V_Rdc - 0.01) << "M = " << M;
                EXPECT_NEAR(r.V_Rdc, last.V_Rdc, 0.005 * last.V_Rdc) << "M = " << M;
                EXPECT_NEAR(r.a_sb, last.a_sb, 0.005 * last.a_sb) << "M = " << M;
            }
            last = r;
        }
    }
}

}  // namespace
