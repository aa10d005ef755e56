// Annex parameter lists in the print list for the records other than EN 1992: the EN 1990 factor
// tables, the lists of EN 1993, EN 1995, EN 1996 and EN 1999, and the lists of the Eurocodes the
// running program uses.
#include <cstdio>

#include "annex/nad_filter.h"
#include "annex/nad_norm.h"
#include "annex/nad_print.h"
#include "annex/nad_set.h"
#include "itools/oli_table_block.h"
#include "zqhost/cp850.h"
#include "zqhost/oli.h"

namespace {

void put(FILE *f, const char *text) { std::fputs(text, f); }

// A set-title table: a heading and the name of the set whose values are printed.
void set_title(FILE *f, const char *heading) {
    Oli_Table_Begin(f, 1, 1, 0);
    put(f, heading);
    std::fprintf(f, " %s\n", Get_NAD_Used_Name());
    Oli_Table_No_Columns(f);
    Oli_Table_End(f);
}

// Column lines with a rule count of 0 and no positions; the first form keeps zeros in the
// library's two words.
OliTableColumns No_Rules(int kept) {
    OliTableColumns c;
    c.kept[0] = c.kept[1] = kept;
    c.rules = 0;
    return c;
}
const OliTableColumns kNoRulesZero = No_Rules(0);
const OliTableColumns kNoRules = No_Rules(-1);

// ---- EN 1990 ----------------------------------------------------------------------------------

const char *const kSituationTitles[4] = {
    " \xCEHTeilsicherheitsfaktoren für Einwirkungen\n  der ständigen und vorübergehenden Bemessungssituation\n"_cp,
    " \xCEHTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen Bemessungssituation\n"_cp,
    " \xCEHTeilsicherheitsfaktoren für Einwirkungen\n  der Erdbebenbemessungssituation\n"_cp,
    " \xCEHTeilsicherheitsfaktoren für Einwirkungen\n  der Gebrauchstauglichkeits- und Ermüdungsnachweise\n"_cp,
};

// Four γF tables in two columns; width is the label column (33 buildings, 37 bridges).
template <class Rows>
void gamma_tables(FILE *f, int width, const OliTableColumns &columns, float right_margin, Rows rows) {
    for (int s = 0; s < 4; ++s) {
        if (s == 1 || s == 3) {
            OLI_restoreYPosition(f, 4);
            OLI_setMarginsCM(f, 65537, right_margin, 0.0f);
        }
        Oli_Table_Begin(f, 0, 1, 1);
        put(f, kSituationTitles[s]);
        Oli_Table_Columns(f, columns);
        std::fprintf(f, " %-*s  \xC0\xCE\\Fsup\xCEr \xC0\xCE\\Finf\xCEr\n", width, "Einwirkungsart");
        rows(s);
        Oli_Table_End(f);
        if (s == 1) {
            OLI_setYPositionCM(f, 4, 0.0f);
            OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
            OLI_reserveSpaceCM(f, 5.0f);
            OLI_storeYPosition(f, 4);
        } else if (s == 3) {
            OLI_setYPositionCM(f, 4, 0.0f);
            OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
        }
    }
}

void psi_header(FILE *f, int width) {
    std::fprintf(f, " %-*s   \xB8\xCE\\0\xCEr    \xB8\xCE\\1\xCEr    \xB8\xCE\\2\xCEr \n", width, "Einwirkung");
}

// ---- EN 1993 ----------------------------------------------------------------------------------

void ec3_head(FILE *f, int code) {
    Oli_Table_Begin(f, 0, 0, 1);
    std::fprintf(f, " %s", Get_Norm_Name(code, 0, 0));
    std::fprintf(f, ", NA %s", Get_NAD_Used_Name());
    put(f, "\n");
    Oli_Table_No_Columns(f);
    Oli_Table_End(f);
    OLI_setYPositionCM(f, 1, -0.5f);
    Oli_Table_Begin(f, 0, 0, 0);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {12, 42}, 0, OLI_TABLE_POSITIONS_BLANK));
    put(f, " Kapitel      Wert                          Bedeutung\n");
}

// A factor row: γ with its subscript, the value and the meaning.
void factor_row(FILE *f, const char *subscript, double value, const char *meaning) {
    char symbol[40];
    std::snprintf(symbol, sizeof symbol, "\xC0\xCE\\%s\xCEr", subscript);
    std::fprintf(f, "              %-11.11s = %-5.2lf               %-40s\n", symbol, value, meaning);
}

}  // namespace

