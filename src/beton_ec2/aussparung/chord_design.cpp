// Chord design of a web opening: the frame that applies the rules of the chosen design method
// (opening_methods.h) to one load combination: the whole section at the middle of the opening, the
// chord forces, shear share, moment zero point and chord end moments, the hanger reinforcement,
// both chords designed at both opening edges (chord_truss.h), and the iteration of the shear share
// on the effective chord stiffnesses. The chords' geometry is in chord_geometry.h.
#include "beton_ec2/aussparung/chord_design.h"

#include <algorithm>
#include <cmath>

#include "beton_ec2/aussparung/chord_geometry.h"
#include "beton_ec2/aussparung/chord_truss.h"
#include "beton_ec2/aussparung/opening_methods.h"
#include "material/material_set.h"
#include "mechanics/design_nm.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"
#include "mechanics/section_forces.h"
#include "mechanics/shear_dispatch.h"

namespace {

constexpr int kMaxShareRecomputations = 10;
// A share within this of the one its bars give holds: a chord shear off by 0.01 % of V, a tenth of
// the share's printed digit and far inside what the effective stiffnesses themselves can tell.
// Each pass designs both chords at both ends again, so a tighter test only costs passes.
constexpr double kShareTolerance = 1e-4;
// An opening whose |M/V| is less than 1 m lies close to a support (cm).
constexpr double kNearSupportArm = 99.9;
// A lever arm below 0.01 mm is none to divide by (cm).
constexpr double kMinLeverArm = 0.001;

void preset_chord(ChordResults *c) {
    *c = ChordResults{};
    c->A_s_bottom = c->A_s_top = c->a_sb = -1.0;
}

// Share of V in the upper chord from the effective stiffnesses k I of both chords by the method's
// stiffness factor, with f_cd in kN/cm². The estimate holds the chord bars A_su,o, A_so,o, A_su,u,
// A_so,u. The factors k go into the record beside the second moments, as the share of the bars
// they came from.
double stiffness_share(ChordSection *cs, const ChordProperties &p, double f_cd,
                       const double est[4]) {
    const auto stiffness_factor = Opening_Method_Rules(cs->method)->stiffness_factor;
    const double nu_o = f_cd > 0.0 ? cs->upper.N / (f_cd * p.A_o) : 0.0;
    const double nu_u = f_cd > 0.0 ? cs->lower.N / (f_cd * p.A_u) : 0.0;
    const double b_e = cs->shape == kShapeTSection ? std::min(cs->b, cs->b_t) : cs->b;
    const double d_o = est[0] > est[1] + 0.001 ? cs->e_o - cs->d_uo : cs->e_o - cs->d_oo;
    const double d_u = est[3] > est[2] - 0.001 ? cs->e_u - cs->d_ou : cs->e_u - cs->d_uu;
    const double k_o = stiffness_factor(nu_o, 100.0 * est[0] / (b_e * d_o), 100.0 * est[1] / (b_e * d_o));
    const double k_u = stiffness_factor(nu_u, 100.0 * est[2] / (b_e * d_u), 100.0 * est[3] / (b_e * d_u));
    cs->share_k_o = k_o;
    cs->share_k_u = k_u;
    return k_o * p.I_o / (k_o * p.I_o + k_u * p.I_u);
}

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
    cs->stresses_read = 0;
    cs->eps_top = cs->eps_bottom = 0.0;
    cs->plane_factor = 1.0;
    cs->stresses = ChordForces{0.0, 0.0, 0.0, 0.0};
    cs->lever_z = cs->lever_a = 0.0;
    cs->share_source = CHORD_SHARE_GIVEN;
    cs->share_k_o = cs->share_k_u = 1.0;
    cs->share_I_o = cs->share_I_u = 0.0;
    cs->hanger_terms = HangerTerms{};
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
    Fill_Shear_Section(shear, ShearSectionInput{cs->shape, code_flag, cs->h, cs->b, cs->h_t,
                                                cs->b_t, cs->h_u, cs->b_u, cs->d_oo, cs->d_uu,
                                                mat, cs->steel_index, cs->shear_special_mode,
                                                cs->strut_angle_option, 0, p.z_s, p.A_c, p.I_c,
                                                &work->whole});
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
    // x/d of the whole section's compression zone, which the hangers of Heft 399 and 599 read. The
    // shear record gives 99, no compression zone within the section, to a section compressed all over
    // and to one stretched uniformly alike (its shear design tells them apart by the sign of N). A
    // plane that compresses no concrete has a compression zone of depth 0: the hangers' moment term
    // hangs up the part of the concrete compression that lies beside the opening, deeper than the
    // compressed chord, and where there is no concrete compression there is none to hang up. A
    // zone just opening is shallower than the chord and gives none either, so the term passes from
    // the one to the other without a step (x = h for a section stretched uniformly, the depth of one
    // compressed all over, would drop 60 % of its hangers as 1 % more moment opens a zone).
    const bool compression_zone = std::min(whole.eps_top, whole.eps_bottom) < 0.0;
    o.xi = compression_zone ? work->shear.xd_ratio : 0.0;
    // Without a bar in tension the tension resultant is taken at the bars where tension begins, and
    // without a compression zone the compression resultant at the face where compression begins:
    // the places the resultants come from as the first bar is stretched or the first concrete
    // compressed, so that the lever arm between them passes into these states without a step.
    // Where that is, the moment's sign says: it stretches the bottom under a sagging and the top
    // under a hogging moment, however the normal force shifts the plane. The plane's own tilt is no
    // measure of it: a section stretched all over is often designed with both layers at the same
    // strain, and a tie broken towards the stretched face would take the lever arm from the tension
    // resultant to that face, z shrinking towards nothing and the hangers growing without bound
    // until the compression zone opens at the other face. Only without a moment the plane decides.
    const double M_whole = cs->M * kKNmToKNcm;
    const bool bottom_less_compressed = M_whole > kOpeningNoMoment    ? true
                                        : M_whole < -kOpeningNoMoment ? false
                                                                      : whole.eps_bottom >= whole.eps_top;
    const SectionRecord &sec = work->section;
    o.z_tension = kMToCm * (whole.z_tension >= 0.0
                                ? whole.z_tension
                                : (bottom_less_compressed ? sec.z_bars_bottom : sec.z_bars_top));
    o.z_compression = kMToCm * (compression_zone ? whole.z_compression
                                                 : (bottom_less_compressed ? 0.0 : sec.h));
    return o;
}

