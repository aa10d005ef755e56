// Material composites of the widget kit: coloured selection lists of concrete and reinforcing-
// steel grades, the rows and selectors that show them, the pages on which a free concrete or a
// free steel is defined next to a picture of its stress-strain law, and the two small dialogs
// around those pages. The pages show MN/m² and per mille; the records keep kN/m² and plain strains.
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "extras/material/property_records.h"
#include "extras/pixel/screen_texts.h"
#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr const char *kSeparator = "-------";
constexpr int kFieldOffset = 75;     // fields and choices stand 75 pixels right of their labels
constexpr int kRow = 23;             // row pitch of the material pages
constexpr int kLightweightCount = 11;

int selector_state = 1;     // the kit's composites read these states at every build
int row_state = 1;
int page_state = 1;
int link_mode = 0;          // 0: the free grade's page inline under the selector
int concrete_link_clicked = 0;
int steel_link_clicked = 0;

GradeList *New_List(int mode, int capacity, int stride) {
    GradeList *l = new GradeList{};
    l->mode = mode;
    l->stride = stride;
    l->names = new char[static_cast<std::size_t>(capacity) * stride]();
    l->colours = new int[capacity]();
    l->flags = new int[capacity]();
    l->ids = new int[capacity]();
    return l;
}

void Add(GradeList *l, const char *name, int colour, int flags, int id) {
    char *slot = l->names + static_cast<std::ptrdiff_t>(l->count) * l->stride;
    std::strncpy(slot, name, static_cast<std::size_t>(l->stride - 1));
    slot[l->stride - 1] = '\0';
    l->colours[l->count] = colour;
    l->flags[l->count] = flags;
    l->ids[l->count] = id;
    ++l->count;
}

int Green() { return Nearest_Color_Index(0, 164, 0); }
int Brown() { return Nearest_Color_Index(0x9B, 0x7E, 0x42); }
int Blue() { return Nearest_Color_Index(0, 0, 255); }
int Orange() { return Nearest_Color_Index(234, 164, 0); }

void Separator(GradeList *l) { Add(l, kSeparator, Orange(), GRADE_SEPARATOR, -1); }

// Index moved up past separators, never below 0.
int Past_Separators(const GradeList *l, int index) {
    while (index > 0 && index < l->count && (l->flags[index] & GRADE_SEPARATOR)) --index;
    return index;
}

int State_Colour(int state) {
    if (state == 1) return Widget_Colour();
    if (state == -1) return Shade_Color(Widget_Colour(), 40.0);
    return Nearest_RGB_Color(198, 195, 198);
}

// The pairs a choice item shows must live as long as the item: one stable array per list.
std::vector<SvaChoiceEntry> &Pairs_For(const char *texts, const int *colours, int stride, int count) {
    static std::map<std::tuple<const char *, const int *, int, int>, std::vector<SvaChoiceEntry>> pool;
    std::vector<SvaChoiceEntry> &v = pool[{texts, colours, stride, count}];
    v.resize(static_cast<std::size_t>(count));
    return v;
}

ConcreteRecord *page_concrete = nullptr;   // the record the free-definition dialog edits
ReinfSteelRecord *page_steel = nullptr;

// A symbol with its subscript at x, the scaled field at x + 75 and the unit after the field.
void Symbol_Row(int x, int y, const char *symbol, const char *sub, double *value, double factor,
                int decimals, const char *unit, int *state) {
    Put_Label_Index(x, y, symbol, sub, state);
    const int w = Scaled_Number_Field(x + kFieldOffset, y, value, factor, 8, decimals, state);
    if (unit) Put_Label(x + kFieldOffset + w + 3, y, unit, *state != 0);
}

int Density_Row(int x, int y, double *density) {
    Put_Label(x, y, "Rohdichte", page_state != 0);
    const int w = Widget_Bounded_Float_Field(x + kFieldOffset, y, density, &page_state);
    Put_Label(x + kFieldOffset + w + 3, y, "kg/m\xFA", page_state != 0);
    return kRow;
}

}  // namespace

// ---- Lists --------------------------------------------------------------------------------------