int Print_NAD_EC0(FILE *f) {
    if (!f) return 0;
    const NadEC0Params &r = *Get_NAD_EC0_Params();
    if (NAD_Rule_Visible(0, 0)) {
        Oli_Layout_Text(f);
        OLI_reserveSpaceCM(f, 6.0f);
        set_title(f, " Lastfaktoren (Hochbau) des nationalen Anhangs\n");
        OLI_setYPositionCM(f, 1, -0.5f);
        OLI_storeYPosition(f, 4);
        OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
        // Action types per situation: the accidental and the earthquake action only in their own.
        gamma_tables(f, 33, Oli_Table_Rules(1, 0, {34, 40}, 0, OLI_TABLE_POSITIONS_BLANK), 9.5f, [&](int s) {
            for (int t = 0; t < 7; ++t) {
                if ((t == 5 && s != 1) || (t == 6 && s != 2)) continue;
                std::fprintf(f, " %-33s %5.2lf %5.2lf\n", kNadEC0BuildingActions[t], r.building_gamma[s][t][0],
                             r.building_gamma[s][t][1]);
            }
        });
        OLI_reserveSpaceCM(f, 8.0f);
        Oli_Table_Begin(f, 0, 1, 1);
        put(f, " \xCEHKombinationsbeiwerte\n");
        put(f, " Die Werte in der \xB8\xCE\\2E\xCEr-Spalte sind die \xB8\xCE\\2\xCEr-Werte für die Erdbebenbemessungssituation\n"_cp);
        Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {30, 41, 47, 53}, 0, OLI_TABLE_POSITIONS_BLANK));
        std::fprintf(f, " %-30s %-10s  \xB8\xCE\\0\xCEr    \xB8\xCE\\1\xCEr    \xB8\xCE\\2\xCEr    \xB8\xCE\\2E\xCEr \n", "Einwirkung",
                     "Kategorie");
        for (int c = 0; c < 12; ++c)
            std::fprintf(f, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", kNadEC0CategoryNames[c], kNadEC0CategoryLetters[c],
                         r.building_psi[c][0], r.building_psi[c][1], r.building_psi[c][2], r.building_psi[c][3]);
        Oli_Table_End(f);
        Oli_Table_Begin(f, 0, 0, 0);
        Oli_Table_No_Columns(f);
        put(f, " \xCEHAnmerkung:\xCEr Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, sonstige Einwirkungen\n"_cp);
        put(f, "            sind nicht Teil der EN 1990 (Eurocode).\n");
        Oli_Table_End(f);
        OLI_resetMaxMargin(f);
    }
    if (!NAD_Rule_Visible(0, 1)) return 0;

    Oli_Layout_Text(f);
    OLI_reserveSpaceCM(f, 6.0f);
    if (!NAD_Filter_No_Entry()) {
        Oli_Table_Begin(f, 1, 0, 0);
        put(f, " Nationale Anhänge zu den Eurocodes\n"_cp);
        Oli_Table_No_Columns(f);
        Oli_Table_End(f);
    }
    set_title(f, " Lastfaktoren (Brückenbau) des nationalen Anhangs\n"_cp);
    OLI_setYPositionCM(f, 1, -0.5f);
    OLI_storeYPosition(f, 4);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    gamma_tables(f, 37, Oli_Table_Rules(1, 0, {38, 44}, 0, OLI_TABLE_POSITIONS_BLANK), 9.0f, [&](int s) {
        for (int t = 0; t <= 12; ++t) {
            if (t == 11) continue;  // construction loads are not listed
            std::fprintf(f, " %-37s %5.2lf %5.2lf\n", kNadEC0BridgeActions[t], r.bridge_gamma[s][t][0], r.bridge_gamma[s][t][1]);
        }
    });
    OLI_storeYPosition(f, 4);
    OLI_reserveSpaceCM(f, 11.0f);
    Oli_Table_Begin(f, 0, 1, 0);
    put(f, " \xCEHKombinationsbeiwerte Straßenbrücken\n"_cp);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {34, 40, 46}, 0, OLI_TABLE_POSITIONS_BLANK));
    psi_header(f, 33);
    for (int g = 0; g < 14; ++g)
        std::fprintf(f, " %-33s %5.2lf %5.2lf %5.2lf\n", kNadEC0RoadGroups[g], r.road_psi[g][0], r.road_psi[g][1], r.road_psi[g][2]);
    Oli_Table_End(f);
    Oli_Table_Begin(f, 0, 1, 0);
    put(f, " \xCEHKombinationsbeiwerte Fußgängerbrücken\n"_cp);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {34, 40, 46}, 0, OLI_TABLE_POSITIONS_BLANK));
    psi_header(f, 33);
    // The labels carry four bytes of markup, hence the wider column.
    for (int g = 0; g < 7; ++g)
        std::fprintf(f, " %-37s %5.2lf %5.2lf %5.2lf\n", kNadEC0FootGroups[g], r.foot_psi[g][0], r.foot_psi[g][1], r.foot_psi[g][2]);
    Oli_Table_End(f);
    OLI_restoreYPosition(f, 4);
    OLI_setMarginsCM(f, 65537, 9.0f, 0.0f);
    OLI_reserveSpaceCM(f, 12.0f);
    Oli_Table_Begin(f, 0, 1, 0);
    put(f, " \xCEHKombinationsbeiwerte Eisenbahnbrücken\n"_cp);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {35, 41, 47}, 0, OLI_TABLE_POSITIONS_BLANK));
    psi_header(f, 34);
    for (int g = 0; g < 31; ++g) {
        const double *p = r.rail_psi[g];
        const char *label = kNadEC0RailGroups[g];
        if (g == 0 || g == 1 || g == 8)  // ψ1 depends on the number of loaded tracks: footnote a
            std::fprintf(f, " %-34s %5.2lf   a   %5.2lf\n", label, p[0], p[2]);
        else if (g == 27)
            std::fprintf(f, " %-40s %5.2lf %5.2lf %5.2lf\n", label, p[0], p[1], p[2]);
        else if (g == 26 || g == 28 || g == 29 || g == 30)
            std::fprintf(f, " %-38s %5.2lf %5.2lf %5.2lf\n", label, p[0], p[1], p[2]);
        else
            std::fprintf(f, " %-34s %5.2lf %5.2lf %5.2lf\n", label, p[0], p[1], p[2]);
        if (g == 8) std::fprintf(f, " %-34s\n", "Überschreitung der Verkehrslasten"_cp);
        if (g == 25) std::fprintf(f, " %-34s\n", "Instandhaltung für Dienstgehwege"_cp);
    }
    Oli_Table_End(f);
    Oli_Table_Begin(f, 0, 0, 0);
    Oli_Table_No_Columns(f);
    std::fprintf(f, " \xCEHa \xCEr %4.2lf wenn nur 1 Gleis belastet wird\n", r.rail_track_factor[0]);
    std::fprintf(f, "    %4.2lf wenn 2 Gleise gleichzeitg belastet werden\n", r.rail_track_factor[1]);
    std::fprintf(f, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", r.rail_track_factor[2]);
    put(f, "    belastet werden\n");
    Oli_Table_End(f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    OLI_resetMaxMargin(f);
    return 1;
}

void Print_NAD_EC3(FILE *f) {
    if (!f) return;
    const NadEC3Params &r = *Get_NAD_EC3_Params();
    const NadEC3_1Params &p1 = r.part_1;
    const NadEC3_8Params &p8 = r.part_8;
    const int *fl = NAD_EC3_Shown;
    Oli_Layout_Text(f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    OLI_reserveSpaceCM(f, 6.0f);
    set_title(f, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n"_cp);
    OLI_setYPositionCM(f, 1, -0.5f);

    // EN 1993-1-1, always written.
    Set_NAD_EC3_ShownRules();
    ec3_head(f, 12);
    if (fl[10]) {
        put(f, " 5.3.2(3)b)   elastisch     plastisch       eingeprägte Vorkrümmung von Bauteilen\n"_cp);
        const char *curves[5] = {"Knicklinie a0", "Knicklinie a", "Knicklinie b", "Knicklinie c", "Knicklinie d"};
        for (int i = 0; i < 5; ++i)
            std::fprintf(f, "              e\xCE\\0\xCEr/L = 1/%-3.0lf  e\xCE\\0\xCEr/L = 1/%-3.0lf    %-40s\n", p1.e0_elastic[i],
                         p1.e0_plastic[i], curves[i]);
    }
    if (fl[0]) {
        put(f, fl[2] ? " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n"_cp
                     : " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n"_cp);
        factor_row(f, "M0", p1.gamma_m0, "Querschnittsversagen");
        factor_row(f, "M1", p1.gamma_m1, "Stabilitätsversagen"_cp);
        if (fl[1]) {
            factor_row(f, "M2", p1.gamma_m2, "Bruchversagen infolge Zug");
            if (fl[2]) {
                put(f, "                                            bzw. Beanspruchbarkeit von Schrauben,\n");
                put(f, "                                            Schweißnähten, Blechen auf Lochleibung\n"_cp);
            }
        }
        if (fl[4]) {
            put(f, "              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n"_cp);
            factor_row(f, "M0", p1.gamma_m0_acc, "Querschnittsversagen");
            factor_row(f, "M1", p1.gamma_m1_acc, "Stabilitätsversagen"_cp);
            if (fl[1]) factor_row(f, "M2", p1.gamma_m2_acc, "Bruchversagen infolge Zug");
        }
    }
    if (fl[5]) {
        put(f, " 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n");
        put(f, p1.use_f_modification ? "              von \xBC\xCE\\LT\xCEr ansetzen              Allgemeiner Fall\n"
                                     : "              von \xBC\xCE\\LT\xCEr nicht ansetzen        Allgemeiner Fall\n");
        std::fprintf(f, " 6.3.2.3(1)   \xC5\xCE\\LT,0\xCEr = %-5.2lf                 Schlankheitsgrad Gl. (6.57)\n", p1.lambda_lt0);
        std::fprintf(f, "              \xBB = %-5.2lf                     Korrekturfaktor Gl. (6.57)\n", p1.beta_lt);
        if (p1.f_given)
            std::fprintf(f, " 6.3.2.3(2)   Faktor f = %-5.2lf              Berechnung des Abminderungsfaktors \xBC\xCE\\LT\xCEr\n", p1.f_value);
        else if (p1.kc_from_table)
            put(f, " 6.3.2.3(2)   Beiwert k\xCE\\c\xCEr aus Tabelle 6.6    Berechnung des Abminderungsfaktors \xBC\xCE\\LT\xCEr\n");
        else
            std::fprintf(f, " 6.3.2.3(2)   Beiwert k\xCE\\c\xCEr = %-5.3lf            Berechnung des Abminderungsfaktor \xBC\xCE\\LT\xCEr\n",
                         p1.kc_value);
    }
    Oli_Table_End(f);
    if (fl[9]) {
        ec3_head(f, 31);
        put(f, " 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n"_cp);
        factor_row(f, "M,fi", p1.gamma_m_fi, "mechanisches Versagen");
        Oli_Table_End(f);
    }
    // EN 1993-1-8, 1-5, 1-9 and 6: nothing at all unless their rows are shown.
    Set_NAD_EC3_ShownRules();
    if (fl[0] && fl[3]) {
        ec3_head(f, 13);
        put(f, " 2.2(2)                                     Teilsicherheitsbeiwerte für Anschlüsse\n"_cp);
        factor_row(f, "M3", p8.gamma_m3, "Gleitfestigkeit (Kat.C, GZT)");
        factor_row(f, "M3,ser", p8.gamma_m3_ser, "Gleitfestigkeit (Kat.B, GZG)");
        factor_row(f, "M4", p8.gamma_m4, "Injektionsschrauben");
        factor_row(f, "M6,ser", p8.gamma_m6_ser, "Bolzen (GZG)");
        factor_row(f, "M7", p8.gamma_m7, "Vorspannung hochfester Schrauben");
        factor_row(f, "M5", p8.gamma_m5, "Hohlprofile in Fachwerken");
        Oli_Table_End(f);
    }
    Set_NAD_EC3_ShownRules();
    if (fl[6]) {
        ec3_head(f, 24);
        std::fprintf(f, " 3.1(1)       Anmerkung %d                   zur Berücksichtigung der Schubverzerrungen\n"_cp, p8.shear_lag_note);
        std::fprintf(f, " 5.1(2)       \xC1 = %-5.2lf                     Beiwert zur Berechnung des Schubbeulens\n", p8.eta_shear);
        Oli_Table_End(f);
    }
    Set_NAD_EC3_ShownRules();
    if (fl[7]) {
        ec3_head(f, 26);
        put(f, " 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für Ermüdung\n"_cp);
        put(f, "              niedrig        hoch           \n");
        std::fprintf(f, "              \xC0\xCE\\Mf\xCEr = %-5.2lf    \xC0\xCE\\Mf\xCEr = %-5.2lf    Schadenstoleranz\n", p8.gamma_mf[0],
                     p8.gamma_mf[2]);
        std::fprintf(f, "              \xC0\xCE\\Mf\xCEr = %-5.2lf    \xC0\xCE\\Mf\xCEr = %-5.2lf    Versagen ohne Vorankündigung\n"_cp,
                     p8.gamma_mf[1], p8.gamma_mf[3]);
        Oli_Table_End(f);
    }
    Set_NAD_EC3_ShownRules();
    if (fl[8]) {
        ec3_head(f, 27);
        std::fprintf(f, " 7.5(1)       \xC0\xCE\\M,ser\xCEr  = %-5.2lf               Teilsicherheitsbeiwert (GZG)\n", p8.gamma_m_ser);
        Oli_Table_End(f);
    }
}

int Print_NAD_EC5(FILE *f) {
    if (!f) return 0;
    const NadEC5Params &r = *Get_NAD_EC5_Params();
    Set_NAD_EC5_ShownRules();
    const int *fl = NAD_EC5_Shown;
    Oli_Layout_Text(f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    OLI_reserveSpaceCM(f, 6.0f);
    bool any = false;
    for (int i = 0; i < 8; ++i) any = any || fl[i];
    if (any) {
        Oli_Table_Begin(f, 1, 3, 0);
        put(f, " Ausgewählte Nachweisparameter des nationalen Anhangs\n"_cp);
        std::fprintf(f, " %s\n", Get_NAD_Used_Name());
        put(f, " \n");
        put(f, " DIN EN 1995-1-1 und DIN EN 1995-1-2 (EC5)\n");
        Oli_Table_Columns(f, kNoRulesZero);
        OLI_setYPositionCM(f, 1, -0.5f);
        if (fl[0]) OLI_storeYPosition(f, 4);
    }
    if (fl[1]) {
        Oli_Table_Begin(f, 0, 1, 0);
        put(f, " Materialsicherheitsbeiwerte\n");
        Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {27, 45}, 0, OLI_TABLE_POSITIONS_BLANK));
        put(f, " Bemessungssituation         Holzart            Wert\n");
        std::fprintf(f, " ständig und vorübergehend   Vollholz           %.2f\n"_cp, r.gamma_m_solid);
        std::fprintf(f, "                             Brettschichtholz   %.2f\n", r.gamma_m_glulam);
        std::fprintf(f, " außergewöhnlich             alle Arten         %.2f\n"_cp, r.gamma_m_accidental);
        std::fprintf(f, " Brandschutz                 alle Arten         %.2f\n", r.gamma_m_fire);
        Oli_Table_End(f);
        if (fl[0]) {
            OLI_restoreYPosition(f, 4);
            OLI_setMarginsCM(f, 1, 11.0f, 0.0f);
        }
    }
    const char *classes_header = "            Nutzungsklasse\n";
    const char *classes_columns = " KLED        1     2     3\n";
    if (fl[2]) {
        Oli_Table_Begin(f, 0, 1, 0);
        put(f, " Modifikationsbeiwerte\n");
        Oli_Table_Columns(f, Oli_Table_Rules(2, 0, {10}, 0, OLI_TABLE_POSITIONS_BLANK));
        put(f, classes_header);
        put(f, classes_columns);
        const char *rows[5] = {" ständig    %.2f  %.2f  %.2f\n"_cp, " lange      %.2f  %.2f  %.2f\n",
                               " mittel     %.2f  %.2f  %.2f\n", " kurz       %.2f  %.2f  %.2f\n",
                               " sehr kurz  %.2f  %.2f  %.2f\n"};
        for (int d = 0; d < 5; ++d) std::fprintf(f, rows[d], r.kmod[d][0], r.kmod[d][1], r.kmod[d][2]);
        Oli_Table_End(f);
    }
    if (fl[3]) {
        Oli_Table_Begin(f, 0, 1, 0);
        put(f, " Verformungsbeiwerte\n");
        Oli_Table_Columns(f, Oli_Table_Rules(2, 0, {10}, 0, OLI_TABLE_POSITIONS_BLANK));
        put(f, classes_header);
        put(f, classes_columns);
        std::fprintf(f, " k\xCE\\def\xCEr =     %.2f  %.2f  %.2f\n", r.kdef[0], r.kdef[1], r.kdef[2]);
        Oli_Table_End(f);
    }
    if (fl[4]) {
        const auto &w = r.deflection_limits;
        Oli_Table_Begin(f, 0, 1, 1);
        put(f, " Verformungsgrenzwerte\n");
        put(f, " gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2\n"_cp);
        Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {10}, 0, OLI_TABLE_POSITIONS_BLANK));
        put(f, " Nachweis     normal    Kragarm\n");
        std::fprintf(f, " w\xCE\\inst\xCEr         l/%3.0f    l/%3.0f\n", w[0][0], w[0][1]);
        std::fprintf(f, " w\xCE\\fin\xCEr          l/%3.0f    l/%3.0f\n", w[1][0], w[1][1]);
        std::fprintf(f, " w\xCE\\net,fin\xCEr      l/%3.0f    l/%3.0f\n", w[2][0], w[2][1]);
        Oli_Table_End(f);
        if (fl[0]) {
            OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
            OLI_setYPositionCM(f, 1, -6.2f);
        }
    }
    auto crack_table = [&](bool german) {
        Oli_Table_Begin(f, 0, 1, 2);
        put(f, " Rissfaktor\n");
        put(f, " Rissfaktor k\xCE\\cr\xCEr zur Festlegung der effektiven Querschnittsbreite\n");
        put(f, " bei der Ermittlung der Schubspannungen aus Querkraft\n");
        Oli_Table_Columns(f, kNoRules);
        if (!german) {
            put(f, "k\xCE\\cr\xCEr = 0.67   für Voll- und Brettschichtholz\n"_cp);
            put(f, "k\xCE\\cr\xCEr = 1.00   sonst                         \n");
        } else {
            put(f, " k\xCE\\cr\xCEr = 2.0/fv,k   für Nadelholz\n"_cp);
            put(f, " k\xCE\\cr\xCEr = 0.67       für Laubholz\n"_cp);
            put(f, " k\xCE\\cr\xCEr = 2.5/fv,k   für Brettschichtholz\n"_cp);
            put(f, " k\xCE\\cr\xCEr = 1.0        sonst\n");
        }
        Oli_Table_End(f);
    };
    if (fl[5]) crack_table(r.kcr_choice != 1);
    if (fl[8]) {
        Oli_Table_Begin(f, 0, 2, 0);
        put(f, " Abminderungsfaktor zum Nachweis der Torsionsspannungen:\n");
        std::fprintf(f, " k\xCE\\shape\xCEr = 1 + %.2f h/b, jedoch maximal %.2f\n", r.kshape_factor, r.kshape_max);
        Oli_Table_Columns(f, kNoRulesZero);
    }
    if (fl[6]) {
        Oli_Table_Begin(f, 0, 3, 1);
        put(f, " Ermittlung der Netto-Enddurchbiegung nach EC5 (7.2): \n");
        put(f, " w\xCE\\net,fin\xCEr = w\xCE\\inst\xCEr + w\xCE\\creep\xCEr - w\xCE\\c\xCEr   mit w\xCE\\inst\xCEr aus\n");
        if (r.deflection_combination == 1) {
            put(f, " charakteristischer Kombination\n");
            put(f, " gemäß EC5 (7.2) (2.2)...(2.5)\n"_cp);
        } else {
            put(f, " quasiständiger Kombination\n"_cp);
            put(f, " gemäß NAD Deutschland Änderung A1, (NA.A1)\n"_cp);
        }
        Oli_Table_Columns(f, kNoRulesZero);
    }
    if (fl[0]) {
        Oli_Table_Begin(f, 0, 2, 0);
        put(f, " Ermittlung der bezogenen Kippschlankheit beim Biegedrillknicknachweis (nur für Brettschichtholz):\n"_cp);
        std::fprintf(f, " Faktor gemäß NCI Zu 6.3.3(2) = %.2f\n"_cp, r.kcrit_factor);
        Oli_Table_Columns(f, kNoRulesZero);
    }
    if (!fl[7]) return 0;
    Oli_Table_Begin(f, 0, 0, 0);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {12, 42}, 0, OLI_TABLE_POSITIONS_BLANK));
    put(f, " Kapitel      Wert                          Bedeutung\n");
    std::fprintf(f, " 2.3.1.2(2)P  %s Zuordnung von Einwirkungen zu Klassen der Lasteinwirkungsdauer\n",
                 r.na1_switch ? "Tabelle NA.1 anwenden        " : "Tabelle NA.1 nicht anwenden  ");
    put(f, "\n");
    put(f, " 2.4.1                                      Teilsicherheitsbeiwerte\n");
    auto gamma_m = [&](bool first, double value, const char *product) {
        std::fprintf(f, first ? " Tab. 2.3     \xC0\xCE\\M\xCEr = %.2lf                     %s\n"
                              : "              \xC0\xCE\\M\xCEr = %.2lf                     %s\n",
                     value, product);
    };
    gamma_m(true, r.gamma_m_solid, "Vollholz");
    gamma_m(false, r.gamma_m_glulam, "Brettschichtholz");
    gamma_m(false, r.gamma_m_clt, "Brettsperrholz");
    gamma_m(false, r.gamma_m_lvl, "LVL, Sperrholz, OSB");
    gamma_m(false, r.gamma_m_particleboard, "Spanplatten");
    gamma_m(false, r.gamma_m_hard_fibre, "Harte Faserplatten");
    gamma_m(false, r.gamma_m_medium_fibre, "Mittelharte Faserplatten");
    gamma_m(false, r.gamma_m_mdf, "MDF-Faserplatten");
    gamma_m(false, r.gamma_m_soft_fibre, "Weiche Faserplatten");
    gamma_m(false, r.gamma_m_connections, "Verbindungen");
    gamma_m(false, r.gamma_m_punched_plates, "Nagelplatten");
    if (r.rules_indicator != 0) {
        gamma_m(false, r.gamma_m_steel, "Stahl in Verbindungen");
        gamma_m(false, r.gamma_m_plasterboard, "Gipskarton, etc.");
        put(f, "\n");
        std::fprintf(f, " 3.1.3        %s Modifikationsbeiwerte\n",
                     r.na4_switch ? "Tabelle NA.4 anwenden        " : "Tabelle NA.4 nicht anwenden  ");
        std::fprintf(f, " 8.3.2        %s f\xCE\\ax\xCEr, f\xCE\\head\xCEr für profilierte Nägel\n"_cp,
                     r.na15_switch ? "Tabelle NA.15 anwenden       " : "Tabelle NA.15 nicht anwenden ");
        std::fprintf(f, " 8.3.1.2      %s Einschlagtiefen > 4 d\n",
                     r.na11_switch ? "NA.11 anwenden               " : "NA.11 nicht anwenden         ");
        std::fprintf(f, " 8.5.3 (2)    %s Gewindestangen zulassen\n",
                     r.threaded_rod_switch ? "Gewindestangen nach NAD      " : "keine Gewindestangen         ");
        std::fprintf(f, " 6.3.3 (7)    %s Biegedrillknicknachweis\n",
                     r.lateral_torsional_switch ? "Biegedrillknicken nach NAD   " : "Biegedrillknicken nach EC 5  ");
        std::fprintf(f, " 8.2.4 (1)    %s Verbindungsmittel\n",
                     r.lateral_torsional_switch ? "vereinfachtes Verf. nach NAD " : "Verfahren nach EC 5          ");
        std::fprintf(f, " 9.2.4.2      %s\n", r.na20_switch ? "Abminderung der Tragf.        bei hor. Stoß und kurzen Tafeln"_cp
                                                          : "Keine Abminderung der Tragf.");
        put(f, " (NA.20)  \n");
        std::fprintf(f, " 9.2.4.2      %s\n", r.na21_switch ? "Erhöhung der char. Tragf.     bei Schwellenpressung um 20%"_cp
                                                          : "Keine Erhöhung der char. Tragf."_cp);
        put(f, " (NA.21)  \n");
        std::fprintf(f, " 6.1          %s\n", r.na816_switch ? "Abm. der Zugfestigkeit        bei sym. ausgeführten Zugverbindungen."_cp
                                                           : "keine Abm. der Zugfestigkeit      bei sym. ausgeführten Zugverbindungen."_cp);
        put(f, " (NA.8.1.6)  \n");
        std::fprintf(f, " 8.6          %s\n", r.na7_switch ? "Bohrlochdurchmesser bei       Stahlteilen um 1mm erhöhen"_cp
                                                         : "keine Erhöhung des Bohrlochdurchmessers bei Stahlteilen"_cp);
        put(f, " (NA.7)  \n");
        put(f, "\n");
        Oli_Table_End(f);
        if (!fl[5]) crack_table(true);
        put(f, "\n");
    } else {
        put(f, "\n");
        put(f, "\n");
        Oli_Table_End(f);
        // the crack factors of the recommended values
        Oli_Table_Begin(f, 0, 1, 2);
        put(f, " Rissfaktor\n");
        put(f, " Rissfaktor k\xCE\\cr\xCEr zur Festlegung der effektiven Querschnittsbreite\n");
        put(f, " bei der Ermittlung der Schubspannungen aus Querkraft\n");
        Oli_Table_Columns(f, kNoRules);
        put(f, " k\xCE\\cr\xCEr = 0.67   für Voll- und Brettschichtholz\n"_cp);
        put(f, " k\xCE\\cr\xCEr = 1.00   sonst                         \n");
        Oli_Table_End(f);
    }
    put(f, "\n");
    Oli_Table_End(f);
    return 1;
}

