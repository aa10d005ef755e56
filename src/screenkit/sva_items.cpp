// Scrollable view areas: the slot table, definition and release of areas, their settings, and the
// adders of the item kinds with the content extent each item claims.
#include <cstdio>
#include <cstring>
#include <string>

#include "itools/tracked_alloc.h"
#include "screenkit/screen_utils.h"
#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"
#include "zqhost/host.h"

namespace {

const char kSource[] = "sva_items.cpp";

ScrollViewArea slots[SVA_MAX_AREAS];
bool slots_ready = false;

// The short keys are switched by user settings read once per run; the default background too.
SvaShortKeys short_keys{0, 0, 0, 0};
bool short_keys_read = false;
int default_background = -1;
int reserve_background = -1;

void Prepare_Slots() {
    if (slots_ready) return;
    for (ScrollViewArea &s : slots) {
        s = ScrollViewArea{};
        s.handle = -1;
    }
    slots_ready = true;
}

int Read_Switch(const char *key) {
    char buffer[21] = {0};
    int value = 0;
    if (!KVEGetUserString(key, buffer, 21)) return 0;
    buffer[20] = 0;
    if (std::sscanf(buffer, "%d", &value) != 1) return 0;
    return value;
}

int Free_Slot() {
    Prepare_Slots();
    for (int i = 0; i < SVA_MAX_AREAS; ++i)
        if (slots[i].handle == -1) return i;
    std::printf("maximale Anzahl Scrollable_View_Areas erreicht\n");
    return -1;
}

void Fresh_Slot(ScrollViewArea &s, int background) {
    s = ScrollViewArea{};
    s.background = background;
    s.frame = 1;
    s.handle = -1;
}

// Creates the host area and its sliders for a slot whose rectangle is set.
void Create_Host_Area(int area, ScrollViewArea &s, int hslider, int vslider) {
    s.handle = Add_Scrollable_Area_to_PS(s.x1, s.y1, s.x2, s.y2, 1, 0, 10, 10, SVA_Area_Callback, &s, 1);
    // The buttons of a dialog's view are stops of the keys; a page's are not.
    s.tab_buttons = Prop_Sheet_Is_Dialog();
    s.vslider = 0;
    s.hslider = 0;
    if (vslider) {
        s.vslider = Add_VSlider_to_Scrollable_Area(s.handle, 5, 10, -1, 0);
        Set_VSlider_Speed(s.vslider, 0.1);
    }
    if (hslider) {
        s.hslider = Add_HSlider_to_Scrollable_Area(s.handle, 5, 10, -1, 0);
        Set_HSlider_Speed(s.hslider, 0.1);
    }
    (void)area;
}

void Set_Rectangle(ScrollViewArea &s, int x1, int y1, int x2, int y2, int hslider, int vslider) {
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = vslider ? x2 - SVA_SLIDER_WIDTH : x2;
    s.y2 = hslider ? y2 - SVA_SLIDER_WIDTH : y2;
}

}  // namespace

void SVA_Free_Item(SvaItem *it) {
    switch (it->kind) {
        case SVA_TEXT: case SVA_BITMAP: case SVA_ROTATED_TEXT: case SVA_CHECK: case SVA_RADIO:
        case SVA_TEXT_BUTTON: case SVA_HOT_AREA: case SVA_DROP_DOWN: case SVA_FLOAT: case SVA_SPRITE:
            Tracked_Free(kSource, __LINE__, "null", it->text);
            break;
        case SVA_EDITOR:
            if (it->data2.editor) {
                Tracked_Free(kSource, __LINE__, "null", it->data2.editor->lines);
                Tracked_Free(kSource, __LINE__, "null", it->data2.editor);
            }
            break;
        default: break;  // kind 15 and 19 texts are the caller's buffers
    }
    Tracked_Free(kSource, __LINE__, "null", it->text2);
    Tracked_Free(kSource, __LINE__, "null", it);
}

