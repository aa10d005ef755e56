// Timber annex sheet: eight topic sections, each a collapsible bar over a picture of its annex
// table with the values' fields placed on it, then the clause table of EN 1995-1-1, whose rows
// depend on whether the set follows the German annex rules. The display filter hides the sections
// a program does not use; whatever follows a hidden or closed section moves up.
#include "sheets/annex/sheet_ec5.h"

#include "annex/nad_filter.h"
#include "screenkit/sva.h"
#include "sheets/annex/annex_sheet.h"
#include "sheets/annex/annex_sheets.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

NadSheetStyle style;
bool style_set = false;
int editable_flag = 0;
int kcr_values_active = 0;  // the k_cr values of the crack-factor section: editable and choice 1

// Section flags, indexed by the section's display rule; every section starts open.
int section_open[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};

// The picture items' data: icon numbers 1 … 9.
int icon_number[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Per area: the record its last build showed and the state of its k_cr check button. The toggle
// callback finds the area whose button the user changed by comparing each button with the record
// it was built from.
NadEC5Params *shown_record[SVA_MAX_AREAS] = {};
int kcr_toggle[SVA_MAX_AREAS] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

constexpr int kGermanKcr = 2, kKcrValues = 1;
constexpr int kNoteFont = 0x41006;
constexpr const char *kFactor = "%4.2f";
constexpr const char *kProductIcons = "NAD\\EC5_Produkte.bmp";

struct Icon {
    int w, h, source_y;
};
constexpr Icon kIcons[10] = {{0, 0, 0},       {368, 130, 0},   {368, 95, 142},  {368, 60, 244},
                             {368, 105, 310}, {368, 123, 418}, {376, 157, 540}, {376, 129, 700},
                             {376, 112, 832}, {376, 109, 940}};

void draw_icon_item(int x1, int y1, int x2, int y2, void *data) {
    Draw_EC5_Product_Icon(x1, y1, x2, y2, static_cast<int *>(data));
}

void add_icon(int area, int n, int x1, int y1, int x2, int y2) {
    Add_Draw_Callback_to_SVA(area, x1, y1, x2, y2, &icon_number[n], draw_icon_item);
}

void add_value(int area, int x, int y, double *value, const char *format, int *active = &editable_flag) {
    Add_Float_to_SVA(area, x, y, value, format, 0, BLACK_CI, active);
}

void add_note(int area, int y, const char *text) { Add_Text_to_SVA(area, 16, y, text, kNoteFont, BLACK_CI, 0); }

// ---- Topic sections --------------------------------------------------------------------------

void partial_factors(int area, int d, NadEC5Params *r) {
    add_icon(area, 5, 16, 33 + d, 410, 173 + d);
    add_value(area, 201, 69 + d, &r->gamma_m_solid, kFactor);
    add_value(area, 201, 91 + d, &r->gamma_m_glulam, kFactor);
    add_value(area, 201, 145 + d, &r->gamma_m_accidental, kFactor);
    add_icon(area, 8, 17, 168 + d, 410, 308 + d);
    add_value(area, 201, 203 + d, &r->gamma_m_fire, kFactor);
}

// kmod section with its button at b; the picture rows and the NA.1 (b) switch follow at fixed
// offsets.
void modification_factors(int area, int b, NadEC5Params *r) {
    add_note(area, b + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):");
    add_icon(area, 1, 16, b + 35, 410, b + 175);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) add_value(area, 94 + 54 * j, b + 86 + 18 * i, &r->kmod[i][j], kFactor);
    add_note(area, b + 185, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):");
    add_icon(area, 2, 16, b + 195, 410, b + 285);
    Add_Check_Button_to_SVA(area, 38, b + 208, "                                   ", 0, BLACK_CI,
                            &r->na1b_switch, &editable_flag);
}

int deformation_factors(int area, int y, NadEC5Params *r) {
    add_note(area, y + 25, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):");
    add_icon(area, 3, 16, y + 35, 410, y + 175);
    for (int j = 0; j < 3; ++j) add_value(area, 92 + 54 * j, y + 87, &r->kdef[j], kFactor);
    return 120;
}

