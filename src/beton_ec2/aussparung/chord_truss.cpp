// The truss of a chord end beside a web opening: d, z and the bars of ρ_l from the strain plane of
// its bending design, the shear record they go into, and one chord designed at both opening edges.
#include "beton_ec2/aussparung/chord_truss.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "annex/nad_ec2.h"
#include "beton_ec2/aussparung/chord_bars.h"
#include "beton_ec2/aussparung/opening_methods.h"
#include "material/detailing.h"
#include "material/material_set.h"
#include "mechanics/design_nm.h"
#include "mechanics/section_forces.h"
#include "mechanics/shear_dispatch.h"
#include "mechanics/shear_ec2.h"
#include "mechanics/stress_strain.h"

namespace {

// The length a chord's truss needs along the opening: 1.5 z cot θ. One strut of the truss spans
// z cot θ along the chord (EN 1992-1-1 6.2.3 (3), Figure 6.5: the stirrups over that length carry
// the shear); the chord needs that length and half of it again for its shear to spread from the
// opening edge into its truss. The factor 1.5 is the design method's, no clause of EN 1992-1-1: a
// shorter opening is flagged as one the method may not suit (kChordWarnSmallOpening), not refused.
constexpr double kStrutFieldLength = 1.5;

// A compressed chord end whose force lies within the inner 35 % of its depth (e/h < 0.35) is
// designed as a column with equal bars at both faces (Design_Section_NM's symmetric mode); further
// out it bends like a beam, with its bars where its moment asks them. The limit is the chord
// design's rule; it lies between the eccentricities where a symmetrically reinforced rectangle's
// tension bars begin to yield as the concrete fails (e/h about 0.27 without bars, 0.45 with
// ω = 0.2): a chord within it fails in its concrete, and its bars at both faces carry compression.
constexpr double kSymmetricLimit = 0.35;

// Above the symmetric limit the compressed chord end's truss passes from the plane of its symmetric
// design to that of its two-layer design over a band of e/h as wide as the limit itself: reached at
// twice the limit, as the truss passes to 0.9 d over a band of the load factor reached at twice 2.1.
constexpr double kSymmetricBand = 0.35;

// z = 0.9 d, the lever arm of EN 1992-1-1 6.2.3 (1) for a member without a design plane to take it
// from.
constexpr double kLeverArmRatio = 0.9;

// The chord forces come from the plane of the whole section's design, which meets the moment within
// 0.25 % of itself, and its force and moment each carry that into the chords: a chord force within
// 0.5 % of the loads it is shared from, N and M over the lever arm between the chords, is numerical
// noise of that plane (a chord that the plane's stresses barely reach reads +1.1, -0.1, 0.0, -0.2,
// +0.2 kN as N rises by 1 % at a time, with 0.5 % of its loads at 2.2 kN).
constexpr double kChordForceNoise = 0.005;

// The least lever arm of a chord's truss (cm). Below it the rules leave no truss the stirrups can
// form (a strut of a few millimetres between two bar layers, V_Rd,max near zero and the stirrups
// without bound): where the chord needs stirrups beyond the minimum, its shear design cannot be
// determined; where V_Rd,c carries V_Ed, the minimum stirrups need no truss and stand. An 8 cm slab
// chord in tension with its layers 3 cm from both faces has the national limit max(d - c - 3 cm,
// d - 2 c) = -1 cm with d = 5 cm and c = 3 cm, and a truss on 0.3 cm would ask 98 cm²/m² of
// stirrups. A stirrup of 1 cm between the bars it hangs the load from is the least that can be
// bent and placed.
constexpr double kLeastLeverArm = 1.0;

// The end with more stirrups governs the chord's shear design; with stirrups within 0.001 cm²/m of
// each other (both at the minimum, mostly), the end with the smaller V_Rd,c, the one nearer to
// needing more: it is the end whose stirrups rise first as V_Ed grows, so that the V_Rd,c reported
// passes into the truss design without a step (the ends of a 45 × 18 cm chord at the minimum have
// 55.96 kN at the left and 53.33 at the right, and a step of the load later the right end's
// stirrups rise above the minimum at 50.97); with those equal as well, the end with the steeper
// strut. A value exceeds another only by more than a round-off of it (relative 1e-9, far below
// any printed digit): two ends needing the same stirrups at the same V_Rd,c and strut angle report
// the left end's design (V_Rd,c, z, θ), whichever of the two comes out larger in the last bit
// (3e-15 cm²/m between V_Rd,c of 39.53 and 38.48 kN).
constexpr double kEqualStirrups = 0.001;
constexpr double kRoundOff = 1e-9;

struct ShearOutcome {
    double a_sb;  // required stirrups, -1 when no shear design was found
    int flags;
};

double relative_eccentricity(double N, double M, double depth) {
    return std::fabs(M / N) * kMToCm / depth;
}

// Force and moment of the concrete compression (no tension) on the plane through the strain eps_a
// at depth z_a and eps_b at depth z_b (m).
void concrete_compression(const SectionRecord *sec, double eps_a, double z_a, double eps_b,
                          double z_b, double *Nc, double *Mc) {
    ConcreteLaw law = sec->concrete;
    law.fct = law.eps_ct_lim = law.eps_ct1 = 0.0;
    *Nc = *Mc = 0.0;
    Integrate_Concrete_Layers(&law, sec->n_layers, sec->z_top, sec->z_bottom, sec->slope,
                              sec->b_zero, eps_a, eps_b, z_a, z_b, Nc, Mc);
}

// Lever arm (cm) of a section at the ultimate strain plane whose compression zone ends at the bars
// of the other face: the compressed (top or bottom) face at the ultimate strain of the concrete, the
// strain 0 at those bars; from the bars to the resultant of the concrete compression. It is the lever
// arm of the bending design at the moment those bars become compressed. *force: the force of that
// compression (kN), where asked.
double lever_arm_at_second_layer(const SectionRecord *sec, bool top_compressed,
                                 double *force = nullptr) {
    const double face = top_compressed ? 0.0 : sec->h;
    const double bars = top_compressed ? sec->z_bars_bottom : sec->z_bars_top;
    double Nc, Mc;
    concrete_compression(sec, sec->concrete.eps_cu, face, 0.0, bars, &Nc, &Mc);
    if (force) *force = Nc;
    if (!(std::fabs(Nc) > 1e-9)) return 0.0;
    return std::fabs(bars - Mc / Nc) * kMToCm;
}

// A bar layer counts for ρ_l (EN 1992-1-1 6.2.2 (1): the tension bars) with the share of its yield
// force its strain gives it: a layer near zero strain is not yet the tension chord of the truss,
// and a layer that passes zero strain (the near layer as the compression zone reaches it, the far
// layer as the chord becomes compressed all over) takes its area in and out without a step. A
// compressed layer counts nothing.
double tension_share(double eps, double eps_yd) {
    if (!(eps > 0.0) || !(eps_yd > 0.0)) return 0.0;
    return std::min(eps / eps_yd, 1.0);
}

// Share of the bars' tension that the compression zone of a chord in tension takes up (N kN,
// positive in tension): 1 for a chord without tension, 0 for a tie without compression zone.
double compression_share(const SectionRecord *sec, const DesignResult *r, double N) {
    if (!(N > 0.0)) return 1.0;
    double Nc, Mc;
    concrete_compression(sec, r->eps_top, 0.0, r->eps_bottom, sec->h, &Nc, &Mc);
    const double C = std::fabs(Nc), T = C + std::max(r->safety_factor, 1.0) * N;
    return T > 0.0 ? std::min(C / T, 1.0) : 1.0;
}

// Eccentricity (m) about the section's reference depth of the forces the plane through eps_top at
// the top and eps_bottom at the bottom face puts into the concrete and the two bar layers A_top,
// A_bottom (m²): M/N, positive towards the top. 0 where the plane carries no force.
double plane_eccentricity(const SectionRecord *sec, double A_top, double A_bottom, double eps_top,
                          double eps_bottom) {
    double N = 0.0, M = 0.0;
    Section_Forces_Two_Layers(sec, A_top, A_bottom, eps_top, eps_bottom, 0, &N, &M);
    return std::fabs(N) > 1e-9 ? -M / N : 0.0;
}

// How far a compressed chord end has come from a centric force towards the eccentricity at which
// its far bars begin to stretch: 0 where its force (N < 0, M, kN and kNm) acts at the resultant of
// the uniform plane (the centroid of its concrete and bars), 1 at the resultant of the ultimate plane
// whose compression zone ends at the far bars (its compressed face at ε_cu, strain 0 at those
// bars), linear in the eccentricity between; 1 for a chord not in compression. The design's bars
// r take part in both resultants, so that a plane along the loads reaches 1 exactly where its
// compression zone reaches the far bars.
double hand_over_weight(const SectionRecord *sec, const DesignResult *r, double N, double M,
                        bool top) {
    if (!(N < 0.0)) return 1.0;
    const double e_cu = sec->concrete.eps_cu, e_c2 = sec->concrete.eps_c2;  // negative
    const double h = sec->h;
    const double bars = top ? sec->z_bars_bottom : sec->z_bars_top;  // the far bars' depth
    // the plane through ε_cu at the compressed face and 0 at the far bars, at the other face
    const double e_other = top ? -e_cu * (h - bars) / bars : -e_cu * bars / (h - bars);
    const double e_0 = plane_eccentricity(sec, r->As_top, r->As_bottom, e_c2, e_c2);
    const double e_ho = top ? plane_eccentricity(sec, r->As_top, r->As_bottom, e_cu, e_other)
                            : plane_eccentricity(sec, r->As_top, r->As_bottom, e_other, e_cu);
    const double span = e_ho - e_0;
    if (!(std::fabs(span) > 1e-9)) return 1.0;
    return std::clamp((M / -N - e_0) / span, 0.0, 1.0);
}

// The load factor at which the plane r carries the forces N (kN), M (kNm), at least 1: the factor
// its design records, and for a design without bars that of the resultant of its concrete along
// the forces (the solver's design of a section whose concrete alone carries it keeps the ultimate
// plane along the forces, at the factor it reaches there, and records the factor asked).
//
// V_Rd,c takes d with the compression zone the forces ask (ChordTruss::d_v). A plane beyond the
// forces (an ultimate plane at a load factor λ above 1: the concrete alone, or bars another end
// asks for, carry the end with a reserve) has a deeper zone than a design at the forces: the
// stress block of the same stresses that carries them is λ times shallower, as a design with bars
// takes the block that balances the forces with its bars. So V_Rd,c passes without a step where
// the last bar an end needs goes (a 45 cm wide chord under -192 kN that its concrete alone carries
// 1.18 times: the plane's zone 2.80 cm, the zone its force asks 2.37 cm, V_Rd,c 4.6 % apart). The
// lever arm keeps the plane's zone, the lower one.
double plane_load_factor(const SectionRecord *sec, const DesignResult *r, double N, double M) {
    if (r->As_top > 0.0 || r->As_bottom > 0.0) return std::max(r->safety_factor, 1.0);
    const double h = sec->h > 0.0 ? sec->h : 1.0;
    const double dN = N, dM = M / h;
    if (!(dN * dN + dM * dM > 0.0)) return 1.0;
    double Np = 0.0, Mp = 0.0;
    Section_Forces_Two_Layers(sec, r->As_top, r->As_bottom, r->eps_top, r->eps_bottom, 0, &Np, &Mp);
    return std::max((Np * dN + Mp / h * dM) / (dN * dN + dM * dM), 1.0);
}

// Yield strain of a material entry's bars; 0 for a steel without stiffness.
double yield_strain(const RebarMaterial &s) { return s.Es > 0.0 ? s.fyd / s.Es : 0.0; }

// The truss of a chord end under the plane r: d, x, z and the bars of ρ_l, each passing without a
// step from one state of the plane to the next (no compression zone; a compression zone shallower
// than the bars at its face; one layer compressed, the other stretched; both layers compressed;
// compressed all over), so that a small step of the load cannot make a chord's stirrups fall while
// its shear grows. Where two rules meet, the smaller (safe) value holds.
ChordTruss chord_truss(const ChordShape &g, const SectionRecord *sec, const DesignResult *r,
                       double N, double M, const MaterialSet *mat) {
    ChordTruss t{true, false, 0.0, 0.0, 0.0, 0.0, 0.0};
    const double h = g.h;
    const double D = h - g.a_top - g.a_bottom;  // distance of the two bar layers
    const double e_top = r->eps_top, e_bottom = r->eps_bottom;
    // Each layer with the steel of its material entry, as Set_Section_Shape gives it its law.
    const double eps_yd_bottom = yield_strain(mat->steel[MaterialSet_Steel_Bottom]);
    const double eps_yd_top =
        mat->n_steel > 1 ? yield_strain(mat->steel[MaterialSet_Steel_Top]) : eps_yd_bottom;
    t.A_sl = (r->As_top * tension_share(r->eps_bars_top, eps_yd_top) +
              r->As_bottom * tension_share(r->eps_bars_bottom, eps_yd_bottom)) * kM2ToCm2;
    if (e_top >= 0.0 && e_bottom >= 0.0) {
        // No compression zone: a tie whose stirrups hang the load from one layer to the other.
        t.d = t.z = t.d_v = D;
        return t;
    }
    // d runs from the compressed face to the far bars, those at the face the plane compresses less
    // (EN 1992-1-1 6.2.2 (1): d to the tension bars). A chord compressed all over has no tension
    // bars: its far bars are those a growing moment stretches first, so d is that of the chord whose
    // compression zone ends just above them, and the chord passes into and out of this state
    // without a step; d = h would leap by the bars' axis distance, and V_Rd,c with it. d to the bars
    // is the smaller, the safe one. Near a centric force neither face is the compressed one, and d
    // passes to the smaller of the two faces' (below); a uniform plane takes the face with the
    // smaller national limit.
    bool top = e_top < e_bottom;
    const double c_top = g.c_top, c_bottom = g.c_bottom;
    // The national lever-arm limit z <= max(d - c_v,l - 3 cm, d - 2 c_v,l) of the shear design, with
    // c_v,l the cover of the bars at the compressed face (Shear_Lever_Arm_Limit); d where the rules
    // take none.
    const auto limit = [&](double d, double c) {
        return std::min(d, Shear_Lever_Arm_Limit(mat, d, c));
    };
    if (e_top == e_bottom) top = limit(h - g.a_bottom, c_top) <= limit(h - g.a_top, c_bottom);
    const double a_n = top ? g.a_top : g.a_bottom;  // near bars, at the compressed face
    const double a_f = top ? g.a_bottom : g.a_top;  // far bars
    const double c_n = top ? c_top : c_bottom;
    const double e_c = top ? e_top : e_bottom, e_o = top ? e_bottom : e_top;
    const double eps_far = top ? r->eps_bars_bottom : r->eps_bars_top;
    const double eps_yd_far = top ? eps_yd_bottom : eps_yd_top;
    const double d_f = h - a_f;
    t.x = e_o > 0.0 ? h * e_c / (e_c - e_o) : 2.0 * h + 1.0;
    // d runs from the compressed face to the far bars once the compression zone reaches the near
    // bars; before that it shrinks with the zone to the distance of the layers, the d of a tie.
    t.d = D + std::min(t.x, a_n);
    // Beyond the load factor 2.1 the plane is no design state and the shear design takes
    // z = 0.9 d (EN 1992-1-1 6.2.3 (1)). At 2.1 the smaller of the plane's lever arm and 0.9 d
    // holds (0.9 d lies above the plane's lever arm in a deeply compressed chord); from there z
    // passes to 0.9 d over a band of the factor, reached at twice 2.1, where the chord carries half
    // the load it carried at 2.1.
    const bool far_factor = r->safety_factor > kGlobalFactorBrittle;
    const double far_weight =
        far_factor
            ? std::min((r->safety_factor - kGlobalFactorBrittle) / kGlobalFactorBrittle, 1.0)
            : 0.0;
    const auto beyond_factor_at = [&](double plane, double d) {
        if (!far_factor) return plane;
        const double smaller = std::min(kLeverArmRatio * d, plane);
        return smaller + far_weight * (kLeverArmRatio * d - smaller);
    };
    const auto beyond_factor = [&](double plane) { return beyond_factor_at(plane, d_f); };
    // Lever arm when the far bars become compressed: the bending lever arm of that plane (passing
    // to 0.9 d beyond the factor 2.1). A chord with both layers compressed keeps it: more compression
    // does not make the truss higher. Nor is it higher than 2/3 h, the lever arm of a section
    // compressed all over, nor the national limit with d to the far bars (and the cover of the
    // compressed face's bars), nor the distance of the layers the stirrups hang the load between.
    // That is the face's lever arm as the face has it, and what a chord on its way to the face
    // passes to: the truss reaches the layers' distance only at the face (a 19 cm chord whose
    // face's 10.88 cm lies above its layers' 10.5 cm passes through 9.96 cm on its way; towards the
    // 10.88 cm and held at the layers only afterwards it would stand at 10.18 cm there, V_Rd,max
    // 2.3 % high).
    const auto held = [&](double z_plane, double d, double c) {
        return std::min({kCompressedLeverRatio * h, z_plane, limit(d, c), D});
    };
    // (read where they are needed: each costs an integration over the section)
    const auto second_layer = [&] { return beyond_factor(lever_arm_at_second_layer(sec, top)); };
    if (t.x >= d_f) {
        double C_f = 0.0, C_other = 0.0;  // the forces of the zones that end at the far bars
        const double z_compressed =
            held(beyond_factor(lever_arm_at_second_layer(sec, top, &C_f)), d_f, c_n);
        // Both layers compressed. Under a centric force no face is compressed more than the other,
        // and a moment within the solver's noise may not choose the one whose d and lever arm the
        // truss takes: there d runs to the nearer of the two layers, and z is the smaller of the
        // lever arms the two faces have when their far bars become compressed, both the safe side
        // and the same whichever face a tiny moment compresses. As the force moves off towards the
        // eccentricity at which this face's far bars begin to stretch, d and z pass linearly to this
        // face's (z_compressed), and on to the chord with a compression zone above the far bars
        // without a step. With the moment fixed and the compression growing they only fall,
        // towards the centric values; with the moment growing under a fixed compression they rise
        // by no more than the faces differ, and more slowly than the moment. The plane's more
        // compressed face alone would make d and z jump as the moment passes zero: a T chord has
        // 17 cm with its web compressed and 26 cm with its flange compressed (the flange at the far
        // bars pulls the compression resultant towards them; the stirrups of its two ends 5.29 and
        // 3.40 cm²/m under ±41 kNm, 1.3 cm of eccentricity), and a chord with its bars at
        // different depths has d from the face a moment of 0.3 kNm compresses, V_Rd,c 13 % apart
        // for ±0.3 kNm.
        const double d_other = h - a_n;  // the other face's d, to the bars at this face
        const double c_other = top ? c_bottom : c_top;
        const double z_other =
            held(beyond_factor_at(lever_arm_at_second_layer(sec, !top, &C_other), d_other), d_other,
                 c_other);
        const double d_centric = std::min(d_f, d_other);
        const double z_centric = std::min(z_compressed, z_other);
        // where this face's values are the smaller ones they hold from the centric force on
        const bool same = d_centric == d_f && z_centric == z_compressed;
        const double w = same ? 1.0 : hand_over_weight(sec, r, N, M, top);
        t.d = d_centric + w * (d_f - d_centric);
        t.z = z_centric + w * (z_compressed - z_centric);
        // V_Rd,c takes each face's d with the zone the forces ask, as the chord whose zone ends
        // just above that face's far bars has it (the zone over its load factor): the depth to
        // those bars scaled by the force the concrete takes at the end's forces over the force of
        // the zone that ends there. That force is the end's N where the concrete alone carries it,
        // whatever its eccentricity, and the plane's concrete force over its load factor where bars
        // another end asks for carry it with a reserve; at the factor 1 the zone reaches the far
        // bars. With d here, V_Rd,c would fall by up to 12 % as the zone rises above the far bars
        // (a 30 × 20 chord under -150 kN, whose zone reaches them at 5.0 kNm: 44.03 kN at 4.95
        // kNm, 41.52 kN at 5.00).
        t.d_v = t.d;
        double asked = 0.0;  // kN
        if (!(r->As_top > 0.0) && !(r->As_bottom > 0.0)) {
            asked = std::fabs(N);
        } else if (r->safety_factor > 1.0) {
            double C, M_c;
            concrete_compression(sec, e_top, 0.0, e_bottom, sec->h, &C, &M_c);
            asked = std::fabs(C) / r->safety_factor;
        }
        if (asked > 0.0) {
            const auto zone_d = [&](double d, double C_zone) {
                return std::fabs(C_zone) > 1e-9 ? std::min(d, D + d * asked / std::fabs(C_zone)) : d;
            };
            const double d_f_v = zone_d(d_f, C_f), d_other_v = zone_d(d_other, C_other);
            const double d_centric_v = std::min(d_f_v, d_other_v);
            t.d_v = d_centric_v + w * (d_f_v - d_centric_v);
        }
    } else {
        t.d_v = D + std::min(t.x / plane_load_factor(sec, r, N, M), a_n);
        // A compression zone above the far bars: the bending lever arm (passing to 0.9 d beyond
        // the factor 2.1) under the national limit. The limit belongs to the stirrups' geometry:
        // they wrap the bars at the compressed face and the struts end there, whether the
        // compression zone ends below those bars or above them. So a compressed chord keeps the
        // limit with their cover and d to the far bars however shallow its compression zone.
        const double z_c = kMToCm * r->z_compression;  // compression resultant below the top
        const double lever = top ? d_f - z_c : z_c - a_f;
        const double bending = lever > 0.0 ? beyond_factor(lever) : kLeverArmRatio * d_f;
        // A chord in tension becomes a tie as its compression zone closes: there the limit eases
        // with the zone's depth below the near bars (its cover fades and d shrinks with it), so
        // that it reaches the tie's lever arm D. The chord passes from the held limit to the eased
        // one as the share of the bars' tension that its compression zone takes up falls: all of
        // it at N = 0, none of it for the tie.
        const double fade = a_n > 0.0 ? std::min(t.x / a_n, 1.0) : 1.0;
        const double z_eased = std::min(bending, limit(t.d, c_n * fade));
        const double z_held = std::min(z_eased, limit(d_f, c_n));
        const double w = compression_share(sec, r, N);
        t.z = w * z_held + (1.0 - w) * z_eased;
        // As the compression zone reaches the far bars the bending lever arm reaches that of the
        // plane through them, under the national limit; where 2/3 h of the chord compressed all
        // over lies lower, the chord whose far bars are stretched less than to their yield strain
        // is close to compressed all over: the difference fades in as their strain falls. The
        // lever arm is not lowered further: the bending lever arm meets the compressed chord's
        // by itself, and a lower one would only make the stirrups fall while the far bars yield.
        const double share = tension_share(eps_far, eps_yd_far);
        if (share < 1.0) {
            const double z_second = second_layer();
            const double z_edge = std::min(z_second, limit(d_f, c_n));
            t.z -= (1.0 - share) * std::max(z_edge - held(z_second, d_f, c_n), 0.0);
        }
    }
    // The stirrups enclose both layers and hang the load from one to the other: the truss is never
    // higher than their distance.
    t.z = std::min(t.z, D);
    t.designed = t.z >= 0.001 && t.z >= 0.001 * t.d;  // a lever ratio the shear design can read
    return t;
}

// The shear design of one chord end in w->shear; opening_need collects the length its truss needs.
ShearOutcome chord_shear(ChordWork *w, const ChordEnd &end, int code_flag, double *opening_need) {
    ShearSection *s = &w->shear;
    const ChordTruss t = Chord_End_Truss(end, code_flag, s);
    if (!t.designed) return {-1.0, SHEAR_NO_DESIGN};
    const int flags = Design_Shear_Torsion(code_flag, s);
    if (!t.forms_truss && !(flags & SHEAR_MIN_GOVERNS)) return {-1.0, SHEAR_NO_DESIGN};
    // A design without a strut angle gives no length.
    if (s->theta > 0.0 && s->theta < 90.0) {
        const double cot_theta = 1.0 / std::tan(s->theta * std::numbers::pi / 180.0);
        *opening_need = std::max(*opening_need, kStrutFieldLength * s->z * cot_theta);
    }
    return {(flags & SHEAR_NO_DESIGN) ? -1.0 : s->transverse_reinf[0], flags};
}

void record_shear(const ShearSection *s, ChordResults *c, const ShearOutcome &o) {
    c->a_sb = o.a_sb;
    c->tension = (o.flags & SHEAR_ALL_TENSION) ? 1 : 0;
    c->shear_mode = (o.flags & SHEAR_MIN_GOVERNS) ? 2 : 1;
    c->theta = s->theta;
    c->z = s->z;
    c->V_Rdc = s->resistance[0];
    c->rho_l = s->ratio[0];
    c->V_Rdmax = s->V_Rd_max;
    c->strut = s->strut_limit;
    c->strut_steepened = (o.flags & SHEAR_STEEPENED) != 0;
}

// The bending design of a chord end stands when the solver found one. A compressed end designed
// with equal bars in both faces whose symmetric strategies found no plane comes back with the
// design of two independent layers (kDesignTwoLayerFallback): complete, in equilibrium with the
// end's forces on a plane within the strain limits, only not with equal areas. It is the chord's
// design: the chord takes the bars of each face from both ends in any case. Refused, it would make
// a hole where the symmetric scan cannot bracket its plane (a 9 cm slab chord under 1090 kN/m
// whose concrete carries the end just alone, its layers 1 cm either side of its centroid, is
// designed at 1 % less and 1 % more end moment and comes back from this fallback between).
bool bending_designed(int code) { return code == kDesignFound || code == kDesignTwoLayerFallback; }

// No design of the chord, but the forces it was given stay.
void reset_chord_keep_forces(ChordResults *c) {
    const double N = c->N, M_l = c->M_l, M_r = c->M_r, V = c->V;
    *c = ChordResults{};
    c->A_s_bottom = c->A_s_top = c->a_sb = -1.0;
    c->N = N, c->M_l = M_l, c->M_r = M_r, c->V = V;
}

}  // namespace

