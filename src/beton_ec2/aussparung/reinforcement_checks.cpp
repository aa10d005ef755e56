// Checks of the chosen reinforcement in the print list: covers against c_nom, chord bars against
// the envelope of the design, anchorage lengths beyond the opening edges against the required ones,
// stirrups, axis distances of the chosen bars against those of the design and the bar spacings
// against the minimum of EN 1992-1-1 8.2, and the hanger reinforcement; each comparison with its
// verdict mark.
#include "beton_ec2/aussparung/reinforcement_checks.h"

#include <algorithm>
#include <cmath>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_anchorage.h"
#include "beton_ec2/aussparung/chord_layers.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/section_drawing.h"
#include "material/bar_diameters.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"

namespace {

// A provided value passes when it exceeds the required one less this tolerance (the last printed
// digit of an area in cm²).
constexpr double kTolerance = 0.01;
// A required value at or below this has no design (-1).
constexpr double kNoDesign = -0.1;

ReinforcementComparison at_least(double provided, double required) {
    return {provided, required, 1, provided > required - kTolerance ? 1 : 0};
}

// A required value of the design: without design the comparison fails.
ReinforcementComparison designed_at_least(double provided, double required) {
    if (required <= kNoDesign) return {provided, required, 1, 0};
    return at_least(provided, required);
}

ReinforcementComparison not_compared(double provided, double required) {
    return {provided, required, 0, 1};
}

// Hangers carry only within their distribution width w: of a beam's n stirrups at the spacing s
// along the beam those that fit, 1 + floor(w/s) of them, count. (A slab's hanger bars are given
// per width across the slab.)
int hangers_within(const OpeningModel &m, int group, double width) {
    const ChosenReinforcement &r = m.reinf;
    const int count = r.hanger_count[group];
    const double spacing = r.hanger_spacing[group];
    if (m.section_type != SECTION_SLAB && width > 0.001 && spacing > 0.001 && count > 1)
        return std::min(count, 1 + static_cast<int>(std::floor((width + 0.001) / spacing)));
    return count;
}

struct Checks {
    FILE *f;
    const OpeningModel *m;
    const ChosenReinforcementChecks *k;
    const char *u;  // "/m" for a slab
    const char *q;  // "²" for a slab: stirrups in cm²/m²
    // The anchorage lengths found, whose summary follows their checks where the list does not
    // derive them; null otherwise.
    const AnchorageLengths *summary;

    const char *verdict(const ReinforcementComparison &c) const {
        return c.ok ? Oli_Mark_Ok() : Oli_Mark_Not_Ok();
    }
    const char *sign(const ReinforcementComparison &c) const {
        return Oli_Sign_At_Least(c.provided, c.required - kTolerance);
    }

    // A required area of the design: without design the not-ok mark, else the comparison.
    void required_area(const ReinforcementComparison &c) const {
        if (c.required <= kNoDesign)
            Oli_Printf(f, ", erf A╬\\s╬r = %s"_cp, Oli_Mark_Not_Ok());
        else
            Oli_Printf(f, "  %s  erf A╬\\s╬r = %.2lf cm²%s  %s"_cp, sign(c), c.required, u, verdict(c));
    }

    void cover(const ReinforcementComparison &c) const {
        if (c.compared) Oli_Printf(f, "  %s  c╬\\nom╬r = %.2lf cm  %s"_cp, sign(c), c.required, verdict(c));
    }

    // The chord's covers toward the opening (its face on the side named) and at the sides, each
    // on its line against what the chord asks there.
    void inner_and_side(int chord, const char *face) const {
        Oli_Printf(f, "╬t%s (zur Aussparung) c╬\\vi╬r = %.1lf cm"_cp, face, m->reinf.c_vi);
        cover(k->cover_inner[chord]);
        Oli_Printf(f, "\n");
        Oli_Printf(f, "╬tseitlich c╬\\vr╬r = %.1lf cm"_cp, m->reinf.c_vr);
        cover(k->cover_side[chord]);
        Oli_Printf(f, "\n");
    }

