// Aluminium annex sheet (EN 1999-1-1): the partial factors of members (6.1.3), the constant C of the
// cross-section resistance (6.2) and the partial factors of connections (8.1.1).
#include <cstdio>

#include "annex/nad_filter.h"
#include "screenkit/sva.h"
#include "sheets/annex/annex_sheet.h"
#include "sheets/annex/annex_sheets.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

struct Ec9Sheet {
    bool styled = false;
    NadSheetStyle style;
    int editable = 0;
};

Ec9Sheet sheet;

// Rule display flags of the sheet (filter positions of EN 1999).
constexpr int kRuleMembers = 0;      // 6.1.3 (1) and with it the connection block
constexpr int kRuleTension = 1;      // γM2, fracture in tension
constexpr int kRuleConnections = 2;  // 8.1.1 (2)

constexpr int kRow = 18;  // height of a factor row

// One factor row: the label in the explanation column, γ with its subscript, the number field.
void add_gamma_row(int area, int y, const char *label, const char *subscript, double *value) {
    const NadSheetStyle &st = sheet.style;
    Add_NAD_EC9_Row_to_SVA(area, y, kRow, "", "", label, st.small_font);
    Add_Text_to_SVA(area, 67, y, "\xC0", st.font, BLACK_CI, 0);
    Add_Text_to_SVA(area, 75, y + 2, subscript, st.small_font, BLACK_CI, 0);
    Add_Float_to_SVA(area, 136, y, value, "%5.2f", 0, BLACK_CI, &sheet.editable);
}

// A clause row with a one-line explanation at its own height.
void add_clause(int area, int y, int height, const char *clause, const char *explanation) {
    Add_NAD_EC9_Row_to_SVA(area, y, height, clause, "", "", sheet.style.font);
    Add_NAD_EC9_Row_to_SVA(area, y, 0, "", "", explanation, sheet.style.small_font);
}

// A paragraph row with a two-line explanation above and below its baseline.
void add_paragraph(int area, int y, const char *paragraph, const char *line1, const char *line2) {
    Add_NAD_EC9_Row_to_SVA(area, y, kRow, paragraph, "", "", sheet.style.font);
    Add_NAD_EC9_Row_to_SVA(area, y - 5, 0, "", "", line1, sheet.style.small_font);
    Add_NAD_EC9_Row_to_SVA(area, y + 6, 0, "", "", line2, sheet.style.small_font);
}

// 6.1.3 (1): γM0, γM1 and, where fracture in tension is shown, γM2. Answers the y after the block.
int add_member_factors(int area, NadEC9Params *record) {
    add_paragraph(area, 83, "(1)", "Teilsicherheitsbeiwerte für"_cp, "Querschnitte / Bauteile");
    struct Factor {
        const char *label;
        double *value;
    };
    const Factor factors[] = {{"Querschnittsversagen", &record->gamma_m0},
                              {"Stabilitätsversagen"_cp, &record->gamma_m1},
                              {"Bruchversagen infolge Zug", &record->gamma_m2}};
    const int count = NAD_EC9_Shown[kRuleTension] ? 3 : 2;
    int y = 105;
    for (int i = 0; i < count; ++i, y += kRow) {
        char subscript[16];
        std::snprintf(subscript, sizeof subscript, "M%d", i);
        add_gamma_row(area, y, factors[i].label, subscript, factors[i].value);
    }
    return y - kRow + 21;
}

// 8.1.1 (2): the partial factors of connections, below the constant C of the row at c.
void add_connection_factors(int area, int c, NadEC9Params *record) {
    add_clause(area, c + 41, 23, "8", "Bemessung von Anschlüssen"_cp);
    add_clause(area, c + 64, 23, "8.1.1", "Einführung"_cp);
    add_paragraph(area, c + 87, "(2)", "Teilsicherheitsbeiwerte für"_cp, "Anschlüsse"_cp);
    struct Factor {
        const char *label, *subscript;
        double *value;
    };
    const Factor factors[] = {
        {"Bolzenverbindungen", "Mp", &record->gamma_mp},
        {"Schweißverbindungen"_cp, "Mw", &record->gamma_mw},
        {"Gleitwiderstand im GZ d. Gebrauchst.", "Ms,ser", &record->gamma_m3_ser},
        {"Gleitwiderstand im GZ d. Tragf.", "Ms,ult", &record->gamma_m3_ult},
        {"Geklebte Verbindungen", "Ma", &record->gamma_ma},
        {"Bolzen im GZ d. Gebrauchst.", "Mp,ser", &record->gamma_mp_ser},
    };
    int row = c + 109;
    for (const Factor &f : factors) {
        add_gamma_row(area, row, f.label, f.subscript, f.value);
        row += kRow;
    }
}

}  // namespace

int NAD_EC9_Sheet(int area, NadEC9Params *record, int editable) {
    Set_NAD_EC9_ShownRules();
    if (!sheet.styled) {
        sheet.style = NAD_Sheet_Style();
        sheet.styled = true;
    }
    sheet.editable = editable ? 1 : 0;
    Clear_SVA(area);

    Add_NAD_Column_Heading(area, 0, 24, 6, Add_NAD_EC9_Row_to_SVA, sheet.style);
    add_clause(area, 60, 23, "6.1.3", "Teilsicherheitsbeiwerte");
    const bool members = NAD_EC9_Shown[kRuleMembers] != 0;
    const int c = members ? add_member_factors(area, record) : 83;

    add_clause(area, c, 23, "6.2", "Beanspruchbarkeit der Querschnitte");
    Add_NAD_EC9_Row_to_SVA(area, c + 23, kRow, "(5)", "C", "", sheet.style.font);
    Add_NAD_EC9_Row_to_SVA(area, c + 23, 0, "", "", "Konstante C, Gleichnung 6.15", sheet.style.small_font);
    Add_Float_to_SVA(area, 136, c + 23, &record->c_constant, "%5.2f", 0, BLACK_CI, &sheet.editable);

    if (members && NAD_EC9_Shown[kRuleConnections]) add_connection_factors(area, c, record);
    Show_SVA(area);
    return 0;
}
