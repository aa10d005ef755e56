// Material table in the print list: concrete and reinforcing steel of a material set with their
// characteristic values (EN 1992-1-1 Table 3.1, 3.2.7; DIN 1045 (7.88); ÖNORM B 4700), legends and
// notes, laid out as two tables side by side.
#include "material/material_table.h"

#include <string>

#include "itools/oli_table_block.h"
#include "material/concrete_grades.h"
#include "material/material_set.h"
#include "material/steel_grades.h"
#include "printlist/oli_writer.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

namespace {

// Single glyph bytes of the print font.
const char *const kEps = "\xBE";
const char *const kSigma = "\xCC";
const char *const kRho = "\xCB";
const char *const kGamma = "\xC0";
const char *const kBeta = "\xBB";
const char *const kPerMille = "\x89";
const char *const kGreaterEq = "\xF2";

// The print-list slot that keeps the top of the concrete table, so that the steel table starts at
// the same height beside it.
constexpr int kYSlot = 8;
constexpr float kReserveCM = 3.5f;    // both tables with their heads stay on one page
constexpr float kLegendGapCM = -0.5f; // the legend follows its table closely
constexpr float kNoteGapCM = -0.6f;

void put(FILE *f, const char *text) { Oli_Put(f, text); }

// A table of one head row and one unit row with a rule at position (characters).
void table_head(FILE *f, double position) {
    Oli_Table_Begin(f, 0, 0, 0);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 1, {position}, 1));
}

void legend_start(FILE *f, int lines) {
    Oli_Table_End(f);
    OLI_setYPositionCM(f, 1, kLegendGapCM);
    Oli_Table_Begin(f, 0, 0, lines);
}

void concrete_table_new(FILE *f, const MaterialSet *set, bool nonlinear, bool legend) {
    const ConcreteMaterial &c = set->concrete[0];
    const bool oenorm = set->oenorm != 0;
    const bool rho_column = c.lightweight != 0 || c.grade == Concrete_User_Grade;
    const char *name = c.name;
    if (c.lightweight && c.grade >= Concrete_Old_Grade_Count && c.grade <= 17) name = Lightweight_Grade_Name(c.grade);

    table_head(f, 8.5);
    if (nonlinear)
        Oli_Put_Format(f, " Beton     f╬\\ck╬r   f╬\\cm╬r  %s╬\\c1╬r   %s╬\\c1u╬r   n╬\\c╬r "_cp, kEps, kEps);
    else
        Oli_Put_Format(f, " Beton     f╬\\ck╬r   %s   %s╬\\c2╬r   %s╬\\c2u╬r   n╬\\c╬r "_cp,
                       oenorm ? "Í╬\\d╬r"_cp : "║ "_cp, kEps, kEps);
    if (rho_column) Oli_Put_Format(f, "  %s╬\\c╬r "_cp, kRho);
    put(f, "    E╬\\cm╬r   f╬\\ctm╬r \n"_cp);

    if (nonlinear)
        Oli_Put_Format(f, "          MN/m╬/2╬r MN/m╬/2╬r  %s     %s     -   "_cp, kPerMille, kPerMille);
    else
        Oli_Put_Format(f, "          MN/m╬/2╬r %s  %s     %s     -   "_cp, oenorm ? "MN/m╬/2╬r"_cp : " -   ",
                       kPerMille, kPerMille);
    if (rho_column) put(f, "kg/m╬/3╬r"_cp);
    put(f, "  MN/m╬/2╬r  MN/m╬/2╬r\n"_cp);

    if (nonlinear) {
        Oli_Put_Format(f, "%-8s%6.1lf%6.1lf%6.2lf%6.2lf%s", name, c.fck, c.fcm, c.eps_c2, c.eps_cu2,
                       Exponent_Text(c.n));
    } else {
        // ÖNORM B 4700 shows the design shear stress τd in place of the strength coefficient α.
        const double second = oenorm ? Shear_Stress_Tau(c.grade, c.fck) : c.alpha;
        Oli_Put_Format(f, "%-8s%6.1lf%6.3lf%6.2lf%6.2lf%s", name, c.fck, second, c.eps_c2, c.eps_cu2,
                       Exponent_Text(c.n));
    }
    if (rho_column) Oli_Put_Format(f, "%5.0lf", c.density);
    Oli_Put_Format(f, "%9.1lf%6.3lf\n", c.Ecm, c.fctm);

    if (!legend) return;
    legend_start(f, oenorm ? 5 : 4);
    if (nonlinear)
        put(f, " Charakteristische Druckfestigkeit f╬\\ck╬r, Mittelwert der Zylinderdruckfestigkeit f╬\\cm╬r\n"_cp);
    else
        Oli_Put_Format(f, " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = %sf╬\\ck╬r / %s╬\\c╬r\n"_cp,
                       oenorm ? "" : "║╬\\c╬r "_cp, kGamma);
    if (oenorm) put(f, "  Rechenwert der Schubspannungen Í╬\\d╬r\n"_cp);
    Oli_Put_Format(f, " Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\c2╬r,  Bruchdehnung %s╬\\c2u╬r\n"_cp,
                   kEps, kEps);
    Oli_Put_Format(f,
                   " Betonspannungen %s╬\\c╬r = f╬\\cd╬r (1-(1-%s╬\\c╬r/%s╬\\c2╬r)╬/n╬r) für 0%s%s╬\\c╬r>%s╬\\c2╬r  "
                   "und  %s╬\\c╬r = f╬\\cd╬r für %s╬\\c2╬r%s%s╬\\c╬r>%s╬\\c2u╬r\n"_cp,
                   kSigma, kEps, kEps, kGreaterEq, kEps, kEps, kSigma, kEps, kGreaterEq, kEps, kEps);
    put(f, " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r"_cp);
    if (rho_column) Oli_Put_Format(f, ", Rohdichte %s╬\\c╬r"_cp, kRho);
    put(f, "\n");
    Oli_Table_No_Columns(f);
}

