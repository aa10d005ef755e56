// Print options of the steel design programs: the switch record with its defaults per host
// application, its copy and file form (structure version 7), and the sheet "Ausdrucksteuerung"
// whose page layout follows the application that runs it.
#include "stahl_ec3/steel_print_options.h"

#include <cstdint>
#include <cstring>

#include "itools/memory.h"
#include "itools/text_fields.h"
#include "itools/tracked_alloc.h"
#include "printlist/remarks.h"
#include "screenkit/sva.h"
#include "stahl_ec3/options_sheet.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Structure version of the file form written here; older forms lack the later fields.
constexpr int kVersion = 7;

// Tolerance of the final result, percent.
constexpr double kToleranceMin = 0.0, kToleranceMax = 10.0;

// The sheet: 370 x 585 pixels around the remembered centre.
constexpr int kLeft = 185, kRight = 184;

struct SheetState {
    bool known = false;
    int cx = 0, cy = 0;
    int remark_button = 0;
    int remark_lines = 0;
    OptionsDetail detail = {OPTIONS_DETAIL_GOVERNING, 1.0};
    int on = 1;
};
SheetState sheet;

void free_remark(SteelPrintOptions *o) {
    if (o->remark != nullptr) Tracked_Free(__FILE__, __LINE__, "null", o->remark);
    o->remark = nullptr;
}

bool read_int(FILE *f, int *v) { return std::fscanf(f, "%d", v) == 1; }
bool read_double(FILE *f, double *v) { return std::fscanf(f, "%lf", v) == 1; }

void tolerance_changed(intptr_t value) { Check_Tolerance_Range(reinterpret_cast<double *>(value)); }

void build_page(void *options, int area) { Steel_Print_Options_Page(static_cast<SteelPrintOptions *>(options), area); }
int run_remarks(void *options) { return Steel_Print_Options_Remarks(static_cast<SteelPrintOptions *>(options)); }

}  // namespace

void Steel_Print_Options_Defaults(SteelPrintOptions *o) {
    if (o == nullptr) return;
    free_remark(o);
    const int app = CurOb_Application_Number();
    o->drawing = 1;
    o->additional_information = 0;
    o->material_safety_factors = 1;
    o->input_parameters = 1;
    o->annex_parameters = 0;
    o->rules = 1;
    o->design_values = 1;
    o->intermediate_results = 1;
    o->explanatory_sketches = 1;
    o->results_mode = (app == 150 || app == 152 || app == 162) ? 1 : 3;
    o->detail = 1;
    o->no_section_numbering = 0;
    o->tabular_switch = ((app == 157 || app == 170) && o->results_mode == 3) ? 1 : 0;
    o->drawing_scale = 0.0;
    o->tolerance = 0.0;
}

void Steel_Print_Options_Copy(const SteelPrintOptions *source, SteelPrintOptions *target) {
    if (source == nullptr || target == nullptr || source == target) return;
    Steel_Print_Options_Defaults(target);
    *target = *source;
    target->remark = nullptr;
    if (source->remark != nullptr && source->remark[0] != '\0')
        target->remark = static_cast<char *>(Mem_Check(Tracked_Strdup(__FILE__, __LINE__, "null", source->remark)));
}

int Write_Steel_Print_Options(FILE *file, SteelPrintOptions *options) {
    if (file == nullptr || options == nullptr) return 1;
    const SteelPrintOptions &o = *options;
    if (std::fprintf(file, " %d\n", kVersion) < 0) return 1;
    if (std::fprintf(file, " %d %d %d %d %d %lf %d %d %d %d %d %d %d %d %lf\n", o.drawing,
                     o.additional_information, o.material_safety_factors, o.input_parameters,
                     o.results_mode, o.drawing_scale, o.annex_parameters, o.rules, o.design_values,
                     o.intermediate_results, o.explanatory_sketches, o.detail,
                     o.no_section_numbering, o.tabular_switch, o.tolerance) < 0)
        return 1;
    return Write_Remark_Text(file, options->remark);
}

int Read_Steel_Print_Options(FILE *file, SteelPrintOptions *options) {
    if (file == nullptr || options == nullptr) return 1;
    SteelPrintOptions &o = *options;
    int v = 0;
    if (!read_int(file, &v) || Check_File_Version(v, kVersion, 0) == 0) return 1;
    if (!read_int(file, &o.drawing) || !read_int(file, &o.additional_information) ||
        !read_int(file, &o.material_safety_factors) || !read_int(file, &o.input_parameters) ||
        !read_int(file, &o.results_mode) || !read_double(file, &o.drawing_scale) ||
        !read_int(file, &o.annex_parameters) || !read_int(file, &o.rules) ||
        !read_int(file, &o.design_values))
        return 1;
    // Each later field came with a version of the file form; an older file ends before it.
    int *const gated[] = {&o.intermediate_results, &o.explanatory_sketches, &o.detail,
                          &o.no_section_numbering};
    for (int i = 0; i < 4; ++i) {
        if (v < i + 1) return 0;
        if (!read_int(file, gated[i])) return 1;
    }
    if (v >= 6 && !read_int(file, &o.tabular_switch)) return 1;
    if (v >= 7 && !read_double(file, &o.tolerance)) return 1;
    if (v < 5) return 0;
    int length = 0;
    if (!read_int(file, &length)) return 1;
    if (length < 1) return 0;
    char *text = nullptr;
    const int read = Read_Remark_Text(file, length, &text);
    if (read == 2) Mem_Out_Of_Memory();
    if (read != 0) return 1;
    free_remark(options);
    o.remark = text;
    return 0;
}

