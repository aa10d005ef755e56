// The text of one designed load combination in the print list: the forces at the middle of the
// opening and the shear distribution, each chord's zero point, forces, bars and shear design, and
// the hanger reinforcement, at the short, standard or detailed level.
#include "beton_ec2/aussparung/combination_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/opening_methods.h"
#include "itools/errlist.h"
#include "itools/numeric.h"
#include "printlist/oli_writer.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

namespace {

// Texts of one chord in the print list.
struct ChordTexts {
    const char *name;          // "Ober" / "Unter"
    const char *heading;       // "Oberhalb der Aussparung"
    const char *forces;        // N, V of the chord
    const char *moment_pair;   // M at both opening edges
    const char *moment_one;    // one moment ±
    const char *bars;          // required bars
    const char *bars_none;     // no bars needed
    const char *shear_none;    // no stirrups needed
    const char *V_below;       // |V| ≤ V_Rdc
    const char *shear_intro;   // "Schubbewehrung im ...gurt "
    const char *shear_colon;   // "Schubbewehrung im ...gurt: "
    const char *V_between;     // V_Rdc < |V| ≤ V_Rd,max
    const char *V_beyond;      // |V| > V_Rd,max
    const char *to_stirrups;   // " ê Schubbewehrung im ...gurt "
    const char *to_colon;      // " ê Schubbewehrung im ...gurt: "
    const char *stirrups;      // the stirrup line
    const char *beyond_top;    // the top bars beyond the largest reinforcement
    const char *beyond_bottom; // the bottom bars beyond it
    const char *beyond_both;   // both layers together beyond it
};

const char *const kZeroPointInside =
    "%sMomentennulldurchgang bei %.2lf%sl╬\\A╬r = %.1lf cm vom linken Öffnungsrand\n"_cp;
const char *const kZeroPointBeforeLeft =
    "%sMomentennulldurchgang außerhalb der Öffnung, %.1lf cm vor dem linken Öffnungsrand\n"_cp;
const char *const kZeroPointBeyondRight =
    "%sMomentennulldurchgang außerhalb der Öffnung, %.1lf cm hinter dem rechten Öffnungsrand\n"_cp;
// With a chord moment from the stresses the end moments hold it beside the moment of the chord's
// shear, and the zero point is that of the shear's part alone: the lines say so (the printed end
// moments need not pass zero there, nor anywhere in the opening).
const char *const kShearZeroInside =
    "%sNulldurchgang des Moments aus V╬\\Ed,%s╬r (ohne Gurtmoment) bei %.2lf%sl╬\\A╬r = %.1lf cm vom linken Öffnungsrand\n"_cp;
const char *const kShearZeroBeforeLeft =
    "%sNulldurchgang des Moments aus V╬\\Ed,%s╬r (ohne Gurtmoment) außerhalb der Öffnung, %.1lf cm vor dem linken Öffnungsrand\n"_cp;
const char *const kShearZeroBeyondRight =
    "%sNulldurchgang des Moments aus V╬\\Ed,%s╬r (ohne Gurtmoment) außerhalb der Öffnung, %.1lf cm hinter dem rechten Öffnungsrand\n"_cp;
const char *const kPerMille = "\x89";  // the print font's per mille sign
const char *const kEps = "\xBE";       // and its epsilon

const ChordTexts kUpperTexts = {
    "Ober",
    "%s╬_Oberhalb der Aussparung\n"_cp,
    "%sBemessungsgrößen im Obergurt: N╬\\Ed,o╬r = %.1lf kN, V╬\\Ed,o╬r = %.1lf kN"_cp,
    ", M╬\\Ed,ol╬r = %.1lf kNm, M╬\\Ed,or╬r = %.1lf kNm"_cp,
    ", M╬\\Ed,o╬r = ╬_+╬r%.1lf kNm"_cp,
    "%sLängsbewehrung im Obergurt: A╬\\so,o╬r = %.2lf cm²%s, A╬\\su,o╬r = %.2lf cm²%s"_cp,
    "%sLängsbewehrung im Obergurt konstruktiv"_cp,
    "Schubbewehrung im Obergurt konstruktiv\n"_cp,
    "%s|V╬\\Ed,o╬r| %s V╬\\Rdc╬r"_cp,
    "Schubbewehrung im Obergurt "_cp,
    "Schubbewehrung im Obergurt: "_cp,
    "%sV╬\\Rdc╬r < |V╬\\Ed,o╬r| %s V╬\\Rd,mx╬r"_cp,
    "%s|V╬\\Ed,o╬r| > V╬\\Rd,mx╬r"_cp,
    " ê Schubbewehrung im Obergurt "_cp,
    " ê Schubbewehrung im Obergurt: "_cp,
    "a╬\\sb,o╬r = %.2lf cm²/m%s\n"_cp,
    "Höchstbewehrung im Obergurt überschritten: A╬\\so,o╬r = %.*lf cm²%s > A╬\\s,max╬r = %.2lf A╬\\c╬r = %.*lf cm²%s"_cp,
    "Höchstbewehrung im Obergurt überschritten: A╬\\su,o╬r = %.*lf cm²%s > A╬\\s,max╬r = %.2lf A╬\\c╬r = %.*lf cm²%s"_cp,
    "Höchstbewehrung im Obergurt überschritten: A╬\\so,o╬r + A╬\\su,o╬r = %.*lf cm²%s > A╬\\s,max╬r = %.2lf A╬\\c╬r = %.*lf cm²%s"_cp,
};

const ChordTexts kLowerTexts = {
    "Unter",
    "%s╬_Unterhalb der Aussparung\n"_cp,
    "%sBemessungsgrößen im Untergurt: N╬\\Ed,u╬r = %.1lf kN, V╬\\Ed,u╬r = %.1lf kN"_cp,
    ", M╬\\Ed,ul╬r = %.1lf kNm, M╬\\Ed,ur╬r = %.1lf kNm"_cp,
    ", M╬\\Ed,u╬r = ╬_+╬r%.1lf kNm"_cp,
    "%sLängsbewehrung im Untergurt: A╬\\so,u╬r = %.2lf cm²%s, A╬\\su,u╬r = %.2lf cm²%s"_cp,
    "%sLängsbewehrung im Untergurt konstruktiv"_cp,
    "Schubbewehrung im Untergurt konstruktiv\n"_cp,
    "%s|V╬\\Ed,u╬r| %s V╬\\Rdc╬r"_cp,
    "Schubbewehrung im Untergurt "_cp,
    "Schubbewehrung im Untergurt: "_cp,
    "%sV╬\\Rdc╬r < |V╬\\Ed,u╬r| %s V╬\\Rd,mx╬r"_cp,
    "%s|V╬\\Ed,u╬r| > V╬\\Rd,mx╬r"_cp,
    " ê Schubbewehrung im Untergurt "_cp,
    " ê Schubbewehrung im Untergurt: "_cp,
    "a╬\\sb,u╬r = %.2lf cm²/m%s\n"_cp,
    "Höchstbewehrung im Untergurt überschritten: A╬\\so,u╬r = %.*lf cm²%s > A╬\\s,max╬r = %.2lf A╬\\c╬r = %.*lf cm²%s"_cp,
    "Höchstbewehrung im Untergurt überschritten: A╬\\su,u╬r = %.*lf cm²%s > A╬\\s,max╬r = %.2lf A╬\\c╬r = %.*lf cm²%s"_cp,
    "Höchstbewehrung im Untergurt überschritten: A╬\\so,u╬r + A╬\\su,u╬r = %.*lf cm²%s > A╬\\s,max╬r = %.2lf A╬\\c╬r = %.*lf cm²%s"_cp,
};

// Which designs of the two ends a chord's bars come from, where not each end's own (ChordLayout).
const char *const kLayoutNotes[] = {
    nullptr,
    " (gleiche Lagen für beide Enden)"_cp,
    " (gleiche Lagen am linken Ende)"_cp,
    " (gleiche Lagen am rechten Ende)"_cp,
    " (untere Lage an der Höchstbewehrung, obere erhöht)"_cp,
    " (obere Lage an der Höchstbewehrung, untere erhöht)"_cp,
    " (Lagen der geringsten Summe für beide Enden)"_cp,
};

const char *layout_note(int layout) {
    if (layout <= kChordLayersEachEnd || layout > kChordLayersLeastPair) return "";
    return kLayoutNotes[layout];
}

const char *const kDot = "╬/.╬r"_cp;  // raised multiplication dot
const char *const kArrow = " ê "_cp;

// Tolerances of the text's cases: a zero point within 0.001 cm of an edge lies inside the opening,
// a shear force within 0.001 kN of a resistance counts as reaching it, and end moments whose sum is
// within 0.01 kNm are one moment ±M.
constexpr double kEdgeTolerance = 0.001;
constexpr double kShearTolerance = 0.001;
constexpr double kMomentPair = 0.01;
// A required value below -0.1 has no design (-1); an area or stirrups from 0.01 on are needed.
constexpr double kNoDesign = -0.1;
constexpr double kNeeded = 0.01;

ZeroPointCase zero_point_case(const ChordSection *cs, double *ratio, double *x) {
    const double x0 = cs->zero_point, l_A = cs->l_A;
    if (x0 < -kEdgeTolerance) {
        *x = -x0;
        return ZERO_POINT_BEFORE_LEFT;
    }
    if (x0 > l_A + kEdgeTolerance) {
        *x = x0 - l_A;
        return ZERO_POINT_BEYOND_RIGHT;
    }
    *ratio = l_A > 0.0 ? x0 / l_A : 0.5;
    *x = x0;
    return ZERO_POINT_INSIDE;
}

ChordShearCase shear_case(const ChordResults *c) {
    const double V = std::fabs(c->V);
    if (c->a_sb < kNoDesign) return CHORD_SHEAR_NOT_DESIGNED;
    if (c->a_sb < kNeeded) return CHORD_SHEAR_NONE;
    if (V < c->V_Rdc + kShearTolerance) return CHORD_SHEAR_WITHOUT;
    if (V <= c->V_Rdmax + kShearTolerance) return CHORD_SHEAR_STRUTS;
    return CHORD_SHEAR_BEYOND;
}

const char *shear_clause(ChordShearCase shear) {
    switch (shear) {
        case CHORD_SHEAR_WITHOUT: return "EN 1992-1-1 6.2.2 (1)";
        case CHORD_SHEAR_STRUTS: return "EN 1992-1-1 6.2.3 (3)";
        case CHORD_SHEAR_BEYOND: return "EN 1992-1-1 6.2.3 (3), (6.9)";
        default: return "";
    }
}

ChordFindings chord_findings(const OpeningModel *m, const ChordSection *cs, bool upper,
                             const OpeningChordResult &result, int detail) {
    const ChordResults *c = upper ? &cs->upper : &cs->lower;
    ChordFindings k{};
    k.zero_point = ZERO_POINT_NOT_SHOWN;
    const int place = Opening_Method_Rules(cs->method)->zero_point;
    const bool moves = place == ZERO_POINT_MOVED || (place == ZERO_POINT_CHOSEN && cs->zero_point_option);
    if (detail >= 1 && moves && std::fabs(cs->V) > kEdgeTolerance) {
        // The design's zero point where it moves from the middle of the opening, by the engineer's
        // choice or by the method's own rule, measured from the left opening edge; one outside the
        // opening is said to lie there.
        k.zero_point = zero_point_case(cs, &k.zero_ratio, &k.zero_x0);
        k.zero_of_shear = cs->stresses_read != 0;
    }
    k.N = c->N;
    k.V = c->V;
    k.M_l = c->M_l;
    k.M_r = c->M_r;
    k.one_moment = std::fabs(c->M_l + c->M_r) <= kMomentPair;
    k.stresses_shown = m->print.intermediate_results && cs->stresses_read;
    k.N_stresses = upper ? cs->stresses.N_o : cs->stresses.N_u;
    k.M_stresses = upper ? cs->stresses.M_o : cs->stresses.M_u;
    k.A_top = result.A_so;
    k.A_bottom = result.A_su;
    k.layout = c->layout;
    k.bars_designed = !(k.A_top < kNoDesign || k.A_bottom < kNoDesign);
    k.beyond = c->beyond;
    k.bars_needed = k.A_top >= kNeeded || k.A_bottom >= kNeeded;
    k.shear = shear_case(c);
    k.shear_clause = shear_clause(k.shear);
    k.a_sb = c->a_sb;
    k.V_abs = std::fabs(c->V);
    k.V_Rdc = c->V_Rdc;
    k.V_Rdmax = c->V_Rdmax;
    k.minimum_governs = c->shear_mode == 2;
    k.tension = c->tension != 0;
    k.rho_l = c->rho_l;
    k.strut = c->strut;
    k.strut_steepened = c->strut_steepened;
    k.theta = c->theta;
    k.cot_theta = c->theta > 0.0 ? 1.0 / std::tan(c->theta * std::numbers::pi / 180.0) : 0.0;
    k.z = c->z;
    return k;
}

// Chord forces within this of those of the lever rule are that rule's (kN): half the printed digit.
constexpr double kLeverRuleForces = 0.05;

LeverFindings lever_findings(const ChordSection *cs, int detail) {
    LeverFindings l{};
    l.z = cs->lever_z;
    l.a = cs->lever_a;
    l.shown = detail >= 1 && l.z > 0.0;
    if (!l.shown) return l;
    double N_o, N_u;
    Lever_Rule_Forces(cs->N, cs->M * kKNmToKNcm, l.z, l.a, &N_o, &N_u);
    l.lever_rule = std::fabs(N_o - cs->upper.N) < kLeverRuleForces &&
                   std::fabs(N_u - cs->lower.N) < kLeverRuleForces;
    return l;
}

// The plane of the whole section's design whose stresses give the chord forces: its strains at the
// top and the bottom face and its compression zone, and what of its stresses lies in the web across
// the opening, which the chords take by the lever rule.
PlaneFindings plane_findings(const ChordSection *cs) {
    PlaneFindings p{};
    const double e_t = p.eps_top = cs->eps_top, e_b = p.eps_bottom = cs->eps_bottom;
    if (!(std::min(e_t, e_b) < 0.0)) {
        p.zone = ZONE_NONE;
    } else if (!(std::max(e_t, e_b) > 0.0)) {
        p.zone = ZONE_WHOLE;
    } else if (e_t < 0.0) {
        p.zone = ZONE_FROM_TOP;
        p.x = cs->h * e_t / (e_t - e_b);
    } else {
        p.zone = ZONE_FROM_BOTTOM;
        p.x = cs->h * e_b / (e_b - e_t);
    }
    p.plane_factor = cs->plane_factor;
    p.N_web = cs->N - cs->stresses.N_o - cs->stresses.N_u;
    return p;
}

// Steps of the text of one chord: zero point, forces, bars and shear.
void print_zero_point(FILE *f, bool upper, const ChordFindings &k) {
    const char *pre = OliLinePrefix;
    const char *index = upper ? "o" : "u";
    switch (k.zero_point) {
        case ZERO_POINT_BEFORE_LEFT:
            if (k.zero_of_shear) Oli_Printf(f, kShearZeroBeforeLeft, pre, index, k.zero_x0);
            else Oli_Printf(f, kZeroPointBeforeLeft, pre, k.zero_x0);
            break;
        case ZERO_POINT_BEYOND_RIGHT:
            if (k.zero_of_shear) Oli_Printf(f, kShearZeroBeyondRight, pre, index, k.zero_x0);
            else Oli_Printf(f, kZeroPointBeyondRight, pre, k.zero_x0);
            break;
        case ZERO_POINT_INSIDE:
            if (k.zero_of_shear) Oli_Printf(f, kShearZeroInside, pre, index, k.zero_ratio, kDot, k.zero_x0);
            else Oli_Printf(f, kZeroPointInside, pre, k.zero_ratio, kDot, k.zero_x0);
            break;
        default: break;
    }
}

void print_forces(FILE *f, const ChordTexts &t, const ChordFindings &k) {
    const char *pre = OliLinePrefix;
    // A force or moment that rounds to zero at one decimal has no sign to show: a chord force of
    // -0.03 kN (a chord the section's forces leave all but unloaded) reads "0.0 kN", not "-0.0 kN".
    const auto one = [](double x) { return Unsigned_Zero(x, 1); };
    Oli_Printf(f, t.forces, pre, one(k.N), one(k.V));
    if (k.one_moment)
        Oli_Printf(f, t.moment_one, one(std::fabs(k.M_l)));
    else
        Oli_Printf(f, t.moment_pair, one(k.M_l), one(k.M_r));
    Oli_Printf(f, "\n");
    // A chord at f_cd over its whole depth has no moment about its centroid; the sum over its
    // stresses leaves one of the order of the rounding of its force times its depth.
    if (k.stresses_shown)
        Oli_Printf(f, "%sAus den Spannungen im %sgurt: N = %.1lf kN, Gurtmoment um den Gurtschwerpunkt %.1lf kNm\n",
                   pre, t.name, one(k.N_stresses), one(k.M_stresses));
}

// Where the strut angle was chosen between limits (EN 1992-1-1 6.2.3 (2)), what cot θ follows from:
// σ_cd and V_Rd,cc of the national formula (6.7aDE), or the recommended upper limit, each lowered
// over the band of an axial tension towards min cot θ (cot θ = U - |σ_cd|/f_ctm (U - min cot θ),
// min cot θ from |σ_cd| = f_ctm on), and the strut then steepened for V_Rd,max.
void print_strut_limit(FILE *f, bool upper, const ChordFindings &k) {
    const ShearStrutLimit &s = k.strut;
    const char *pre = OliLinePrefix;
    const char *index = upper ? "o" : "u";
    const bool band = s.band > 0.0 && s.upper > s.cot_min;
    const auto sigma = [&] {
        Oli_Printf(f, "%s  ╠╬\\cd╬r = %.2lf N/mm²"_cp, pre, s.sigma_cd);
        if (s.sigma_limited)
            Oli_Printf(f, " (Druck höchstens 0.2%sf╬\\cd╬r)"_cp, kDot);
        else
            Oli_Printf(f, " (A╬\\c╬r = %.1lf cm²)"_cp, s.A_c);
    };
    if (s.rule == SHEAR_STRUT_NATIONAL) {
        Oli_Printf(f, "%sDruckstrebenneigung n. NA-DE (6.7aDE) mit f╬\\cd╬r = %.2lf N/mm²:\n"_cp, pre, s.f_cd);
        sigma();
        Oli_Printf(f, ", V╬\\Rd,cc╬r = %.2lf kN"_cp, s.V_Rd_cc);
        if (s.formula > 0.0) {
            Oli_Printf(f, ",\n%s  cot ░ = (1.2 + 1.4%s╠╬\\cd╬r/f╬\\cd╬r)/(1 - V╬\\Rd,cc╬r/|V╬\\Ed,%s╬r|) = %.2lf"_cp,
                       pre, kDot, index, s.formula);
            if (s.formula > s.cot_max)
                Oli_Printf(f, " > max cot ░ = %.2lf"_cp, s.cot_max);
            else if (s.formula < s.cot_min)
                Oli_Printf(f, " < min cot ░ = %.2lf"_cp, s.cot_min);
        } else {  // the formula sets no limit
            Oli_Printf(f, " ‗ |V╬\\Ed,%s╬r|: max cot ░ = %.2lf"_cp, index, s.cot_max);
        }
    } else if (s.rule == SHEAR_STRUT_RECOMMENDED && (band || k.strut_steepened)) {
        Oli_Printf(f, "%sDruckstrebenneigung: max cot ░ = %.2lf"_cp, pre, s.cot_max);
        if (band) {
            Oli_Printf(f, ",\n");
            sigma();
        }
    } else {
        return;
    }
    if (band) {
        Oli_Printf(f, ",\n%s  Längszug mit f╬\\ctm╬r = %.2lf N/mm²: "_cp, pre, s.f_ctm);
        if (s.band >= 1.0)
            Oli_Printf(f, "|╠╬\\cd╬r| ‗ f╬\\ctm╬r, min cot ░ = %.2lf"_cp, s.cot_min);
        else
            Oli_Printf(f, "cot ░ = %.2lf - |╠╬\\cd╬r|/f╬\\ctm╬r%s(%.2lf - %.2lf) = %.2lf"_cp, s.upper, kDot,
                       s.upper, s.cot_min, s.limit);
    }
    if (k.strut_steepened)
        Oli_Printf(f, ",\n%s  Druckstrebe steiler gestellt, damit V╬\\Rd,mx╬r = |V╬\\Ed,%s╬r|"_cp, pre, index);
    Oli_Printf(f, "\n");
}

// The shear design at the detail levels 1 and 2, after the stirrups are known to be needed (q: the
// unit's square of a slab).
void print_shear_detailed(FILE *f, const ChordTexts &t, bool upper, const ChordFindings &k, int detail,
                          const char *q) {
    const char *pre = OliLinePrefix;
    Oli_Printf(f, "\n");
    Oli_Printf(f, "%sTragfähigkeit ohne Schubbewehrung V╬\\Rdc╬r = %.2lf kN, "_cp, pre, k.V_Rdc);
    Oli_Printf(f, "max. Tragfähigkeit der Druckstrebe V╬\\Rd,mx╬r = %.2lf kN\n"_cp, k.V_Rdmax);
    if (k.shear == CHORD_SHEAR_STRUTS && !k.minimum_governs) print_strut_limit(f, upper, k);
    if (k.shear == CHORD_SHEAR_WITHOUT) {
        Oli_Printf(f, t.V_below, pre, Oli_Sign_Le(float(k.V_abs), float(k.V_Rdc)));
        Oli_Printf(f, kArrow);
        Oli_Printf(f, k.minimum_governs ? "Mindestbewehrung: " : t.shear_intro);
    } else if (k.shear == CHORD_SHEAR_STRUTS) {
        Oli_Printf(f, t.V_between, pre, Oli_Sign_Ge(float(k.V_abs), float(k.V_Rdmax)));
        if (detail == 1) {
            // The strut and the lever arm the stirrups follow from, a_sb = V_Ed/(z f_ywd cot θ), so
            // that the list can be retraced; where the minimum governs the truss does not.
            if (!k.minimum_governs) {
                Oli_Printf(f, ", cot ░ = %.2lf"_cp, k.cot_theta);
                Oli_Printf(f, ",\n%s  innerer Hebelarm z = %.1lf cm", pre, k.z);
            }
            Oli_Printf(f, upper ? t.to_colon : t.to_stirrups);
        } else {
            Oli_Printf(f, ", ");
            if (!k.tension)
                Oli_Printf(f, "Längsbewehrungsgrad ╦╬\\l╬r = %.3lf %%: "_cp, k.rho_l);
            else
                Oli_Printf(f, "Querschnitt überzogen: "_cp);
            Oli_Printf(f, "Druckstrebenwinkel ░ = %.2lf°"_cp, k.theta);
            if (k.minimum_governs) {
                Oli_Printf(f, " (nicht maßgebend)\n%sMindestbewehrung: "_cp, pre);
            } else {
                Oli_Printf(f, " (cot ░ = %.2lf)"_cp, k.cot_theta);
                Oli_Printf(f, ",\n%s  innerer Hebelarm z = %.1lf cm", pre, k.z);
                Oli_Printf(f, t.to_stirrups);
            }
        }
    } else {
        Oli_Printf(f, t.V_beyond, pre);
        Oli_Printf(f, kArrow);
        Oli_Error_Line(f, "Traglast überschritten"_cp);
        return;
    }
    Oli_Printf(f, t.stirrups, k.a_sb, q);
}

}  // namespace