int deflection_limits(int area, int y, NadEC5Params *r) {
    add_note(area, y + 25, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:"_cp);
    add_icon(area, 4, 16, y + 35, 410, y + 140);
    for (int k = 0; k < 3; ++k) {  // w_inst, w_fin, w_net,fin: beam, cantilever
        add_value(area, 106, y + 90 + 21 * k, &r->deflection_limits[k][0], "%3.0f");
        add_value(area, 170, y + 90 + 21 * k, &r->deflection_limits[k][1], "%3.0f");
    }
    return 165;
}

int crack_factor(int area, int y, NadEC5Params *r) {
    add_icon(area, 6, 16, y + 10, 410, y + 170);
    Add_Radio_Button_to_SVA(area, 114, y + 73, "        ", 0, BLACK_CI, kKcrValues, &r->kcr_choice, &editable_flag);
    Add_Radio_Button_to_SVA(area, 114, y + 116, "        ", 0, BLACK_CI, kGermanKcr, &r->kcr_choice, &editable_flag);
    add_value(area, 187, y + 72, &r->kcr_value_1, kFactor, &kcr_values_active);
    add_value(area, 187, y + 90, &r->kcr_value_2, kFactor, &kcr_values_active);
    return 185;
}

int torsion(int area, int y, NadEC5Params *r) {
    add_icon(area, 9, 16, y + 10, 410, y + 170);
    add_value(area, 290, y + 90, &r->kshape_factor, kFactor);
    add_value(area, 290, y + 108, &r->kshape_max, kFactor);
    return 140;
}

int third_serviceability_check(int area, int y, NadEC5Params *r) {
    add_icon(area, 7, 16, y + 10, 410, y + 140);
    const char *room = "                  ";
    Add_Radio_Button_to_SVA(area, 160, y + 94, room, 0, BLACK_CI, 1, &r->deflection_combination, &editable_flag);
    Add_Radio_Button_to_SVA(area, 160, y + 115, room, 0, BLACK_CI, 2, &r->deflection_combination, &editable_flag);
    return 160;
}

int lateral_torsional_buckling(int area, int y, NadEC5Params *r) {
    add_note(area, y + 25, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)"_cp);
    Add_Text_to_SVA(area, 16, y + 45, "Faktor                   (nur für Brettschichtholz)"_cp, style.font,
                    BLACK_CI, 0);
    add_value(area, 76, y + 45, &r->kcrit_factor, kFactor);
    return 65;
}

// ---- Clause table ------------------------------------------------------------------------------

void clause_row(int area, int y, const char *clause, const char *title) {
    Add_NAD_EC5_Row_to_SVA(area, y, 23, clause, nullptr, nullptr, style.font);
    Add_Text_to_SVA(area, 206, y, title, style.small_font, BLACK_CI, 0);
}

// A row with a check button before its text; a row with an explanation has a taller band.
void switch_row(int area, int y, const char *paragraph, const char *text, const char *explanation, int *on) {
    Add_NAD_EC5_Row_to_SVA(area, y, explanation ? 20 : 18, paragraph, nullptr, nullptr, style.font);
    Add_NAD_EC5_Row_to_SVA(area, y, 0, nullptr, text, explanation, style.small_font);
    Add_Check_Button_to_SVA(area, 62, y, "", style.small_font, BLACK_CI, on, &editable_flag);
}

// A symbol with its subscript at x 67, as "γM" or "kcr".
void symbol(int area, int y, const char *letter, const char *subscript) {
    Add_Text_to_SVA(area, 67, y, letter, style.font, BLACK_CI, 0);
    Add_Text_to_SVA(area, 75, y + 2, subscript, style.small_font, BLACK_CI, 0);
}

void gamma_row(int area, int y, bool band, const char *product, double *value) {
    if (band) Add_NAD_EC5_Row_to_SVA(area, y, 18, nullptr, nullptr, nullptr, style.font);
    symbol(area, y, "\xC0", "M");
    Add_Text_to_SVA(area, 206, y, product, style.small_font, BLACK_CI, 0);
    add_value(area, 136, y, value, "%5.2f");
}

void german_rows(int area, int a, NadEC5Params *r) {
    gamma_row(area, a + 360, true, "Stahl in Verbindungen", &r->gamma_m_steel);
    gamma_row(area, a + 378, true, "Gipskarton, etc.", &r->gamma_m_plasterboard);
    clause_row(area, a + 396, "3.1.3", "Modifikationsbeiwerte");
    switch_row(area, a + 419, nullptr, "Tabelle NA.4 anwenden", nullptr, &r->na4_switch);
    clause_row(area, a + 437, "8.3.2", "fax, fhead für profilierte Nägel"_cp);
    switch_row(area, a + 460, nullptr, "Tabelle NA.15 anwenden", nullptr, &r->na15_switch);
    clause_row(area, a + 478, "8.3.1.2", "Holz-Holz-Nagelverbindungen");
    switch_row(area, a + 501, "(2)P", "NA.11 anwenden", "Einschlagtiefen > 4 d", &r->na11_switch);
    clause_row(area, a + 524, "6.1.7", "GZT: Schub");
    // The crack factor's switch mirrors the record's choice; its callback writes the choice back.
    const int y = a + 547;
    Add_NAD_EC5_Row_to_SVA(area, y, 18, "(2)", nullptr, nullptr, style.font);
    Add_Text_to_SVA(area, 67, a + 545, "k", style.font, BLACK_CI, 0);
    Add_Text_to_SVA(area, 67, y, "   cr nach NA-DE anwenden", style.small_font, BLACK_CI, 0);
    kcr_toggle[area] = r->kcr_choice == kGermanKcr ? 1 : 0;
    Add_Check_Button_to_SVA(area, 62, y, "", style.small_font, BLACK_CI, &kcr_toggle[area], &editable_flag);
    Set_Item_Callback_of_SVA(area, NAD_EC5_Kcr_Toggle_Callback);
    clause_row(area, a + 565, "8.5.3", "Gewindestangen zulassen");
    switch_row(area, a + 588, "(2)", "Gewindestangen nach NA-DE", nullptr, &r->threaded_rod_switch);
    clause_row(area, a + 606, "6.3.3", "Biegedrillknicknachweis");
    switch_row(area, a + 629, "(7)", "Biegedrillknicken nach NA-DE", nullptr, &r->lateral_torsional_switch);
    clause_row(area, a + 647, "8.2.4", "Verbindungsmittel");
    switch_row(area, a + 670, "(1)", "Vereinfachtes Verfahren nach NA-DE", nullptr, &r->further_switch_a);
    clause_row(area, a + 688, "9.2.4.2", "Wandscheiben Verfahren A");
    switch_row(area, a + 711, nullptr, "NA.20 anwenden", "Abminderung d. Tragfähigkeit"_cp, &r->na20_switch);
    switch_row(area, a + 734, nullptr, "NA.21 anwenden", "Erhöhung d. Tragfähigkeit"_cp, &r->na21_switch);
    switch_row(area, a + 757, nullptr, "NA.8.1.6 anwenden", "Zugverbindungen", &r->na816_switch);
    switch_row(area, a + 780, nullptr, "NA.8.6 (NA.7) anwenden", "Bohrloch Stahlteil", &r->na7_switch);
}

void recommended_rows(int area, int a, NadEC5Params *r) {
    clause_row(area, a + 360, "8.3.1.2", "Holz-Holz-Nagelverbindungen");
    Add_NAD_EC5_Row_to_SVA(area, a + 383, 0, "(2)", nullptr, nullptr, style.font);
    symbol(area, a + 383, "k", "cr");
    Add_Text_to_SVA(area, 206, a + 383, "Voll- und Brettschichtholz", style.small_font, BLACK_CI, 0);
    add_value(area, 136, a + 383, &r->kcr_value_1, "%5.2f");
    Add_NAD_EC5_Row_to_SVA(area, a + 401, 18, nullptr, nullptr, nullptr, style.font);
    symbol(area, a + 401, "k", "cr");
    Add_Text_to_SVA(area, 206, a + 401, "Andere", style.small_font, BLACK_CI, 0);
    add_value(area, 136, a + 401, &r->kcr_value_2, "%5.2f");
}

void clause_table(int area, int a, NadEC5Params *r) {
    Add_NAD_Section_Bar(area, a + 15, "EN 1995-1-1 (Eurocode 5, Grundnorm)", &section_open[7], style);
    if (!section_open[7]) return;
    Add_NAD_Column_Heading(area, a + 15, 19, 11, Add_NAD_EC5_Row_to_SVA, style);
    clause_row(area, a + 75, "2.3.1.2", "Zuordnung von Einwirkungen zu");
    switch_row(area, a + 98, "(2)P", "Tabelle NA.1 anwenden", "Klassen der Lasteinwirkungsdauer", &r->na1_switch);
    clause_row(area, a + 121, "2.4.1", "Teilsicherheitsbeiwerte");
    Add_NAD_EC5_Row_to_SVA(area, a + 144, 18, "Tab. 2.3", nullptr, nullptr, style.small_font);
    const struct {
        const char *product;
        double *value;
    } products[12] = {
        {"Vollholz", &r->gamma_m_solid},
        {"Brettschichtholz", &r->gamma_m_glulam},
        {"Brettsperrholz", &r->gamma_m_clt},
        {"LVL, Sperrholz, OSB", &r->gamma_m_lvl},
        {"Spanplatten", &r->gamma_m_particleboard},
        {"Harte Faserplatten", &r->gamma_m_hard_fibre},
        {"Mittelharte Faserplatten", &r->gamma_m_medium_fibre},
        {"MDF-Faserplatten", &r->gamma_m_mdf},
        {"Weiche Faserplatten", &r->gamma_m_soft_fibre},
        {"Verbindungen", &r->gamma_m_connections},
        {"Nagelplatten", &r->gamma_m_punched_plates},
        {"Außergewöhnliche Kombinationen"_cp, &r->gamma_m_accidental},
    };
    for (int k = 0; k < 12; ++k)  // the first row stands in the band of "Tab. 2.3"
        gamma_row(area, a + 144 + 18 * k, k > 0, products[k].product, products[k].value);
    if (r->rules_indicator != 0)
        german_rows(area, a, r);
    else
        recommended_rows(area, a, r);
}

// A further topic section with its button at y: bar, and when open its content; answers the
// height it takes (0 when the filter hides it).
int topic(int area, int y, int rule, const char *title, int (*content)(int, int, NadEC5Params *),
          NadEC5Params *r) {
    if (!NAD_EC5_Shown[rule]) return 0;
    Add_NAD_Section_Bar(area, y, title, &section_open[rule], style);
    return section_open[rule] ? content(area, y, r) : 25;
}

}  // namespace