    // Bars of one face, each layer on its line, then the provided area against the required one.
    void face_bars(int chord, int face) const {
        const ChosenReinforcement &r = m->reinf;
        const ReinforcementComparison &c = k->bars[chord][face];
        const bool slab = m->section_type == SECTION_SLAB;
        for (int j = 0; j < r.layer_count[chord][face] && j < CHORD_LAYERS_MAX; ++j) {
            if (j > 0) Oli_Printf(f, "╬t"_cp);
            const int size = r.chord[chord].bar_size[face][j];
            if (slab)
                Oli_Printf(f, "╬tî%d/%.1lf cm, vorh A╬\\s╬r = %.2lf cm²/m\n"_cp,
                           Bar_Diameter_mm(size, 0.0), r.layer_spacing[chord][face][j], c.provided);
            else
                Oli_Printf(f, "╬t%dî%d, vorh A╬\\s╬r = %.2lf cm²\n"_cp, r.chord[chord].bars[face][j],
                           Bar_Diameter_mm(size, 0.0), c.provided);
        }
        Oli_Printf(f, "╬t╬tvorh A╬\\s╬r = %.2lf cm²%s"_cp, c.provided, u);
        required_area(c);
        Oli_Printf(f, "\n");
    }

    // A length beyond the opening edge against the required anchorage length; a required length
    // that could not be computed (-1) fails, it never passes unchecked.
    void anchorage(const ReinforcementComparison &c) const {
        if (c.required <= kNoDesign)
            Oli_Printf(f, ", erf l╬\\b╬r = %s"_cp, Oli_Mark_Not_Ok());
        else if (c.compared)
            Oli_Printf(f, "  %s  %.1lf cm  %s", sign(c), c.required, verdict(c));
    }

    void anchorage_lines(int chord) const {
        Oli_Printf(f, "╬t╬tVerankerungslänge ab Aussparungsrand"_cp);
        Oli_Printf(f, "╬t links %.1lf cm"_cp, k->anchorage[chord][SIDE_LEFT].provided);
        anchorage(k->anchorage[chord][SIDE_LEFT]);
        Oli_Printf(f, "\n");
        Oli_Printf(f, "╬t╬t╬t rechts %.1lf cm"_cp, k->anchorage[chord][SIDE_RIGHT].provided);
        anchorage(k->anchorage[chord][SIDE_RIGHT]);
        Oli_Printf(f, "\n");
        if (summary) Print_Anchorage_Summary(f, *summary, chord);
    }

    void stirrups(int chord) const {
        const ChosenReinforcement &r = m->reinf;
        const ReinforcementComparison &c = k->stirrups[chord];
        Oli_Printf(f, "%sBügelbewehrung ╬t╬tî%d/%.1lf cm"_cp, OliLinePrefix,
                   Bar_Diameter_mm(r.chord[chord].stirrup_size, 0.0), r.stirrup_spacing[chord]);
        if (m->section_type == SECTION_SLAB)
            Oli_Printf(f, ", s = %.1lf cm", r.slab_stirrup_spacing[chord]);
        else
            Oli_Printf(f, " (%d-schnittig)", r.chord[chord].stirrup_legs);
        Oli_Printf(f, ", vorh a╬\\sb╬r = %.2lf cm²/m%s"_cp, c.provided, q);
        if (c.required <= kNoDesign)
            Oli_Printf(f, ", erf a╬\\sb╬r = %s"_cp, Oli_Mark_Not_Ok());
        else
            Oli_Printf(f, "  %s  erf a╬\\sb╬r = %.2lf cm²/m%s  %s"_cp, sign(c), c.required, q, verdict(c));
        Oli_Printf(f, "\n");
    }

    // Axis distance of one face: the chosen bars against the design; for more than one layer the
    // distance of the layers against the minimum bar spacing.
    void axis_face(int chord, int face) const {
        const ChosenReinforcement &r = m->reinf;
        const bool upper = chord == CHORD_UPPER;
        const ReinforcementComparison &c = k->axis[chord][face];
        const double layer_distance = r.layer_distance[chord][face];
        if (upper)
            Oli_Printf(f, "╬tvorh d╬\\1╬r = %.2lf cm"_cp, c.provided);
        else
            Oli_Printf(f, "╬td╬\\v╬r = %.2lf cm  ê  vorh d╬\\1╬r = %.2lf cm"_cp, layer_distance, c.provided);
        if (c.compared)
            Oli_Printf(f, "  %s  clc d╬\\1╬r = %.1lf cm  %s"_cp, Oli_Sign_At_Most(c.provided, c.required),
                       c.required, verdict(c));
        if (r.layer_count[chord][face] > 1) {
            const ReinforcementComparison &d = k->layer_distance[chord][face];
            if (!d.compared) {
                Oli_Printf(f, upper ? "╬r mit variablem Mindest-Stababstand"_cp
                                    : "╬r mit variablem Mindest-Stababstand je Lage"_cp);
            } else {
                Oli_Printf(f, "\n");
                Oli_Printf(f, "╬t╬tmit Stababstand d╬\\v╬r = %.2lf cm"_cp, d.provided);
                Oli_Printf(f, "  %s  min d╬\\v╬r = %.1lf cm  %s"_cp,
                           Oli_Sign_At_Least(d.provided, d.required), d.required, verdict(d));
            }
        }
        Oli_Printf(f, "\n");
    }

