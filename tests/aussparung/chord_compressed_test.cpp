// Chords of a compressed beam designed with symmetric bars whatever the order of their axis
// distances.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "beton_ec2/aussparung/chord_design.h"
#include "chord_fixture.h"

namespace {

using namespace opening_test;

// The beam of these tests: a rectangle 30/60 cm with chords of 15 cm under N = -2000 kN, M = V = 0
// (Leonhardt), the layers of each chord 3.0 cm from its top and 3.5 cm from its bottom face, or
// swapped.
ChordSection Compressed_Beam(MaterialSet *set, bool swapped) {
    ChordSection cs = Beam(set, 0, -2000.0, 0.0, 0.0);
    cs.h = 60.0;
    cs.e_o = cs.e_u = 15.0;
    cs.l_A = 50.0;
    const double near = swapped ? 3.5 : 3.0, far = swapped ? 3.0 : 3.5;
    cs.d_oo = cs.d_ou = near;  // at the top face of each chord
    cs.d_uo = cs.d_uu = far;   // at the bottom face of each chord
    return cs;
}

// A rectangle 30/60 cm with chords of 15 cm under N = -2000 kN, M = V = 0 (Leonhardt): each chord
// carries -1000 kN and no moment, so both get symmetric bars. With the EN value alpha_cc = 1.0 the
// concrete of a chord at -2 per mille carries 30 x 15 x 2.0 = 900 kN, the bars at 400 N/mm² the
// remaining 100 kN: 1.25 cm² per layer on the uniform plane. The layers lie 3.0 and 3.5 cm from
// the chord's faces, their centroid 0.25 cm off the chord's on the side of the nearer layer, so
// the plane is a little more compressed on the far side and the design needs 1.28 cm² per layer,
// in either order of the axis distances: the two beams are mirror images of each other.
TEST(CompressedChords, UnequalAxisDistancesInEitherOrder) {
    Materials m;
    for (int swapped = 0; swapped < 2; ++swapped) {
        const std::string what = swapped ? "3.5 / 3.0 cm" : "3.0 / 3.5 cm";
        ChordSection cs = Compressed_Beam(&m.set, swapped);
        ASSERT_EQ(0, Design_Opening_Chords(1, &cs)) << what;
        for (const ChordResults *c : {&cs.upper, &cs.lower}) {
            EXPECT_DOUBLE_EQ(-1000.0, c->N) << what;
            EXPECT_NEAR(1.28, c->A_s_top, 0.005) << what;
            EXPECT_EQ(c->A_s_top, c->A_s_bottom) << what;
        }
    }
}

// The same chords: the shear design of a chord compressed all over measures d to bars, not to a
// face, and under a centric force to the bars nearer their face, whichever face the plane's tilt
// makes the more compressed. No shear force, so that both ends have the plane the bars alone tilt:
// the bars' centroid lies 0.25 cm off the chord's, towards the layer 3.0 cm from its face, and the
// force at the chord's centroid lies that much off the resultant of the uniform plane (concrete
// 30·15·2.0 = 900 kN and the bars' 2·1.28 cm²·40 kN/cm² = 102.4 kN: 102.4·0.25/1002.4 = 0.026 cm), about
// 1 % of the way to the eccentricity at which the far bars would begin to stretch (some 2.5 cm).
// So d = 15 - 3.5 = 11.5 cm and a few hundredths of a millimetre, in either order of the axis
// distances. By hand (EN 1992-1-1, 6.2.2 (1), C30/37): k = 1 + √(200/115) > 2, so k = 2; no
// tension bars, so v_min = 0.035·2^1.5·√30 = 0.542218 N/mm² governs; σ_cp = 1000/450 = 22.2 N/mm²,
// taken at 0.2 f_cd = 4.0 N/mm²: V_Rd,c = (0.542218 + 0.15·4.0)·300·115 = 39.41 kN, where d = h =
// 15 cm gave 51.40 kN.
TEST(CompressedChords, ShearDepthOfACentricChordToTheNearerBars) {
    Materials m;
    for (int swapped = 0; swapped < 2; ++swapped) {
        const std::string what = swapped ? "3.5 / 3.0 cm" : "3.0 / 3.5 cm";
        ChordSection cs = Compressed_Beam(&m.set, swapped);
        ASSERT_EQ(0, Design_Opening_Chords(1, &cs)) << what;
        const double v_min = 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0);
        const double V_Rdc = (v_min + 0.15 * 4.0) * 300.0 * 115.0 / 1000.0;
        for (const ChordResults *c : {&cs.upper, &cs.lower}) {
            EXPECT_GE(c->V_Rdc, V_Rdc - 1e-6) << what;
            EXPECT_LE(c->V_Rdc, V_Rdc * 11.51 / 11.5) << what;
            EXPECT_NEAR(c->rho_l, 0.0, 1e-12) << what;
        }
    }
}

}  // namespace
