// EN 1993 annex sheet: the steel values of an annex set edited in place as a clause table, in six
// collapsible sections (EN 1993-1-1, -1-2, -1-8, -1-5, -1-9 and EN 1993-6).
//
// The first builder covers members (partial factors, bow imperfections, lateral-torsional
// buckling, fire), the second connections, plate buckling, fatigue and crane runways. Both add
// their sections from a running y that they share through a pointer, so a caller can put them
// under anything else on the same area. Which clause blocks show follows the display filter of
// the running program (EN 1993 rules 0 to 10); a block that is left out takes no height.
#include <cstdio>

#include "annex/nad_filter.h"
#include "screenkit/sva.h"
#include "sheets/annex/annex_sheet.h"
#include "sheets/annex/annex_sheets.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Section flags, kept for the whole run: the two sections most programs need start open.
int open_1_1 = 1;
int open_1_2 = 0;
int open_1_8 = 1;
int open_1_5 = 0;
int open_1_9 = 0;
int open_6 = 0;

// Activity switch of every input item of each builder: 1 when it was built editable.
int active_1 = 0;
int active_8 = 0;

// Distance from a closed section's bar to the next bar.
constexpr int kClosedSection = 30;

// The items of one builder: its row helper, its style and its activity switch.
struct Sheet {
    int area;
    NadRowHelper row;
    const NadSheetStyle &style;
    int *active;

    // Column headings of a section whose bar stands at y.
    bool Section(int y, const char *title, int *open, int band_dy, int band_h) const {
        Add_NAD_Section_Bar(area, y, title, open, style);
        if (*open) Add_NAD_Column_Heading(area, y, band_dy, band_h, row, style);
        return *open != 0;
    }
    // A row with its band: clause number in the normal font.
    void Clause(int y, int height, const char *clause) const { row(area, y, height, clause, "", "", style.font); }
    // A row with its band: explanation in the small font.
    void Band(int y, int height, const char *explanation) const {
        row(area, y, height, "", "", explanation, style.small_font);
    }
    // A further explanation line beside an earlier band.
    void Explain(int y, const char *text) const { row(area, y, 0, "", "", text, style.small_font); }
    void Text(int x, int y, const char *text, int font) const { Add_Text_to_SVA(area, x, y, text, font, BLACK_CI, 0); }
    void Small(int x, int y, const char *text) const { Text(x, y, text, style.small_font); }
    // A symbol with its subscript 8 pixels to the right and 2 lower in the small font.
    void Symbol(int x, int y, const char *symbol, const char *subscript) const {
        Text(x, y, symbol, style.font);
        Small(x + 8, y + 2, subscript);
    }
    // gamma_M with the subscript "M<n>" and a suffix such as ",ser".
    void Gamma_M(int x, int y, int n, const char *suffix) const {
        char subscript[16];
        std::snprintf(subscript, sizeof subscript, "M%d%s", n, suffix);
        Symbol(x, y, "\xC0", subscript);
    }
    void Value(int x, int y, double *value, const char *format, int *activity) const {
        Add_Float_to_SVA(area, x, y, value, format, 0, BLACK_CI, activity);
    }
    void Value(int x, int y, double *value, const char *format) const { Value(x, y, value, format, active); }
};

// ---- EN 1993-1-1 --------------------------------------------------------------------------------

