// EN 1992 parameter lists of the active annex set in the print list: the clause table of
// EN 1992-1-1 (buildings), the fire list of EN 1992-1-2 and the bridge list of EN 1992-2, each row
// with its clause, value or formula and meaning, shown as the display flags of the program allow;
// and the parameters of a bridge design (the bridge list and the building rows it keeps).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "annex/nad_filter.h"
#include "annex/nad_norm.h"
#include "annex/nad_print.h"
#include "annex/nad_set.h"
#include "itools/oli_table_block.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"

namespace {

// A form field of 1 selects the constant form of its row; any other value the formula form.
bool constant(int form) { return form == 1; }

const int *shown = NAD_EC2_Shown;
bool flag(int p) { return shown[p] != 0; }

// The flags of a design to EN 1992-2: the bridge rows (position 31), none of the rows that only
// buildings take (position 30).
void shown_for_bridges() {
    NAD_EC2_Shown[30] = 0;
    NAD_EC2_Shown[31] = 1;
}

// The head of a list: the standard's name and the used set, then the table start.
void list_head(FILE *f, const char *standard_name, bool with_set) {
    Oli_Table_Begin(f, 0, 0, 1);
    if (with_set) {
        std::fprintf(f, " %s", standard_name);
        std::fprintf(f, ", NA %s", Get_NAD_Used_Name());
        std::fputs("\n", f);
    } else {
        std::fprintf(f, " %s\n", standard_name);
    }
    Oli_Table_No_Columns(f);
    Oli_Table_End(f);
    OLI_setYPositionCM(f, 1, -0.5f);
}

void table_start(FILE *f) {
    Oli_Table_Begin(f, 0, 0, 0);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {12, 42}, 0, OLI_TABLE_POSITIONS_BLANK));
    std::fputs(" Kapitel      Wert                          Bedeutung\n", f);
}

// 2.4.2.4(1): γc and γs of the persistent and transient situation, and with flag 1 of the others.
void partial_factor_rows(FILE *f, const double *gc, const double *gs) {
    static const char *const meanings[4] = {
        "ständige und vorübergehende Bemessungssituation\n"_cp, "Bemessungssituation für Ermüdung\n"_cp,
        "Bemessungssituation für Erdbeben\n"_cp, "außergewöhnliche Bemessungssituation\n"_cp};
    std::fputs(" 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n"_cp, f);
    for (int i = 0; i < (flag(1) ? 4 : 1); ++i) {
        std::fprintf(f, "              \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        ", gc[i], gs[i]);
        std::fprintf(f, "%s", meanings[i]);
    }
}

// The national κ1 falls from 0.0525 at d = 600 mm to 0.0375 at 800 mm, and the shear design takes
// it so: a deep chord is retraced from the list only with that range.
constexpr const char *kKappaRange = "              (f\x81r d > 600 mm: 0.0375 ab d = 800 mm, dazwischen linear)\n";

// v_min as the design takes it (NAD_EC2_Min_Shear): its value, or its formula with the coefficient
// the design multiplies by, "/γc" only where the design divides by the situation's γc.
void v_min_row(FILE *f, const NadEC2MinShear &v) {
    if (v.constant)
        std::fprintf(f, "              \xC7\xCE\\min\xCEr = %-5.3lf                  \n", v.coefficient);
    else if (v.over_gamma_c) {
        std::fprintf(f, "              \xC7\xCE\\min\xCEr = %6.4lf/\xC0\xCE\\c\xCEr k\xCE/3/2\xCEr f\xCE\\ck\xCEr\xCE/1/2\xCEr  \n", v.coefficient);
        std::fputs(kKappaRange, f);
    }
    else
        std::fprintf(f, "              \xC7\xCE\\min\xCEr = %6.4lf k\xCE/3/2\xCEr f\xCE\\ck\xCEr\xCE/1/2\xCEr     \n", v.coefficient);
}

void cot_theta_rows(FILE *f, double min, double max) {
    std::fprintf(f, " 6.2.3(2)     min cot \xB0 = %-5.2lf             untere Grenze der Druckstrebenneigung\n", min);
    std::fprintf(f, "              max cot \xB0 = %-5.2lf             obere Grenze der Druckstrebenneigung\n", max);
}

