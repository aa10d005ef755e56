// The screen of the layer: one framebuffer that every pixel call draws into, the backend that shows
// it (headless or a window), presenting, the record of the texts drawn (for scripts that address a
// text by its words), and the drawing primitives the layer's own sheets, boxes and menus use.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zqhost/backend.h"
#include "zqhost/records.h"

namespace zqhost::detail {

// A text as drawn on screen: its bytes (code page 850) and its box; baseline at (x1, base).
struct ScreenText {
    std::string text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int base = 0;
    int font = 0;
};

struct Screen {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    std::mutex lock;
    Rect dirty;
    std::unique_ptr<Backend> backend;
    bool window = false;  // the backend shows a window (X11)
    long presents = 0;    // presents handed to the backend (test API)
    Framebuffer fb;
    std::vector<ScreenText> texts;
};

// The screen, made at the first use in the size NPIXEL_X x NPIXEL_Y with the headless backend.
Screen &Scr();
bool Screen_Made();
// Forgets the screen and its backend (the test session starts afresh).
void Drop_Screen();
// The interactive run's choice (Init_Grafik_Mode): the X11 window when ZQHOST_BACKEND says x11,
// or when DISPLAY is set and no script drives the run. False with a reason when a window was
// wanted but cannot be opened.
bool Open_Window(std::string &error);
// A run that names the window backend itself (ZQHOST_BACKEND=x11) shows its first sheet or box in
// the window even without the interactive start, so that a scripted batch run can be watched and
// compared with its headless run. Without that variable nothing opens here: a batch run never
// waits for a person.
void Open_Window_If_Named();
// A box shown while the run has no window of its own yet (a run that waits for its position before
// it opens its sheet): the framebuffer's rectangle in a window of its own, that size, in the middle
// of the display, so that it covers nothing else. False, and nothing opened, when the run has a
// window or wants none (headless, scripted). Close_Box_Window closes it; so does the run's own
// window when it opens.
bool Show_Box_Window(int x1, int y1, int x2, int y2);
void Close_Box_Window();
// True once the run's window or its box window has lost its display (killed by the desktop, the
// display ended); from then on no window opens again.
bool Window_Gone();
// Closes the window for good (its connection is lost): the headless backend takes its place.
void Drop_Window();
// Puts another backend behind the screen (tests watch presents with one).
void Set_Backend(std::unique_ptr<Backend> backend);
bool Window_Open();

// Guard of the framebuffer: pixel calls may come from a second thread (busy animation). Nested
// guards of one thread lock once.
class ScreenGuard {
public:
    ScreenGuard();
    ~ScreenGuard();
    ScreenGuard(const ScreenGuard &) = delete;
    ScreenGuard &operator=(const ScreenGuard &) = delete;

private:
    bool owner_ = false;
};

// ---- Presenting ---------------------------------------------------------------------------

void Mark_Dirty(int x1, int y1, int x2, int y2);
// Shows what changed. Pixel calls present only while presenting is on (pxBuff); a blocking wait
// point presents always (force), so that a window never freezes whatever the buffering depth.
void Present(bool force);
// pxBuff's state: negative while drawing goes to the back buffer.
int &Buffer_Mode();

// ---- Colours ------------------------------------------------------------------------------

// RGB (0xRRGGBB) of a palette index or an environment colour code (-1, -2, ...).
uint32_t Rgb_Of(int colour);
constexpr uint32_t Rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
// Environment colours of the sheets.
constexpr uint32_t kSheetBg = Rgb(236, 233, 216);
constexpr uint32_t kWindowBg = Rgb(212, 208, 200);
constexpr uint32_t kLight = Rgb(255, 255, 255);
constexpr uint32_t kShadow = Rgb(128, 128, 128);
constexpr uint32_t kDark = Rgb(64, 64, 64);
constexpr uint32_t kText = Rgb(0, 0, 0);
constexpr uint32_t kDisabled = Rgb(160, 158, 150);
constexpr uint32_t kTitleBg = Rgb(42, 76, 140);
constexpr uint32_t kTitleText = Rgb(255, 255, 255);
constexpr uint32_t kFieldBg = Rgb(255, 255, 255);
constexpr uint32_t kHighlight = Rgb(49, 106, 197);
constexpr uint32_t kTooltipBg = Rgb(255, 255, 225);

// ---- The layer's own drawing (screen coordinates, clipped to the screen only) ---------------

// Filled inclusive rectangle; texts lying wholly inside are no longer on screen.
void Fill_Rect(int x1, int y1, int x2, int y2, uint32_t rgb);
void Frame_Rect(int x1, int y1, int x2, int y2, uint32_t rgb);
// Three-dimensional frame: raised (light top left) or sunken.
void Bevel(int x1, int y1, int x2, int y2, bool raised);
// Text at the baseline (x, y) in a font code; answers its width. Recorded for text_on_screen.
int Draw_Text(int x, int y, const std::string &text, int font, uint32_t rgb);
// Draws a layer picture (HostImage) with its top left corner at x, y; clipped: within the clip
// of the program's pixel calls (pxView), as the program's own pictures are.
void Draw_Image(const HostImage *img, int x, int y, bool clipped = false);
// The clip of the program's pixel calls (pxView within the screen).
void Clip_Rect(int &x1, int &y1, int &x2, int &y2);
void Reset_Bitmaps();
// The pixel calls' state back to the start (colours, view, patterns, buffering).
void Reset_Pixels();
// Saved pixels of a rectangle (clipped to the screen), restored later.
struct Saved {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::vector<uint32_t> pixels;
    std::vector<ScreenText> texts;  // texts that lay inside
};
Saved Save_Pixels(int x1, int y1, int x2, int y2);
void Restore_Pixels(const Saved &saved);
// Texts wholly inside the rectangle are gone (it was painted over).
void Forget_Texts(int x1, int y1, int x2, int y2);
void Move_Texts(int x1, int y1, int x2, int y2, int dx, int dy);

// ---- The record of the program's pixel calls (test API) -----------------------------------------

// While on, every pixel call the program makes is kept as one line ("pxLine 1 2 3 4"); calls a
// pixel call makes itself (pxTri's pxFill) are not. Either thread may record.
void Record_Pixel_Calls(bool on);
std::vector<std::string> Pixel_Calls();
void Clear_Pixel_Calls();
// One recorded call: the guard notes line when it is the outermost pixel call of its thread.
class PixelCall {
public:
    explicit PixelCall(const char *name);
    PixelCall(const char *name, const char *format, ...) __attribute__((format(printf, 3, 4)));
    ~PixelCall();
    PixelCall(const PixelCall &) = delete;
    PixelCall &operator=(const PixelCall &) = delete;
    // Appends one more word to the recorded line.
    void arg(const char *word);
    // Appends a quoted text (code page 850 bytes) to the recorded line.
    void text(const char *text, int n);
    bool recording() const { return outer_; }

private:
    bool outer_ = false;
    std::string line_;
};

// ---- Reading the screen -------------------------------------------------------------------

uint32_t Pixel_At(int x, int y);
// PNG of the framebuffer; false when it cannot be written.
bool Write_Png(const std::string &path);
// The screenshot named name (".png" added) into the output folder; answers the path or "".
std::string Screenshot(const std::string &name);

}  // namespace zqhost::detail
