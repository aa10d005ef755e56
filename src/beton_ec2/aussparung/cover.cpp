// Durability and concrete cover of one face (EN 1992-1-1 4.4.1): the minimum strength class of
// the exposure classes (EN 1992-1-1 Table E.1N), the nominal cover c_nom = c_min + Δc_dev from
// durability (4.4.1.2 (5) with the additive elements of 4.4.1.2 (6) to (8)) and from bond
// (4.4.1.2 (3): c_min,b = bar diameter), and its print text.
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
// 2 C20/25, 3 C25/30, 4 C30/37, 5 C35/45.
constexpr int kFirstCGrade = 5;  // grade index of C12/15
constexpr int kCorrosionMinimum[12] = {0, 0, 1, 1, 2, 3, 4, 5, 5, 4, 5, 5};  // ---, X0, XC1..XS3
constexpr int kAttackMinimum[11] = {0, 3, 5, 5, 4, 3, 5, 5, 0, 0, 0};  // ---, XF1..4, XA1..3, XM1..3
constexpr const char *kAttackNames[11] = {"---", "XF1", "XF2", "XF3", "XF4", "XA1",
                                          "XA2", "XA3", "XM1", "XM2", "XM3"};

// Diameters and covers come in cm; the rules of 4.4.1 and the print text work in mm, the annex
// set's cover values in cm as well.
constexpr double kMmPerCm = 10.0;
constexpr double kGivenMm = 0.01;    // a diameter above this (mm) is given
constexpr double kGivenFck = 0.01;   // an f_ck above this (N/mm²) is given
constexpr double kGivenCover = 0.1;  // a chosen cover above this (mm) is compared
constexpr double kMinDurability = 10.0;  // c_min,dur is at least 10 mm (4.4.1.2 (2))
constexpr double kNationalDelta = 10.0;  // Δc of the national rules for X0, XC1 and for bond

std::string grade_name(int minimum) { return Concrete_Grade_Name(kFirstCGrade + minimum); }

}  // namespace

