// Design method "Heft 599, DAfStb": the chord forces at the resultants of the whole section's design,
// chords clamped a little inside the solid beam, V shared by the effective stiffnesses of the
// cracked chords (the factor of Heft 399), the zero point of Heft 459 when the engineer chooses it,
// the secondary moments of a chord in tension, and the hangers from the normal force, the moment
// and the chord shear (which Heft 399 uses as well).
#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/opening_methods.h"
#include "zqhost/cp850.h"

namespace {

// The chords span 1.2 l_A, from 0.1 l_A before to 0.1 l_A beyond the opening.
constexpr double kClampedSpan = 1.2;
// Hangers from the normal force T_N = 0.125 (A_o + A_u) |N|/A_c, from the moment
// T_M = 0.4 |M| (x - e)/(z d) for a compression zone deeper than the compressed chord, and from the
// chord shear |V_chord| k with k = 0.1 l/d + l/(3 e) + 1; spread over 0.3 h but not over more than
// 0.2 l_A with the moment zero point of Heft 459.
constexpr double kNormalForceFactor = 0.125;
constexpr double kMomentFactor = 0.4;
constexpr double kSpanOverDepth = 0.1;
constexpr double kSpanOverChord = 1.0 / 3.0;
constexpr double kHangerWidthFactor = 0.3;
constexpr double kWidthOverOpening = 0.2;
constexpr double kDepthWithoutMoment = 100.0;  // cm

// The resultants of the whole-section design. A section without a bar in tension (the whole section
// compressed) has no tension resultant (-1), and a section entirely in tension has no compression
// resultant: the chord forces of both act at the chord centroids, as in Heft 459 (N and M divided by
// the lever rule).
void lever_arm(const OpeningStatics &o, double *z, double *a) {
    if (o.z_tension >= 0.0 && o.compression_zone) {
        *z = std::fabs(o.z_tension - o.z_compression);
        *a = o.z_s - (o.M <= -kOpeningNoMoment ? o.z_tension : o.z_compression);
    } else {
        Centroid_Lever_Arm(o, z, a);
    }
}

// A chord in tension whose force acts at the resultant, not at the chord's centroid: the moment of
// its force about the centroid.
void secondary_moments(const OpeningStatics &o, double N_o, double N_u, double *M_o, double *M_u) {
    *M_o = N_o > 0.001 ? -(o.a + o.z_o - o.z_s) * N_o : 0.0;
    *M_u = N_u > 0.001 ? (o.e_u + (o.z - o.a) + o.z_s - o.z_u - o.h) * N_u : 0.0;
}

}  // namespace

void Heft599_Hangers(const OpeningStatics &o, const ChordShears &v,
                     HangerGroup groups[HANGER_GROUP_COUNT]) {
    const double N = o.N, M = o.M, V = o.V, l = o.l;
    const double T_N = kNormalForceFactor * (o.A_o + o.A_u) * std::fabs(N) / o.A_c;
    // Effective depth and depth of the compressed chord; without a moment no chord is compressed
    // and d is taken as 1 m.
    double d = kDepthWithoutMoment, e = 0.0;
    if (M > kOpeningNoMoment) {
        d = o.h - o.d_uu;
        e = o.e_o;
    } else if (M < -kOpeningNoMoment) {
        d = o.h - o.d_oo;
        e = o.e_u;
    }
    const double x = std::min(o.xi * d, o.h);  // depth of the compression zone
    const double T_M = (std::max(x, e) - e) * kMomentFactor * std::fabs(M) / (o.z * d);
    const double k_o = kSpanOverDepth * l / d + kSpanOverChord * l / o.e_o + 1.0;
    const double k_u = kSpanOverDepth * l / d + kSpanOverChord * l / o.e_u + 1.0;
    const double t_o = std::fabs(v.V_o) * k_o, t_u = std::fabs(v.V_u) * k_u;
    HangerGroup &left = groups[0], &right = groups[1];  // kHangersLeftRight
    if (V > 0.001) {
        left.T = t_u + T_N + T_M;
        right.T = t_o + T_N + T_M;
    } else if (V < -0.001) {
        left.T = t_o + T_N + T_M;
        right.T = t_u + T_N + T_M;
    } else {
        left.T = right.T = T_N + T_M;
    }
    double w = kHangerWidthFactor * o.h;
    if (o.zero_point_moved) w = std::min(w, kWidthOverOpening * o.l_A);
    left.w = right.w = w;
}

extern const OpeningMethodRules kMethodHeft599 = {
    .name = "Heft 599, DAfStb",
    .cited_as = "Heft 599, DAfStb",
    .literature = {"DAfStb (Hrsg.): Bewehren nach Eurocode 2",
                   "Deutscher Ausschuss für Stahlbeton, Heft 599, Beuth Verlag GmbH, 2013"_cp},
    .superseded = false,
    .hint = nullptr,
    .lever_arm = lever_arm,
    .warns_near_support = true,
    .stiffness_factor = Heft399_Stiffness_Factor,
    .zero_point = ZERO_POINT_CHOSEN,
    .zero_point_shift = Heft459_Zero_Point_Shift,
    .zero_point_label = kHeft459ZeroPointLabel,
    .clamped_span = kClampedSpan,
    .secondary_moments = secondary_moments,
    .hanger_groups = kHangersLeftRight,
    .hangers = Heft599_Hangers,
};
