// Register 3: the chosen reinforcement. Bond conditions and covers, the hanger bars beside the
// opening, and per chord the bar layers of its top and bottom face (row tables of the screen kit),
// its stirrups, the axis distances the chosen bars give against those of the design, and the
// anchorage lengths of the chord bars; with valid online results each chosen value stands beside
// the required one with its sign (met, or "<" in bold red).
#include "beton_ec2/aussparung/layer_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "annex/nad_set.h"
#include "beton_ec2/aussparung/chord_layers.h"
#include "beton_ec2/aussparung/load_table.h"
#include "beton_ec2/aussparung/main_sheet.h"
#include "beton_ec2/aussparung/model.h"
#include "beton_ec2/aussparung/model_check.h"
#include "beton_ec2/aussparung/register_pages.h"
#include "beton_ec2/aussparung/reinforcement_checks.h"
#include "beton_ec2/aussparung/section_picture.h"
#include "screenkit/edit_dialogs.h"
#include "screenkit/row_table.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kRowHeight = 22;
// Right part of a layer table's column: the sign-convention picture of 104 x 100 pixels.
constexpr int kPictureRoom = 110;
constexpr int kPictureW = 104, kPictureH = 100;
constexpr int kFont = 4096, kBold = 4096 | SVA_BOLD, kSmall = 4098;

struct LayerState {
    int handle[4] = {-1, -1, -1, -1};  // lower bottom, lower top, upper bottom, upper top
    int slab = 0;                      // form of the tables being built
    int reset_anchorage = 0;
    int area = -1;
    int *row_active = nullptr;         // the page's activity entry where the tables are built
};
LayerState lay;

int slot(int chord, int face) { return (chord == CHORD_LOWER ? 0 : 2) + (face == FACE_BOTTOM ? 0 : 1); }

SvaChoiceEntry bar_sizes[13];

void build_bar_sizes() {
    static const char *const kSizes[13] = {" 6", " 7", " 8", " 9", "10", "12", "14",
                                           "16", "20", "25", "28", "32", " 0"};
    for (int i = 0; i < 13; ++i) bar_sizes[i] = {Screen_Colors.black, kSizes[i]};
}

const ScreenColors &C() { return Screen_Colors; }

void text(int area, int x, int y, const char *t, int font = kFont, int colour = -1) {
    Add_Text_to_SVA(area, x, y, t, font, colour < 0 ? C().black : colour, 0);
}

void number(int area, int x, int y, double value, const char *format, int colour) {
    char t[32];
    std::snprintf(t, sizeof t, format, value);
    text(area, x, y, t, kFont, colour);
}

// An input of the reinforcement: counts, spacings, lengths and covers are never negative, and never
// beyond the model check's bounds (a count its own, any length MODEL_LENGTH_MAX_CM); an entry
// outside is refused at the field.
void field(int area, int x, int y, double *v, const char *format, int *active, const char *name = "Bewehrung",
           double max = MODEL_LENGTH_MAX_CM) {
    Add_Float_to_SVA(area, x, y, v, format, kFont, C().black, active);
    Set_Float_Limits_of_SVA(area, 0, max, 0, name);
    Set_Item_Callback_of_SVA(area, Check_Not_Negative_Change);
}

bool results_shown(const OpeningModel *m) { return Online_Results_Shown(m) != 0; }

// The sign of a comparison: met "‗" in the normal font, not met "<" in bold red.
void verdict_sign(int area, int x, int y, bool met, const char *met_sign = "‗"_cp, const char *failed_sign = "<") {
    text(area, x, y, met ? met_sign : failed_sign, met ? kFont : kBold, met ? C().black : C().red);
}