double Print_Concrete_Cover(int corrosion_row, int attack_class, double dia_s, double dia_sb,
                            double dia_sb_min, double fck, double c_v, const char *face_label,
                            FILE *stream, int detail) {
    // Rows outside the lists come only from damaged input: they count as not given.
    if (corrosion_row < 0 || corrosion_row >= 12) corrosion_row = 0;
    if (attack_class < 0 || attack_class >= 11) attack_class = 0;
    const int r = corrosion_row, k = attack_class;
    if (r == 0 && k == 0) return 0.0;

    const NadEC2Params *nad = Get_NAD_EC2_Params();
    const bool national = nad->rules_indicator != 0;
    const double ds = kMmPerCm * dia_s, dsb = kMmPerCm * dia_sb, cv = kMmPerCm * c_v;
    const bool bars = ds > kGivenMm, stirrups = dsb > kGivenMm;
    // The thinnest enclosing bar, never thicker than the thickest (a caller's 0 means none).
    const double dsb_min = std::clamp(kMmPerCm * dia_sb_min, 0.0, dsb);
    const bool mixed = stirrups && dsb - dsb_min > kGivenMm;

    // 1. Minimum class.
    int minimum = r > 0 ? kCorrosionMinimum[r] : 0;
    if (k > 0) minimum = std::max(minimum, kAttackMinimum[k]);

    // 2. Durability.
    double c_min_dur = 0.0, dc = 0.0, c_nom = 0.0;
    if (r > 0) {
        c_min_dur = kMmPerCm * (nad->c_min_dur[r] + nad->dc_dur_gamma[r] - nad->dc_dur_st -
                                nad->dc_dur_add);
        if (c_min_dur < kMinDurability) c_min_dur = kMinDurability;
        dc = national && r < 3 ? kNationalDelta : kMmPerCm * nad->dc_dev;
        c_nom = c_min_dur + dc;
    }
    // 3. Bond.
    const double dc_b = national ? kNationalDelta : dc;
    double c_l = 0.0;
    if (bars || stirrups) {
        if (stirrups) c_nom = std::max(c_nom, dsb + dc_b);
        if (bars) {
            // The cover is measured to the surface of the bar (4.4.1.1 (1)), and its bond asks
            // c_min,b = ø_s there (4.4.1.2 (3), Table 4.2). The stirrup lies outside the bar and
            // takes its own diameter off that cover, nothing more: the bar's surface lies ø_sb
            // deeper than the stirrup's. Taking off ø_s/2 as well would leave the bar with half its
            // diameter less cover than its bond asks.
            // Where bars of different diameters enclose the bar (the chord's stirrups along the
            // opening, thicker hangers beside it), the chosen cover c_v is laid to whichever lies
            // outside there: along the thinnest the bar comes nearest to the surface, so only the
            // thinnest may be taken off. Each enclosing bar's own bond (above) asks its own
            // diameter, which the thickest governs.
            c_l = ds + dc_b;
            if (stirrups) c_l -= dsb_min;
            c_nom = std::max(c_nom, c_l);
        }
    }
    if (r == 0) c_nom = 0.0;
    const double fck_minimum = Concrete_Fck(4, kFirstCGrade + minimum);
    const bool fck_given = fck > kGivenFck;
    const double result = fck_given && fck_minimum - 0.001 > fck ? -1.0 : c_nom / kMmPerCm;
    if (stream == nullptr) return result;

    // Print text.
    const char *prefix = OliLinePrefix;
    std::string label;
    if (face_label != nullptr && std::strlen(face_label) > 1)
        label = std::string("\xCE_") + face_label + "\xCEr: ";
    Oli_Printf(stream, "%s%sMindestfestigkeitsklasse", prefix, label.c_str());
    if (r > 0) Oli_Printf(stream, ", Betondeckung");
    Oli_Printf(stream, "\n");

    if (r > 0) {
        char row_name[6] = {};
        std::memcpy(row_name, nad->exposure_names[r], 5);
        const std::string row_class = grade_name(kCorrosionMinimum[r]);
        Oli_Printf(stream, "%s  infolge Bewehrungskorrosion %s  ê %s"_cp, prefix, row_name,
                   row_class.c_str());
        bool ended = false;
        if (detail >= 2) {
            Oli_Printf(stream, ", c╬\\min╬r = %.0lf mm"_cp, c_min_dur);
            Oli_Printf(stream, ", úc = %.0lf mm"_cp, dc);
            Oli_Printf(stream, ", c╬\\nom╬r = c╬\\min╬r+úc = %.0lf mm"_cp, c_min_dur + dc);
            Oli_Printf(stream, "\n");
            if (!bars && !stirrups) {
                Oli_Printf(stream, "\n");
                ended = true;
            } else {
                Oli_Printf(stream, "%szur Sicherstellung des Verbunds\n", prefix);
                if (stirrups) {
                    Oli_Printf(stream, "%sfür die Bügelbewehrung:"_cp, prefix);
                    Oli_Printf(stream, " c╬\\min,b╬r = î╬\\sb╬r = %.0lf mm"_cp, dsb);
                    Oli_Printf(stream, ", úc = %.0lf mm"_cp, dc_b);
                    Oli_Printf(stream, ", c╬\\nom,b╬r = c╬\\min,b╬r+úc = %.0lf mm"_cp, dsb + dc_b);
                    Oli_Printf(stream, "\n");
                }
                if (bars) {
                    Oli_Printf(stream, "%sfür die Längsbewehrung:"_cp, prefix);
                    Oli_Printf(stream, " c╬\\min,l╬r = î╬\\s╬r = %.0lf mm"_cp, ds);
                    Oli_Printf(stream, ", úc = %.0lf mm"_cp, dc_b);
                    Oli_Printf(stream, ", c╬\\nom,l╬r = c╬\\min,l╬r+úc = %.0lf mm"_cp, ds + dc_b);
                    Oli_Printf(stream, "\n");
                    if (mixed)
                        Oli_Printf(stream,
                                   "%s  ê c╬\\nom,b╬r = c╬\\nom,l╬r-î╬\\sb,min╬r = %.0lf mm "
                                   "(dünnster umschließender Bügel î╬\\sb,min╬r = %.0lf mm)\n"_cp,
                                   prefix, c_l, dsb_min);
                    else if (stirrups)
                        Oli_Printf(stream,
                                   "%s  ê c╬\\nom,b╬r = c╬\\nom,l╬r-î╬\\sb╬r = %.0lf mm\n"_cp,
                                   prefix, c_l);
                }
                Oli_Printf(stream, "%sBetondeckung", prefix);
                if (stirrups) Oli_Printf(stream, " zur Bügelbewehrung"_cp);
                Oli_Printf(stream, ": ");
            }
        } else if (detail == 1) {
            Oli_Printf(stream, ", c╬\\nom╬r = %.0lf mm"_cp, c_min_dur + dc);
            if (!bars && !stirrups) {
                Oli_Printf(stream, "\n");
                ended = true;
            } else {
                if (stirrups) {
                    Oli_Printf(stream, ", c╬\\nom,b╬r = %.0lf mm"_cp, dsb + dc_b);
                    if (!bars) Oli_Printf(stream, " ê "_cp);
                }
                if (bars) {
                    Oli_Printf(stream, ", c╬\\nom,l╬r = %.0lf mm"_cp, c_l);
                    if (stirrups) Oli_Printf(stream, "\n%s", prefix);
                    Oli_Printf(stream, " ê "_cp);
                }
            }
        } else {
            if (!bars && !stirrups) {
                Oli_Printf(stream, "\n");
                ended = true;
            } else {
                Oli_Printf(stream, ", ");
            }
        }
        if (!ended) {
            Oli_Printf(stream, "c╬\\nom╬r = %.0lf mm"_cp, c_nom);
            if (cv > kGivenCover)
                Oli_Printf(stream, " %s c╬\\v╬r = %.0lf mm  %s"_cp,
                           Oli_Sign_Le(static_cast<float>(c_nom), static_cast<float>(cv)), cv,
                           cv > c_nom - 0.001 ? Oli_Mark_Ok() : Oli_Mark_Not_Ok());
            Oli_Printf(stream, "\n");
        }
    }

    if (k > 0) {
        const std::string attack_class_name = grade_name(kAttackMinimum[k]);
        Oli_Printf(stream, "%s  infolge Betonangriff %s  %s %s\n", prefix, kAttackNames[k],
                   "ê"_cp, attack_class_name.c_str());
    }

    const std::string minimum_name = grade_name(minimum);
    Oli_Printf(stream, "%sMindestbetongüte %s"_cp, prefix, minimum_name.c_str());
    if (fck_given)
        Oli_Printf(stream, " mit f╬\\ck╬r = %.1lf N/mm² %s vorh f╬\\ck╬r = %.1lf N/mm²  %s"_cp,
                   fck_minimum,
                   Oli_Sign_Le(static_cast<float>(fck_minimum), static_cast<float>(fck)), fck,
                   fck > fck_minimum - 0.001 ? Oli_Mark_Ok() : Oli_Mark_Not_Ok());
    Oli_Printf(stream, "\n");
    return result;
}
