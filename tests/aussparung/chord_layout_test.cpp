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
    // Both chords of combination i with its N, M and V times the factor.
    std::vector<ChordOutcome> Design(int i, double factor) {
        if (!prepared_.prepared) Prepare_Opening_Design(&model_, &prepared_);
        if (model_.lc[i].N == 0.0 && model_.lc[i].M == 0.0 && model_.lc[i].V == 0.0) return {};
        model_.lc[i].N = given_[i].N * factor;
        model_.lc[i].M = given_[i].M * factor;
        model_.lc[i].V = given_[i].V * factor;
        CombinationDesign d;
        EXPECT_EQ(Design_Prepared_LC(&prepared_, &model_, i, &d), OPENING_LC_DESIGNED);
        ChordProperties p;
        EXPECT_TRUE(Chord_Properties(&d.chord, &p));
        const Laws laws = Laws_Of(*d.chord.material_set);
        std::vector<ChordOutcome> out;
        for (const bool upper : {true, false}) {
            const ChordResults &c = upper ? d.chord.upper : d.chord.lower;
            const Chord chord = Chord_Of(upper ? Chord_Upper_Shape(&d.chord, p) : Chord_Lower_Shape(&d.chord, p));
            ChordOutcome o{c.A_s_top >= 0.0 && c.A_s_bottom >= 0.0, c.A_s_top, c.A_s_bottom, c.layout, 0.0, 0.0};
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

// The three positions worked by hand (German annex, B500 with k = 1.05 at 25 ‰,
// the bars not net of concrete). The equal layers by the resistance calculation above, bisected on
// the area until both ends reach λ = 1:
//  - LM01, upper chord 30 × 13 cm, layers 3.5 / 3.0 cm, C45/55, A_s,max = 0.08·390 = 31.20 cm²:
//    at ×1.02 (N_o = -433.7 kN, M = -47.4 / +44.1 kNm) equal layers of 13.85 cm² (27.70), the
//    least pair 12.64 + 14.41 = 27.05 cm²; its own layers came to 31.35 and were refused;
//  - LM02, slab strip, lower chord 10 cm, layers 3 / 3 cm, C40/50, N_u = -1149.1 kN/m: M_u ±52.0
//    kNm/m (×1.18) equal layers of 23.44 cm²/m, ±52.5 (×1.19) 23.90; its own layers came to
//    2 × 39.53 at the first;
//  - LM03, slab strip, upper chord 9 cm, layers 3 / 3 cm, C25/30, N_o = +49.5 kN/m, M ±34.2
//    kNm/m: equal layers of 26.73 cm²/m (limit 72.00); its own came to 72.78 and were refused.
TEST_F(ChordLayouts, PositionsThatWereRefusedOrFellTakeTheEqualLayersTheirEndsNeed) {
    constexpr int kAnyLayout = -1;
    struct Case {
        const char *file;
        int combination;  // from 0
        bool upper;
        double limit;     // 0.08 A_c
        int layout;
        double per_layer, tolerance;  // equal layers by hand and how near (0: not compared)
    } cases[] = {
        {"LM01_01.INP", 0, true, 31.20, kAnyLayout, 0.0, 0.0},        // N ×1.01
        {"LM01_01.INP", 1, true, 31.20, kChordLayersEqual, 13.85, 0.02},  // ×1.02, refused before
        {"LM01_01.INP", 2, true, 31.20, kAnyLayout, 0.0, 0.0},        // ×1.12
        {"LM02_01.INP", 0, false, 80.00, kChordLayersEqual, 23.44, 0.003},  // 2 × 39.53 before
        {"LM02_01.INP", 1, false, 80.00, kChordLayersEqual, 23.90, 0.003},
        {"LM03_01.INP", 0, true, 72.00, kChordLayersEqual, 26.73, 0.003},  // refused before
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.file) + " combination " + std::to_string(k.combination + 1));
        Reload(k.file);
        const ChordOutcome c = Design(k.combination, 1.0)[k.upper ? 0 : 1];
        ASSERT_TRUE(c.designed);
        EXPECT_LE(c.top + c.bottom, k.limit);
        EXPECT_GE(std::min(c.lambda_l, c.lambda_r), kCarries);
        if (k.layout != kAnyLayout) EXPECT_EQ(c.layout, k.layout);
        if (k.per_layer > 0.0) {
            EXPECT_DOUBLE_EQ(c.top, c.bottom);
            EXPECT_NEAR(c.top, k.per_layer, k.tolerance * k.per_layer);
        }
    }
}