void nu_1_row(FILE *f, int form, double value) {
    if (constant(form))
        std::fprintf(f, "              \xC7\xCE\\1\xCEr = %-5.3lf                    ", value);
    else
        std::fprintf(f, "              \xC7\xCE\\1\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       ", value);
    std::fputs("Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n"_cp, f);
}

void column_rows(FILE *f, int form, double value, double lower) {
    if (constant(form))
        std::fprintf(f, " 9.5.2(2)     A\xCE\\s,min\xCEr = %-5.2lf        ", value);
    else
        std::fprintf(f, " 9.5.2(2)     A\xCE\\s,min\xCEr = %5.3lf N\xCE\\Ed\xCEr/f\xCE\\yd\xCEr", value);
    // The lower bound in terms of A_c is shown only where the set has one.
    if (lower > 0.0001) std::fprintf(f, "\n                     \xF2 %-5.3lf A\xCE\\c\xCEr     ", lower);
    std::fputs("        Mindestbewehrung für Stützen [cm²]\n"_cp, f);
}

// E.1(2): the minimum strength class of every exposure class, two classes a row (corrosion rows from
// X0 on, then the attack classes), so that the list names the classes its durability check used.
void minimum_class_rows(FILE *f, const NadEC2Params &r) {
    std::vector<std::pair<const char *, double>> classes;
    for (int i = 1; i < 12; ++i) classes.emplace_back(r.exposure_names[i], r.min_fck_corrosion[i]);
    for (int k = 1; k < 11; ++k) classes.emplace_back(NAD_EC2_Attack_Names[k], r.min_fck_attack[k]);
    static const char *const meanings[2] = {"Mindestfestigkeitsklasse des Betons in Abhängigkeit"_cp,
                                            "von der Expositionsklasse"};
    for (std::size_t i = 0; i < classes.size(); i += 2) {
        std::string row = i == 0 ? " E.1(2)       " : "              ";
        for (std::size_t j = i; j < i + 2 && j < classes.size(); ++j) {
            const char *name = NAD_EC2_Strength_Class_Name(classes[j].second);
            char cell[32];
            std::snprintf(cell, sizeof cell, "%-5s%-9s", classes[j].first, name ? name : "?");
            row += cell;
        }
        if (i / 2 < 2) {
            row.resize(44, ' ');
            row += meanings[i / 2];
        }
        while (row.back() == ' ') row.pop_back();
        std::fprintf(f, "%s\n", row.c_str());
    }
}

