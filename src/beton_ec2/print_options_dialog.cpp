// The print-options dialog "Ausdrucksteuerung": one page of check and radio buttons over the
// print options of a position, and the editing of the preliminary remark behind its button.
#include <cstdint>
#include <cstdio>

#include "beton_ec2/print_options.h"
#include "printlist/remarks.h"
#include "screenkit/sva.h"
#include "stahl_ec3/options_sheet.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// The dialog is 380 x 585 pixels around the centre where the user last left it.
constexpr int kLeft = 190, kRight = 189;

// A load table holds at most 10000 combinations; the stored -n must name one of them, or the
// input file that keeps it could not be read again.
constexpr double kCombinationMax = 10000.0;

struct PageState {
    bool known = false;
    int cx = 0, cy = 0;     // remembered centre of the dialog
    int remark_button = 0;  // set by the button "Vorbemerkungen"
    int remark_lines = 0;   // line count of the remark after the last wrap
    OptionsDetail detail = {OPTIONS_DETAIL_GOVERNING, 1.0};
    int on = 1;             // activity switch of the page's items
    int detail_on = 0;      // the same for the detail rows: on with the tabular results only
};
PageState page;

void keep_combination_number(intptr_t value) {
    Options_Keep_Combination(value);
    double *v = reinterpret_cast<double *>(value);
    if (*v > kCombinationMax) *v = kCombinationMax;
}

// Choosing "Lastkombination detailliert: Nr." as results mode names the combination by number.
void results_mode_chosen(intptr_t value) {
    if (value == PRINT_RESULTS_ONE_COMBINATION) page.detail.choice = OPTIONS_DETAIL_NUMBER;
}

void build_page(void *options, int area) { Print_Option_Page(static_cast<PrintOptions *>(options), area); }
int run_remarks(void *options) { return Edit_Preliminary_Remarks(static_cast<PrintOptions *>(options)); }

}  // namespace