// Each position's combinations with N, M and V together from 1.00 to 1.25 times in steps of 1 %:
// a chord designed carries both its ends with its bars, its steel (both layers together) never
// falls as the loads grow, and no chord is refused between two steps at which it was designed.
TEST_F(ChordLayouts, GrowingLoadsNeverLowerAChordsSteelNorRefuseItBetweenDesigns) {
    constexpr int kSteps = 25;
    for (const char *file : {"LM01_01.INP", "LM02_01.INP", "LM03_01.INP"}) {
        Reload(file);
        for (int i = 0; i < model_.lc_count; ++i) {
            std::vector<ChordOutcome> steps[2];
            for (int k = 0; k <= kSteps; ++k) {
                const std::vector<ChordOutcome> chords = Design(i, 1.0 + 0.01 * k);
                for (int c = 0; c < 2; ++c) steps[c].push_back(chords[c]);
            }
            for (int c = 0; c < 2; ++c) {
                const std::vector<ChordOutcome> &s = steps[c];
                int last = -1;  // the last step designed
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

ChordResults Design_Rectangle(const Rectangle &k, ChordWork *w) {
    opening_test::Materials m;
    m.set.nad->rules_indicator = k.german ? 1 : 0;
    const ChordSection cs = opening_test::Beam(&m.set, METHOD_LEONHARDT, 0.0, 0.0, 0.0);
    const ChordShape g{kShapeRectangle, k.h, k.b, 0.0, 0.0, k.a_top, k.a_bottom, k.a_top - 1.0,
                       k.a_bottom - 1.0, k.h / 2.0, k.h * k.b, k.b * k.h * k.h * k.h / 12.0, k.b};
    ChordResults c{};
    c.N = k.N, c.M_l = k.M_l, c.M_r = k.M_r, c.V = 10.0;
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

// The least equal layers (cm²) that carry both ends by the resistance calculation above, bisected.
double Equal_Layers(const Rectangle &k) {
    const Laws l = Rectangle_Laws(k);
    const Chord c = Rectangle_Chord(k);
    double lo = 0.0, hi = 1.0;
    const auto carries = [&](double A) {
        return Resistance_Factor(l, c, A, A, k.N, k.M_l) >= 1.0 &&
               Resistance_Factor(l, c, A, A, k.N, k.M_r) >= 1.0;
    };
    while (!carries(hi) && hi < 1e4) lo = hi, hi *= 2.0;
    for (int i = 0; i < 40; ++i) (carries(0.5 * (lo + hi)) ? hi : lo) = 0.5 * (lo + hi);
    return hi;
}

// The layouts by hand, each value from the resistance calculation above (bisected on the layer
// until both ends reach λ = 1):
//  - EN, 49 × 16 cm, bars 5.5 / 4.0 cm, N = -832.1 kN, M = -75.11 / -42.11 kNm, A_s,max = 0.04·784 =
//    31.36 cm² a layer: equal layers need 23.17 (46.33 together); the bottom layer at 31.36 needs a
//    top layer of 12.81 (44.17 together), the least; the left end's own bars put 32.07 cm² at the
//    bottom, beyond the limit;
//  - EN, 23 × 12 cm, bars 4.0 / 5.5 cm, N = -289.1 kN, M = -17.64 / -3.77 kNm, limit 11.04 cm² a
//    layer: refused; equal layers need 30.73 cm² each, the least larger layer of any layout (the
//    left end's own bars 27.72 / 33.27);
//  - German annex, slab strip 13 cm, bars 4.5 / 5.0 cm, N = -1038.3 kN/m, M = +89.70 / -22.11 kNm/m,
//    limit 0.08·1300 = 104.00 cm²/m together: refused; equal layers need 2 × 73.27 = 146.53, the
//    least sum (the left end's own 267.52 + 32.45);
//  - EN, slab strip 20 cm, bars 5 / 5 cm, N = +14.0 kN/m, M = -41.86 / +31.59 kNm/m: equal layers need
//    2 × 5.52 = 11.05; the left end its own bars (6.63 at the top, none at the bottom) and the right
//    end equal bars (4.01) come to 6.63 + 4.01 = 10.64 together, the least.
TEST(ChordLayout, TheLeastSteelOfTheLayoutsTriedOrTheLeastTheyNeed) {
    struct Case {
        const char *what;
        Rectangle k;
        bool designed;
        int layout;           // of the bars taken, or of the layout the refusal names
        double top, bottom;   // cm², 0: not compared
        double most_total;    // the steel of a layout that lost
    } cases[] = {
        {"EN, the bottom layer at the limit, the top one raised", {false, 16.0, 49.0, 5.5, 4.0, -832.1, -75.11, -42.11},
         true, kChordLayersTopRaised, 12.81, 31.36, 2.0 * 23.17},
        {"EN, refused: equal layers name the least layer", {false, 12.0, 23.0, 4.0, 5.5, -289.1, -17.64, -3.77},
         false, kChordLayersEqual, 30.73, 30.73, 0.0},
        {"German annex, refused: equal layers name the least sum", {true, 13.0, 100.0, 4.5, 5.0, -1038.3, 89.70, -22.11},
         false, kChordLayersEqual, 73.27, 73.27, 0.0},
        {"EN, equal bars at the right end", {false, 20.0, 100.0, 5.0, 5.0, 14.0, -41.86, 31.59},
         true, kChordLayersEqualRight, 0.0, 0.0, 2.0 * 5.52},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChordWork w;
        const ChordResults r = Design_Rectangle(c.k, &w);
        const double A_max = (c.k.german ? 0.08 : 0.04) * c.k.h * c.k.b;
        if (c.designed) {
            ASSERT_GE(r.A_s_top, 0.0);
            EXPECT_EQ(r.layout, c.layout);
            EXPECT_EQ(r.beyond.A_max, 0.0);
            // the raised layer a little above the least, the pair's planes meeting their factor
            // from 1.002 on
            if (c.top > 0.0) EXPECT_NEAR(r.A_s_top, 1.01 * c.top, 0.01 * c.top);
            if (c.bottom > 0.0) EXPECT_NEAR(r.A_s_bottom, c.bottom, 1e-9);
            EXPECT_LT(r.A_s_top + r.A_s_bottom, c.most_total);
            const Laws l = Rectangle_Laws(c.k);
            const Chord ch = Rectangle_Chord(c.k);
            EXPECT_GE(Resistance_Factor(l, ch, r.A_s_top, r.A_s_bottom, c.k.N, c.k.M_l), kCarries);
            EXPECT_GE(Resistance_Factor(l, ch, r.A_s_top, r.A_s_bottom, c.k.N, c.k.M_r), kCarries);
        } else {
            EXPECT_EQ(r.A_s_top, -1.0);
            EXPECT_EQ(r.beyond.layout, c.layout);
            EXPECT_DOUBLE_EQ(r.beyond.A_max, A_max);
            EXPECT_EQ(r.beyond.both_layers, c.k.german);
            EXPECT_NEAR(r.beyond.A_top, c.top, 0.003 * c.top);
            EXPECT_NEAR(r.beyond.A_bottom, c.bottom, 0.003 * c.bottom);
        }
    }
}

// Random rectangular chords under both limits, their ends loaded at random: every chord designed
// carries both ends with its bars, and a chord is refused only where equal layers within the limit
// do not carry them (the equal layers by the resistance calculation above: beyond the limit, or
// within a few parts in a thousand of it, the solver's tolerance).
// Each end's own bars beside the other end's are held to kCarriesBesideOtherBars.
TEST(ChordLayout, RandomChordsAreCarriedOrRefusedOnlyWhereEqualLayersExceedTheLimit) {
    std::mt19937 rng(93);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int designed = 0, refused = 0, pairs = 0;
    for (int i = 0; i < 300; ++i) {
        Rectangle k{};
        k.german = i % 2 == 1;
        k.h = 8.0 + std::round(22.0 * u(rng));
        k.b = i % 3 == 0 ? 100.0 : 20.0 + std::round(30.0 * u(rng));
        k.a_top = 3.0 + std::round(6.0 * u(rng)) / 2.0;
        k.a_bottom = 3.0 + std::round(6.0 * u(rng)) / 2.0;
        if (k.a_top + k.a_bottom > 0.8 * k.h) continue;
        const double squash = k.b * k.h * 2.0;  // kN: f_cd = 20 N/mm²
        k.N = (-0.54 + 0.72 * u(rng)) * squash;
        const double M = 0.3 * squash * k.h / 100.0;
        k.M_l = (2.0 * u(rng) - 1.0) * M;
        k.M_r = (2.0 * u(rng) - 1.0) * M;
        ChordWork w;
        const ChordResults r = Design_Rectangle(k, &w);
        std::ostringstream what;
        what << (k.german ? "German annex" : "EN") << ", layout " << r.layout << ", " << k.b << " x " << k.h << " cm, bars "
             << k.a_top << " / " << k.a_bottom << " cm, N " << k.N << " kN, M " << k.M_l << " / " << k.M_r << " kNm -> " << r.A_s_top << " + " << r.A_s_bottom;
        const double A_max = (k.german ? 0.08 : 0.04) * k.h * k.b;
        if (r.A_s_top >= 0.0) {
            ++designed;
            pairs += r.layout == kChordLayersTopRaised || r.layout == kChordLayersBottomRaised;
            const Laws l = Rectangle_Laws(k);
            const Chord c = Rectangle_Chord(k);
            EXPECT_GE(Resistance_Factor(l, c, r.A_s_top, r.A_s_bottom, k.N, k.M_l), kCarriesBesideOtherBars)
                << what.str();
            EXPECT_GE(Resistance_Factor(l, c, r.A_s_top, r.A_s_bottom, k.N, k.M_r), kCarriesBesideOtherBars)
                << what.str();
            EXPECT_LE(k.german ? r.A_s_top + r.A_s_bottom : std::max(r.A_s_top, r.A_s_bottom), A_max) << what.str();
        } else if (r.beyond.A_max > 0.0) {
            ++refused;
            const double s = Equal_Layers(k);
            EXPECT_GT((k.german ? 2.0 : 1.0) * s, 0.997 * A_max) << what.str() << ": equal layers of " << s << " cm²";
        }
    }
    // the sweep reaches every kind of outcome
    EXPECT_GT(designed, 150);
    EXPECT_GT(refused, 5);
    EXPECT_GT(pairs, 0);
}

// An end's equal design is passed over (Chord_Equal_Could_Help) only where no layout with it could
// lower the chord's steel: random chords, mostly in tension (where the bound on equal bars bites),
// their ends designed in both modes; wherever the rule says no, every layout with that end's equal
// bars, beside the other end's own or equal bars, holds at least the ends' own steel.
TEST(ChordLayout, AnEqualDesignPassedOverCouldNotHaveLoweredTheSteel) {
    std::mt19937 rng(931);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    opening_test::Materials m;
    int passed_over = 0;
    for (int i = 0; i < 400; ++i) {
        const double h = 10.0 + std::round(25.0 * u(rng)), b = 30.0;
        const double a_top = 3.0 + std::round(6.0 * u(rng)) / 2.0, a_bottom = 3.0 + std::round(6.0 * u(rng)) / 2.0;
        const double N = (-0.2 + 1.2 * u(rng)) * b * h;  // kN: up to 1 kN/cm² of tension
        const double M_l = (2.0 * u(rng) - 1.0) * N * h / 400.0 * (i % 2 ? 1.0 : 0.05);
        const double M_r = (2.0 * u(rng) - 1.0) * N * h / 400.0;
        SectionRecord sec{};
        ASSERT_EQ(Set_Section_Shape(&sec, kShapeRectangle, h, b, 0, 0, 0, 0, a_top, a_bottom, h / 2.0, &m.set), 1);
        DesignResult own[2], equal[2];
        ChordEndBending ends[2];
        bool equal_found[2];
        const double M[2] = {M_l, M_r};
        bool all = true;
        for (int e = 0; e < 2; ++e) {
            const int code = Design_Section_NM(&sec, N, M[e], 1.0, Chord_End_Bending_Mode(N, M[e], h), &own[e]);
            all = all && (code == kDesignFound || code == kDesignTwoLayerFallback);
            const int eq = Design_Section_NM(&sec, N, M[e], 1.0, kDesignSymmetric, &equal[e]);
            equal_found[e] = eq == kDesignFound || eq == kDesignTwoLayerFallback;
            ends[e] = ChordEndBending{&own[e], nullptr, nullptr, N, M[e]};
        }
        if (!all) continue;
        const double own_total = std::max(own[0].As_top, own[1].As_top) + std::max(own[0].As_bottom, own[1].As_bottom);
        for (int e = 0; e < 2; ++e) {
            if (Chord_Equal_Could_Help(&sec, ends, e, true, Beam_Max_Reinforcement(nullptr), 1e9) || !equal_found[e])
                continue;
            ++passed_over;
            const DesignResult &o = own[1 - e];
            const double s = std::max(equal[e].As_top, equal[e].As_bottom);
            const double s_o = equal_found[1 - e] ? std::max(equal[1 - e].As_top, equal[1 - e].As_bottom) : 0.0;
            EXPECT_GE(std::max(s, o.As_top) + std::max(s, o.As_bottom), own_total * (1.0 - 1e-9))
                << "N " << N << " M " << M[e] << " beside " << M[1 - e];
            EXPECT_GE(2.0 * std::max(s, s_o), own_total * (1.0 - 1e-9))
                << "N " << N << " M " << M[e] << " beside " << M[1 - e];
        }
    }
    EXPECT_GT(passed_over, 40);
}

}  // namespace