void Check_Tolerance_Range(double *value) {
    if (value == nullptr) return;
    if (*value < kToleranceMin) *value = kToleranceMin;
    if (*value > kToleranceMax) *value = kToleranceMax;
}

int Steel_Print_Options_Remarks(SteelPrintOptions *options) {
    if (options == nullptr) return 0;
    return Options_Remark_Step(&sheet.remark_button, &sheet.detail, &options->detail, &options->remark,
                               &sheet.remark_lines);
}

int Steel_Print_Options_Remark_Lines(void) { return sheet.remark_lines; }

void Steel_Print_Options_Page(SteelPrintOptions *options, int area) {
    SteelPrintOptions &o = *options;
    const ScreenColors &c = Screen_Colors;
    const int font = 4096, black = c.black;
    int *on = &sheet.on;
    const int app = CurOb_Application_Number();
    auto check = [&](int x, int y, const char *label, int *field) {
        Add_Check_Button_to_SVA(area, x, y, label, font, black, field, on);
    };
    auto radio = [&](int x, int y, const char *label, int value, int *field) {
        Add_Radio_Button_to_SVA(area, x, y, label, font, black, value, field, on);
    };
    auto text = [&](int x, int y, const char *t) { Add_Text_to_SVA(area, x, y, t, font, black, 0); };

    Clear_SVA(area);
    Options_Page_Band(area, 5, 340, "Eingabeprotokoll");
    Options_Page_Remark_Row(area, &sheet.remark_button, sheet.remark_lines);

    check(55, 69, "Grafik", &o.drawing);
    if (o.drawing) {
        text(95, 69, "im Maßstab  1 :"_cp);
        Add_Float_to_SVA(area, 195, 69, &o.drawing_scale, "%5.1f", font, black, on);
        Set_Item_Callback_of_SVA(area, Options_Keep_Scale);
    }
    check(55, 91, "Eingabeparameter", &o.input_parameters);
    if (app == 152) check(55, 113, "Eingabeparameter", &o.design_values);
    else check(55, 113, "Materialsicherheitsbeiwerte", &o.material_safety_factors);
    check(55, 135, "zusätzliche Informationen"_cp, &o.additional_information);
    check(55, 157, "Parameter des nationalen Anhangs", &o.annex_parameters);
    check(55, 179, "Vorschriften", &o.rules);

    Options_Page_Band(area, 196, 340, "Ergebnisse");
    radio(55, 238, "ausführlich"_cp, 2, &o.results_mode);
    radio(55, 256, "standard", 1, &o.results_mode);
    radio(55, 274, "minimal", 0, &o.results_mode);

    int s = 0;  // where the rows below the results modes start
    if (app == 162) {
        radio(55, 292, "maßgebender Kerbpunkt"_cp, 4, &o.results_mode);
        s = 297;
    } else if (app == 150 || app == 152) {
        s = 279;
    } else {
        radio(55, 292, "tabellarisch", 3, &o.results_mode);
        if (app == 181) text(130, 292, "Ermüdung: maßgebender Kerbpunkt"_cp);
        int f = 310;
        if (o.results_mode == 3) {
            int *choice = &sheet.detail.choice;
            radio(75, 310, "maßgebende Lastkombination detailliert"_cp, OPTIONS_DETAIL_GOVERNING, choice);
            radio(75, 328, "Lastkombination detailliert: Nr.", OPTIONS_DETAIL_NUMBER, choice);
            Add_Float_to_SVA(area, 265, 328, &sheet.detail.number, "%4.0f", font, black, on);
            Set_Item_Callback_of_SVA(area, Options_Keep_Combination);
            radio(75, 346, "keine detaillierte Ausgabe", OPTIONS_DETAIL_NONE, choice);
            f = 364;
        }
        radio(55, f, "maßgebende Lastkombination"_cp, 4, &o.results_mode);
        const char *design_label = nullptr;
        if (app == 181) {
            text(229, f, "/ Kerbpunkt");
            design_label = "Bemessungsgrößen"_cp;
        } else if (app == 164 || app == 166 || app == 180) {
            design_label = "optimierte Tabelle (FEM-Ergebnisse)";
        } else if (app == 153 || app == 154 || app == 155 || app == 157 || app == 158 || app == 161 ||
                   app == 168) {
            design_label = "Bemessungsgrößen"_cp;
        }
        if (design_label != nullptr) {
            check(55, f + 27, design_label, &o.design_values);
            s = f + 27;
        } else {
            s = f + 5;
        }
    }
    check(55, s + 22, "Zwischenergebnisse", &o.intermediate_results);
    check(55, s + 44, "Erläuterungsskizzen"_cp, &o.explanatory_sketches);
    check(55, s + 66, "Abschnittsnummerierung unterdrücken"_cp, &o.no_section_numbering);
    if (app != 150 && app != 152) {
        text(35, s + 93, "Toleranz im Endergebnis");
        Add_Float_to_SVA(area, 190, s + 93, &o.tolerance, "%4.1f", font, black, on);
        Set_Item_Callback_of_SVA(area, tolerance_changed);
        text(235, s + 93, "%");
    }
    Show_SVA(area);
}

void Steel_Print_Options_Sheet(SteelPrintOptions *options) {
    if (options == nullptr) return;
    if (!sheet.known) {
        sheet.cx = NPIXEL_X / 2;
        sheet.cy = NPIXEL_Y / 2;
        sheet.known = true;
    }
    sheet.remark_button = 0;
    Options_Detail_From_Stored(options->detail, &sheet.detail);
    Run_Options_Sheet(&sheet.cx, &sheet.cy, kLeft, kRight, "ec301_ausdruck", options, build_page, run_remarks);
    options->detail = Options_Detail_To_Stored(&sheet.detail);
}
