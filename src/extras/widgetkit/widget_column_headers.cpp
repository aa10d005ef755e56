// Column header lists: the heading of each column of a factor table (a symbol with its index and
// a unit), the rule under the headings and a legend that explains each symbol in words. The list
// keeps the texts and the column positions; the caller lays out its row table with the same x.
#include <algorithm>
#include <cstring>

#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "itools/memory.h"
#include "itools/text_copies.h"
#include "screenkit/sva.h"
#include "zqhost/host.h"

namespace {

int heading_active = 1;   // the headings are never greyed

void Placeholder(ColumnHeader &c, int i) {
    std::memset(&c, 0, sizeof c);
    Str_Copy_Zero_Fill(c.legend, "Welcher Faktor ?", sizeof c.legend - 1);
    Str_Copy_Zero_Fill(c.caption, "???", sizeof c.caption - 1);
    Str_Copy_Zero_Fill(c.unit, "???", sizeof c.unit - 1);
    c.x = 68 * i;
    c.kind = 6;
    c.width = 63;
    c.gap = 5;
}

// n placeholder columns in a block resized from *block (null for n below 1).
ColumnHeader *Placeholders(ColumnHeader *block, int n) {
    if (n < 1) {
        Mem_Free(&block);
        return nullptr;
    }
    block = static_cast<ColumnHeader *>(Mem_Realloc(block, n * static_cast<int>(sizeof(ColumnHeader)), 1));
    for (int i = 0; i < n; ++i) Placeholder(block[i], i);
    return block;
}

int Width_In(const char *text, int font) {
    if (!text || !*text) return 0;
    Pop_RFont(font & ~WIDGET_STYLE_BITS);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

int Centre(int x, const ColumnHeader &c) { return x + c.x + Near_Int(c.width / 2.0); }

void Rule(double x1, double x2, double y) {
    Set_Widget_Colour(BLACK_CI);
    Kit_Line_Mode(1);
    Kit_Line(x1, y, x2, y);
}

}  // namespace

void Init_Column_Header_List(ColumnHeaderList *list, int n) {
    if (!list) return;
    list->setting0 = 0;
    list->origin_x = 0;
    Init_Column_Headers(list, n, &list->columns);
    list->capacity = n > 0 ? n : 0;
}

void Init_Column_Headers(ColumnHeaderList *list, int n, ColumnHeader **array) {
    if (!list || !array) return;
    list->setting1 = 0;
    list->setting2 = 1;
    list->setting3 = 1;
    list->setting4 = 0;
    list->setting5 = 0;
    list->count = 0;
    list->rule_end = -1;
    if (array != &list->columns) {
        list->columns = nullptr;
        list->capacity = 0;
    }
    *array = Placeholders(*array, n);
}

void Clear_Column_Header_List(ColumnHeaderList *list) {
    if (!list) return;
    list->count = 0;
    list->capacity = 0;
    Mem_Free(&list->columns);
}

int Column_Header_List_End(const ColumnHeaderList *list) {
    if (!list) return 0;
    int end = list->origin_x + 8;
    for (int i = 0; i < list->count; ++i) end += list->columns[i].width + list->columns[i].gap;
    return end;
}

// A list holds the columns it was initialised for: a further column is refused (null).
ColumnHeader *Add_Column_Header(ColumnHeaderList *list, const char *legend, const char *caption,
                                const char *index, const char *unit, int kind, int width, int gap) {
    if (!list || !list->columns || list->count >= list->capacity) return nullptr;
    ColumnHeader &c = list->columns[list->count];
    Str_Copy_Zero_Fill(c.legend, legend ? legend : "", sizeof c.legend - 1);
    Str_Copy_Zero_Fill(c.caption, caption ? caption : "", sizeof c.caption - 1);
    Str_Copy_Zero_Fill(c.index, index ? index : "", sizeof c.index - 1);
    Str_Copy_Zero_Fill(c.unit, unit ? unit : "", sizeof c.unit - 1);
    c.x = Column_Header_List_End(list);
    c.kind = kind;
    c.width = width;
    c.gap = gap;
    ++list->count;
    return &c;
}

void Draw_Column_Headings(int x, int y, int /*unused*/, int n, const ColumnHeader *columns) {
    if (!columns || n < 1) return;
    const int bold = WIDGET_FONT | WIDGET_BOLD;
    Set_Widget_Font(bold);
    Set_Widget_Colour(BLACK_CI);
    for (int j = 0; j < n && Widget_Area() >= 0; ++j) {
        const ColumnHeader &c = columns[j];
        const int cx = Centre(x, c);
        if (c.index[0]) {
            Put_Label_Index_Aligned(cx, y - 31, c.caption, c.index, 2, 4, &heading_active);
        } else {
            const int w = Width_In(c.caption, bold);
            const int o = w >= 1 ? Near_Int((w + 5) / 2.0) : 1;
            Add_Text_to_SVA(Widget_Area(), cx - o, y - 31, c.caption, bold, Widget_Colour(), 0);
        }
    }
    Set_Widget_Font(WIDGET_FONT);
    Set_Widget_Colour(Nearest_RGB_Color(160, 160, 164));
    for (int j = 0; j < n && Widget_Area() >= 0; ++j) {
        const ColumnHeader &c = columns[j];
        const int w = Width_In(c.unit, WIDGET_FONT);
        const int o = w >= 1 ? Near_Int((w + 3) / 2.0) : 0;
        Add_Text_to_SVA(Widget_Area(), Centre(x, c) - o, y - 15, c.unit, WIDGET_FONT, Widget_Colour(), 0);
    }
    const ColumnHeader &last = columns[n - 1];
    Rule(x, x + last.x + last.width + last.gap, y - 9);
}

void Draw_Column_Header_List(int x, int y, const ColumnHeaderList *list) {
    if (!list) return;
    const int kept_colour = Widget_Colour(), kept_font = Widget_Font();
    if (list->count < 1 || !list->columns) {
        Rule(x, x + list->origin_x + 8, y - 9);
    } else {
        bool units = false;
        for (int j = 0; j < list->count; ++j) units = units || list->columns[j].unit[0];
        const int caption_y = units ? y - 31 : y - 16;
        Set_Widget_Font(WIDGET_FONT | WIDGET_BOLD);
        Set_Widget_Colour(BLACK_CI);
        for (int j = 0; j < list->count && Widget_Area() >= 0; ++j) {
            const ColumnHeader &c = list->columns[j];
            const int cx = Centre(x, c) - 4;
            if (c.index[0]) Put_Label_Index_Aligned(cx, caption_y, c.caption, c.index, 2, 4, &heading_active);
            else Put_Label_Centred(cx, caption_y, c.caption, &heading_active);
        }
        if (units) {
            Set_Widget_Font(WIDGET_FONT);
            Set_Widget_Colour(Nearest_RGB_Color(160, 160, 164));
            for (int j = 0; j < list->count && Widget_Area() >= 0; ++j) {
                const ColumnHeader &c = list->columns[j];
                const int w = Width_In(c.unit, WIDGET_FONT);
                const int o = w >= 1 ? Near_Int((w + 3) / 2.0) : 0;
                Add_Text_to_SVA(Widget_Area(), Centre(x, c) - 4 - o, y - 15, c.unit, WIDGET_FONT,
                                Widget_Colour(), 0);
            }
        }
        const int end = std::max(Column_Header_List_End(list), list->rule_end > 0 ? list->rule_end : 0);
        Rule(x, x + end, y - 9);
    }
    Set_Widget_Colour(kept_colour);
    Set_Widget_Font(kept_font);
}

int Draw_Column_Legend(int x, int y, int n, const ColumnHeader *columns) {
    Set_Widget_Colour(Nearest_RGB_Color(128, 128, 128));
    Set_Widget_Font(WIDGET_FONT);
    if (n <= 0 || !columns) return 0;
    // The explanations line up right of the widest symbol: 8 pixels a caption character, 6 an
    // index character.
    int e = 50;
    for (int j = 0; j < n; ++j) {
        const ColumnHeader &c = columns[j];
        if (!c.legend[0]) continue;
        e = std::max(e, 8 * static_cast<int>(std::strlen(c.caption)) +
                            6 * static_cast<int>(std::strlen(c.index)) + 5);
    }
    int last = 0;
    for (int j = 0; j < n; ++j) {
        const ColumnHeader &c = columns[j];
        if (!c.legend[0]) continue;
        if (Widget_Area() >= 0) {
            if (c.index[0]) Put_Label_Index(x, y, c.caption, c.index, &heading_active);
            else Put_Label(x, y, c.caption, 1);
            last = Put_Label(x + e, y, c.legend, 1);
        }
        y += 18;
    }
    return last;
}
