// Scrollable view areas: rectangles of the top property sheet that show a list of items (texts,
// lines, bitmaps, buttons, number and text fields, choice lists, drop-downs, a text editor) in
// content coordinates of their own, scrolled by the host and edited with mouse and keys.
//
// A page is built as: Define_Scrollable_View_Area once while its sheet exists; per rebuild
// Clear_SVA, the adders, Show_SVA; Edit_SVA for every event the sheet's escape area reports;
// Undefine_SVA before the sheet goes. An area is named by its slot number 0..19; every call with a
// bad number or a free slot does nothing.
#pragma once

#include <cstdint>

// ---- Shared records ---------------------------------------------------------------------------

// One entry of a choice list.
struct SvaChoiceEntry {
    int colour;        // colour index of the entry's text
    const char *text;
};

struct SvaItem;
struct SvaTextEditor;
struct SvaRowBand;

// Caller-drawn rectangle (item kind 4): the rectangle on the screen and the caller's data.
using SvaDrawFunction = void (*)(int x1, int y1, int x2, int y2, void *data);
// Change callback: a number field passes the address of its double, other kinds the new int value.
using SvaChangeFunction = void (*)(intptr_t value);

// Item kinds.
enum SvaKind : int {
    SVA_TEXT = 1, SVA_LINE = 2, SVA_BITMAP = 3, SVA_DRAW = 4, SVA_DIB = 5, SVA_ROTATED_TEXT = 6,
    SVA_CHECK = 7, SVA_RADIO = 8, SVA_TEXT_BUTTON = 9, SVA_FLOAT = 10, SVA_FILLED_RECT = 11,
    SVA_HOT_AREA = 12, SVA_MARKER = 13, SVA_IMAGE = 14, SVA_TEXT_FIELD = 15, SVA_CHOICE = 16,
    SVA_DROP_DOWN = 17, SVA_SPRITE = 18, SVA_EDITOR = 19
};

// Style bits that callers add to a font code.
enum SvaFontBits : int {
    SVA_BOLD = 0x10000,
    SVA_PALE35 = 0x20000,  // pale copy: 35 % text colour over the background
    SVA_PALE10 = 0x40000   // pale copy: 10 % text colour
};

// One item of an area, owned by the area (allocated by its adder, freed with the list).
struct SvaItem {
    int kind;
    int colour;   // text, line or label colour; transparent colour of a bitmap; cursor of a sprite
    int font;     // host font code without style bits; the value of a sprite button
    int aux;      // radio value, number width in characters, field capacity, choice width in
                  // pixels, sprite row, marker key, editor frame flag, hot-area cursor, fixed bitmap
    int x1, y1;   // content coordinates (y of texts and fields is the baseline)
    int x2;       // right edge; image width of a drop-down; style of a text; bold flag
    int y2;       // bottom edge; visible width of a text field; rotation code
    int aux2;     // highlight colour, item count, transparent colour, background colour
    int *variable;        // the caller's int that a button or list changes
    int *active;          // the caller's activity switch (input reacts while *active != 0)
    double *value;        // number of a number field
    char *text;           // own copy (text, format, bitmap file) or the caller's buffer
    char *text2;          // own copy: tooltip, or text shown for an inactive field
    SvaDrawFunction draw;
    SvaChangeFunction change;
    void *data;           // caller's data of kind 4, image of a button's on state, mask of kind 5
    union {
        const void *image;        // image of a button's off state, image of kind 14
        SvaTextEditor *editor;    // kind 19
        intptr_t stored;          // value stored by a text button or hot area
    } data2;
    union {
        int *target;                      // where a text button, hot area stores its value
        const SvaChoiceEntry *entries;    // entry list of a choice list
    };
    SvaItem *next;
    // What a number field admits (Set_Float_Limits_of_SVA): limits set, their flags, bounds and
    // the field's name in the note of a refused entry.
    int limits, limit_flags;
    double limit_min, limit_max;
    char limit_name[48];
    int result;  // drawn from the online results (greyed while they are out of date)
};