int Chord_Beyond_Decimals(double steel, double limit) {
    int d = 2;
    for (double scale = 100.0; d < 6 && !(std::round(steel * scale) > std::round(limit * scale));
         scale *= 10.0)
        ++d;
    return d;
}

namespace {

// A chord refused for bars beyond the largest reinforcement: the comparison that refuses the least
// steel any layout of its ends needs, and which layout that is, in place of the bars, which are no
// design (u: "/m" of a slab).
void print_beyond_max(FILE *f, const ChordTexts &t, const ChordSteelBeyond &b, const char *u) {
    char line[320];
    const double steel = Chord_Limit_Measure(b.both_layers, b.A_top, b.A_bottom);
    const int d = Chord_Beyond_Decimals(steel, b.A_max);
    const char *text = b.both_layers ? t.beyond_both : b.A_top >= b.A_bottom ? t.beyond_top : t.beyond_bottom;
    const int n = std::snprintf(line, sizeof line, text, d, steel, u, b.ratio, d, b.A_max, u);
    if (n > 0 && static_cast<size_t>(n) < sizeof line)
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "%s", layout_note(b.layout));
    Oli_Error_Line(f, line);
}

void print_chord(FILE *f, const ChordTexts &t, bool upper, const OpeningModel *m, const ChordFindings &k,
                 int detail) {
    const char *pre = OliLinePrefix;
    const bool slab = m->section_type == SECTION_SLAB;
    const char *u = slab ? "/m" : "";
    const char *q = slab ? "²"_cp : "";
    Oli_Printf(f, t.heading, pre);
    print_zero_point(f, upper, k);
    if (detail >= 1) print_forces(f, t, k);

    if (!k.bars_designed) {
        if (k.beyond.A_max > 0.0)
            print_beyond_max(f, t, k.beyond, u);
        else
            Oli_Error_Line(f, "Bewehrung nicht ermittelbar");
        return;  // no shear text without bars
    }
    if (k.bars_needed) {
        Oli_Printf(f, t.bars, pre, k.A_top, u, k.A_bottom, u);
        if (*layout_note(k.layout)) Oli_Printf(f, "%s", layout_note(k.layout));
    } else
        Oli_Printf(f, t.bars_none, pre);
    Oli_Printf(f, "\n");

    Oli_Printf(f, "%s", pre);
    if (detail >= 1) Oli_Printf(f, "Schubbemessung: ");
    switch (k.shear) {
        case CHORD_SHEAR_NOT_DESIGNED: Oli_Error_Line(f, "Schubbewehrung nicht ermittelbar"); return;
        case CHORD_SHEAR_NONE: Oli_Printf(f, t.shear_none); return;
        default: break;
    }
    if (detail <= 0) {
        if (k.shear == CHORD_SHEAR_BEYOND) {
            Oli_Printf(f, "Schubbemessung: ");
            Oli_Error_Line(f, "Traglast überschritten"_cp);
            return;
        }
        // the upper chord introduces stirrups for a load above V_Rdc without a colon
        Oli_Printf(f, (upper && k.shear == CHORD_SHEAR_STRUTS) ? t.shear_intro : t.shear_colon);
        Oli_Printf(f, t.stirrups, k.a_sb, q);
        return;
    }
    print_shear_detailed(f, t, upper, k, detail, q);
}

