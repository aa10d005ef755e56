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
#include <string>
#include <vector>

#include "annex/nad_position.h"
#include "beton_ec2/aussparung/chord_geometry.h"
#include "beton_ec2/aussparung/input_file.h"
#include "beton_ec2/aussparung/opening_design.h"
#include "beton_ec2/aussparung/position_design.h"
#include "beton_ec2/aussparung/print_list.h"
#include "material/material_set.h"
#include "model_fixture.h"
#include "zqhost/cp850.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The resistance of a chord with given bars, worked here from the material values alone.

// Laws of EN 1992-1-1 (kN/m², plain strains, compression negative): the parabola-rectangle of
// 3.1.7 (1), (3.17), and the bilinear steel of 3.2.7 (2) whose inclined branch reaches k f_yd at
// ε_uk, the strain that limits the planes (Figure 6.1).
struct Laws {
    double fcd, eps_c2, eps_cu2, n;
    double fyd[2], ftd[2], Es[2], eps_u[2];  // [0] top, [1] bottom bars
    bool net;                                // bars displace the concrete they stand in
};

Laws Laws_Of(const MaterialSet &m) {
    const ConcreteMaterial &c = m.concrete[0];
    Laws l{c.fcd * 1e3, c.eps_c2 * 1e-3, c.eps_cu2 * 1e-3, c.n, {}, {}, {}, {}, m.net_area != 0};
    for (int i = 0; i < 2; ++i) {
        const RebarMaterial &s = m.steel[i == 0 && m.n_steel > 1 ? MaterialSet_Steel_Top : MaterialSet_Steel_Bottom];
        l.fyd[i] = s.fyd * 1e3;
        l.ftd[i] = s.ftd * 1e3;
        l.Es[i] = s.Es * 1e3;
        l.eps_u[i] = s.eps_uk * 1e-3;
    }
    return l;
}

double Concrete_Stress(const Laws &l, double eps) {
    if (eps >= 0.0) return 0.0;
    if (eps <= l.eps_c2) return -l.fcd;
    return -l.fcd * (1.0 - std::pow(1.0 - eps / l.eps_c2, l.n));
}

double Steel_Stress(const Laws &l, int i, double eps) {
    const double a = std::fabs(eps), eps_y = l.fyd[i] / l.Es[i];
    const double s = a <= eps_y ? l.Es[i] * a
                                : l.fyd[i] + (l.ftd[i] - l.fyd[i]) * (a - eps_y) / (l.eps_u[i] - eps_y);
    return std::copysign(s, eps) - (l.net ? Concrete_Stress(l, eps) : 0.0);
}

// A chord as rectangles (m): a flange b_f × h_f over its web b_w, or one rectangle.
struct Chord {
    double h, b_w, h_f, b_f, z_top, z_bottom, z_ref;
};

Chord Chord_Of(const ChordShape &g) {
    const bool flange = g.shape == kShapeTSection;
    return {g.h / 100.0, g.b_w / 100.0, flange ? g.h_f / 100.0 : 0.0, flange ? g.b_f / 100.0 : 0.0,
            g.a_top / 100.0, (g.h - g.a_bottom) / 100.0, g.z_ref / 100.0};
}

// N and M (about z_ref, positive compressing the top) of the plane eps_top, eps_bottom with the bars
// A_top, A_bottom (m²). The concrete by five-point Gauss over the pieces of each rectangle between
// the strains 0 and ε_c2, exact for the parabola of n = 2.
void Plane_Forces(const Laws &l, const Chord &c, double A_top, double A_bottom, double eps_top,
                  double eps_bottom, double *N, double *M) {
    const auto strain = [&](double z) { return eps_top + (eps_bottom - eps_top) * z / c.h; };
    static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                0.9061798459386640};
    static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                0.4786286704993665, 0.2369268850561891};
    *N = *M = 0.0;
    const auto rectangle = [&](double b, double z1, double z2) {
        std::vector<double> cuts = {z1, z2};
        const double k = (eps_bottom - eps_top) / c.h;
        if (k != 0.0)
            for (double e : {0.0, l.eps_c2}) {
                const double z = (e - eps_top) / k;
                if (z > z1 && z < z2) cuts.push_back(z);
            }
        std::sort(cuts.begin(), cuts.end());
        for (size_t p = 0; p + 1 < cuts.size(); ++p) {
            const double a = cuts[p], d = cuts[p + 1], half = 0.5 * (d - a), mid = 0.5 * (a + d);
            for (int g = 0; g < 5; ++g) {
                const double z = mid + half * x[g];
                const double F = w[g] * half * b * Concrete_Stress(l, strain(z));
                *N += F;
                *M += F * (z - c.z_ref);
            }
        }
    };
    rectangle(c.b_f > 0.0 ? c.b_f : c.b_w, 0.0, c.h_f > 0.0 ? c.h_f : c.h);
    if (c.h_f > 0.0) rectangle(c.b_w, c.h_f, c.h);
    const double area[2] = {A_top, A_bottom}, depth[2] = {c.z_top, c.z_bottom};
    for (int i = 0; i < 2; ++i) {
        const double F = area[i] * Steel_Stress(l, i, strain(depth[i]));
        *N += F;
        *M += F * (depth[i] - c.z_ref);
    }
}

