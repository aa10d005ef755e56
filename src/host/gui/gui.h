// Inner state of the screen layer: sheets and their elements, message boxes, the input queue of
// scripts and the test API, device state, and the wait points that consume input.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/screen.h"
#include "zqhost/host.h"
#include "zqhost/test_api.h"

namespace zqhost::detail {

enum class ElemKind { Button, Help, Escape, Register, Member, Radio, Text, Float, Logical, Stringlist,
                      Copy, Area, Slider, Label, Rule, Panel, Lines };

// Role of a button for click_element: the OK, break and "more" buttons of a sheet or a box.
enum class Role { None, Ok, Break, More };

struct Element {
    int handle = 0;
    ElemKind kind = ElemKind::Button;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int code = 0;
    int active = 1;
    int motion = 0;             // escape area reporting mouse motion
    Role role = Role::None;
    const HostImage *raster = nullptr;
    std::string text;           // button text, help key, label text, float format
    std::string comment;        // tooltip
    int parent = 0;             // register of a member, area of a slider
    int *int_var = nullptr;     // radio / logical variable, list selection
    int int_value = 0;          // radio value, register tab height, font of a label, style
    double *double_var = nullptr;
    double step_min = 0, step = 0, step_max = 0;  // step arrows of a float field
    char *buffer = nullptr;
    int capacity = 0, visible = 0;
    PS_Area_Callback callback = nullptr;
    void *data = nullptr;
    int ox = 0, oy = 0;         // scroll origin of an area
    int extent_w = 0, extent_h = 0;  // content size of an area
    bool vertical = true;       // slider direction
    bool framed = true;         // frame of an area
    double speed = 0.1;         // slider: part of the view per step
    std::vector<std::string> list;  // string list entries, the lines of a box's text
    std::vector<int> list_colour;   // their colours (kNoListColour: the normal text colour)
    int popup_rows = 8;             // rows of a drop-down list's popup
    int action_state = 0;       // Change_Action_State_PS
    int tab_stop = 0;           // escape area: TAB_STOP_BUTTON (Set_Escape_Area_to_Tab_Stop)
};

struct Sheet {
    int handle = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int s1 = 0, s2 = 0, n = 0;
    std::string title;
    bool framed = true;
    bool active = false;
    bool is_box = false;
    int ok_code = 0, break_code = 0, click_outside = 0;
    int *dx = nullptr, *dy = nullptr;  // displacement ints of the caller
    int moved_x = 0, moved_y = 0;
    int selected_member = 0;
    int unattended_answers = 0;
    bool answered_unattended = false;  // the last code came from the unattended policy
    std::string describe;       // how the unattended policy names it (boxes: title and lines)
    // The modal answer the sheet takes besides yes/no (chooser, picker): Run_Sheet answers
    // kAnswerTaken with the item in GuiState::taken.
    test::ItemKind answer_kind = test::ItemKind::Answer;
    Saved under;                // the pixels the sheet covers
    std::vector<Element> elements;
    // The number of the last press of a button before the sheet was made (GuiState::input_count):
    // a key typed before it was typed for something else and never answers this sheet.
    long opened_after = 0;
    // The keyboard's focus (sheet_focus.cpp): the element Tab has reached or the person pressed
    // (0: none), whether its frame is drawn (only a frame drawn says where Return and Space act),
    // the pixels under the frame, and a move of the focus left for the next wait (+1 on, -1 back:
    // a field left with Tab, an area whose view ran past its end).
    int focus = 0;
    bool focus_shown = false;
    // The focus came to an area stop by a press into its view, not by the keys: the view's chain
    // then goes round its own stops past its last (Enter on a clicked field never walks on into
    // the sheet's buttons); Tab or Shift+Tab of the sheet gives the area the keys proper.
    bool focus_by_press = false;
    std::vector<Saved> focus_ring;
    int focus_move = 0;
    int focus_moves_unheard = 0;  // moves of the focus since the last input (views that pass it on)
};

// An entry of a string list without a colour of its own.
constexpr int kNoListColour = -0x7fffffff;

// Run_Sheet's answer when the sheet's own modal answer was taken.
constexpr int kAnswerTaken = -99999;

// Height of a framed sheet's title bar; the "x" box at its right end.
constexpr int kTitleHeight = 20;

// A key in the buffer.
struct Key {
    int code = 0;
    long input = 0;  // its number in the order of input (GuiState::input_count)
};

struct GuiState {
    bool initialised = false;
    bool grafik = false;
    // The stack of sheets, the top one last. A deque keeps every sheet in its place in memory
    // while sheets above it come and go: a wait point holds on to its sheet while a box, a help
    // page or a question is shown over it and removed again.
    std::deque<Sheet> sheets;
    int next_handle = 1;
    bool no_frame_next = false;
    int base_x1 = 0, base_y1 = 0, base_x2 = 0, base_y2 = 0;
    // message box under construction
    std::string msg_title;
    std::vector<std::string> msg_lines;
    int msg_symbol = 0;
    Saved shown_message;          // Show_Message's box, until Quit_Message
    bool message_shown = false;
    // hooks
    int (*close_fct)(void) = nullptr;
    void (*sometimes_fn)(void) = nullptr;
    void (*always_fn)(void) = nullptr;
    bool always_on = false;
    bool float_auto = false;
    std::string frame_title;
    std::string window_error;       // why Init_Grafik_Mode's window did not open, or empty
    std::string lost_window_outcome;  // what the line of a lost window says of the run's end
    std::string help_file, help_dir;
    std::string last_help;
    std::string clipboard;
    int cursor = 0;
    int timer = 0;
    int wheel_on = 1;
    std::deque<Key> keys;           // key buffer
    // device state, kept apart from the globals the kit writes
    int dev_x = 0, dev_y = 0;
    bool dev_left = false, dev_right = false;
    bool close_pending = false;
    int event_seq = 0;
    long input_count = 0;       // events applied so far: numbers them in the order they came
    long last_press_input = 0;  // the number of the last press of a mouse button
    // input queue: scripted items, and the events an item expanded into
    std::deque<test::Item> queue;
    std::deque<Event> events;
    test::Item taken;               // the last modal answer a sheet took (kAnswerTaken)
    Event last_message;             // the event the last GetKVEMessage answered (Unget_KVEMessage)
    Event last_unclamped;           // the last event applied, as it came (before the pointer's
                                    // restriction moved it)
    bool last_message_valid = false;
    bool last_message_key = false;  // the last GetKVEMessage answered a key: it goes back into the buffer
    Key last_key;                   // that key, with its place in the order of input
    int empty_timed_waits = 0;      // timed waits in a row that found no input and none to come
    // test API and scripts
    bool session = false;
    bool scripted = false;          // a script file drives the run
    test::Unattended unattended = test::Unattended::Auto;
    std::vector<test::BoxRecord> boxes;
    std::vector<test::SheetRecord> sheets_defined;
    std::string last_view_text;
    int prints = 0;
    std::function<void(const std::string &)> on_failure;
    // The open popup of a drop-down list (its texts are found first by click_text).
    bool popup_open = false;
    int popup_x1 = 0, popup_y1 = 0, popup_x2 = -1, popup_y2 = -1;
    // How the code the top sheet answered last entered an area stop by the keyboard (TAB_ENTRY_*),
    // 0 when it was not a Tab or Shift+Tab (Tab_Entry_of_Prop_Sheet).
    int tab_entry = 0;
    // An in-place edit of a sheet's own field runs (Edit_Field): Up and Down do not end it, as
    // they end an edit of a view's chain of fields.
    bool edit_keeps_arrows = false;
};

GuiState &Gui();
// Reads the configuration once (screen size, policy, script) and sets the screen globals.
void Ensure_Init();
void Reset_Gui();
void Reset_Input();

// The top sheet or null.
Sheet *Top_Sheet();
Element *Find_Element(int handle, Sheet **owner = nullptr);

// The unattended policy: a modal wait without input. 'what' names the wait in the transcript.
// Answers true when the run may go on with the default answer; under "fail" outside the test API
// the process ends with status 70 here.
bool Unattended_Default(const std::string &what);

// A script error or a failed check: a test failure under the test API; in a scripted run the
// message with the script line, a screenshot and the end of the run with status 71.
void Script_Failure(const std::string &message, int line);

// Ends the process after a close request the program allowed (transcript written at exit).
[[noreturn]] void Close_Process(int status);
// The window is gone (killed, or its display's connection broken): nobody can answer any more. One
// line on standard error says so (once); the program's close function is asked, answered as nobody
// is there (its default), and the process ends with status 0, never in the middle of a wait. A
// close function that refuses (a save under way) lets the run go on without a window: every later
// wait answers as nobody is there and asks the close function again. Called again from inside the
// close function (its question), it returns at once.
// why, when given, names the cause in the line in place of the lost window (a stop signal).
void Window_Lost(const char *why = nullptr);

// ---- Wait points ----------------------------------------------------------------------------

enum class Got {
    Event,   // an input event, applied to device state, globals and key buffer
    Answer,  // a modal answer is next in the queue (not taken)
    Idle,    // a rest (idle, wait, a timeout of the window)
    Empty    // nothing: the unattended policy decides
};

// Takes the next input for the wait point 'who' (for the trace): presents the screen, calls the
// hooks, runs the checks due, expands the next item. timeout_ms applies to a window's input.
Got Take_Input(Event &ev, const std::string &who, int timeout_ms = -1);
// The modal answer next in the queue when it is of kind; removed. Another answer kind there is a
// script error (dropped). Null otherwise.
bool Take_Answer(test::ItemKind kind, test::Item &out, const std::string &who);
// Puts an event back at the head (a press outside an in-place edit stays queued).
void Unread_Event(const Event &ev);
// Device state into the globals the program reads.
void Sync_Globals(const Event *ev);
// The next key: from the buffer, else a key event next in the queue (moved into the buffer).
int Peek_Key();

// ---- Sheets (drawing and the modal loop shared with boxes) ----------------------------------

// Draws the sheet's frame, title bar and elements (never calls an area's callback).
void Draw_Sheet(Sheet &s);
void Draw_Element(Sheet &s, Element &e);
// The element under the point on the sheet that takes input there (widgets before escape
// areas, later ones first); null when none.
Element *Hit(Sheet &s, int x, int y);
// Runs the top sheet's event loop until an event yields a code.
int Run_Sheet(const std::string &who);
// A point inside the element where a click reaches it; false when there is none.
bool Click_Point(Sheet &s, const Element &e, int &x, int &y);

// ---- Modal widgets ----------------------------------------------------------------------------

// The in-place edit of a text of capacity bytes (caret, keys, clipboard) in the box x1..x2 with
// the baseline y; answers as Short_Edit_Text.
int Edit_Line(int x, int y, int width_px, std::string &text, int capacity, const std::string &who);
// A modal box with the lines and the buttons; answers the index of the button chosen (default
// for Enter, cancel for Esc and the close request).
int Run_Box_Sheet(const std::string &title, const std::vector<std::string> &lines,
                  const std::vector<std::string> &buttons, int default_button, int cancel_button,
                  const std::string &who, test::BoxRecord &record);

// A note with an OK button (recorded as a box of kind "note").
void Note_Box(const std::string &title, const std::vector<std::string> &lines);
// What a program the run waited for said on its standard output (UTF-8), as a note titled with
// the program's name.
void Show_Tool_Said(const std::string &program, const std::string &said);

// ---- Scripts ----------------------------------------------------------------------------------

// Parses script text into items; errors name the line (reported, the line skipped). Reads the
// screen size of a first "screen WxH" line into *w, *h when given.
std::vector<test::Item> Parse_Script(const std::string &text, int first_line, int *w, int *h);
// "WxH" of a screen the layer can show (the script's "screen" line, ZQHOST_SCREEN): W from 320 and
// H from 200 to kLargestScreenSide, decimal digits and one "x", nothing else. False, with w and h
// untouched, for any other text.
inline constexpr int kLargestScreenSide = 8192;
bool Parse_Screen_Size(std::string_view text, int &w, int &h);
// Key code of a name ("Enter", "F1", "Ctrl-V", a number); -1 when unknown.
int Key_Code(const std::string &name);
// Runs one check; false with the reason in why.
bool Run_Check(const test::Item &item, std::string &why);

}  // namespace zqhost::detail
