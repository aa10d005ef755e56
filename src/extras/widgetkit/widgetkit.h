// Widget kit: labels, fields and buttons placed into one selected scrollable view area with a
// shared font and colour, the value registries through which dialog fields edit integers, bounded
// and scaled numbers, and the single-page and register dialogs built on the host's property sheets.
//
// A page builder calls Select_Widget_Area first; every widget then goes to that area and returns
// the pixel width it used, so a line is laid out left to right by adding widths. Dialogs edit the
// caller's variables in place and nest last-in first-out, at most WIDGET_MAX_LEVELS deep.
#pragma once

#include <cstdint>

// ---- Records ------------------------------------------------------------------------------------

// An area that lies on an open dialog, watched by the hover handler.
struct WidgetAreaRecord {
    int escape;            // host handle of the escape area over the view
    int area;              // scrollable view area
    int x1, y1, x2, y2;    // the view on the screen when the sheet was built
    int *dx, *dy;          // the owner's sheet displacement (kept up to date by the host)
};

struct DialogSpec {
    unsigned int type;       // 0..9: buttons, geometry and default button
    int sheet_number;
    char title[100];
    int height, width;       // wanted content size
    int top, bottom, left, right;   // margins
    int bar_height;          // register bar; 0 or less = 30
    int tab_width;           // 0 or less = shared out equally
    char bar_bitmap[100];    // drawn as the register bar instead of the captions
    char help_key[52];       // empty = no help button
    void (*info)(char *text);                       // up to 200 characters for the info panel
    void (*frame)(int x1, int y1, int x2, int y2);  // once, with the sheet's rectangle
    int (*event)(int code);                         // sees other events first; non-zero = handled
    int (*confirm_check)(void);                     // non-zero = stay
    int (*cancel_check)(void);                      // non-zero = stay
    int (*page_change_check)(int old_page, int new_page);   // non-zero = refuse
    void (*pass)(int page);
    void (*end)(void);
    int last_page;           // on return: the page shown last
    int preset_event;        // 0 or more: taken by the next pass instead of waiting
};

struct DialogPage {
    int state;                // 1 selectable, 0 shown but not selectable, -2 no page
    char upper_caption[50];
    char caption[50];
    int caption_colour;       // host colour code
    int disabled_colour;
    int x_offset, y_offset;   // negative = the content's edge
    int area_width, area_height;   // 0 or less = up to the content's far edge
    int hslider, vslider;
    int saved_scroll_x, saved_scroll_y;
    int row_size;
    int table_width;
    int table_x, table_y;
    int (*draw_row)(int mode, int area, int x, int y, void *row);
    void (*table)(int row_table);
    void (*content)(int area, int row_table);       // null = the page has no area
    int (*check)(int row_table);                    // non-zero = the dialog must not end
};

// Event codes of the dialogs.
constexpr int DIALOG_CANCEL = 100;
constexpr int DIALOG_CONFIRM = 200;
constexpr int DIALOG_REGISTER = 1000;   // + page: a click on a tab
constexpr int DIALOG_AREA = 2000;       // + page: an event on a page's area

constexpr int WIDGET_MAX_LEVELS = 5;    // dialogs open at the same time
constexpr int WIDGET_MAX_AREAS = 20;    // area registry
constexpr int WIDGET_REGISTRY_COUNTED = 99;   // entries of each value registry
constexpr int WIDGET_NO_INT = -99999999;      // Registered_Int_Value of an unregistered int

// Font word bits.
constexpr int WIDGET_FONT = 4096;
constexpr int WIDGET_FONT_SMALL = 4098;
constexpr int WIDGET_BOLD = 0x10000;
constexpr int WIDGET_PALE = 0x20000;
constexpr int WIDGET_STYLE_BITS = 0x70000;

// ---- Target area and shared state (widget_core.cpp) ---------------------------------------------

