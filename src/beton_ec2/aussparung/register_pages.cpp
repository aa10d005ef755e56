// Register pages of the main sheet: the edit variables with their conversions, the shared page
// helpers, and register 1 (design code and annex set, steel and concrete, design situation and
// partial safety factors, exposure classes, export and import; section, opening, axis distances
// and the section picture; the required reinforcement of the envelope while the online
// calculation runs).
#include "beton_ec2/aussparung/register_pages.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "annex/nad_ec2.h"
#include "annex/nad_set.h"
#include "beton_ec2/aussparung/layer_tables.h"
#include "beton_ec2/aussparung/load_table.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/position_fields.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "beton_ec2/aussparung/section_picture.h"
#include "printlist/oli_file.h"
#include "screenkit/edit_dialogs.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

SheetEditVariables edit{};
int export_request = 0, import_request = 0;

// Fonts of the pages: normal, bold for headings, small for indices.
constexpr int kFont = 4096;
constexpr int kBold = 4096 | SVA_BOLD;
constexpr int kSmall = 4098;

// Columns of register 1, from the left edge of a column: the label, a choice list, the symbol of
// a number field with its index, the field, and its unit.
constexpr int kChoiceX = 230;
constexpr int kSymbolX = 300;
constexpr int kFieldX = 338;
constexpr int kUnitX = 420;

// Right column: the label, then two symbol-and-field pairs with their units.
constexpr int kGeoSymbol1 = 170, kGeoField1 = 212, kGeoUnit1 = 268;
constexpr int kGeoSymbol2 = 300, kGeoField2 = 342, kGeoUnit2 = 398;

// The picture box of registers 1 and 3.
constexpr int kPictureW = 430, kPictureH = 300;

// Height of the line kept under a row of register 1 for the note of one of its fields.
constexpr int kNoteLine = 18;
// Width of the right column of register 1, for the notes under its rows.
int geometry_width = 0;
// The lowest page y register 1's section picture may reach (0: no limit): the two rows of results
// below it stay in the page's view of a screen 768 pixels high (1366 x 768, a laptop's), where the
// picture of a tall section would push them below the window's edge. The picture takes the room
// the view leaves, never less than kPictureMinH.
int picture_bottom_limit = 0;
constexpr int kPictureMinH = 140;
// The results below the picture: the gap, the rule, two rows and their descent.
constexpr int kResultsRoom = 22 + 22 + 22 + 8;

const ScreenColors &C() { return Screen_Colors; }

// ---- Choice lists, built once per run -----------------------------------------------------

struct Lists {
    bool built = false;
    SvaChoiceEntry section[5], code[2], steel[12], concrete[34], situation[4], corrosion[12],
        attack[11];
    char corrosion_text[12][8];
};
Lists lists;

void build_lists() {
    if (lists.built) return;
    lists.built = true;
    const int black = C().black, grey = C().grey130, dark_red = Nearest_Color_Index(170, 0, 0);
    const int green = C().green, red = C().red;
    static const char *const kSection[] = {"Rechteck     ", "Platte       ", "Plattenbalken",
                                           "Überzug      "_cp, "Doppel-T     "};
    for (int i = 0; i < 5; ++i) lists.section[i] = {black, kSection[i]};
    lists.code[0] = {black, "EC 2 Hochbau     "};
    lists.code[1] = {black, "EC 2 Betonbrücken"_cp};
    static const char *const kSteel[] = {" BSt 220/340", " BSt 420",   " BSt 500",      " B500A    ",
                                         " B500B    ",   " ComBAR GFK", " Gitterträger"_cp, " B550A    ",
                                         " B550B    ",   " B600A    ",  " B600B    ",    "frei"};
    for (int i = 0; i < 12; ++i) lists.steel[i] = {i < 3 ? grey : i == 11 ? dark_red : black, kSteel[i]};
    static const char *const kConcrete[] = {
        " B15",     " B25",     " B35",     " B45",     " B55",     " C12/15",  " C16/20",
        " C20/25",  " C25/30",  " C30/37",  " C35/45",  " C40/50",  " C45/55",  " C50/60",
        " C55/67",  " C60/75",  " C70/85",  " C80/95",  " C90/105", " C100/115", " LC12/13",
        " LC16/18", " LC20/22", " LC25/28", " LC30/33", " LC35/38", " LC40/44", " LC45/50",
        " LC50/55", " LC55/60", " LC60/66", " LC70/77", " LC80/88", "frei"};
    for (int i = 0; i < 34; ++i)
        lists.concrete[i] = {i < 5 ? grey : i < 20 ? black : i < 33 ? green : dark_red, kConcrete[i]};
    static const char *const kSituation[] = {"Grundkombination            ",
                                             "Erdbeben-Kombination        ",
                                             "außergewöhnliche Kombination"_cp,
                                             "frei                        "};
    for (int i = 0; i < 4; ++i) lists.situation[i] = {i == 3 ? dark_red : black, kSituation[i]};
    const NadEC2Params *nad = Get_NAD_EC2_Params();
    for (int i = 0; i < 12; ++i) {
        std::snprintf(lists.corrosion_text[i], sizeof lists.corrosion_text[i], "%.4s",
                      nad ? nad->exposure_names[i] : "");
        lists.corrosion[i] = {i == 0 ? red : black, lists.corrosion_text[i]};
    }
    static const char *const kAttack[] = {"---", "XF1", "XF2", "XF3", "XF4", "XA1",
                                          "XA2", "XA3", "XM1", "XM2", "XM3"};
    for (int i = 0; i < 11; ++i) lists.attack[i] = {i == 0 ? red : black, kAttack[i]};
}

