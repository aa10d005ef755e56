// Masonry annex sheet (EN 1996-1-1): the partial factors γM of masonry for the ultimate limit state
// per design situation (2.4.3) and for the serviceability limit state (2.4.4).
#include "annex/nad_filter.h"
#include "screenkit/sva.h"
#include "sheets/annex/annex_sheet.h"
#include "sheets/annex/annex_sheets.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

struct Ec6Sheet {
    bool styled = false;
    NadSheetStyle style;
    int editable = 0;
    int open = 1;        // the section starts open
    int block = 0;       // 2.4.3 and 2.4.4 shown
    int situations = 0;  // the accidental and earthquake rows of 2.4.3 shown
};

Ec6Sheet sheet;

// Application numbers whose programs design for accidental and earthquake situations in masonry.
bool designs_all_situations(int application) { return application == 94 || application == 100; }

void set_rule_flags() {
    sheet.block = 0;
    sheet.situations = 0;
    if (NAD_Filter_State().rule_list) {
        sheet.block = NAD_Rule_Visible(6, 0);
        sheet.situations = NAD_Rule_Visible(6, 1);
    } else {
        // An entry without rule strings: the partial factors always, the rarer situations only for
        // the programs that design them.
        sheet.block = 1;
        sheet.situations = designs_all_situations(Select_NAD_Filter_of_Application()) ? 1 : 0;
    }
}

void add_factor(int area, int y, double *value) {
    Add_Float_to_SVA(area, 106, y, value, "%5.2f", 0, BLACK_CI, &sheet.editable);
}

// 2.4.3 (1) and 2.4.4 (1): the factors, one row per situation, the serviceability row below.
void add_partial_factors(int area, NadEC6Params *record) {
    const NadSheetStyle &st = sheet.style;
    Add_NAD_EC6_Row_to_SVA(area, 80, 23, "2.4.3", "", "", st.font);
    Add_NAD_EC6_Row_to_SVA(area, 75, 0, "", "", "Materialsicherheitsbeiwerte", st.small_font);
    Add_NAD_EC6_Row_to_SVA(area, 86, 0, "", "", "im Grenzzustand der Tragfähigkeit"_cp, st.small_font);

    // Column head of the factors: γM over the number fields, the situation beside it.
    Add_NAD_EC6_Row_to_SVA(area, 103, 24, "(1)", "", "", st.font);
    Add_Text_to_SVA(area, 127, 103, "\xC0", st.font, BLACK_CI, 0);
    Add_Text_to_SVA(area, 135, 105, "M", st.small_font, BLACK_CI, 0);
    Add_NAD_EC6_Row_to_SVA(area, 109, 0, "", "", "Bemessungssituation:", st.small_font);
    Add_Line_to_SVA(area, 67, 110, 186, 110, st.rule);

    struct Situation {
        const char *name;
        double *value;
    };
    const Situation persistent{"ständig und vorübergehend"_cp, &record->gamma_m_masonry[0]};
    const Situation rare[] = {{"außergewöhnlich"_cp, &record->gamma_m_masonry[1]},
                              {"Erdbeben", &record->gamma_m_masonry[2]}};
    int y = 127;
    Add_NAD_EC6_Row_to_SVA(area, y, 18, "", "", persistent.name, st.small_font);
    add_factor(area, y, persistent.value);
    if (sheet.situations) {
        for (const Situation &s : rare) {
            y += 18;
            Add_NAD_EC6_Row_to_SVA(area, y, 18, "", "", s.name, st.small_font);
            add_factor(area, y, s.value);
        }
    }
    y += 18;
    Add_NAD_EC6_Row_to_SVA(area, y, 7, "", "", "", st.font);

    y += 7;
    Add_NAD_EC6_Row_to_SVA(area, y, 23, "2.4.4", "", "", st.font);
    Add_NAD_EC6_Row_to_SVA(area, y - 5, 0, "", "", "Materialsicherheitsbeiwert", st.small_font);
    Add_NAD_EC6_Row_to_SVA(area, y + 6, 0, "", "", "im Grenzzustand der Gebrauchstaugl.", st.small_font);
    add_factor(area, y, &record->gamma_m_masonry[3]);
    Add_NAD_EC6_Row_to_SVA(area, y + 18, 7, "", "", "", st.font);
}

}  // namespace

int NAD_EC6_Sheet(int area, NadEC6Params *record, int editable) {
    set_rule_flags();
    if (!sheet.styled) {
        sheet.style = NAD_Sheet_Style();
        sheet.styled = true;
    }
    sheet.editable = editable ? 1 : 0;
    Clear_SVA(area);

    constexpr int kBar = 20;
    Add_NAD_Section_Bar(area, kBar, "EN 1996-1-1 (Eurocode 6)", &sheet.open, sheet.style);
    if (sheet.open) {
        Add_NAD_Column_Heading(area, kBar, 19, 11, Add_NAD_EC6_Row_to_SVA, sheet.style);
        if (sheet.block) add_partial_factors(area, record);
    }
    Show_SVA(area);
    return 0;
}