GradeList *GradeList_Concrete(int full, int flags) {
    GradeList *l = New_List(full, full ? 35 : 5, 9);
    l->alpha = flags & 8 ? 1 : 0;
    if (flags & 1)
        for (int i = 0; i < WITHDRAWN_CONCRETE_COUNT; ++i)
            Add(l, Withdrawn_Concrete_Row(i)->name, Green(), GRADE_WITHDRAWN_CONCRETE, i);
    if (!full) return l;
    if (flags & 1) Separator(l);
    for (int g = 0; g < CONCRETE_GRADE_COUNT; ++g)
        Add(l, Concrete_Grade_Row(g)->name, BLACK_CI, 0, 5 + g);
    if (flags & 2) {
        Separator(l);
        for (int g = 0, n = 0; g < CONCRETE_GRADE_COUNT && n < kLightweightCount; ++g) {
            const char *name = Concrete_Grade_Row(g)->lightweight_name;
            if (!name || !*name) continue;
            Add(l, name, Brown(), GRADE_LIGHTWEIGHT, 5 + g);
            ++n;
        }
    }
    if (flags & 4) {
        Separator(l);
        Add(l, "frei", Blue(), GRADE_FREE_CONCRETE, GRADE_FREE_CONCRETE_ID);
    }
    return l;
}

GradeList *GradeList_Steel(int mode) {
    GradeList *l = New_List(mode, mode ? 8 : 3, 13);
    for (int i = 0; i < WITHDRAWN_STEEL_COUNT; ++i)
        Add(l, Withdrawn_Steel_Row(i)->name, Green(), GRADE_WITHDRAWN_STEEL, i);
    if (!mode) return l;
    Separator(l);
    Add(l, mode == 2 ? "B500A" : "BSt 500 (A)", BLACK_CI, 0, 3);
    Add(l, mode == 2 ? "B500B" : "BSt 500 (B)", BLACK_CI, 0, 4);
    Separator(l);
    Add(l, "frei", Blue(), GRADE_FREE_STEEL, GRADE_FREE_STEEL_ID);
    return l;
}

int GradeList_Find(const GradeList *list, int id, int mask) {
    if (!list) return 0;
    for (int i = 0; i < list->count; ++i)
        if (list->ids[i] == id && (mask == 0 || (list->flags[i] & mask))) return i;
    return 0;
}

void GradeList_Id_At(const GradeList *list, int index, int *id, int *flags) {
    if (id) *id = -1;
    if (flags) *flags = 0;
    if (!list || index < 0 || index >= list->count) return;
    index = Past_Separators(list, index);
    if (id) *id = list->ids[index];
    if (flags) *flags = list->flags[index];
}

void GradeList_Free(GradeList *list) {
    if (!list) return;
    delete[] list->names;
    delete[] list->colours;
    delete[] list->flags;
    delete[] list->ids;
    delete list;
}

// ---- Choice lists and rows ----------------------------------------------------------------------

int Choice_List_Widget(int x, int y, const char *texts, const int *colours, int stride, int count,
                       int *index, int *state) {
    const int area = Widget_Area();
    if (area < 0 || count < 1 || stride < 2 || !texts) return 0;
    const int s = state ? *state : 0;
    std::vector<SvaChoiceEntry> &pairs = Pairs_For(texts, colours, stride, count);
    const int colour = State_Colour(s);
    int widest = 0;
    Pop_RFont(Widget_Font() & ~WIDGET_STYLE_BITS);
    for (int i = 0; i < count; ++i) {
        const char *t = texts + static_cast<std::ptrdiff_t>(i) * stride;
        pairs[static_cast<std::size_t>(i)] = SvaChoiceEntry{colours ? colours[i] : colour, t};
        widest = std::max(widest, Text_Width(t));
    }
    Push_RFont();
    const int chars = (widest + 3 + (Widget_Font() & WIDGET_BOLD ? 2 : 0)) / 8;
    const int width = chars * 8 + 33;
    if (s == -1) Add_Filled_Rect_to_SVA(area, x, y + 5, x + width - 1, y - 13, Nearest_RGB_Color(220, 220, 220));
    Add_Choice_to_SVA(area, x + 7, y, pairs.data(), Widget_Font(), chars, count, index,
                      s == 1 ? Widget_Always_On() : Widget_Always_Off());
    Set_Last_Widget(x, y - 13, x + width, y + 5, s);
    return width;
}

int Grade_Choice_Widget(int x, int y, GradeList *list, int *index, int *state) {
    if (!list || !index) return 0;
    *index = Past_Separators(list, *index);
    return Choice_List_Widget(x, y, list->names, list->colours, list->stride, list->count, index, state);
}

