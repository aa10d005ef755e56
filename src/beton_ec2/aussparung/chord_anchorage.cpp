// Anchorage lengths of the chord bars beside the opening: the bar position and bond conditions of
// the bottom bars of the upper chord and the top bars of the lower chord, the anchorage length of
// EN 1992-1-1 8.4.4 for the required and provided area, its shift by the distance of the chord's
// bar layers (the strut of the chord reaches the bars only at that distance) and by the hanger
// stirrups, and the derivation in the print list.
#include "beton_ec2/aussparung/chord_anchorage.h"

#include <algorithm>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/model.h"
#include "material/bar_diameters.h"
#include "mechanics/anchorage.h"
#include "printlist/oli_writer.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

namespace {

const char *const kDot = "╬/.╬r"_cp;  // raised multiplication dot

// Diameter (cm) of the stirrups of a chord that has stirrups, else 0.
double stirrup_diameter(const ChosenReinforcement &r, int chord) {
    if (r.stirrup_spacing[chord] > 0.01 && r.chord[chord].stirrup_legs > 0)
        return Bar_Diameter_cm(r.chord[chord].stirrup_size, 0.0);
    return 0.0;
}

// Diameter (cm) of the hanger bars of a side that has them, else 0.
double hanger_diameter(const ChosenReinforcement &r, int side) {
    if (r.hanger_legs[side] > 0 && r.hanger_count[side] > 0 && r.hanger_spacing[side] > 0.01)
        return Bar_Diameter_cm(r.hanger_size[side], 0.0);
    return 0.0;
}

// The anchorage begins behind the hanger group of that side: side cover, half the group's width
// and half a hanger bar.
double hanger_term(const ChosenReinforcement &r, int side, double d_h) {
    if (d_h <= 0.1) return 0.0;
    return r.c_vr + (r.hanger_count[side] - 1) * r.hanger_spacing[side] / 2.0 + d_h / 2.0;
}

struct ChordAnchorage {
    double l_b;      // anchorage length of the bars, -1 when it cannot be computed
    double delta_d;  // distance of the chord's bar layers, cm
    double left, right;
};

// One chord: upper (the bottom bars of the upper chord) or lower (the top bars of the lower chord).
ChordAnchorage chord_anchorage(const OpeningModel *m, bool upper, double d_s, double d_bl,
                               double d_br, FILE *stream) {
    const ChosenReinforcement &r = m->reinf;
    const int chord = upper ? CHORD_UPPER : CHORD_LOWER;
    const int face = upper ? FACE_BOTTOM : FACE_TOP;
    const double h = m->h;
    const double e = upper ? m->e_o : m->e_u;
    const double d = Bar_Diameter_cm(r.chord[chord].bar_size[face][0], 0.0);

    // pos[0]: concrete below the bar, pos[1]: above it
    double pos[2];
    if (r.bond_conditions == 0) {
        const double a = (h - e) + r.c_vi + d_s + d / 2.0;  // from the far edge of the section
        pos[0] = upper ? a : h - a;
        pos[1] = upper ? h - a : a;
    } else if (r.bond_conditions == 1) {  // always good
        pos[0] = 0.0;
        pos[1] = h;
    } else {  // always poor
        pos[0] = h;
        pos[1] = 0.0;
    }
    const int steel_type = upper ? m->steel_type_top : m->steel_type_bottom;
    const double fyk = upper ? m->fyk_top : m->fyk_bottom;
    const double A_req = upper ? m->envelope[ENV_A_SU_O] : m->envelope[ENV_A_SO_U];
    const double A_prov = m->provided[chord].bars[face];
    int flags = 0;
    double lb_rqd = 0.0, lb_min = 0.0;
    ChordAnchorage c;
    c.l_b = Anchorage_Length(m->design_code, Steel_Class_Table_Index(steel_type), fyk, m->gamma_s,
                             Concrete_Class_Table_Index(m->concrete_class, nullptr, m->density),
                             m->fck, m->density, m->fctm, m->gamma_c, pos, d, A_req, A_prov, 1.0,
                             10.0, &lb_rqd, &lb_min, 0, Get_NAD_EC2_Params(), &flags, stream);
    c.delta_d = std::max(
        0.0, e - (m->chosen_axis_distance[chord][FACE_BOTTOM] + m->chosen_axis_distance[chord][FACE_TOP]));
    if (c.l_b < 0.0) {  // no length: never a sum that would look like a small requirement
        c.left = c.right = -1.0;
        return c;
    }
    double l = c.l_b + c.delta_d;
    if (m->strut_angle == 0) l = std::max(l, c.l_b / 2.0 + 2.0 * c.delta_d);  // cot θ = 2
    c.left = Round_To_Tenth(l + d_bl);
    c.right = Round_To_Tenth(l + d_br);
    return c;
}

void print_formula(FILE *f, int strut_angle) {
    if (strut_angle == 0)
        Oli_Printf(f, " = max(l╬\\b╬r+úd,l╬\\b╬r/2+2%súd)"_cp, kDot);
    else
        Oli_Printf(f, " = l╬\\b╬r+úd"_cp);
}

void print_chord(FILE *f, int strut_angle, const ChordAnchorage &c, double d_bl, double d_br,
                 const char *left_label, const char *left_term, const char *right_label) {
    if (c.l_b < 0.0) {
        Oli_Error_Line(f, "Verankerungslänge nicht ermittelbar"_cp);
        return;
    }
    Oli_Printf(f, left_label);
    print_formula(f, strut_angle);
    Oli_Printf(f, left_term, c.left, c.delta_d, d_bl);
    Oli_Printf(f, right_label);
    print_formula(f, strut_angle);
    Oli_Printf(f, "+d╬\\b,r╬r = %.1lf cm, úd = %.1lf cm, d╬\\b,r╬r = %.1lf cm\n"_cp, c.right,
               c.delta_d, d_br);
}

}  // namespace