// One slot of the area table. Coordinates are pixels of the property sheet.
struct ScrollViewArea {
    int x1, y1, x2, y2;              // view rectangle (less the slider widths)
    int background;                  // colour index
    int frame;                       // sunken frame 2 pixels outside the view
    int content_w, content_h;
    int scroll_x, scroll_y;          // kept while the items are rebuilt
    int handle;                      // host area; -1 free, SVA_RESERVED without a host area
    int vslider, hslider;            // host slider handles, 0 none
    int activity;                    // the host's draw callback draws while it is 1
    int hover_on_key, hover_on_right;
    int *hover_stop;
    int hover_rect_on;
    int hx1, hy1, hx2, hy2;          // hover rectangle in content coordinates
    int esc_value;
    int *esc_target;
    int enter_value;
    int *enter_target;
    int f1_value;
    int *f1_target;
    SvaItem *first, *last;
    int marking_results;   // items added now are results (Mark_SVA_Result_Items)
    int results_stale;     // an edit changed the input since the result items were built
    SvaRowBand *bands;     // long lists whose rows are built as they come into view
    int busy;              // an edit or hover wait walks the items: bands only grow meanwhile
    // An edit chain that stops at a changed value (Set_SVA_Chain_Break): the field it stopped at,
    // by its kind, x and baseline less the scroll origin, while the chain is to go on after it.
    int chain_break;
    int chain_pending;
    int chain_kind, chain_x, chain_view_y;
    int chain_back;        // the chain goes on backwards (Shift+Tab), to the fields before it
    // The buttons of the area (text, picture and hot-area buttons) are stops of the chain as well:
    // an area of a dialog (Prop_Sheet_Is_Dialog when the area was made).
    int tab_buttons;
    // The stop the keys were at last (clicked, or reached by the chain), by its kind and place in
    // the content: Tab while the area has the sheet's focus goes on from there.
    int focus_set, focus_kind, focus_x, focus_y;
    // The landmark of the view (Note_SVA_View_Anchor): a text of the page and where it stood.
    int anchor_set;
    char anchor_text[64];
    int anchor_x, anchor_font, anchor_y, anchor_scroll_y;
};

constexpr int SVA_MAX_AREAS = 20;
constexpr int SVA_RESERVED = 9999;   // handle of a slot reserved without a host area
constexpr int SVA_SLIDER_WIDTH = 17; // the host's slider takes this much of the asked rectangle

// Activity switches of the input items of the sheets: one entry per item, taken in turn.
struct FieldActivityTable {
    int entry[1000];
    int cursor;   // last entry taken; -1 after Reset_Field_States
};
extern FieldActivityTable Field_States;
void Reset_Field_States(void);

// ---- Screen colours ---------------------------------------------------------------------------

// Program-wide colour indexes and font codes, filled once by Init_Screen_Colors.
struct ScreenColors {
    int black, white, grey130, env_m21, env_m1, grey192, brown, blue, brown2, red, green, orange,
        dark_red170, dark_red177, pale_blue, light_blue, light_green, mid_green, pale_green,
        green_grey, pale_peach, pink, pale_pink, light_red, pale_yellow, khaki, grey224, grey180,
        grey233, lavender_grey, light_orange, grey160;
    int on, off;                         // values stored in FieldActivityTable entries
    int font_normal, font_4098;          // 4096, 4098
    int font_bold, font_bold_4097;       // 0x11000, 0x11001
};
extern ScreenColors Screen_Colors;
void Init_Screen_Colors(void);
void Set_Env_Color_M21(int colour);

// ---- Text measurement -------------------------------------------------------------------------

int Text_Width(const char *text);                    // current font; 0 for null
int Text_Width_in_Font(const char *text, int font);

// ---- Areas ------------------------------------------------------------------------------------

int Define_Scrollable_View_Area(int x1, int y1, int x2, int y2, int hslider, int vslider);
int Reserve_SVA_Slot(void);
void Attach_SVA_Slot(int area, int x1, int y1, int x2, int y2, int hslider, int vslider);
void Undefine_SVA(int area);
void Clear_SVA(int area);
void Undefine_All_SVAs(void);
void Free_SVA_Items(int area);
// The slot of a defined or reserved area, null for a bad number or a free slot.
ScrollViewArea *SVA_Slot(int area);

