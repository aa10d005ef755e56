// Widget kit core: the shared target area, font and colours, the text-width rules, indent levels,
// the registry of areas on open dialogs, and the per-dialog registries through which number
// fields edit integers, bounded numbers and values shown in other units.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace {

struct State {
    int area = -1;
    int font = WIDGET_FONT;
    int colour = 0;
    int fill = 0;
    int area_x = 0, area_y = 0;
    int *dx = nullptr, *dy = nullptr;
    int escape = -1;
    int last_x1 = 0, last_y1 = 0, last_x2 = 0, last_y2 = 0;
    int last_activity = 0;
    int always_on = 1;
    int always_off = 0;
    std::vector<int> poly_x, poly_y;
    int hover_on = 0;
};
State st;

WidgetAreaRecord areas[WIDGET_MAX_AREAS];
int area_count = 0;

double indent_base = 10.0, indent_step = 20.0;
int light[3] = {-1, 0, 0}, dark[3] = {-1, 0, 0};

// The value registries. Entries of level L are the last count[L] entries (a stack in the order of
// the levels); 99 are counted and a registration beyond them goes to the spare 100th slot, where
// it is never found again.
struct IntEntry {
    int *target;
    double value;
};
struct RangeEntry {
    double *value;
    double min, max;
};
struct ScaledEntry {
    double *value;
    double factor;
};
template <class E>
struct Registry {
    E entry[WIDGET_REGISTRY_COUNTED + 1];
    int total = 0;
    int count[WIDGET_MAX_LEVELS] = {};
    // Entries of the level index li (level - 1): [first, total) when li is the innermost.
    int First(int li) const { return total - count[li]; }
    void Release(int li) {
        total -= count[li];
        count[li] = 0;
    }
};
Registry<IntEntry> ints;
Registry<RangeEntry> ranges;
Registry<ScaledEntry> scaled;
int release_switch = 1;

// The innermost open dialog's level index, or -1 when no dialog is open (registrations are
// refused then: there is no level whose end writes them back).
int Level_Index() {
    const int level = Dialog_Level();
    return level >= 1 && level <= WIDGET_MAX_LEVELS ? level - 1 : -1;
}

int Has_Style(int font) { return (font & WIDGET_STYLE_BITS) != 0; }

}  // namespace

// ---- Target area --------------------------------------------------------------------------------

void Select_Widget_Area(int area) {
    Forget_Widget_Hover_Records();   // the previous page's tooltips and hover images
    st.area = area;
    st.font = WIDGET_FONT;
    st.colour = Nearest_Color_Index(0, 0, 0);
    st.fill = Nearest_Color_Index(255, 255, 255);
    st.area_x = st.area_y = -1000;
    for (int i = 0; i < area_count; ++i) {
        if (areas[i].area != area) continue;   // the last matching record wins
        st.escape = areas[i].escape;
        st.area_x = areas[i].x1;
        st.area_y = areas[i].y1;
        st.dx = areas[i].dx;
        st.dy = areas[i].dy;
    }
}

int Widget_Area(void) { return st.area; }
void Set_Widget_Font(int font) { st.font = font; }
int Widget_Font(void) { return st.font; }
void Set_Widget_Colour(int colour) { st.colour = colour; }
int Widget_Colour(void) { return st.colour; }
void Set_Widget_Fill_Colour(int colour) { st.fill = colour; }
int Widget_Fill_Colour(void) { return st.fill; }

void Widget_Area_Origin(int *x, int *y) {
    if (x) *x = st.area_x;
    if (y) *y = st.area_y;
}

void Widget_Area_Displacement(int *dx, int *dy) {
    if (dx) *dx = st.dx ? *st.dx : 0;
    if (dy) *dy = st.dy ? *st.dy : 0;
}

int Widget_Area_Escape(void) { return st.escape; }

void Set_Last_Widget(int x1, int y1, int x2, int y2, int activity) {
    st.last_x1 = x1;
    st.last_y1 = y1;
    st.last_x2 = x2;
    st.last_y2 = y2;
    st.last_activity = activity;
}

void Last_Widget(int *x1, int *y1, int *x2, int *y2, int *activity) {
    if (x1) *x1 = st.last_x1;
    if (y1) *y1 = st.last_y1;
    if (x2) *x2 = st.last_x2;
    if (y2) *y2 = st.last_y2;
    if (activity) *activity = st.last_activity;
}

int *Widget_Always_On(void) {
    st.always_on = 1;   // callers must not change it, but it must never be 0
    return &st.always_on;
}

