// Durability and concrete cover of one face (EN 1992-1-1 4.4.1): the minimum strength class of
// the exposure classes as the annex set states it (E.1 (2)), the nominal cover c_nom = c_min +
// Δc_dev from durability (4.4.1.2 (5) with the additive elements of 4.4.1.2 (6) to (8)) and from
// bond (4.4.1.2 (3): c_min,b = bar diameter), and its print text.
#include "beton_ec2/aussparung/cover.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "itools/errlist.h"
#include "material/concrete_grades.h"
#include "printlist/oli_writer.h"
#include "printlist/verdict.h"
#include "zqhost/cp850.h"

namespace {

// Minimum classes as offsets from C12/15 in the concrete grade list: 0 C12/15, 1 C16/20,
// 2 C20/25, 3 C25/30, 4 C30/37, 5 C35/45, ...
constexpr int kFirstCGrade = 5;  // grade index of C12/15
constexpr int kLastCGrade = 19;  // grade index of C100/115

// The minimum class the annex set states by its f_ck: the lowest class that has at least that
// strength, so that a value between two classes never asks less than it says.
int minimum_class(double fck) {
    for (int g = kFirstCGrade; g < kLastCGrade; ++g)
        if (Concrete_Fck(4, g) > fck - 0.001) return g - kFirstCGrade;
    return kLastCGrade - kFirstCGrade;
}

// Diameters and covers come in cm; the rules of 4.4.1 and the print text work in mm, the annex
// set's cover values in cm as well.
constexpr double kMmPerCm = 10.0;
constexpr double kGivenMm = 0.01;    // a diameter above this (mm) is given
constexpr double kGivenFck = 0.01;   // an f_ck above this (N/mm²) is given
constexpr double kGivenCover = 0.1;  // a chosen cover above this (mm) is compared
constexpr double kMinDurability = 10.0;  // c_min,dur is at least 10 mm (4.4.1.2 (2))
constexpr double kNationalDelta = 10.0;  // Δc of the national rules for X0, XC1 and for bond

// The clause of each case of the nominal cover (CoverCase).
constexpr const char *kCaseClauses[4] = {"", "EN 1992-1-1 4.4.1.2 (5)", "EN 1992-1-1 4.4.1.2 (3)",
                                         "EN 1992-1-1 4.4.1.2 (3)"};

std::string grade_name(int minimum) { return Concrete_Grade_Name(kFirstCGrade + minimum); }

}  // namespace

std::string Minimum_Class_Name(int minimum) {
    std::string name = grade_name(minimum);
    name.erase(0, name.find_first_not_of(' '));
    return name;
}