// 5.3.2 (3) b): bow imperfections e0/L of the five buckling curves for elastic and plastic
// analysis, shown as "1/divisor". The block starts at the first clause row d; answers the y below.
int Bow_Imperfections(const Sheet &s, int d, NadEC3_1Params *p) {
    static const char *const curves[5] = {"Knicklinie a0", "Knicklinie a", "Knicklinie b", "Knicklinie c",
                                          "Knicklinie d"};
    s.Clause(d, 23, "5.3.2");
    s.Explain(d - 5, "Imperfektionen für die"_cp);
    s.Explain(d + 6, "Tragwerksberechnung");
    s.Clause(d + 23, 18, "(3)b)");
    s.Explain(d + 18, "eingeprägte Vorkrümmung von"_cp);
    s.Explain(d + 29, "Bauteilen");
    s.Small(67, d + 23, " elastisch   plastisch");
    s.Band(d + 41, 18, "");
    s.Symbol(87, d + 41, "e  /L", "0");
    s.Symbol(146, d + 41, "e  /L", "0");
    for (int i = 0; i < 5; ++i) {
        const int y = d + 59 + 18 * i;
        s.Band(y, 18, curves[i]);
        // Left-aligned in three places, so the columns of divisors read as fractions.
        s.Value(76, y, &p->e0_elastic[i], "1/%-3.0f");
        s.Value(136, y, &p->e0_plastic[i], "1/%-3.0f");
    }
    return d + 154;
}

// One row of partial factors gamma_M<n> with its label; answers the row's y.
void Gamma_Row(const Sheet &s, int y, const char *label, int n, double *value) {
    s.Band(y, 18, label);
    s.Gamma_M(67, y, n, "");
    s.Value(136, y, value, "%5.2f");
}

// 6.1 (1): partial factors of structural steel, persistent and transient situation (rule 0) and
// accidental situation (rule 4); gamma_M2 only with rule 1, its use for bolts, welds and plates
// in bearing only with rule 2. The block starts at e; answers the y below.
int Partial_Factors(const Sheet &s, int e, NadEC3_1Params *p, const int *rule) {
    s.Clause(e, 18, "(1)");
    s.Explain(e - 5, "Teilsicherheitsbeiwerte für"_cp);
    s.Explain(e + 6, "Baustahl");
    if (!rule[2]) {
        s.Small(67, e - 5, "ständige und vorüber-"_cp);
        s.Small(67, e + 6, "gehende Situation");
    }
    int y = e + 29;
    Gamma_Row(s, y, "Querschnittsversagen", 0, &p->gamma_m0);
    y += 18;
    Gamma_Row(s, y, "Stabilitätsversagen"_cp, 1, &p->gamma_m1);
    if (rule[1]) {
        y += 18;
        Gamma_Row(s, y, "Bruchversagen infolge Zug", 2, &p->gamma_m2);
        if (rule[2]) {
            s.Band(y + 11, 18, "Beanspruchbarkeit von Schraube,");
            s.Band(y + 22, 18, "Schweißnaht, Blech auf Lochleibung"_cp);
            y += 22;  // the rows end 40 below the gamma_M2 row
        }
    }
    e = y + 18;
    if (!rule[4]) return e;

    s.Band(e + 11, 18, "");
    s.Small(67, e + 6, "außergewöhnliche"_cp);
    s.Small(67, e + 17, "Situation");
    y = e + 40;
    Gamma_Row(s, y, "Querschnittsversagen", 0, &p->gamma_m0_acc);
    y += 18;
    Gamma_Row(s, y, "Stabilitätsversagen"_cp, 1, &p->gamma_m1_acc);
    if (rule[1]) {
        y += 18;
        Gamma_Row(s, y, "Bruchversagen infolge Zug", 2, &p->gamma_m2_acc);
    }
    return y + 23;
}