void text(int area, int x, int y, const char *t, int font = kFont, int colour = -1) {
    Add_Text_to_SVA(area, x, y, t, font, colour < 0 ? C().black : colour, 0);
}

// A number of the input, never negative; a dimension (min_exclusive) is more than 0 and at most
// the model check's bound of any length. An entry outside is refused at the field with a note
// that names it, and the field keeps its value: nothing is drawn or designed from a value the
// model check would refuse.
void field(int area, int x, int y, double *value, const char *format, int *active,
           int colour = -1, const char *name = nullptr, bool min_exclusive = false, double max = HUGE_VAL) {
    Add_Float_to_SVA(area, x, y, value, format, kFont, colour < 0 ? C().black : colour, active);
    Set_Float_Limits_of_SVA(area, 0, max, min_exclusive ? SHORT_EDIT_ABOVE_MIN : 0, name ? name : "Eingabe");
    Set_Item_Callback_of_SVA(area, Check_Not_Negative_Change);
}

// One row of the left column: label, symbol with index, field (0 to max, the bound the input file
// holds the value to) and unit.
void value_row(int area, int x, int y, const char *label, const char *letter, const char *index,
               double *value, const char *format, const char *unit, double max, int *active) {
    text(area, x, y, label);
    Add_Indexed_Label(area, x + kSymbolX, y, letter, index, C().black);
    field(area, x + kFieldX, y, value, format, active, -1, nullptr, false, max);
    if (unit) text(area, x + kUnitX, y, unit);
}

}  // namespace

// ---- Edit variables ---------------------------------------------------------------------------

SheetEditVariables *Sheet_Edit_Variables(void) { return &edit; }

void Reset_Sheet_Edit_Variables(void) {
    edit = SheetEditVariables{};
    export_request = import_request = 0;
}

int Sheet_Count(double value) {
    // A field may hold anything the user typed (1e300, nan): the int conversion is defined only
    // within the int range.
    if (!(value > 0)) return 0;
    const double v = std::min(value, static_cast<double>(SHEET_COUNT_MAX));
    return static_cast<int>(v + 0.1);
}

void Load_Edit_Variables(OpeningModel *m) {
    if (edit.loaded) return;
    edit.loaded = 1;
    if (!edit.shear_split_taken) {  // the user's choice stands for the rest of the run
        edit.shear_split_taken = 1;
        edit.shear_split_given = m->shear_share > 0.01 ? 1 : 0;
    }
    edit.bridge_design = m->design_code != DESIGN_CODE_BUILDINGS ? 1 : 0;
    const ChosenReinforcement &r = m->reinf;
    if (m->section_type == SECTION_SLAB) {
        for (int c : {CHORD_UPPER, CHORD_LOWER}) edit.stirrups[c] = r.slab_stirrup_spacing[c];
        for (int s : {SIDE_LEFT, SIDE_RIGHT}) edit.hanger_legs[s] = r.hanger_width[s];
    } else {
        for (int c : {CHORD_UPPER, CHORD_LOWER}) edit.stirrups[c] = r.chord[c].stirrup_legs;
        for (int s : {SIDE_LEFT, SIDE_RIGHT}) edit.hanger_legs[s] = r.hanger_legs[s];
    }
    for (int s : {SIDE_LEFT, SIDE_RIGHT}) edit.hanger_count[s] = r.hanger_count[s];
    edit.method = m->method;
    edit.shear_percent = m->shear_share * 100.0;
}

