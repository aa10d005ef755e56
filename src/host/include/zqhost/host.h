// The host library's names as the program calls them: property sheets and their elements, scroll
// areas, input, message boxes, help, fonts, colours, pixel graphics and the print-list viewer.
// Including this header gives every name of the layer (platform.h and oli.h come with it).
// Texts are code page 850 bytes. Handles are positive ints; 0 means none.
#pragma once

#include <cstdint>

#include "zqhost/oli.h"
#include "zqhost/platform.h"
#include "zqhost/records.h"

// ---- Globals the program reads (and partly writes) ---------------------------------------

extern int M_XPOS, M_YPOS;            // pointer position, updated at wait points
extern int M_LEFT, M_RIGHT;           // button state (1 pressed)
extern int M_SCROLL;                  // wheel steps of the last event
extern int NPIXEL_X, NPIXEL_Y;        // screen size (ZQHOST_SCREEN, default 1280 x 1024)
extern int RFONT_HEIGHT;              // line height of the current font
extern int RFONT_WIDTH, RFONT_SPACE;  // cell width and spacing of font 0
extern int BLACK_CI, WHITE_CI, BLUE_CI, GREEN_CI, RED_CI, DGREY_CI, MENUE_CI, BUTTON_CI;
extern int LAST_SHEET_EDIT_KEY;       // key that ended the last in-place edit (328 Up, 336 Down)

// Pictures of the standard buttons (OK tick, break cross, "more").
extern const HostImage SYMBOLIC_OK_RASTER[1];
extern const HostImage SYMBOLIC_BREAK_RASTER[1];
extern const HostImage SYMBOLIC_MORE_RASTER[1];

// ---- Graphic mode and sheets --------------------------------------------------------------

void Init_Grafik_Mode(void);
void Exit_Grafik_Mode(void);
// After Init_Grafik_Mode: 1 when someone can answer the screen (a window is open, a script or the
// test API drives the run), 0 when the screen has no user (no display and nothing scripted).
int Grafik_Mode_Has_User(void);
// Why the window that Init_Grafik_Mode wanted did not open ("keine Verbindung zur Anzeige :5"):
// empty when it opened or none was wanted (no DISPLAY, a script or the test API drives the run).
const char *Grafik_Mode_Window_Error(void);
// For a run that waits without asking the screen (for its position's lock, for a tool's window,
// or at its end): a window of the run (its own, or the box it shows while it waits) that has lost
// its display ends the run as every wait point of the layer does, with one line on standard
// error, the close function asked as nobody is there, status 0. Answers 0 while the window is
// there or none was opened; 1 when the close function refused (the run goes on without a window).
int Grafik_Window_Lost(void);
// What the line of a lost window says of the run's end, after the part on the window: "der Lauf
// endet ohne zu speichern" unless the run sets another text (a save finished after the loss). The
// line is written when the run ends, so that it says what the run did.
void Grafik_Window_Lost_Outcome(const char *text);
// A stop signal (SIGTERM, SIGINT, SIGHUP) ends a window run as a lost window ends it: the close
// function asked as nobody is there, one line on standard error naming the signal and how the run
// ended, status 0. Returns when the close function refuses (a save under way). A run calls it as
// its end for Plat_Catch_Stop_Signals; every wait of the layer is a safe point (Plat_Stop_Point),
// and once a signal is noted no wait takes input any more: each answers as nobody is there.
void Grafik_End_On_Signal(int signal);
// Memory has run out: gives back the reserve the screen keeps from Init_Grafik_Mode on, so that the
// run can still clean up and show its note.
void Grafik_Release_Memory_Reserve(void);
void Init_Prop_Sheets(void);
void Exit_Prop_Sheets(void);
void Set_Prop_Sheet_Screen_Base(int x1, int y1, int x2, int y2);
// May move the rectangle so that it lies on the screen base; answers non-zero when it moved.
int Check_Prop_Sheet_Frames(int *x1, int *y1, int *x2, int *y2);
void Set_NoFrameFlag_to_Next_PropSheet(void);
// Pushes a sheet; elements attach to the latest one. s1, s2, n and the last word are kept only.
int Define_Prop_Sheet(int x1, int y1, int x2, int y2, int s1, int s2, const char *title, int n,
                      int mode);