int Chord_End_Bending_Mode(double N, double M, double depth) {
    return (N < -0.001 && relative_eccentricity(N, M, depth) < kSymmetricLimit) ? kDesignSymmetric
                                                                               : kDesignTwoLayers;
}

double Chord_Symmetric_Weight(double N, double M, double depth) {
    if (!(N < -0.001)) return 0.0;
    const double past = relative_eccentricity(N, M, depth) - kSymmetricLimit;
    if (past < 0.0 || past >= kSymmetricBand) return 0.0;
    return 1.0 - past / kSymmetricBand;
}

double Chord_Force_Tolerance(const ChordSection &cs) {
    // The lever arm between the chords' centroids, as rectangles; any positive value bounds the
    // moment's share well enough for a tolerance.
    const double z = std::max(cs.h - 0.5 * (cs.e_o + cs.e_u), 1.0);  // cm
    return kChordForceNoise * (std::fabs(cs.N) + std::fabs(cs.M) * kMToCm / z);
}

ChordTruss Chord_End_Truss(const ChordEnd &end, int code_flag, ShearSection *s) {
    const ChordSection *cs = end.cs;
    const ChordShape &g = *end.shape;
    // The shear rules choose by the sign of the chord's force (a member in tension, its minimum
    // stirrups under the tension-chord option, the simplified strut angle): a force within the
    // noise of the whole section's plane has no sign and counts as zero there. The force itself,
    // printed and in equilibrium with N, stays as it is; beyond the noise the shear design takes
    // it whole. σ_cp, V_Rd,c and the strut's limit are continuous in the force, so they move at
    // the tolerance by no more than that noise over the chord's area.
    const double tolerance = Chord_Force_Tolerance(*cs);
    const double N_shear = std::fabs(end.N) <= tolerance ? 0.0 : end.N;
    // A rectangular chord is designed with its shear width; a T chord's web is the narrower of its
    // two parts, which the shear design takes as the web.
    const double b_w = g.shape == kShapeRectangle ? g.b_v : g.b_w;
    Fill_Shear_Section(s, ShearSectionInput{g.shape, code_flag, g.h, b_w, g.h_f, g.b_f, 0.0, 0.0,
                                            g.a_top, g.a_bottom, cs->material_set,
                                            cs->steel_index, cs->shear_special_mode,
                                            cs->strut_angle_option,
                                            N_shear > 0.0 ? cs->tension_chord_option : 0, g.z_ref,
                                            g.A, g.I, nullptr});
    if (!end.design) return ChordTruss{false, false, 0.0, 0.0, 0.0, 0.0, 0.0};
    ChordTruss t = chord_truss(g, end.section, end.design, end.N, end.M, cs->material_set);
    if (!t.designed) return t;
    // Towards each plane its lowering names the truss passes by its weight from its own design's
    // values to the smaller of both, and takes the lowest of these: past the symmetric limit the
    // bending design leaves a compression zone far shallower than the symmetric bars leave a
    // millimetre of eccentricity nearer the centroid (tension bars at their yield strain against
    // tension bars barely stretched); a layout of the chord's bars takes another plane at this end. Lowered
    // towards several planes at once, the truss passes from one to the other without a step where
    // their weights trade places.
    const ChordTruss own = t;
    for (int i = 0; i < end.lowerings; ++i) {
        const ChordTrussLowering &l = end.lowering[i];
        const ChordTruss ts = chord_truss(g, end.section, l.plane, end.N, end.M, cs->material_set);
        if (!ts.designed) continue;
        const auto lower = [&](double value, double other) {
            return value - l.weight * std::max(value - other, 0.0);
        };
        t.z = std::min(t.z, lower(own.z, ts.z));
        t.d = std::min(t.d, lower(own.d, ts.d));
        t.d_v = std::min(t.d_v, lower(own.d_v, ts.d_v));
        t.A_sl = std::min(t.A_sl, lower(own.A_sl, ts.A_sl));
        // A tie lowered towards a plane with a compression zone takes that zone in the same
        // measure: without one the shear design takes the tie's lever arm, the distance of its
        // layers, whatever the lowered truss says (a 24 cm chord in tension whose equal bars need a
        // compression zone keeps z = 16.3 cm where its own design is a tie of 18 cm).
        if (!(own.x > 0.0) && ts.x > 0.0 && ts.x < g.h) t.x = std::max(t.x, l.weight * ts.x);
    }
    t.forms_truss = t.z >= kLeastLeverArm;
    // The shear design takes the truss as it stands: z = lever ratio times d where the compression
    // zone lies within the chord, the same z for a chord compressed all over, and no limit of its own
    // (the national limit is in z already).
    const double h = g.h;
    s->eff_depth = t.d_v;
    s->xd_ratio = t.x <= 0.0 ? 0.0 : (t.x >= h ? 99.0 : t.x / t.d_v);
    s->lever_ratio = t.z / t.d_v;
    s->long_reinf = t.A_sl;
    s->cover_long_bars = 0.0;
    s->compressed_lever_depth = 0.0;
    s->compressed_lever_arm = t.z;
    s->bar_layer_distance = h - g.a_top - g.a_bottom;
    s->N = N_shear;
    s->M = end.M;
    s->V = s->V_0 = end.V;
    return t;
}