// The factor λ by which N (kN) and M (kNm) can grow until the chord with the bars A_top, A_bottom
// (cm²) fails: the boundary of its resistance over the ultimate strain planes of EN 1992-1-1 6.1 (5)
// (the far bars at ε_u while the compressed face goes from ε_u to ε_cu2; the face at ε_cu2 while
// the far bars go to zero and the far face after them; the planes about the point C at ε_c2), for
// either face compressed, where it crosses the ray of the actions. The crossing is found between
// two traced planes and then halved on the planes between them (each domain's planes are linear in
// its strains), so that λ is the boundary's own, not that of a chord across its bulge (near the
// largest moment a chord of 200 planes a domain lay 0.6 % inside).
double Resistance_Factor(const Laws &l, const Chord &c, double A_top, double A_bottom, double N,
                         double M) {
    constexpr int kSteps = 100;
    struct Plane {
        double e_top, e_bottom;
    };
    std::vector<Plane> planes;
    for (const bool top : {true, false}) {
        std::vector<Plane> half;
        const double z_s = top ? c.z_bottom : c.h - c.z_top;  // far bars from the compressed face
        const double e_u = l.eps_u[top ? 1 : 0], e_cu = l.eps_cu2, e_c2 = l.eps_c2;
        const auto add = [&](double e_face, double e_far) {
            half.push_back(top ? Plane{e_face, e_far} : Plane{e_far, e_face});
        };
        const auto through = [&](double e_face, double e_bars) {
            return e_face + (e_bars - e_face) * c.h / z_s;
        };
        for (int i = 0; i <= kSteps; ++i) {
            const double e = e_u + (e_cu - e_u) * i / kSteps;
            add(e, through(e, e_u));
        }
        for (int i = 0; i <= kSteps; ++i) add(e_cu, through(e_cu, e_u * (1.0 - double(i) / kSteps)));
        const double e_0 = through(e_cu, 0.0);
        for (int i = 0; i <= kSteps; ++i) add(e_cu, e_0 * (1.0 - double(i) / kSteps));
        const double z_C = c.h * (1.0 - e_c2 / e_cu);
        for (int i = 0; i <= kSteps; ++i) {
            const double e_far = e_c2 * i / kSteps;
            add(e_c2 + (e_c2 - e_far) * z_C / (c.h - z_C), e_far);
        }
        if (!top) std::reverse(half.begin(), half.end());
        planes.insert(planes.end(), half.begin(), half.end());
    }
    // the resultant of a plane, M over the depth so that both count alike, and its side of the ray
    const double dN = N, dM = M / c.h;
    const auto resultant = [&](const Plane &p, double *Np, double *Mp) {
        Plane_Forces(l, c, A_top * 1e-4, A_bottom * 1e-4, p.e_top, p.e_bottom, Np, Mp);
        *Mp /= c.h;
        return dN * *Mp - dM * *Np;
    };
    double best = 1e300;
    double Np, Mp;
    double side = resultant(planes[0], &Np, &Mp);
    for (size_t i = 0; i < planes.size(); ++i) {
        const Plane &a = planes[i], &b = planes[(i + 1) % planes.size()];
        double Nb, Mb;
        const double side_b = resultant(b, &Nb, &Mb);
        if ((side <= 0.0) != (side_b <= 0.0) && dN * (Np + Nb) + dM * (Mp + Mb) > 0.0) {
            double lo = 0.0, hi = 1.0, side_lo = side;
            for (int k = 0; k < 60; ++k) {
                const double t = 0.5 * (lo + hi);
                double Nt, Mt;
                const double s_t = resultant(Plane{a.e_top + t * (b.e_top - a.e_top),
                                                   a.e_bottom + t * (b.e_bottom - a.e_bottom)},
                                             &Nt, &Mt);
                if ((s_t <= 0.0) == (side_lo <= 0.0)) lo = t, side_lo = s_t;
                else hi = t;
            }
            double Nt, Mt;
            const double t = 0.5 * (lo + hi);
            resultant(Plane{a.e_top + t * (b.e_top - a.e_top), a.e_bottom + t * (b.e_bottom - a.e_bottom)},
                      &Nt, &Mt);
            best = std::min(best, (Nt * dN + Mt * dM) / (dN * dN + dM * dM));
        }
        side = side_b, Np = Nb, Mp = Mb;
    }
    return best;
}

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
    void Load(const char *name) {
        const std::string path = std::string(ZQ_TEST_SOURCE_DIR) + "/positions/" + name;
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

    void Reload(const char *name) {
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

// A design meets its actions within its solver's tolerances, 0.1 % of N and of M: a chord whose
// bars carry both ends reaches a factor of at least this.
constexpr double kCarries = 0.998;
// Steel that falls by less than this (cm²) has not fallen: the solver stops its searches within
// far less than the printed 0.01 cm².
constexpr double kSameSteel = 0.001;

// The three positions as the issue worked them by hand (German annex, B500 with k = 1.05 at 25 ‰,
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

}  // namespace