void Print_Anchorage_Lengths(OpeningModel *model, FILE *stream, int detail) {
    if (!model || !model->choose_reinforcement) return;
    FILE *f = (stream && detail >= 1 && model->print.intermediate_results) ? stream : nullptr;
    const ChosenReinforcement &r = model->reinf;

    const double d_so = stirrup_diameter(r, CHORD_UPPER), d_su = stirrup_diameter(r, CHORD_LOWER);
    const double d_hl = hanger_diameter(r, SIDE_LEFT), d_hr = hanger_diameter(r, SIDE_RIGHT);
    const double d_bl = hanger_term(r, SIDE_LEFT, d_hl);
    // Hangers in two groups (anchorage and transfer) stand as one group at the left
    const double d_br = Opening_Method_Rules(model->method)->hangers_in_two_groups
                            ? d_bl
                            : hanger_term(r, SIDE_RIGHT, d_hr);

    if (f) {
        Oli_Printf(f, "╬HMinimale Verankerungslängen\n"_cp);
        Oli_Printf(f, model->strut_angle == 0 ? "Annahme: Druckstrebenwinkel cot(░) = 2\n"_cp
                                              : "Annahme: Druckstrebenwinkel cot(░) = 1\n"_cp);
        Oli_Printf(f, "╬_Verankerungslänge der Gurtbewehrung oberhalb der Aussparung\n"_cp);
    }
    const ChordAnchorage upper = chord_anchorage(model, true, d_so, d_bl, d_br, f);
    if (f) {
        print_chord(f, model->strut_angle, upper, d_bl, d_br,
                    "Verankerungslänge links der Aussparung: l╬\\b,l╬r"_cp,
                    "+d╬\\bl╬r = %.1lf cm, úd = %.1lf cm, d╬\\b,l╬r = %.1lf cm\n"_cp,
                    "Verankerungslänge rechts der Aussparung: l╬\\b,r╬r"_cp);
        Oli_Printf(f, "╬_Verankerungslänge der Gurtbewehrung unterhalb der Aussparung\n"_cp);
    }
    const ChordAnchorage lower = chord_anchorage(model, false, d_su, d_bl, d_br, f);
    if (f) {
        print_chord(f, model->strut_angle, lower, d_bl, d_br,
                    "Verankerungslänge links der Aussparung: l╬\\b,l╬r"_cp,
                    "+d╬\\b,l╬r = %.1lf cm, úd = %.1lf cm, d╬\\b,l╬r = %.1lf cm\n"_cp,
                    "Verankerungslänge rechts der Aussparung: lvr"_cp);
    }
    model->anchorage_required[CHORD_UPPER][SIDE_LEFT] = upper.left;
    model->anchorage_required[CHORD_UPPER][SIDE_RIGHT] = upper.right;
    model->anchorage_required[CHORD_LOWER][SIDE_LEFT] = lower.left;
    model->anchorage_required[CHORD_LOWER][SIDE_RIGHT] = lower.right;
}