bool prints_alike(const char *format, double a, double b) {
    char x[64], y[64];
    std::snprintf(x, sizeof x, format, a);
    std::snprintf(y, sizeof y, format, b);
    return std::strcmp(x, y) == 0;
}

// "A╬\s<index>╬r" of each group joined by sep: "A╬\s1╬r+A╬\s2╬r", "A╬\s,l╬r = A╬\s,r╬r".
std::string hanger_symbols(const HangerGroup groups[HANGER_GROUP_COUNT], const char *sep) {
    std::string out;
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g)
        out += std::string(g > 0 ? sep : "") + "A╬\\s"_cp + groups[g].kind->index + "╬r"_cp;
    return out;
}

// Groups that all stand beside both edges of the opening: each edge carries their sum, A_s,l = A_s,r
// = A_s1 + A_s2, and each group has a line of its own with what it carries.
void print_groups_beside_both_edges(FILE *f, const CombinationFindings &k, int detail) {
    const char *pre = OliLinePrefix;
    const HangerGroup *groups = k.hangers;
    Oli_Printf(f, "A╬\\s,l╬r = A╬\\s,r╬r"_cp);
    if (detail < 1) {
        Oli_Printf(f, " = %.2f cm²"_cp, k.hangers_sum);
        return;
    }
    Oli_Printf(f, " = %s", hanger_symbols(groups, "+").c_str());
    Oli_Printf(f, " = %.2f cm²"_cp, k.hangers_sum);
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
        const HangerGroup &h = groups[g];
        Oli_Printf(f, "\n");
        Oli_Printf(f, "%s  %s: T╬\\v%s╬r = %.1lf kN  ê  A╬\\s%s╬r = %.2f cm²"_cp, pre, h.kind->label,
                   h.kind->index, h.T, h.kind->index, h.A);
        if (h.w > 0.001) Oli_Printf(f, ", Verteilbreite %.1lf cm", h.w);
    }
}