namespace {

void Raise_Extent(ScrollViewArea &s, int w, int h) {
    if (s.content_w < w) s.content_w = w;
    if (s.content_h < h) s.content_h = h;
}

int Max(int a, int b) { return a > b ? a : b; }

// A copy of an item's text. Memory refused ends the session with its note (Memory_Exhausted), the
// block `held` given back first: a sheet that went on without the item or with its old text would
// show a field, a label or a result that is not there, or a value that is no longer the one
// computed, and the user would not know.
char *Text_Copy(const char *text, void *held = nullptr) {
    char *copy = Tracked_Strdup(kSource, __LINE__, "null", text);
    if (!copy) {
        Tracked_Free(kSource, __LINE__, "null", held);
        Memory_Exhausted();
    }
    return copy;
}

// A new item with its copied texts; memory refused ends the session (Text_Copy).
SvaItem *New_Item(int kind, const char *text = nullptr, const char *text2 = nullptr) {
    char *copy = text ? Text_Copy(text) : nullptr;
    char *copy2 = text2 ? Text_Copy(text2, copy) : nullptr;
    SvaItem *it = static_cast<SvaItem *>(Tracked_Calloc(kSource, __LINE__, "null", 1, sizeof(SvaItem)));
    if (!it) {
        Tracked_Free(kSource, __LINE__, "null", copy);
        Tracked_Free(kSource, __LINE__, "null", copy2);
        Memory_Exhausted();
    }
    it->kind = kind;
    it->text = copy;
    it->text2 = copy2;
    return it;
}

void Append(ScrollViewArea &s, SvaItem *it) {
    it->next = nullptr;
    it->result = s.marking_results;
    if (s.last)
        s.last->next = it;
    else
        s.first = it;
    s.last = it;
}

SvaItem *Last_Of_Kind(int area, int kind1, int kind2 = 0) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !s->last) return nullptr;
    if (s->last->kind == kind1 || (kind2 && s->last->kind == kind2)) return s->last;
    return nullptr;
}

// Field fonts: 0x10000 becomes the bold flag; 0x1000 selects the proportional face for the
// replacement text only, so it is stripped from the field's own font.
void Field_Font(int font, int &plain, int &bold) {
    bold = (font & SVA_BOLD) ? 1 : 0;
    plain = font & ~(SVA_BOLD | SVA_PALE35 | SVA_PALE10 | 0x1000);
}

// Label fonts of buttons and rotated texts: only the bold bit counts as style.
void Label_Font(int font, int &plain, int &bold) {
    bold = (font & SVA_BOLD) ? 1 : 0;
    plain = font & ~(SVA_BOLD | SVA_PALE35 | SVA_PALE10);
}

}  // namespace

FieldActivityTable Field_States;
ScreenColors Screen_Colors;

void Reset_Field_States(void) {
    for (int &e : Field_States.entry) e = 0;
    Field_States.cursor = -1;
}

// ---- Text measurement -------------------------------------------------------------------------

int Text_Width(const char *text) {
    if (!text) return 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxQTxX(text, static_cast<int>(std::strlen(text)), &x1, &y1, &x2, &y2);
    return x2 - x1;
}

int Text_Width_in_Font(const char *text, int font) {
    Pop_RFont(font);
    const int w = Text_Width(text);
    Push_RFont();
    return w;
}

// ---- Slots ------------------------------------------------------------------------------------

ScrollViewArea *SVA_Slot(int area) {
    Prepare_Slots();
    if (area < 0 || area >= SVA_MAX_AREAS) return nullptr;
    ScrollViewArea *s = &slots[area];
    return s->handle == -1 ? nullptr : s;
}

int SVA_Number(const ScrollViewArea *slot) {
    if (!slot || slot < slots || slot >= slots + SVA_MAX_AREAS) return -1;
    return static_cast<int>(slot - slots);
}

SvaShortKeys SVA_Short_Keys(void) { return short_keys; }