// "vorh" and the provided value of a comparison of the print list's checks; with results the sign
// and on the next row "erf" and the required value (or "XXX"). Answers the rows used.
int provided_required(int area, int x, int y, int row, const char *letter, const char *index,
                      const ReinforcementComparison &c, const char *unit, bool results) {
    text(area, x, y, "vorh");
    int lx = Add_Indexed_Label(area, x + 36, y, letter, index, C().black);
    number(area, lx + 8, y, c.provided, "%6.2f", C().blue);
    text(area, lx + 60, y, unit);
    if (!results) return 1;
    const double required = c.required;
    Mark_SVA_Result_Items(area, 1);
    if (required < -0.1) {
        text(area, x, y + row, "erf");
        lx = Add_Indexed_Label(area, x + 36, y + row, letter, index, C().black);
        text(area, lx + 8, y + row, "XXX", kBold, C().red);
        Mark_SVA_Result_Items(area, 0);
        return 2;
    }
    const bool met = c.ok != 0;
    verdict_sign(area, lx + 60 + 50, y, met);
    text(area, x, y + row, "erf");
    lx = Add_Indexed_Label(area, x + 36, y + row, letter, index, C().black);
    number(area, lx + 8, y + row, required, "%6.2f", met ? C().brown : C().red);
    text(area, lx + 60, y + row, unit);
    Mark_SVA_Result_Items(area, 0);
    return 2;
}

// A stirrup row (hanger bars or a chord's stirrups).
void stirrup_row(int area, int x, int y, bool slab, double *legs_or_s, int *size, double *spacing,
                 int *active) {
    int cx = x;
    if (!slab) {
        field(area, cx, y, legs_or_s, "%2.0f", active, "Schnittigkeit", MODEL_LEGS_MAX);
        text(area, cx + 30, y, "-schnittig,");
        cx += 95;
    }
    text(area, cx, y, "î"_cp);
    Add_Choice_to_SVA(area, cx + 17, y, bar_sizes, kFont, 2, 12, size, active);
    text(area, cx + 68, y, "/");
    field(area, cx + 82, y, spacing, "%6.1f", active);
    text(area, cx + 135, y, "cm");
    if (slab) {
        text(area, cx + 160, y, "s =");
        field(area, cx + 190, y, legs_or_s, "%6.1f", active);
        text(area, cx + 243, y, "cm");
    }
}

void anchorage_rows(OpeningModel *m, const ChosenReinforcementChecks &k, int area, int x, int &y, int row,
                    int chord, int *active) {
    text(area, x, y, "Verankerungslänge der Längsbewehrung"_cp, kBold);
    y += row;
    const bool show = results_shown(m) && !m->design_error;
    for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
        text(area, x, y, side == SIDE_LEFT ? "links" : "rechts");
        int lx = Add_Indexed_Label(area, x + 60, y, "l", "b", C().black);
        field(area, lx + 10, y, &m->anchorage_length[chord][side], "%6.1f", active);
        text(area, lx + 65, y, "cm");
        if (show) {
            const ReinforcementComparison &c = k.anchorage[chord][side];
            const double req = c.required;
            if (req < -0.1) {
                text(area, lx + 130, y, "XXX", kBold, C().red);
            } else if (c.compared) {
                const bool met = c.ok != 0;
                verdict_sign(area, lx + 95, y, met);
                text(area, lx + 115, y, "erf");
                const int ex = Add_Indexed_Label(area, lx + 140, y, "l", "b", C().black);
                number(area, ex + 8, y, req, "%6.1f", met ? C().brown : C().red);
                text(area, ex + 60, y, "cm");
            }
        }
        y += row;
    }
}