// Lever arm and position of the chord forces by the method, and the chord normal forces from them:
// together N, and about the centroid M. Never a lever arm that is not positive to divide by.
ChordForces chord_forces(const OpeningMethodRules &rules, OpeningStatics *o, ChordSection *cs) {
    rules.lever_arm(*o, &o->z, &o->a);
    if (!(o->z > kMinLeverArm)) Centroid_Lever_Arm(*o, &o->z, &o->a);
    if (rules.warns_near_support && std::fabs(o->V) > 0.001 &&
        std::fabs(o->M / o->V) < kNearSupportArm)
        cs->warnings |= kChordWarnNearSupport;
    cs->lever_z = o->z;
    cs->lever_a = o->a;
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
    cs->share = Chord_Upper_Compressed(cs) ? s_o : 1.0 - s_o;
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
        any_hanger = any_hanger || !(g.A < kHangerAreaNeeded);
    }
    if (hangers_ok && !any_hanger)
        for (HangerGroup &g : hangers) g.w = 0.0;  // nothing to spread
    store_hangers(hangers, cs);

    const int failed_o = Design_Chord_Ends(work, cs, d.code_flag, d.factor,
                                           Chord_Upper_Shape(cs, p), &cs->upper, opening_need);
    const int failed_u = Design_Chord_Ends(work, cs, d.code_flag, d.factor,
                                           Chord_Lower_Shape(cs, p), &cs->lower, opening_need);
    return (failed_o || failed_u || !hangers_ok) ? kChordsChordFailed : kChordsDesigned;
}

// The bars of a chord as the share iteration reads them: those of its design, or those its ends
// need where it was refused for bars beyond the largest reinforcement of a beam. Its stiffness
// follows those bars all the same, and the share goes on to the one they give back, at which the
// rule is judged: a chord that carries nine tenths of V at the first pass, too much for its bars
// there, carries a quarter with a fifth of the bars at the share that holds. False for a chord
// without design.
bool chord_bars(const ChordResults &c, double *top, double *bottom) {
    if (c.beyond.A_max > 0.0) {
        *top = c.beyond.A_top, *bottom = c.beyond.A_bottom;
        return true;
    }
    if (c.A_s_top == -1.0 || c.A_s_bottom == -1.0) return false;
    *top = c.A_s_top, *bottom = c.A_s_bottom;
    return true;
}

// The bars a chord's stiffness follows in the share iteration: those of chord_bars, the layouts
// within the band of the least steel weighed together (ChordBarLayout), so that the share finds the
// one its bars give back where two layouts trade places.
bool stiffness_bars(const ChordResults &c, double *top, double *bottom) {
    if (!chord_bars(c, top, bottom)) return false;
    if (c.beyond.A_max > 0.0 || c.stiffness_top < 0.0 || c.stiffness_bottom < 0.0) return true;
    *top = c.stiffness_top, *bottom = c.stiffness_bottom;
    return true;
}