int *Widget_Always_Off(void) {
    st.always_off = 0;
    return &st.always_off;
}

// ---- Text widths --------------------------------------------------------------------------------

// Labels may carry markup segments: 0xCE, a code letter, the segment text, 0xCE and one closing
// letter. Only what the reader sees counts: the text of a colour segment after its colour number,
// the text of an emphasised segment; other segments count nothing.
int Markup_Text_Width(const char *text) {
    if (!text) return 0;
    const char kEsc = '\xCE';
    std::string rest = text;   // the caller's text stays as it is
    int sum = 0;
    for (;;) {
        const std::size_t open = rest.find(kEsc);
        if (open == std::string::npos) return sum + Text_Width(rest.c_str());
        sum += Text_Width(rest.substr(0, open).c_str());
        const std::size_t close = rest.find(kEsc, open + 1);
        const std::string segment =
            rest.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        std::string next;
        // The closing escape is followed by its letter; only what comes after that is text.
        if (close != std::string::npos && rest.size() > close + 2) next = rest.substr(close + 2);
        if (!segment.empty()) {
            const char code = segment[0];
            if (code == 'C' || code == 'c') {
                const std::size_t blank = segment.find(' ');
                if (blank != std::string::npos && blank + 1 < segment.size())
                    sum += Text_Width(segment.substr(blank + 1).c_str());
            } else if ((code == 'B' || code == 'b') && segment.size() >= 3) {
                sum += Text_Width(segment.substr(1).c_str());
            }
        }
        if (next.empty()) return sum;
        rest = next;
    }
}

int Widget_Text_Width(const char *text, int font) {
    Pop_RFont(font & ~WIDGET_STYLE_BITS);
    const int w = Markup_Text_Width(text);
    Push_RFont();
    const int s = Has_Style(font) ? 2 : 0;
    return w > 0 ? w + 3 + s : s;
}

int Widget_Column_Width(const char *first, int stride, int count, int font) {
    if (count <= 0 || !first) return 33;
    int widest = 0;
    Pop_RFont(font & ~WIDGET_STYLE_BITS);
    for (int i = 0; i < count; ++i) {
        const int w = Markup_Text_Width(first + static_cast<std::ptrdiff_t>(i) * stride);
        const int c = (w < 1 ? 2 : w + 5) - (Has_Style(font) ? 0 : 2);
        if (i == 0 || c > widest) widest = c;
    }
    Push_RFont();
    return widest / 8 * 8 + 33;   // whole 8-pixel character cells plus the field's frame
}

// ---- Indent levels ------------------------------------------------------------------------------

void Reset_Indent_Levels(void) {
    indent_base = 10.0;
    indent_step = 20.0;
}
void Set_Indent_Base(double base) { indent_base = base; }
void Set_Indent_Step(double step) { indent_step = step; }
int Indent_Level_X(int level) { return static_cast<int>(level * indent_step + indent_base); }

void Init_Level_Colours(void) {
    light[0] = BLACK_CI;
    light[1] = Nearest_Color_Index(132, 97, 66);
    light[2] = Nearest_Color_Index(64, 128, 192);
    dark[0] = BLACK_CI;
    dark[1] = Nearest_Color_Index(100, 72, 49);
    dark[2] = Nearest_Color_Index(0, 0, 150);
}

void Set_Level_Colour(int index, int colour) {
    if (light[0] == -1) Init_Level_Colours();
    light[index >= 3 ? 2 : index < 0 ? 0 : index] = colour;
}

void Set_Level_Colour_Dark(int index, int colour) {
    if (dark[0] == -1) Init_Level_Colours();
    dark[index >= 3 ? 2 : index < 0 ? 0 : index] = colour;
}

static int level_entry(double x) {
    if (x >= indent_base + 2 * indent_step) return 2;
    if (x >= indent_base + indent_step) return 1;
    return 0;
}

int Level_Colour(int x) {
    if (light[0] == -1 || dark[0] == -1) Init_Level_Colours();
    return light[level_entry(x)];
}

int Level_Colour_Dark(int x) {
    if (light[0] == -1 || dark[0] == -1) Init_Level_Colours();
    return dark[level_entry(x)];
}

// ---- Polygon --------------------------------------------------------------------------------------

void Set_Widget_Polygon(int n, const int *xs, const int *ys) {
    st.poly_x.clear();
    st.poly_y.clear();
    if (n < 1 || !xs || !ys) return;
    st.poly_x.assign(xs, xs + n);
    st.poly_y.assign(ys, ys + n);
}