void Store_Edit_Variables(OpeningModel *m) {
    if (!edit.loaded) return;
    edit.loaded = 0;
    m->design_code = edit.bridge_design == 1 ? DESIGN_CODE_BRIDGES : DESIGN_CODE_BUILDINGS;
    ChosenReinforcement &r = m->reinf;
    if (m->section_type == SECTION_SLAB) {
        for (int c : {CHORD_UPPER, CHORD_LOWER}) r.slab_stirrup_spacing[c] = edit.stirrups[c];
        for (int s : {SIDE_LEFT, SIDE_RIGHT}) r.hanger_width[s] = edit.hanger_legs[s];
    } else {
        for (int c : {CHORD_UPPER, CHORD_LOWER}) r.chord[c].stirrup_legs = Sheet_Count(edit.stirrups[c]);
        for (int s : {SIDE_LEFT, SIDE_RIGHT}) r.hanger_legs[s] = Sheet_Count(edit.hanger_legs[s]);
    }
    for (int s : {SIDE_LEFT, SIDE_RIGHT}) r.hanger_count[s] = Sheet_Count(edit.hanger_count[s]);
    m->method = edit.method;
    m->moment_zero_point = Opening_Zero_Point_Option(edit.method, m->moment_zero_point);
    m->shear_share = edit.shear_split_given == 1 ? 0.01 * edit.shear_percent : 0.0;
    Store_Load_Table(m);
    Commit_All_Layer_Tables(m);
    Check_Model(m, nullptr, 0, 0);
}

double *Clamp_Percent(double *value) {
    if (value == nullptr) return value;
    if (*value < 0) *value = 0;
    if (*value > 100) *value = 100;
    return value;
}

int *Export_Request(void) { return &export_request; }
int *Import_Request(void) { return &import_request; }

// ---- Shared helpers ---------------------------------------------------------------------------

int *Next_Field_State(int value) {
    FieldActivityTable &t = Field_States;
    t.cursor = t.cursor >= 999 ? 0 : t.cursor + 1;
    t.entry[t.cursor] = value;
    return &t.entry[t.cursor];
}

int Add_Indexed_Label(int area, int x, int y, const char *letter, const char *index, int colour) {
    Add_Text_to_SVA(area, x, y, letter, kFont, colour, 0);
    const int w = Text_Width_in_Font(letter, kFont);
    if (index == nullptr || *index == 0) return x + w;
    Add_Text_to_SVA(area, x + w + 1, y + 2, index, kSmall, colour, 0);
    return x + w + 1 + Text_Width_in_Font(index, kSmall);
}

void Add_Safety_Factor_Rows(SafetyFactorSet *set, int area, int x, int *y, int editable, int width,
                            int flags, int two_lines) {
    if (set == nullptr || y == nullptr) return;
    if ((flags & (SF_PRINT_CONCRETE | SF_PRINT_STEEL | SF_PRINT_ULTIMATE | SF_PRINT_SERVICEABILITY |
                  SF_PRINT_FATIGUE)) == 0)
        flags = SF_PRINT_CONCRETE | SF_PRINT_STEEL | SF_PRINT_ULTIMATE | SF_PRINT_SERVICEABILITY |
                SF_PRINT_FATIGUE;
    const ScreenColors &c = Screen_Colors;
    const int on = editable ? c.on : c.off;
    Next_Field_State(on);
    // The annex fills the factors; only a set of the user's values is typed in.
    int *fields = Next_Field_State(editable && set->kind == SAFETY_FACTORS_USER ? c.on : c.off);
    const int colour = *fields ? c.black : c.blue;
    const bool concrete = flags & SF_PRINT_CONCRETE, steel = flags & SF_PRINT_STEEL;
    const bool one_line = !two_lines && concrete && steel;
    struct State {
        int flag;
        const char *label, *label_c, *label_s, *sub_c, *sub_s;
        double *gc, *gs;
    };
    const State states[3] = {
        {SF_PRINT_ULTIMATE, "Tragfähigkeit (GZT)"_cp, "Tragfähigkeit Beton"_cp,
         "Tragfähigkeit Bewehrung"_cp, "c", "s", &set->gamma_c, &set->gamma_s},
        {SF_PRINT_SERVICEABILITY, "Gebrauchstauglichkeit (GZG)", "Gebrauchstauglichkeit Beton",
         "Gebrauchstauglichkeit Bewehrung", "c", "s", &set->gamma_c_sls, &set->gamma_s_sls},
        {SF_PRINT_FATIGUE, "Ermüdung"_cp, "Ermüdung Beton"_cp, "Ermüdung Bewehrung"_cp, "c,fat",
         "s,fat", &set->gamma_c_fat, &set->gamma_s_fat},
    };
    const int W = x + width;
    auto factor = [&](int sx, const char *sub, double *value, int fx) {
        Add_Text_to_SVA(area, sx, *y, "\xC0", 4096, colour, 0);
        Add_Text_to_SVA(area, sx + 8, *y + 2, sub, 4098, colour, 0);
        Add_Float_to_SVA(area, fx, *y, value, "%6.2f", 4096, colour, fields);
        Set_Float_Limits_of_SVA(area, 0, SAFETY_FACTOR_MAX, 0, "Teilsicherheitsbeiwert");
        Set_Item_Callback_of_SVA(area, Check_Not_Negative_Change);
    };
    for (const State &s : states) {
        if (!(flags & s.flag)) continue;
        if (one_line) {
            Add_Text_to_SVA(area, x, *y, s.label, 4096, colour, 0);
            factor(W - 30, s.sub_c, s.gc, W);
            factor(W + 100, s.sub_s, s.gs, W + 130);
            *y += 22;
            continue;
        }
        if (concrete) {
            Add_Text_to_SVA(area, x, *y, s.label_c, 4096, colour, 0);
            factor(W - 30, s.sub_c, s.gc, W);
            *y += 22;
        }
        if (steel) {
            Add_Text_to_SVA(area, x, *y, s.label_s, 4096, colour, 0);
            factor(W - 30, s.sub_s, s.gs, W);
            *y += 22;
        }
    }
    Next_Field_State(on);
}