// A group beside each edge: one value for all when they print alike, else each with its own.
void print_groups_by_side(FILE *f, const HangerGroup groups[HANGER_GROUP_COUNT], int detail) {
    // One line for all only when all print alike: two areas within 0.01 cm² of each other may
    // still round apart (0.434 and 0.437), and the merged line would show the smaller one for the
    // side that needs more.
    bool alike = true;
    for (int g = 1; g < HANGER_GROUP_COUNT; ++g)
        alike = alike && prints_alike("%.2f", groups[0].A, groups[g].A) &&
                (detail < 1 || prints_alike("%.1lf", groups[0].T, groups[g].T));
    if (alike) {
        if (detail >= 1) Oli_Printf(f, "T╬\\v╬r = %.1lf kN  ê  "_cp, groups[0].T);
        Oli_Printf(f, "%s = %.2f cm²"_cp, hanger_symbols(groups, " = ").c_str(), groups[0].A);
    } else {
        for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
            const HangerGroup &h = groups[g];
            if (g > 0) Oli_Printf(f, ", ");
            if (detail >= 1) Oli_Printf(f, "T╬\\v%s╬r = %.1lf kN  ê  "_cp, h.kind->index, h.T);
            Oli_Printf(f, "A╬\\s%s╬r = %.2f cm²"_cp, h.kind->index, h.A);
        }
    }
    // the groups beside the two edges are spread over one width
    if (groups[0].w > 0.001) Oli_Printf(f, ", Verteilbreite %.1lf cm", groups[0].w);
}