ConcreteCover Concrete_Cover(int corrosion_row, int attack_class, double dia_s, double dia_sb,
                             double dia_sb_min, double fck, double c_v) {
    ConcreteCover c{};
    // Rows outside the lists come only from damaged input: they count as not given.
    if (corrosion_row < 0 || corrosion_row >= 12) corrosion_row = 0;
    if (attack_class < 0 || attack_class >= 11) attack_class = 0;
    const int r = c.corrosion_row = corrosion_row, k = c.attack_class = attack_class;
    c.attack_name = NAD_EC2_Attack_Names[k];
    c.governs = COVER_NONE;
    c.clause = "";
    if (r == 0 && k == 0) return c;

    const NadEC2Params *nad = Get_NAD_EC2_Params();
    const bool national = nad->rules_indicator != 0;
    std::memcpy(c.row_name, nad->exposure_names[r], 5);
    c.dia_s = kMmPerCm * dia_s;
    c.dia_sb = kMmPerCm * dia_sb;
    c.bars = c.dia_s > kGivenMm;
    c.enclosing = c.dia_sb > kGivenMm;
    // The thinnest enclosing bar, never thicker than the thickest (a caller's 0 means none).
    c.dia_sb_min = std::clamp(kMmPerCm * dia_sb_min, 0.0, c.dia_sb);
    c.mixed = c.enclosing && c.dia_sb - c.dia_sb_min > kGivenMm;

    // 1. Minimum class.
    c.row_minimum = minimum_class(nad->min_fck_corrosion[r]);
    c.attack_minimum = minimum_class(nad->min_fck_attack[k]);
    c.minimum = r > 0 ? c.row_minimum : 0;
    if (k > 0) c.minimum = std::max(c.minimum, c.attack_minimum);

    // 2. Durability.
    double c_nom = 0.0;
    if (r > 0) {
        c.c_min_dur = kMmPerCm * (nad->c_min_dur[r] + nad->dc_dur_gamma[r] - nad->dc_dur_st -
                                  nad->dc_dur_add);
        if (c.c_min_dur < kMinDurability) c.c_min_dur = kMinDurability;
        c.dc = national && r < 3 ? kNationalDelta : kMmPerCm * nad->dc_dev;
        c.c_nom_dur = c.c_min_dur + c.dc;
        c_nom = c.c_nom_dur;
        c.governs = COVER_DURABILITY;
    }
    // 3. Bond.
    c.dc_b = national ? kNationalDelta : c.dc;
    if (c.enclosing) {
        c.c_nom_b = c.dia_sb + c.dc_b;
        if (c_nom < c.c_nom_b) {
            c_nom = c.c_nom_b;
            c.governs = COVER_BOND_ENCLOSING;
        }
    }
    if (c.bars) {
        // The cover is measured to the surface of the bar (4.4.1.1 (1)), and its bond asks
        // c_min,b = ø_s there (4.4.1.2 (3), Table 4.2). The stirrup lies outside the bar and takes
        // its own diameter off that cover, nothing more: the bar's surface lies ø_sb deeper than
        // the stirrup's. Taking off ø_s/2 as well would leave the bar with half its diameter less
        // cover than its bond asks.
        // Where bars of different diameters enclose the bar (the chord's stirrups along the
        // opening, thicker hangers beside it), the chosen cover c_v is laid to whichever lies
        // outside there: along the thinnest the bar comes nearest to the surface, so only the
        // thinnest may be taken off. Each enclosing bar's own bond (above) asks its own diameter,
        // which the thickest governs.
        c.c_nom_l = c.dia_s + c.dc_b;
        c.c_l = c.c_nom_l;
        if (c.enclosing) c.c_l -= c.dia_sb_min;
        if (c_nom < c.c_l) {
            c_nom = c.c_l;
            c.governs = COVER_BOND_BARS;
        }
    }
    if (r == 0) {
        c_nom = 0.0;
        c.governs = COVER_NONE;
    }
    c.c_nom = c_nom;
    c.clause = kCaseClauses[c.governs];

    c.c_v = kMmPerCm * c_v;
    c.cover_given = c.c_v > kGivenCover;
    c.cover_ok = c.c_v > c.c_nom - 0.001;
    c.fck = fck;
    c.fck_minimum = Concrete_Fck(4, kFirstCGrade + c.minimum);
    c.fck_given = fck > kGivenFck;
    c.fck_ok = fck > c.fck_minimum - 0.001;
    c.result = c.fck_given && !c.fck_ok ? -1.0 : c.c_nom / kMmPerCm;
    return c;
}