int Define_Scrollable_View_Area(int x1, int y1, int x2, int y2, int hslider, int vslider) {
    if (!short_keys_read) {
        short_keys.brk = Read_Switch("UseSheetBreakShortKey");
        short_keys.ok = Read_Switch("UseSheetOkShortKey");
        short_keys.help = Read_Switch("UseSheetHelpShortKey");
        short_keys.jump = Read_Switch("UseSheetJumpShortKey");
        short_keys_read = true;
    }
    // The colour index is asked at each definition: a screen made anew has a palette of its own.
    default_background = Nearest_Color_Index(255, 251, 240);
    const int area = Free_Slot();
    if (area < 0) return -1;
    ScrollViewArea &s = slots[area];
    Fresh_Slot(s, default_background);
    Set_Rectangle(s, x1, y1, x2, y2, hslider, vslider);
    s.activity = 1;
    Create_Host_Area(area, s, hslider, vslider);
    return area;
}

int Reserve_SVA_Slot(void) {
    reserve_background = Nearest_Color_Index(255, 251, 240);
    const int area = Free_Slot();
    if (area < 0) return -1;
    ScrollViewArea &s = slots[area];
    Fresh_Slot(s, reserve_background);
    s.activity = 0;
    s.handle = SVA_RESERVED;
    return area;
}

void Attach_SVA_Slot(int area, int x1, int y1, int x2, int y2, int hslider, int vslider) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || s->handle != SVA_RESERVED) return;
    Set_Rectangle(*s, x1, y1, x2, y2, hslider, vslider);
    s->activity = 1;
    Create_Host_Area(area, *s, hslider, vslider);
}

void Free_SVA_Items(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    for (SvaItem *it = s->first; it;) {
        SvaItem *next = it->next;
        SVA_Free_Item(it);
        it = next;
    }
    s->first = s->last = nullptr;
    SVA_Free_Bands(*s);
    s->content_w = s->content_h = 0;
    s->marking_results = 0;
    s->results_stale = 0;
}

void Clear_SVA(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    if (s->activity && s->handle != SVA_RESERVED) Inquire_Scrollable_Area_PS(s->handle, &s->scroll_x, &s->scroll_y);
    Free_SVA_Items(area);
}

void Undefine_SVA(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    Clear_SVA(area);
    s->handle = -1;
}

void Undefine_All_SVAs(void) {
    for (int i = 0; i < SVA_MAX_AREAS; ++i) Clear_SVA(i);
    for (ScrollViewArea &s : slots) s.handle = -1;
}

void Set_SVA_Background(int area, int colour) {
    if (ScrollViewArea *s = SVA_Slot(area)) s->background = colour;
}

int SVA_Background(int area) {
    const ScrollViewArea *s = SVA_Slot(area);
    return s ? s->background : -1;
}

void Set_SVA_Frameflag(int area, int flag) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    s->frame = flag;
    if (s->handle != SVA_RESERVED) Set_Scrollable_Area_PS_Frameflag(s->handle, flag);
}

void Set_SVA_Activity(int area, int state) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || s->activity == state) return;
    s->activity = state;
    if (s->vslider) Change_Activity_PS(s->vslider, state);
    if (s->hslider) Change_Activity_PS(s->hslider, state);
    if (s->handle != SVA_RESERVED) Change_Activity_PS(s->handle, state);
}

void Set_SVA_Break_Key(int area, int value, int *target) {
    if (ScrollViewArea *s = SVA_Slot(area)) {
        s->esc_value = value;
        s->esc_target = target;
    }
}

void Set_SVA_Ok_Key(int area, int value, int *target) {
    if (ScrollViewArea *s = SVA_Slot(area)) {
        s->enter_value = value;
        s->enter_target = target;
    }
}

void Set_SVA_Help_Key(int area, int value, int *target) {
    if (ScrollViewArea *s = SVA_Slot(area)) {
        s->f1_value = value;
        s->f1_target = target;
    }
}