    void axis_distances(int chord) const {
        if (!(m->chosen_axis_distance[chord][FACE_BOTTOM] > 0.01 ||
              m->chosen_axis_distance[chord][FACE_TOP] > 0.01))
            return;
        Oli_Printf(f, "%sAchsabstand ", OliLinePrefix);
        Oli_Printf(f, "╬toben "_cp);
        axis_face(chord, FACE_TOP);
        Oli_Printf(f, "╬tunten "_cp);
        axis_face(chord, FACE_BOTTOM);
    }

    // The chosen bars of hanger group g (its entry of the chosen hangers) against the envelope.
    void hanger(int g, const HangerGroupKind &group) const {
        const ChosenReinforcement &r = m->reinf;
        const ReinforcementComparison &c = k->hanger[g];
        const int count = r.hanger_count[g], fitting = k->hanger_fitting[g];
        Oli_Printf(f, "%s%s ╬t╬t"_cp, OliLinePrefix, group.check_label);
        Oli_Printf(f, "%d î%d/%.1lf cm"_cp, count, Bar_Diameter_mm(r.hanger_size[g], 0.0),
                   r.hanger_spacing[g]);
        if (m->section_type == SECTION_SLAB)
            Oli_Printf(f, ", s = %.1lf cm", r.hanger_width[g]);
        else
            Oli_Printf(f, " (%d-schnittig)", r.hanger_legs[g]);
        Oli_Printf(f, ", vorh A╬\\s╬r = %.2lf cm²%s"_cp, c.provided, u);
        required_area(c);
        Oli_Printf(f, "\n");
        if (fitting < count)
            Oli_Printf(f, "╬t╬tnur %d von %d Bügeln innerhalb der Verteilbreite %.1lf cm\n"_cp, fitting,
                       count, k->hanger_width[g]);
    }
};

}  // namespace

int Check_Chosen_Reinforcement(const OpeningModel *model, ChosenReinforcementChecks *out) {
    *out = ChosenReinforcementChecks{};
    if (model == nullptr) return 0;
    const OpeningModel &m = *model;
    const ChosenReinforcement &r = m.reinf;
    const double *env = m.envelope;

    // Every concrete surface of a chord against the cover its durability and bond ask: the outer
    // face, the face toward the opening and the sides alike (EN 1992-1-1 4.4.1); a surface
    // without a required cover (no exposure class given) is not compared.
    auto cover = [](double c_v, double c_nom) {
        return c_nom > 0.01 ? at_least(c_v, c_nom) : not_compared(c_v, c_nom);
    };
    out->cover[FACE_BOTTOM] = cover(r.c_vu, m.required_cover[FACE_BOTTOM]);
    out->cover[FACE_TOP] = cover(r.c_vo, m.required_cover[FACE_TOP]);
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        out->cover_inner[chord] = cover(r.c_vi, m.required_cover_inner[chord]);
        out->cover_side[chord] = cover(r.c_vr, m.required_cover_side[chord]);
    }

    // The base reinforcement of the beam (A_so,0 at the top, A_su,0 at the bottom) runs through
    // the opening: the chord's outer face keeps at least that much, whatever the chord needs.
    auto with_base = [](double required, double base) {
        return required > kNoDesign && required < base ? base : required;
    };
    double required_bars[2][2];
    required_bars[CHORD_UPPER][FACE_TOP] = with_base(env[ENV_A_SO_O], m.A_so_0);
    required_bars[CHORD_UPPER][FACE_BOTTOM] = env[ENV_A_SU_O];
    required_bars[CHORD_LOWER][FACE_TOP] = env[ENV_A_SO_U];
    required_bars[CHORD_LOWER][FACE_BOTTOM] = with_base(env[ENV_A_SU_U], m.A_su_0);
    const double required_stirrups[2] = {env[ENV_A_SB_O], env[ENV_A_SB_U]};
    const NadEC2Params *nad = Get_NAD_EC2_Params();
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        out->stirrups[chord] = designed_at_least(m.provided[chord].stirrups, required_stirrups[chord]);
        for (int face : {FACE_BOTTOM, FACE_TOP}) {
            out->bars[chord][face] = designed_at_least(m.provided[chord].bars[face], required_bars[chord][face]);
            const double chosen = m.chosen_axis_distance[chord][face];
            const double design = m.compare_axis_distance[chord][face];
            out->axis[chord][face] = design > 0.01 ? ReinforcementComparison{chosen, design, 1, chosen < design + kTolerance ? 1 : 0}
                                                   : not_compared(chosen, design);
            const double distance = r.layer_distance[chord][face];
            if (r.layer_count[chord][face] > 1 && distance > 0.01) {
                const double minimum =
                    Max_Min_Bar_Distance_of_Layer(&r, chord == CHORD_UPPER ? 1 : 0, face, nad);
                out->layer_distance[chord][face] = at_least(distance, minimum);
            } else {
                out->layer_distance[chord][face] = not_compared(distance, 0.0);
            }
        }
        for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
            const double given = m.anchorage_length[chord][side];
            const double required = m.anchorage_required[chord][side];
            out->anchorage[chord][side] = required <= kNoDesign ? ReinforcementComparison{given, required, 1, 0}
                                          : required > 0.01     ? at_least(given, required)
                                                                : not_compared(given, required);
        }
    }
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {  // each hanger group in its slot
        const double width = env[ENV_W_1 + g];
        const int count = r.hanger_count[g];
        const int fitting = hangers_within(m, g, width);
        out->hanger_fitting[g] = fitting;
        out->hanger_width[g] = width;
        const double provided = count > 0 ? m.provided_hanger[g] * fitting / count : 0.0;
        out->hanger[g] = designed_at_least(provided, env[ENV_A_S_L + g]);
    }

    const ReinforcementComparison *all[] = {
        &out->cover[0],       &out->cover[1],      &out->cover_inner[0], &out->cover_inner[1],
        &out->cover_side[0],  &out->cover_side[1], &out->stirrups[0],    &out->stirrups[1],
        &out->hanger[0],      &out->hanger[1]};
    int failed = 0;
    for (const ReinforcementComparison *c : all) failed |= c->compared && !c->ok;
    for (int chord : {CHORD_UPPER, CHORD_LOWER})
        for (int i : {0, 1}) {
            failed |= out->bars[chord][i].compared && !out->bars[chord][i].ok;
            failed |= out->anchorage[chord][i].compared && !out->anchorage[chord][i].ok;
            failed |= out->axis[chord][i].compared && !out->axis[chord][i].ok;
            failed |= out->layer_distance[chord][i].compared && !out->layer_distance[chord][i].ok;
        }
    out->failed = failed ? 1 : 0;
    return out->failed;
}

