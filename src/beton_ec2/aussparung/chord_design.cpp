// Chord design of a web opening: the frame that applies the rules of the chosen design method
// (opening_methods.h) to one load combination: the whole section at the middle of the opening, the
// chord forces, shear share, moment zero point and chord end moments, the hanger reinforcement, the
// bending and shear design of both chords at both opening edges, and the iteration of the shear
// share on the effective chord stiffnesses; with the section properties and the shear record.
#include "beton_ec2/aussparung/chord_design.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "beton_ec2/aussparung/opening_methods.h"
#include "annex/nad_ec2.h"
#include "material/material_set.h"
#include "mechanics/design_nm.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"
#include "mechanics/section_forces.h"
#include "mechanics/shear_dispatch.h"
#include "mechanics/stress_strain.h"

namespace {

// Units at the edges of the opening design (inside: cm, cm², kN, kNcm, kN/cm²).
constexpr double kM2ToCm2 = 10000.0;     // bar areas of the section solver's results
constexpr double kMToCm = 100.0;         // depths of the section solver's results
constexpr double kKNmToKNcm = 100.0;     // the moments of the ChordSection
constexpr double kKNcmToKNm = 0.01;      // the chord end moments handed to it
constexpr double kNmm2ToKNcm2 = 0.1;     // strengths of the material set

constexpr int kMaxShareRecomputations = 10;
constexpr double kOlderCodeGlobalFactor = 1.75;  // DIN 1045 (7.88): γ of bending with axial force
// The strut field of a chord needs an opening of at least 1.5 z cot θ.
constexpr double kStrutFieldLength = 1.5;
// An opening whose |M/V| is less than 1 m lies close to a support (cm).
constexpr double kNearSupportArm = 99.9;
// A lever arm below 0.01 mm is none to divide by (cm).
constexpr double kMinLeverArm = 0.001;

// One rectangle of the section outline: width and its depth range from the top edge.
struct OutlineRect {
    double b, z_top, z_bottom;
};

int section_outline(const ChordSection *cs, OutlineRect r[3]) {
    const double h = cs->h;
    switch (cs->shape) {
    case kShapeRectangle:
        r[0] = {cs->b, 0.0, h};
        return 1;
    case kShapeTSection:
        r[0] = {cs->b_t, 0.0, cs->h_t};
        r[1] = {cs->b, cs->h_t, h};
        return 2;
    case kShapeISection:
        r[0] = {cs->b_t, 0.0, cs->h_t};
        r[1] = {cs->b, cs->h_t, h - cs->h_u};
        r[2] = {cs->b_u, h - cs->h_u, h};
        return 3;
    default:
        return 0;
    }
}

struct AreaValues {
    double A;  // area
    double z;  // centroid depth below the top of the range
    double I;  // second moment of area about the centroid
};

// The part of the outline between the depths top and bottom.
AreaValues clipped_values(const OutlineRect *r, int n, double top, double bottom) {
    AreaValues v{0.0, 0.0, 0.0};
    double moment = 0.0;
    for (int i = 0; i < n; ++i) {
        const double z1 = std::max(r[i].z_top, top), z2 = std::min(r[i].z_bottom, bottom);
        if (!(z2 > z1)) continue;
        const double a = r[i].b * (z2 - z1);
        v.A += a;
        moment += a * (0.5 * (z1 + z2) - top);
    }
    if (!(v.A > 0.0)) return v;
    v.z = moment / v.A;
    for (int i = 0; i < n; ++i) {
        const double z1 = std::max(r[i].z_top, top), z2 = std::min(r[i].z_bottom, bottom);
        if (!(z2 > z1)) continue;
        const double t = z2 - z1, a = r[i].b * t, y = 0.5 * (z1 + z2) - top - v.z;
        v.I += r[i].b * t * t * t / 12.0 + a * y * y;
    }
    return v;
}

struct ChordProperties {
    double I_o, I_u, z_o, z_u, z_s, A_o, A_u, A_c, I_c;
};

// The conditions are written so that a value that is no number fails them.
bool chord_properties(const ChordSection *cs, ChordProperties *p) {
    *p = ChordProperties{};
    OutlineRect r[3];
    const int n = section_outline(cs, r);
    if (n == 0) return false;
    if (!(cs->d_uo >= 0.001 && cs->d_oo >= 0.001 && cs->d_uu >= 0.001 && cs->d_ou >= 0.001))
        return false;
    if (!(cs->d_uo + cs->d_oo <= cs->e_o && cs->d_uu + cs->d_ou <= cs->e_u &&
          cs->e_o + cs->e_u <= cs->h))
        return false;
    for (int i = 0; i < n; ++i)
        if (!(r[i].b >= 0.001)) return false;
    if (cs->shape == kShapeTSection) {
        if (cs->b < cs->b_t && !(cs->e_o >= cs->h_t)) return false;
        if (cs->b > cs->b_t && !(cs->e_u >= cs->h - cs->h_t)) return false;
    } else if (cs->shape == kShapeISection) {
        if (!(cs->e_o >= cs->h_t && cs->e_u >= cs->h_u)) return false;
    }
    const AreaValues upper = clipped_values(r, n, 0.0, cs->e_o);
    const AreaValues lower = clipped_values(r, n, cs->h - cs->e_u, cs->h);
    const AreaValues whole = clipped_values(r, n, 0.0, cs->h);
    if (!(upper.A > 0.0 && lower.A > 0.0 && whole.A > 0.0)) return false;
    *p = {upper.I, lower.I, upper.z, lower.z, whole.z, upper.A, lower.A, whole.A, whole.I};
    return true;
}

// Geometry checks before anything is designed.
bool geometry_fits(const ChordSection *cs, ChordProperties *p) {
    if (cs->shape != kShapeRectangle && cs->shape != kShapeTSection && cs->shape != kShapeISection)
        return false;
    if (cs->shape == kShapeTSection) {
        if (cs->b_t > cs->b && cs->h_t > cs->e_o) return false;
        if (cs->b_t < cs->b && cs->h - cs->h_t > cs->e_u) return false;
    }
    if (cs->shape == kShapeISection && (cs->h_t > cs->e_o || cs->h_u > cs->e_u)) return false;
    if (!(cs->e_o - (cs->d_oo + cs->d_uo) >= 0.001)) return false;
    if (!(cs->e_u - (cs->d_uu + cs->d_ou) >= 0.001)) return false;
    return chord_properties(cs, p);
}

void preset_chord(ChordResults *c) {
    *c = ChordResults{};
    c->A_s_bottom = c->A_s_top = c->a_sb = -1.0;
}

// No design of the chord, but the forces it was given stay.
void reset_chord_keep_forces(ChordResults *c) {
    const double N = c->N, M_l = c->M_l, M_r = c->M_r, V = c->V;
    preset_chord(c);
    c->N = N, c->M_l = M_l, c->M_r = M_r, c->V = V;
}

// Cover of a face's bars from their axis distance and diameter (cm). Without chosen bars the axis
// distance itself: the cover is never larger, and a larger cover gives the smaller lever arm.
double bar_cover(double axis_distance, double diameter) {
    const double c = axis_distance - 0.5 * std::max(diameter, 0.0);
    return c > 0.001 ? c : axis_distance;
}

// Lever arm (cm) of a section at the ultimate strain plane whose compression zone ends at the bars
// of the other face: the compressed (top or bottom) face at the ultimate strain of the concrete, the
// strain 0 at those bars; from the bars to the resultant of the concrete compression. It is the lever
// arm of the bending design at the moment those bars become compressed.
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

double lever_arm_at_second_layer(const SectionRecord *sec, bool top_compressed) {
    const double face = top_compressed ? 0.0 : sec->h;
    const double bars = top_compressed ? sec->z_bars_bottom : sec->z_bars_top;
    double Nc, Mc;
    concrete_compression(sec, sec->concrete.eps_cu, face, 0.0, bars, &Nc, &Mc);
    if (!(std::fabs(Nc) > 1e-9)) return 0.0;
    return std::fabs(bars - Mc / Nc) * kMToCm;
}

// The chord's section for the bending and the shear design (cm): a rectangle or a flange over a web.
// The shear design takes the web width b_v as the shear width, also for a chord that is a flange
// alone: the shear reaches the chord through the web, and the design must not jump when the opening
// edge crosses the underside of a flange.
struct ChordShape {
    SectionShape shape;          // kShapeRectangle or kShapeTSection
    double h, b_w, h_f, b_f;
    double a_top, a_bottom;      // axis distances of the top and bottom bars
    double c_top, c_bottom;      // covers of the top and bottom bars
    double z_ref, A, I;
    double b_v;                  // shear width: the web's
};

ChordShape upper_chord_shape(const ChordSection *cs, const ChordProperties &p) {
    ChordShape s{kShapeRectangle, cs->e_o, cs->b, 0.0, 0.0, cs->d_oo, cs->d_uo,
                 bar_cover(cs->d_oo, cs->phi_oo), bar_cover(cs->d_uo, cs->phi_uo),
                 p.z_o, p.A_o, p.I_o, cs->b};
    if (cs->shape == kShapeTSection) {
        if (cs->b_t > cs->b && cs->e_o > cs->h_t + 0.1) {
            s.shape = kShapeTSection;
            s.h_f = cs->h_t;
            s.b_f = cs->b_t;
        } else {
            // the flange alone (its shear width stays the web's), or the narrow top part of an
            // upstand beam, which is its web
            s.b_w = cs->b_t;
            s.b_v = std::min(cs->b, cs->b_t);
        }
    } else if (cs->shape == kShapeISection) {
        s.shape = kShapeTSection;
        s.h_f = cs->h_t;
        s.b_f = cs->b_t;
    }
    return s;
}

ChordShape lower_chord_shape(const ChordSection *cs, const ChordProperties &p) {
    ChordShape s{kShapeRectangle, cs->e_u, cs->b, 0.0, 0.0, cs->d_ou, cs->d_uu,
                 bar_cover(cs->d_ou, cs->phi_ou), bar_cover(cs->d_uu, cs->phi_uu),
                 p.z_u, p.A_u, p.I_u, cs->b};
    if (cs->shape == kShapeTSection && cs->b_t < cs->b) {
        s.b_v = cs->b_t;  // the web of an upstand beam, also when the chord is its flange alone
        if (cs->e_u > cs->h - cs->h_t + 0.1) {
            s.shape = kShapeTSection;  // the wide bottom flange of an upstand beam under part of its web
            s.h_f = cs->e_u - (cs->h - cs->h_t);
            s.b_f = cs->b_t;
        }
    } else if (cs->shape == kShapeISection) {
        s.shape = kShapeTSection;  // part of the web over the bottom flange
        s.b_w = cs->b_u;
        s.h_f = cs->e_u - cs->h_u;
        s.b_f = cs->b;
        s.b_v = std::min(cs->b, cs->b_u);
    }
    return s;
}

// A chord under compression whose end moment (kNm, as the record keeps it) leaves the force within
// the inner 35 % of its depth (cm) is given symmetric bars.
constexpr double kSymmetricLimit = 0.35;

double relative_eccentricity(double N, double M, double depth) {
    return std::fabs(M / N) * kMToCm / depth;
}

int bending_mode(double N, double M, double depth) {
    return (N < -0.001 && relative_eccentricity(N, M, depth) < kSymmetricLimit) ? kDesignSymmetric
                                                                               : kDesignTwoLayers;
}

// Load factor of a bending design above which its plane is not taken as the design state.
constexpr double kPlaneLoadFactor = 2.1;

// Width of the band of e/h above the symmetric limit over which a compressed chord's truss passes
// from the strain plane of the symmetric design to that of the two-layer design.
constexpr double kSymmetricBand = 0.35;

struct ShearOutcome {
    double a_sb;  // required stirrups, -1 when no shear design was found
    int flags;
};

// The truss of a chord end as its bending design leaves it: effective depth d, tension bars A_s,l
// for ρ_l and lever arm z, each continuous as the strain plane passes from one state to the next
// (no compression zone; a compression zone shallower than the bars at its face; one layer
// compressed, the other stretched; both layers compressed; compressed all over). The shear
// design's own rules for these states meet with steps: where the compression zone reached the
// near bars d leapt from the distance of the layers to the depth of the far bars, the national
// limit of z switched on and off with the sign of the near bars' strain, and a chord compressed
// all over took 2/3 h while a chord just short of it took the bending lever arm or 0.9 d. With a
// small step of the load such a step could halve a chord's stirrups while its V_Ed grew. Where two
// rules meet, the value passed on is the smaller (conservative) one of the two.
struct ChordTruss {
    bool designed;    // false: the lever arm is not positive, the chord has no truss
    double d;         // effective depth (cm)
    double x;         // depth of the compression zone (cm); 0 none; beyond h compressed all over
    double z;         // lever arm (cm)
    double A_sl;      // tension bars counted for ρ_l (cm²)
};

// A bar layer counts for ρ_l with the share of its yield force its strain gives it: a layer near
// zero strain is not yet the tension chord of the truss, and so a layer that passes zero strain
// (the near layer as the compression zone reaches it, the far layer as the chord becomes compressed
// all over) takes its area in and out without a step. A compressed layer counts nothing.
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

ChordTruss chord_truss(const ChordShape &g, const SectionRecord *sec, const DesignResult *r,
                       double N, const MaterialSet *mat) {
    ChordTruss t{true, 0.0, 0.0, 0.0, 0.0};
    const double h = g.h;
    const double D = h - g.a_top - g.a_bottom;  // distance of the two bar layers
    const double e_top = r->eps_top, e_bottom = r->eps_bottom;
    const double eps_yd_top = mat->steel[0].Es > 0.0 ? mat->steel[0].fyd / mat->steel[0].Es : 0.0;
    const double eps_yd_bottom =
        mat->n_steel > 1 && mat->steel[1].Es > 0.0 ? mat->steel[1].fyd / mat->steel[1].Es : eps_yd_top;
    t.A_sl = (r->As_top * tension_share(r->eps_bars_top, eps_yd_top) +
              r->As_bottom * tension_share(r->eps_bars_bottom, eps_yd_bottom)) * kM2ToCm2;
    if (e_top >= 0.0 && e_bottom >= 0.0) {
        // No compression zone: a tie whose stirrups hang the load from one layer to the other.
        t.d = t.z = D;
        return t;
    }
    // The compressed face, and d from it to the far bars, those at the face the plane compresses
    // less; also in a chord compressed all over, which has no tension bars to measure d to
    // (EN 1992-1-1, 6.2.2 (1)). Its far bars are those a growing moment stretches first: d is that
    // of the chord whose compression zone ends just above them, and passes into and out of this
    // state without a step, where d = h (to the face itself) would leap by the bars' axis distance
    // and V_Rd,c with it (in proportion to d where k = 2, as in most chords), by a sixth in a
    // shallow chord. d to the bars is the smaller, the safe one. Under a uniform compression, where
    // either face could be taken, the face with the smaller national limit.
    bool top = e_top < e_bottom;
    const double c_top = g.c_top, c_bottom = g.c_bottom;
    const bool national = mat->nad && mat->nad->rules_indicator != 0 && mat->oenorm == 0;
    // National limit of the lever arm, z <= max(d - c - 3 cm, d - 2 c) with c the cover of the
    // bars in the compression zone; no limit without such a cover.
    const auto limit = [&](double d, double c) {
        return national && c > 0.001 ? d - c - std::min(c, 3.0) : d;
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
    // A design whose load factor exceeds 2.1 has not found its plane at the design state (a chord
    // that needs no bars returns the ultimate plane along its eccentricity with the factor it
    // reaches), and the shear design then takes z = 0.9 d (EN 1992-1-1, 6.2.3 (1)). Where the two
    // rules meet the smaller lever arm holds: 0.9 d lies above the plane's lever arm in a deeply
    // compressed chord, and a step of the load that lifted the factor past 2.1 lifted z with it,
    // a sixth off the stirrups while V grew. From the smaller, z passes to 0.9 d over a band of the
    // factor, reached where it is twice 2.1 (the chord carries half the load it carried at 2.1), as
    // a compressed chord's truss passes from its symmetric to its two-layer design.
    const bool far_factor = r->safety_factor > kPlaneLoadFactor;
    const double far_weight =
        far_factor ? std::min((r->safety_factor - kPlaneLoadFactor) / kPlaneLoadFactor, 1.0) : 0.0;
    const auto beyond_factor = [&](double plane) {
        if (!far_factor) return plane;
        const double smaller = std::min(0.9 * d_f, plane);
        return smaller + far_weight * (0.9 * d_f - smaller);
    };
    // Lever arm when the far bars become compressed: the bending lever arm of that plane (passing
    // to 0.9 d beyond the factor 2.1). A chord with both layers compressed keeps it: more compression
    // does not make the truss higher. Nor is it higher than 2/3 h, the lever arm of a section
    // compressed all over, nor the national limit with d to the far bars.
    const double z_second = beyond_factor(lever_arm_at_second_layer(sec, top));
    const double z_compressed = std::min({2.0 / 3.0 * h, z_second, limit(d_f, c_n)});
    if (t.x >= d_f) {
        t.z = z_compressed;
    } else {
        // A compression zone above the far bars: the bending lever arm (passing to 0.9 d where the
        // load factor exceeds 2.1) under the national limit. The limit is one of the stirrups' geometry: they
        // wrap the bars at the compressed face, and the struts end there, whether the compression
        // zone ends below those bars or above them. So a compressed chord keeps it with their cover
        // and d to the far bars however shallow its compression zone: a limit that eased as the
        // zone grew shallower let the lever arm grow several times faster than the moment, and
        // the stirrups fell by a third while V grew by a tenth.
        const double z_c = kMToCm * r->z_compression;  // compression resultant below the top
        const double lever = top ? d_f - z_c : z_c - a_f;
        const double bending = lever > 0.0 ? beyond_factor(lever) : 0.9 * d_f;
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
        const double z_edge = std::min(z_second, limit(d_f, c_n));
        const double share = tension_share(eps_far, eps_yd_far);
        t.z -= (1.0 - share) * std::max(z_edge - z_compressed, 0.0);
    }
    // The stirrups enclose both layers and hang the load from one to the other: the truss is never
    // higher than their distance.
    t.z = std::min(t.z, D);
    t.designed = t.z >= 0.001 && t.z >= 0.001 * t.d;  // a lever ratio the shear design can read
    return t;
}

ShearOutcome chord_shear(ChordWork *w, const ChordSection *cs, int code_flag, const ChordShape &g,
                         const ChordResults *c, double M, const DesignResult *r,
                         const DesignResult *sym, double sym_weight, double *opening_need) {
    ShearSection *s = &w->shear;
    // A rectangular chord is designed with its shear width; a T chord's web is the narrower of its
    // two parts, which the shear design takes as the web.
    const double b_w = g.shape == kShapeRectangle ? g.b_v : g.b_w;
    Fill_Shear_Section(s, g.shape, code_flag, g.h, b_w, g.h_f, g.b_f, 0.0, 0.0, g.a_top,
                       g.a_bottom, cs->material_set, cs->steel_index, cs->shear_special_mode,
                       cs->strut_angle_option, c->N > 0.001 ? cs->tension_chord_option : 0, g.z_ref,
                       g.A, g.I, r);
    ChordTruss t = chord_truss(g, &w->section, r, c->N, cs->material_set);
    if (!t.designed) return {-1.0, SHEAR_NO_DESIGN};
    // Past the symmetric limit the bending design leaves a compression zone far shallower than the
    // symmetric bars did a millimetre of eccentricity before (tension bars at their yield strain
    // against tension bars barely stretched), and the truss would leap higher: a quarter off the
    // stirrups while V grows. Nor does the chord lose the bars at once: it keeps those of its other
    // end. So its lever arm, depth and tension bars begin at the smaller values of the two designs
    // and pass to the two-layer design's own over the band above the limit.
    if (sym) {
        const ChordTruss ts = chord_truss(g, &w->section, sym, c->N, cs->material_set);
        if (ts.designed) {
            const auto lower = [&](double own, double symmetric) {
                return own - sym_weight * std::max(own - symmetric, 0.0);
            };
            t.z = lower(t.z, ts.z);
            t.d = lower(t.d, ts.d);
            t.A_sl = lower(t.A_sl, ts.A_sl);
        }
    }
    // The shear design takes the truss as it stands: z = lever ratio times d where the compression
    // zone lies within the chord, the same z for a chord compressed all over, and no limit of its own
    // (the national limit is in z already).
    const double h = g.h;
    s->eff_depth = t.d;
    s->xd_ratio = t.x <= 0.0 ? 0.0 : (t.x >= h ? 99.0 : t.x / t.d);
    s->lever_ratio = t.z / t.d;
    s->long_reinf = t.A_sl;
    s->cover_long_bars = 0.0;
    s->compressed_lever_depth = 0.0;
    s->compressed_lever_arm = t.z;
    s->bar_layer_distance = h - g.a_top - g.a_bottom;
    s->N = c->N;
    s->M = M;
    s->V = s->V_0 = c->V;
    const int flags = Design_Shear_Torsion(code_flag, s);
    // The opening must be long enough for the strut field of the chord: 1.5 z cot θ (cm). A design
    // without a strut angle gives no length.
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
}

// Weight (1 at the symmetric limit, 0 at the end of the band above it) with which the symmetric
// design of a compressed chord end, left in w->symmetric, lowers the truss of its two-layer design;
// 0 outside the band or where the symmetric design finds no bars.
double symmetric_beside(ChordWork *w, double N, double M, double factor, double depth) {
    if (!(N < -0.001)) return 0.0;
    const double past = relative_eccentricity(N, M, depth) - kSymmetricLimit;
    if (past < 0.0 || past >= kSymmetricBand) return 0.0;
    if (Design_Section_NM(&w->section, N, M, factor, kDesignSymmetric, &w->symmetric) != 0)
        return 0.0;
    return 1.0 - past / kSymmetricBand;
}

// Bending at both opening edges, then shear at the left edge and, when that found stirrups, at the
// right edge; the end with more stirrups (or, equal within 0.001, the steeper strut) governs.
// 0 designed, 1 failed (areas and stirrups -1).
int design_chord(ChordWork *w, const ChordSection *cs, int code_flag, double factor,
                 const ChordShape &g, ChordResults *c, double *opening_need) {
    reset_chord_keep_forces(c);
    const double N = c->N, M_l = c->M_l, M_r = c->M_r;

    SectionRecord *sec = &w->section;
    if (!Set_Section_Shape(sec, g.shape, g.h, g.b_w, g.h_f, g.b_f, 0.0, 0.0, g.a_top, g.a_bottom,
                           g.z_ref, cs->material_set))
        return 1;
    if (Design_Section_NM(sec, N, M_l, factor, bending_mode(N, M_l, g.h), &w->left) != 0)
        return 1;
    double weight = symmetric_beside(w, N, M_l, factor, g.h);
    const ShearOutcome left = chord_shear(w, cs, code_flag, g, c, M_l, &w->left,
                                          weight > 0.0 ? &w->symmetric : nullptr, weight,
                                          opening_need);
    record_shear(&w->shear, c, left);
    if (Design_Section_NM(sec, N, M_r, factor, bending_mode(N, M_r, g.h), &w->right) != 0) {
        reset_chord_keep_forces(c);
        return 1;
    }
    if (left.a_sb != -1.0) {
        const double theta_left = c->theta;
        weight = symmetric_beside(w, N, M_r, factor, g.h);
        const ShearOutcome right =
            chord_shear(w, cs, code_flag, g, c, M_r, &w->right,
                        weight > 0.0 ? &w->symmetric : nullptr, weight, opening_need);
        if (right.a_sb == -1.0 || right.a_sb > left.a_sb ||
            (std::fabs(right.a_sb - left.a_sb) <= 0.001 && w->shear.theta > theta_left))
            record_shear(&w->shear, c, right);
    }
    c->A_s_top = std::max(w->left.As_top, w->right.As_top) * kM2ToCm2;
    c->A_s_bottom = std::max(w->left.As_bottom, w->right.As_bottom) * kM2ToCm2;
    // The chord gets the bars of both ends. When they outweigh its concrete they cannot be placed
    // in it: the chord is too small for its forces, however each end balanced them.
    if (!(c->A_s_top + c->A_s_bottom <= g.A)) {
        reset_chord_keep_forces(c);
        return 1;
    }
    return c->a_sb == -1.0 ? 1 : 0;
}

// Share of V in the upper chord from the effective stiffnesses k I of both chords by the method's
// stiffness factor, with f_cd in kN/cm². The estimate holds the chord bars A_su,o, A_so,o, A_su,u,
// A_so,u.
double stiffness_share(const ChordSection *cs, const ChordProperties &p, double f_cd,
                       const double est[4]) {
    const auto stiffness_factor = Opening_Method_Rules(cs->method)->stiffness_factor;
    const double nu_o = f_cd > 0.0 ? cs->upper.N / (f_cd * p.A_o) : 0.0;
    const double nu_u = f_cd > 0.0 ? cs->lower.N / (f_cd * p.A_u) : 0.0;
    const double b_e = cs->shape == kShapeTSection ? std::min(cs->b, cs->b_t) : cs->b;
    const double d_o = est[0] > est[1] + 0.001 ? cs->e_o - cs->d_uo : cs->e_o - cs->d_oo;
    const double d_u = est[3] > est[2] - 0.001 ? cs->e_u - cs->d_ou : cs->e_u - cs->d_uu;
    const double k_o = stiffness_factor(nu_o, 100.0 * est[0] / (b_e * d_o), 100.0 * est[1] / (b_e * d_o));
    const double k_u = stiffness_factor(nu_u, 100.0 * est[2] / (b_e * d_u), 100.0 * est[3] / (b_e * d_u));
    return k_o * p.I_o / (k_o * p.I_o + k_u * p.I_u);
}

}  // namespace

int Chord_Section_Properties(const ChordSection *cs, double *I_o, double *I_u, double *z_o,
                             double *z_u, double *z_s, double *A_o, double *A_u, double *A_c,
                             double *I_c) {
    ChordProperties p;
    const int ok = chord_properties(cs, &p) ? 1 : 0;
    if (I_o) *I_o = p.I_o;
    if (I_u) *I_u = p.I_u;
    if (z_o) *z_o = p.z_o;
    if (z_u) *z_u = p.z_u;
    if (z_s) *z_s = p.z_s;
    if (A_o) *A_o = p.A_o;
    if (A_u) *A_u = p.A_u;
    if (A_c) *A_c = p.A_c;
    if (I_c) *I_c = p.I_c;
    return ok;
}

void Chord_Hanger_Groups(const ChordSection *cs, HangerGroup groups[HANGER_GROUP_COUNT]) {
    const HangerGroupKind *kinds = Opening_Method_Rules(cs->method)->hanger_groups;
    groups[0] = HangerGroup{&kinds[0], cs->T_vl, cs->w_1, cs->A_sl};
    groups[1] = HangerGroup{&kinds[1], cs->T_vr, cs->w_2, cs->A_sr};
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

int Fill_Shear_Section(ShearSection *s, int shape, int code_flag, double h, double b, double h_t,
                       double b_t, double h_u, double b_u, double a_top, double a_bottom,
                       MaterialSet *mat, int steel_index, int special_mode, int strut_option,
                       int tension_chord_flag, double z_ref, double A, double I,
                       const DesignResult *r) {
    Init_Shear_Section(s);
    s->section_type = shape == 5 ? 0 : shape;
    s->web_width = b;
    s->flange_width = b_t;
    s->bottom_flange_width = b_u;
    s->height = h;
    s->flange_depth = h_t;
    s->bottom_flange_depth = h_u;
    s->area = A;
    s->second_moment = I;
    s->centroid_depth = z_ref;
    s->axis_dist_top = a_top;
    s->axis_dist_bottom = a_bottom;
    s->cover_long_bars = 0.0;
    s->material_set = mat;
    s->steel_index = steel_index;
    s->member_kind = 0;
    s->min_reinf_switch = tension_chord_flag == 0 ? 1 : 0;
    s->special_mode = special_mode;
    s->vmin_switch = 1;
    s->simplified_strut = strut_option;
    s->strut_angle_given = 0.0;
    s->stress_factor = 1.0;
    // The older code designs for working loads: the design forces over its global safety factor.
    s->global_factor = code_flag == 0 ? kOlderCodeGlobalFactor : 0.0;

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
        lever = 2.0 / 3.0;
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
    s->lever_ratio = (lever < 0.0 || r->safety_factor > 2.1) ? 0.0 : lever;
    return 1;
}

namespace {

bool material_complete(const MaterialSet *mat) {
    return mat && mat->n_concrete >= 1 && mat->concrete && mat->n_steel >= 1 && mat->steel;
}

// Preset: nothing designed, no forces.
void preset_results(ChordSection *cs) {
    cs->warnings = 0;
    preset_chord(&cs->upper);
    preset_chord(&cs->lower);
    cs->A_sl = cs->A_sr = -1.0;
    cs->T_vl = cs->T_vr = cs->w_1 = cs->w_2 = 0.0;
    cs->zero_point = 0.5 * cs->l_A;
}

// The whole section at the middle of the opening, designed in work for bending with axial force and
// for shear. False when either design fails.
bool design_whole_section(int code_flag, double factor, const ChordSection *cs,
                          const ChordProperties &p, ChordWork *work) {
    MaterialSet *mat = cs->material_set;
    if (!Set_Section_Shape(&work->section, cs->shape, cs->h, cs->b, cs->h_t, cs->b_t, cs->h_u,
                           cs->b_u, cs->d_oo, cs->d_uu, p.z_s, mat))
        return false;
    if (Design_Section_NM(&work->section, cs->N, cs->M, factor, kDesignTwoLayers, &work->whole) != 0)
        return false;
    ShearSection *shear = &work->shear;
    Fill_Shear_Section(shear, cs->shape, code_flag, cs->h, cs->b, cs->h_t, cs->b_t, cs->h_u,
                       cs->b_u, cs->d_oo, cs->d_uu, mat, cs->steel_index, cs->shear_special_mode,
                       cs->strut_angle_option, 0, p.z_s, p.A_c, p.I_c, &work->whole);
    shear->N = cs->N;
    shear->M = cs->M;
    shear->V = shear->V_0 = cs->V;
    return !(Design_Shear_Torsion(code_flag, shear) & SHEAR_NO_DESIGN);
}

// The opening as the method rules read it, from the record, its section values and the whole
// section's design: the one place where the record's moment and the solver's depths change units.
OpeningStatics opening_statics(const ChordSection *cs, const ChordProperties &p,
                               const ChordWork *work) {
    const DesignResult &whole = work->whole;
    OpeningStatics o{};
    o.h = cs->h;
    o.e_o = cs->e_o;
    o.e_u = cs->e_u;
    o.l_A = cs->l_A;
    o.d_oo = cs->d_oo;
    o.d_uu = cs->d_uu;
    o.z_o = p.z_o;
    o.z_u = p.z_u;
    o.z_s = p.z_s;
    o.A_o = p.A_o;
    o.A_u = p.A_u;
    o.A_c = p.A_c;
    o.I_o = p.I_o;
    o.I_u = p.I_u;
    o.N = cs->N;
    o.M = cs->M * kKNmToKNcm;
    o.V = cs->V;
    o.xi = work->shear.xd_ratio;
    // Without a bar in tension the tension resultant is taken at the bars where tension begins, and
    // without a compression zone the compression resultant at the face where compression begins:
    // the places the resultants come from as the first bar is stretched or the first concrete
    // compressed, so that the lever arm between them passes into these states without a step.
    const bool bottom_less_compressed = whole.eps_bottom >= whole.eps_top;
    const SectionRecord &sec = work->section;
    o.z_tension = kMToCm * (whole.z_tension >= 0.0
                                ? whole.z_tension
                                : (bottom_less_compressed ? sec.z_bars_bottom : sec.z_bars_top));
    const bool compression_zone = std::min(whole.eps_top, whole.eps_bottom) < 0.0;
    o.z_compression = kMToCm * (compression_zone ? whole.z_compression
                                                 : (bottom_less_compressed ? 0.0 : sec.h));
    return o;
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
// chord's force and its moment about the chord's centroid (kN, kNcm). A design that needs no bars
// may return a plane at the ultimate strains along the load's eccentricity, whose stresses carry a
// multiple of the loads (not always with that factor in the result): they are taken down by the
// factor their resultant has over the loads, measured along the loads (M over the depth), to those
// of the loads themselves.
void plane_over_chords(const ChordSection *cs, const ChordProperties &p, const ChordWork *work,
                       OpeningStatics *o) {
    const SectionRecord &sec = work->section;
    const DesignResult &r = work->whole;
    double N_all, M_all;
    Section_Forces_Two_Layers(&sec, r.As_top, r.As_bottom, r.eps_top, r.eps_bottom, 0, &N_all,
                              &M_all);
    const double h = sec.h, load = cs->N * cs->N + cs->M * cs->M / (h * h);
    const double factor = load > 0.0 ? (N_all * cs->N + M_all * cs->M / (h * h)) / load : 1.0;
    const double lambda = factor > 1.0 ? factor : 1.0;
    const double z_lower = cs->h - cs->e_u + p.z_u;  // the lower chord's centroid below the top
    double N_o, M_o, N_u, M_u;
    stresses_between(sec, r, 0.0, cs->e_o / kMToCm, &N_o, &M_o);
    stresses_between(sec, r, (cs->h - cs->e_u) / kMToCm, cs->h / kMToCm, &N_u, &M_u);
    // about the section's centroid (the record's reference) to about the chord's: M + N (z_s - z_chord)
    o->plane.N_o = N_o / lambda;
    o->plane.N_u = N_u / lambda;
    o->plane.M_o = (M_o * kKNmToKNcm + N_o * (p.z_s - p.z_o)) / lambda;
    o->plane.M_u = (M_u * kKNmToKNcm + N_u * (p.z_s - z_lower)) / lambda;
}

// Lever arm and position of the chord forces by the method, and the chord normal forces from them:
// together N, and about the centroid M. Never a lever arm that is not positive to divide by.
ChordForces chord_forces(const OpeningMethodRules &rules, OpeningStatics *o, ChordSection *cs) {
    rules.lever_arm(*o, &o->z, &o->a);
    if (!(o->z > kMinLeverArm)) Centroid_Lever_Arm(*o, &o->z, &o->a);
    if (rules.warns_near_support && std::fabs(o->V) > 0.001 &&
        std::fabs(o->M / o->V) < kNearSupportArm)
        cs->warnings |= kChordWarnNearSupport;
    ChordForces f{0.0, 0.0, 0.0, 0.0};
    if (rules.chord_forces)
        rules.chord_forces(*o, &f);
    else
        Lever_Rule_Forces(o->N, o->M, o->z, o->a, &f.N_o, &f.N_u);
    cs->upper.N = f.N_o;
    cs->lower.N = f.N_u;
    return f;
}

// The share s_o of V in the upper chord, the lower chord the rest. The record keeps the share of the
// compression chord, as a given share is meant: s_o when the upper chord is compressed, else the
// lower chord's 1 - s_o. The rules read it so: the anchorage of Heft 459 hangs up the compression
// chord's shear, and under a hogging moment the upper chord's share is the tension chord's.
void share_shear(ChordSection *cs, double s_o) {
    cs->share = cs->upper.N < 0.0 ? s_o : 1.0 - s_o;
    cs->upper.V = s_o * cs->V;
    cs->lower.V = cs->V - cs->upper.V;
}

// Span of the chords and the moment zero point on it: in the middle of the opening, or, when the
// option is on and there is a shear force, moved by the method's rule on the method's span. Gives the
// lengths of the span left and right of the zero point.
void zero_point(const OpeningMethodRules &rules, OpeningStatics *o, ChordSection *cs,
                double *l_left, double *l_right) {
    o->l = o->l_A;
    o->zero_point_moved =
        rules.zero_point_shift && cs->zero_point_option && std::fabs(o->V) > 0.001;
    double f_l = 0.5, f_r = 0.5;
    if (o->zero_point_moved) {
        o->l = rules.clamped_span * o->l_A;
        const double e = rules.zero_point_shift(*o);
        f_l = 0.5 - e;
        f_r = 0.5 + e;
    }
    *l_left = f_l * o->l;
    *l_right = f_r * o->l;
    // The span starts (l - l_A)/2 before the left opening edge.
    cs->zero_point = *l_left - 0.5 * (o->l - o->l_A);
}

// End moments of a chord from the lengths of the span either side of the zero point and its
// secondary moment M_2 (kNcm), handed to the record in kNm.
void end_moments(ChordResults *c, double l_left, double l_right, double M_2) {
    c->M_l = (-c->V * l_left + M_2) * kKNcmToKNm;
    c->M_r = (c->V * l_right + M_2) * kKNcmToKNm;
}

// The hanger groups in their slots of the chord record (the first group's force, area and width are
// T_v,l, A_s,l and w_1, the second's T_v,r, A_s,r and w_2; Chord_Hanger_Groups reads them back).
void store_hangers(const HangerGroup groups[HANGER_GROUP_COUNT], ChordSection *cs) {
    cs->T_vl = groups[0].T;
    cs->A_sl = groups[0].A;
    cs->w_1 = groups[0].w;
    cs->T_vr = groups[1].T;
    cs->A_sr = groups[1].A;
    cs->w_2 = groups[1].w;
}

// The constant parts of one design: what the passes of the share iteration share.
struct DesignPass {
    int code_flag;
    double factor;     // safety factor of the section designs
    double gamma;      // factor on the hanger forces
    double f_yd;       // hanger steel, kN/cm²
    double l_left, l_right;
    double M_o, M_u;   // chord moments on both ends of the upper and the lower chord (kNcm)
};

// One pass with the shear share as it stands: end moments, hangers, and both chords at both
// opening edges; opening_need collects 1.5 z cot θ of the chord shear designs.
int design_pass(const DesignPass &d, const OpeningMethodRules &rules, const OpeningStatics &o,
                const ChordProperties &p, ChordSection *cs, ChordWork *work,
                double *opening_need) {
    end_moments(&cs->upper, d.l_left, d.l_right, d.M_o);
    end_moments(&cs->lower, d.l_left, d.l_right, d.M_u);

    HangerGroup hangers[HANGER_GROUP_COUNT];
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g)
        hangers[g] = HangerGroup{&rules.hanger_groups[g], 0.0, 0.0, 0.0};  // the rule fills T, w
    rules.hangers(o, ChordShears{cs->share, cs->upper.V, cs->lower.V}, hangers);
    const bool hangers_ok = d.f_yd > 0.0;  // a steel without strength carries no hanger force
    bool any_hanger = false;
    for (HangerGroup &g : hangers) {
        g.A = hangers_ok ? d.gamma * g.T / d.f_yd : -1.0;
        any_hanger = any_hanger || !(g.A < 0.01);
    }
    if (hangers_ok && !any_hanger)
        for (HangerGroup &g : hangers) g.w = 0.0;  // nothing to spread
    store_hangers(hangers, cs);

    const int failed_o = design_chord(work, cs, d.code_flag, d.factor, upper_chord_shape(cs, p),
                                      &cs->upper, opening_need);
    const int failed_u = design_chord(work, cs, d.code_flag, d.factor, lower_chord_shape(cs, p),
                                      &cs->lower, opening_need);
    return (failed_o || failed_u || !hangers_ok) ? kChordsChordFailed : kChordsDesigned;
}

// The chord bars a pass found, as the next estimate of the share iteration; false when a chord
// had no design.
bool next_estimate(const ChordSection *cs, double next[4]) {
    const ChordResults &o = cs->upper, &u = cs->lower;
    if (o.A_s_bottom == -1.0 || o.A_s_top == -1.0 || u.A_s_bottom == -1.0 || u.A_s_top == -1.0)
        return false;
    next[0] = o.A_s_bottom;
    next[1] = std::max(cs->A_so0, o.A_s_top);
    next[2] = std::max(cs->A_su0, u.A_s_bottom);
    next[3] = u.A_s_top;
    return true;
}

// The steel a pass asks for over the opening (cm²): the bars of both chords, the hangers, and the
// stirrups of both chords over the opening's length.
double asked_steel(const ChordSection *cs) {
    const ChordResults &o = cs->upper, &u = cs->lower;
    return o.A_s_top + o.A_s_bottom + u.A_s_top + u.A_s_bottom + cs->A_sl + cs->A_sr +
           (o.a_sb + u.a_sb) * cs->l_A / kMToCm;
}

bool same_estimate(const double a[4], const double b[4]) {
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(a[i] - b[i]) <= 0.01)) return false;
    return true;
}

// The share iteration on the effective stiffnesses, from the first pass designed with the start
// estimate est. It ends when the chord bars of a pass are those its share was found from. The
// stiffness of a chord changes in steps with its bars (Heft 399), and a share may then swing
// between two or more states for good: a pass whose bars lead back to the estimate of an earlier
// pass closes such a cycle, and the state of the cycle that asks the most steel holds (the last one
// would be an accident of the count of passes, and could ask less for a larger load). An iteration
// that neither settles nor cycles within its passes takes the same choice among all its passes
// after the first. Returns the result of the state that holds, which stays in *cs.
int iterate_share(const DesignPass &d, const OpeningMethodRules &rules, const OpeningStatics &o,
                  const ChordProperties &p, double f_cd, double est[4], int result,
                  ChordSection *cs, ChordWork *work, double *opening_need) {
    struct Pass {
        double est[4];
        ChordSection cs;
        int result;
    };
    Pass passes[kMaxShareRecomputations + 1];
    int n = 0;
    const auto keep = [&] {
        std::copy(est, est + 4, passes[n].est);
        passes[n].cs = *cs;
        passes[n].result = result;
        ++n;
    };
    const auto most_steel = [&](int from) {
        int best = from;
        for (int k = from + 1; k < n; ++k)
            if (asked_steel(&passes[k].cs) > asked_steel(&passes[best].cs)) best = k;
        *cs = passes[best].cs;
        return passes[best].result;
    };
    keep();
    double next[4];
    for (int recomputed = 0; recomputed < kMaxShareRecomputations; ++recomputed) {
        if (!next_estimate(cs, next) || same_estimate(next, est)) return result;
        for (int k = 0; k + 1 < n; ++k)
            if (same_estimate(next, passes[k].est)) return most_steel(k);
        std::copy(next, next + 4, est);
        share_shear(cs, stiffness_share(cs, p, f_cd, est));
        result = design_pass(d, rules, o, p, cs, work, opening_need);
        keep();
    }
    if (!next_estimate(cs, next) || same_estimate(next, est)) return result;
    return most_steel(1);
}

}  // namespace

