// Screen utilities: wrapped text for view areas, the fatal out-of-memory message, rubber band and
// zoom rectangles, a saved screen rectangle, the line hit test, simple progress bars, the clock
// deadline with its sand clock, the busy animation thread, the picture sheet and a button reset.
#include "screenkit/screen_utils.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "itools/memory.h"
#include "screenkit/saved_rect.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/platform.h"

namespace {

// The design program's words when its memory runs out: the host message that the session must
// end, or for a run without a screen one line (ASCII: a log of the environment).
const MemoryEndWords kSessionEnds = {{"Die Aktion erfordert eine Speicherkapazität, die"_cp,
                                      "vom Rechner zur Zeit nicht zur Verfügung gestellt"_cp,
                                      "wird. Die Sitzung muß leider abgebrochen werden."_cp},
                                     3,
                                     "Speicher erschoepft: der Lauf ist abgebrochen"};

}  // namespace

void Memory_Exhausted(void) { Mem_End_Run(kSessionEnds); }

void *Memory_Required(void *p) {
    if (p == nullptr) Memory_Exhausted();
    return p;
}

namespace {

// The one saved rectangle of Save_And_Clear_Rect and of the framed progress bars.
SavedScreenRect saved_rect;

int zoom_steps = 10, zoom_delay = 15;
int pick_tolerance = 3;

struct ProgressBarSlot {
    int in_use = 0;
    int x = 0, y = 0, width = 0;
    int framed = 0;
    int drawn = 0;       // pixels of the bar drawn
    double delay = 0;    // seconds after every change
    int shade[4] = {0, 0, 0, 0}, bottom = 0, black = 0, light = 0, track = 0;
};
ProgressBarSlot bars[PROGRESS_BAR_SLOTS];

double deadline = 0;  // seconds on the platform clock

struct SandClock {
    int frame = 0, x = 0, y = 0, background = 0;
} sand;

// The busy animation: the main thread sets and clears the run flag, the animation thread polls it;
// the thread is joined when it stops, so the screen is back before the caller draws again.
std::atomic<bool> busy_run{false};
std::atomic<int> busy_frames{0};
int busy_thread = 0;  // joinable thread handle, 0 while none runs
int busy_x = 0, busy_y = 0;

double Now_Seconds() { return static_cast<double>(Plat_Clock()) / PLAT_CLOCKS_PER_SEC; }

int Text_Extent(const char *text, int n) {
    if (n <= 0) return 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    pxQTxX(text, n, &x1, &y1, &x2, &y2);
    return x2 - x1;
}

void Frame_Lines(int x1, int y1, int x2, int y2) {
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

void Busy_Body(void *) {
    constexpr int kSide = 84, kFrames = 12, kPause = 100;
    SavedScreenRect under;
    under.Save(busy_x, busy_y, busy_x + kSide - 1, busy_y + kSide - 1);
    for (int k = 0; busy_run.load(); k = (k + 1) % kFrames) {
        under.Restore();
        under.Save(busy_x, busy_y, busy_x + kSide - 1, busy_y + kSide - 1);
        const int sx = 1 + 85 * k;
        pxDrawPartialTransparentDIB("Anima2.bmp", sx, 1, sx + kSide - 1, kSide, busy_x, busy_y, busy_x + kSide - 1,
                                    busy_y + kSide - 1, 0, 0, 255, 255, 0);
        pxFlsh();
        busy_frames.fetch_add(1);
        KVESleep(kPause);
    }
    under.Restore();
    pxFlsh();
}

// "OK" as a 32 x 21 one-bit picture for the picture sheet's button.
HostImage ok_image;
uint8_t ok_bits[4 * 21];

const HostImage *Ok_Image() {
    static const char *const kArt[9] = {" ###   #   # ", "#   #  #  #  ", "#   #  # #   ", "#   #  ##    ",
                                        "#   #  # #   ", "#   #  #  #  ", " ###   #   # ", "             ",
                                        "             "};
    std::memset(ok_bits, 0, sizeof ok_bits);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; kArt[row][col]; ++col)
            if (kArt[row][col] == '#') {
                // Doubled in both directions, from (3, 3).
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const int c = 3 + 2 * col + dx, r = 3 + 2 * row + dy;
                        ok_bits[r * 4 + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
                    }
            }
    ok_image.width = 32;
    ok_image.height = 21;
    ok_image.ncolours = 1;
    ok_image.planes = ok_bits;
    ok_image.colour[0] = BLACK_CI;
    return &ok_image;
}

}  // namespace

