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

// Diameter (cm) of the hanger bars of a group that has them, else 0.
double hanger_diameter(const ChosenReinforcement &r, int group) {
    if (r.hanger_legs[group] > 0 && r.hanger_count[group] > 0 && r.hanger_spacing[group] > 0.01)
        return Bar_Diameter_cm(r.hanger_size[group], 0.0);
    return 0.0;
}

// The anchorage begins behind a hanger group: side cover, half the group's width and half a
// hanger bar.
double hanger_term(const ChosenReinforcement &r, int group, double d_h) {
    if (d_h <= 0.1) return 0.0;
    return r.c_vr + (r.hanger_count[group] - 1) * r.hanger_spacing[group] / 2.0 + d_h / 2.0;
}

// One chord: upper (the bottom bars of the upper chord) or lower (the top bars of the lower chord),
// with the hanger terms d_b of both sides.
ChordAnchorage chord_anchorage(const OpeningModel *m, int chord, const double d_b[2]) {
    const ChosenReinforcement &r = m->reinf;
    const bool upper = chord == CHORD_UPPER;
    const int face = upper ? FACE_BOTTOM : FACE_TOP;
    const double h = m->h;
    const double e = upper ? m->e_o : m->e_u;
    const double d = Bar_Diameter_cm(r.chord[chord].bar_size[face][0], 0.0);
    const double d_s = stirrup_diameter(r, chord);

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
    ChordAnchorage c;
    c.bars = Anchorage_Length_Design(m->design_code, Steel_Class_Table_Index(steel_type), fyk, m->gamma_s,
                                     Concrete_Class_Table_Index(m->concrete_class, nullptr, m->density),
                                     m->fck, m->density, m->fctm, m->gamma_c, pos, d, A_req, A_prov, 1.0,
                                     10.0, Anchorage_Mode_Length, Get_NAD_EC2_Params());
    c.l_b = c.bars.lb;
    c.delta_d = std::max(
        0.0, e - (m->chosen_axis_distance[chord][FACE_BOTTOM] + m->chosen_axis_distance[chord][FACE_TOP]));
    if (c.l_b < 0.0) {  // no length: never a sum that would look like a small requirement
        c.length[SIDE_LEFT] = c.length[SIDE_RIGHT] = -1.0;
        return c;
    }
    double l = c.l_b + c.delta_d;
    if (m->strut_angle == 0) l = std::max(l, c.l_b / 2.0 + 2.0 * c.delta_d);  // cot θ = 2
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) c.length[side] = Round_To_Tenth(l + d_b[side]);
    return c;
}

// The derivation of one chord in the print list, in the words of that chord's bars.
struct ChordTexts {
    const char *heading;
    const char *left_label, *left_term, *right_label;
};
const ChordTexts kChordTexts[2] = {
    {"╬_Verankerungslänge der Gurtbewehrung oberhalb der Aussparung\n"_cp,
     "Verankerungslänge links der Aussparung: l╬\\b,l╬r"_cp,
     "+d╬\\bl╬r = %.1lf cm, úd = %.1lf cm, d╬\\b,l╬r = %.1lf cm\n"_cp,
     "Verankerungslänge rechts der Aussparung: l╬\\b,r╬r"_cp},
    {"╬_Verankerungslänge der Gurtbewehrung unterhalb der Aussparung\n"_cp,
     "Verankerungslänge links der Aussparung: l╬\\b,l╬r"_cp,
     "+d╬\\b,l╬r = %.1lf cm, úd = %.1lf cm, d╬\\b,l╬r = %.1lf cm\n"_cp,
     "Verankerungslänge rechts der Aussparung: lvr"_cp},
};

void print_formula(FILE *f, int strut_angle) {
    if (strut_angle == 0)
        Oli_Printf(f, " = max(l╬\\b╬r+úd,l╬\\b╬r/2+2%súd)"_cp, kDot);
    else
        Oli_Printf(f, " = l╬\\b╬r+úd"_cp);
}

void print_chord(FILE *f, int strut_angle, const ChordAnchorage &c, const double d_b[2],
                 const ChordTexts &t) {
    if (c.l_b < 0.0) {
        Oli_Error_Line(f, "Verankerungslänge nicht ermittelbar"_cp);
        return;
    }
    Oli_Printf(f, "%s", t.left_label);
    print_formula(f, strut_angle);
    Oli_Printf(f, t.left_term, c.length[SIDE_LEFT], c.delta_d, d_b[SIDE_LEFT]);
    Oli_Printf(f, "%s", t.right_label);
    print_formula(f, strut_angle);
    Oli_Printf(f, "+d╬\\b,r╬r = %.1lf cm, úd = %.1lf cm, d╬\\b,r╬r = %.1lf cm\n"_cp,
               c.length[SIDE_RIGHT], c.delta_d, d_b[SIDE_RIGHT]);
}

}  // namespace