// ---- Register pages ---------------------------------------------------------------------------

namespace {

constexpr int kRow = 22, kGroup = 18;

// The page title at the top right, and the y below the title row.
int page_title(int area, int y, int right) {
    char code[3] = {0, 0, 0};
    App_Letter_Code(code);
    char title[16];
    std::snprintf(title, sizeof title, "ZQ-EC2%s", code);
    Add_Text_to_SVA(area, right - 10, y + 14, title, kSmall, C().grey130, 1);
    return y + kRow + 8;
}

}  // namespace

int Register_Page_1(OpeningModel *m, int area, int x, int y, int right) {
    Reset_Field_States();
    build_lists();
    const int top = page_title(area, y, right);
    const int half = x + (right - x) / 2;
    const int left_end = Sheet_Material_Column(m, area, x + 10, top, kRow, kGroup, half - x - 20);
    geometry_width = right - half - 30;
    int view_w = 0, view_h = 0;
    SVA_View_Size(area, &view_w, &view_h);
    picture_bottom_limit = view_h > 0 ? y + view_h - kResultsRoom : 0;
    const int right_end = Sheet_Geometry_Column(m, area, half + 20, top, kRow, kGroup);
    picture_bottom_limit = 0;
    const int bottom = std::max(left_end, right_end);
    Add_Line_to_SVA(area, half, top - 14, half, bottom - 10, C().grey130);
    int results_y = bottom;
    const int shown = Sheet_Results_Column(m, area, x + 10, results_y, kRow, kGroup, right - x - 20);
    return shown;
}

int Register_Page_2(OpeningModel *m, int area, int x, int y, int right) {
    Reset_Field_States();
    build_lists();
    const int top = page_title(area, y, right);
    Sheet_Method_Loads(m, area, x + 10, top, kRow, kGroup, right - x - 20);
    return 0;
}

int Register_Page_3(OpeningModel *m, int area, int x, int y, int right) {
    Reset_Field_States();
    build_lists();
    const int top = page_title(area, y, right);
    Sheet_Reinforcement(m, area, x + 10, top, kRow, kGroup, right - x - 20);
    return 0;
}

// ---- Register 1 -------------------------------------------------------------------------------

