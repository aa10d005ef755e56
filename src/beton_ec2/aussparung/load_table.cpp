// Load table of register 2: the combinations' N, M and V in the chosen display units as rows of a
// screen-kit row table, their commit into the model (N, Nmm), the utilisation and the governing
// combination while the online calculation runs, and the requests of the page's buttons (the two
// imports, emptying the table, showing the governing combination).
#include "beton_ec2/aussparung/load_table.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "beton_ec2/aussparung/import_log.h"
#include "beton_ec2/aussparung/load_imports.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "itools/tracked_alloc.h"
#include "screenkit/beamcut_import.h"
#include "screenkit/edit_dialogs.h"
#include "screenkit/env_tools.h"
#include "screenkit/row_table.h"
#include "screenkit/screen_utils.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kRowHeight = 22;
// Row limit of the table's own append and duplicate buttons.
constexpr int kMaxRows = LC_MAX_COMBINATIONS;

struct TableState {
    int handle = -1;
    int units = LC_UNITS_KN_KNM;  // unit choice of the last build: both directions use it
    int online = 0;
    int area = -1;
    int x1 = 0, x2 = 0, y = 0;
    int tool = -1;  // -1 not asked yet
    LoadTableRequests requests{};
};
TableState tab;

// The empty row: one blank padded to 40 blanks, all numbers 0.
LoadTableRow empty_row() {
    LoadTableRow r{};
    std::memset(r.lc.name, ' ', LC_NAME_CHARS);
    r.lc.name[LC_NAME_CHARS] = 0;
    return r;
}

void copy_name(char *target, const char *source) {
    std::memset(target, ' ', LC_NAME_CHARS);
    const size_t n = strnlen(source, LC_NAME_CHARS);
    std::memcpy(target, source, n);
    target[LC_NAME_CHARS] = 0;
}

}  // namespace

void Load_Unit_Factors(int units, double *force, double *moment) {
    double f = 1, m = 1;
    switch (units) {
        case LC_UNITS_KN_KNM: f = 0.001; m = 1e-6; break;
        case LC_UNITS_KN_KNCM: f = 0.001; m = 0.0001; break;
        case LC_UNITS_N_NM: f = 1; m = 0.001; break;
        default: break;
    }
    if (force) *force = f;
    if (moment) *moment = m;
}

LoadTableRequests *Load_Table_Requests(void) { return &tab.requests; }
int Load_Table_Handle(void) { return tab.handle; }

void Reset_Load_Table(void) {
    if (tab.handle >= 0) Free_Row_Table(tab.handle);
    tab = TableState{};
}

int Load_Table_Tool_Present(void) {
    if (tab.tool < 0) tab.tool = DarUzuve_Available() ? 1 : 0;
    return tab.tool;
}

int Draw_Load_Row(int mode, int area, int x, int y, void *row) {
    (void)mode;
    LoadTableRow *r = static_cast<LoadTableRow *>(row);
    const ScreenColors &c = Screen_Colors;
    const int base = y + 15;
    // Forces of any sign up to the largest an import takes, in the units shown; a text that is no
    // number is refused by the field itself.
    double f = 1, mo = 1, f_kn = 1, mo_knm = 1;
    Load_Unit_Factors(tab.units, &f, &mo);
    Load_Unit_Factors(LC_UNITS_KN_KNM, &f_kn, &mo_knm);
    const double force_max = LOAD_LARGEST_FORCE * f / f_kn, moment_max = LOAD_LARGEST_FORCE * mo / mo_knm;
    Add_Float_to_SVA(area, x + 47, base, &r->lc.N, "%8.1f", 4096, c.blue, &Screen_Colors.on);
    Set_Float_Limits_of_SVA(area, -force_max, force_max, 0, "N");
    Add_Float_to_SVA(area, x + 129, base, &r->lc.M, "%8.1f", 4096, c.blue, &Screen_Colors.on);
    Set_Float_Limits_of_SVA(area, -moment_max, moment_max, 0, "M");
    Add_Float_to_SVA(area, x + 211, base, &r->lc.V, "%8.1f", 4096, c.blue, &Screen_Colors.on);
    Set_Float_Limits_of_SVA(area, -force_max, force_max, 0, "V");
    Add_Text_Field_to_SVA(area, x + 293, base, r->lc.name, 4096, c.blue, &Screen_Colors.on);
    if (tab.online) {
        char t[32];
        std::snprintf(t, sizeof t, "%8.2f", r->utilisation);
        // The utilisation and the governing row's button are results: the button goes to the
        // row the design names, so it is no landmark that keeps the view of a page built anew.
        Mark_SVA_Result_Items(area, 1);
        Add_Text_to_SVA(area, x + 631, base, t, 4096, r->utilisation < -0.1 ? c.red : c.brown, 0);
        if (r->governing) {
            Add_Filled_Rect_to_SVA(area, x + 712, y + 2, x + 900, y + kRowHeight - 2, c.pale_yellow);
            Add_Action_Button_to_SVA(area, x + 736, base,
                                     &tab.requests.show_governing,
                                     r->utilisation < -0.1 ? "nicht ok, Lk anzeigen"
                                                           : "maßgeb. Lk anzeigen"_cp,
                                     0);
        }
        Mark_SVA_Result_Items(area, 0);
    }
    return 1;
}

