// Design method "Heft 599, DAfStb": the chord forces and chord moments from the stresses of the whole
// section's design, the lever arm between its resultants, chords clamped a little inside the solid
// beam, V shared by the effective stiffnesses of the cracked chords (the factor of Heft 399), the
// zero point of Heft 459 when the engineer chooses it, and the hangers from the normal force, the
// moment and the chord shear (which Heft 399 uses as well).
#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/opening_methods.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"
#include "mechanics/section_forces.h"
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

// The lever arm between the resultants of the whole section's design, which the zero point and the
// hangers read: from the concrete compression to the tensile bar force, the upper chord's force at
// the compression under a sagging moment and at the tension bars under a hogging one. The chord
// design takes a section without bars in tension, or without compression, to the places those
// resultants come from (the bars or the face where tension or compression begins).
void lever_arm(const OpeningStatics &o, double *z, double *a) {
    *z = std::fabs(o.z_tension - o.z_compression);
    *a = o.z_s - (o.M <= -kOpeningNoMoment ? o.z_tension : o.z_compression);
}

// Force and moment about the record's reference depth (kN, kNm) of the stresses the design r puts
// between the depths top and bottom (m) of the section: its concrete there and each of its two bar
// layers that lies there, as the section solver sums them.
void stresses_between(const SectionRecord &sec, const DesignResult &r, double top, double bottom,
                      double *N, double *M) {
    SectionRecord part = sec;
    part.n_layers = 0;
    part.bar_count = 0;
    for (int i = 0; i < sec.n_layers; ++i) {
        const double z1 = std::max(sec.z_top[i], top), z2 = std::min(sec.z_bottom[i], bottom);
        if (!(z2 > z1)) continue;
        const int k = part.n_layers++;
        part.z_top[k] = z1;
        part.z_bottom[k] = z2;
        part.b_top[k] = sec.b_zero[i] + sec.slope[i] * z1;
        part.b_bottom[k] = sec.b_zero[i] + sec.slope[i] * z2;
        part.slope[k] = sec.slope[i];
        part.b_zero[k] = sec.b_zero[i];
    }
    const auto within = [&](double z) { return z >= top && z <= bottom; };
    Section_Forces_Two_Layers(&part, within(sec.z_bars_top) ? r.As_top : 0.0,
                              within(sec.z_bars_bottom) ? r.As_bottom : 0.0, r.eps_top,
                              r.eps_bottom, 0, N, M);
}

// The stresses of the whole section's design over each chord's concrete and bar layer, as the
// chord's force and its moment about the chord's centroid (kN, kNcm), with the plane they come from.
// A design that needs no bars may return a plane at the ultimate strains along the load's
// eccentricity, whose stresses carry a multiple of the loads (not always with that factor in the
// result): they are taken down by the factor their resultant has over the loads, measured along the
// loads (M over the depth), to those of the loads themselves. That resultant does not lie exactly
// along the loads, and what of the loads the scaled stresses miss is shared by the chords in
// proportion to the force their own stresses carry: a chord that no stress of the plane reaches
// takes none of it. (Left to the web across the opening, that rest went to both chords by the
// lever rule and made a chord outside the compression zone a tension member of a few kN, with its
// bars and the tension rules of its shear design following that force.)
void chord_stresses(const WholeSectionDesign &whole, OpeningStatics *o) {
    const SectionRecord &sec = *whole.section;
    const DesignResult &r = *whole.result;
    double N_all, M_all;
    Section_Forces_Two_Layers(&sec, r.As_top, r.As_bottom, r.eps_top, r.eps_bottom, 0, &N_all,
                              &M_all);
    const double h = sec.h, load = whole.N * whole.N + whole.M * whole.M / (h * h);
    const double factor =
        load > 0.0 ? (N_all * whole.N + M_all * whole.M / (h * h)) / load : 1.0;
    const double lambda = factor > 1.0 ? factor : 1.0;
    const double z_lower = o->h - o->e_u + o->z_u;  // the lower chord's centroid below the top
    double N_o, M_o, N_u, M_u;
    stresses_between(sec, r, 0.0, o->e_o / kMToCm, &N_o, &M_o);
    stresses_between(sec, r, (o->h - o->e_u) / kMToCm, o->h / kMToCm, &N_u, &M_u);
    // about the section's centroid (the record's reference) to about the chord's: M + N (z_s - z_chord)
    ChordForces &p = o->plane;
    p.N_o = N_o / lambda;
    p.N_u = N_u / lambda;
    p.M_o = (M_o * kKNmToKNcm + N_o * (o->z_s - o->z_o)) / lambda;
    p.M_u = (M_u * kKNmToKNcm + N_u * (o->z_s - z_lower)) / lambda;
    o->plane_eps_top = r.eps_top;
    o->plane_eps_bottom = r.eps_bottom;
    o->plane_factor = lambda;
    if (lambda > 1.0) {
        // The loads less the scaled stresses (kN; kNcm about the section's centroid).
        const double rest_N = whole.N - N_all / lambda;
        const double rest_M = (whole.M - M_all / lambda) * kKNmToKNcm;
        const double carried = std::fabs(p.N_o) + std::fabs(p.N_u);
        if (carried > 0.0) {
            const double s_o = std::fabs(p.N_o) / carried, s_u = std::fabs(p.N_u) / carried;
            p.N_o += s_o * rest_N;
            p.M_o += s_o * (rest_M + rest_N * (o->z_s - o->z_o));
            p.N_u += s_u * rest_N;
            p.M_u += s_u * (rest_M + rest_N * (o->z_s - z_lower));
        }
    }
}