void Set_SVA_Background(int area, int colour);
int SVA_Background(int area);
void Set_SVA_Frameflag(int area, int flag);
void Set_SVA_Activity(int area, int state);
void Set_SVA_Break_Key(int area, int value, int *target);
void Set_SVA_Ok_Key(int area, int value, int *target);
void Set_SVA_Help_Key(int area, int value, int *target);
void Set_SVA_Hover_Key_End(int area, int flag);
void Set_SVA_Hover_Right_End(int area, int flag);
void Set_SVA_Hover_Stop_Flag(int area, int *flag);
void Set_SVA_Hover_Rect(int area, int x1, int y1, int x2, int y2);

// Whether the user settings switch a short key on (read by the first definition of the run).
struct SvaShortKeys {
    int brk, ok, help, jump;
};
SvaShortKeys SVA_Short_Keys(void);

// ---- Adders -----------------------------------------------------------------------------------

void Add_Text_to_SVA(int area, int x, int y, const char *text, int font, int colour, int align);
void Add_Rotated_Text_to_SVA(int area, int x, int y, const char *text, int font, int colour,
                             int angle);
void Add_Line_to_SVA(int area, int x1, int y1, int x2, int y2, int colour);
void Add_Bitmap_to_SVA(int area, const char *file, int x1, int y1, int x2, int y2,
                       int transparent);
void Fix_SVA_Bitmap(int area);
void Add_Image_to_SVA(int area, const void *image, int x1, int y1, int x2, int y2, int colour);
// record: int width, int height, int bytes per row, pointer to the mask bits.
struct SvaDibMask {
    int width, height, bytes_per_row;
    const void *bits;
};
void Add_DIB_to_SVA(int area, int x, int y, const SvaDibMask *record, int colour);
void Add_Draw_Callback_to_SVA(int area, int x1, int y1, int x2, int y2, void *data,
                              SvaDrawFunction fn);
void Add_Check_Button_to_SVA(int area, int x, int y, const char *label, int font, int colour,
                             int *variable, int *active);
void Add_Radio_Button_to_SVA(int area, int x, int y, const char *label, int font, int colour,
                             int value, int *variable, int *active);
void Set_Button_Images_of_SVA(int area, const void *image_on, const void *image_off);
void Add_Text_Button_to_SVA(int area, int x, int y, const char *text, int font, int colour,
                            int align, int highlight, int value, int *target);
void Add_Hot_Area_to_SVA(int area, int x1, int y1, int x2, int y2, int value, int *target);
void Set_Hot_Area_Style_of_SVA(int area, int cursor);
void Set_Hot_Area_Tooltip_of_SVA(int area, const char *text, int font, int colour, int align);
void Add_Float_to_SVA(int area, int x, int y, double *value, const char *format, int font,
                      int colour, int *active);
void Add_Text_Field_to_SVA(int area, int x, int y, char *buffer, int font, int colour, int *active);
// What the last number field admits: a number from min to max (flags SHORT_EDIT_ABOVE_MIN,
// SHORT_EDIT_BELOW_MAX refuse the bounds themselves); an entry outside is refused at the field with
// a note that names it.
void Set_Float_Limits_of_SVA(int area, double min, double max, int flags, const char *name);
// Items added while on are drawn from the online results: an edit of the area that changes a
// field greys them as out of date until the page is built again.
void Mark_SVA_Result_Items(int area, int on);
int SVA_Results_Stale(int area);
// False when the number field's value does not fit its width (drawn as a mark, whole on hover).
bool SVA_Float_Shown_Whole(const SvaItem *it);
void Set_Text_Field_Width_of_SVA(int area, int chars);
void Add_Choice_to_SVA(int area, int x, int y, const SvaChoiceEntry *entries, int font, int width,
                       int count, int *index, int *active);
void Add_Drop_Down_to_SVA(int area, int x, int y, const char *file, int image_w, int image_h,
                          int count, int aux, int *index, int *active);
void Set_Item_Unit_of_SVA(int area, const char *text);
void Set_Item_Callback_of_SVA(int area, SvaChangeFunction fn);
void Add_Filled_Rect_to_SVA(int area, int x1, int y1, int x2, int y2, int colour);
void Add_Sprite_Button_to_SVA(int area, int x, int y, int w, int h, const char *file, int sprite_y,
                              int transparent, int cursor, const char *tooltip, int value,
                              int *target, int *active);
void Add_Marker_to_SVA(int area, int key);
void Cut_SVA_at_Marker(int area, int key);
void Add_Text_Editor_to_SVA(int area, int x1, int y1, int x2, int y2, char *text, int capacity,
                            int text_colour, int background, int frame, int *active);
