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

DialogSpec *Init_Dialog_Spec(DialogSpec *layout);
void Init_Dialog_Pages(int count, DialogPage *pages);

// ---- Dialogs (widget_dialog.cpp, widget_register.cpp) ------------------------------------------

int Edit_Dialog(DialogSpec *layout, DialogPage *page);
int Edit_Register_Dialog(DialogSpec *layout, int n, DialogPage *pages);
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

// ---- Hover buttons and tooltips (widget_hover_buttons.cpp) --------------------------------------

// Non-zero when a hover item was added; nothing is placed while hover handling is off.
int Hover_Bitmap_Button(int area, double x, double y, double h, double w, int vmode, int hmode,
                        const char *active_bmp, const char *inactive_bmp, const char *active_hover,
                        const char *inactive_hover, int colour, int value, int *target,
                        int *active);
int Hover_Frame_Button(int area, double x, double y, double w, int vmode, int hmode, int text_colour,
                       int frame_colour, int ignored, const char *text, int value, int *target,
                       int *active);
const HoverItem *Hover_Text_Button(int area, double x, double y, double w, int vmode, int hmode,
                                   const char *text, int value, int *target, int *active);
void Set_Last_Item_Tooltip(const char *text, int placement, int alignment);

// ---- Bitmap and import buttons (widget_bitmap_buttons.cpp) --------------------------------------

// Rectangle of w x h anchored at (x, y): horizontal mode 1 right edge, 4 centre, else left edge;
// vertical mode 2 bottom, 4 centre, else top.
void Anchor_Rect(double x, double y, double h, double w, int vmode, int hmode, int *x1, int *y1,
                 int *x2, int *y2);
void Bitmap_Hot_Button(int area, double x, double y, double h, double w, int vmode, int hmode,
                       const char *active_bmp, const char *inactive_bmp, int colour, int value,
                       int *target, int *active);
void Radio_Bitmap_Button(int area, double x, double y, int value, int *variable,
                         const char *sel_active, const char *unsel_active, const char *sel_inactive,
                         const char *unsel_inactive, int *active);
void Check_Bitmap_Button(int area, double x, double y, int *variable, const char *on_active,
                         const char *off_active, const char *on_inactive, const char *off_inactive,
                         int *active);
int Delete_Load_Cases_Button(int x, int y, const char *tooltip, int value, int *target, int *active);
int Import_From_Component_Button(int x, int y, const char *label, int value, int *target,
                                 int *active);
int Import_From_Ascii_Button(int x, int y, const char *label, int value, int *target, int *active);
void Explorer_Button(int x, int y, int value, int *target, int *active);

// ---- Number fields and labels (widget_number_fields.cpp) ----------------------------------------

int Number_Field(int x, int y, double *value, int width, int decimals, int *state);
int Number_Field_Coloured(int x, int y, double *value, int width, int decimals, int colour,
                          int *state);
int Scaled_Number_Field(int x, int y, double *value, double factor, int width, int decimals,
                        int *state);
int Int_Number_Field(int x, int y, int *value, int width, int *state);
int Int_Number_Field_Clamped(int x, int y, int *value, int width, int min, int max, int *state);
int Limited_Number_Field(int x, int y, double *value, double factor, int width, int decimals,
                         double min, double max, const char *name, int *state);
int Labelled_Number_Field(int x, int y, const char *label, double *value, int width, int decimals,
                          const char *unit, int *state);
// The state is the int that the holder's first field points to.
int Symbol_Scaled_Field(int x, int y, const char *symbol, const char *subscript, double *value,
                        double factor, int width, int decimals, const char *unit,
                        int *const *state_holder);
int Check_Button_Widget(int x, int y, const char *text, int *variable, int *state);
int Underlined_Label(int x, int y, const char *text, int *state);
int Highlighted_Label(int x, int y, const char *text, int *state);
int Framed_Label(int x, int y, const char *text, int *state);

// ---- Grade lists and material pages (widget_grades.cpp) -----------------------------------------

struct ConcreteRecord;
struct ReinfSteelRecord;