// DIN 1045 (7.88): nominal strength βWN, design strength βR, the strain at the strength limit.
void concrete_table_old(FILE *f, const MaterialSet *set, bool legend) {
    const ConcreteMaterial &c = set->concrete[0];
    table_head(f, 5.5);
    Oli_Put_Format(f, " Beton   %s╬\\WN╬r    %s╬\\R╬r    %s╬\\b1╬r     n       E╬\\b╬r\n"_cp, kBeta, kBeta, kEps);
    Oli_Put_Format(f, "        MN/m╬/2╬r  MN/m╬/2╬r   %s      -      MN/m╬/2╬r\n"_cp, kPerMille);
    Oli_Put_Format(f, " %s %6.1lf %6.1lf%6.2lf%8.2lf%9.1lf\n", c.name, c.fck, c.fcd, c.eps_c2, c.n, c.Ecm);
    if (!legend) return;
    legend_start(f, 3);
    Oli_Put_Format(f, "  Würfeldruckfestigkeit %s╬\\WN╬r,  Rechenwert der Betondruckfestigkeit %s╬\\R╬r\n"_cp,
                   kBeta, kBeta);
    Oli_Put_Format(f, "  Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\b1╬r,  Elastizitätsmodul E╬\\b╬r\n"_cp,
                   kEps);
    Oli_Put_Format(f,
                   "  Betonspannungen %s╬\\b╬r = %s╬\\R╬r (1-(1-%s╬\\b╬r/%s╬\\b1╬r)╬/n╬r) für 0%s%s╬\\b╬r>%s╬\\b1╬r  "
                   "und  %s╬\\b╬r = %s╬\\R╬r für %s╬\\b1╬r%s%s╬\\b╬r>%s╬\\b1u╬r\n"_cp,
                   kSigma, kBeta, kEps, kEps, kGreaterEq, kEps, kEps, kSigma, kBeta, kEps, kGreaterEq, kEps,
                   kEps);
    Oli_Table_No_Columns(f);
}