void Set_SVA_Hover_Key_End(int area, int flag) {
    if (ScrollViewArea *s = SVA_Slot(area)) s->hover_on_key = flag;
}

void Set_SVA_Hover_Right_End(int area, int flag) {
    if (ScrollViewArea *s = SVA_Slot(area)) s->hover_on_right = flag;
}

void Set_SVA_Hover_Stop_Flag(int area, int *flag) {
    if (ScrollViewArea *s = SVA_Slot(area)) s->hover_stop = flag;
}

void Set_SVA_Hover_Rect(int area, int x1, int y1, int x2, int y2) {
    if (ScrollViewArea *s = SVA_Slot(area)) {
        s->hover_rect_on = 1;
        s->hx1 = x1;
        s->hy1 = y1;
        s->hx2 = x2;
        s->hy2 = y2;
    }
}

// ---- Adders -----------------------------------------------------------------------------------

void Add_Text_to_SVA(int area, int x, int y, const char *text, int font, int colour, int align) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !text) return;
    SvaItem *it = New_Item(SVA_TEXT, text);
    it->x2 = (font & SVA_PALE35) ? 2 : (font & SVA_PALE10) ? 3 : (font & SVA_BOLD) ? 1 : 0;
    it->font = font & ~(SVA_BOLD | SVA_PALE35 | SVA_PALE10);
    const int w = Text_Width_in_Font(text, it->font);
    it->x1 = align == 1 ? x - w : x;
    it->y1 = y;
    it->colour = colour;
    Append(*s, it);
    Raise_Extent(*s, it->x1 + w + 10, y + 10);
}

void Add_Rotated_Text_to_SVA(int area, int x, int y, const char *text, int font, int colour,
                             int angle) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !text) return;
    SvaItem *it = New_Item(SVA_ROTATED_TEXT, text);
    Label_Font(font, it->font, it->x2);
    it->x1 = x;
    it->y1 = y;
    it->colour = colour;
    it->y2 = angle == 90 ? 0x100 : angle == 180 ? 0x200 : angle == 270 ? 0x400 : 0;
    Append(*s, it);
    const int w = Text_Width_in_Font(text, it->font);
    if (angle == 90 || angle == 180)
        Raise_Extent(*s, x + 10, y + 10);
    else if (angle == 270)
        Raise_Extent(*s, x + 10, y + w + 10);
    else
        Raise_Extent(*s, x + w + 10, y + 10);
}

namespace {

// Items of a rectangle: lines, bitmaps, images, masks and caller-drawn rectangles.
SvaItem *Add_Box(ScrollViewArea &s, SvaItem *it, int x1, int y1, int x2, int y2, int margin) {
    it->x1 = x1;
    it->y1 = y1;
    it->x2 = x2;
    it->y2 = y2;
    Append(s, it);
    Raise_Extent(s, Max(x1, x2) + margin, Max(y1, y2) + margin);
    return it;
}

}  // namespace

void Add_Line_to_SVA(int area, int x1, int y1, int x2, int y2, int colour) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *it = New_Item(SVA_LINE);
    it->colour = colour;
    Add_Box(*s, it, x1, y1, x2, y2, 10);
}

void Add_Bitmap_to_SVA(int area, const char *file, int x1, int y1, int x2, int y2, int transparent) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !file) return;
    SvaItem *it = New_Item(SVA_BITMAP, file);
    it->colour = transparent;
    Add_Box(*s, it, x1, y1, x2, y2, 10);
}

void Fix_SVA_Bitmap(int area) {
    if (SvaItem *it = Last_Of_Kind(area, SVA_BITMAP)) it->aux = 1;
}

void Add_Image_to_SVA(int area, const void *image, int x1, int y1, int x2, int y2, int colour) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *it = New_Item(SVA_IMAGE);
    it->colour = colour;
    it->data2.image = image;
    Add_Box(*s, it, x1, y1, x2, y2, 10);
}