int Build_Load_Table(int area, int y, int x1, int x2, int row_height, OpeningModel *m) {
    const int t = Define_Row_Table(area, y, x1, x2, row_height, sizeof(LoadTableRow), Draw_Load_Row);
    if (t < 0) return t;
    const LoadTableRow empty = empty_row();
    Set_Table_Template_Row(t, &empty);
    Set_Row_Table_Option(t, ROW_TABLE_NUMBERS, -3, 10);
    Set_Row_Table_Option(t, ROW_TABLE_DELETE, 0, -2);
    Set_Row_Table_Option(t, ROW_TABLE_DUPLICATE, 19, -2);
    Set_Row_Table_Option(t, ROW_TABLE_APPEND, 3, -2);
    if (m == nullptr) return t;
    double f = 1, mo = 1;
    Load_Unit_Factors(tab.units, &f, &mo);
    const bool results = tab.online && Online_Results_Shown(m) && m->results != nullptr;
    for (int i = 0; i < m->lc_count; ++i) {
        LoadTableRow r = empty_row();
        const LoadCombination &lc = m->lc[i];
        r.lc.N = lc.N * f;
        r.lc.M = lc.M * mo;
        r.lc.V = lc.V * f;
        if (results) {
            const double u = m->results[i].rho;
            r.utilisation = u < -0.1 ? -1.0 : u * 100.0;
            r.governing = i + 1 == m->governing_lc ? 1 : 0;
        }
        copy_name(r.lc.name, lc.name);
        Append_Table_Row(t, &r);
    }
    return t;
}

void Commit_Load_Table(int *count, LoadCombination **combinations) {
    if (tab.handle < 0 || count == nullptr || combinations == nullptr) return;
    Tracked_Free(__FILE__, __LINE__, "lc", *combinations);
    int n = Table_Row_Count(tab.handle);
    if (n < 1) n = 1;
    auto *lc = static_cast<LoadCombination *>(
        Memory_Required(Tracked_Calloc(__FILE__, __LINE__, "lc", static_cast<size_t>(n), sizeof(LoadCombination))));
    for (int i = 0; i < n; ++i) {
        std::memset(lc[i].name, ' ', LC_NAME_CHARS);
        lc[i].name[LC_NAME_CHARS] = 0;
    }
    double f = 1, mo = 1;
    Load_Unit_Factors(tab.units, &f, &mo);
    int i = 0;
    for (auto *r = static_cast<LoadTableRow *>(First_Table_Row(tab.handle)); r && i < n;
         r = static_cast<LoadTableRow *>(Next_Table_Row(tab.handle)), ++i) {
        lc[i].N = r->lc.N / f;
        lc[i].M = r->lc.M / mo;
        lc[i].V = r->lc.V / f;
        std::snprintf(lc[i].name, LC_NAME_CHARS + 1, "%.*s", LC_NAME_CHARS, r->lc.name);
    }
    *combinations = lc;
    *count = n;
}