int Design_Opening_Chords(int code_flag, ChordSection *cs, ChordWork *work) {
    preset_results(cs);
    ChordProperties p;
    if (!geometry_fits(cs, &p)) return kChordsGeometry;
    const MaterialSet *mat = cs->material_set;
    if (!material_complete(mat)) return kChordsSectionFailed;
    const OpeningMethodRules &rules = *Opening_Method_Rules(cs->method);
    // EN 1992 rules: the partial factors are in the material laws, the section is designed for the
    // actions themselves; the older code puts its global factor on them.
    DesignPass d{code_flag, code_flag ? 1.0 : 0.0, code_flag ? 1.0 : kOlderCodeGlobalFactor,
                 mat->steel[0].fyd * kNmm2ToKNcm2, 0.0, 0.0, 0.0, 0.0};
    if (!design_whole_section(code_flag, d.factor, cs, p, work)) return kChordsSectionFailed;
    OpeningStatics o = opening_statics(cs, p, work);
    if (rules.chord_forces) plane_over_chords(cs, p, work, &o);
    const ChordForces forces = chord_forces(rules, &o, cs);
    d.M_o = forces.M_o;
    d.M_u = forces.M_u;

    // Shear share of the chords: given for the compression chord, else by the chord stiffnesses,
    // gross or iterated on the effective ones. Either way the record keeps the compression chord's
    // share (the upper chord's when N_o < 0, else the lower chord's).
    const bool given = cs->share >= 0.001;
    const bool iterate = !given && rules.stiffness_factor;
    const double f_cd = mat->concrete[0].fcd * kNmm2ToKNcm2;
    double est[4] = {0.0, 0.0, 0.0, 0.0};  // A_su,o, A_so,o, A_su,u, A_so,u
    if (given) {
        const double s = cs->share;
        const bool upper_compressed = cs->upper.N < 0.0;
        cs->upper.V = upper_compressed ? s * o.V : (1.0 - s) * o.V;
        cs->lower.V = upper_compressed ? (1.0 - s) * o.V : s * o.V;
    } else if (iterate) {
        const bool base = cs->A_so0 >= 0.01 || cs->A_su0 >= 0.01;
        est[1] = base ? cs->A_so0 : work->whole.As_top * kM2ToCm2;
        est[2] = base ? cs->A_su0 : work->whole.As_bottom * kM2ToCm2;
        share_shear(cs, stiffness_share(cs, p, f_cd, est));
    } else {
        share_shear(cs, p.I_o / (p.I_o + p.I_u));
    }
    zero_point(rules, &o, cs, &d.l_left, &d.l_right);

    double opening_need = 0.0;  // the largest 1.5 z cot θ of the chord shear designs
    int result = design_pass(d, rules, o, p, cs, work, &opening_need);
    if (iterate) result = iterate_share(d, rules, o, p, f_cd, est, result, cs, work, &opening_need);

    if (cs->l_A < opening_need - 0.001) cs->warnings |= kChordWarnSmallOpening;
    return result;
}