AnchorageLengths Chord_Anchorage_Lengths(const OpeningModel *model) {
    AnchorageLengths lengths{};
    if (!model || !model->choose_reinforcement) return lengths;
    const ChosenReinforcement &r = model->reinf;
    lengths.computed = 1;
    lengths.strut_angle = model->strut_angle;

    // The anchorage begins behind the hanger group next to each edge: the method's first group
    // that stands beside it (a group beside both edges serves both).
    const HangerGroupKind *groups = Opening_Method_Rules(model->method)->hanger_groups;
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
            if (!Hanger_Group_At(groups[g], side)) continue;
            lengths.d_b[side] = hanger_term(r, g, hanger_diameter(r, g));
            break;
        }
    }
    for (int chord : {CHORD_UPPER, CHORD_LOWER})
        lengths.chord[chord] = chord_anchorage(model, chord, lengths.d_b);
    return lengths;
}

AnchorageLengths Set_Anchorage_Lengths(OpeningModel *model) {
    const AnchorageLengths lengths = Chord_Anchorage_Lengths(model);
    if (lengths.computed)
        for (int chord : {CHORD_UPPER, CHORD_LOWER})
            for (int side : {SIDE_LEFT, SIDE_RIGHT})
                model->anchorage_required[chord][side] = lengths.chord[chord].length[side];
    return lengths;
}

bool Anchorage_Derivation_Printed(const OpeningModel *model, int detail) {
    return model && detail >= 1 && model->print.intermediate_results;
}

void Print_Anchorage_Summary(FILE *stream, const AnchorageLengths &lengths, int chord) {
    const ChordAnchorage &c = lengths.chord[chord];
    if (!stream || !lengths.computed || c.l_b < 0.0) return;
    const AnchorageDesign &a = c.bars;
    FILE *f = stream;
    if (!a.old_rules)
        Oli_Printf(f, "╬t╬tl╬\\b,rqd╬r = %.2lf cm (Verbund %s, f╬\\bd╬r = %.2lf N/mm²)\n"_cp, a.lb_rqd_fyd,
                   a.good_bond ? "gut" : "mäßig"_cp, a.fbd);
    // EN 1992-1-1 (8.4): l_bd = α1 α2 α3 α4 α5 l_b,rqd σ_sd/f_yd ≥ l_b,min with σ_sd/f_yd =
    // A_s,erf/A_s,vorh; the factors α are taken as one (their product is at most one).
    Oli_Printf(f, "╬t╬tl╬\\bd╬r = max(║╬\\1╬r%s║╬\\2╬r%s║╬\\3╬r%s║╬\\4╬r%s║╬\\5╬r%sl╬\\b,rqd╬r%s"
                  "A╬\\s,erf╬r/A╬\\s,vorh╬r, l╬\\b,min╬r) = %.2lf cm\n"_cp,
               kDot, kDot, kDot, kDot, kDot, kDot, c.l_b);
    Oli_Printf(f, "╬t╬tmit ║╬\\1╬r%s║╬\\2╬r%s║╬\\3╬r%s║╬\\4╬r%s║╬\\5╬r = %.2lf, l╬\\b,min╬r = %.2lf cm\n"_cp, kDot,
               kDot, kDot, kDot, a.alpha, a.lb_min);
    Oli_Printf(f, "╬t╬terf l╬\\b╬r"_cp);
    if (lengths.strut_angle == 0)
        Oli_Printf(f, " = max(l╬\\bd╬r+úd, l╬\\bd╬r/2+2%súd)+d╬\\b╬r\n"_cp, kDot);
    else
        Oli_Printf(f, " = l╬\\bd╬r+úd+d╬\\b╬r\n"_cp);
    Oli_Printf(f, "╬t╬tmit úd = %.1lf cm, d╬\\b,l╬r = %.1lf cm, d╬\\b,r╬r = %.1lf cm\n"_cp, c.delta_d,
               lengths.d_b[SIDE_LEFT], lengths.d_b[SIDE_RIGHT]);
}

void Print_Anchorage_Lengths(const OpeningModel *model, const AnchorageLengths &lengths, FILE *stream,
                             int detail) {
    if (!model || !lengths.computed || !stream || !Anchorage_Derivation_Printed(model, detail)) return;
    FILE *f = stream;
    Oli_Printf(f, "╬HMinimale Verankerungslängen\n"_cp);
    Oli_Printf(f, lengths.strut_angle == 0 ? "Annahme: Druckstrebenwinkel cot(░) = 2\n"_cp
                                           : "Annahme: Druckstrebenwinkel cot(░) = 1\n"_cp);
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        Oli_Printf(f, "%s", kChordTexts[chord].heading);
        Print_Anchorage_Length(f, lengths.chord[chord].bars);
        print_chord(f, lengths.strut_angle, lengths.chord[chord], lengths.d_b, kChordTexts[chord]);
    }
}