namespace {

// The bending design of a chord end under N (kN) and M (kNm) in its own mode into *own; where that
// mode is the symmetric one it is also the end's design with equal bars.
ChordEndBending bend_end(SectionRecord *sec, double N, double M, double factor, double depth,
                         DesignResult *own) {
    ChordEndBending b{nullptr, nullptr, nullptr, N, M};
    const int mode = Chord_End_Bending_Mode(N, M, depth);
    if (bending_designed(Design_Section_NM(sec, N, M, factor, mode, own))) b.own = own;
    if (mode == kDesignSymmetric) b.equal = b.own;
    return b;
}

// The design of a chord end with equal bars in both faces into *equal.
//
// A design at a plane the symmetric scan converges on carries the end at the factor asked. One it
// takes from its check of the concrete with a trial area (or none) carries it at the load factor of
// the ultimate plane along the end's forces, which that search meets in direction only within
// 4e-4 rad: under a large force and a small moment the plane found may resist the moment short of
// it at that force (an 11 cm slab chord under -514 kN/m: the concrete alone taken at the factor
// 1.013 for 23.06 kNm/m, where it resists 22.95 kNm/m). Where the end's own design needs bars, such
// an equal design is no layout of the chord.
void bend_end_equal(SectionRecord *sec, double factor, ChordEndBending *b, DesignResult *equal) {
    const int code = Design_Section_NM(sec, b->N, b->M, factor, kDesignSymmetric, equal);
    if (code == kDesignFound) b->symmetric = equal;
    const bool concrete_check = std::fabs(factor) >= 1e-5 && equal->safety_factor != factor;
    const bool own_without_bars = b->own && !(b->own->As_top > 0.0) && !(b->own->As_bottom > 0.0);
    if (bending_designed(code) && (!concrete_check || own_without_bars)) b->equal = equal;
}

// One end of the chord for its shear design. Its truss is that of its own design, lowered towards
// the planes the chord's layouts within their band take there (ChordBarLayout), and, for an end in
// the band above the symmetric limit whose own design is the two-layer one, towards its symmetric
// design over that band (Chord_Symmetric_Weight). An end without a design of its own takes the
// plane of the layout.
ChordEnd shear_end(const ChordSection *cs, const ChordShape &g, const SectionRecord *sec,
                   const ChordEndBending &b, const ChordBarLayout &layout, int e, double V) {
    ChordEnd end{cs, &g, sec, b.own ? b.own : layout.plane[e], {}, 0, b.N, b.M, V};
    if (!b.own) return end;
    for (int i = 0; i < layout.lowerings[e]; ++i) end.lowering[end.lowerings++] = layout.lowering[e][i];
    if (b.symmetric && b.symmetric != b.own) {
        const double band = Chord_Symmetric_Weight(b.N, b.M, g.h);
        if (band > 0.0) end.lowering[end.lowerings++] = ChordTrussLowering{b.symmetric, band};
    }
    return end;
}

}  // namespace