// The building list's rows of sections 2 to 5: partial factors, concrete strengths, cover,
// imperfection, redistribution and slenderness.
void building_material_rows(FILE *f, const NadEC2Params &r) {
    const bool national = r.rules_indicator != 0;
    if (flag(30) && flag(0)) {
        partial_factor_rows(f, r.gamma_c, r.gamma_s);
        std::fprintf(f, " 2.4.2.4(2)   \xC0\xCE\\c\xCEr = %-5.2lf  \xC0\xCE\\s\xCEr = %-5.2lf        Grenzzustand der Gebrauchstauglichkeit\n",
                     r.gamma_c_sls, r.gamma_s_sls);
    }
    if (flag(30) && flag(2))
        std::fprintf(f, " 3.1.6(1)P    \xE0\xCE\\cc\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
                     r.alpha_cc);
    if (flag(30) && flag(3))
        std::fprintf(f, " 3.1.6(2)P    \xE0\xCE\\ct\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
                     r.alpha_ct);
    if (flag(6)) {
        std::fputs(" 4.4.1.2(5)   Exp.Kl.  C\xCE\\min,dur\xCEr  \xA3" "c\xCE\\dur,\xC0\xCEr    Mindestbetondeckung in Abhängigkeit von der\n"_cp, f);
        for (int i = 0; i < 12; ++i) {
            const char *row = i == 0   ? "              %5s      %-5.2lf     %-5.2lf    Expositionsklasse C\xCE\\min,dur\xCEr [cm]\n"
                              : i == 1 ? " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    Mindestbetondeckung: additives Sicherheitselement \xA3" "c\xCE\\dur,\xC0\xCEr [cm]\n"
                                       : "              %5s      %-5.2lf     %-5.2lf    \n";
            std::fprintf(f, row, r.exposure_names[i], r.c_min_dur[i], r.dc_dur_gamma[i]);
        }
        std::fprintf(f, " 4.4.1.2(7)   \xA3" "c\xCE\\dur,st\xCEr  = %-5.2lf             Mindestbetondeckung: Verwendung von rostfreiem Stahl [cm]\n",
                     r.dc_dur_st);
        std::fprintf(f, " 4.4.1.2(8)   \xA3" "c\xCE\\dur,add\xCEr = %-5.2lf             Mindestbetondeckung: Beton mit zusätzlichem Schutz [cm]\n"_cp,
                     r.dc_dur_add);
        std::fprintf(f, " 4.4.1.3(1)P  \xA3" "c\xCE\\dev\xCEr     = %-5.2lf             Vorhaltemaß für die Betondeckung [cm]\n"_cp, r.dc_dev);
        minimum_class_rows(f, r);
    }
    if (flag(32))
        std::fprintf(f, " 5.2(6)       \xB0\xCE\\0\xCEr = 1/%-5.0lf                  Imperfektion: Grundwert der Schiefstellung\n",
                     r.theta_0_inverse);
    if (flag(7)) {
        const double *k = r.k_redistribution;
        std::fprintf(f, " 5.5(4)       k\xCE\\1\xCEr = %-5.2lf                    Umlagerung: Beiwerte zur Ermittlung des erlaubten\n", k[0]);
        if (constant(r.form_k2))
            std::fprintf(f, "              k\xCE\\2\xCEr = %-5.2lf                    ", k[1]);
        else
            std::fprintf(f, "              k\xCE\\2\xCEr = %-5.2lf(0.6+0.0014/\xBE\xCE\\cu2\xCEr)   ", k[1]);
        std::fputs("            Umlagerungsverhältnisses\n"_cp, f);
        std::fprintf(f, "              k\xCE\\3\xCEr = %-5.2lf                                \n", k[2]);
        if (constant(r.form_k4))
            std::fprintf(f, "              k\xCE\\4\xCEr = %-5.2lf                    ", k[3]);
        else
            std::fprintf(f, "              k\xCE\\4\xCEr = %-5.2lf(0.6+0.0014/\xBE\xCE\\cu2\xCEr)   ", k[3]);
        std::fputs("            \n", f);
        std::fprintf(f, "              k\xCE\\5\xCEr = %-5.2lf                                \n", k[4]);
        std::fprintf(f, "              k\xCE\\6\xCEr = %-5.2lf                                \n", k[5]);
    }
    if (flag(8)) {
        if (constant(r.form_lambda_lim))
            std::fprintf(f, " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr = %-5.2lf                  ", r.lambda_lim_coeff);
        else if (national)
            std::fputs(" 5.8.3.1(1)   \xC5\xCE\\lim\xCEr s. NA-DE                 ", f);
        else
            std::fprintf(f, " 5.8.3.1(1)   \xC5\xCE\\lim\xCEr = %-5.2lf / n\xCE/1/2\xCEr           ", r.lambda_lim_coeff);
        std::fputs("Grenzwert der Schlankheit für Einzeldruckglieder\n"_cp, f);
    }
    if (flag(9)) {
        std::fprintf(f, " 5.8.6(3)     \xC0\xCE\\cE\xCEr = %-5.2lf                   Teilsicherheitsbeiwert für den E-Modul beim Nachweis\n"_cp,
                     r.gamma_cE);
        std::fputs("                                            der Knicksicherheit (Th. II. O. im Zust. 2)\n", f);
    }
}

