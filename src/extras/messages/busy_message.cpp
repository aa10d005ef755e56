// The busy box: a host box that stays up without waiting, the screen kit's busy animation above
// its middle, and a status line below the animation that the caller rewrites as work goes on.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "extras/message.h"
#include "extras/messages/message_windows.h"
#include "screenkit/screen_utils.h"
#include "zqhost/host.h"

namespace {

constexpr int kStatusFont = 4098;
constexpr int kCentred = 210;   // placement code: centred on the point

struct Busy {
    int shown = 0;
    char printf_text[256] = {};
    char update_text[256] = {};
};
Busy busy;

}  // namespace

int Busy_Message_Shown(void) { return busy.shown; }

void Show_Busy_Text(const char *text) {
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    if (!busy.shown) {
        Init_Message();
        for (int i = 0; i < 6; ++i) Fill_Message(" ");
        Fill_Message("................... Bitte etwas Geduld ...................");
        Fill_Message(" ");
        Show_Message();
        // The animation's 84 x 84 square lies above the status strip (cy + 47 ... cy + 59): the
        // two threads never draw on the same pixels.
        Start_Busy_Animation(cx - 48, cy - 62);
    }
    pxFgc(GetKVEColor(-1));
    pxRect(cx - 131, cy + 47, cx + 123, cy + 59);
    pxFgc(BLACK_CI);
    pxSFnt(kStatusFont);
    const char *t = text ? text : "";
    pxBTxt(cx, cy + 53, cx, cy + 53, t, static_cast<int>(std::strlen(t)), kCentred);
    pxFlsh();
    busy.shown = 1;
}

void Busy_Message_Printf(const char *format, ...) {
    if (!Message_Output_Is_On() || !format) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(busy.printf_text, sizeof busy.printf_text, format, args);
    va_end(args);
    Show_Busy_Text(busy.printf_text);
}

void Busy_Message_Update(const char *format, ...) {
    if (!Message_Output_Is_On() || !busy.shown || !format) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(busy.update_text, sizeof busy.update_text, format, args);
    va_end(args);
    Show_Busy_Text(busy.update_text);
}

void End_Busy_Message(void) {
    if (!Message_Output_Is_On() || !busy.shown) return;
    Stop_Busy_Animation();
    Quit_Message();
    busy.shown = 0;
}

void Busy_Message_Reset_For_Tests(void) { busy = Busy{}; }