namespace {

// One bond requirement of the detailed text: c_min = ø of the bars named, Δc and c_nom, with the
// index of the cover (b, l) and of the diameter (sb, s).
void print_bond_line(FILE *stream, const char *prefix, const char *bars, const char *cover,
                     const char *dia, double diameter, double dc_b, double c_nom) {
    Oli_Printf(stream, "%sfür die %s:"_cp, prefix, bars);
    Oli_Printf(stream, " c╬\\min,%s╬r = î╬\\%s╬r = %.0lf mm"_cp, cover, dia, diameter);
    Oli_Printf(stream, ", úc = %.0lf mm"_cp, dc_b);
    Oli_Printf(stream, ", c╬\\nom,%s╬r = c╬\\min,%s╬r+úc = %.0lf mm"_cp, cover, cover, c_nom);
    Oli_Printf(stream, "\n");
}

// The corrosion part at the detail levels 2 and above: durability, then each bond requirement.
// False when the part ended without a closing line (no diameters given).
bool print_corrosion_detailed(const ConcreteCover &c, FILE *stream, const char *prefix) {
    Oli_Printf(stream, ", c╬\\min╬r = %.0lf mm"_cp, c.c_min_dur);
    Oli_Printf(stream, ", úc = %.0lf mm"_cp, c.dc);
    Oli_Printf(stream, ", c╬\\nom╬r = c╬\\min╬r+úc = %.0lf mm"_cp, c.c_nom_dur);
    Oli_Printf(stream, "\n");
    if (!c.bars && !c.enclosing) {
        Oli_Printf(stream, "\n");
        return false;
    }
    Oli_Printf(stream, "%szur Sicherstellung des Verbunds\n", prefix);
    if (c.enclosing)
        print_bond_line(stream, prefix, "Bügelbewehrung"_cp, "b", "sb", c.dia_sb, c.dc_b, c.c_nom_b);
    if (c.bars) {
        print_bond_line(stream, prefix, "Längsbewehrung"_cp, "l", "s", c.dia_s, c.dc_b, c.c_nom_l);
        if (c.mixed)
            Oli_Printf(stream,
                       "%s  ê c╬\\nom,b╬r = c╬\\nom,l╬r-î╬\\sb,min╬r = %.0lf mm "
                       "(dünnster umschließender Bügel î╬\\sb,min╬r = %.0lf mm)\n"_cp,
                       prefix, c.c_l, c.dia_sb_min);
        else if (c.enclosing)
            Oli_Printf(stream, "%s  ê c╬\\nom,b╬r = c╬\\nom,l╬r-î╬\\sb╬r = %.0lf mm\n"_cp, prefix, c.c_l);
    }
    Oli_Printf(stream, "%sBetondeckung", prefix);
    if (c.enclosing) Oli_Printf(stream, " zur Bügelbewehrung"_cp);
    Oli_Printf(stream, ": ");
    return true;
}

// The corrosion part at the detail level 1: the requirements on one line. False as above.
bool print_corrosion_short(const ConcreteCover &c, FILE *stream, const char *prefix) {
    Oli_Printf(stream, ", c╬\\nom╬r = %.0lf mm"_cp, c.c_nom_dur);
    if (!c.bars && !c.enclosing) {
        Oli_Printf(stream, "\n");
        return false;
    }
    if (c.enclosing) {
        Oli_Printf(stream, ", c╬\\nom,b╬r = %.0lf mm"_cp, c.c_nom_b);
        if (!c.bars) Oli_Printf(stream, " ê "_cp);
    }
    if (c.bars) {
        Oli_Printf(stream, ", c╬\\nom,l╬r = %.0lf mm"_cp, c.c_l);
        if (c.enclosing) Oli_Printf(stream, "\n%s", prefix);
        Oli_Printf(stream, " ê "_cp);
    }
    return true;
}

// The line of the corrosion row: its minimum class, the cover at the detail level and c_nom against
// the chosen cover.
void print_corrosion(const ConcreteCover &c, FILE *stream, int detail, const char *prefix) {
    const std::string row_class = grade_name(c.row_minimum);
    Oli_Printf(stream, "%s  infolge Bewehrungskorrosion %s  ê %s"_cp, prefix, c.row_name,
               row_class.c_str());
    bool closing = true;
    if (detail >= 2) {
        closing = print_corrosion_detailed(c, stream, prefix);
    } else if (detail == 1) {
        closing = print_corrosion_short(c, stream, prefix);
    } else if (!c.bars && !c.enclosing) {
        Oli_Printf(stream, "\n");
        closing = false;
    } else {
        Oli_Printf(stream, ", ");
    }
    if (!closing) return;
    Oli_Printf(stream, "c╬\\nom╬r = %.0lf mm"_cp, c.c_nom);
    if (c.cover_given)
        Oli_Printf(stream, " %s c╬\\v╬r = %.0lf mm  %s"_cp,
                   Oli_Sign_Le(static_cast<float>(c.c_nom), static_cast<float>(c.c_v)), c.c_v,
                   c.cover_ok ? Oli_Mark_Ok() : Oli_Mark_Not_Ok());
    Oli_Printf(stream, "\n");
}

}  // namespace

void Print_Concrete_Cover(const ConcreteCover &c, const char *face_label, FILE *stream, int detail) {
    if (stream == nullptr || (c.corrosion_row == 0 && c.attack_class == 0)) return;
    const char *prefix = OliLinePrefix;
    std::string label;
    if (face_label != nullptr && std::strlen(face_label) > 1)
        label = std::string("\xCE_") + face_label + "\xCEr: ";
    Oli_Printf(stream, "%s%sMindestfestigkeitsklasse", prefix, label.c_str());
    if (c.corrosion_row > 0) Oli_Printf(stream, ", Betondeckung");
    Oli_Printf(stream, "\n");

    if (c.corrosion_row > 0) print_corrosion(c, stream, detail, prefix);

    if (c.attack_class > 0) {
        const std::string attack_class_name = grade_name(c.attack_minimum);
        Oli_Printf(stream, "%s  infolge Betonangriff %s  %s %s\n", prefix, c.attack_name, "ê"_cp,
                   attack_class_name.c_str());
    }

    const std::string minimum_name = grade_name(c.minimum);
    Oli_Printf(stream, "%sMindestbetongüte %s"_cp, prefix, minimum_name.c_str());
    if (c.fck_given)
        Oli_Printf(stream, " mit f╬\\ck╬r = %.1lf N/mm² %s vorh f╬\\ck╬r = %.1lf N/mm²  %s"_cp,
                   c.fck_minimum,
                   Oli_Sign_Le(static_cast<float>(c.fck_minimum), static_cast<float>(c.fck)), c.fck,
                   c.fck_ok ? Oli_Mark_Ok() : Oli_Mark_Not_Ok());
    Oli_Printf(stream, "\n");
}