// The building list's rows of section 6: shear, torsion, struts, flanges, joints and fatigue.
void building_ultimate_rows(FILE *f, const NadEC2Params &r) {
    if (flag(10)) {
        if (flag(30)) {
            std::fprintf(f, " 6.2.2(1)     C\xCE\\Rd,c\xCEr = %5.2lf / \xC0\xCE\\c\xCEr            Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                         r.c_rd_c);
            v_min_row(f, NAD_EC2_Min_Shear(r, false, false));
            std::fprintf(f, "              k\xCE\\1\xCEr = %-5.2lf                    \n", r.k1_shear);
        }
        if (constant(r.form_nu))
            std::fprintf(f, " 6.2.2(6)     \xC7\xCE\\V\xCEr = %-5.3lf                    ", r.nu_shear);
        else
            std::fprintf(f, " 6.2.2(6)     \xC7\xCE\\V\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       ", r.nu_shear);
        std::fputs("Festigkeitsabminderungsbeiwert für Querkraft\n"_cp, f);
    }
    if (flag(11)) {
        if (constant(r.form_nu))
            std::fprintf(f, " 6.3.2(4)     \xC7\xCE\\T\xCEr = %-5.3lf                    ", r.nu_torsion);
        else
            std::fprintf(f, " 6.3.2(4)     \xC7\xCE\\T\xCEr = %-5.3lf(1 - f\xCE\\ck\xCEr/250)       ", r.nu_torsion);
        std::fputs("Festigkeitsabminderungsbeiwert für Torsion\n"_cp, f);
    }
    if (flag(10)) {
        if (flag(30)) {
            cot_theta_rows(f, r.cot_theta_min, r.cot_theta_max);
            std::fprintf(f, " 6.2.3(3)     \xE0\xCE\\cw\xCEr = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n"_cp,
                         r.alpha_cw);
            nu_1_row(f, r.form_nu_1, r.nu_1);
        }
        if (flag(15)) {
            std::fprintf(f, " 6.2.4(4)     cot \xB0\xCE\\fz\xCEr = %-5.2lf               Anschlüsse: Druckstrebenneigung für Zuggurte\n"_cp,
                         r.cot_theta_f_tension);
            std::fprintf(f, "              cot \xB0\xCE\\fd\xCEr = %-5.2lf               Anschlüsse: Druckstrebenneigung für Druckgurte\n"_cp,
                         r.cot_theta_f_compression);
            std::fprintf(f, " 6.2.4(6)     k = %-5.2lf                     Anschlüsse: Beiwert für die aufnehmbare Zugspannung ohne\n"_cp,
                         r.k_flange);
            std::fputs("                                                        Anschlussbewehrung\n", f);
        }
        if (flag(16)) {
            for (int i = 0; i < 4; ++i) {
                const char *row = i == 0 ? " 6.2.5(1)     c = %-4.2lf, \xC6 = %-4.2lf, \xC7 = %-4.2lf  Fugen: Rauhigkeitsbeiwerte für %se Fugen\n"_cp
                                         : "              c = %-4.2lf, \xC6 = %-4.2lf, \xC7 = %-4.2lf         %se Fugen\n";
                std::fprintf(f, row, r.joint_c[i], r.joint_mu[i], r.joint_nu[i], r.joint_names[i]);
            }
        }
    }
    if (flag(17)) {
        std::fprintf(f, " 6.8.4(1)     \xC0\xCE\\F,fat\xCEr = %-5.2lf                Ermüdung: Sicherheitsbeiwert für die Einwirkungen\n"_cp,
                     r.gamma_f_fat);
        if (flag(30)) {
            std::fprintf(f, " 6.8.7(1)     k\xCE\\1\xCEr = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"_cp,
                         r.k1_fatigue);
            std::fputs("                                                      Betons\n", f);
        }
    }
}

// The building list's rows of sections 7 to 12: cracks, deflection, detailing, lightweight and
// plain concrete.
void building_detailing_rows(FILE *f, const NadEC2Params &r) {
    const bool national = r.rules_indicator != 0;
    if (flag(18)) {
        static const char continuation[] = "                                                   abgeschlossenem Rissbild\n";
        std::fprintf(f, " 7.3.4(3)     k\xCE\\3\xCEr = %-5.2lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n",
                     r.k3_crack);
        std::fprintf(f, "%s", continuation);
        std::fprintf(f, "              k\xCE\\4\xCEr = %-5.3lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n",
                     r.k4_crack);
        std::fprintf(f, "%s", continuation);
    }
    if (flag(19)) {
        std::fprintf(f, " 7.4.2(2)     K\xCE\\%-11.11s\xCEr = %-5.2lf          Verformungen ohne direkte Berechnung (Biegeschlankheit):\n",
                     "Einfeld", r.k_span[0]);
        std::fprintf(f, "              K\xCE\\%-11.11s\xCEr = %-5.2lf          Beiwert zur Berücksichtigung des statischen Systems\n"_cp,
                     "Endfeld", r.k_span[1]);
        const char *systems[3] = {"Mittelfeld", "Flachdecke", "Kragträger"_cp};
        for (int i = 0; i < 3; ++i)
            std::fprintf(f, "              K\xCE\\%-11.11s\xCEr = %-5.2lf\n", systems[i], r.k_span[2 + i]);
    }
    if (flag(20)) {
        std::fprintf(f, " 8.2(2)       k\xCE\\1\xCEr = %-5.2lf                    Stababstände: Beiwert für den lichten Abstand zwischen\n"_cp,
                     r.k1_bar_spacing);
        std::fputs("                                                          parallelen Betonstählen oder Stahllagen\n"_cp, f);
    }
    if (flag(21)) {
        if (constant(r.form_as_min_beam)) {
            std::fprintf(f, " 9.2.1.1(1)   A\xCE\\s,min\xCEr = %-5.2lf cm²            "_cp, r.as_min_beam);
        } else if (national) {
            std::fputs(" 9.2.1.1(1)   A\xCE\\s,min\xCEr s. NA-DE               ", f);
        } else {
            std::fprintf(f, " 9.2.1.1(1)   A\xCE\\s,min\xCEr = %5.2lf f\xCE\\ctm\xCEr/f\xCE\\yk\xCEr b\xCE\\t\xCEr d\n", r.as_min_beam);
            std::fputs("                     \xF2 0.0013 b\xCE\\t\xCEr d          ", f);
        }
        std::fputs("Mindestbewehrung für Balken und Platten [cm²]\n"_cp, f);
    }
    if (flag(22)) {
        std::fprintf(f, " 9.2.1.2(1)   \xBB\xCE\\1\xCEr = %-5.2lf                    Mindeststützmomente an gelenkigen Endauflagern:\n"_cp,
                     r.beta_1);
        std::fputs("                                            Anteil des größten Feldmoments am Stützmoment\n"_cp, f);
    }
    if (flag(23)) {
        std::fprintf(f, " 9.2.1.4(1)   \xBB\xCE\\2\xCEr = %-5.2lf                    Verankerung der unteren Bewehrung an Endauflagern:\n",
                     r.beta_2);
        std::fputs("                                            Mindestanteil der größten Feldbewehrung an der unteren Bew.\n"_cp, f);
    }
    if (flag(24)) {
        if (constant(r.form_rho_w_min))
            std::fprintf(f, " 9.2.2(5)     \xCB\xCE\\w,min\xCEr = %-5.3lf                ", r.rho_w_min_coeff);
        else if (national)
            std::fputs(" 9.2.2(5)     \xCB\xCE\\w,min\xCEr s. NA-DE               ", f);
        else
            std::fprintf(f, " 9.2.2(5)     \xCB\xCE\\w,min\xCEr = %5.3lf f\xCE\\ck\xCEr\xCE/1/2\xCEr / f\xCE\\yk\xCEr   ", r.rho_w_min_coeff);
        std::fputs("Mindestbewehrungsgrad der Querkraftbewehrung\n", f);
    }
    if (flag(25) && flag(30)) column_rows(f, r.form_as_min_column, r.as_min_column, r.as_min_column_lower);
    if (flag(26)) {
        if (constant(r.form_as_vmin_wall))
            std::fprintf(f, " 9.6.2(1)     A\xCE\\s,vmin\xCEr = %-5.2lf               ", r.as_vmin_wall);
        else if (national)
            std::fputs(" 9.6.2(1)     A\xCE\\s,vmin\xCEr s. NA-DE              ", f);
        else
            std::fprintf(f, " 9.6.2(1)     A\xCE\\s,vmin\xCEr = %5.3lf A\xCE\\c\xCEr            ", r.as_vmin_wall);
        std::fputs("Vertikale Mindestbewehrung für Wände [cm²]\n"_cp, f);
    }
    if (flag(4)) {
        std::fprintf(f, " 11.3.5(1)    \xE0\xCE\\lcc\xCEr = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
                     r.alpha_lcc);
        std::fprintf(f, " 11.3.5(2)    \xE0\xCE\\lct\xCEr = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
                     r.alpha_lct);
    }
    if (flag(14)) {
        std::fprintf(f, " 11.6.1(1)    C\xCE\\lRd,c\xCEr = %4.2lf / \xC0\xCE\\c\xCEr            Leichtbeton: Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                     r.c_lrd_c);
        const NadEC2MinShear v_l_min = NAD_EC2_Min_Shear(r, false, true);
        if (v_l_min.constant)
            std::fprintf(f, "              \xC7\xCE\\l,min\xCEr = %-5.3lf                ", v_l_min.coefficient);
        else if (v_l_min.over_gamma_c)
            std::fprintf(f, "              \xC7\xCE\\l,min\xCEr = %6.4lf/\xC0\xCE\\c\xCEr k\xCE/3/2\xCEr f\xCE\\lck\xCEr\xCE/1/2\xCEr",
                         v_l_min.coefficient);
        else
            std::fprintf(f, "              \xC7\xCE\\l,min\xCEr = %6.4lf k\xCE/3/2\xCEr f\xCE\\lck\xCEr\xCE/1/2\xCEr  ", v_l_min.coefficient);
        std::fputs("             \n", f);
        if (v_l_min.over_gamma_c) std::fputs(kKappaRange, f);
        std::fprintf(f, "              k\xCE\\l1\xCEr = %4.2lf                                 \n", r.k_l1);
        if (constant(r.form_nu_l))
            std::fprintf(f, " 11.6.1(2)    \xC7\xCE\\l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                 ", r.nu_l_shear);
        else
            std::fprintf(f, " 11.6.1(2)    \xC7\xCE\\l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250)  ", r.nu_l_shear);
        std::fputs("Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n"_cp, f);
    }
    if (flag(12)) {
        if (constant(r.form_nu_l))
            std::fprintf(f, "              \xC7\xCE\\l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                 ", r.nu_l_torsion);
        else
            std::fprintf(f, "              \xC7\xCE\\l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250)  ", r.nu_l_torsion);
        std::fputs("Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n"_cp, f);
    }
    if (flag(14)) {
        if (constant(r.form_nu_1l))
            std::fprintf(f, " 11.6.2(1)    \xC7\xCE\\1l\xCEr = %-5.3lf \xC1\xCE\\1\xCEr                ", r.nu_1l);
        else
            std::fprintf(f, " 11.6.2(1)    \xC7\xCE\\1l\xCEr = %5.3lf \xC1\xCE\\1\xCEr (1 - f\xCE\\lck\xCEr/250) ", r.nu_1l);
        std::fputs("Leichtbeton: Beiwert zur Ermittlung der maximalen\n", f);
        std::fputs("                                                         Querkrafttragfähigkeit\n"_cp, f);
    }
    if (flag(5)) {
        std::fprintf(f, " 12.3.1(1)    \xE0\xCE\\cc,pl\xCEr = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
                     r.alpha_cc_pl);
        std::fprintf(f, "              \xE0\xCE\\ct,pl\xCEr = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
                     r.alpha_ct_pl);
    }
    if (flag(13)) {
        if (national)
            std::fputs(" 12.6.3(2)    k\xCE\\p\xCEr s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n", f);
        else
            std::fprintf(f, " 12.6.3(2)    k\xCE\\p\xCEr = %-5.2lf                    unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n",
                         r.k_p);
        std::fputs("                                                         bei der Querkraftbemessung\n", f);
    }
}

// The rows of the building list (EN 1992-1-1) that the display flags let through.
void building_rows(FILE *f, const NadEC2Params &r) {
    building_material_rows(f, r);
    building_ultimate_rows(f, r);
    building_detailing_rows(f, r);
}

// The rows of the bridge list (EN 1992-2) that the display flags let through.
void bridge_rows(FILE *f, const NadEC2Params &r) {
    if (flag(0)) {
        partial_factor_rows(f, r.gamma_c_bridge, r.gamma_s_bridge);
        std::fputs(" 5.10.9(1)P                                 Streuung der Vorspannkraft\n", f);
        std::fprintf(f, "              P\xCE\\sup\xCEr = %-5.2lf  P\xCE\\inf\xCEr = %-5.2lf    Sofortiger oder ohne Verbund\n", r.r_sup_pre,
                     r.r_inf_pre);
        std::fprintf(f, "              P\xCE\\sup\xCEr = %-5.2lf  P\xCE\\inf\xCEr = %-5.2lf    Nachträglicher Verbund\n"_cp, r.r_sup_post,
                     r.r_inf_post);
    }
    if (flag(2))
        std::fprintf(f, " 3.1.6(101)P  \xE0\xCE\\cc\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
                     r.alpha_cc_bridge);
    if (flag(3))
        std::fprintf(f, " 3.1.6(102)P  \xE0\xCE\\ct\xCEr = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
                     r.alpha_ct_bridge);
    if (flag(10)) {
        std::fprintf(f, " 6.2.2(101)   C\xCE\\Rd,c\xCEr = %5.2lf / \xC0\xCE\\c\xCEr            Beiwerte zur Ermittlung des Querkraftwiderstandes\n",
                     r.c_rd_c_bridge);
        v_min_row(f, NAD_EC2_Min_Shear(r, true, false));
        std::fprintf(f, "              k\xCE\\1\xCEr = %-5.2lf                    \n", r.k1_shear_bridge);
        cot_theta_rows(f, r.cot_theta_min_bridge, r.cot_theta_max_bridge);
        std::fprintf(f, " 6.2.3(103)   \xE0\xCE\\cw\xCEr = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n"_cp,
                     r.alpha_cw_bridge);
        nu_1_row(f, r.form_nu_1_bridge, r.nu_1_bridge);
    }
    if (flag(17)) {
        std::fprintf(f, " 6.8.7(101)   k\xCE\\1\xCEr = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"_cp,
                     r.k1_fatigue_bridge);
        std::fputs("                                                      Betons\n", f);
    }
    if (flag(2)) {
        const double *k = r.k_stress_bridge;
        std::fprintf(f, " 7.2(102)     k\xCE\\1\xCEr = %-5.2lf                    Beiwert zur Ermittlung der zul. Betondruckspannung\n", k[0]);
        std::fprintf(f, " 7.2(3)       k\xCE\\2\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Betondruckspannung für\n"_cp, k[1]);
        std::fputs("                                                        lineares Kriechen\n", f);
        std::fprintf(f, " 7.2(3)       k\xCE\\3\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung\n", k[2]);
        std::fprintf(f, " 7.2(3)       k\xCE\\4\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung für\n"_cp, k[3]);
        std::fputs("                                                        indirekte Einwirkungen\n", f);
        std::fprintf(f, " 7.2(3)       k\xCE\\5\xCEr = %-5.2lf                    Beiwert zur Ermittlung der Spannstahlspannung\n", k[4]);
    }
    if (flag(25)) column_rows(f, r.form_as_min_column_bridge, r.as_min_column_bridge, r.as_min_column_lower_bridge);
}

// Whether the building list has a row to show without the rows that only buildings take
// (position 30), which the bridge list replaces.
bool common_building_rows() {
    for (int p : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 26, 32})
        if (flag(p)) return true;
    return false;
}

}  // namespace