void Set_Editor_Font_of_SVA(int area, int font);

// ---- Row bands ----------------------------------------------------------------------------------

// A long list of rows of equal height (the bands of a row table). The area holds the items of the
// rows in its view and of one row on either side of it, and asks the owner for the items of any
// other row when it comes into view: when the area is drawn or scrolled, and when an edit chain
// moves on from the last row built to the next. The items of the rows stand in the list where the
// band was added, so drawing order, hit tests and the edit chain are those of the whole list, and
// the page costs the same whatever the number of rows out of view. A row's items lie within one
// row height of its band. The content extent is claimed when the band is added: the rows' bands
// and the items of the rows built then (those in view, the first and the last row).
using SvaRowBuilder = void (*)(int area, void *owner, int row);  // adds the items of row (0-based)
void Add_Row_Band_to_SVA(int area, int y, int row_height, int rows, SvaRowBuilder build, void *owner,
                         int key);
// The band of that owner and key leaves the area with the items of its rows (the owner's records
// go): nothing of it is drawn or built again.
void Drop_SVA_Row_Band(int area, const void *owner, int key);
// For comparisons in tests: while on, a band is built whole when it is added (every row, as the
// list of items was before bands), and never changes afterwards.
void Set_SVA_Row_Bands_Whole(int on);
// The rows of the area's bands whose items are held now (all bands together).
int SVA_Row_Band_Rows_Held(int area);

// Longest text a text field edits: the in-place edit works on a 512-byte scratch.
constexpr int SVA_TEXT_FIELD_MAX = 511;

// ---- Drawing and scrolling --------------------------------------------------------------------

void SVA_Area_Callback(int handle, int ox, int oy, int x1, int y1, int x2, int y2, void *slot);
void Draw_SVA(int ox, int oy, int x1, int y1, int x2, int y2, ScrollViewArea *slot);
// Draws an area at its current scroll origin (after a change made by the kit).
void Redraw_SVA(int area);
void Show_SVA(int area);
void Reshape_SVA(int area, int x1, int y1, int x2, int y2);
void SVA_Screen_Origin(int area, int *x, int *y);
void SVA_View_Size(int area, int *w, int *h);
void SVA_Content_Size(int area, int *w, int *h);
void Inquire_SVA_Scroll(int area, int *x, int *y);
void Remember_SVA_Scroll(int area);
void Scroll_SVA_By(int area, int *dx, int *dy);
void Set_SVA_Scroll_Fraction(int area, double fx, double fy);
void Get_SVA_Scroll_Fraction(int area, double *fx, double *fy);
void Scroll_SVA_to_Rect(int area, int x1, int y1, int x2, int y2);

// What the user looks at stays where it is on the screen when a page is built anew with rows
// added or removed above or below it. Before the items go, the area notes a landmark: the nearest
// text at or above a point of the view (where the user acted, or the view's top when the point
// lies outside it) that stands on the page once and is no result. Once the page is built again,
// Keep moves the remembered scroll origin by as much as that text moved on the page, and lets the
// page reach as far down as the view then needs (rows removed at the end leave room rather than
// move the rows in view); it answers 0, changing nothing, when no landmark was noted or the text
// is not on the new page once. An area without items keeps the landmark noted before.
void Note_SVA_View_Anchor(int area, int screen_y);
int Keep_SVA_View_Anchor(int area);

// ---- Events, popups, hover --------------------------------------------------------------------

int Edit_SVA(int area);
// An edit chain: Enter or Tab leaves a field for the next field of the page, Shift+Tab for the
// one before it, through the same stops in reverse. While on, a chain stops at a field whose value
// the edit changed, so that the caller can act on the new value (design again, build the page
// anew) before the next field opens: Edit_SVA answers 1 as at the chain's end. Once the page is
// shown again, Resume_SVA_Edit_Chain finds the changed field at its place in the view and goes on
// with the fields after it (or before it, for Shift+Tab) as the chain would have; it answers 1
// when it edited (as Edit_SVA), 0 when no chain waits or the field is not there any more.
void Set_SVA_Chain_Break(int area, int on);
// The stops of the chain are the fields, lists, check boxes, radio buttons and the text editor of
// the page; in an area of a dialog (a sheet with its frame) also its text buttons, picture buttons
// and hot areas that store a value (on a register page, Return walking on through the rows of a
// table must never press the row buttons between its fields). A button reached is framed, and
// Return or Space press it as a click does (Edit_SVA answers 1); a check box switches and a radio
// button is chosen with Space.
//
// The chain goes round: past the page's last stop it comes to its first, before the first to the
// last, unless the sheet has other stops of the keyboard (its buttons, other views): then the focus
// goes on to those, and the sheet's Tab brings it back into the area through the escape area over
// it (Edit_SVA, called for the escape area's code, starts the chain at the first or the last stop,
// or after the stop the keys were at last).