const ReinforcementComparison &Governing_Cover(const ReinforcementComparison (&chords)[2]) {
    const ReinforcementComparison &a = chords[CHORD_UPPER], &b = chords[CHORD_LOWER];
    if (!a.compared) return b;
    if (!b.compared) return a;
    return b.required > a.required ? b : a;
}

ChosenReinforcementSection Check_Chosen_Reinforcement_Section(OpeningModel *model) {
    ChosenReinforcementSection section{};
    if (!model || !model->choose_reinforcement) return section;
    section.anchorage = Set_Anchorage_Lengths(model);
    // The comparisons after the anchorage lengths of this section are known.
    model->chosen_error = Check_Chosen_Reinforcement(model, &section.checks);
    return section;
}

namespace {

// The heading, the drawing of the chosen bars and the derivation of the anchorage lengths.
void print_heading_and_anchorage(OpeningModel *m, const AnchorageLengths &lengths, FILE *f, int detail,
                                 int heading_level) {
    Oli_End_Text(f);
    const bool sketches = m->print.explanatory_sketches != 0;
    OLI_reserveSpaceCM(f, float(sketches ? Section_Drawing_Size(m, 1) + 3.0 : 3.0));
    Oli_Heading_Bookmark(f, heading_level, OLI_BOOKMARK_PLAIN, "Gewählte Bewehrung"_cp);
    Oli_Add_Vertical_Space(0.3);
    if (sketches) {
        Print_Reinforcement_Drawing(m, f, 1, 1);
        OLI_setYPositionCM(f, 4, 0.0f);
        OLI_setYPositionCM(f, 1, -0.5f);
    }
    const int bond = m->reinf.bond_conditions;
    const char *conditions = bond == 0 ? "berechnen" : bond == 1 ? "immer gut" : "immer mäßig"_cp;
    Oli_Printf(f, "%sBerechnung der erforderlichen Verankerungslängen: Verbundbedingungen %s\n"_cp,
               OliLinePrefix, conditions);
    if (detail <= 0) {
        Print_Anchorage_Lengths(m, lengths, f, 0);
    } else if (detail == 1) {
        Print_Anchorage_Lengths(m, lengths, f, 1);
        Oli_Printf(f, "╬HNachweis der Bewehrung\n"_cp);
    } else {
        const bool intermediate = m->print.intermediate_results != 0;
        if (intermediate) Oli_Add_Vertical_Space(0.3);
        Print_Anchorage_Lengths(m, lengths, f, 2);
        if (intermediate) Oli_Add_Vertical_Space(0.3);
        Oli_Printf(f, "╬HNachweis der Bewehrung\n"_cp);
    }
}

// The covers of a chord under "Betondeckung (Verlegemaß)": written when one is given or one has a
// required cover to meet, so that covers left at 0 where the exposure asks a cover fail here and
// are not passed over.
void print_covers(const Checks &c, int chord, int detail) {
    const OpeningModel *m = c.m;
    const ChosenReinforcement &r = m->reinf;
    const ChosenReinforcementChecks &k = *c.k;
    const bool upper = chord == CHORD_UPPER;
    const int outer = upper ? FACE_TOP : FACE_BOTTOM;
    const double c_outer = upper ? r.c_vo : r.c_vu;
    if (!(c_outer > 0.01 || r.c_vi > 0.01 || r.c_vr > 0.01 || k.cover[outer].compared ||
          k.cover_inner[chord].compared || k.cover_side[chord].compared))
        return;
    FILE *f = c.f;
    Oli_Printf(f, "%sBetondeckung (Verlegemaß)"_cp, OliLinePrefix);
    // the stirrups of a chord that has them
    const bool stirrups = r.stirrup_spacing[chord] > 0.01 && r.chord[chord].stirrup_legs > 0 &&
                          Bar_Diameter_cm(r.chord[chord].stirrup_size, 0.0) > 0.01;
    if (detail > 0 && stirrups) Oli_Printf(f, " zur Bügelbewehrung"_cp);
    Oli_Printf(f, ":\n");
    if (upper) {
        Oli_Printf(f, "╬toben ╬tc╬\\vo╬r = %.1lf cm"_cp, r.c_vo);
        c.cover(k.cover[FACE_TOP]);
        Oli_Printf(f, "\n");
        c.inner_and_side(CHORD_UPPER, "unten");
    } else {
        c.inner_and_side(CHORD_LOWER, "oben");
        Oli_Printf(f, "╬tunten ╬tc╬\\vu╬r = %.1lf cm"_cp, r.c_vu);
        c.cover(k.cover[FACE_BOTTOM]);
        Oli_Printf(f, "\n");
    }
}

// A chord's lines: covers, bars of both faces with the anchorage lengths after the face toward
// the opening, stirrups and axis distances.
void print_chord(const Checks &c, int chord, int detail) {
    FILE *f = c.f;
    const bool upper = chord == CHORD_UPPER;
    Oli_Printf(f, upper ? "%s╬_Oberhalb der Aussparung\n"_cp : "%s╬_Unterhalb der Aussparung\n"_cp,
               OliLinePrefix);
    print_covers(c, chord, detail);
    Oli_Printf(f, "%sLängsbewehrung "_cp, OliLinePrefix);
    Oli_Printf(f, "╬toben "_cp);
    c.face_bars(chord, FACE_TOP);
    if (!upper) c.anchorage_lines(chord);
    Oli_Printf(f, "╬tunten "_cp);
    c.face_bars(chord, FACE_BOTTOM);
    if (upper) c.anchorage_lines(chord);
    c.stirrups(chord);
    c.axis_distances(chord);
}

}  // namespace