// Axis distance of a face as the chosen bars give it against the design's, and for several layers
// their distance. The chosen bars' distance is the provided one ("vorh", as the print list says):
// the check is met while it stays at most the distance the design assumed.
void axis_row(OpeningModel *m, const ChosenReinforcementChecks &k, int area, int x, int y, int chord, int face,
              int *active) {
    const bool top = face == FACE_TOP;
    const ReinforcementComparison &c = k.axis[chord][face];
    text(area, x, y, "vorh");
    int lx = Add_Indexed_Label(area, x + 36, y, "d", top ? "o" : "u", C().black);
    const double req = c.provided;  // what the chosen bars give
    const double design = c.required;
    number(area, lx + 8, y, req, "%6.2f", C().black);
    text(area, lx + 60, y, "cm");
    const bool met = c.ok != 0;
    verdict_sign(area, lx + 85, y, met, "¾"_cp, ">");
    // the design's axis distance under its name on register 1 (d_o,o, d_u,o, d_o,u, d_u,u)
    static const char *const kDesignIndex[2][2] = {{"u,o", "o,o"}, {"u,u", "o,u"}};  // [chord][face]
    const int nx = Add_Indexed_Label(area, lx + 102, y, "d", kDesignIndex[chord][face], C().black);
    number(area, nx + 4, y, design, "%6.1f", met ? C().brown : C().red);
    text(area, nx + 54, y, "cm");
    if (m->section_type != SECTION_SLAB && m->reinf.layer_count[chord][face] > 1) {
        const int mx = nx + 85;
        text(area, mx, y, "mit");
        const int dx = Add_Indexed_Label(area, mx + 28, y, "d", top ? "vo" : "vu", C().black);
        double *dist = &m->reinf.layer_distance[chord][face];
        field(area, dx + 10, y, dist, "%6.1f", &Screen_Colors.on);
        text(area, dx + 65, y, "cm");
        const ReinforcementComparison &d = k.layer_distance[chord][face];
        if (!d.compared) {
            text(area, dx + 95, y, "Stababstand = 0: Mindestabstand je Lage wird berechnet", kSmall);
        } else {
            verdict_sign(area, dx + 95, y, d.ok != 0);
            number(area, dx + 110, y, d.required, "%6.1f", C().black);
            text(area, dx + 160, y, "cm");
        }
    }
    (void)active;
}

}  // namespace

void Reset_Layer_Tables(void) {
    for (int &h : lay.handle)
        if (h >= 0) Free_Row_Table(h);
    lay = LayerState{};
}

int Draw_Layer_Row(int mode, int area, int x, int y, void *row) {
    (void)mode;
    LayerTableRow *r = static_cast<LayerTableRow *>(row);
    const int base = y + 15;
    // Rows are built as they come into view, after the page went on to other entries: the entry
    // of the page where the table stands.
    int *active = lay.row_active ? lay.row_active : &Field_States.entry[std::max(0, Field_States.cursor)];
    if (lay.slab) {
        text(area, x + 45, base, "î"_cp);
        Add_Choice_to_SVA(area, x + 62, base, bar_sizes, kFont, 2, 12, &r->size, &r->active);
        text(area, x + 113, base, "/");
        field(area, x + 127, base, &r->spacing, "%6.1f", active);
        text(area, x + 180, base, "cm");
    } else {
        field(area, x + 45, base, &r->bars, "%4.0f", &Screen_Colors.on, "Stabanzahl", MODEL_BARS_PER_LAYER_MAX);
        text(area, x + 90, base, "î"_cp);
        Add_Choice_to_SVA(area, x + 107, base, bar_sizes, kFont, 2, 12, &r->size, &r->active);
    }
    return 1;
}

void Commit_Layer_Table(OpeningModel *m, int chord, int face) {
    int &h = lay.handle[slot(chord, face)];
    if (h < 0 || m == nullptr) return;
    const bool slab = m->section_type == SECTION_SLAB;
    ChordBars &c = m->reinf.chord[chord];
    int k = 0;
    for (auto *r = static_cast<LayerTableRow *>(First_Table_Row(h)); r && k < CHORD_LAYERS_MAX;
         r = static_cast<LayerTableRow *>(Next_Table_Row(h))) {
        c.bars[face][k] = Sheet_Count(r->bars);
        c.bar_size[face][k] = std::clamp(r->size, 0, 11);
        m->reinf.layer_spacing[chord][face][k] = r->spacing;
        ++k;
        if (slab) break;
    }
    m->reinf.layer_count[chord][face] = k;
    Free_Row_Table(h);
    h = -1;
}