void Print_NAD_EC6(FILE *f) {
    if (!f) return;
    const NadEC6Params &r = *Get_NAD_EC6_Params();
    int shown[2] = {0, 0};
    if (NAD_Filter_State().rule_list) {
        for (int p = 0; p < 2; ++p) shown[p] = NAD_Rule_Visible(6, p);
    } else {
        const int app = Select_NAD_Filter_of_Application();
        shown[0] = 1;
        shown[1] = app == 100 || app == 94 ? 1 : 0;
    }
    Oli_Layout_Text(f);
    OLI_reserveSpaceCM(f, 6.0f);
    set_title(f, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n"_cp);
    OLI_setYPositionCM(f, 1, -0.5f);
    Oli_Table_Begin(f, 0, 0, 1);
    std::fprintf(f, " %s\n", Get_Norm_Name(22, 0, 0));
    Oli_Table_No_Columns(f);
    Oli_Table_End(f);
    OLI_setYPositionCM(f, 1, -0.5f);
    OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
    Oli_Table_Begin(f, 0, 0, 0);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {12, 42}, 0, OLI_TABLE_POSITIONS_BLANK));
    put(f, " Kapitel      Wert                          Bedeutung\n");
    if (shown[0]) {
        const double *g = r.gamma_m_masonry;
        put(f, " 2.4.3                                      Teilsicherheitsbeiwerte für Mauerwerk\n"_cp);
        put(f, "                                            im Grenzzustand der Tragfähigkeit für die\n"_cp);
        std::fprintf(f, "              \xC0\xCE\\M\xCEr = %-5.2lf                    - ständige und vorübergehende Bemessungssituation\n"_cp, g[0]);
        if (shown[1]) {
            std::fprintf(f, "              \xC0\xCE\\M\xCEr = %-5.2lf                    - außergewöhnliche Bemessungssituation\n"_cp, g[1]);
            std::fprintf(f, "              \xC0\xCE\\M\xCEr = %-5.2lf                    - Erdbeben-Bemessungssituation\n", g[2]);
        }
        std::fprintf(f, " 2.4.4        \xC0\xCE\\M\xCEr = %-5.2lf                    im Grenzzustand der Gebrauchstauglichkeit\n", g[3]);
    }
    Oli_Table_End(f);
}