void Activate_Prop_Sheet(void);
void Undefine_Prop_Sheet(void);
// Waits for an event of the top sheet and answers its code (a button's, an escape area's, a
// register member's id, the windows break/OK code, the click-outside code).
int Edit_Prop_Sheet(void);
// The two ints are kept up to date while the user moves the top sheet.
void Prop_Sheet_Displacement(int *dx, int *dy);
void Inquire_Prop_Sheet_Displacement(int *dx, int *dy);
void KVESetMinMaxSize(int min_w, int min_h, int max_w, int max_h);
void Set_ClickOutsideEvent_to_PS(int code);
void Set_Windows_Break_Button(int code);
void Set_Windows_OK_Button(int code);
void Set_Prop_Sheet_Edit_Float_Auto_Mode(void);
void Draw_Prop_Sheet_Box(int x1, int y1, int x2, int y2);

// ---- Sheet elements -----------------------------------------------------------------------

// Text button (text) or picture button (raster); a release inside yields code.
int Add_Single_Button_to_PS(int x, int y, int mode, int code, const char *text,
                            const HostImage *raster, int flags);
// "?" button showing the help page of key; yields no code.
int Add_Help_to_PS(int x, int y, int mode, int a, int b, const char *key);
// Invisible rectangle: a press inside yields code (and motion too once set to motion events).
int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int mode, int code);
void Set_Escape_Area_to_MouseMoveEvent(int area, int on);
// The keyboard's stops of a sheet. Tab and Shift+Tab move the focus from stop to stop in the order
// the stops stand (top to bottom, left to right), from the last round to the first and back: the
// sheet's buttons, "?" buttons, fields, check boxes, radio buttons and lists that show their rows,
// the escape areas over a scroll area, and the escape areas set here as buttons. A framed button
// answers its code to Return or Space ("?" shows its help), a framed check box switches and a radio
// button is chosen with Space, Up, Down and the page keys walk a framed list's rows and Return
// answers its code with the row chosen, a field reached is edited at once. An escape area over a
// scroll area (its middle inside the area's view) hands the keys to the view it covers: Tab or
// Shift+Tab that reaches it answers its code, and the view asks Tab_Entry_of_Prop_Sheet from where
// it was entered. An escape area set as TAB_STOP_BUTTON (a picture drawn by the program) is framed
// as a button.
enum { TAB_STOP_NONE = 0, TAB_STOP_BUTTON = 1 };
void Set_Escape_Area_to_Tab_Stop(int area, int kind);
// Whether the latest sheet is a dialog, drawn with its frame (1), or a frameless page of the
// program over the screen (0): the buttons of a dialog's views are stops of the keys, those of a
// page's are not (Return walking on through the rows of a table must never press a row's button).
int Prop_Sheet_Is_Dialog(void);
// How the code answered last entered an area stop: TAB_ENTRY_FIRST (Tab from the stop before it:
// at the view's first stop), TAB_ENTRY_LAST (Shift+Tab from the stop after it: at its last),
// TAB_ENTRY_ON and TAB_ENTRY_BACK (Tab or Shift+Tab while the area had the focus: on from, or back
// from, where its keys were); 0 when the code did not come from Tab. With forget the entry is
// taken: it is answered once.
enum { TAB_ENTRY_FIRST = 1, TAB_ENTRY_LAST = -1, TAB_ENTRY_ON = 2, TAB_ENTRY_BACK = -2 };
int Tab_Entry_of_Prop_Sheet(int forget);
// The view of the area stop that has the focus went past its last stop (direction 1) or before its
// first (-1): the focus goes on to the sheet's next (previous) stop at the next wait of the sheet.
// Answers 1 then; 0 when the area has not the focus, has it from a press into its view rather than
// from the sheet's Tab, or is the sheet's only stop (the view goes round its own stops).
int Leave_Tab_Area_of_Prop_Sheet(int direction);
// Whether the top sheet answers the key wherever the pointer is: Esc its break (its break button or
// the window's break code), Return its OK. A view's wait that meets such a key leaves it in the
// buffer for the sheet: a dialog or a warning closes by Esc also with the pointer over its view.
int Prop_Sheet_Answers_Key(int key);
// (De)activates an element, area, scroll area or slider (1 on, 0 or -1 off).
void Change_Activity_PS(int handle, int state);
int ActivState_of_Button_PS(int handle);
void Change_Action_State_PS(int button, int state);
void Reset_Button_Frame(int button);
void Snap_Colored_Layout_of_Single_Button(int button, int colour);
void Set_Comment_to_Button_PS(int button, const char *text);
void Move_Mouse_Cursor_to_Button_of_PS(int button, int dx, int dy);
// Tab row from y1 down to bottom (a screen y; a value up to y1 is taken as the row's height).
int Add_Register_to_PS(int x1, int y1, int x2, int y2, int bottom);
int Add_Member_to_Register(int reg, int x1, int x2, int activity, int id);
void Set_Selected_Register_Member(int member);
// Radio button: when chosen, *variable becomes value and the sheet yields code.
int Add_Alternativ_Button_to_PS(int x, int y, int *variable, int value, int code);
// One-line text field over buffer (capacity bytes, visible characters); yields id when edited.
int Add_Text_to_PS(int x, int y, char *buffer, int visible, int capacity, int id);
void Set_Text_Button_to_ScrollMode(int field);
// Number field over *value with the printf format; yields id when edited.
int Add_Float_to_PS(int x, int y, int width, const char *format, int mode, int id, double *value);
void Add_SingleStep_to_Float(int field, double min, double step, double max);
int Add_Logical_Button_to_PS(int x, int y, int code, int *value, const char *text);
int Add_Stringlist_to_PS(int x1, int y1, int x2, int y2, int code, int *selected);
void Fill_Stringlist_of_PS(int list, const char *text);
void Truncate_Stringlist_of_PS(int list, int count);
// A list box lower than two rows is a drop-down: a click opens a popup of up to rows rows (8 unless
// set) below the box, above it when the screen has no room there.
void Set_Stringlist_Rows_of_PS(int list, int rows);
// The colour (as for pxFgc) of one entry; entries without one use the normal text colour.
void Set_Stringlist_Colour_of_PS(int list, int index, int colour);
int Add_Copy_Button_to_PS(int x, int y, int code, const char *text);
void Add_Aligned_Connected_Text_to_Button_of_PS(int button, const char *text, int align);
void Draw_Funny_Text_to_PS(int x, int y, const char *text, int font, int style);
void Draw_Funny_Line_to_PS(int style, int x1, int y1, int x2, int y2);
void Draw_Funny_Area_to_PS(int style, int x1, int y1, int x2, int y2, int fill);

