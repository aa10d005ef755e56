// The opening as a method's rules read it, filled by hand for the tests of the method files, in the
// units of the opening design (cm, cm², cm⁴, kN, kNcm).
//
// A rectangular beam 30/80 with an opening that leaves an upper chord of 25 cm and a lower chord of
// 35 cm, 60 cm long; the outermost bars 5 cm below the top and 6 cm above the bottom edge:
//   upper chord  A_o = 30·25 = 750 cm²,   z_o = 12.5 cm,  I_o = 30·25³/12 = 39062.5 cm⁴
//   lower chord  A_u = 30·35 = 1050 cm²,  z_u = 17.5 cm (below the opening), I_u = 107187.5 cm⁴
//   whole        A_c = 2400 cm²,          z_s = 40 cm
//   chord centroids 80 - 35 + 17.5 - 12.5 = 50 cm apart, the upper one 40 - 12.5 = 27.5 cm above z_s.
#pragma once

#include "beton_ec2/aussparung/opening_methods.h"

namespace method_test {

// The beam under N = -300 kN, M = 250 kNm = 25000 kNcm, V = 150 kN; the whole section's design with
// its tension bars at 74 cm, its compression resultant at 6 cm and x/d = 0.4. The lever arm, the
// span and the zero point are left to the rules (the centroids' 50 cm and the opening's 60 cm).
inline OpeningStatics Beam_30_80() {
    OpeningStatics o{};
    o.h = 80.0, o.e_o = 25.0, o.e_u = 35.0, o.l_A = 60.0;
    o.d_oo = 5.0, o.d_uu = 6.0;
    o.z_o = 12.5, o.z_u = 17.5, o.z_s = 40.0;
    o.A_o = 750.0, o.A_u = 1050.0, o.A_c = 2400.0;
    o.I_o = 39062.5, o.I_u = 107187.5;
    o.N = -300.0, o.M = 25000.0, o.V = 150.0;
    o.xi = 0.4;
    o.z_tension = 74.0, o.z_compression = 6.0;
    o.z = 50.0, o.a = 27.5;
    o.l = 60.0;
    return o;
}

// Rounding of the hand calculation: the values below are worked to six or more digits.
constexpr double kHand = 1e-6;

}  // namespace method_test
