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

// The same chords: the shear design of a chord compressed all over measures d to the bars at the
// face the plane compresses less (the bars a growing moment stretches first), not to that face
// itself. No shear force, so that both ends have the plane the bars alone tilt. With the layers 3.0 cm from the top and 3.5 cm from the bottom face the plane is
// a little more compressed at the bottom (the bars' centroid lies 0.25 cm above the chord's), so
// d = 15 - 3.0 = 12 cm; with the layers swapped the top is the more compressed face and d = 15 - 3.0
// again. By hand (EN 1992-1-1, 6.2.2 (1), C30/37): k = 1 + √(200/120) > 2, so k = 2; no tension
// bars, so v_min = 0.035·2^1.5·√30 = 0.542218 N/mm² governs; σ_cp = 1000/450 = 22.2 N/mm², taken
// at 0.2 f_cd = 4.0 N/mm²: V_Rd,c = (0.542218 + 0.15·4.0)·300·120 = 41.12 kN, where d = h = 15 cm
// gave 51.40 kN.
TEST(CompressedChords, ShearDepthToTheBarsAtTheFaceCompressedLess) {
    Materials m;
    for (int swapped = 0; swapped < 2; ++swapped) {
        const std::string what = swapped ? "3.5 / 3.0 cm" : "3.0 / 3.5 cm";
        ChordSection cs = Compressed_Beam(&m.set, swapped);
        ASSERT_EQ(0, Design_Opening_Chords(1, &cs)) << what;
        const double v_min = 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0);
        for (const ChordResults *c : {&cs.upper, &cs.lower}) {
            EXPECT_NEAR(c->V_Rdc, (v_min + 0.15 * 4.0) * 300.0 * 120.0 / 1000.0, 0.005) << what;
            EXPECT_NEAR(c->rho_l, 0.0, 1e-12) << what;
        }
    }
}

}  // namespace