// The chord bars a pass found, as the next estimate of the share iteration; false when a chord
// had no design.
bool next_estimate(const ChordSection *cs, double next[4]) {
    double o_top, o_bottom, u_top, u_bottom;
    if (!stiffness_bars(cs->upper, &o_top, &o_bottom) || !stiffness_bars(cs->lower, &u_top, &u_bottom))
        return false;
    next[0] = o_bottom;
    next[1] = std::max(cs->A_so0, o_top);
    next[2] = std::max(cs->A_su0, u_bottom);
    next[3] = u_top;
    return true;
}

// The steel a pass asks for over the opening (cm²): the bars of both chords, the hangers, and the
// stirrups of both chords over the opening's length.
double asked_steel(const ChordSection *cs) {
    const ChordResults &o = cs->upper, &u = cs->lower;
    double o_top = o.A_s_top, o_bottom = o.A_s_bottom, u_top = u.A_s_top, u_bottom = u.A_s_bottom;
    chord_bars(o, &o_top, &o_bottom);
    chord_bars(u, &u_top, &u_bottom);
    return o_top + o_bottom + u_top + u_bottom + cs->A_sl + cs->A_sr +
           (o.a_sb + u.a_sb) * cs->l_A / kMToCm;
}

// The share iteration on the effective stiffnesses, from the first pass designed with the share
// s_o of the upper chord. A share holds when the chord bars of its pass give it back, within
// kShareTolerance. The stiffness of a chord follows its bars (Heft 399, over a band between two of
// its classes), and where it falls steeply with them the plain step (the share the bars give) swings
// about the share that holds and may never settle; so once two passes lie on either side of it
// (their bars give one more and one less than its share), the next share is found by false position
// between them (Illinois: an end kept twice has its misfit halved), which closes in on it whatever
// the slope. An iteration that does not settle within its passes (where the bars jump, the share
// lies at the jump) takes the one of the two ends that asks the more steel (either could hold, and
// the lesser could ask less for a larger load), else its last pass. Returns the result of the pass
// that holds, which stays in *cs.
int iterate_share(const DesignPass &d, const OpeningMethodRules &rules, const OpeningStatics &o,
                  const ChordProperties &p, double f_cd, double s, int result, ChordSection *cs,
                  ChordWork *work, double *opening_need) {
    struct Pass {
        double s, misfit;  // the share and the share its bars give less it
        ChordSection cs;
        int result;
    };
    Pass passes[kMaxShareRecomputations + 1];
    int below = -1, above = -1;  // the latest passes whose bars give more and less than their share
    int kept_side = 0;           // +1: the last two new ends lay below, -1: above
    for (int n = 0;; ++n) {
        double next[4];
        if (!next_estimate(cs, next)) return result;
        const double given = stiffness_share(cs, p, f_cd, next);
        const double misfit = given - s;
        if (std::fabs(misfit) <= kShareTolerance) return result;
        passes[n] = Pass{s, misfit, *cs, result};
        const int side = misfit > 0.0 ? 1 : -1;
        (side > 0 ? below : above) = n;
        if (n == kMaxShareRecomputations) break;
        if (below >= 0 && above >= 0) {
            if (side == kept_side) passes[side > 0 ? above : below].misfit *= 0.5;
            kept_side = side;
            const Pass &a = passes[below], &b = passes[above];
            s = a.s - a.misfit * (b.s - a.s) / (b.misfit - a.misfit);
        } else {
            s = given;
        }
        share_shear(cs, s);
        result = design_pass(d, rules, o, p, cs, work, opening_need);
    }
    int held = kMaxShareRecomputations;
    if (below >= 0 && above >= 0)
        held = asked_steel(&passes[below].cs) >= asked_steel(&passes[above].cs) ? below : above;
    *cs = passes[held].cs;
    return passes[held].result;
}

}  // namespace