void Add_DIB_to_SVA(int area, int x, int y, const SvaDibMask *record, int colour) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !record) return;
    SvaItem *it = New_Item(SVA_DIB);
    it->colour = colour;
    it->data = const_cast<SvaDibMask *>(record);
    Add_Box(*s, it, x, y, x + record->width - 1, y + record->height - 1, 10);
}

void Add_Draw_Callback_to_SVA(int area, int x1, int y1, int x2, int y2, void *data,
                              SvaDrawFunction fn) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *it = New_Item(SVA_DRAW);
    it->data = data;
    it->draw = fn;
    Add_Box(*s, it, x1, y1, x2, y2, 10);
}

void Add_Filled_Rect_to_SVA(int area, int x1, int y1, int x2, int y2, int colour) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *it = New_Item(SVA_FILLED_RECT);
    it->colour = colour;
    Add_Box(*s, it, x1, y1, x2, y2, 0);
}

namespace {

void Add_Button(int area, int kind, int x, int y, const char *label, int font, int colour,
                int value, int *variable, int *active) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *it = New_Item(kind, label);
    Label_Font(font, it->font, it->x2);
    it->x1 = x;
    it->y1 = y;
    it->colour = colour;
    it->aux = value;
    it->variable = variable;
    it->active = active;
    Append(*s, it);
    Raise_Extent(*s, x + (label ? Text_Width_in_Font(label, it->font) : 0) + 10, y + 10);
}

}  // namespace

void Add_Check_Button_to_SVA(int area, int x, int y, const char *label, int font, int colour,
                             int *variable, int *active) {
    Add_Button(area, SVA_CHECK, x, y, label, font, colour, 0, variable, active);
}

void Add_Radio_Button_to_SVA(int area, int x, int y, const char *label, int font, int colour,
                             int value, int *variable, int *active) {
    Add_Button(area, SVA_RADIO, x, y, label, font, colour, value, variable, active);
}

void Set_Button_Images_of_SVA(int area, const void *image_on, const void *image_off) {
    if (SvaItem *it = Last_Of_Kind(area, SVA_CHECK, SVA_RADIO)) {
        it->data = const_cast<void *>(image_on);
        it->data2.image = image_off;
    }
}

void Add_Text_Button_to_SVA(int area, int x, int y, const char *text, int font, int colour,
                            int align, int highlight, int value, int *target) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !text) return;
    SvaItem *it = New_Item(SVA_TEXT_BUTTON, text);
    Label_Font(font, it->font, it->x2);
    const int w = Text_Width_in_Font(text, it->font);
    it->x1 = align == 1 ? x - w : x;
    it->y1 = y;
    it->colour = colour;
    it->aux2 = highlight;
    it->data2.stored = value;
    it->target = target;
    Append(*s, it);
    Raise_Extent(*s, it->x1 + w + 10, y + 10);
}

void Add_Hot_Area_to_SVA(int area, int x1, int y1, int x2, int y2, int value, int *target) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *it = New_Item(SVA_HOT_AREA);
    it->x1 = x1;
    it->y1 = y1;
    it->x2 = x2;
    it->y2 = y2;
    it->data2.stored = value;
    it->target = target;
    Append(*s, it);
    Raise_Extent(*s, x2 + 10, y1 + 10);  // the right edge counts, the bottom edge does not
}

void Set_Hot_Area_Style_of_SVA(int area, int cursor) {
    if (SvaItem *it = Last_Of_Kind(area, SVA_HOT_AREA)) it->aux = cursor;
}

void Set_Hot_Area_Tooltip_of_SVA(int area, const char *text, int, int, int) {
    SvaItem *it = Last_Of_Kind(area, SVA_HOT_AREA);
    if (!it || !text) return;
    char *copy = Text_Copy(text);
    Tracked_Free(kSource, __LINE__, "null", it->text);
    it->text = copy;
}