void print_hangers(FILE *f, const CombinationFindings &k, int detail) {
    Oli_Printf(f, "%s╬_Aufhängebewehrung:╬r "_cp, OliLinePrefix);
    if (!k.hangers_designed) {  // no design: never a sum of marks as an area
        Oli_Error_Line(f, "Bewehrung nicht ermittelbar");
        return;
    }
    if (k.hangers_beside_both_edges)
        print_groups_beside_both_edges(f, k, detail);
    else
        print_groups_by_side(f, k.hangers, detail);
    Oli_Printf(f, "\n");
}

void print_plane(FILE *f, const PlaneFindings &p) {
    const char *pre = OliLinePrefix;
    Oli_Printf(f, "%sDehnungsebene im Mittelschnitt: %s╬\\o╬r = %.2lf %s, %s╬\\u╬r = %.2lf %s"_cp, pre, kEps,
               p.eps_top, kPerMille, kEps, p.eps_bottom, kPerMille);
    switch (p.zone) {
        case ZONE_NONE: Oli_Printf(f, ", keine Druckzone"); break;
        case ZONE_WHOLE: Oli_Printf(f, ", Querschnitt vollständig überdrückt"_cp); break;
        case ZONE_FROM_TOP: Oli_Printf(f, ", Druckzone x = %.1lf cm vom oberen Rand", p.x); break;
        case ZONE_FROM_BOTTOM: Oli_Printf(f, ", Druckzone x = %.1lf cm vom unteren Rand", p.x); break;
    }
    if (p.plane_factor > 1.0005)
        Oli_Printf(f, ", Spannungen durch %.3lf geteilt", p.plane_factor);
    Oli_Printf(f, "\n");
    if (std::fabs(p.N_web) >= 0.05)
        Oli_Printf(f, "%sSpannungen im Bereich der Öffnung: N = %.1lf kN, nach dem Hebelgesetz auf die Gurtschwerpunkte verteilt\n"_cp,
                   pre, p.N_web);
}