void Draw_EC5_Product_Icon(int x1, int y1, int, int, int *icon) {
    if (!icon || *icon < 1 || *icon > 9) return;
    const Icon &i = kIcons[*icon];
    pxDrawPartialTransparentDIB(kProductIcons, 0, i.source_y, i.w, i.source_y + i.h, x1, y1, x1 + i.w, y1 + i.h,
                                201, -1, 255, 251, 240);
}

void NAD_EC5_Kcr_Toggle_Callback(intptr_t) {
    for (int area = 0; area < SVA_MAX_AREAS; ++area) {
        NadEC5Params *record = shown_record[area];
        if (!record) continue;
        // The area must still hold this sheet's button: a cleared, refilled or given-up area
        // no longer shows the record, which may be gone.
        const ScrollViewArea *slot = SVA_Slot(area);
        bool built = false;
        for (const SvaItem *it = slot ? slot->first : nullptr; it && !built; it = it->next)
            built = it->kind == SVA_CHECK && it->variable == &kcr_toggle[area] &&
                    it->change == NAD_EC5_Kcr_Toggle_Callback;
        if (!built) {
            shown_record[area] = nullptr;
            continue;
        }
        const int shown = record->kcr_choice == kGermanKcr ? 1 : 0;
        if (kcr_toggle[area] != shown) record->kcr_choice = kcr_toggle[area] ? kGermanKcr : kKcrValues;
    }
}