// 6.3.2.2 (2) and 6.3.2.3: lateral-torsional buckling (rule 5). The reduction factor chi_LT is
// modified either with a given factor f, or with f from the correction factor k_c, which comes
// from Table 6.6 or is given; only the value that the switches make count takes input. The block
// starts at e and is 210 high.
void Lateral_Torsional_Buckling(const Sheet &s, int e, NadEC3_1Params *p) {
    const NadSheetStyle &st = s.style;
    s.Clause(e, 30, "");
    s.Clause(e + 10, 18, "6.3.2.2");
    s.Explain(e + 10, "Biegedrillknicken");
    s.Clause(e + 28, 23, "(2)");
    s.Small(67, e + 23, "Faktor f zur Modifizierung");
    s.Small(67, e + 34, "von \xBC      ansetzen");
    s.Small(94, e + 35, "LT");
    s.Explain(e + 23, "Allgemeiner Fall");
    Add_Check_Button_to_SVA(s.area, 62, e + 28, "", st.small_font, BLACK_CI, &p->use_f_modification, s.active);

    s.Clause(e + 51, 18, "6.3.2.3");
    s.Explain(e + 43, "Biegedrillknicken gewalzter oder");
    s.Explain(e + 54, "gleichartig geschweißter Querschnitte"_cp);
    s.Clause(e + 69, 18, "(1)");
    s.Symbol(67, e + 69, "\xC5", "LT,0");
    s.Value(136, e + 69, &p->lambda_lt0, "%5.2f");
    s.Explain(e + 69, "Schlankheitsgrad Gl. (6.57)");
    s.Clause(e + 87, 23, "");
    s.Text(67, e + 87, "\xBB", st.font);
    s.Value(136, e + 87, &p->beta_lt, "%5.2f");
    s.Explain(e + 87, "Korrekturfaktor Gl. (6.57)");

    // f given: f takes input, the k_c choice and k_c do not count.
    const bool f_given = p->f_given != 0;
    int *const f_activity = f_given ? s.active : &NAD_Sheet_Display_Only;
    int *const choice_activity = f_given ? &NAD_Sheet_Display_Only : s.active;
    int *const kc_activity = !f_given && p->kc_from_table == 0 ? s.active : &NAD_Sheet_Display_Only;

    s.Clause(e + 110, 18, "(2)");
    s.Small(67, e + 110, "Faktor f vorgeben");
    s.Explain(e + 110, "Abminderungsfaktor \xBC");
    s.Small(309, e + 111, "LT");
    Add_Check_Button_to_SVA(s.area, 67, e + 110, "", st.small_font, BLACK_CI, &p->f_given, s.active);
    s.Clause(e + 128, 23, "");
    s.Text(67, e + 128, "f", st.font);
    s.Value(136, e + 128, &p->f_value, "%5.3f", f_activity);

    s.Clause(e + 151, 36, "(2)");
    s.Explain(e + 151, "Abminderungsfaktor \xBC");
    s.Small(309, e + 152, "LT");
    s.Explain(e + 162, "Korrekturbeiwert k");
    s.Small(294, e + 163, "c");
    Add_Radio_Button_to_SVA(s.area, 67, e + 151, "aus Tabelle 6.6", st.small_font, BLACK_CI, 1, &p->kc_from_table,
                            choice_activity);
    Add_Radio_Button_to_SVA(s.area, 67, e + 169, "k   vorgeben", st.small_font, BLACK_CI, 0, &p->kc_from_table,
                            choice_activity);
    // The subscript of the radio label greys with the label.
    static const int grey = Nearest_RGB_Color(192, 192, 192);
    Add_Text_to_SVA(s.area, 73, e + 171, "c", st.small_font, *choice_activity ? BLACK_CI : grey, 0);
    s.Clause(e + 187, 23, "");
    s.Symbol(67, e + 187, "k", "c");
    s.Value(136, e + 187, &p->kc_value, "%5.3f", kc_activity);
}

// EN 1993-1-2 2.3 (1): material factor in fire (rule 9). The bar stands at y; answers the y of
// the next bar.
int Fire_Section(const Sheet &s, int y, NadEC3_1Params *p) {
    if (!s.Section(y, "EN 1993-1-2 (Eurocode 3, Brandfall)", &open_1_2, 19, 11)) return y + kClosedSection;
    s.Clause(y + 60, 18, "2.3");
    s.Explain(y + 60, "Mechanisches Verhalten");
    const int r = y + 78;
    s.Clause(r, 18, "(1)");
    s.Symbol(67, r, "\xC0", "M,fi");
    s.Value(136, r, &p->gamma_m_fi, "%5.2f");
    s.Explain(r, "Materialsicherheit (Brandfall)");
    return r + 48;
}