// Each chord takes the stresses of the whole section's design over its own concrete and bars, at
// their resultant: its force, and their moment about its centroid as a chord moment on both of its
// ends. Where the compression zone lies within one chord this is the force at the compression
// resultant with the tensile bar force as its couple, and the chord designed for the moment of its
// force off its centroid (a compressed chord as well as one in tension: the force of a compressed
// flange sits near its top, and that eccentricity is the chord's to carry). The chord forces follow
// the plane of the whole section: they pass without a step from a section with bars in tension to
// one compressed all over or stretched all over, where a rule that moved the forces from the
// resultants to the chord centroids made the lower chord's force leap by the couple of that move
// (N times the compression resultant's distance from the chord centroid, over z).
// The plane also compresses the web across the opening, where there is no concrete: that part of
// the loads is shared by the chords at their centroids by the lever rule, so that the chord forces
// and moments stay in equilibrium with N and M.
void chord_forces(const OpeningStatics &o, ChordForces *out) {
    const ChordForces &p = o.plane;
    const double z_lower = o.h - o.e_u + o.z_u;  // the lower chord's centroid below the top edge
    const double N_web = o.N - p.N_o - p.N_u;
    const double M_web = o.M - (p.N_o * (o.z_o - o.z_s) + p.M_o + p.N_u * (z_lower - o.z_s) + p.M_u);
    double z, a, N_o, N_u;
    Centroid_Lever_Arm(o, &z, &a);
    Lever_Rule_Forces(N_web, M_web, z, a, &N_o, &N_u);
    *out = {p.N_o + N_o, p.N_u + N_u, p.M_o, p.M_u};
}

}  // namespace

HangerTerms Heft599_Hanger_Terms(const OpeningStatics &o) {
    const double M = o.M, l = o.l;
    HangerTerms t{};
    t.computed = true;
    t.l = l;
    t.e_o = o.e_o;
    t.e_u = o.e_u;
    t.T_N = kNormalForceFactor * (o.A_o + o.A_u) * std::fabs(o.N) / o.A_c;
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
    t.d = d;
    const double x = std::min(o.xi * d, o.h);  // depth of the compression zone
    t.T_M = (std::max(x, e) - e) * kMomentFactor * std::fabs(M) / (o.z * d);
    t.k_o = kSpanOverDepth * l / d + kSpanOverChord * l / o.e_o + 1.0;
    t.k_u = kSpanOverDepth * l / d + kSpanOverChord * l / o.e_u + 1.0;
    return t;
}

void Heft599_Hangers(const OpeningStatics &o, const ChordShears &v,
                     HangerGroup groups[HANGER_GROUP_COUNT]) {
    const HangerTerms t = Heft599_Hanger_Terms(o);
    const double V = o.V, T_N = t.T_N, T_M = t.T_M;
    const double t_o = std::fabs(v.V_o) * t.k_o, t_u = std::fabs(v.V_u) * t.k_u;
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
    .chord_stresses = chord_stresses,
    .chord_forces = chord_forces,
    .hanger_groups = kHangersLeftRight,
    .hangers = Heft599_Hangers,
    .hanger_terms = Heft599_Hanger_Terms,
};