void steel_row_new(FILE *f, const RebarMaterial &r, const char *mark) {
    const std::string name = std::string(r.name) + mark;
    Oli_Put_Format(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", name.c_str(), r.fy, r.ftk, r.eps_uk, r.Es);
}

// shown: the second steel entry when both layers are shown; other: the set's second entry, or null
// for a set with one (a reference steel that the set holds is no reference).
void steel_table_new(FILE *f, const RebarMaterial &first, const RebarMaterial *shown, const RebarMaterial *other,
                     int extra, bool legend) {
    const RebarMaterial *second = shown;
    Oli_Put_Format(f, " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   %s╬\\su╬r     E╬\\s╬r\n"_cp, kEps);
    Oli_Put_Format(f, "              MN/m╬/2╬r  MN/m╬/2╬r   %s     MN/m╬/2╬r\n"_cp, kPerMille);
    const bool user_first = first.index == Steel_User_Index;
    steel_row_new(f, first, second && user_first ? " ╬T(unten)╬r"_cp : "");
    if (second && !(second->index == first.index && second->index != Steel_User_Index))
        steel_row_new(f, *second, second->index == Steel_User_Index ? " ╬T(oben)╬r "_cp : "");
    if (extra >= 0 && extra <= 12 && extra != first.index && !(other && extra == other->index)) {
        // A reference steel from the table: its characteristic values as the table gives them.
        const double fyk = Steel_Fyk(extra);
        double eps_uk = 0.0;
        const double ftk = Steel_Ftk_Euk(extra, fyk, &eps_uk);
        if (extra >= Steel_Old_Count)
            Oli_Put_Format(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", Steel_Grade_Name(extra, 0), fyk, ftk, eps_uk,
                           Steel_Es(extra));
        else
            Oli_Put_Format(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", Steel_Grade_Name(extra, 0), fyk, fyk, 5.0,
                           210000.0);
    }
    if (!legend) return;
    legend_start(f, 3);
    Oli_Put_Format(f, " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / %s╬\\s╬r\n"_cp, kGamma);
    Oli_Put_Format(f, " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / %s╬\\s╬r\n"_cp, kGamma);
    Oli_Put_Format(f, " Stahlbruchdehnung %s╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n"_cp, kEps);
    Oli_Table_No_Columns(f);
}

// DIN 1045 (7.88): the steel's design yield strength βS and its modulus.
void steel_table_old(FILE *f, const RebarMaterial &first, const RebarMaterial *second, int extra, bool legend) {
    Oli_Put_Format(f, " Bewehrung      %s╬\\S╬r      E╬\\s╬r\n"_cp, kBeta);
    put(f, "               MN/m╬/2╬r   MN/m╬/2╬r\n"_cp);
    Oli_Put_Format(f, "%-13s %6.1lf%9.1lf\n", first.name, first.fyd, first.Es);
    if (second && second->index != first.index)
        Oli_Put_Format(f, "%-13s %6.1lf%9.1lf\n", second->name, second->fyd, second->Es);
    if (second && extra >= 0 && extra < Steel_Old_Count && extra != first.index && extra != second->index)
        Oli_Put_Format(f, "%-13s %6.1lf%9.1lf\n", Steel_Grade_Name(extra, 0), Steel_Fyk(extra), 210000.0);
    if (!legend) return;
    legend_start(f, 2);
    Oli_Put_Format(f, " Streckgrenze der Bewehrung %s╬\\S╬r\n"_cp, kBeta);
    put(f, " Elastizitätsmodul E╬\\s╬r\n"_cp);
    Oli_Table_No_Columns(f);
}

void note(FILE *f, const char *text) {
    OLI_setYPositionCM(f, 1, kNoteGapCM);
    Oli_Table_Begin(f, 0, 0, 1);
    put(f, text);
    Oli_Table_No_Columns(f);
    Oli_Table_End(f);
}

}  // namespace

int Material_Table(FILE *oli, const MaterialSet *set, int extra_steel, int two_layers, const void *nonlinear,
                   int legend, double margin, int margin_chars) {
    if (!oli || !set) return 0;
    const bool with_concrete = set->concrete && set->n_concrete > 0 && set->concrete[0].grade >= 0;
    const bool with_steel = set->steel && set->n_steel > 0 && set->steel[0].index >= 0;
    if (!with_concrete && !with_steel) return 0;
    const bool new_code = set->new_code != 0;
    const float m = static_cast<float>(margin);

    OLI_setMarginsChar(oli, 1, m, margin_chars, 0, margin_chars);
    OLI_resetMaxMargin(oli);
    OLI_reserveSpaceCM(oli, kReserveCM);

    if (with_concrete) {
        OLI_storeYPosition(oli, kYSlot);
        if (new_code) concrete_table_new(oli, set, nonlinear != nullptr, legend != 0);
        else concrete_table_old(oli, set, legend != 0);
        Oli_Table_End(oli);
        if (!with_steel) return 0;
        OLI_restoreYPosition(oli, kYSlot);
        OLI_setMarginsChar(oli, 0x80001, 1.5f, 7, 0, 7);  // the steel table beside the concrete table
    }

    const RebarMaterial &first = set->steel[0];
    const RebarMaterial *second = set->n_steel > 1 ? &set->steel[1] : nullptr;
    table_head(oli, 12.5);
    if (new_code) steel_table_new(oli, first, two_layers ? second : nullptr, second, extra_steel, legend != 0);
    else steel_table_old(oli, first, second, extra_steel, legend != 0);
    Oli_Table_End(oli);
    if (with_concrete) {
        OLI_setMarginsChar(oli, 1, m, margin_chars, 0, margin_chars);
        OLI_setYPositionCM(oli, 4, 0.0f);
    }

    const bool glass_fibre = first.index == Steel_Glass_Fibre || (second && second->index == Steel_Glass_Fibre);
    const bool lattice = first.index == Steel_Lattice_Girder || (second && second->index == Steel_Lattice_Girder) ||
                         extra_steel == Steel_Lattice_Girder;
    if (glass_fibre)
        note(oli, " ComBAR GFK: Bewehrung aus glasfaserverstärktem Kunststoff von Schöck Bauteile GmbH "
                  "(Zulassung Z-1.6-238 vom 8.7.2019)\n"_cp);
    if (lattice)
        note(oli, " Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r (weitere Informationen s. "
                  "Handbuch)\n"_cp);
    return 0;
}

const char *Exponent_Text(double n) {
    static char text[PLAT_NUMBER_MAX + 8];
    if (n < 0.0) return "  --- ";
    if (n >= 100.0) return " Block";  // a block-shaped law: the exponent is no longer a number
    return formatNumber(n, 0, 6, 0, 2, text);
}