void Print_Reinforcement_Checks(OpeningModel *model, const ChosenReinforcementSection &section,
                                FILE *stream, int detail, int heading_level) {
    if (!model || !stream) return;
    OpeningModel *m = model;
    FILE *f = stream;
    const bool slab = m->section_type == SECTION_SLAB;
    print_heading_and_anchorage(m, section.anchorage, f, detail, heading_level);

    // Where the derivation is not written, the lines of each chord's lengths say what they follow
    // from (detail 1 and more).
    const bool summary = detail >= 1 && !Anchorage_Derivation_Printed(m, detail);
    const Checks c{f, m, &section.checks, slab ? "/m" : "", slab ? "²"_cp : "",
                   summary ? &section.anchorage : nullptr};
    ErrorMarkFlag = 0;
    const double tabs[3] = {13.0, 18.0, 47.0};
    Oli_Set_Tabs(2, nullptr, tabs, 3);
    print_chord(c, CHORD_UPPER, detail);
    print_chord(c, CHORD_LOWER, detail);

    // hangers, group by group
    const HangerGroupKind *groups = Opening_Method_Rules(m->method)->hanger_groups;
    Oli_Printf(f, "%s╬_Aufhängebewehrung\n"_cp, OliLinePrefix);
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) c.hanger(g, groups[g]);

    Oli_Reset_Tabs();
    Oli_End_Text(f);
}