// What the chord forces follow from: the lever rule at z and a, or the stresses of the whole
// section in the chords.
void print_lever(FILE *f, const LeverFindings &l) {
    const char *pre = OliLinePrefix;
    if (l.lever_rule)
        Oli_Printf(f, "%sGurtkräfte N╬\\Ed,o╬r = ((z - a)%sN╬\\Ed╬r - M╬\\Ed╬r)/z, N╬\\Ed,u╬r = (M╬\\Ed╬r + a%sN╬\\Ed╬r)/z"_cp,
                   pre, kDot, kDot);
    else
        Oli_Printf(f, "%sGurtkräfte aus den Spannungen des Gesamtquerschnitts in den Gurten"_cp, pre);
    Oli_Printf(f, ",\n%s  Hebelarm z = %.2lf cm, Abstand der Obergurtkraft über dem Schwerpunkt a = %.2lf cm\n"_cp,
               pre, l.z, l.a);
}

// The stiffnesses the share of V was found from, with the compression chord's share first: k I of
// the chords, k = 1 for their gross stiffnesses.
void print_share_stiffnesses(FILE *f, const CombinationFindings &k) {
    const char *pre = OliLinePrefix;
    const char *own = k.share_upper ? "o" : "u";
    if (k.share_source == CHORD_SHARE_EFFECTIVE) {
        Oli_Printf(f, "%s  = k╬\\%s╬r%sI╬\\%s╬r/(k╬\\o╬r%sI╬\\o╬r + k╬\\u╬r%sI╬\\u╬r) aus den effektiven Gurtsteifigkeiten\n"_cp,
                   pre, own, kDot, own, kDot, kDot);
        Oli_Printf(f, "%s  mit k╬\\o╬r = %.3lf, I╬\\o╬r = %.0lf cm╬/4╬r, k╬\\u╬r = %.3lf, I╬\\u╬r = %.0lf cm╬/4╬r\n"_cp, pre,
                   k.share_k_o, k.share_I_o, k.share_k_u, k.share_I_u);
    } else if (k.share_source == CHORD_SHARE_GROSS) {
        Oli_Printf(f, "%s  = I╬\\%s╬r/(I╬\\o╬r + I╬\\u╬r) aus den Brutto-Gurtsteifigkeiten "
                      "I╬\\o╬r = %.0lf cm╬/4╬r, I╬\\u╬r = %.0lf cm╬/4╬r\n"_cp,
                   pre, own, k.share_I_o, k.share_I_u);
    }
}