int Sheet_Material_Column(OpeningModel *m, int area, int x, int y, int row, int group, int width) {
    int *active = Next_Field_State(1);
    const bool steel_user = m->steel_type_top == STEEL_TYPE_USER;
    const bool concrete_user = m->concrete_class == CONCRETE_CLASS_USER;
    const bool lightweight = m->concrete_class >= CONCRETE_CLASS_FIRST_LIGHTWEIGHT && m->concrete_class <= 32;

    text(area, x, y, "Norm", kBold);
    Add_Choice_to_SVA(area, x + kChoiceX, y, lists.code, kFont, 14, 2, &edit.bridge_design, active);
    y += row;
    char annex[96];
    std::snprintf(annex, sizeof annex, "NA: %s", Get_Active_NADName());
    text(area, x, y, annex, kFont, C().blue);
    y += row + group;

    text(area, x, y, "Material", kBold);
    y += row;
    text(area, x, y, steel_user ? "Betonstahl (zugfestes Material)" : "Betonstahl");
    Add_Choice_to_SVA(area, x + kChoiceX, y, lists.steel, kFont, 10, 12, &m->steel_type_top, active);
    y += row;
    if (steel_user) {
        value_row(area, x, y, "Streckgrenze", "f", "yk", &m->fyk_top, "%6.1f", "N/mm²"_cp, MODEL_STRENGTH_MAX,
                  active);
        y += row;
        value_row(area, x, y, "Zugfestigkeit", "f", "tk", &m->ftk_top, "%6.1f", "N/mm²"_cp, MODEL_STRENGTH_MAX,
                  active);
        y += row;
        value_row(area, x, y, "Bruchdehnung", "¥"_cp, "su", &m->eps_ud_top, "%6.1f", "ë"_cp, MODEL_STRAIN_MAX,
                  active);
        y += row;
        value_row(area, x, y, "Elastizitätsmodul"_cp, "E", "s", &m->Es_top, "%10.1f", "N/mm²"_cp,
                  MODEL_MODULUS_MAX, active);
        y += row;
    }
    const char *concrete_label = concrete_user ? "Beton (nicht zugfestes Material)"
                                 : lightweight ? "Beton (Leichtbeton)"
                                               : "Beton";
    text(area, x, y, concrete_label);
    Add_Choice_to_SVA(area, x + kChoiceX, y, lists.concrete, kFont, 10, 34, &m->concrete_class, active);
    y += row;
    if (lightweight || concrete_user) {
        value_row(area, x, y, "Trockenrohdichte", "╦"_cp, "c", &m->density, "%6.1f", "kg/m·"_cp,
                  MODEL_DENSITY_MAX, active);
        y += row;
    }
    if (concrete_user) {
        value_row(area, x, y, "charakteristische Druckfestigkeit", "f", "ck", &m->fck, "%6.1f",
                  "N/mm²"_cp, MODEL_STRENGTH_MAX, active);
        y += row;
        value_row(area, x, y, "Dehnung bei Erreichen der Festigkeit", "¥"_cp, "c2", &m->eps_c2,
                  "%6.2f", "ë"_cp, MODEL_STRAIN_MAX, active);
        y += row;
        value_row(area, x, y, "Bruchdehnung", "¥"_cp, "cu2", &m->eps_cu2, "%6.2f", "ë"_cp, MODEL_STRAIN_MAX,
                  active);
        y += row;
        value_row(area, x, y, "Exponent der Parabel (EC 2, 3.1.7)", "n", "c2", &m->n, "%6.2f",
                  nullptr, MODEL_EXPONENT_MAX, active);
        y += row;
        value_row(area, x, y, "Elastizitätsmodul"_cp, "E", "cm", &m->Ecm, "%10.1f", "N/mm²"_cp,
                  MODEL_MODULUS_MAX, active);
        y += row;
    }
    y += group;
    text(area, x, y, "Materialsicherheitsbeiwerte", kBold);
    y += row;
    text(area, x, y, "Bemessungssituation");
    Add_Choice_to_SVA(area, x + kChoiceX - 60, y, lists.situation, kFont, 22, 4, &m->situation, active);
    y += row;
    Add_Safety_Factor_Rows(&m->safety, area, x, &y, 1, kChoiceX, 7, 0);
    active = &Field_States.entry[Field_States.cursor];  // the entry the rows leave set to 1
    y += group;

    // A check button's box stands 20 pixels left of its label.
    Add_Check_Button_to_SVA(area, x + 20, y, "Expositionsklasse", kBold, C().black, &m->durability, active);
    y += row;
    if (m->durability) {
        // A beam has one class for both faces: the model check gives the top face the bottom
        // face's classes (Check_Model), before it asks a cover or a minimum class of either.
        const bool slab = m->section_type == SECTION_SLAB;
        if (slab) {
            text(area, x + kChoiceX, y, "oben");
            text(area, x + kChoiceX + 80, y, "unten");
            y += row;
        }
        text(area, x, y, "für Bewehrungskorrosion"_cp);
        if (slab) {
            Add_Choice_to_SVA(area, x + kChoiceX, y, lists.corrosion, kFont, 4, 12, &m->corrosion_top, active);
            Add_Choice_to_SVA(area, x + kChoiceX + 80, y, lists.corrosion, kFont, 4, 12, &m->corrosion_bottom, active);
        } else {
            Add_Choice_to_SVA(area, x + kChoiceX, y, lists.corrosion, kFont, 4, 12, &m->corrosion_bottom, active);
        }
        y += row;
        text(area, x, y, "für Betonangriff"_cp);
        if (slab) {
            Add_Choice_to_SVA(area, x + kChoiceX, y, lists.attack, kFont, 4, 11, &m->attack_top, active);
            Add_Choice_to_SVA(area, x + kChoiceX + 80, y, lists.attack, kFont, 4, 11, &m->attack_bottom, active);
        } else {
            Add_Choice_to_SVA(area, x + kChoiceX, y, lists.attack, kFont, 4, 11, &m->attack_bottom, active);
        }
        y += row;
        // The minimum strength class the exposure classes ask, against the chosen concrete: the
        // durability finding of the model check, on which the verdict of the print list stands.
        const ConcreteCover *governing = nullptr;
        for (int i = 0; i < m->durability_face_count && i < 2; ++i) {
            const ConcreteCover &c = m->durability_faces[i].cover;
            if (!governing || c.fck_minimum > governing->fck_minimum) governing = &c;
        }
        if (governing && governing->fck_given) {
            const bool met = governing->fck_ok;
            text(area, x, y, "Mindestbetongüte"_cp);
            text(area, x + kChoiceX, y, Minimum_Class_Name(governing->minimum).c_str(), met ? kFont : kBold,
                 met ? C().black : C().red);
            text(area, x + kChoiceX + 60, y, met ? "¾"_cp : ">", met ? kFont : kBold, met ? C().black : C().red);
            text(area, x + kChoiceX + 80, y, "vorh");
            const int lx = Add_Indexed_Label(area, x + kChoiceX + 116, y, "f", "ck", C().black);
            char fck[48];
            std::snprintf(fck, sizeof fck, " = %.1f N/mm²"_cp, m->fck);
            text(area, lx, y, fck);
            y += row;
        }
    }
    Add_Line_to_SVA(area, x, y - 8, x + width, y - 8, C().grey130);
    y += 8;
    // An action button's picture stands 20 pixels left of its label.
    Add_Action_Button_to_SVA(area, x + 20, y, &export_request, "Daten exportieren", 0);
    Add_Action_Button_to_SVA(area, x + kChoiceX + 20, y, &import_request, "Daten importieren", 0);
    return y + row;
}