namespace {

// The rows into the model. The results stay with their combinations while the count stays (a page
// rebuilt without a change commits the same rows again); a new count needs new results.
void commit_into_model(OpeningModel *m) {
    const int before = m->lc_count;
    Commit_Load_Table(&m->lc_count, &m->lc);
    if (m->lc_count != before || m->results == nullptr) {
        Alloc_Results(m);
        Invalidate_Online_Results();
    }
    Free_Row_Table(tab.handle);
    tab.handle = -1;
}

}  // namespace

void Store_Load_Table(OpeningModel *m) {
    if (m == nullptr || tab.handle < 0) return;
    commit_into_model(m);
}

int Draw_Load_Page(OpeningModel *m, int area, int x, int y) {
    const bool slab = m->section_type == SECTION_SLAB;
    const int white = Screen_Colors.white;
    Add_Bitmap_to_SVA(area, "EC2_auslasten0.bmp", x, y, x + 925, y + 65, white);
    static const char *const kHeader[3][2] = {{"EC2_auslasten0_1.bmp", "EC2_auslasten0_1p.bmp"},
                                              {"EC2_auslasten0_2.bmp", "EC2_auslasten0_2p.bmp"},
                                              {"EC2_auslasten0_3.bmp", "EC2_auslasten0_3p.bmp"}};
    if (m->lc_units >= 0 && m->lc_units <= 2)
        Add_Bitmap_to_SVA(area, kHeader[m->lc_units][slab ? 1 : 0], x, y, x + 890, y + 65, white);
    // The utilisation's column head over the unit header; the sign convention right of the table,
    // where a long table cannot run under it.
    if (m->online) Add_Bitmap_to_SVA(area, "EC2_auslasten0a.bmp", x + 627, y, x + 710, y + 65, white);
    Add_Bitmap_to_SVA(area, "EC2_auslasten0_pic.bmp", x + 935, y + 70, x + 1175, y + 278, white);
    if (tab.handle >= 0) commit_into_model(m);  // the rows in the units they were shown in
    tab.x1 = x + 5;
    tab.x2 = x + 925;
    tab.y = y + 70;
    tab.area = area;
    tab.units = m->lc_units;
    tab.online = m->online;
    tab.handle = Build_Load_Table(area, tab.y, tab.x1, tab.x2, kRowHeight, m);
    Set_Table_Max_Rows(tab.handle, kMaxRows);
    Draw_Row_Table(tab.handle);
    y += Table_Row_Count(tab.handle) * kRowHeight + 95;
    // A request to show the governing combination is the main sheet's, once the page is shown:
    // writing its print list takes the page's items, which a view opened here would leave gone.
    return y;
}

namespace {

// Whether the table holds nothing the user entered: every row without a force and without a name
// (the one empty row of a new position, rows appended and left blank).
bool table_holds_nothing() {
    for (void *r = First_Table_Row(tab.handle); r; r = Next_Table_Row(tab.handle)) {
        const LoadTableRow *row = static_cast<const LoadTableRow *>(r);
        if (!Load_Forces_Empty({row->lc.N, row->lc.M, row->lc.V})) return false;
        for (const char *c = row->lc.name; *c; ++c)
            if (*c != ' ') return false;
    }
    return true;
}

// Imported rows into the table: from the component into empty rows first (Place_Imported_Loads),
// from a text file appended to what the table holds; an imported row has utilisation 0 and no
// governing mark.
void put_rows(const std::vector<ImportedLoad> &loads, bool fill_empty_rows) {
    if (loads.empty() || tab.handle < 0) return;
    const LoadTableRow empty = empty_row();
    Set_Table_Template_Row(tab.handle, &empty);
    std::vector<LoadTableRow *> rows;
    std::vector<std::array<double, 3>> forces;
    for (void *r = First_Table_Row(tab.handle); r; r = Next_Table_Row(tab.handle)) {
        LoadTableRow *row = static_cast<LoadTableRow *>(r);
        rows.push_back(row);
        forces.push_back({row->lc.N, row->lc.M, row->lc.V});
    }
    const std::vector<int> target =
        fill_empty_rows ? Place_Imported_Loads(forces, static_cast<int>(loads.size())) : std::vector<int>(loads.size(), -1);
    const auto row_of = [](const ImportedLoad &load) {
        LoadTableRow row = empty_row();  // utilisation 0, not governing
        copy_name(row.lc.name, load.name);
        row.lc.N = load.N;
        row.lc.M = load.M;
        row.lc.V = load.V;
        return row;
    };
    // Rows replaced first, while the row pointers taken above are sure to hold; then the appends.
    for (size_t k = 0; k < loads.size(); ++k)
        if (target[k] >= 0) *rows[static_cast<size_t>(target[k])] = row_of(loads[k]);
    for (size_t k = 0; k < loads.size(); ++k) {
        if (target[k] >= 0) continue;
        const LoadTableRow row = row_of(loads[k]);
        Append_Table_Row(tab.handle, &row);  // a row memory refuses ends the session there
    }
}

}  // namespace