int Widget_Polygon(const int **xs, const int **ys) {
    if (xs) *xs = st.poly_x.data();
    if (ys) *ys = st.poly_y.data();
    return static_cast<int>(st.poly_x.size());
}

// Drawn by the area at every redraw with the item's corners on the screen: the stored points are
// content pixels relative to (0, 0), so the polygon follows the item when the area scrolls.
void Draw_Widget_Polygon(int x1, int y1, int x2, int y2, void * /*data*/) {
    const int n = static_cast<int>(st.poly_x.size());
    pxFgc(st.fill);
    if (n > 0) {
        std::vector<int> xs(st.poly_x), ys(st.poly_y);
        for (int i = 0; i < n; ++i) {
            xs[i] += x1;
            ys[i] += y1;
        }
        pxFill(n, xs.data(), ys.data());
    }
    pxLine(x1, y1, x2, y2);
}

// ---- Area registry ------------------------------------------------------------------------------

int Widget_Hover_Register_Area(int escape, int area, int x1, int y1, int x2, int y2, int *dx,
                               int *dy) {
    if (area_count >= WIDGET_MAX_AREAS) return 1;
    if (area_count == 0) {
        Define_Call_Allways_Function(Widget_Hover_Handler);
        Activate_Call_Allways_Function(1);
        st.hover_on = 1;
    }
    areas[area_count++] = WidgetAreaRecord{escape, area, x1, y1, x2, y2, dx, dy};
    return 0;
}

int Widget_Hover_Unregister_Area(void) {
    if (area_count > 0) {
        --area_count;
        // The displacement lives in the dialog that registered the area and ends with it: the
        // kit's state must not keep pointing there once the record is gone.
        const WidgetAreaRecord &gone = areas[area_count];
        if (st.dx == gone.dx) st.dx = nullptr;
        if (st.dy == gone.dy) st.dy = nullptr;
    }
    if (area_count == 0) {
        Activate_Call_Allways_Function(0);
        st.hover_on = 0;
    }
    return area_count;
}

void Widget_Hover_Enable(int flag) { Activate_Call_Allways_Function(flag && area_count > 0 ? 1 : 0); }
int Widget_Hover_On(void) { return st.hover_on; }
int Widget_Area_Count(void) { return area_count; }
const WidgetAreaRecord *Widget_Area_Record(int index) {
    return index >= 0 && index < area_count ? &areas[index] : nullptr;
}

// ---- Value registries ---------------------------------------------------------------------------

// Appends an entry to level li; beyond the counted entries it goes to the spare slot uncounted.
template <class E>
static E *append(Registry<E> &r, int li, const E &e) {
    if (r.total >= WIDGET_REGISTRY_COUNTED) {
        r.entry[WIDGET_REGISTRY_COUNTED] = e;
        return &r.entry[WIDGET_REGISTRY_COUNTED];
    }
    r.entry[r.total] = e;
    ++r.total;
    ++r.count[li];
    return &r.entry[r.total - 1];
}

double *Register_Int_As_Double(int *target) {
    static IntEntry spare;   // no dialog open: the field edits a double nobody writes back
    const int li = Level_Index();
    if (!target) {
        spare = IntEntry{nullptr, 0.0};
        return &spare.value;
    }
    if (li < 0) {
        spare = IntEntry{target, static_cast<double>(*target)};
        return &spare.value;
    }
    for (int i = ints.First(li); i < ints.total; ++i)
        if (ints.entry[i].target == target) {
            // A page rebuilt on every pass binds the same double again; the int follows the edit.
            *target = Near_Int(ints.entry[i].value);
            return &ints.entry[i].value;
        }
    return &append(ints, li, IntEntry{target, static_cast<double>(*target)})->value;
}

void Set_Registered_Int(int *target, int value) {
    for (int i = 0; i < ints.total; ++i)
        if (ints.entry[i].target == target) {
            *target = value;
            ints.entry[i].value = value;
            return;
        }
}

int Registered_Int_Value(int *target) {
    for (int i = 0; i < ints.total; ++i)
        if (ints.entry[i].target == target) return *target;
    return WIDGET_NO_INT;
}

int Register_Float_Range(double *value, double min, double max) {
    const int li = Level_Index();
    if (li < 0 || !value) return 1;
    for (int i = ranges.First(li); i < ranges.total; ++i)
        if (ranges.entry[i].value == value) return 0;
    if (ranges.total >= WIDGET_REGISTRY_COUNTED) return 1;
    append(ranges, li, RangeEntry{value, min, max});
    return 0;
}