// The terms of the hanger forces: each edge hangs up the shear of the chord that ends there by its
// factor k = 0.1 l/d + l/(3 e) + 1, with the shares of the normal force and the moment; the area is
// the force over f_yd.
void print_hanger_terms(FILE *f, const HangerTerms &t, double V) {
    const char *pre = OliLinePrefix;
    const char *left = V < 0.0 ? "o" : "u", *right = V < 0.0 ? "u" : "o";
    Oli_Printf(f, "%s  ", pre);
    if (std::fabs(V) > 0.001)
        Oli_Printf(f, "T╬\\v,l╬r = |V╬\\Ed,%s╬r|%sk╬\\%s╬r + T╬\\N╬r + T╬\\M╬r, T╬\\v,r╬r = |V╬\\Ed,%s╬r|%sk╬\\%s╬r + T╬\\N╬r + T╬\\M╬r"_cp,
                   left, kDot, left, right, kDot, right);
    else
        Oli_Printf(f, "T╬\\v,l╬r = T╬\\v,r╬r = T╬\\N╬r + T╬\\M╬r"_cp);
    Oli_Printf(f, ", A╬\\s╬r = T╬\\v╬r/f╬\\yd╬r\n"_cp);
    Oli_Printf(f, "%s  mit T╬\\N╬r = %.1lf kN, T╬\\M╬r = %.1lf kN, k = 0.1%sl/d + l/(3%se) + 1, l = %.1lf cm, d = %.1lf cm:\n"_cp,
               pre, t.T_N, t.T_M, kDot, kDot, t.l, t.d);
    Oli_Printf(f, "%s  k╬\\o╬r = %.3lf (e╬\\o╬r = %.1lf cm), k╬\\u╬r = %.3lf (e╬\\u╬r = %.1lf cm)\n"_cp, pre, t.k_o, t.e_o,
               t.k_u, t.e_u);
}