// ---- Wrapped text ---------------------------------------------------------------------------------

void Add_Wrapped_Text_to_SVA(int area, int x, int width, int *y, const char *text, int font, int colour,
                             int line_step) {
    // A width of 0 or less fits no character: there would be no end to the pieces.
    if (!y || !text || width <= 0) return;
    Pop_RFont(font);
    const char *p = text;
    while (*p) {
        const int len = static_cast<int>(std::strcspn(p, "\n"));
        int n_over = 0;  // the first prefix length wider than the width, 0 when the line fits
        for (int n = 1; n <= len; ++n)
            if (Text_Extent(p, n) > width) {
                n_over = n;
                break;
            }
        int piece = len, skip = 0;
        if (n_over) {
            piece = std::max(1, n_over - 1);  // no blank: as many characters as fit, at least one
            for (int i = n_over - 1; i >= 1; --i)
                if (p[i] == ' ') {
                    piece = i + 1;  // the piece ends with its blank
                    break;
                }
        } else if (p[len] == '\n') {
            skip = 1;  // the line feed ends the piece and is dropped
        }
        // The item text is built in 311 characters at most; a longer piece goes on in the next.
        if (piece > WRAPPED_LINE_MAX) piece = WRAPPED_LINE_MAX, skip = 0;
        if (piece > 0) {
            char line[WRAPPED_LINE_MAX + 1];
            std::memcpy(line, p, static_cast<size_t>(piece));
            line[piece] = '\0';
            Add_Text_to_SVA(area, x, *y, line, font, colour, 0);
        }
        *y += line_step;
        p += piece + skip;
    }
    Push_RFont();
}

int Sign_Of(double x) { return x < 0 ? -1 : 1; }

// ---- Rubber band, saved rectangle, zoom -----------------------------------------------------------

void Rubber_Band_Rect(int x, int y, int *x2, int *y2) {
    Get_Mouse_Event();
    if (!M_LEFT) return;
    const int colour = pxQFgc();
    int cx = M_XPOS, cy = M_YPOS;
    pxFgc(2);
    msVisi(-1);
    pxSBop(3);
    Frame_Lines(x, y, cx, cy);
    while (M_LEFT) {
        pxSBop(0);
        Get_Mouse_Event();
        pxSBop(3);
        if (x2) *x2 = M_XPOS;
        if (y2) *y2 = M_YPOS;
        if (M_XPOS != cx || M_YPOS != cy) {
            Frame_Lines(x, y, cx, cy);  // exclusive-or: drawn again, it is gone
            cx = M_XPOS;
            cy = M_YPOS;
            Frame_Lines(x, y, cx, cy);
        }
    }
    Frame_Lines(x, y, cx, cy);
    pxSBop(0);
    msVisi(0);
    pxFgc(colour);
}

void Save_And_Clear_Rect(int x1, int y1, int x2, int y2) {
    saved_rect.Save(x1, y1, x2, y2);
    const int colour = pxQFgc();
    pxFgc(GetKVEColor(-1));
    pxRect(x1, y1, x2, y2);
    pxFgc(colour);
}

void Restore_Saved_Rect(void) { saved_rect.Restore(); }

void Set_Zoom_Animation(int steps, int delay_ms) {
    if (steps < 0) {
        zoom_steps = 10;
        zoom_delay = 15;
        return;
    }
    zoom_steps = steps;
    zoom_delay = std::max(0, delay_ms);
}

void Zoom_Rect_Animation(int x1, int y1, int x2, int y2, int tx1, int ty1, int tx2, int ty2) {
    const int colour = pxQFgc();
    pxFgc(100);
    pxSBop(3);
    for (int k = 0; k <= zoom_steps; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(zoom_steps + 1);
        const int ax1 = static_cast<int>(x1 + (tx1 - x1) * f), ay1 = static_cast<int>(y1 + (ty1 - y1) * f);
        const int ax2 = static_cast<int>(x2 + (tx2 - x2) * f), ay2 = static_cast<int>(y2 + (ty2 - y2) * f);
        Frame_Lines(ax1, ay1, ax2, ay2);
        pxFlsh();
        KVESleep(zoom_delay);
        Frame_Lines(ax1, ay1, ax2, ay2);
    }
    pxSBop(0);
    pxFgc(colour);
}