void Commit_All_Layer_Tables(OpeningModel *m) {
    Commit_Layer_Table(m, CHORD_LOWER, FACE_BOTTOM);
    Commit_Layer_Table(m, CHORD_LOWER, FACE_TOP);
    Commit_Layer_Table(m, CHORD_UPPER, FACE_BOTTOM);
    Commit_Layer_Table(m, CHORD_UPPER, FACE_TOP);
}

int Build_Layer_Table(int area, int *y, int label_x, int table_x, OpeningModel *m, int chord, int face,
                      int slab) {
    Commit_Layer_Table(m, chord, face);
    lay.slab = slab;
    lay.area = area;
    lay.row_active = &Field_States.entry[std::max(0, Field_States.cursor)];
    // The rows start a little right of the label: their numbers stand left of them.
    const int t = Define_Row_Table(area, *y + 30, label_x + 14, table_x - kPictureRoom, kRowHeight,
                                   sizeof(LayerTableRow), Draw_Layer_Row);
    int height = 15;
    if (t >= 0) {
        const LayerTableRow empty{0.0, 0.0, 0, 1};
        Set_Table_Template_Row(t, &empty);
        Set_Row_Table_Option(t, ROW_TABLE_NUMBERS, -3, 10);
        Set_Row_Table_Option(t, ROW_TABLE_DELETE, 0, -2);
        Set_Row_Table_Option(t, ROW_TABLE_DUPLICATE, 19, -2);
        Set_Row_Table_Option(t, ROW_TABLE_APPEND, 3, -2);
        const int n = std::clamp(m->reinf.layer_count[chord][face], 0, static_cast<int>(CHORD_LAYERS_MAX));
        for (int k = 0; k < n; ++k) {
            const ChordBars &c = m->reinf.chord[chord];
            const LayerTableRow r{static_cast<double>(c.bars[face][k]), m->reinf.layer_spacing[chord][face][k],
                                  c.bar_size[face][k], 1};
            Append_Table_Row(t, &r);
            if (slab) break;
        }
        // The sign convention beside the rows, at the right end of the band, at its own size.
        const int px = table_x - kPictureRoom + 5;
        Add_Bitmap_to_SVA(area, slab ? "ec2_quer1j.bmp" : "ec2_quer1i.bmp", px, *y + 2, px + kPictureW - 1,
                          *y + 2 + kPictureH - 1, Screen_Colors.white);
        Set_Table_Max_Rows(t, slab ? 1 : CHORD_LAYERS_MAX);
        lay.handle[slot(chord, face)] = t;
        Draw_Row_Table(t);
        height = Table_Row_Count(t) * kRowHeight + 15;
    }
    *y += 30 + height;
    return height;
}

int Edit_Layer_Tables(void) {
    if (lay.area < 0) return 0;
    if (!M_LEFT) {
        // A mouse move: the page's tooltips and cursors, once for the page (each table would wait
        // for the move after it); a press that ends the wait goes to the tables below.
        Hover_SVA(lay.area);
        if (!M_LEFT) return TABLES_HOVERED;
    }
    for (int h : lay.handle) {
        if (h < 0) continue;
        const int r = Edit_Row_Table(h);
        if (r == 2) return 2;
        if (r == 1) {
            for (void *p = First_Table_Row(h); p; p = Next_Table_Row(h)) {
            }
            return -1;
        }
    }
    return 0;
}