// ---- Scroll areas and in-place edits ------------------------------------------------------

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int a, int b, int c, int d,
                              PS_Area_Callback callback, void *data, int e);
int Add_VSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
int Add_HSlider_to_Scrollable_Area(int area, int a, int b, int c, int d);
void Set_VSlider_Speed(int slider, double speed);
void Set_HSlider_Speed(int slider, double speed);
void Set_Scrollable_Area_PS(int area, int ox, int oy);
void Inquire_Scrollable_Area_PS(int area, int *ox, int *oy);
void Resize_Origin_of_Scrollable_Area_PS(int area, int w, int h);
void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int a, int b, int c,
                                int d);
void Set_Scrollable_Area_PS_Frameflag(int area, int flag);
// Modal in-place edits: non-zero moves on to the next field; the ending key is in
// LAST_SHEET_EDIT_KEY. (x, y) is the top left corner of the field's box: the edited text stands
// where the field shows it, at x + 8 with its baseline at y + 14. The edit opens with the whole
// text selected; a text is edited without its trailing padding blanks, which are put back when it
// is stored.
int Short_Edit_Float(int x, int y, const char *format, double *value);
int Short_Edit_Text(int x, int y, char *buffer, int visible, int flags);
void Set_Short_Edit_Text_Scrollmode(int capacity);
// What the next Short_Edit_Float admits: a number from min to max (the bounds themselves refused
// with SHORT_EDIT_ABOVE_MIN, SHORT_EDIT_BELOW_MAX), named as the note of a refusal names the field.
// Text that is no number is refused by every number edit; a refused entry keeps the old value.
enum ShortEditLimitFlags : int { SHORT_EDIT_ABOVE_MIN = 1, SHORT_EDIT_BELOW_MAX = 2 };
void Set_Short_Edit_Float_Limits(double min, double max, int flags, const char *name);