namespace {

// The note of a correction on one line from x: the field by its symbol, the value given and the
// value taken, and the rule; in the small font where the normal one would run past the column.
void geometry_note(int area, int x, int y, int width, const char *letter, const char *index, const char *said,
                   const char *rule) {
    const int red = C().red;
    const char *gap = "; ";
    const int whole = Text_Width_in_Font(letter, kFont) + 1 + Text_Width_in_Font(index, kSmall) +
                      Text_Width_in_Font(said, kFont) + Text_Width_in_Font(gap, kFont) +
                      Text_Width_in_Font(rule, kFont);
    const int font = width > 0 && whole > width ? kSmall : kFont;
    Add_Text_to_SVA(area, x, y, letter, font, red, 0);
    int lx = x + Text_Width_in_Font(letter, font);
    Add_Text_to_SVA(area, lx + 1, y + 2, index, kSmall, red, 0);
    lx += 1 + Text_Width_in_Font(index, kSmall);
    text(area, lx, y, said, font, red);
    lx += Text_Width_in_Font(said, font);
    text(area, lx, y, gap, font, red);
    lx += Text_Width_in_Font(gap, font);
    text(area, lx, y, rule, font, red);
}

// What the model check took in place of a dimension given below what the section type allows, on
// the line kept under the row of its field: the field by its symbol, the value given and the value
// taken, and the rule. The line is kept for every field of the row that the check can correct for
// this section, whether a note stands on it or not: a note that comes or goes moves no row below
// it, and the next click lands where the person saw its field. Answers the y below the lines.
int geometry_corrections(const OpeningModel *m, int area, int x, int y, std::initializer_list<int> fields) {
    const int type = m->section_type;
    for (int field : fields) {
        if (!Geometry_Field_Checked(m, field)) continue;
        for (const GeometryCorrection &c : Geometry_Corrections()) {
            if (c.field != field) continue;
            const char *letter = "l", *index = "A", *rule = nullptr;
            char why[96];
            switch (c.field) {
                case GEOMETRY_B_O:
                case GEOMETRY_B_U:
                    letter = "b";
                    index = type == SECTION_DOUBLE_T ? (c.field == GEOMETRY_B_O ? "o" : "u") : "p";
                    rule = type == SECTION_DOUBLE_T && c.field == GEOMETRY_B_U
                               ? "ein Fuß ist mindestens 1,1-mal so breit wie der Steg"_cp
                               : "eine Platte ist mindestens 1,1-mal so breit wie der Steg";
                    break;
                case GEOMETRY_E_O:
                case GEOMETRY_E_U:
                    letter = "e";
                    index = c.field == GEOMETRY_E_O ? "o" : "u";
                    rule = type == SECTION_DOUBLE_T && c.field == GEOMETRY_E_U
                               ? "ein Gurt ist mindestens so dick wie sein Fuß"_cp
                               : "ein Gurt ist mindestens so dick wie seine Platte";
                    break;
                default:
                    std::snprintf(why, sizeof why, "runde Seitenränder: kürzer als %.1f cm ist die Aussparung rund"_cp,
                                  c.limit);
                    rule = why;
                    break;
            }
            char said[96];
            std::snprintf(said, sizeof said, ": %.1f cm eingegeben, %.1f cm genommen", c.given, c.taken);
            geometry_note(area, x + 10, y - 4, geometry_width - 10, letter, index, said, rule);
        }
        y += kNoteLine;
    }
    return y;
}

// Change callback of the right column's fields: never negative, and a value given again for a
// field the check corrected ends its note (the next check says a new one if the value still
// breaks the rule); the page is built anew at once, as after a change.
void geometry_field_given(intptr_t value) {
    Check_Not_Negative_Change(value);
    const OpeningModel *m = Opening_Model();
    const double *v = reinterpret_cast<const double *>(value);
    const struct {
        const double *value;
        int field;
    } fields[] = {{&m->b_o, GEOMETRY_B_O}, {&m->b_u, GEOMETRY_B_U}, {&m->e_o, GEOMETRY_E_O},
                  {&m->e_u, GEOMETRY_E_U}, {&m->l_A, GEOMETRY_L_A}};
    for (const auto &f : fields)
        if (f.value == v && End_Geometry_Correction(f.field)) Mark_SVA_Edit_Changed();
}

}  // namespace