void Print_NAD_EC9(FILE *f) {
    if (!f) return;
    const NadEC9Params &r = *Get_NAD_EC9_Params();
    Set_NAD_EC9_ShownRules();
    const int *fl = NAD_EC9_Shown;
    Oli_Layout_Text(f);
    OLI_reserveSpaceCM(f, 6.0f);
    Oli_Table_Begin(f, 0, 0, 1);
    std::fprintf(f, " %s\n", Get_Norm_Name(29, 0, 0));
    Oli_Table_No_Columns(f);
    Oli_Table_End(f);
    OLI_setYPositionCM(f, 1, -0.5f);
    Oli_Table_Begin(f, 0, 0, 0);
    Oli_Table_Columns(f, Oli_Table_Rules(1, 0, {12, 42}, 0, OLI_TABLE_POSITIONS_BLANK));
    put(f, " Kapitel      Wert                          Bedeutung\n");
    if (fl[0]) {
        put(f, " 6.1.3(1)     Teilsicherheitsbeiwerte für   Querschnitte / Bauteile \n"_cp);
        factor_row(f, "M0", r.gamma_m0, "Querschnittsversagen");
        factor_row(f, "M1", r.gamma_m1, "Stabilitätsversagen"_cp);
        if (fl[1]) factor_row(f, "M2", r.gamma_m2, "Bruchversagen infolge Zug");
    }
    put(f, " 6.2.1(5)     Beanspruchbark. d. Querschn.\n");
    std::fprintf(f, "              %-7.7s = %-5.2lf               %-40s\n", "C", r.c_constant, "Konstante, ANMERKUNG 2");
    if (fl[0] && fl[2]) {
        put(f, " 8.1.1(2)     Teilsicherheitsbeiwerte für   Anschlüsse\n"_cp);
        factor_row(f, "Mp", r.gamma_mp, "Bolzenverbindungen");
        factor_row(f, "Mw", r.gamma_mw, "Schweißverbindungen"_cp);
        // Each factor under its own symbol of EN 1999-1-1 8.1.1(2).
        factor_row(f, "Ms,ser", r.gamma_m3_ser, "Gleitwiderstand im GZ d. Gebrauchst.");
        factor_row(f, "Ms,ult", r.gamma_m3_ult, "Gleitwiderstand im GZ d. Tragf.");
        factor_row(f, "Ma", r.gamma_ma, "Geklebte Verbindungen");
        factor_row(f, "Mp,ser", r.gamma_mp_ser, "Bolzen im GZ d. Gebrauchst.");
    }
    put(f, "\n");
    Oli_Table_End(f);
}

void Print_NAD_Params_Used(FILE *f) {
    if (!f) return;
    if (Count_NAD_EC2_Rules_Used()) Print_NAD_EC2(f);
    if (Count_NAD_EC3_Rules_Used()) Print_NAD_EC3(f);
    if (Count_NAD_EC5_Rules_Used()) Print_NAD_EC5(f);
    if (Count_NAD_EC6_Rules_Used()) Print_NAD_EC6(f);
    if (Count_NAD_EC9_Rules_Used()) Print_NAD_EC9(f);
}

int Print_NAD_LoadFactors_If_Used(FILE *f) {
    const bool used = Count_NAD_EC2_Rules_Used() || Count_NAD_EC3_Rules_Used() || Count_NAD_EC5_Rules_Used() ||
                      Count_NAD_EC6_Rules_Used() || Count_NAD_EC9_Rules_Used();
    return used ? Print_NAD_EC0(f) : 0;
}
