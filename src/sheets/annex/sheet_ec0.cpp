// Load-factor sheet of an annex set: number fields laid over pictures of the annex tables, one
// field per partial factor γF (upper and lower value) and per combination factor ψ, in two
// collapsible parts for buildings and for bridges. The pictures carry every label; the fields
// stand at fixed positions on them.
#include "screenkit/sva.h"
#include "sheets/annex/annex_sheet.h"
#include "sheets/annex/annex_sheets.h"
#include "annex/nad_filter.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

int editable_flag = 0;
int building_open = 1;
int bridge_open = 1;

constexpr const char *kGammaFormat = "%5.2f";
constexpr const char *kPsiFormat = "%4.2f";
constexpr int kRowStep = 22;
constexpr int kSupX = 262, kInfX = 321;
constexpr int kPsiX[4] = {231, 281, 331, 381};

// The title label of a part's check button: blanks under which the bold title is drawn.
constexpr const char *kTitleRoom = "                         ";
constexpr int kTitleFont = 0x11004;

void add_value(int area, int x, int y, double *value, const char *format) {
    Add_Float_to_SVA(area, x, y, value, format, 0, BLACK_CI, &editable_flag);
}

// One γF pair: upper value, lower value.
void add_pair(int area, int y, double (&pair)[2]) {
    add_value(area, kSupX, y, &pair[0], kGammaFormat);
    add_value(area, kInfX, y, &pair[1], kGammaFormat);
}

// γF pairs of action types first..last (counted from 1) in rows from y, kRowStep apart.
void add_pairs(int area, int y, double (*pairs)[2], int first, int last) {
    for (int t = first; t <= last; ++t, y += kRowStep) add_pair(area, y, pairs[t - 1]);
}

// ψ0, ψ1, ψ2 of groups first..last (counted from 1) in rows from y.
void add_psi_rows(int area, int y, double (*psi)[3], int first, int last) {
    for (int g = first; g <= last; ++g, y += kRowStep)
        for (int k = 0; k < 3; ++k) add_value(area, kPsiX[k], y, &psi[g - 1][k], kPsiFormat);
}

// ψ0 and ψ2 only: the groups whose ψ1 is not used.
void add_psi0_psi2(int area, int y, double (&psi)[3]) {
    add_value(area, kPsiX[0], y, &psi[0], kPsiFormat);
    add_value(area, kPsiX[2], y, &psi[2], kPsiFormat);
}

// Bar of a part at vertical shift s: the filled bar, the check button and the bold title over it.
void add_part_bar(int area, int s, const char *title, int *open, int colour) {
    Add_Filled_Rect_to_SVA(area, 10, 14 + s, 350, 33 + s, colour);
    Add_Check_Button_to_SVA(area, 35, 28 + s, kTitleRoom, 0, BLACK_CI, open, &NAD_Sheet_Always_On);
    Add_Text_to_SVA(area, 35, 29 + s, title, kTitleFont, BLACK_CI, 0);
}

void add_building_tables(int area, NadEC0Params *r) {
    Add_Bitmap_to_SVA(area, "NAD\\NAD-Kbws.bmp", 0, 30, 519, 1530, Nearest_RGB_Color(255, 255, 255));
    add_pairs(area, 124, r->building_gamma[0], 1, 5);
    add_pairs(area, 369, r->building_gamma[1], 1, 6);
    add_pairs(area, 613, r->building_gamma[2], 1, 5);
    add_pair(area, 745, r->building_gamma[2][6]);
    add_pairs(area, 861, r->building_gamma[3], 1, 5);
    for (int i = 0; i < 12; ++i) {
        const int gap = i < 3 ? 0 : i < 6 ? 1 : 2;  // a blank row after the third and the sixth
        const int y = 1113 + kRowStep * (i + gap);
        for (int k = 0; k < 4; ++k) add_value(area, kPsiX[k], y, &r->building_psi[i][k], kPsiFormat);
    }
}

void add_bridge_tables(int area, NadEC0Params *r, int s) {
    const int white = Nearest_RGB_Color(255, 255, 255);
    auto picture = [&](const char *file, int y1, int y2) {
        Add_Bitmap_to_SVA(area, file, 0, y1 + s, 381, y2 + s, white);
    };
    // The situations' tables: action types 1 to 11, then the types each situation adds below a
    // skipped row (type 12, construction, has no field in any of them).
    picture("NAD\\NAD_bridge_str_b.bmp", 29, 404);
    add_pairs(area, 123 + s, r->bridge_gamma[0], 1, 11);
    add_pair(area, 387 + s, r->bridge_gamma[0][12]);
    picture("NAD\\NAD_bridge_ausser.bmp", 415, 815);
    add_pairs(area, 509 + s, r->bridge_gamma[1], 1, 11);
    add_pair(area, 773 + s, r->bridge_gamma[1][12]);
    add_pair(area, 795 + s, r->bridge_gamma[1][13]);
    picture("NAD\\NAD_bridge_erdbeben.bmp", 823, 1223);
    add_pairs(area, 917 + s, r->bridge_gamma[2], 1, 11);
    add_pair(area, 1181 + s, r->bridge_gamma[2][12]);
    add_pair(area, 1203 + s, r->bridge_gamma[2][14]);
    picture("NAD\\NAD_bridge_gebrauch.bmp", 1231, 1606);
    add_pairs(area, 1325 + s, r->bridge_gamma[3], 1, 11);
    add_pair(area, 1589 + s, r->bridge_gamma[3][12]);

    picture("NAD\\NAD_bridge_str_psi.bmp", 1617, 2017);
    add_psi_rows(area, 1692 + s, r->road_psi, 1, 14);
    picture("NAD\\NAD_bridge_fuss_psi.bmp", 2005, 2246);
    add_psi_rows(area, 2080 + s, r->foot_psi, 1, 7);
    picture("NAD\\NAD_bridge_bahn_psi.bmp", 2239, 3103);
    // Railway groups 1 to 9, a blank row, 10 to 28, 29 to 31; groups 1, 2 and 9 have no ψ1.
    for (int g = 1; g <= 9; ++g) {
        const int y = 2314 + kRowStep * (g - 1) + s;
        if (g == 1 || g == 2 || g == 9)
            add_psi0_psi2(area, y, r->rail_psi[g - 1]);
        else
            add_psi_rows(area, y, r->rail_psi, g, g);
    }
    add_psi_rows(area, 2530 + s, r->rail_psi, 10, 28);
    add_psi_rows(area, 2948 + s, r->rail_psi, 29, 31);
    for (int k = 0; k < 3; ++k)
        add_value(area, kPsiX[1], 3044 + kRowStep * k + s, &r->rail_track_factor[k], kPsiFormat);
}

}  // namespace

int NAD_EC0_Sheet(int area, NadEC0Params *record, int editable) {
    editable_flag = editable ? 1 : 0;
    Clear_SVA(area);
    const int bar = Nearest_RGB_Color(83, 217, 190);

    const bool building = NAD_Rule_Visible(0, 0) == 1;
    if (building) {
        add_part_bar(area, 0, "Faktoren für den Hochbau"_cp, &building_open, bar);
        if (building_open) add_building_tables(area, record);
    }

    // The bridge part follows the building part: at the top when that is hidden, under its bar
    // when it is closed, under its tables when it is open.
    const int s = !building ? 0 : building_open ? 1541 : 30;
    if (NAD_Rule_Visible(0, 1) == 1) {
        add_part_bar(area, s, "Faktoren für den Brückenbau"_cp, &bridge_open, bar);
        if (bridge_open) add_bridge_tables(area, record, s);
    }

    Show_SVA(area);
    return 0;
}
