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
};

const char *const kDot = "╬/.╬r"_cp;  // raised multiplication dot
const char *const kArrow = " ê "_cp;

// Steps of the text of one chord: zero point, forces, bars and shear.
void print_chord(FILE *f, const ChordTexts &t, bool upper, const OpeningModel *m,
                 const ChordSection *cs, const ChordResults *c, double A_top, double A_bottom,
                 int detail) {
    const char *pre = OliLinePrefix;
    const bool slab = m->section_type == SECTION_SLAB;
    const char *u = slab ? "/m" : "";
    const char *q = slab ? "²"_cp : "";
    Oli_Printf(f, t.heading, pre);

    if (detail >= 1 && Opening_Method_Rules(cs->method)->zero_point == ZERO_POINT_CHOSEN &&
        cs->zero_point_option && std::fabs(cs->V) > 0.001) {
        // The design's zero point, measured from the left opening edge; one outside the opening
        // is said to lie there.
        const double x0 = cs->zero_point, l_A = cs->l_A;
        const char *index = upper ? "o" : "u";
        if (cs->stresses_read) {
            if (x0 < -0.001)
                Oli_Printf(f, kShearZeroBeforeLeft, pre, index, -x0);
            else if (x0 > l_A + 0.001)
                Oli_Printf(f, kShearZeroBeyondRight, pre, index, x0 - l_A);
            else
                Oli_Printf(f, kShearZeroInside, pre, index, l_A > 0.0 ? x0 / l_A : 0.5, kDot, x0);
        } else if (x0 < -0.001) {
            Oli_Printf(f, kZeroPointBeforeLeft, pre, -x0);
        } else if (x0 > l_A + 0.001) {
            Oli_Printf(f, kZeroPointBeyondRight, pre, x0 - l_A);
        } else {
            Oli_Printf(f, kZeroPointInside, pre, l_A > 0.0 ? x0 / l_A : 0.5, kDot, x0);
        }
    }
    if (detail >= 1) {
        Oli_Printf(f, t.forces, pre, c->N, c->V);
        if (std::fabs(c->M_l + c->M_r) <= 0.01)
            Oli_Printf(f, t.moment_one, std::fabs(c->M_l));
        else
            Oli_Printf(f, t.moment_pair, c->M_l, c->M_r);
        Oli_Printf(f, "\n");
        if (m->print.intermediate_results && cs->stresses_read) {
            // A chord at f_cd over its whole depth has no moment about its centroid; the sum over
            // its stresses leaves one of the order of the rounding of its force times its depth.
            // Printed as it stands it read "-0.0 kNm", a sign where there is no moment.
            const double M_chord = upper ? cs->stresses.M_o : cs->stresses.M_u;
            Oli_Printf(f, "%sAus den Spannungen im %sgurt: N = %.1lf kN, Gurtmoment um den Gurtschwerpunkt %.1lf kNm\n",
                       pre, t.name, upper ? cs->stresses.N_o : cs->stresses.N_u,
                       std::fabs(M_chord) < 0.05 ? 0.0 : M_chord);
        }
    }

    if (A_top < -0.1 || A_bottom < -0.1) {
        Oli_Error_Line(f, "Bewehrung nicht ermittelbar");
        return;  // no shear text without bars
    }
    if (A_top >= 0.01 || A_bottom >= 0.01)
        Oli_Printf(f, t.bars, pre, A_top, u, A_bottom, u);
    else
        Oli_Printf(f, t.bars_none, pre);
    Oli_Printf(f, "\n");

    Oli_Printf(f, "%s", pre);
    if (detail >= 1) Oli_Printf(f, "Schubbemessung: ");
    const double a = c->a_sb, V = std::fabs(c->V), V_Rdc = c->V_Rdc, V_Rdmax = c->V_Rdmax;
    if (a < -0.1) {
        Oli_Error_Line(f, "Schubbewehrung nicht ermittelbar");
        return;
    }
    if (a < 0.01) {
        Oli_Printf(f, t.shear_none);
        return;
    }
    if (detail <= 0) {
        if (V >= V_Rdc + 0.001 && V > V_Rdmax + 0.001) {
            Oli_Printf(f, "Schubbemessung: ");
            Oli_Error_Line(f, "Traglast überschritten"_cp);
            return;
        }
        // the upper chord introduces stirrups for a load above V_Rdc without a colon
        Oli_Printf(f, (upper && V >= V_Rdc + 0.001) ? t.shear_intro : t.shear_colon);
        Oli_Printf(f, t.stirrups, a, q);
        return;
    }
    Oli_Printf(f, "\n");
    Oli_Printf(f, "%sTragfähigkeit ohne Schubbewehrung V╬\\Rdc╬r = %.2lf kN, "_cp, pre, V_Rdc);
    Oli_Printf(f, "max. Tragfähigkeit der Druckstrebe V╬\\Rd,mx╬r = %.2lf kN\n"_cp, V_Rdmax);
    if (V < V_Rdc + 0.001) {
        Oli_Printf(f, t.V_below, pre, Oli_Sign_Le(float(V), float(V_Rdc)));
        Oli_Printf(f, kArrow);
        if (c->shear_mode == 2)
            Oli_Printf(f, "Mindestbewehrung: ");
        else
            Oli_Printf(f, t.shear_intro);
    } else if (V <= V_Rdmax + 0.001) {
        Oli_Printf(f, t.V_between, pre, Oli_Sign_Ge(float(V), float(V_Rdmax)));
        if (detail == 1) {
            Oli_Printf(f, upper ? t.to_colon : t.to_stirrups);
        } else {
            Oli_Printf(f, ", ");
            if (c->tension == 0)
                Oli_Printf(f, "Längsbewehrungsgrad ╦╬\\l╬r = %.3lf %%: "_cp, c->rho_l);
            else
                Oli_Printf(f, "Querschnitt überzogen: "_cp);
            Oli_Printf(f, "Druckstrebenwinkel ░ = %.2lf°"_cp, c->theta);
            if (c->shear_mode == 2) {
                Oli_Printf(f, " (nicht maßgebend)\n%sMindestbewehrung: "_cp, pre);
            } else {
                const double cot = c->theta > 0.0 ? 1.0 / std::tan(c->theta * std::numbers::pi / 180.0) : 0.0;
                Oli_Printf(f, " (cot ░ = %.2lf)"_cp, cot);
                Oli_Printf(f, ",\n%s  innerer Hebelarm z = %.1lf cm", pre, c->z);
                Oli_Printf(f, t.to_stirrups);
            }
        }
    } else {
        Oli_Printf(f, t.V_beyond, pre);
        Oli_Printf(f, kArrow);
        Oli_Error_Line(f, "Traglast überschritten"_cp);
        return;
    }
    Oli_Printf(f, t.stirrups, a, q);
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
void print_groups_beside_both_edges(FILE *f, const HangerGroup groups[HANGER_GROUP_COUNT], int detail) {
    const char *pre = OliLinePrefix;
    const double sum = groups[0].A + groups[1].A;
    Oli_Printf(f, "A╬\\s,l╬r = A╬\\s,r╬r"_cp);
    if (detail < 1) {
        Oli_Printf(f, " = %.2f cm²"_cp, sum);
        return;
    }
    Oli_Printf(f, " = %s", hanger_symbols(groups, "+").c_str());
    Oli_Printf(f, " = %.2f cm²"_cp, sum);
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

void print_hangers(FILE *f, const ChordSection *cs, int detail) {
    HangerGroup groups[HANGER_GROUP_COUNT];
    Chord_Hanger_Groups(cs, groups);
    Oli_Printf(f, "%s╬_Aufhängebewehrung:╬r "_cp, OliLinePrefix);
    for (const HangerGroup &h : groups) {
        if (h.A < -0.1) {  // no design: never a sum of marks as an area
            Oli_Error_Line(f, "Bewehrung nicht ermittelbar");
            return;
        }
    }
    if (Hanger_Groups_Beside_Both_Edges(Opening_Method_Rules(cs->method)->hanger_groups))
        print_groups_beside_both_edges(f, groups, detail);
    else
        print_groups_by_side(f, groups, detail);
    Oli_Printf(f, "\n");
}

// The plane of the whole section's design whose stresses give the chord forces: its strains at the
// top and the bottom face and its compression zone, and what of its stresses lies in the web across
// the opening, which the chords take by the lever rule.
void print_plane(FILE *f, const ChordSection *cs) {
    const char *pre = OliLinePrefix;
    const double e_t = cs->eps_top, e_b = cs->eps_bottom;
    Oli_Printf(f, "%sDehnungsebene im Mittelschnitt: %s╬\\o╬r = %.2lf %s, %s╬\\u╬r = %.2lf %s"_cp, pre, kEps,
               e_t, kPerMille, kEps, e_b, kPerMille);
    if (!(std::min(e_t, e_b) < 0.0))
        Oli_Printf(f, ", keine Druckzone");
    else if (!(std::max(e_t, e_b) > 0.0))
        Oli_Printf(f, ", Querschnitt vollständig überdrückt"_cp);
    else if (e_t < 0.0)
        Oli_Printf(f, ", Druckzone x = %.1lf cm vom oberen Rand", cs->h * e_t / (e_t - e_b));
    else
        Oli_Printf(f, ", Druckzone x = %.1lf cm vom unteren Rand", cs->h * e_b / (e_b - e_t));
    if (cs->plane_factor > 1.0005)
        Oli_Printf(f, ", Spannungen durch %.3lf geteilt", cs->plane_factor);
    Oli_Printf(f, "\n");
    const double N_web = cs->N - cs->stresses.N_o - cs->stresses.N_u;
    if (std::fabs(N_web) >= 0.05)
        Oli_Printf(f, "%sSpannungen im Bereich der Öffnung: N = %.1lf kN, nach dem Hebelgesetz auf die Gurtschwerpunkte verteilt\n"_cp,
                   pre, N_web);
}

void print_combination(FILE *f, const OpeningModel *m, const ChordSection *cs,
                       const OpeningResult *r, double N, double M, double V, int detail) {
    const char *pre = OliLinePrefix;
    const double tab = 2.0;
    Oli_Set_Tabs(2, nullptr, &tab, 1);
    Oli_Printf(f,
               "%sBemessungsgrößen im Mittelschnitt: N╬\\Ed╬r = %.2lf kN, M╬\\Ed╬r = %.2lf kNm, V╬\\Ed╬r = %.2lf kN\n"_cp,
               pre, N, M, V);
    if (detail >= 1 && cs->share > 0.0001) {
        // the share is the compression chord's, given or from the stiffnesses
        const bool upper_compressed = Chord_Upper_Compressed(cs);
        const double percent = 100.0 * cs->share;
        const char *chord = upper_compressed ? "Ober" : "Unter";
        if ((upper_compressed ? cs->upper.N : cs->lower.N) < 0.0)
            Oli_Printf(f, "%sQuerkraftverteilung: %.1lf%% der Querkraft wirken im Druckgurt (= %sgurt)\n",
                       pre, percent, chord);
        else  // the chord the moment compresses is stretched: not called the compression chord
            Oli_Printf(f, "%sQuerkraftverteilung: %.1lf%% der Querkraft wirken im %sgurt\n", pre,
                       percent, chord);
    }
    if (detail >= 1 && m->print.intermediate_results && cs->stresses_read) print_plane(f, cs);
    const OpeningChordResult &o = r->chord[CHORD_UPPER], &u = r->chord[CHORD_LOWER];
    print_chord(f, kUpperTexts, true, m, cs, &cs->upper, o.A_so, o.A_su, detail);
    print_chord(f, kLowerTexts, false, m, cs, &cs->lower, u.A_so, u.A_su, detail);
    print_hangers(f, cs, detail);
}

}  // namespace

void Print_Prepared_LC(const OpeningModel *model, int index, const CombinationDesign *lc, FILE *stream,
                       int detail) {
    if (stream == nullptr) return;
    if (lc->status == OPENING_LC_MATERIAL_ERROR) Oli_Error_Line(stream, "Fehler bei den Materialdaten");
    if (lc->status != OPENING_LC_DESIGNED) return;
    const ChordSection *cs = &lc->chord;
    if (const char *hint = Opening_Method_Rules(model->method)->hint) Oli_Hint_Line(stream, hint);
    if (cs->warnings & kChordWarnNearSupport)
        Oli_Hint_Line(stream, "Aussparung auflagernah (|M/V| < 1 m): Verfahren ggf. nicht geeignet");
    if (cs->warnings & kChordWarnSmallOpening)
        Oli_Error_Line(stream, "kleine Öffnung: Verfahren ggf. nicht anwendbar"_cp);
    print_combination(stream, model, cs, &model->results[index], lc->N, lc->M, lc->V, detail);
}
