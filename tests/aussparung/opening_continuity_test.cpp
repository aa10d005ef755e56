// Monotonicity and continuity of the opening design: for a section of each type (rectangle, T beam,
// upstand beam, double T) and each of the four methods, under the German annex's shear rules, small
// steps of V, N, M and of the opening's edges change the required reinforcement smoothly, and the
// stirrups never fall as |V| grows with N and M unchanged.
//
// A required value may change fast where the design changes its state (a chord end cracking, the
// minimum reinforcement taking over), but a step of 1/40 of a load range or of 0.5 cm of an edge
// never multiplies or divides it: the faults this catches were jumps by factors of 2.5 to 5 (a tension
// chord whose strut angle leapt to the upper limit just above V_Rd,cc; a chord that was a flange alone
// designed for shear with the whole flange width).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "annex/nad_ec2.h"
#include "beton_ec2/aussparung/chord_design.h"
#include "chord_fixture.h"

namespace {

using namespace opening_test;

struct Sections {
    const char *name;
    void (*shape)(ChordSection &);
};

void Rectangle(ChordSection &) {}  // the fixture beam 30/80, chords 25 and 35 cm

void T_Beam(ChordSection &cs) {  // web 30, flange 100 x 15, chords 25 and 35 cm
    cs.shape = kShapeTSection;
    cs.b_t = 100.0;
    cs.h_t = 15.0;
}

void Upstand(ChordSection &cs) {  // web 30 on a bottom flange 100 x 15, chords 25 and 35 cm
    cs.shape = kShapeTSection;
    cs.b = 100.0;
    cs.b_t = 30.0;
    cs.h_t = 65.0;
}

void Double_T(ChordSection &cs) {  // web 16, flanges 60 x 16 and 45 x 20, h = 100, chords 32 and 38
    cs.shape = kShapeISection;
    cs.b = 16.0;
    cs.h = 100.0;
    cs.b_t = 60.0;
    cs.h_t = 16.0;
    cs.b_u = 45.0;
    cs.h_u = 20.0;
    cs.e_o = 32.0;
    cs.e_u = 38.0;
    cs.d_oo = 4.5, cs.d_uo = 4.0, cs.d_ou = 4.0, cs.d_uu = 6.0;
}

const Sections kSections[] = {
    {"rectangle", Rectangle}, {"T beam", T_Beam}, {"upstand", Upstand}, {"double T", Double_T}};

// The required values of one design, -1 where it found none, and the chord normal forces.
std::vector<double> Required(const ChordSection &cs) {
    return {cs.upper.A_s_top, cs.upper.A_s_bottom, cs.upper.a_sb, cs.lower.A_s_top,
            cs.lower.A_s_bottom, cs.lower.a_sb, cs.A_sl, cs.A_sr, cs.upper.N, cs.lower.N};
}
constexpr size_t kRequiredCount = 8;
const char *const kNames[] = {"A_so,o", "A_su,o", "a_sb,o", "A_so,u", "A_su,u", "a_sb,u", "A_s,l", "A_s,r"};

class OpeningContinuity : public ::testing::Test {
protected:
    void SetUp() override {
        NadEC2Params &nad = *m_.set.nad;
        nad.rules_indicator = 1;  // the shear rules of DIN EN 1992-1-1/NA
        nad.cot_theta_min = 1.0;
        nad.cot_theta_max = 3.0;
        nad.c_rd_c = 0.15;
        nad.k1_shear = 0.12;
        nad.nu_1 = 0.75;
        nad.form_nu_1 = NAD_EC2_FORM_CONSTANT;
        nad.nu_shear = 0.675;
        nad.form_nu = NAD_EC2_FORM_CONSTANT;
    }

    // Designs the steps of one sweep; vary(cs, t) sets the swept value for t = 0 .. 1.
    // share: the compression chord's share of V, 0 to let the method find it.
    std::vector<std::vector<double>> Sweep(const Sections &s, int method, int steps,
                                           const std::function<void(ChordSection &, double)> &vary,
                                           double share = 0.0) {
        std::vector<std::vector<double>> out;
        for (int i = 0; i <= steps; ++i) {
            ChordSection cs = Beam(&m_.set, method, -100.0, 150.0, 120.0);
            cs.share = share;
            s.shape(cs);
            vary(cs, double(i) / steps);
            Design_Opening_Chords(1, &cs);
            out.push_back(Required(cs));
        }
        return out;
    }