int NAD_EC5_Sheet(int area, NadEC5Params *record, int editable) {
    if (!style_set) {
        style = NAD_Sheet_Style();
        style_set = true;
    }
    Set_NAD_EC5_ShownRules();
    // Remember the record for the k_cr button's callback; an area outside the table takes no
    // items, so it has no button either.
    if (area >= 0 && area < SVA_MAX_AREAS) shown_record[area] = record;
    editable_flag = editable ? 1 : 0;
    kcr_values_active = editable_flag && record->kcr_choice == kKcrValues ? 1 : 0;
    Clear_SVA(area);

    // The general note moves the first two sections down.
    int d = 0;
    if (NAD_EC5_Shown[0]) {
        Add_Text_to_SVA(area, 6, 20, "Parameter für alle zorf-Stabwerksprogramme"_cp, 0x21004, BLACK_CI, 0);
        d = 25;
    }

    // Partial factors; the kmod section's button stands below it as the section is open, closed
    // or hidden.
    int b = 20;
    if (NAD_EC5_Shown[1]) {
        Add_NAD_Section_Bar(area, 20 + d, "Materialsicherheitsbeiwerte", &section_open[1], style);
        if (section_open[1]) partial_factors(area, d, record);
        b = section_open[1] ? 283 : 45;
    }
    b += d;
    int y = b;
    if (NAD_EC5_Shown[2]) {
        Add_NAD_Section_Bar(area, b, "Modifikationsbeiwerte", &section_open[2], style);
        if (section_open[2]) modification_factors(area, b, record);
        y = b + (section_open[2] ? 310 : 25);
    }

    y += topic(area, y, 3, "Verformungsbeiwerte", deformation_factors, record);
    y += topic(area, y, 4, "Verformungsgrenzwerte", deflection_limits, record);
    y += topic(area, y, 5, "Tragfähigkeit: Rissfaktor"_cp, crack_factor, record);
    y += topic(area, y, 8, "Tragfähigkeit: Nachweis der Torsionsspannungen"_cp, torsion, record);
    y += topic(area, y, 6, "Gebrauchstauglichkeit: 3. Teilnachweis"_cp, third_serviceability_check, record);
    y += topic(area, y, 0, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit", lateral_torsional_buckling,
               record);

    if (NAD_EC5_Shown[7]) clause_table(area, y, record);

    Show_SVA(area);
    return 0;
}
