// Screen utilities of the screen kit: word-wrapped text for view areas, the fatal out-of-memory
// message, a rubber-band rectangle, saving and clearing a screen rectangle, a zoom animation, a hit
// test of a point against a line, simple progress bars, a clock deadline with a sand-clock
// animation, a busy animation on a thread of its own, a picture sheet and a reset of a host button.
#pragma once

struct HostDib;

// The model of a position cannot do without its memory (load combinations, results, remark
// texts): shows the host message that the session must end and ends the process with status 0.
// Without a screen (a batch run) one line on standard error takes the message's place.
[[noreturn]] void Memory_Exhausted(void);

// p, or Memory_Exhausted when the allocation behind p failed.
void *Memory_Required(void *p);

// Adds the text to the area as lines no wider than width pixels (broken after a blank where there
// is one), from (x, *y) down; *y grows by line_step for every line, empty ones included. A width of
// 0 or less adds nothing. A line longer than 311 characters is broken there.
void Add_Wrapped_Text_to_SVA(int area, int x, int width, int *y, const char *text, int font,
                             int colour, int line_step);
constexpr int WRAPPED_LINE_MAX = 311;

// -1 for x < 0, else 1.
int Sign_Of(double x);

// Rubber-band rectangle from (x, y) to the mouse while the left button is held; the last mouse
// position in *x2, *y2 (not written when the button is already up).
void Rubber_Band_Rect(int x, int y, int *x2, int *y2);
// Saves the screen under the rectangle and fills it with the background colour; one saved
// rectangle at a time (shared with the framed progress bars).
void Save_And_Clear_Rect(int x1, int y1, int x2, int y2);
void Restore_Saved_Rect(void);

// Negative steps select the default of 10 steps of 15 ms.
void Set_Zoom_Animation(int steps, int delay_ms);
// A rectangle moving from the first towards the second in exclusive-or drawing.
void Zoom_Rect_Animation(int x1, int y1, int x2, int y2, int tx1, int ty1, int tx2, int ty2);

void Set_Line_Pick_Tolerance(int pixels);
int Line_Pick_Tolerance(void);   // 3 unless set
// 1 when (px, py) lies within the tolerance of the segment, else 0 (also for a segment of length 0).
int Point_Near_Line(int x1, int y1, int x2, int y2, int px, int py);

// Up to six progress bars drawn straight on the screen: the slot 0..5, -1 when all are open.
constexpr int PROGRESS_BAR_SLOTS = 6;
int Open_Progress_Bar(int x, int y, int width, int framed);
// fraction clamped into 0..1.
void Set_Progress_Bar(int slot, double fraction);
// A pause after every change of the bar (seconds), so that a fast process can be followed.
void Set_Progress_Bar_Delay(int slot, double seconds);
void Close_Progress_Bar(int slot);

// A deadline on the platform clock: now + seconds.
void Set_Clock_Deadline(double seconds);
int Clock_Deadline_Passed(void);
// Sand-clock animation at (x, y) over the background colour: a new frame every 0.05 s of ticks.
void Start_Sand_Clock(int x, int y, int background);
void Tick_Sand_Clock(void);

// Busy animation on a thread of its own (negative x or y: the screen centre); Stop ends the thread
// and returns only after it has put the screen back.
void Start_Busy_Animation(int x, int y);
void Stop_Busy_Animation(void);
// Frames the animation thread has drawn since it was last started (for tests).
int Busy_Animation_Frames(void);

// Modal sheet showing the image with an OK button.
void Show_Picture_Sheet(const char *title, const HostDib *image, int width, int height);
// The host button back to its plain frame, inactive action state, optional snap and tooltip.
void Reset_Sheet_Button(int button, int snap, const char *tooltip);

// For tests: slots closed, saved rectangle forgotten, defaults back.
void Reset_Screen_Utils(void);