    // Neighbouring steps with a design: no value more than doubles or halves, beyond an absolute
    // allowance of 1 cm² (areas may start from nothing; the stiffness factors of the chords that
    // share V in Heft 399 and 599 change in steps). Where a chord's
    // normal force changes its sign the shear rules change from those of compression (the strut
    // angle up to its upper limit) to those of tension (the lower limit), a switch of the rules
    // themselves: that step is not compared.
    static void Expect_Smooth(const std::vector<std::vector<double>> &r, const std::string &what) {
        for (size_t i = 1; i < r.size(); ++i) {
            if ((r[i - 1][8] > 0.0) != (r[i][8] > 0.0) || (r[i - 1][9] > 0.0) != (r[i][9] > 0.0))
                continue;
            for (size_t k = 0; k < kRequiredCount; ++k) {
                const double a = r[i - 1][k], b = r[i][k];
                if (a < 0.0 || b < 0.0) continue;  // no design on one side
                EXPECT_LE(std::fabs(b - a), 0.5 * std::max(a, b) + 1.0)
                    << what << ", " << kNames[k] << " at step " << i << ": " << a << " -> " << b;
            }
        }
    }

    Materials m_;
};

// With N and M fixed the chord forces are fixed and each chord's share of V is given (0.6 to the
// compression chord): a chord's stirrups grow with |V|. The end moments grow with V too, and a
// chord end may pass from compressed all over (z = 2/3 h) to a compression zone within (z from the
// bending design under the national limit): its lever arm may then grow a little, and its stirrups
// fall by a few per cent at that step, never more than 8 %.
TEST_F(OpeningContinuity, StirrupsNeverFallAsTheShearForceGrows) {
    for (const Sections &s : kSections)
        for (int method = 0; method <= 3; ++method)
            for (double sign : {1.0, -1.0}) {
                const std::string what = std::string(s.name) + ", method " + std::to_string(method) +
                                         (sign > 0 ? ", V > 0" : ", V < 0");
                const auto r = Sweep(
                    s, method, 40, [&](ChordSection &cs, double t) { cs.V = sign * (10.0 + 290.0 * t); },
                    0.6);
                for (size_t i = 1; i < r.size(); ++i)
                    for (size_t k : {2u, 5u}) {
                        if (r[i - 1][k] < 0.0 || r[i][k] < 0.0) continue;
                        EXPECT_GE(r[i][k], 0.92 * r[i - 1][k] - 0.005)
                            << what << ", " << kNames[k] << " at step " << i;
                    }
                Expect_Smooth(r, what + ", V");
            }
}

TEST_F(OpeningContinuity, SmallStepsOfTheForcesAndEdgesChangeTheReinforcementSmoothly) {
    for (const Sections &s : kSections)
        for (int method = 0; method <= 3; ++method) {
            const std::string what = std::string(s.name) + ", method " + std::to_string(method);
            Expect_Smooth(Sweep(s, method, 40, [](ChordSection &cs, double t) { cs.N = -400.0 + 600.0 * t; }),
                          what + ", N");
            Expect_Smooth(Sweep(s, method, 40, [](ChordSection &cs, double t) { cs.M = -300.0 + 600.0 * t; }),
                          what + ", M");
            // the opening's upper and lower edge, 0.5 cm at a time over 5 cm
            Expect_Smooth(Sweep(s, method, 10, [](ChordSection &cs, double t) { cs.e_o += 5.0 * t - 2.0; }),
                          what + ", e_o");
            Expect_Smooth(Sweep(s, method, 10, [](ChordSection &cs, double t) { cs.e_u += 5.0 * t - 2.0; }),
                          what + ", e_u");
        }
}

// The T beam's upper chord crosses the underside of its flange (h_t = 15 cm) in steps of 1 mm.
TEST_F(OpeningContinuity, ChordEdgeAcrossTheUndersideOfAFlange) {
    for (int method = 0; method <= 3; ++method) {
        const auto r = Sweep(kSections[1], method, 20, [](ChordSection &cs, double t) { cs.e_o = 15.0 + 2.0 * t; });
        Expect_Smooth(r, "T beam, method " + std::to_string(method) + ", e_o from 15 cm");
    }
}

}  // namespace