// ---- Line hit test --------------------------------------------------------------------------------

void Set_Line_Pick_Tolerance(int pixels) { pick_tolerance = pixels; }
int Line_Pick_Tolerance(void) { return pick_tolerance; }

int Point_Near_Line(int x1, int y1, int x2, int y2, int px, int py) {
    const double t = pick_tolerance;
    if (px < std::min(x1, x2) - t || px > std::max(x1, x2) + t) return 0;
    if (py < std::min(y1, y2) - t || py > std::max(y1, y2) + t) return 0;
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0) return 0;
    const double d = std::fabs((static_cast<double>(py) - y1) * dx - (static_cast<double>(px) - x1) * dy) / len;
    return d <= t ? 1 : 0;
}

// ---- Progress bars --------------------------------------------------------------------------------

int Open_Progress_Bar(int x, int y, int width, int framed) {
    for (int i = 0; i < PROGRESS_BAR_SLOTS; ++i) {
        ProgressBarSlot &b = bars[i];
        if (b.in_use) continue;
        b = ProgressBarSlot{};
        b.in_use = 1;
        b.x = x;
        b.y = y;
        b.width = std::max(0, width);
        b.framed = framed;
        b.shade[0] = Nearest_Color_Index(32, 96, 192);
        b.shade[1] = Nearest_Color_Index(0, 127, 207);
        b.shade[2] = Nearest_Color_Index(113, 175, 229);
        b.shade[3] = Nearest_Color_Index(166, 202, 240);
        b.bottom = Nearest_Color_Index(32, 64, 128);
        b.black = Nearest_Color_Index(0, 0, 0);
        b.light = Nearest_Color_Index(255, 251, 240);
        b.track = Nearest_Color_Index(235, 245, 225);
        const int colour = pxQFgc();
        if (framed) {
            Save_And_Clear_Rect(x - 10, y - 10, x + b.width + 20, y + 28);
            Draw_Prop_Sheet_Box(x - 10, y - 10, x + b.width + 10, y + 18);
        }
        pxFgc(b.track);
        pxRect(x, y, x + b.width, y + 7);
        pxFgc(b.black);
        pxLine(x - 1, y - 1, x + b.width, y - 1);
        pxLine(x - 1, y - 1, x - 1, y + 7);
        pxFgc(b.light);
        pxLine(x, y + 8, x + b.width + 1, y + 8);
        pxLine(x + b.width + 1, y, x + b.width + 1, y + 7);
        pxFgc(colour);
        pxFlsh();
        return i;
    }
    return -1;
}

void Set_Progress_Bar(int slot, double fraction) {
    if (slot < 0 || slot >= PROGRESS_BAR_SLOTS || !bars[slot].in_use) return;
    ProgressBarSlot &b = bars[slot];
    const double f = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    const int n = std::clamp(static_cast<int>(b.width * f), 0, b.width);
    if (n == b.drawn) return;
    const int colour = pxQFgc();
    if (n > b.drawn) {
        // Rows from the top: shades 1, 2, 3, 4, 3, 2, 1 give the bar its rounded look.
        static const int kRowShade[7] = {0, 1, 2, 3, 2, 1, 0};
        for (int r = 0; r < 7; ++r) {
            pxFgc(b.shade[kRowShade[r]]);
            pxLine(b.x + b.drawn, b.y + r, b.x + n, b.y + r);
        }
        pxFgc(b.bottom);
        pxLine(b.x + b.drawn, b.y + 7, b.x + n, b.y + 7);
        pxFgc(b.black);
        pxLine(b.x + n, b.y, b.x + n, b.y + 7);
    } else {
        pxFgc(b.track);
        pxRect(b.x + n, b.y, b.x + b.drawn, b.y + 7);
        pxFgc(b.black);
        pxLine(b.x + b.drawn, b.y, b.x + b.drawn, b.y + 7);
    }
    pxFgc(colour);
    b.drawn = n;
    pxFlsh();
    // A pause on the platform clock; the processor is not kept busy meanwhile.
    if (b.delay > 0) KVESleep(static_cast<int>(std::min(b.delay, 3600.0) * 1000));
}

