// Chords of a compressed beam designed with symmetric bars whatever the order of their axis
// distances.
#include <gtest/gtest.h>

#include <string>

#include "beton_ec2/aussparung/chord_design.h"
#include "chord_fixture.h"

namespace {

using namespace opening_test;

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
        ChordSection cs = Beam(&m.set, 0, -2000.0, 0.0, 0.0);
        cs.h = 60.0;
        cs.e_o = cs.e_u = 15.0;
        cs.l_A = 50.0;
        const double near = swapped ? 3.5 : 3.0, far = swapped ? 3.0 : 3.5;
        cs.d_oo = cs.d_ou = near;  // at the top face of each chord
        cs.d_uo = cs.d_uu = far;   // at the bottom face of each chord
        ASSERT_EQ(0, Design_Opening_Chords(1, &cs)) << what;
        for (const ChordResults *c : {&cs.upper, &cs.lower}) {
            EXPECT_DOUBLE_EQ(-1000.0, c->N) << what;
            EXPECT_NEAR(1.28, c->A_s_top, 0.005) << what;
            EXPECT_EQ(c->A_s_top, c->A_s_bottom) << what;
        }
    }
}

}  // namespace