void Print_NAD_EC2_Params(FILE *f) {
    if (!f) return;
    const NadEC2Params &r = *Get_NAD_EC2_Params();
    Set_NAD_EC2_ShownRules();
    list_head(f, Get_Norm_Name(4, 0, 0), true);
    table_start(f);
    building_rows(f, r);
    Oli_Table_End(f);
}

void Print_NAD_EC2_Bridge_Design_Params(FILE *f) {
    if (!f) return;
    const NadEC2Params &r = *Get_NAD_EC2_Params();
    // A bridge takes the values of EN 1992-2 where that part sets its own (partial factors, α_cc
    // and α_ct, the shear rules with the limits of cot θ): the bridge rows, whatever the program's
    // display filter shows for buildings, and of the building rows only those the bridge list
    // does not replace (covers, minimum reinforcement, bar spacing, ...).
    Set_NAD_EC2_ShownRules();
    shown_for_bridges();
    list_head(f, Get_Norm_Name(21, 0, 0), true);
    table_start(f);
    bridge_rows(f, r);
    Oli_Table_End(f);
    if (!common_building_rows()) return;
    OLI_reserveSpaceCM(f, 4.0f);
    list_head(f, Get_Norm_Name(4, 0, 0), true);
    table_start(f);
    building_rows(f, r);
    Oli_Table_End(f);
}