int Sheet_Reinforcement(OpeningModel *m, int area, int x, int y, int row, int group, int width) {
    build_bar_sizes();
    int *active = Next_Field_State(1);
    SheetEditVariables &e = *Sheet_Edit_Variables();
    const bool slab = m->section_type == SECTION_SLAB;
    const bool results = results_shown(m);
    Add_Check_Button_to_SVA(area, x + 20, y, "Bewehrung wählen"_cp, kBold, C().black, &m->choose_reinforcement, active);
    if (!m->choose_reinforcement) {
        Commit_All_Layer_Tables(m);  // the model keeps the chosen bars
        return y + row;
    }
    y += row + group;
    if (lay.reset_anchorage == 1) {
        for (int c : {CHORD_UPPER, CHORD_LOWER})
            for (int s : {SIDE_LEFT, SIDE_RIGHT})
                if (m->anchorage_required[c][s] > 0.01) m->anchorage_length[c][s] = m->anchorage_required[c][s];
        lay.reset_anchorage = 0;
    }
    // Every value beside the chosen one and its verdict are the print list's comparisons.
    ChosenReinforcementChecks checks;
    Check_Chosen_Reinforcement(m, &checks);

    const int top = y;
    text(area, x, y, "Verankerungslängen:"_cp, kBold);
    y += row;
    text(area, x, y, "Verbundbedingungen");
    Add_Radio_Button_to_SVA(area, x + 150, y, "berechnen", kFont, C().black, 0, &m->reinf.bond_conditions, active);
    Add_Radio_Button_to_SVA(area, x + 250, y, "gut", kFont, C().black, 1, &m->reinf.bond_conditions, active);
    Add_Radio_Button_to_SVA(area, x + 320, y, "mäßig"_cp, kFont, C().black, 2, &m->reinf.bond_conditions, active);
    y += row;
    if (m->online) {
        Add_Filled_Rect_to_SVA(area, x + 146, y - 14, x + 400, y + 6, C().pale_yellow);  // under the button
        Add_Action_Button_to_SVA(area, x + 170, y, &lay.reset_anchorage, "Verankerungslängen zurücksetzen"_cp, 0);
        y += row;
    }
    y += group / 2;
    text(area, x, y, "Betondeckung", kBold);
    y += row;
    struct Cover {
        const char *label, *index;
        double *value;
        const ReinforcementComparison &check;
    };
    // The side and inner covers are one value each for both chords: the row shows the chord
    // that asks more.
    const Cover covers[4] = {{"oben", "vo", &m->reinf.c_vo, checks.cover[FACE_TOP]},
                             {"unten", "vu", &m->reinf.c_vu, checks.cover[FACE_BOTTOM]},
                             {"seitlich", "vr", &m->reinf.c_vr, Governing_Cover(checks.cover_side)},
                             {"innen", "vi", &m->reinf.c_vi, Governing_Cover(checks.cover_inner)}};
    for (const Cover &cv : covers) {
        text(area, x, y, cv.label);
        const int lx = Add_Indexed_Label(area, x + 150, y, "c", cv.index, C().black);
        field(area, lx + 10, y, cv.value, "%6.1f", active);
        text(area, lx + 65, y, "cm");
        if (cv.check.compared) {
            const double req = cv.check.required;
            const bool met = cv.check.ok != 0;
            verdict_sign(area, lx + 95, y, met);
            number(area, lx + 110, y, req, "%4.1f", met ? C().brown : C().red);
            text(area, lx + 145, y, "cm");
        }
        y += row;
    }
    y += group / 2;
    text(area, x, y, "Aufhängebewehrung"_cp, kBold);
    text(area, x + 150, y,
         slab ? "Anzahl oder Abstand = 0: keine Bewehrung" : "Schnittigkeit, Anzahl oder Abstand = 0: keine Bewehrung",
         kSmall);
    y += row;
    // One row per hanger group; a group beside both edges is named by what it carries, on a row of
    // its own above its bars.
    const HangerGroupKind *groups = Opening_Method_Rules(e.method)->hanger_groups;
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g) {
        const HangerGroupKind &group = groups[g];
        if (group.sides == HANGERS_BOTH_SIDES) {
            text(area, x, y, (std::string(group.label) + ":").c_str());
            y += row;
        } else {
            text(area, x, y, group.label);
        }
        field(area, x + 150, y, &e.hanger_count[g], "%2.0f", active, "Anzahl der Aufhängebügel"_cp, MODEL_HANGERS_MAX);
        text(area, x + 180, y, "Bügel"_cp);
        stirrup_row(area, x + 225, y, slab, &e.hanger_legs[g], &m->reinf.hanger_size[g],
                    &m->reinf.hanger_spacing[g], active);
        y += row;
        const int used = provided_required(area, x + 150, y, row, "a", "sa", checks.hanger[g],
                                           slab ? "cm²/m"_cp : "cm²"_cp, results);
        y += used * row;
        if (results) {
            text(area, x + 150, y, "Verteilbreite");
            number(area, x + 250, y, checks.hanger_width[g], "%6.1f", C().black);
            text(area, x + 300, y, "cm");
            const int count = m->reinf.hanger_count[g];
            if (checks.hanger_fitting[g] < count) {  // why "vorh" counts fewer than were chosen
                char t[64];
                std::snprintf(t, sizeof t, "nur %d von %d Bügeln darin"_cp, checks.hanger_fitting[g], count);
                text(area, x + 330, y, t, kSmall);
            }
            y += row;
        }
    }
    // The section with the chosen bars at the right, beside the rows above.
    Section_Picture_Scale(0, 0, 430, 300, m);
    const int ph = Section_Picture_Scale_Record()->height;
    int picture_bottom = top;
    if (ph > 0) {
        const int px1 = x + width - 440;
        Add_Draw_Callback_to_SVA(area, px1, top - row, px1 + 430, top - row + ph, m, Draw_Section_Reinforcement);
        picture_bottom = top - row + ph;
    }
    y = std::max(y, picture_bottom) + group;

    const int col[3] = {x, x + 330, x + 660};
    for (int chord : {CHORD_UPPER, CHORD_LOWER}) {
        const bool upper = chord == CHORD_UPPER;
        text(area, x, y, upper ? "oberhalb der Aussparung" : "unterhalb der Aussparung", kBold);
        Add_Line_to_SVA(area, x, y + 6, x + width, y + 6, C().grey130);
        y += row;
        int bottom = y;
        for (int face : {FACE_TOP, FACE_BOTTOM}) {
            const int cx = col[face == FACE_TOP ? 0 : 1];
            int cy = y;
            text(area, cx, cy, face == FACE_TOP ? "Längsbewehrung oben"_cp : "Längsbewehrung unten"_cp);
            Build_Layer_Table(area, &cy, cx, cx + 300, m, chord, face, slab ? 1 : 0);
            cy += 16;  // below the append button of the table
            const int used = provided_required(area, cx, cy, row, "A", "s", checks.bars[chord][face],
                                               slab ? "cm²/m"_cp : "cm²"_cp, results);
            bottom = std::max(bottom, cy + used * row);
        }
        {
            int cy = y;
            const int cx = col[2];
            text(area, cx, cy, "Bügelbewehrung"_cp);
            text(area, cx + 110, cy,
                 slab ? "Abstand = 0: keine Bewehrung" : "Schnittigkeit oder Abstand = 0: keine Bewehrung", kSmall);
            cy += row + 8;
            stirrup_row(area, cx, cy, slab, &e.stirrups[chord], &m->reinf.chord[chord].stirrup_size,
                        &m->reinf.stirrup_spacing[chord], active);
            cy += row;
            const int used = provided_required(area, cx, cy, row, "a", "sb", checks.stirrups[chord],
                                               slab ? "cm²/m²"_cp : "cm²/m"_cp, results);
            bottom = std::max(bottom, cy + used * row);
        }
        y = bottom + 6;
        text(area, x, y, "Achsabstand", kBold);
        y += row;
        axis_row(m, checks, area, x, y, chord, FACE_TOP, active);
        y += row;
        axis_row(m, checks, area, x, y, chord, FACE_BOTTOM, active);
        y += row;
        anchorage_rows(m, checks, area, x, y, row, chord, active);
        y += group;
    }
    Next_Field_State(1);
    return y;
}