int Import_Loads_From_Component(void) {
    tab.requests.import_component = 0;
    LoadImportInfo info{1, 3, LC_MAX_COMBINATIONS};
    if (tab.handle >= 0 && Inquiry_Dialog(1, 330, 140, nullptr, &info, Draw_Component_Import_Info))
        put_rows(Component_Import_Rows(tab.units), true);
    return -1;
}

int Import_Loads_From_Textfile(void) {
    tab.requests.import_textfile = 0;
    LoadImportInfo info{1, 3, LC_MAX_COMBINATIONS};
    if (tab.handle >= 0 && Inquiry_Dialog(1, 390, 230, nullptr, &info, Draw_Textfile_Import_Info)) {
        // Appended to the combinations the table holds; a table that holds none (a new position
        // shows one empty row) takes the file's rows in place of its blank ones, so that no
        // combination without forces stays in front of them.
        const std::vector<ImportedLoad> loads = Textfile_Import_Rows(tab.units);
        put_rows(loads, table_holds_nothing());
    }
    return -1;
}

namespace {

// Emptying the table throws away every combination and the record of the imports: asked first,
// unless the table holds nothing the user entered. The answer's default is no, so that a Return
// typed on would keep the rows.
bool empty_table_wanted() {
    if (tab.handle < 0 || table_holds_nothing()) return true;
    const int rows = Table_Row_Count(tab.handle);
    char line[96];
    if (rows == 1)
        std::snprintf(line, sizeof line, "Die Lastkombination der Tabelle löschen?"_cp);
    else
        std::snprintf(line, sizeof line, "Alle %d Lastkombinationen der Tabelle löschen?"_cp, rows);
    Init_Message();
    Set_Message_Title("Tabelle löschen"_cp);
    Fill_Message(line);
    return Answer_is_Yes(0) != 0;
}

}  // namespace

int Edit_Load_Table(void) {
    LoadTableRequests &q = tab.requests;
    if (q.import_component) return Import_Loads_From_Component();
    if (q.import_textfile) return Import_Loads_From_Textfile();
    if (q.empty_table) {
        q.empty_table = 0;
        if (!empty_table_wanted()) return TABLES_HOVERED;
        if (tab.handle >= 0) {
            // The page's fields point into the rows: they go first.
            Clear_SVA(tab.area);
            Free_Row_Table(tab.handle);
            tab.handle = Build_Load_Table(tab.area, tab.y, tab.x1, tab.x2, kRowHeight, nullptr);
            Set_Table_Max_Rows(tab.handle, kMaxRows);
        }
        Open_Import_Info_File(1, 0);
        return -1;
    }
    if (tab.handle < 0) return 0;
    if (!M_LEFT) {
        // A mouse move: the page's tooltips and cursors; a press that ends the wait is the
        // table's or the page's.
        Hover_SVA(tab.area);
        if (!M_LEFT) return TABLES_HOVERED;
    }
    return Edit_Row_Table(tab.handle);
}

// ---- Register 2: the design parameters above the table --------------------------------------