int Design_Chord_Ends(ChordWork *w, const ChordSection *cs, int code_flag, double factor,
                      const ChordShape &g, ChordResults *c, double *opening_need) {
    reset_chord_keep_forces(c);
    SectionRecord *sec = &w->section;
    if (!Set_Section_Shape(sec, g.shape, g.h, g.b_w, g.h_f, g.b_f, 0.0, 0.0, g.a_top, g.a_bottom,
                           g.z_ref, cs->material_set))
        return 1;
    ChordEndBending ends[2] = {bend_end(sec, c->N, c->M_l, factor, g.h, &w->left),
                               bend_end(sec, c->N, c->M_r, factor, g.h, &w->right)};
    const MaxBeamReinforcement rule =
        Beam_Max_Reinforcement(cs->material_set ? cs->material_set->nad : nullptr);
    // The design with equal bars in both faces of an end whose own design found none (it may still
    // carry the end), and of an end in the band above the symmetric limit, whose truss passes to
    // it there. Elsewhere it is no layout worth its symmetric scan: it never needs less steel than
    // the pair of least steel that carries both ends (Chord_Bar_Layout).
    DesignResult *equal[2] = {&w->left_equal, &w->right_equal};
    for (int e = 0; e < 2; ++e) {
        if (ends[e].equal) continue;  // its own mode has equal bars
        if (!ends[e].own || Chord_Symmetric_Weight(ends[e].N, ends[e].M, g.h) > 0.0)
            bend_end_equal(sec, factor, &ends[e], equal[e]);
    }
    // The chord gets the bars of both ends, and they run through it: the layout of the least steel
    // among each end's own design (each layer the larger of the two ends'), the designs with equal
    // bars, and the pair of least steel that carries both ends. A chord whose bars exceed the
    // largest longitudinal reinforcement of a beam (EN 1992-1-1 9.2.1.1 (3)) in every layout that
    // carries both ends is too small for its forces, however each end balances them: the concrete
    // can no longer be placed and compacted around the bars, and no design stands (a 9 cm slab
    // chord under 875 kN/m and 321 kNm/m asks 448.5 cm²/m in each layer of its 900 cm²/m of
    // concrete).
    //
    // The larger of each end's own layers alone stands far above what both ends need where a
    // compressed end just above the symmetric limit puts its bars where its moment asks them, in the
    // face the other end does not need: 2 × 39.53 cm²/m of a 10 cm slab chord whose ends both
    // equal layers of 23.44 carry, and 1 % more moment gives 2 × 23.88 with equal bars, the chord's
    // steel falling 40 % as its load grows. The least of the layouts that all carry both ends rises
    // with the loads as each of them does.
    ChordBarLayout layout;
    if (!Chord_Bar_Layout(sec, ends, rule, g.A, w->pair, &layout, &c->beyond)) return 1;

    const ShearOutcome left =
        chord_shear(w, shear_end(cs, g, sec, ends[0], layout, 0, c->V), code_flag,
                    opening_need);
    record_shear(&w->shear, c, left);
    if (left.a_sb != -1.0) {
        const double theta_left = c->theta;
        const ShearOutcome right =
            chord_shear(w, shear_end(cs, g, sec, ends[1], layout, 1, c->V), code_flag,
                        opening_need);
        // more than a round-off apart
        const auto beyond = [](double a, double b) { return a > b + kRoundOff * std::fabs(b); };
        const double V_Rdc_left = c->V_Rdc, V_Rdc_right = w->shear.resistance[0];
        const bool equal_stirrups = std::fabs(right.a_sb - left.a_sb) <= kEqualStirrups;
        const bool equal_V_Rdc = !beyond(V_Rdc_left, V_Rdc_right) && !beyond(V_Rdc_right, V_Rdc_left);
        if (right.a_sb == -1.0 || beyond(right.a_sb, left.a_sb) ||
            (equal_stirrups && beyond(V_Rdc_left, V_Rdc_right)) ||
            (equal_stirrups && equal_V_Rdc && beyond(w->shear.theta, theta_left)))
            record_shear(&w->shear, c, right);
    }
    c->A_s_top = layout.A_top;
    c->A_s_bottom = layout.A_bottom;
    c->layout = layout.layout;
    c->stiffness_top = layout.stiffness_top;
    c->stiffness_bottom = layout.stiffness_bottom;
    return c->a_sb == -1.0 ? 1 : 0;
}