// ---- Input, hooks, menus ------------------------------------------------------------------

void Get_Mouse_Event(void);
void InitKVEMessage(int *record);
// Next event of the masked kinds into record (may be null); answers its kind bit, 0 for none.
int GetKVEMessage(int mask, int *record);
// Puts the mouse event that the last GetKVEMessage answered back at the head of the input, for a
// loop that ends on an event which is not its own (the pointer leaving its area, the wheel): the
// next wait point takes it, so that no input is lost between two loops.
void Unget_KVEMessage(void);
int hitkey(void);      // next key or -1, never waits
int getkey(void);      // removes the next key; -1 on an empty buffer
int getkeymask(void);  // 1 while a close request is pending
void dropkeys(void);    // forgets the keys typed so far (never those still to come)
void msStCu(int x, int y);
void msStat(int *x, int *y, int *buttons);
void msVisi(int visible);
void setMouseCursor(int shape);
int currentMouseCursor(void);
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2);
void Push_Mouse_Move_Restriction(void);
void Init_Mouse_Position(int x, int y);
void Save_Mouse_Position(void);
void Restore_Mouse_Position(void);
void Set_MouseWheel_Activity(int on);
int KVESetTimer(int n);
void Set_CallSometimesFunc_to_PS(void (*fn)(void));
void Define_Call_Allways_Function(void (*fn)(void));
void Activate_Call_Allways_Function(int on);
// Modal popup menu (records.h: KveMenuWords); answers the chosen entry's index or -1.
int Menue_Manager(KveWord *menu);
int Get_UserSelected_SpecialCharacter(void);
void KVESetClipboardText(const char *text);
int KVEGetClipboardText(char *buffer, int size);

// ---- Environment frame, file chooser -----------------------------------------------------

void KVESetFrameTitle(const char *title);
// A close request calls fn while the program waits in the layer: 0x8000 closes, 0 refuses.
void KVESetCloseFct(int (*fn)(void));
void InitKVEGetFileNameEx(KveWord *state, int mode, const char *title, const char *dir,
                          const char *filter, int a, int b, int c, int size);
// 0 when a file was chosen (its path in word KVE_CHOOSER_PATH); non-zero when cancelled.
int KVEGetFileNameEx(KveWord *state);

// ---- Messages and help ------------------------------------------------------------------

void Init_Message(void);
void Set_Message_Title(const char *title);
void Fill_Message(const char *line);
void Set_Message_Symbol(int symbol, int a, int b, int c);
void Draw_Message(void);
// Modal yes/no box of the lines filled; non-zero for yes. Unattended: the default.
int Answer_is_Yes(int default_answer);
void Show_Message(void);  // box that stays without waiting
void Quit_Message(void);
// Modal note; lines separated by "\n".
void PrintMessage(const char *text);
void Init_Helpview(const char *datapath, const char *file);
void Helpview(const char *key);