int Design_Opening_Chords(int code_flag, ChordSection *cs, ChordWork *work) {
    preset_results(cs);
    ChordProperties p;
    if (!Chord_Geometry_Fits(cs, &p)) return kChordsGeometry;
    const MaterialSet *mat = cs->material_set;
    if (!material_complete(mat)) return kChordsSectionFailed;
    const OpeningMethodRules &rules = *Opening_Method_Rules(cs->method);
    // EN 1992 rules: the partial factors are in the material laws, the section is designed for the
    // actions themselves; the older code puts its global factor on them.
    DesignPass d{code_flag, code_flag ? 1.0 : 0.0, code_flag ? 1.0 : kGlobalFactorDuctile,
                 mat->steel[0].fyd * kNmm2ToKNcm2, 0.0, 0.0, 0.0, 0.0};
    if (!design_whole_section(code_flag, d.factor, cs, p, work)) return kChordsSectionFailed;
    OpeningStatics o = opening_statics(cs, p, work);
    if (rules.chord_stresses)
        rules.chord_stresses(WholeSectionDesign{&work->section, &work->whole, cs->N, cs->M}, &o);
    const ChordForces forces = chord_forces(rules, &o, cs);
    if (rules.chord_stresses) {
        cs->stresses_read = 1;
        cs->eps_top = kStrainToPerMille * o.plane_eps_top;
        cs->eps_bottom = kStrainToPerMille * o.plane_eps_bottom;
        cs->plane_factor = o.plane_factor;
        cs->stresses = ChordForces{o.plane.N_o, o.plane.N_u, o.plane.M_o * kKNcmToKNm,
                                   o.plane.M_u * kKNcmToKNm};
    }
    d.M_o = forces.M_o;
    d.M_u = forces.M_u;

    // Shear share of the chords: given for the compression chord, else by the chord stiffnesses,
    // gross or iterated on the effective ones. Either way the record keeps the compression chord's
    // share (Chord_Upper_Compressed).
    const bool given = cs->share >= 0.001;
    const bool iterate = !given && rules.stiffness_factor;
    cs->share_source = given ? CHORD_SHARE_GIVEN : iterate ? CHORD_SHARE_EFFECTIVE : CHORD_SHARE_GROSS;
    cs->share_I_o = p.I_o;
    cs->share_I_u = p.I_u;
    const double f_cd = mat->concrete[0].fcd * kNmm2ToKNcm2;
    double est[4] = {0.0, 0.0, 0.0, 0.0};  // A_su,o, A_so,o, A_su,u, A_so,u
    double s_o = 0.0;                       // the upper chord's share the iteration starts from
    if (given) {
        const double s = cs->share;
        const bool upper_compressed = Chord_Upper_Compressed(cs);
        cs->upper.V = upper_compressed ? s * o.V : (1.0 - s) * o.V;
        cs->lower.V = upper_compressed ? (1.0 - s) * o.V : s * o.V;
    } else if (iterate) {
        const bool base = cs->A_so0 >= 0.01 || cs->A_su0 >= 0.01;
        est[1] = base ? cs->A_so0 : work->whole.As_top * kM2ToCm2;
        est[2] = base ? cs->A_su0 : work->whole.As_bottom * kM2ToCm2;
        s_o = stiffness_share(cs, p, f_cd, est);
        share_shear(cs, s_o);
    } else {
        share_shear(cs, p.I_o / (p.I_o + p.I_u));
    }
    zero_point(rules, &o, cs, &d.l_left, &d.l_right);
    if (rules.hanger_terms) cs->hanger_terms = rules.hanger_terms(o);

    double opening_need = 0.0;  // the largest 1.5 z cot θ of the chord shear designs
    int result = design_pass(d, rules, o, p, cs, work, &opening_need);
    if (iterate) result = iterate_share(d, rules, o, p, f_cd, s_o, result, cs, work, &opening_need);

    if (cs->l_A < opening_need - 0.001) cs->warnings |= kChordWarnSmallOpening;
    return result;
}

// The compression chord is the one in the moment's compression zone. With both chords stretched
// (or both compressed) by the normal force the sign of one chord's force is no measure of it: a
// chord force passing through zero under a 1 % change of the loads would hand a given share from one
// chord to the other and swing the chord shears and stirrups by the difference of the shares. The
// moment's sign moves the share only where the moment itself turns, and where one chord alone is
// compressed it is always the chord the moment compresses. A section under N alone has no such
// side: the upper chord when its force is a compression, else the lower one.
bool Chord_Upper_Compressed(const ChordSection *cs) {
    const double M = cs->M * kKNmToKNcm;
    if (M > kOpeningNoMoment) return true;
    if (M < -kOpeningNoMoment) return false;
    return cs->upper.N < 0.0;
}

void Chord_Hanger_Groups(const ChordSection *cs, HangerGroup groups[HANGER_GROUP_COUNT]) {
    const HangerGroupKind *kinds = Opening_Method_Rules(cs->method)->hanger_groups;
    groups[0] = HangerGroup{&kinds[0], cs->T_vl, cs->w_1, cs->A_sl};
    groups[1] = HangerGroup{&kinds[1], cs->T_vr, cs->w_2, cs->A_sr};
}