// Entry flags of a grade list.
enum GradeFlags : int {
    GRADE_WITHDRAWN_CONCRETE = 1, GRADE_LIGHTWEIGHT = 2, GRADE_FREE_CONCRETE = 4,
    GRADE_WITHDRAWN_STEEL = 0x10, GRADE_FREE_STEEL = 0x20, GRADE_SEPARATOR = 0x1000
};
constexpr int GRADE_FREE_CONCRETE_ID = 20;
constexpr int GRADE_FREE_STEEL_ID = 5;

struct GradeList {
    int mode;       // the argument the list was built with (0 short list)
    int alpha;      // the concrete selector offers the alpha field
    int count;
    int stride;     // 9 for concrete, 13 for steel
    char *names;    // count names, stride bytes apart
    int *colours;
    int *flags;
    int *ids;       // concrete: withdrawn 0-4, grades 5 + grade index, free 20; steel 0-5
};

GradeList *GradeList_Concrete(int full, int flags);
GradeList *GradeList_Steel(int mode);
int GradeList_Find(const GradeList *list, int id, int mask);
void GradeList_Id_At(const GradeList *list, int index, int *id, int *flags);
void GradeList_Free(GradeList *list);
int Choice_List_Widget(int x, int y, const char *texts, const int *colours, int stride, int count,
                       int *index, int *state);
int Grade_Choice_Widget(int x, int y, GradeList *list, int *index, int *state);
int Concrete_Grade_Row(int x, int y, GradeList *list, int *index);
int Steel_Grade_Row(int x, int y, GradeList *list, int *index);
void Set_Material_Page_Link_Mode(int flag);
int Concrete_Grade_Selector(int area, int x, int y, ConcreteRecord *r, GradeList *list, int *index);
int Concrete_Grade_Selector_Labeled(int area, int x, int y, ConcreteRecord *r, GradeList *list,
                                    int *index);
int Steel_Grade_Selector(int area, int x, int y, ReinfSteelRecord *r, GradeList *list, int *index);
int Free_Concrete_Dialog(ConcreteRecord *r);
int Free_Steel_Dialog(ReinfSteelRecord *r);
int Concrete_Parameter_Page(int area, int x, int y, ConcreteRecord *r);
int Steel_Parameter_Page(int area, int x, int y, ReinfSteelRecord *r);
void Concrete_Page_Callback(int area, int row_table);
void Steel_Page_Callback(int area, int row_table);

// ---- Column header lists (widget_column_headers.cpp) --------------------------------------------

struct ColumnHeader {
    char legend[101];    // explanation in the legend
    char caption[51];    // the column's symbol
    char index[11];      // drawn small behind the symbol
    char unit[21];
    int x;               // left edge, relative to the list's origin
    int kind;            // kept for the caller
    int width;
    int gap;             // space to the next column
};

struct ColumnHeaderList {
    int setting0;
    int origin_x;        // the first column starts at origin x + 8
    int setting1, setting2, setting3, setting4, setting5;
    int count;
    ColumnHeader *columns;
    int rule_end;        // above 0: the heading rule reaches at least to this x
    int capacity;        // columns the list was initialised for
};

void Init_Column_Header_List(ColumnHeaderList *list, int n);
void Init_Column_Headers(ColumnHeaderList *list, int n, ColumnHeader **array);
void Clear_Column_Header_List(ColumnHeaderList *list);
int Column_Header_List_End(const ColumnHeaderList *list);
ColumnHeader *Add_Column_Header(ColumnHeaderList *list, const char *legend, const char *caption,
                                const char *index, const char *unit, int kind, int width, int gap);
void Draw_Column_Headings(int x, int y, int unused, int n, const ColumnHeader *columns);
void Draw_Column_Header_List(int x, int y, const ColumnHeaderList *list);
int Draw_Column_Legend(int x, int y, int n, const ColumnHeader *columns);

// ---- Hint page and remark editor (widget_hints_remark.cpp) --------------------------------------

void Draw_Hint_Page(int area, int *hints, int width);
int Edit_Remark_Text(char **text);
void Draw_Remark_Editor_Page(int area, int row_table);