// ---- Fonts and colours ------------------------------------------------------------------

void Init_RFont(void);
void Pop_RFont(int font);   // remembers the current font and selects font
void Push_RFont(void);      // back to the remembered font
void Set_RFont(int font);
void pxSFnt(int font);
int Nearest_Color_Index(int r, int g, int b);
int Nearest_RGB_Color(int r, int g, int b);
int GetKVEColor(int code);

// ---- Pixel graphics ---------------------------------------------------------------------

void pxFgc(int colour);
void pxBgc(int colour);
int pxQFgc(void);
void pxQCR(int colour, int *r, int *g, int *b);
void pxCls(void);
void pxView(int x1, int y1, int x2, int y2);
void pxQVwp(int *x1, int *y1, int *x2, int *y2);
int pxBuff(int mode);
void pxFlsh(void);
void pxLine(int x1, int y1, int x2, int y2);
void pxRect(int x1, int y1, int x2, int y2);
void pxFill(int n, const int *x, const int *y);
void pxTri(int x1, int y1, int x2, int y2, int x3, int y3);
void pxTkLn(int x1, int y1, int x2, int y2, int width);
void pxArc(int x, int y, int r, double a1, double a2, int mode);
void pxCrcl(int x, int y, int r);
void pxDot(int x, int y);
void pxMask(int x1, int y1, int x2, int y2, const void *bits, int bytes_per_row);
void pxSLn(int style);
void pxSULn(unsigned pattern);
void pxSFA(int style);
void pxSUFA(const void *pattern);
void pxSBop(int op);
void pxText(int x, int y, const char *text, int n);
void pxBTxt(int x1, int y1, int x2, int y2, const char *text, int n, int code);
void pxGBTt(int x1, int y1, int x2, int y2, const char *text, int n, int code);
// Extent of the first n bytes of text in the current font.
void pxQTxX(const char *text, int n, int *x1, int *y1, int *x2, int *y2);
void pxQGTX(const char *text, int n, int *x1, int *y1, int *x2, int *y2);
void pxExpF(double factor);
void pxSpac(double spacing);
void pxChH(double height);
void pxOrnt(double angle, double slant);
int pxQSvR(int x1, int y1, int x2, int y2);
void pxSvRc(int x1, int y1, int x2, int y2, void *buffer);
void pxStRc(int x1, int y1, int x2, int y2, const void *buffer);
void Save_Screen_Rectangle(int x1, int y1, int x2, int y2);
void Restore_Screen_Rectangle(void);
void pxDrawDIB(const HostDib *dib, int x1, int y1, int x2, int y2);
// file: a bitmap name (relative names in the private data path, EXEC, the current directory).
void pxDrawTransparentDIB(const char *file, int x1, int y1, int x2, int y2, int mode, int m2,
                          int r, int g, int b);
void pxDrawTransparentDIB(const HostDib *dib, int x1, int y1, int x2, int y2, int mode, int m2,
                          int r, int g, int b);
void pxDrawPartialTransparentDIB(const char *file, int sx1, int sy1, int sx2, int sy2, int dx1,
                                 int dy1, int dx2, int dy2, int mode, int m2, int r, int g, int b);
void pxDrawPartialTransparentDIB(const HostDib *dib, int sx1, int sy1, int sx2, int sy2, int dx1,
                                 int dy1, int dx2, int dy2, int mode, int m2, int r, int g, int b);
void Draw_RPC_File(const char *file, int x, int y);

// ---- Print list -------------------------------------------------------------------------

// Shows / prints the closed print list. Without a window both write renderings into the layer's
// output folder and note them in the transcript. 0 on success, -1 when the list cannot be read.
int Quick_OLI_View(const char *component, const char *path);
int Quick_OLI_Print(const char *component, const char *path);