void Select_Widget_Area(int area);
int Widget_Area(void);
void Set_Widget_Font(int font);
int Widget_Font(void);
void Set_Widget_Colour(int colour);
int Widget_Colour(void);
void Set_Widget_Fill_Colour(int colour);
int Widget_Fill_Colour(void);
// Screen position of the target area when it is registered, else -1000; its sheet displacement
// and escape area.
void Widget_Area_Origin(int *x, int *y);
void Widget_Area_Displacement(int *dx, int *dy);
int Widget_Area_Escape(void);
// The last text field, radio button or composite placed: its rectangle and activity.
void Set_Last_Widget(int x1, int y1, int x2, int y2, int activity);
void Last_Widget(int *x1, int *y1, int *x2, int *y2, int *activity);
int *Widget_Always_On(void);
int *Widget_Always_Off(void);

int Markup_Text_Width(const char *text);
int Widget_Text_Width(const char *text, int font);
int Widget_Column_Width(const char *first, int stride, int count, int font);

void Reset_Indent_Levels(void);
void Set_Indent_Base(double base);
void Set_Indent_Step(double step);
int Indent_Level_X(int level);
void Init_Level_Colours(void);
void Set_Level_Colour(int index, int colour);
void Set_Level_Colour_Dark(int index, int colour);
int Level_Colour(int x);
int Level_Colour_Dark(int x);

// The one polygon of the kit, filled by the polygon shapes and drawn by Draw_Widget_Polygon
// moved by the item's corner. Set_Widget_Polygon copies n points (n < 1 empties it).
void Set_Widget_Polygon(int n, const int *xs, const int *ys);
int Widget_Polygon(const int **xs, const int **ys);
void Draw_Widget_Polygon(int x1, int y1, int x2, int y2, void *data);

// ---- Area registry and hover switch -------------------------------------------------------------

// 0 registered, 1 refused (registry full).
int Widget_Hover_Register_Area(int escape, int area, int x1, int y1, int x2, int y2, int *dx,
                               int *dy);
int Widget_Hover_Unregister_Area(void);   // remaining count
void Widget_Hover_Enable(int flag);
int Widget_Hover_On(void);
int Widget_Area_Count(void);
const WidgetAreaRecord *Widget_Area_Record(int index);   // null outside the count

// ---- Value registries ---------------------------------------------------------------------------

double *Register_Int_As_Double(int *target);
void Set_Registered_Int(int *target, int value);
int Registered_Int_Value(int *target);
// Enters a bounded number of the current dialog (500 to 2200 for the density field); 0, 1 refused.
int Register_Float_Range(double *value, double min, double max);
void Clamp_Float_To_Range(double *value);
// Enters a value shown in other units and multiplies it by factor once per dialog level; 0 when
// the value is (now or already) registered, 1 when refused (no dialog open or registry full:
// the value is then left as it is and shown unscaled).
int Register_Scaled_Value(double *value, double factor);
int Commit_Register_Values(int level_index);
int Check_All_Dialog_Values(void);

DialogSpec *Init_Dialog_Spec(DialogSpec *spec);
void Init_Dialog_Pages(int count, DialogPage *pages);

// ---- Dialogs (widget_dialog.cpp, widget_register.cpp) ------------------------------------------

int Edit_Dialog(DialogSpec *spec, DialogPage *page);
int Edit_Register_Dialog(DialogSpec *spec, int n, DialogPage *pages);
int Edit_Register_Dialog_Help(int height, int width, const char *title, int n, DialogPage *pages,
                              void (*info)(char *text), const char *help_key);

int Dialog_Level(void);
void Set_Page_State(int page, int state);
int Page_State(int page);
void Select_Dialog_Page(int page);
int Current_Dialog_Page(void);
void Set_Page_Table_Drawing(int page, int flag);
void Dialog_Sheet_Origin(int *x, int *y);
void Leave_Dialog_Cancelled(void);
void Leave_Dialog_Confirmed(void);
void Rebuild_Dialog_Page(void);
void Set_Dialog_Mouse_Jump(int flag);
void Dialog_Mouse_Jump_On(void);
void Dialog_Mouse_Jump_Off(void);