int Sheet_Geometry_Column(OpeningModel *m, int area, int x, int y, int row, int group) {
    int *active = Next_Field_State(1);
    const int type = m->section_type;
    // One row of two dimensions of the section, each from its row of the position's values
    // (symbol, number format, unit), more than 0 cm; the note names the field by its symbol. The
    // flanges show the index of the slab ("p") where the section has only one.
    auto pair = [&](const char *label, const char *first, const char *second, const char *index = nullptr) {
        text(area, x, y, label);
        const int symbol_x[2] = {kGeoSymbol1, kGeoSymbol2}, field_x[2] = {kGeoField1, kGeoField2},
                  unit_x[2] = {kGeoUnit1, kGeoUnit2};
        const char *names[2] = {first, second};
        for (int i = 0; i < 2; ++i) {
            const PositionField *f = Position_Field(names[i]);
            if (f == nullptr) continue;
            const char *shown = index != nullptr ? index : f->index;
            const std::string name = std::string(f->symbol) + (*shown ? "_" + std::string(shown) : "");
            Add_Indexed_Label(area, x + symbol_x[i], y, f->symbol, shown, C().black);
            field(area, x + field_x[i], y, f->real_at(*m, 0), f->format, active, -1, name.c_str(), true,
                  MODEL_LENGTH_MAX_CM);
            Set_Item_Callback_of_SVA(area, geometry_field_given);
            text(area, x + unit_x[i], y, f->unit);
        }
        y += row;
    };
    text(area, x, y, "Querschnitt", kBold);
    Add_Choice_to_SVA(area, x + kGeoSymbol1, y, lists.section, kFont, 10, 5, &m->section_type, active);
    y += row;
    const char *size_label = type == SECTION_RECTANGLE ? "Höhe/Breite"_cp
                             : type == SECTION_SLAB   ? "Dicke"
                                                      : "Gesamthöhe/Stegbreite"_cp;
    pair(size_label, "h", type == SECTION_SLAB ? nullptr : "b");
    if (type == SECTION_T_BEAM || type == SECTION_DOUBLE_T) {
        const char *i = type == SECTION_T_BEAM ? "p" : "o";
        pair(type == SECTION_T_BEAM ? "Plattendicke/-breite" : "Plattendicke/-breite (oben)", "h_o", "b_o", i);
    }
    if (type == SECTION_UPSTAND || type == SECTION_DOUBLE_T) {
        const char *i = type == SECTION_UPSTAND ? "p" : "u";
        pair(type == SECTION_UPSTAND ? "Plattendicke/-breite" : "Fußdicke/-breite (unten)"_cp, "h_u", "b_u", i);
    }
    // The flanges' notes under both flange rows, which stay together.
    y = geometry_corrections(m, area, x, y, {GEOMETRY_B_O, GEOMETRY_B_U});
    y += group;
    text(area, x, y, "Aussparung:", kBold);
    Add_Check_Button_to_SVA(area, x + kGeoSymbol1, y, "runde Seitenränder"_cp, kFont, C().black,
                            &m->round_edges, active);
    y += row;
    pair("Gurtdicke oben/unten", "e_o", "e_u");
    y = geometry_corrections(m, area, x, y, {GEOMETRY_E_O, GEOMETRY_E_U});
    pair("Länge"_cp, "l_A", nullptr);
    y = geometry_corrections(m, area, x, y, {GEOMETRY_L_A});
    y += group;
    text(area, x, y, "oberhalb der Aussparung:", kBold);
    y += group;
    pair("Achsabstände oben/unten"_cp, "d_o,o", "d_u,o");
    text(area, x, y, "unterhalb der Aussparung:", kBold);
    y += group;
    pair("Achsabstände oben/unten"_cp, "d_o,u", "d_u,u");
    const int box_h = picture_bottom_limit > 0 ? std::clamp(picture_bottom_limit - y, kPictureMinH, kPictureH) : kPictureH;
    Section_Picture_Scale(0, 0, kPictureW, box_h, m);
    const int height = Section_Picture_Scale_Record()->height;
    if (height > 0) {
        Add_Draw_Callback_to_SVA(area, x, y, x + kPictureW, y + height, m, Draw_Section_Geometry);
        y += height + row;
    }
    return y;
}