static int Grade_Row(int x, int y, const char *label, GradeList *list, int *index) {
    int on = row_state != 0;
    Widget_Label_Pale(x, y, label, &on);
    return Grade_Choice_Widget(x + kFieldOffset, y, list, index, &row_state);
}

int Concrete_Grade_Row(int x, int y, GradeList *list, int *index) {
    return Grade_Row(x, y, "Betongüte"_cp, list, index);
}

int Steel_Grade_Row(int x, int y, GradeList *list, int *index) {
    return Grade_Row(x, y, "Stahlgüte"_cp, list, index);
}

void Set_Material_Page_Link_Mode(int flag) { link_mode = flag; }

// ---- Parameter pages ----------------------------------------------------------------------------

int Concrete_Parameter_Page(int area, int x, int y, ConcreteRecord *r) {
    if (!r) return 0;
    Add_Bitmap_to_SVA(area, "tools\\bemop_fcd.bmp", x + 200, y, x + 420, y + 192,
                      Nearest_RGB_Color(239, 253, 238));
    int row = y + 57;
    Density_Row(x, row, &r->density);
    row += kRow;
    Symbol_Row(x, row, "\xBA", "c", &r->alpha, 1.0, 3, nullptr, &page_state);
    row += kRow;
    Symbol_Row(x, row, "f", "ck", &r->fck, 0.001, 2, "MN/m²"_cp, &page_state);
    row += kRow;
    Symbol_Row(x, row, "-\xBE", "c2", &r->eps_c2, -1000.0, 3, "\x89", &page_state);
    row += kRow;
    Symbol_Row(x, row, "-\xBE", "c2u", &r->eps_c2u, -1000.0, 3, "\x89", &page_state);
    row += kRow;
    Symbol_Row(x, row, "n", "c", &r->n_exponent, 1.0, 2, nullptr, &page_state);
    // The modulus follows fck when asked to: shown read-only and set at every build, in the units
    // both values have while the dialog runs (MN/m²).
    int e_state = r->auto_e_modulus ? -1 : page_state;
    const int ey = y + 207;
    Put_Label_Index(x, ey, "E", "cm", &page_state);
    const int w = Scaled_Number_Field(x + kFieldOffset, ey, &r->e_modulus, 0.001, 8, 1, &e_state);
    if (r->auto_e_modulus) r->e_modulus = Get_Concrete_Ecm(r->fck * 1000.0) * 0.001;
    const int ux = x + kFieldOffset + w + 3;
    const int uw = Put_Label(ux, ey, "MN/m²"_cp, page_state != 0);
    Check_Button_Widget(ux + uw + 8, ey, "E-Modul automatisch ermitteln", &r->auto_e_modulus, &page_state);
    return 183;
}

int Steel_Parameter_Page(int area, int x, int y, ReinfSteelRecord *r) {
    if (!r) return 0;
    Add_Bitmap_to_SVA(area, "tools\\bemop_fyk.bmp", x + 220, y, x + 436, y + 141,
                      Nearest_RGB_Color(239, 253, 238));
    Symbol_Row(x, y + 23, "f", "yk", &r->fyk, 0.001, 2, "MN/m²"_cp, &page_state);
    Symbol_Row(x, y + 46, "f", "tk", &r->ftk, 0.001, 2, "MN/m²"_cp, &page_state);
    Symbol_Row(x, y + 69, "\xBE", "su", &r->eps_uk, 1000.0, 3, "\x89", &page_state);
    Symbol_Row(x, y + 92, "E", "s", &r->es_modulus, 0.001, 1, "MN/m²"_cp, &page_state);
    return 107;
}

void Concrete_Page_Callback(int area, int /*row_table*/) {
    if (page_concrete) Concrete_Parameter_Page(area, 20, 0, page_concrete);
}

void Steel_Page_Callback(int area, int /*row_table*/) {
    if (page_steel) Steel_Parameter_Page(area, 20, 15, page_steel);
}

// ---- Selectors ----------------------------------------------------------------------------------