// The row tables and the text panel of the screen kit that the dialogs use. They are linked in
// through these hooks so that the kit works (pages without row tables, no info panel) where the
// screen kit does not offer them.
struct WidgetScreenKitLinks {
    int (*define_row_table)(int area, int y, int x, int x_end, int row_height, int row_size,
                            int (*draw_row)(int mode, int area, int x, int y, void *row));
    void (*draw_row_table)(int table);
    int (*edit_row_table)(int table);
    void (*free_row_tables_of_area)(int area);
    void (*draw_text_panel)(int x1, int y1, int x2, int y2, const char *text, int align,
                            int frame, int font, int colour, int fill);
};
void Set_Widget_Screen_Kit_Links(const WidgetScreenKitLinks *links);

// ---- Labels, text fields, radio buttons (widget_labels.cpp) ------------------------------------

int Near_Int(double v);   // halves away from zero

int Put_Label(int x, int y, const char *text, int active);
int Put_Label_Centred(int x, int y, const char *text, int *active);
int Put_Label_Clickable(int x, int y, const char *text, int value, int *target, int *active);
int Put_Label_Index(int x, int y, const char *text, const char *index, int *active);
int Put_Label_Index_Aligned(int x, int y, const char *text, const char *index, int vmode,
                            int align, int *active);
int Widget_Label(int x, int y, const char *text, int *active);
int Widget_Label_Aligned(int x, int y, const char *text, int vmode, int align, int *active);
int Widget_Label_Index_Aligned(int x, int y, const char *text, const char *index, int vmode,
                               int align, int *active);
int Widget_Label_Index(int x, int y, const char *text, const char *index, int *active);
int Widget_Label_Index_Bold(int x, int y, const char *text, const char *index, int *active);
int Widget_Label_Printf(int x, int y, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
int Widget_Label_Pale(int x, int y, const char *text, int *active);
int Widget_Label_Pale_Printf(int x, int y, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
int Widget_Label_Small(int x, int y, const char *text, int *active);
int Widget_Label_Small_Bold(int x, int y, const char *text, int *active);
int Widget_Label_Clickable(int x, int y, const char *text, int value, int *target, int *active);
int Widget_Label_Centred_In_Area(int y, const char *text, int *active);
int Widget_Label_Centred(int y, const char *text, int *active);
int Widget_Label_Index_Exponent(int x, int y, const char *text, const char *index,
                                const char *exponent, int *active);

int Widget_Text_Field(int x, int y, char *buffer, int unused, int *state);
int Widget_Text_Field_Padded(int x, int y, char *buffer, int n, int *state);
int Widget_Text_Field_Width(int x, int y, char *buffer, int length, int visible, int *state);
int Widget_Radio_Button(int x, int y, const char *text, int value, int *variable, int *active);
int Widget_Bounded_Float_Field(int x, int y, double *value, int *active);

// ---- Hover images and tooltips (widget_hover.cpp) ----------------------------------------------

struct WidgetTooltip {
    int handle;
    int x1, x2, y1, y2;      // the widget in content coordinates
    int lines;
    char line[5][100];
    int width, height;
    int placement;           // 0 above the widget, else below
    int alignment;           // 3: the box ends at the widget's centre, else begins there
};

struct HoverItem {
    int handle;
    const char *normal;      // bitmap of the normal state, or null
    const char *hover;       // bitmap shown under the mouse, or null
    int x1, x2, y1, y2;
    int transparent;
    const char *text;
    int font;                // 0x10000: drawn bold
    int text_x, text_y;
    int text_colour;
};

constexpr int WIDGET_MAX_HOVER = 100;

void Widget_Hover_Handler(void);
// Records of the current page (forgotten by Select_Widget_Area). Add_* answer 1 when taken.
int Add_Widget_Tooltip(const WidgetTooltip *t);
int Add_Hover_Item(const HoverItem *h);
int Widget_Tooltip_Count(void);
const WidgetTooltip *Widget_Tooltip_At(int i);
int Hover_Item_Count(void);
const HoverItem *Hover_Item_At(int i);
void Forget_Widget_Hover_Records(void);