void Print_Option_Page(PrintOptions *options, int area) {
    PrintOptions &o = *options;
    const ScreenColors &c = Screen_Colors;
    const int font = 4096, black = c.black;
    int *on = &page.on;
    Clear_SVA(area);
    Options_Page_Band(area, 5, 350, "Eingabeprotokoll");
    Options_Page_Remark_Row(area, &page.remark_button, page.remark_lines);

    struct Check {
        const char *label;
        int *field;
    };
    const Check input_checks[] = {
        {"Grafik", &o.drawing},
        {"Eingabeparameter", &o.input_parameters},
        {"Materialsicherheitsbeiwerte", &o.material_safety_factors},
        {"zusätzliche Informationen"_cp, &o.additional_information},
        {"Parameter des nationalen Anhangs", &o.annex_parameters},
        {"Vorschriften", &o.regulations},
    };
    int y = 69;
    for (const Check &k : input_checks) {
        Add_Check_Button_to_SVA(area, 55, y, k.label, font, black, k.field, on);
        // The scale stands in the drawing's row, and Tab reaches it right after the drawing's box.
        if (k.field == &o.drawing && o.drawing) {
            Add_Text_to_SVA(area, 95, 69, "im Maßstab  1 :"_cp, font, black, 0);
            Add_Float_to_SVA(area, 195, 69, &o.drawing_scale, "%5.1f", font, black, on);
            Set_Float_Limits_of_SVA(area, 0, PRINT_DRAWING_SCALE_MAX, 0, "Maßstab"_cp);
            Set_Item_Callback_of_SVA(area, Options_Keep_Scale);
        }
        y += 22;
    }

    Options_Page_Band(area, 196, 350, "Ergebnisse");

    // The governing combination carries the reinforcement ratio as its basis in the programs that
    // choose it by that ratio.
    const int app = CurOb_Application_Number();
    const bool by_ratio = app == 125 || app == 771;
    const char *governing_detailed = by_ratio ? "maßgebende Lastkombination (max ╦) detailliert"_cp
                                              : "maßgebende Lastkombination detailliert"_cp;
    const char *governing = by_ratio ? "maßgebende Lastkombination (max ╦)"_cp : "maßgebende Lastkombination"_cp;

    struct Radio {
        const char *label;
        int value;
    };
    const Radio modes[] = {
        {"ausführlich"_cp, PRINT_RESULTS_DETAILED},
        {"standard", PRINT_RESULTS_STANDARD},
        {"minimal", PRINT_RESULTS_MINIMAL},
        {"tabellarisch", PRINT_RESULTS_TABLE},
    };
    y = 238;
    for (const Radio &r : modes) {
        Add_Radio_Button_to_SVA(area, 55, y, r.label, font, black, r.value, &o.results_mode, on);
        y += 18;
    }
    // The detail rows of the tabular results keep their place, greyed under the other modes: a
    // mode ticked moves none of the boxes below, and the next click lands where the person saw
    // its box.
    const bool table = o.results_mode == PRINT_RESULTS_TABLE;
    page.detail_on = table ? 1 : 0;
    const Radio details[] = {
        {governing_detailed, OPTIONS_DETAIL_GOVERNING},
        {"Lastkombination detailliert: Nr.", OPTIONS_DETAIL_NUMBER},
        {"keine detaillierte Ausgabe", OPTIONS_DETAIL_NONE},
    };
    for (const Radio &r : details) {
        Add_Radio_Button_to_SVA(area, 75, y, r.label, font, black, r.value, &page.detail.choice, &page.detail_on);
        if (table && r.value == OPTIONS_DETAIL_NUMBER && page.detail.choice == OPTIONS_DETAIL_NUMBER) {
            Add_Float_to_SVA(area, 265, y, &page.detail.number, "%4.0f", font, black, on);
            Set_Item_Callback_of_SVA(area, keep_combination_number);
        }
        y += 18;
    }
    Add_Radio_Button_to_SVA(area, 55, y, governing, font, black, PRINT_RESULTS_GOVERNING, &o.results_mode, on);
    y += 18;
    Add_Radio_Button_to_SVA(area, 55, y, "Lastkombination detailliert: Nr.", font, black,
                            PRINT_RESULTS_ONE_COMBINATION, &o.results_mode, on);
    Set_Item_Callback_of_SVA(area, results_mode_chosen);
    if (o.results_mode == PRINT_RESULTS_ONE_COMBINATION) {
        Add_Float_to_SVA(area, 265, y, &page.detail.number, "%4.0f", font, black, on);
        Set_Item_Callback_of_SVA(area, keep_combination_number);
    }

    const Check result_checks[] = {
        {"Zwischenergebnisse", &o.intermediate_results},
        {"Erläuterungsskizzen"_cp, &o.explanatory_sketches},
        {"Abschnittsnummerierung unterdrücken"_cp, &o.no_section_numbering},
    };
    const int last_radio = y;
    const int below[] = {27, 49, 71};
    for (int i = 0; i < 3; ++i)
        Add_Check_Button_to_SVA(area, 55, last_radio + below[i], result_checks[i].label, font, black,
                                result_checks[i].field, on);
    Show_SVA(area);
}

int Edit_Preliminary_Remarks(PrintOptions *options) {
    if (options == nullptr) return 0;
    return Options_Remark_Step(&page.remark_button, &page.detail, &options->detailed_combination,
                               &options->remark, &page.remark_lines);
}

int Remark_Line_Count(void) { return page.remark_lines; }

int Print_Options_Dialog(PrintOptions *options) {
    if (options == nullptr) return 0;
    if (!page.known) {
        page.cx = NPIXEL_X / 2;
        page.cy = NPIXEL_Y / 2;
        page.known = true;
    }
    page.remark_button = 0;
    Options_Detail_From_Stored(options->detailed_combination, &page.detail);
    Run_Options_Sheet(&page.cx, &page.cy, kLeft, kRight, "ec2_ausdruck", options, build_page, run_remarks);
    options->detailed_combination = Options_Detail_To_Stored(&page.detail);
    return 0;
}
