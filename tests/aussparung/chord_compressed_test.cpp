// Chords of a compressed beam designed with the least bars whatever the order of their axis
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
// carries -1000 kN and no moment. With the EN value alpha_cc = 1.0 the concrete of a chord at
// -2 per mille carries 30 x 15 x 2.0 = 900 kN, the bars at 400 N/mm² the remaining 100 kN: 2.5 cm²
// together on the uniform plane, whatever their split, as long as their force acts at the
// chord's centroid. The layers lie 3.0 and 3.5 cm from the chord's faces, 4.5 and 4.0 cm from its
// centroid: the split 2.5·4.0/8.5 = 1.1765 cm² in the layer 3.0 cm from its face and
// 2.5·4.5/8.5 = 1.3235 cm² in the other (equal layers need 1.28 cm² each, 2.56 together: their
// centroid lies 0.25 cm off the chord's, which tilts the plane). The two beams are mirror images
// of each other: the larger layer where the axis distance is the smaller.
TEST(CompressedChords, UnequalAxisDistancesInEitherOrder) {
    Materials m;
    for (int swapped = 0; swapped < 2; ++swapped) {
        const std::string what = swapped ? "3.5 / 3.0 cm" : "3.0 / 3.5 cm";
        ChordSection cs = Compressed_Beam(&m.set, swapped);
        ASSERT_EQ(0, Design_Opening_Chords(1, &cs)) << what;
        const double near = 2.5 * 4.0 / 8.5, far = 2.5 * 4.5 / 8.5;  // by the face 3.0 / 3.5 cm away
        for (const ChordResults *c : {&cs.upper, &cs.lower}) {
            EXPECT_DOUBLE_EQ(-1000.0, c->N) << what;
            EXPECT_NEAR(swapped ? far : near, c->A_s_top, 0.003) << what;
            EXPECT_NEAR(swapped ? near : far, c->A_s_bottom, 0.003) << what;
        }
    }
}

// The same chords: the shear design of a chord compressed all over measures d to bars, not to a
// face, and under a centric force to the bars nearer their face, whichever face the plane's tilt
// makes the more compressed. No shear force, so that both ends have the plane of the bars alone:
// their force acts at the chord's centroid (above), the chord's force at the resultant of the
// uniform plane, no way towards the eccentricity at which the far bars would begin to stretch. So
// d = 15 - 3.5 = 11.5 cm in either order of the axis distances. By hand (EN 1992-1-1, 6.2.2 (1),
// C30/37): k = 1 + √(200/115) > 2, so k = 2; no tension bars, so v_min = 0.035·2^1.5·√30 =
// 0.542218 N/mm² governs; σ_cp = 1000/450 = 22.2 N/mm², taken at 0.2 f_cd = 4.0 N/mm²: V_Rd,c =
// (0.542218 + 0.15·4.0)·300·115 = 39.41 kN, where d = h = 15 cm gave 51.40 kN.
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