int Sheet_Method_Loads(OpeningModel *m, int area, int x, int y, int row, int group, int width) {
    const ScreenColors &c = Screen_Colors;
    SheetEditVariables &e = *Sheet_Edit_Variables();
    int *active = Next_Field_State(1);
    // The methods by their records, a superseded one in grey; the names padded to the choice's width.
    static SvaChoiceEntry methods[METHOD_COUNT], units[3];
    static char method_names[METHOD_COUNT][24];
    for (int i = 0; i < METHOD_COUNT; ++i) {
        const OpeningMethodRules &r = *Opening_Method_Rules(i);
        std::snprintf(method_names[i], sizeof method_names[i], "%-16s", r.name);
        methods[i] = {r.superseded ? c.grey130 : c.black, method_names[i]};
    }
    units[0] = {c.black, "kN / kNm "};
    units[1] = {c.black, "kN / kNcm"};
    units[2] = {c.black, "N / Nm   "};
    constexpr int kItem = 250;  // items beside the labels (a radio's box stands 20 px left)
    auto label = [&](const char *t, int font = 4096) { Add_Text_to_SVA(area, x, y, t, font, c.black, 0); };

    label("Bemessungsparameter", 4096 | SVA_BOLD);
    y += row;
    label("Verfahren");
    Add_Choice_to_SVA(area, x + kItem, y, methods, 4096, 13, METHOD_COUNT, &e.method, &Screen_Colors.on);
    // Why a method stands grey in the list, beside it, where the list opens: each hint of the
    // superseded methods' records with the methods it concerns.
    int hx = x + kItem + 150;
    for (int i = 0; i < METHOD_COUNT; ++i) {
        const OpeningMethodRules &r = *Opening_Method_Rules(i);
        bool told = !r.superseded || r.hint == nullptr;
        for (int k = 0; k < i && !told; ++k) {
            const OpeningMethodRules &q = *Opening_Method_Rules(k);
            told = q.superseded && q.hint != nullptr && std::strcmp(q.hint, r.hint) == 0;
        }
        if (told) continue;
        std::string why = std::string("grau: ") + r.hint + " (" + r.name;
        for (int k = i + 1; k < METHOD_COUNT; ++k) {
            const OpeningMethodRules &q = *Opening_Method_Rules(k);
            if (q.superseded && q.hint != nullptr && std::strcmp(q.hint, r.hint) == 0) why += std::string("; ") + q.name;
        }
        why += ")";
        Add_Text_to_SVA(area, hx, y, why.c_str(), 4096, c.grey130, 0);
        hx += Text_Width_in_Font(why.c_str(), 4096) + 20;
    }
    y += row;
    if (Opening_Method_Rules(e.method)->zero_point == ZERO_POINT_CHOSEN) {
        label("Momentennulldurchgang");
        Add_Radio_Button_to_SVA(area, x + kItem, y, "in Mitte der Öffnung"_cp, 4096, c.black, 0,
                                &m->moment_zero_point, active);
        Add_Radio_Button_to_SVA(area, x + kItem + 200, y,
                                Opening_Method_Rules(e.method)->zero_point_label, 4096, c.black, 1,
                                &m->moment_zero_point, active);
        y += row;
    }
    label("Querkraftverteilung");
    Add_Radio_Button_to_SVA(area, x + kItem, y, "aus den Gurtsteifigkeiten", 4096, c.black, 0,
                            &e.shear_split_given, active);
    Add_Radio_Button_to_SVA(area, x + kItem + 200, y, "anteilig", 4096, c.black, 1, &e.shear_split_given,
                            active);
    if (e.shear_split_given) {
        Add_Float_to_SVA(area, x + kItem + 290, y, &e.shear_percent, "%5.1f", 4096, c.black, active);
        Set_Item_Callback_of_SVA(area, [](intptr_t v) { Clamp_Percent(reinterpret_cast<double *>(v)); });
        Add_Text_to_SVA(area, x + kItem + 345, y, "%  der Querkraft befinden sich im Druckgurt", 4096,
                        c.black, 0);
    }
    y += row;
    label("Schubbemessung");
    Add_Text_to_SVA(area, x + 110, y, "Druckstrebenwinkel", 4096, c.black, 0);
    Add_Radio_Button_to_SVA(area, x + kItem, y, "minimal", 4096, c.black, 0, &m->strut_angle, active);
    Add_Radio_Button_to_SVA(area, x + kItem + 200, y, "vereinfacht n. EC 2-1-1 NA-DE, 6.2.3(2)", 4096,
                            c.black, 1, &m->strut_angle, active);
    y += row;
    Add_Check_Button_to_SVA(area, x + kItem, y, "Zuggurt ohne Mindestquerkraftbewehrung", 4096, c.black,
                            &m->tension_chord_no_min_shear, active);
    y += row;
    label("Grundbewehrung");
    int lx = Add_Indexed_Label(area, x + kItem, y, "A", "so,0", c.black);
    Add_Float_to_SVA(area, lx + 10, y, &m->A_so_0, "%6.2f", 4096, c.black, active);
    Set_Float_Limits_of_SVA(area, 0, MODEL_AREA_MAX_CM2, 0, "A_so,0");
    Set_Item_Callback_of_SVA(area, Check_Not_Negative_Change);
    Add_Text_to_SVA(area, lx + 70, y, "cm²"_cp, 4096, c.black, 0);
    lx = Add_Indexed_Label(area, x + kItem + 200, y, "A", "su,0", c.black);
    Add_Float_to_SVA(area, lx + 10, y, &m->A_su_0, "%6.2f", 4096, c.black, active);
    Set_Float_Limits_of_SVA(area, 0, MODEL_AREA_MAX_CM2, 0, "A_su,0");
    Set_Item_Callback_of_SVA(area, Check_Not_Negative_Change);
    Add_Text_to_SVA(area, lx + 70, y, "cm²"_cp, 4096, c.black, 0);
    y += row;
    Add_Line_to_SVA(area, x, y - 8, x + width, y - 8, c.grey130);
    y += group;

    label("Schnittgrößen in Mitte der Aussparung"_cp, 4096 | SVA_BOLD);
    Add_Text_to_SVA(area, x + 780, y, "Kräfte / Momente in "_cp, 4096, c.black, 1);
    Add_Choice_to_SVA(area, x + 790, y, units, 4096, 7, 3, &m->lc_units, &Screen_Colors.on);
    y += row + 6;
    LoadTableRequests &q = tab.requests;
    if (!Load_Table_Tool_Present()) {
        q.import_component = q.import_textfile = 0;
        Add_Filled_Rect_to_SVA(area, x, y - 14, x + 160, y + 6, c.pale_yellow);
        Add_Action_Button_to_SVA(area, x + 24, y, &q.empty_table, "Tabelle löschen"_cp, 0);
        y += row + 6;
    } else {
        Add_Text_to_SVA(area, x + 60, y, "Schnittgrößen aus       Bauteil importieren"_cp, 4096, c.black, 0);
        // the picture of the exporting programs in the label's gap, between its words
        const int gap_x = x + 60 + Text_Width_in_Font("Schnittgrößen aus"_cp, 4096);
        const int gap_w = Text_Width_in_Font("Schnittgrößen aus        "_cp, 4096) -
                          Text_Width_in_Font("Schnittgrößen aus"_cp, 4096);
        constexpr int kPictureW = 26, kPictureH = 15;  // SniZQ.bmp at its own size
        const int px = gap_x + (gap_w - kPictureW) / 2;
        Add_Bitmap_to_SVA(area, "SniZQ.bmp", px, y - 12, px + kPictureW - 1, y - 12 + kPictureH - 1, c.white);
        Add_Sprite_Button_to_SVA(area, x, y - 22, 51, 33, "VarAdUrivadIvodid.bmp", 0, c.white, 18,
                                 "Schnittgrößenimport aus\nZQ-Wanto² (2D-Rahmen)\nZQ-Kelbo² (3D-Stabtragwerk)"_cp,
                                 1, &q.import_component, &Screen_Colors.on);
        y += 40;
        Add_Text_to_SVA(area, x + 60, y, "Schnittgrößen aus Text-Datei einlesen"_cp, 4096, c.black, 0);
        Add_Sprite_Button_to_SVA(area, x, y - 22, 51, 36, "VarAdUrivadIvodid.bmp", 76, c.white, 18,
                                 "Schnittgrößen\naus Text-Datei\neinlesen"_cp, 1, &q.import_textfile,
                                 &Screen_Colors.on);
        y += 40;
        Add_Text_to_SVA(area, x + 60, y, "Tabelle löschen"_cp, 4096, c.black, 0);
        Add_Sprite_Button_to_SVA(area, x, y - 22, 51, 36, "VarAdUrivadIvodid.bmp", 36, c.white, 18,
                                 "Tabelle löschen"_cp, 1, &q.empty_table, &Screen_Colors.on);
        y += 30;
    }
    // The table 20 pixels in: its row numbers stand left of its rows.
    return Draw_Load_Page(m, area, x + 20, y);
}