int Sheet_Results_Column(OpeningModel *m, int area, int x, int y, int row, int group, int width) {
    (void)group;
    if (!m->online || !Online_Results_Valid()) return 0;
    Mark_SVA_Result_Items(area, 1);
    Add_Line_to_SVA(area, x, y - 8, x + width, y - 8, C().grey130);
    y += row;
    if (!Online_Results_Shown(m)) {
        // The check refused the input: there are no results, and the page says so as the print
        // list does (the notes of the check name what was refused).
        Add_Text_to_SVA(area, x + 28, y, "Fehler in den Eingabedaten", kBold, C().red, 0);
        Mark_SVA_Result_Items(area, 0);
        return 1;
    }
    const bool slab = m->section_type == SECTION_SLAB;
    // the hanger groups' areas: A with "s" and the group's index ("s,l", "s1")
    const HangerGroupKind *groups = Opening_Method_Rules(edit.method)->hanger_groups;
    const std::string hanger_index[HANGER_GROUP_COUNT] = {std::string("s") + groups[0].index,
                                                          std::string("s") + groups[1].index};
    const char *area_unit = slab ? "cm²/m"_cp : "cm²"_cp;
    const char *stirrup_unit = slab ? "cm²/m²"_cp : "cm²/m"_cp;
    struct Value {
        const char *erf, *letter, *index;
        double v;
        const char *unit;
    };
    const double *e = m->envelope;
    const Value values[9] = {
        {"erf", "A", "so,o", e[ENV_A_SO_O], area_unit},
        {"erf", "A", "su,o", e[ENV_A_SU_O], area_unit},
        {"erf", "a", "sb,o", e[ENV_A_SB_O], stirrup_unit},
        {"erf", "A", "so,u", e[ENV_A_SO_U], area_unit},
        {"erf", "A", "su,u", e[ENV_A_SU_U], area_unit},
        {"erf", "a", "sb,u", e[ENV_A_SB_U], stirrup_unit},
        {"erf", "A", hanger_index[0].c_str(), e[ENV_A_S_L], area_unit},
        {"erf", "A", hanger_index[1].c_str(), e[ENV_A_S_R], area_unit},
        {"max", "╦"_cp, "", e[ENV_RHO] * 100.0, "%"},
    };
    constexpr int kStep = 200;  // one value with its label and unit
    int vx = x;
    for (const Value &v : values) {
        if (vx > x && vx > x + width - 174) {
            vx = x;
            y += row;
        }
        Add_Text_to_SVA(area, vx + 28, y, v.erf, kFont, C().black, 1);
        Add_Indexed_Label(area, vx + 34, y, v.letter, v.index, C().black);
        if (v.v < -0.1) {
            Add_Text_to_SVA(area, vx + 80, y, " XXX", kBold, C().red, 0);
        } else {
            char t[32];
            std::snprintf(t, sizeof t, "%6.2f", v.v);
            Add_Text_to_SVA(area, vx + 80, y, t, kFont, C().brown, 0);
            Add_Text_to_SVA(area, vx + 130, y, v.unit, kFont, C().black, 0);
        }
        vx += kStep;
    }
    Mark_SVA_Result_Items(area, 0);
    return 1;
}