void Print_NAD_EC2_Fire_Params(FILE *f) {
    if (!f || !flag(27)) return;
    const NadEC2Params &r = *Get_NAD_EC2_Params();
    OLI_reserveSpaceCM(f, 4.0f);
    list_head(f, Get_Norm_Name(10, 0, 0), false);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    table_start(f);
    std::fprintf(f, " 2.3(2)       \xC0\xCE\\M,fi\xCEr = %-5.2lf                 Materialsicherheitsbeiwert\n", r.gamma_m_fi);
    std::fprintf(f, " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der Spannungs-Dehnungs-\n",
                 r.steel_class_fire == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
    std::fputs("                                            beziehung bei erhöhten Temperaturen\n"_cp, f);
    if (r.lambda_c_choice == 1) {
        std::fputs(" 3.3.3(1)     \xC5\xCE\\c\xCEr = \xC5\xCE\\co\xCEr oder \xC5\xCE\\cu\xCEr             ", f);
        std::fputs("thermische Leitfähigkeit des Betons\n"_cp, f);
        std::fputs("              s. Bemessungsoptionen         \xC5\xCE\\co\xCEr oberer Grenzwert, \xC5\xCE\\cu\xCEr unterer Grenzwert n. 3.3.3(2)\n", f);
    } else {
        std::fprintf(f, " 3.3.3(1)     \xC5\xCE\\c\xCEr = \xC5\xCE\\cu\xCEr + %5.3lf (\xC5\xCE\\co\xCEr-\xC5\xCE\\cu\xCEr)    ", r.lambda_c_factor);
        std::fputs("thermische Leitfähigkeit des Betons\n"_cp, f);
        std::fputs("                                            \xC5\xCE\\co\xCEr oberer Grenzwert, \xC5\xCE\\cu\xCEr unterer Grenzwert n. 3.3.3(2)\n", f);
    }
    std::fprintf(f, " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur Beschreibung der\n",
                 r.hsc_class_fire);
    std::fputs("                                                              Festigkeitsreduktion\n", f);
    if (flag(28))
        std::fprintf(f, " 6.4.2.1(3)   k = %-5.3lf                     hochfester Beton: Beiwert für die Querschnittsreduktion\n"_cp,
                     r.k_fire_section);
    if (flag(29)) {
        std::fprintf(f, " 6.4.2.2(2)   k\xCE\\m\xCEr = %-5.3lf                    hochfester Beton: Beiwert für die Momententragfähigkeit\n"_cp,
                     r.k_m_fire);
        std::fputs("                                                              bei Brandbeanspruchung in der Zugzone\n", f);
    }
    Oli_Table_End(f);
}

void Print_NAD_EC2_Bridge_Params(FILE *f) {
    if (!f || !flag(31)) return;
    const NadEC2Params &r = *Get_NAD_EC2_Params();
    OLI_reserveSpaceCM(f, 4.0f);
    list_head(f, Get_Norm_Name(21, 0, 0), false);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    table_start(f);
    bridge_rows(f, r);
    Oli_Table_End(f);
}

void Print_NAD_EC2(FILE *f) {
    if (!f) return;
    Oli_Layout_Text(f);
    OLI_reserveSpaceCM(f, 6.0f);
    Oli_Table_Begin(f, 1, 1, 0);
    std::fputs(" Ausgewählte Bemessungsparameter des nationalen Anhangs\n"_cp, f);
    std::fprintf(f, " %s\n", Get_NAD_Used_Name());
    Oli_Table_No_Columns(f);
    Oli_Table_End(f);
    OLI_setYPositionCM(f, 1, -0.5f);
    Set_NAD_EC2_ShownRules();
    Print_NAD_EC2_Params(f);
    if (flag(27)) Print_NAD_EC2_Fire_Params(f);
    if (flag(31)) Print_NAD_EC2_Bridge_Params(f);
}