// ---- EN 1993-1-8, -1-5, -1-9, -6 -------------------------------------------------------------

// EN 1993-1-8 2.2 (2): partial factors of joints. Answers the y of the next bar.
int Joint_Section(const Sheet &s, int y, NadEC3_8Params *p) {
    if (!s.Section(y, "EN 1993-1-8 (Eurocode 3, Anschlüsse)"_cp, &open_1_8, 24, 6)) return y + kClosedSection;
    s.Clause(y + 60, 23, "2.2");
    s.Explain(y + 60, "Allgemeine Anforderungen");
    s.Clause(y + 83, 18, "(2)");
    s.Explain(y + 78, "Teilsicherheitsbeiwerte für"_cp);
    s.Explain(y + 89, "Anschlüsse"_cp);
    struct Row {
        const char *label;
        int n;
        const char *suffix;
        double *value;
    };
    const Row rows[6] = {
        {"Gleitfestigkeit (Kat.C, GZT)", 3, "", &p->gamma_m3},
        {"Gleitfestigkeit (Kat.B, GZG)", 3, ",ser", &p->gamma_m3_ser},
        {"Injektionsschrauben", 4, "", &p->gamma_m4},
        {"Bolzen (GZG)", 6, ",ser", &p->gamma_m6_ser},
        {"Vorspannung hochfester Schrauben", 7, "", &p->gamma_m7},
        {"Hohlprofile in Fachwerken", 5, "", &p->gamma_m5},
    };
    for (int i = 0; i < 6; ++i) {
        const int r = y + 106 + 18 * i;
        s.Band(r, 18, rows[i].label);
        s.Gamma_M(67, r, rows[i].n, rows[i].suffix);
        s.Value(136, r, rows[i].value, "%5.2f");
    }
    s.Band(y + 214, 7, "");
    return y + 251;
}

// EN 1993-1-5 3.3 (1) shear lag, the note applied, and 5.1 (2) the factor eta of shear buckling.
int Plate_Buckling_Section(const Sheet &s, int y, NadEC3_8Params *p) {
    if (!s.Section(y, "EN 1993-1-5 (Eurocode 3, Plattenbeulen)", &open_1_5, 19, 11)) return y + kClosedSection;
    const NadSheetStyle &st = s.style;
    s.Clause(y + 60, 18, "3.3");
    s.Explain(y + 60, "Schubverzerrungen");
    s.Clause(y + 78, 30, "(1)");
    s.Explain(y + 78, "Anmerkungen");
    s.Text(67, y + 78, "Anmerk.", st.font);
    Add_Radio_Button_to_SVA(s.area, 142, y + 78, "2", st.font, BLACK_CI, 2, &p->shear_lag_note, s.active);
    Add_Radio_Button_to_SVA(s.area, 182, y + 78, "3", st.font, BLACK_CI, 3, &p->shear_lag_note, s.active);
    s.Clause(y + 108, 18, "5.1");
    s.Explain(y + 108, "Schubbeulen");
    s.Clause(y + 126, 18, "(2)");
    s.Explain(y + 126, "Beiwert");
    s.Text(67, y + 126, "\xC1", st.font);
    s.Value(136, y + 126, &p->eta_shear, "%5.2f");
    return y + 174;
}

