// Windows of the message output: the list window that shows a message list line by line (with an
// optional check button below the lines), the progress window with up to five labelled bars and
// counters for long computations, and the busy box with its animation and a changing status line.
#pragma once

// ---- List window ------------------------------------------------------------------------------

// The list window over message list slot (the message output's mode 4 is in force); the register
// dialog's result, 0 when it is left with its only button.
int Open_Message_List_Window(int slot);
// The current list with the check button "Diesen Hinweis nicht nochmal anzeigen": 1 when it was
// left unticked (show the hint again), 0 when ticked; 1 without a window when messages are off or
// the current list is free.
int Show_Hint_List_Once(void);
// The current list with a check button labelled text: 1 when ticked, else 0.
int Show_Message_List_Option(const char *text);
// Background colour index of later list windows; negative: the default light yellow.
void Set_Message_Window_Background(int colour);
// The page's content callback: the lines of the window's list and the check button.
void Draw_Message_List_Window(int area, int row_table);
// One line of the list window at (x, y) in the widget kit's labels: 0xCE 'C' segments in their
// colour, 0xCE 'B' segments pale, segments of other codes left out.
void Draw_Marked_Message_Line(int x, int y, const char *text);
// Content size the open (or last) list window was given, and whether it has a horizontal slider.
void Message_Window_Size(int *width, int *height, int *hslider);

// ---- Progress window --------------------------------------------------------------------------

constexpr int PROGRESS_BARS = 5;

struct ProgressBar {
    char label[200];    // shown left above the bar
    int maximum;        // 0 or less: the bar is inactive
    int upper_bound;    // 1: the counter reads "%d von maximal %d"
};

struct ProgressSpec {
    char title[100];
    char text[100];     // emptied by Init_ProgressSpec, not shown
    int width;          // wanted content width; -1 after Init_ProgressSpec
    int bar_count;      // 1 to 5
    ProgressBar bars[PROGRESS_BARS];
};

void Enable_Progress_Window(void);
void Disable_Progress_Window(void);
void Init_ProgressSpec(ProgressSpec *layout, int bar_count);
// The layout must stay valid until Close_Progress_Window.
void Open_Progress_Window(ProgressSpec *layout);
int Progress_Window_Open(void);
// Bars are numbered 0 to 4; other numbers are ignored.
void Set_Progress_Text(int bar, const char *text);
void Set_Progress_Maximum(int bar, int maximum);
void Step_Progress(int bar);
void Step_Progress_Text(int bar, const char *text);
void Set_Progress_Value(int bar, int value);
int Get_Progress_Value(int bar);   // -1 for a bar outside 0 to 4
void Disable_Progress_Bar(int bar);
void Close_Progress_Window(void);
// The content width of the open window (the layout's width bounded to 200 ... screen width - 44).
int Progress_Window_Width(void);

// ---- Busy box ---------------------------------------------------------------------------------

// Formats (at most 255 characters) and shows the status line, opening the box first if needed;
// nothing while messages are off.
void Busy_Message_Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same, only while the box is shown.
void Busy_Message_Update(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Stops the animation and removes the box (while messages are on and the box is shown).
void End_Busy_Message(void);
// The drawing step: the box and animation when not yet shown, then the status line.
void Show_Busy_Text(const char *text);
int Busy_Message_Shown(void);

// Test support: each window's state as at program start.
void Message_List_Window_Reset_For_Tests(void);
void Progress_Window_Reset_For_Tests(void);
void Busy_Message_Reset_For_Tests(void);