// Called by a field's change callback when the edit changed what the page shows although the
// value stayed (a value given again ends a note about it): the edit counts as a change.
void Mark_SVA_Edit_Changed(void);
int SVA_Chain_Pending(int area);
int Resume_SVA_Edit_Chain(int area);
// The popups of a choice list and an image drop-down: 1 when closed with Enter or Tab, -1 with
// Shift+Tab (the entry is stored either way), 0 otherwise (nothing stored, or a click stored it).
int Choice_List_Popup(int sx, int sy, SvaItem *item);
int Drop_Down_Popup(int view_y1, int view_y2, int sx, int sy, SvaItem *item);
void Track_SVA_Hover(int area);
void Hover_SVA(int area);
void Show_Tooltip(const char *text, int first_line);

// Placement of a popup list: top edge, visible rows, full height (the rows are all shown when
// rows equals the entry count).
struct SvaPopupPlace {
    int top, rows, height;
};
SvaPopupPlace Choice_Popup_Place(int sy, int count);
SvaPopupPlace Drop_Down_Popup_Place(int view_y1, int view_y2, int sy, int image_h, int count);

// ---- Text editor (item kind 19) ---------------------------------------------------------------

struct SvaTextEditor {
    int line_capacity;   // room of the line table
    int line_count;      // line starts of the last layout (the last is the empty line at the end)
    int caret_x, caret_y;
    int x1, y1, x2, y2;  // the editor's rectangle on the screen while the loop runs
    int font;            // 0: fixed cells of 8 pixels
    int background, text_colour;
    int capacity;        // longest text
    int length;
    int visible_lines;
    int first_line;
    char **lines;
    char *cursor;        // the caret stands before this character
    char *text;          // the caller's buffer, capacity + 1 bytes
    char *sel_start, *sel_end;
    SvaItem *item;
};

void Layout_Editor_Text(SvaItem *item, int x1, int y1, int x2, int y2);
void Draw_Editor_Caret(SvaTextEditor *ed);
void Erase_Editor_Caret(SvaTextEditor *ed);
void Editor_Cursor_From_Mouse(SvaTextEditor *ed);
void Editor_Move_Cursor(int step, int lines, SvaTextEditor *ed);
void Editor_Scroll_To_Cursor(SvaTextEditor *ed);
void Editor_Delete_Selection(SvaTextEditor *ed);
void Draw_Editor_Scrollbar(SvaTextEditor *ed);
int Text_Run_Width(const char *text, int n);
void Insert_Special_Character(void);
// The editing loop in its parts: Begin makes the editor of an item current in the screen
// rectangle (clipped to the view), Editor_Key is one key of the key table, End leaves the loop.
SvaTextEditor *Begin_Text_Editor(SvaItem *item, int x1, int y1, int x2, int y2, int vx1, int vy1,
                                 int vx2, int vy2);
void Editor_Key(SvaTextEditor *ed, int key);
void End_Text_Editor(void);
// Runs the editing loop of an editor item clicked at the mouse position (view clip x1..y2); one
// reached by Tab (at_mouse false) keeps the caret where the last editing left it. The loop ends on
// a press outside the editor, or on Tab or Shift+Tab (LAST_SHEET_EDIT_KEY), which move on to the
// next or the previous stop of the page; LAST_SHEET_EDIT_KEY is 0 otherwise.
void Run_Text_Editor(SvaItem *item, int sx1, int sy1, int sx2, int sy2, int vx1, int vy1, int vx2,
                     int vy2, bool at_mouse = true);
// The editor whose loop runs, or null.
SvaTextEditor *Current_Text_Editor(void);