// EN 1993-1-9 3 (7): partial factors of fatigue strength by assessment method and consequence of
// failure.
int Fatigue_Section(const Sheet &s, int y, NadEC3_8Params *p) {
    if (!s.Section(y, "EN 1993-1-9 (Eurocode 3, Ermüdung)"_cp, &open_1_9, 19, 11)) return y + kClosedSection;
    s.Clause(y + 60, 23, "3");
    s.Explain(y + 60, "Bemessungskonzepte");
    s.Clause(y + 83, 25, "(7)");
    s.Explain(y + 78, "Teilsicherheitsbeiwerte für"_cp);
    s.Explain(y + 89, "die Ermüdungsfestigkeit"_cp);
    s.Small(67, y + 78, "     Schadensfolgen       ");
    s.Small(67, y + 89, "  niedrig             hoch");
    // Record order: damage tolerant / low, safe life / low, damage tolerant / high, safe life / high.
    s.Band(y + 108, 18, "Schadenstoleranz");
    s.Value(67, y + 108, &p->gamma_mf[0], "%5.2f");
    s.Value(136, y + 108, &p->gamma_mf[2], "%5.2f");
    s.Band(y + 126, 18, "Versagen ohne Vorankündigung"_cp);
    s.Value(67, y + 126, &p->gamma_mf[1], "%5.2f");
    s.Value(136, y + 126, &p->gamma_mf[3], "%5.2f");
    s.Symbol(37, y + 117, "\xC0", "Mf");
    return y + 174;
}

// EN 1993-6 7.5 (1): material factor of crane runway girders at the serviceability limit state.
int Crane_Runway_Section(const Sheet &s, int y, NadEC3_8Params *p) {
    if (!s.Section(y, "EN 1993-6 (Eurocode 3, Kranbahnen)", &open_6, 19, 11)) return y + kClosedSection;
    s.Clause(y + 60, 18, "7.5");
    s.Explain(y + 60, "Elastisches Verhalten");
    const int r = y + 78;
    s.Clause(r, 18, "(1)");
    s.Symbol(67, r, "\xC0", "M,ser");
    s.Value(136, r, &p->gamma_m_ser, "%5.2f");
    s.Explain(r, "Materialsicherheit (GZG)");
    return r + 48;
}

}  // namespace

void Sheet_EC3_1_Parameter(int area, int *y, NadEC3_1Params *record, int editable) {
    Set_NAD_EC3_ShownRules();
    const int *rule = NAD_EC3_Shown;
    static const NadSheetStyle style = NAD_Sheet_Style();
    active_1 = editable ? 1 : 0;
    const Sheet s{area, Add_EC3_1_Row_to_SVA, style, &active_1};

    const int top = *y;
    int next = top + kClosedSection;
    if (s.Section(top, "EN 1993-1-1 (Eurocode 3, Grundnorm)", &open_1_1, 24, 6)) {
        int d = top + 60;
        if (rule[10]) d = Bow_Imperfections(s, d, record);
        if (rule[0] || rule[5]) {
            s.Clause(d, 23, "6.1");
            s.Explain(d, "Allgemeines");
            int e = d + 23;
            if (rule[0]) e = Partial_Factors(s, e, record, rule);
            d = e;
            if (rule[5]) {
                Lateral_Torsional_Buckling(s, e, record);
                d = e + 210;
            }
        }
        next = d + 30;
    }
    if (rule[9]) next = Fire_Section(s, next, record);
    *y = next;
}

void Sheet_EC3_8_Parameter(int area, int *y, NadEC3_8Params *record, int editable) {
    Set_NAD_EC3_ShownRules();
    const int *rule = NAD_EC3_Shown;
    static const NadSheetStyle style = NAD_Sheet_Style();
    active_8 = editable ? 1 : 0;
    const Sheet s{area, Add_EC3_8_Row_to_SVA, style, &active_8};

    int next = *y;
    // The joint factors belong to members (rule 0) designed with bolts and welds (rules 2, 3).
    if (rule[0] && rule[2] && rule[3]) next = Joint_Section(s, next, record);
    if (rule[6]) next = Plate_Buckling_Section(s, next, record);
    if (rule[7]) next = Fatigue_Section(s, next, record);
    if (rule[8]) next = Crane_Runway_Section(s, next, record);
    *y = next;
}

int NAD_EC3_Sheet(int area, NadEC3Params *record, int editable) {
    int y = 20;
    Clear_SVA(area);
    Sheet_EC3_1_Parameter(area, &y, &record->part_1, editable);
    Sheet_EC3_8_Parameter(area, &y, &record->part_8, editable);
    Show_SVA(area);
    return 0;
}