void Add_Float_to_SVA(int area, int x, int y, double *value, const char *format, int font,
                      int colour, int *active) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !value || !format) return;
    SvaItem *it = New_Item(SVA_FLOAT, format);
    Field_Font(font, it->font, it->x2);
    it->x1 = x;
    it->y1 = y;
    it->colour = colour;
    it->value = value;
    it->active = active;
    char shown[512];
    it->aux = std::snprintf(shown, sizeof shown, format, 0.0);
    if (it->aux < 0) it->aux = 0;
    Append(*s, it);
    Raise_Extent(*s, x + Text_Width_in_Font(SVA_Float_Text(it, shown, sizeof shown), it->font) + 10,
                 y + 10);
}

void Set_Float_Limits_of_SVA(int area, double min, double max, int flags, const char *name) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !s->last || s->last->kind != SVA_FLOAT) return;
    SvaItem *it = s->last;
    it->limits = 1;
    it->limit_flags = flags;
    it->limit_min = min;
    it->limit_max = max;
    std::snprintf(it->limit_name, sizeof it->limit_name, "%s", name ? name : "");
}

void Mark_SVA_Result_Items(int area, int on) {
    if (ScrollViewArea *s = SVA_Slot(area)) s->marking_results = on ? 1 : 0;
}

int SVA_Results_Stale(int area) {
    const ScrollViewArea *s = SVA_Slot(area);
    return s && s->results_stale ? 1 : 0;
}

void Add_Text_Field_to_SVA(int area, int x, int y, char *buffer, int font, int colour, int *active) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !buffer) return;
    SvaItem *it = New_Item(SVA_TEXT_FIELD);
    Field_Font(font, it->font, it->x2);
    it->x1 = x;
    it->y1 = y;
    it->colour = colour;
    it->text = buffer;
    // The in-place edit works on a 512-byte scratch: a longer buffer is edited in its first 511
    // characters and the rest stays as it is.
    const size_t len = std::strlen(buffer);
    it->aux = static_cast<int>(len > SVA_TEXT_FIELD_MAX ? SVA_TEXT_FIELD_MAX : len);
    it->y2 = it->aux;
    it->active = active;
    Append(*s, it);
    Raise_Extent(*s, x + Text_Width_in_Font(buffer, it->font) + 10, y + 10);
}

void Set_Text_Field_Width_of_SVA(int area, int chars) {
    if (SvaItem *it = Last_Of_Kind(area, SVA_TEXT_FIELD)) it->y2 = chars < it->aux ? chars : it->aux;
}

void Add_Choice_to_SVA(int area, int x, int y, const SvaChoiceEntry *entries, int font, int width,
                       int count, int *index, int *active) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !entries || !index) return;
    SvaItem *it = New_Item(SVA_CHOICE);
    Label_Font(font, it->font, it->x2);
    it->x1 = x;
    it->y1 = y;
    Pop_RFont(0);
    it->aux = width * (RFONT_SPACE + RFONT_WIDTH);
    Push_RFont();
    it->aux2 = count < 0 ? 0 : count;
    // An index outside the list stays as the caller stored it: it is shown as an empty entry and
    // changes only when the user chooses one.
    it->variable = index;
    it->entries = entries;
    it->active = active;
    Append(*s, it);
    Raise_Extent(*s, x + it->aux + 10, y + 10);
}

void Add_Drop_Down_to_SVA(int area, int x, int y, const char *file, int image_w, int image_h,
                          int count, int aux, int *index, int *active) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !file || !index) return;
    SvaItem *it = New_Item(SVA_DROP_DOWN, file);
    it->x1 = x;
    it->y1 = y;
    it->x2 = image_w;
    it->y2 = image_h;
    it->aux2 = count < 0 ? 0 : count;
    it->aux = aux;
    it->variable = index;  // kept as it is when outside the list, as for a choice list
    it->active = active;
    Append(*s, it);
    Raise_Extent(*s, x + image_w + 31, y + image_h + 16);
}