void print_combination(FILE *f, const OpeningModel *m, const CombinationFindings &k, double N, double M,
                       double V, int detail) {
    const char *pre = OliLinePrefix;
    const double tab = 2.0;
    Oli_Set_Tabs(2, nullptr, &tab, 1);
    Oli_Printf(f,
               "%sBemessungsgrößen im Mittelschnitt: N╬\\Ed╬r = %.2lf kN, M╬\\Ed╬r = %.2lf kNm, V╬\\Ed╬r = %.2lf kN\n"_cp,
               pre, N, M, V);
    if (k.lever.shown) print_lever(f, k.lever);
    if (k.share_shown) {
        const char *chord = k.share_upper ? "Ober" : "Unter";
        if (k.share_chord_compressed)
            Oli_Printf(f, "%sQuerkraftverteilung: %.1lf%% der Querkraft wirken im Druckgurt (= %sgurt)\n",
                       pre, k.share_percent, chord);
        else  // the chord the moment compresses is stretched: not called the compression chord
            Oli_Printf(f, "%sQuerkraftverteilung: %.1lf%% der Querkraft wirken im %sgurt\n", pre,
                       k.share_percent, chord);
        print_share_stiffnesses(f, k);
    }
    if (k.plane.shown) print_plane(f, k.plane);
    print_chord(f, kUpperTexts, true, m, k.chord[CHORD_UPPER], detail);
    print_chord(f, kLowerTexts, false, m, k.chord[CHORD_LOWER], detail);
    print_hangers(f, k, detail);
    if (k.hanger_terms.computed && k.hangers_designed) print_hanger_terms(f, k.hanger_terms, V);
}

}  // namespace

CombinationFindings Combination_Findings(const OpeningModel *model, int index, const CombinationDesign *lc,
                                         int detail) {
    CombinationFindings k{};
    if (model == nullptr || lc == nullptr || lc->status != OPENING_LC_DESIGNED) return k;
    const ChordSection *cs = &lc->chord;
    // the share is the compression chord's, given or from the stiffnesses
    k.share_shown = detail >= 1 && cs->share > 0.0001;
    k.share_upper = Chord_Upper_Compressed(cs);
    k.share_percent = 100.0 * cs->share;
    k.share_chord_compressed = (k.share_upper ? cs->upper.N : cs->lower.N) < 0.0;
    k.share_source = cs->share_source;
    k.share_k_o = cs->share_k_o;
    k.share_k_u = cs->share_k_u;
    k.share_I_o = cs->share_I_o;
    k.share_I_u = cs->share_I_u;
    k.lever = lever_findings(cs, detail);
    if (detail >= 1) k.hanger_terms = cs->hanger_terms;
    k.plane = plane_findings(cs);
    k.plane.shown = detail >= 1 && model->print.intermediate_results && cs->stresses_read;
    const OpeningResult &r = model->results[index];
    k.chord[CHORD_UPPER] = chord_findings(model, cs, true, r.chord[CHORD_UPPER], detail);
    k.chord[CHORD_LOWER] = chord_findings(model, cs, false, r.chord[CHORD_LOWER], detail);
    Chord_Hanger_Groups(cs, k.hangers);
    k.hangers_designed = true;
    for (const HangerGroup &h : k.hangers) k.hangers_designed = k.hangers_designed && !(h.A < kNoDesign);
    const HangerGroupKind *kinds = Opening_Method_Rules(cs->method)->hanger_groups;
    k.hangers_beside_both_edges = Hanger_Groups_Beside_Both_Edges(kinds);
    k.hangers_sum = k.hangers[0].A + k.hangers[1].A;
    return k;
}

void Print_Prepared_LC(const OpeningModel *model, const CombinationDesign *lc,
                       const CombinationFindings &findings, FILE *stream, int detail) {
    if (stream == nullptr) return;
    if (lc->status == OPENING_LC_MATERIAL_ERROR) Oli_Error_Line(stream, "Fehler bei den Materialdaten");
    if (lc->status != OPENING_LC_DESIGNED) return;
    const ChordSection *cs = &lc->chord;
    if (const char *hint = Opening_Method_Rules(model->method)->hint) Oli_Hint_Line(stream, hint);
    if (cs->warnings & kChordWarnNearSupport)
        Oli_Hint_Line(stream, "Aussparung auflagernah (|M/V| < 1 m): Verfahren ggf. nicht geeignet");
    if (cs->warnings & kChordWarnSmallOpening)
        Oli_Error_Line(stream, "kleine Öffnung: Verfahren ggf. nicht anwendbar"_cp);
    print_combination(stream, model, findings, lc->N, lc->M, lc->V, detail);
}
