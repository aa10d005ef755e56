// Input protocol of the opening design: the listing of the position's input that opens the print
// list, in a fixed order, with the design values of the materials as the design uses them.
#include "beton_ec2/aussparung/input_protocol.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "beton_ec2/aussparung/cover.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "material/concrete_grades.h"
#include "material/material_set.h"
#include "material/steel_grades.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"

namespace {

// Grade table index from which a concrete is the user's own ("frei").
constexpr int kUserConcreteIndex = 30;

// Tab stop of the material lines (cm), and the room kept for the durability heading.
constexpr double kMaterialTabCm = 22.0;
constexpr float kHeadingReserveCm = 3.0f;

// Below this a length, area, spacing or share counts as not given.
constexpr double kGiven = 0.01;

// A grade name trimmed of its blanks; "???" when nothing is left.
std::string grade_name(const char *name) {
    const std::string text = name != nullptr ? name : "";
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "???";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The concrete's name. A lightweight class is named by its lightweight grade (LC20/22), not by
// the normal-weight grade whose table row it shares (C20/25): the protocol must name the
// concrete that was designed.
std::string concrete_name(const OpeningModel &m, int table_index) {
    const bool table_lightweight = m.concrete_class >= CONCRETE_CLASS_FIRST_LIGHTWEIGHT &&
                                   m.concrete_class < CONCRETE_CLASS_USER;
    if (table_lightweight) {
        const std::string light = grade_name(Lightweight_Grade_Name(table_index));
        if (light != "???") return light;
    }
    return grade_name(Concrete_Grade_Name(table_index));
}

void print_section(const OpeningModel &m, FILE *f) {
    Oli_Printf(f, "%s╬HQuerschnitt\n"_cp, OliLinePrefix);
    switch (m.section_type) {
        case SECTION_RECTANGLE:
            Oli_Printf(f, "%sRechteck: h = %.1lf cm, b = %.1lf cm\n", OliLinePrefix, m.h, m.b);
            break;
        case SECTION_SLAB:
            Oli_Printf(f, "%sPlatte: h = %.1lf cm\n", OliLinePrefix, m.h);
            break;
        case SECTION_T_BEAM:
            Oli_Printf(f, "%sPlattenbalken: h = %.1lf cm, b = %.1lf cm, h╬\\p╬r = %.1lf cm, "
                          "b╬\\p╬r = %.1lf cm\n"_cp,
                       OliLinePrefix, m.h, m.b, m.h_o, m.b_o);
            break;
        case SECTION_UPSTAND:
            Oli_Printf(f, "%sÜberzug: h = %.1lf cm, b = %.1lf cm, h╬\\p╬r = %.1lf cm, "
                          "b╬\\p╬r = %.1lf cm\n"_cp,
                       OliLinePrefix, m.h, m.b, m.h_u, m.b_u);
            break;
        case SECTION_DOUBLE_T:
            Oli_Printf(f, "%sDoppel-T: h = %.1lf cm, b = %.1lf cm, h╬\\o╬r = %.1lf cm, "
                          "b╬\\o╬r = %.1lf cm, h╬\\u╬r = %.1lf cm, b╬\\u╬r = %.1lf cm\n"_cp,
                       OliLinePrefix, m.h, m.b, m.h_o, m.b_o, m.h_u, m.b_u);
            break;
        default:
            break;
    }
    if (m.print.additional_information) {
        Oli_Printf(f, "%sSchwerpunkt (Brutto): y╬\\s╬r = %.1lf cm, z╬\\s╬r = %.1lf cm\n"_cp,
                   OliLinePrefix, m.y_s, m.z_s);
        Oli_Printf(f, "%sQuerschnittsfläche (Brutto): A╬\\c╬r = %.1lf cm²\n"_cp, OliLinePrefix,
                   m.A_c);
    }
    Oli_Printf(f, "%sAussparung: e╬\\o╬r = %.1lf cm, e╬\\u╬r = %.1lf cm, l╬\\A╬r = %.1lf cm"_cp,
               OliLinePrefix, m.e_o, m.e_u, m.l_A);
    if (m.round_edges) Oli_Printf(f, ", runde Seitenränder"_cp);
    Oli_Printf(f, "\n");
    Oli_Printf(f, "%sAchsabstände (Berechnung): d╬\\o,o╬r = %.1lf cm, d╬\\u,o╬r = %.1lf cm, "
                  "d╬\\o,u╬r = %.1lf cm, d╬\\u,u╬r = %.1lf cm\n"_cp,
               OliLinePrefix, m.axis_distance[CHORD_UPPER][FACE_TOP],
               m.axis_distance[CHORD_UPPER][FACE_BOTTOM], m.axis_distance[CHORD_LOWER][FACE_TOP],
               m.axis_distance[CHORD_LOWER][FACE_BOTTOM]);
}

// The design values of the materials are those of the design's own material set: a table steel
// of class A or B is designed with k = 1.05 and eps_uk = 25 per mille whatever its class allows,
// the concrete with the annex's alpha of its design code. The model's fields keep what the grade
// tables and the user give (and what the input file stores).
void concrete_values(const MaterialSet *set, FILE *f) {
    if (set == nullptr || set->n_concrete < 1) return;
    const ConcreteMaterial &c = set->concrete[0];
    Oli_Printf(f, ", ¥╬\\c2╬r = %.2lfë, ¥╬\\cu2╬r = %.2lfë, f╬\\cd╬r = %.2lf N/mm²"_cp, c.eps_c2,
               c.eps_cu2, c.fcd);
}

// The top bars' steel stands for the chord reinforcement; its limit strain is the eps_ud of
// EN 1992-1-1 3.2.7 (2), which the set keeps as eps_uk.
void steel_values(const MaterialSet *set, FILE *f) {
    if (set == nullptr || set->n_steel <= MaterialSet_Steel_Top) return;
    const RebarMaterial &s = set->steel[MaterialSet_Steel_Top];
    Oli_Printf(f, ", ¥╬\\ud╬r = %.1lfë, f╬\\yd╬r = %.2lf N/mm², f╬\\td╬r = %.2lf N/mm², "
                  "E╬\\s╬r = %.1lf N/mm²"_cp,
               s.eps_uk, s.fyd, s.ftd, s.Es);
}

void print_materials(const OpeningModel &m, const MaterialSet *set, FILE *f, int detail) {
    int lightweight = 0;
    const int concrete_index = Concrete_Class_Table_Index(m.concrete_class, &lightweight, m.density);
    const int steel_index = Steel_Class_Table_Index(m.steel_type_top);
    const std::string concrete = concrete_name(m, concrete_index);
    const std::string steel = grade_name(Steel_Grade_Name(steel_index, 0));
    const bool user_concrete = concrete_index >= kUserConcreteIndex;

    const int units[1] = {2};
    const double tabs[1] = {kMaterialTabCm};
    Oli_Set_Tabs(2, units, tabs, 1);
    Oli_Printf(f, "%s╬HMaterialkennwerte\n"_cp, OliLinePrefix);
    Oli_Printf(f, "%s", OliLinePrefix);
    Oli_Printf(f, "Beton");
    const bool long_form = detail >= 2 || (detail == 1 && m.print.intermediate_results);
    if (long_form) {
        Oli_Printf(f, " n. EC 2, 3.1.7(1)");
        Oli_Printf(f, ": ");
        Oli_Printf(f, "╬t"_cp);
        Oli_Printf(f, "%s", concrete.c_str());
        concrete_values(set, f);
        Oli_Printf(f, "\n%s", OliLinePrefix);
        Oli_Printf(f, "Bewehrung");
        Oli_Printf(f, " n. EC 2, 3.2.7(2a)");
        Oli_Printf(f, ": ");
        Oli_Printf(f, "╬t"_cp);
        Oli_Printf(f, "%s", steel.c_str());
        steel_values(set, f);
    } else {
        // The concrete by its grade, a user's concrete with its values; the steel always with the
        // values of its design law (f_yd, the top of the inclined branch f_td at eps_ud, E_s), with
        // which the chords' bars are retraced, on a line of its own.
        Oli_Printf(f, ": ");
        Oli_Printf(f, "%s", concrete.c_str());
        if (user_concrete) concrete_values(set, f);
        Oli_Printf(f, "\n%s", OliLinePrefix);
        Oli_Printf(f, "Bewehrung");
        Oli_Printf(f, ": ");
        Oli_Printf(f, "%s", steel.c_str());
        steel_values(set, f);
    }
    Oli_Printf(f, "\n");
    Oli_Reset_Tabs();
}

void print_safety(OpeningModel &m, FILE *f) {
    Oli_Printf(f, "%s╬HMaterialsicherheitsbeiwerte\n"_cp, OliLinePrefix);
    if (m.safety.kind == SAFETY_FACTORS_USER)
        Oli_Printf(f, "%s╬Sunabhängig von den Vorgaben des Eurocodes\n"_cp, OliLinePrefix);
    switch (m.situation) {
        case SITUATION_FUNDAMENTAL:
            Oli_Printf(f, "%sBemessungssituation: Grundkombination\n", OliLinePrefix);
            break;
        case SITUATION_SEISMIC:
            Oli_Printf(f, "%sBemessungssituation: Erdbeben-Kombination\n", OliLinePrefix);
            break;
        case SITUATION_ACCIDENTAL:
            Oli_Printf(f, "%sBemessungssituation: außergewöhnliche Kombination\n"_cp,
                       OliLinePrefix);
            break;
        default:
            break;
    }
    Print_Safety_Factors(&m.safety, f, SF_PRINT_CONCRETE | SF_PRINT_STEEL | SF_PRINT_ULTIMATE);
}

void print_parameters(const OpeningModel &m, FILE *f) {
    Oli_Printf(f, "%s╬HParameter\n"_cp, OliLinePrefix);
    if (m.A_so_0 > kGiven || m.A_su_0 > kGiven) {
        Oli_Printf(f, "%sGrundbewehrung: Obergurt oben A╬\\so,0╬r = %.2lf cm²"_cp, OliLinePrefix,
                   m.A_so_0);
        Oli_Printf(f, ", Untergurt unten A╬\\su,0╬r = %.2lf cm²\n"_cp, m.A_su_0);
    }
    const OpeningMethodRules &method = *Opening_Method_Rules(m.method);
    Oli_Printf(f, "%sBemessungsverfahren n. %s\n", OliLinePrefix, method.cited_as);
    if (method.zero_point != ZERO_POINT_MOVED) {
        Oli_Printf(f, "%sMomentennulldurchgang ", OliLinePrefix);
        if (m.moment_zero_point == 1 && method.zero_point_label)
            Oli_Printf(f, "%s", method.zero_point_label);
        else Oli_Printf(f, "in Mitte der Öffnung"_cp);
        Oli_Printf(f, "\n");
    }
    Oli_Printf(f, "%sQuerkraftverteilung", OliLinePrefix);
    if (m.shear_share >= kGiven) {
        Oli_Printf(f, ": %.1lf%% der Querkraft wirken im Druckgurt", 100.0 * m.shear_share);
    } else {
        const bool effective = method.stiffness_factor != nullptr;
        Oli_Printf(f, " ermittelt aus den %sGurtsteifigkeiten", effective ? "effektiven " : "Brutto-");
    }
    Oli_Printf(f, "\n");
    Oli_Printf(f, "%sSchubbemessung: Druckstrebenwinkel ", OliLinePrefix);
    if (m.strut_angle) Oli_Printf(f, "vereinfacht (EC 2-1-1 NA-DE, 6.2.3(2))");
    else Oli_Printf(f, "minimal");
    Oli_Printf(f, "\n");
    if (m.tension_chord_no_min_shear)
        Oli_Printf(f, "%sSchubbemessung: im Zuggurt keine Berücksichtigung der "
                      "Mindestquerkraftbewehrung\n"_cp,
                   OliLinePrefix);
}

void print_durability(const OpeningModel &m, FILE *f, int detail, int heading_level) {
    Oli_End_Text(f);
    OLI_reserveSpaceCM(f, kHeadingReserveCm);
    Oli_Heading(f, heading_level, "Dauerhaftigkeit und Betondeckung");
    Print_Durability_Faces(&m, f, detail);
}

}  // namespace

void Print_Durability_Faces(const OpeningModel *model, FILE *stream, int detail) {
    if (stream == nullptr || model == nullptr) return;
    // What the model check found, face by face: the list states the very findings the verdict of
    // the design stands on.
    for (int i = 0; i < model->durability_face_count && i < 2; ++i) {
        const DurabilityFace &d = model->durability_faces[i];
        Print_Concrete_Cover(d.cover, d.label, stream, detail);
    }
}

void Print_Input_Protocol(OpeningModel *model, FILE *stream, int detail, int heading_level,
                          const MaterialSet *set) {
    if (stream == nullptr || model == nullptr) return;
    OpeningModel &m = *model;
    print_section(m, stream);
    print_materials(m, set, stream, detail);
    print_safety(m, stream);
    print_parameters(m, stream);
    Print_Load_Table(&m, stream, heading_level);
    if (m.durability) print_durability(m, stream, detail, heading_level);
    Oli_End_Text(stream);
}