void Set_Progress_Bar_Delay(int slot, double seconds) {
    if (slot < 0 || slot >= PROGRESS_BAR_SLOTS || !bars[slot].in_use) return;
    bars[slot].delay = seconds;
}

void Close_Progress_Bar(int slot) {
    if (slot < 0 || slot >= PROGRESS_BAR_SLOTS || !bars[slot].in_use) return;
    ProgressBarSlot &b = bars[slot];
    if (b.framed) {
        Restore_Saved_Rect();
    } else {
        const int colour = pxQFgc();
        pxFgc(GetKVEColor(-1));
        pxRect(b.x - 1, b.y - 1, b.x + b.width + 1, b.y + 8);
        pxFgc(colour);
        pxFlsh();
    }
    b.in_use = 0;
}

// ---- Clock deadline and sand clock ----------------------------------------------------------------

void Set_Clock_Deadline(double seconds) { deadline = Now_Seconds() + seconds; }

int Clock_Deadline_Passed(void) { return Now_Seconds() >= deadline ? 1 : 0; }

void Start_Sand_Clock(int x, int y, int background) {
    sand = SandClock{0, x, y, background};
    deadline = Now_Seconds();
}

void Tick_Sand_Clock(void) {
    if (!Clock_Deadline_Passed()) return;
    constexpr int kW = 31, kH = 62, kFrames = 12;
    const int colour = pxQFgc();
    pxFgc(sand.background);
    pxRect(sand.x, sand.y, sand.x + kW, sand.y + kH - 1);
    const int sx = kW * sand.frame;
    pxDrawPartialTransparentDIB("animsandclock.bmp", sx, 0, sx + kW - 1, kH - 1, sand.x, sand.y, sand.x + kW,
                                sand.y + kH - 1, 201, -1, 192, 192, 192);
    pxFgc(colour);
    pxFlsh();
    sand.frame = (sand.frame + 1) % kFrames;
    deadline = Now_Seconds() + 0.05;
}

// ---- Busy animation -------------------------------------------------------------------------------

void Start_Busy_Animation(int x, int y) {
    if (busy_thread) return;  // one animation at a time
    busy_x = x < 0 || y < 0 ? NPIXEL_X / 2 - 41 : x;
    busy_y = x < 0 || y < 0 ? NPIXEL_Y / 2 - 41 : y;
    busy_frames.store(0);
    busy_run.store(true);
    busy_thread = Plat_Start_Joinable_Thread(Busy_Body, nullptr);
    if (!busy_thread) busy_run.store(false);
}

void Stop_Busy_Animation(void) {
    busy_run.store(false);
    if (busy_thread) Plat_Join_Thread(busy_thread);
    busy_thread = 0;
}

int Busy_Animation_Frames(void) { return busy_frames.load(); }

// ---- Picture sheet and button reset ---------------------------------------------------------------

void Show_Picture_Sheet(const char *title, const HostDib *image, int width, int height) {
    const int buffering = pxBuff(-1);
    const int x1 = NPIXEL_X / 2 - (width + 4) / 2, y1 = NPIXEL_Y / 2 - (height + 66) / 2;
    Define_Prop_Sheet(x1, y1, x1 + width + 3, y1 + height + 65, 1, 1, title, 1, 1);
    const int ok = Add_Single_Button_to_PS(NPIXEL_X / 2 - 18, y1 + height + 37, 1, 1, nullptr, Ok_Image(), 0);
    Change_Action_State_PS(ok, 0);
    Reset_Button_Frame(ok);
    Move_Mouse_Cursor_to_Button_of_PS(ok, 10, 5);
    Activate_Prop_Sheet();
    if (image) pxDrawDIB(image, x1 + 2, y1 + 32, x1 + width + 1, y1 + height + 31);
    pxBuff(buffering);
    Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
}

void Reset_Sheet_Button(int button, int snap, const char *tooltip) {
    Reset_Button_Frame(button);
    Change_Action_State_PS(button, 0);
    if (snap) Snap_Colored_Layout_of_Single_Button(button, snap);
    if (tooltip) Set_Comment_to_Button_PS(button, tooltip);
}

void Reset_Screen_Utils(void) {
    Stop_Busy_Animation();
    saved_rect.Forget();
    zoom_steps = 10;
    zoom_delay = 15;
    pick_tolerance = 3;
    for (ProgressBarSlot &b : bars) b = ProgressBarSlot{};
    deadline = 0;
    sand = SandClock{};
}