void Init_Shear_Section(ShearSection *s) {
    *s = ShearSection{};
    s->stirrup_angle = 90.0;
    s->steel_stress = 300.0;
    s->joint_beta = 1.0;
    s->circle_factor = 1.0;
    s->stress_factor = 1.0;
    s->vmin_switch = 1;
    s->joint_roughness = 2;
}

int Fill_Shear_Section(ShearSection *s, const ShearSectionInput &in) {
    Init_Shear_Section(s);
    s->section_type = in.shape == 5 ? 0 : in.shape;
    s->web_width = in.b;
    s->flange_width = in.b_t;
    s->bottom_flange_width = in.b_u;
    s->height = in.h;
    s->flange_depth = in.h_t;
    s->bottom_flange_depth = in.h_u;
    s->area = in.A;
    s->second_moment = in.I;
    s->centroid_depth = in.z_ref;
    s->axis_dist_top = in.a_top;
    s->axis_dist_bottom = in.a_bottom;
    s->cover_long_bars = 0.0;
    s->material_set = in.material_set;
    s->steel_index = in.steel_index;
    s->member_kind = 0;
    s->min_reinf_switch = in.tension_chord_flag == 0 ? 1 : 0;
    s->special_mode = in.special_mode;
    s->vmin_switch = 1;
    s->simplified_strut = in.strut_option;
    s->strut_angle_given = 0.0;
    s->stress_factor = 1.0;
    // The older code designs for working loads: the design forces over its global safety factor.
    s->global_factor = in.code_flag == 0 ? kGlobalFactorDuctile : 0.0;
    const DesignResult *r = in.plane;
    if (!r) return 1;
    const double h = in.h, a_top = in.a_top, a_bottom = in.a_bottom;
    // Strains of the bending design in per mille, tension positive.
    const double e_top = 1000.0 * r->eps_top, e_bottom = 1000.0 * r->eps_bottom;
    const double s_top = 1000.0 * r->eps_bars_top, s_bottom = 1000.0 * r->eps_bars_bottom;
    if (e_top == 0.0 && e_bottom == 0.0) {  // no design: the whole depth, no compression zone
        s->eff_depth = h;
        s->xd_ratio = 99.0;
        s->lever_ratio = 1.0;
        s->long_reinf = 0.0;
        return 1;
    }
    const double s_min = std::min(s_top, s_bottom), s_max = std::max(s_top, s_bottom);
    double d, lever;
    if (s_min >= 0.0) {  // both bar layers in tension
        d = h - (a_top + a_bottom);
        s->long_reinf = (r->As_top + r->As_bottom) * kM2ToCm2;
        lever = 1.0;
    } else if (s_max <= 0.0) {  // both bar layers in compression
        d = h;
        lever = kCompressedLeverRatio;
        s->long_reinf = 0.0;
    } else if (e_top > e_bottom) {  // the top bars are in tension, the compression zone at the bottom
        d = h - a_top;
        lever = d > 0.0 ? (kMToCm * r->z_compression - a_top) / d : 0.0;
        s->long_reinf = r->As_top * kM2ToCm2;
    } else {
        d = h - a_bottom;
        lever = d > 0.0 ? (d - kMToCm * r->z_compression) / d : 0.0;
        s->long_reinf = r->As_bottom * kM2ToCm2;
    }
    const double e_c = std::min(e_top, e_bottom);
    s->eff_depth = d;
    s->xd_ratio = std::fabs(e_c - s_max) <= 0.001 ? 99.0 : e_c / (e_c - s_max);
    // A plane beyond the largest load factor of a design state is no design state: a section that
    // needs no bars returns the ultimate plane along the load's eccentricity with the factor it
    // reaches there. It gives no lever arm, and the shear design takes z = 0.9 d.
    s->lever_ratio = (lever < 0.0 || r->safety_factor > kGlobalFactorBrittle) ? 0.0 : lever;
    return 1;
}