int Concrete_Grade_Selector(int area, int x, int y, ConcreteRecord *r, GradeList *list, int *index) {
    if (!list || !index) return 0;
    if (concrete_link_clicked) {
        concrete_link_clicked = 0;
        Free_Concrete_Dialog(r);
    }
    Grade_Choice_Widget(x, y, list, index, &selector_state);
    int id = -1, flags = 0;
    GradeList_Id_At(list, *index, &id, &flags);
    if (id == GRADE_FREE_CONCRETE_ID && (flags & GRADE_FREE_CONCRETE)) {
        if (!link_mode) return Concrete_Parameter_Page(area, x - kFieldOffset, y - 34, r);
        const int kept = Widget_Colour();
        Set_Widget_Colour(Blue());
        Put_Label_Clickable(x - kFieldOffset, y + kRow, "-> Betonparameter definieren", 1,
                            &concrete_link_clicked, &selector_state);
        Set_Widget_Colour(kept);
        return kRow;
    }
    int height = 0;
    if (r && (flags & GRADE_LIGHTWEIGHT)) height += Density_Row(x - kFieldOffset, y + kRow, &r->density);
    if (r && list->alpha) {
        height += kRow;
        Symbol_Row(x - kFieldOffset, y + height, "\xBA", "c", &r->alpha, 1.0, 3, nullptr, &page_state);
    }
    return height;
}

int Concrete_Grade_Selector_Labeled(int area, int x, int y, ConcreteRecord *r, GradeList *list,
                                    int *index) {
    Put_Label(x, y, "Betongüte"_cp, selector_state != 0);
    return Concrete_Grade_Selector(area, x + kFieldOffset, y, r, list, index);
}

int Steel_Grade_Selector(int area, int x, int y, ReinfSteelRecord *r, GradeList *list, int *index) {
    if (!list || !index) return 0;
    if (steel_link_clicked) {
        steel_link_clicked = 0;
        Free_Steel_Dialog(r);
    }
    int on = selector_state != 0;
    Widget_Label_Pale(x, y, "Stahlgüte"_cp, &on);
    Grade_Choice_Widget(x + kFieldOffset, y, list, index, &selector_state);
    int id = -1, flags = 0;
    GradeList_Id_At(list, *index, &id, &flags);
    if (id != GRADE_FREE_STEEL_ID || !(flags & GRADE_FREE_STEEL)) return 0;
    if (!link_mode) return Steel_Parameter_Page(area, x, y, r);
    const int kept = Widget_Colour();
    Set_Widget_Colour(Blue());
    Put_Label_Clickable(x, y + kRow, "-> Stahlparameter definieren", 1, &steel_link_clicked,
                        &selector_state);
    Set_Widget_Colour(kept);
    return kRow;
}

// ---- Free-definition dialogs --------------------------------------------------------------------

namespace {

// The record is kept before it is reset to the starting grade, so that Cancel gives the user's
// earlier values back. The page callback draws the record the dialog was opened with.
template <class Record>
int Free_Definition_Dialog(Record *r, Record *&shown, void (*reset)(Record *), const char *title,
                           int width, int height, const char *caption,
                           void (*content)(int, int)) {
    static DialogSpec layout;
    static DialogPage page;
    static bool first = true;
    if (!r) return 0;
    if (first) {
        Init_Dialog_Spec(&layout);
        Init_Dialog_Pages(1, &page);
        first = false;
    }
    const Record kept = *r;
    reset(r);
    std::strcpy(layout.title, title);
    layout.width = width;
    layout.height = height;
    std::strcpy(page.caption, caption);
    page.content = content;
    Record *outer = shown;
    shown = r;
    const int ok = Edit_Dialog(&layout, &page);
    shown = outer;
    if (!ok) *r = kept;
    return ok;
}

void Reset_Concrete(ConcreteRecord *r) { Set_Concrete_Grade(r, 3, 0, 2200.0); }   // C25/30
void Reset_Steel(ReinfSteelRecord *r) { Set_ReinfSteel_Grade(r, 0); }              // BSt 500 (A)

}  // namespace

int Free_Concrete_Dialog(ConcreteRecord *r) {
    return Free_Definition_Dialog(r, page_concrete, Reset_Concrete, "Freie Definition des Betons", 440,
                                  220, "Betonparameter", Concrete_Page_Callback);
}

int Free_Steel_Dialog(ReinfSteelRecord *r) {
    return Free_Definition_Dialog(r, page_steel, Reset_Steel, "Freie Definition des Stahls", 470, 170,
                                  "Stahlparameter", Steel_Page_Callback);
}