void Clamp_Float_To_Range(double *value) {
    const int li = Level_Index();
    if (li < 0 || !value) return;
    for (int i = ranges.First(li); i < ranges.total; ++i)
        if (ranges.entry[i].value == value) {
            if (*value < ranges.entry[i].min) *value = ranges.entry[i].min;
            if (*value > ranges.entry[i].max) *value = ranges.entry[i].max;
            return;
        }
}

// A value multiplied by its factor must be divided again by the end of its dialog; a registration
// that could not be kept (no dialog, registry full) therefore leaves the value unscaled.
int Register_Scaled_Value(double *value, double factor) {
    const int li = Level_Index();
    if (li < 0 || !value) return 1;
    for (int i = scaled.First(li); i < scaled.total; ++i)
        if (scaled.entry[i].value == value) return 0;
    if (scaled.total >= WIDGET_REGISTRY_COUNTED || factor == 0.0) return 1;
    append(scaled, li, ScaledEntry{value, factor});
    *value *= factor;
    return 0;
}

// Steps 1 and 2 of the write-back for the level index li.
static void write_back(int li) {
    for (int i = scaled.First(li); i < scaled.total; ++i)
        *scaled.entry[i].value /= scaled.entry[i].factor;
    scaled.Release(li);
    for (int i = ints.First(li); i < ints.total; ++i)
        *ints.entry[i].target = Near_Int(ints.entry[i].value);
    if (release_switch) ints.Release(li);
}

static int check_pages(int li) {
    for (int p = 0; p < Widget_Dialog_Page_Count(li); ++p) {
        DialogPage *page = Widget_Dialog_Page(li, p);
        if (page && page->check) {
            const int r = page->check(Widget_Dialog_Row_Table(li, p));
            if (r != 0) return r;
        }
    }
    return 0;
}

int Commit_Register_Values(int level_index) {
    if (level_index < 0 || level_index >= WIDGET_MAX_LEVELS) return 0;
    write_back(level_index);
    return check_pages(level_index);
}

int Check_All_Dialog_Values(void) {
    release_switch = 0;
    const int li = Level_Index();
    if (li < 0) {
        release_switch = 1;
        return 0;
    }
    for (int l = li; l >= 0; --l) {
        write_back(li);
        const int r = check_pages(l);
        if (r != 0) {
            release_switch = 1;
            return r;
        }
    }
    release_switch = 1;
    return 0;
}

void Widget_End_Level_Values(int level_index) {
    if (level_index < 0 || level_index >= WIDGET_MAX_LEVELS) return;
    write_back(level_index);
    ranges.Release(level_index);
}

// ---- Record defaults ----------------------------------------------------------------------------

DialogSpec *Init_Dialog_Spec(DialogSpec *layout) {
    if (!layout) return layout;
    layout->type = 0;
    layout->sheet_number = 40;
    layout->title[0] = '\0';
    layout->height = 150;
    layout->width = 200;
    layout->top = layout->bottom = layout->left = layout->right = 8;
    layout->bar_height = 0;
    layout->tab_width = 0;
    layout->bar_bitmap[0] = '\0';
    layout->help_key[0] = '\0';
    layout->info = nullptr;
    layout->frame = nullptr;
    layout->event = nullptr;
    layout->confirm_check = nullptr;
    layout->cancel_check = nullptr;
    layout->page_change_check = nullptr;
    layout->pass = nullptr;
    layout->end = nullptr;
    layout->last_page = -1;
    layout->preset_event = -1;
    return layout;
}

void Init_Dialog_Pages(int count, DialogPage *pages) {
    if (!pages) return;
    for (int i = 0; i < count; ++i) {
        DialogPage &p = pages[i];
        p.state = 1;
        p.upper_caption[0] = '\0';
        p.caption[0] = '\0';
        p.caption_colour = -9;
        p.disabled_colour = -6;
        p.x_offset = p.y_offset = -1;
        p.area_width = p.area_height = -1;
        p.hslider = p.vslider = 0;
        p.saved_scroll_x = p.saved_scroll_y = -1;
        p.row_size = 0;
        p.table_width = -1;
        p.table_x = 30;
        p.table_y = 10;
        p.draw_row = nullptr;
        p.table = nullptr;
        p.content = nullptr;
        p.check = nullptr;
    }
}

void Widget_Reset_For_Tests(void) {
    st = State{};
    area_count = 0;
    indent_base = 10.0;
    indent_step = 20.0;
    light[0] = dark[0] = -1;
    ints = Registry<IntEntry>{};
    ranges = Registry<RangeEntry>{};
    scaled = Registry<ScaledEntry>{};
    release_switch = 1;
}