void Set_Item_Unit_of_SVA(int area, const char *text) {
    SvaItem *it = Last_Of_Kind(area, SVA_FLOAT, SVA_TEXT_FIELD);
    if (!it || !text) return;
    char *copy = Text_Copy(text);
    Tracked_Free(kSource, __LINE__, "null", it->text2);
    it->text2 = copy;
}

void Set_Item_Callback_of_SVA(int area, SvaChangeFunction fn) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !s->last) return;
    switch (s->last->kind) {
        case SVA_CHECK: case SVA_RADIO: case SVA_FLOAT: case SVA_CHOICE: case SVA_DROP_DOWN:
            s->last->change = fn;
            break;
        default: break;
    }
}

void Add_Sprite_Button_to_SVA(int area, int x, int y, int w, int h, const char *file, int sprite_y,
                              int transparent, int cursor, const char *tooltip, int value,
                              int *target, int *active) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !file) return;
    SvaItem *it = New_Item(SVA_SPRITE, file, tooltip);
    it->x1 = x;
    it->y1 = y;
    it->x2 = x + w;
    it->y2 = y + h;
    it->aux = sprite_y;
    it->aux2 = transparent;
    it->colour = cursor;
    it->font = value;
    it->variable = target;
    it->active = active;
    Append(*s, it);
    Raise_Extent(*s, Max(x, x + w), Max(y, y + h));
}

void Add_Marker_to_SVA(int area, int key) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *it = New_Item(SVA_MARKER);
    it->aux = key;
    Append(*s, it);
}

void Cut_SVA_at_Marker(int area, int key) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s) return;
    SvaItem *before = nullptr;
    SvaItem *it = s->first;
    while (it && !(it->kind == SVA_MARKER && it->aux == key)) {
        before = it;
        it = it->next;
    }
    if (!it) return;
    if (before)
        before->next = nullptr;
    else
        s->first = nullptr;
    s->last = before;
    while (it) {
        SvaItem *next = it->next;
        SVA_Free_Item(it);
        it = next;
    }
    SVA_Forget_Cut_Bands(*s);
}

void Add_Text_Editor_to_SVA(int area, int x1, int y1, int x2, int y2, char *text, int capacity,
                            int text_colour, int background, int frame, int *active) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || !text) return;
    SvaItem *it = New_Item(SVA_EDITOR);
    SvaTextEditor *ed =
        static_cast<SvaTextEditor *>(Tracked_Calloc(kSource, __LINE__, "null", 1, sizeof(SvaTextEditor)));
    char **lines = static_cast<char **>(Tracked_Calloc(kSource, __LINE__, "null", 50, sizeof(char *)));
    if (!ed || !lines) {  // an editor that cannot be had ends the session, as an item does
        Tracked_Free(kSource, __LINE__, "null", lines);
        Tracked_Free(kSource, __LINE__, "null", ed);
        Tracked_Free(kSource, __LINE__, "null", it);
        Memory_Exhausted();
    }
    ed->line_capacity = 50;
    ed->lines = lines;
    ed->font = 4099;
    ed->capacity = capacity < 0 ? 0 : capacity;
    ed->length = static_cast<int>(std::strlen(text));
    ed->text = text;
    ed->cursor = text;
    ed->sel_start = ed->sel_end = text;
    ed->item = it;
    it->x1 = x1;
    it->y1 = y1;
    it->x2 = x2;
    it->y2 = y2;
    it->text = text;
    it->colour = text_colour;
    it->aux2 = background;
    it->aux = frame;
    it->active = active;
    it->data2.editor = ed;
    Append(*s, it);
    Raise_Extent(*s, x2 + 4, y2 + 4);
}

void Set_Editor_Font_of_SVA(int area, int font) {
    if (SvaItem *it = Last_Of_Kind(area, SVA_EDITOR)) it->data2.editor->font = font;
}
