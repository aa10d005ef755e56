// The progress window: up to five labelled bars with their counters in a small sheet, redrawn at
// every change while it is open.
#include <algorithm>
#include <cstdio>

#include "extras/messages/message_windows.h"
#include "extras/pixel/screen_texts.h"
#include "extras/widgetkit/widgetkit.h"
#include "extras/widgetkit/world_drawing.h"
#include "itools/text_copies.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// Window geometry: at least 200 pixels of content, 44 less than the screen at most; 48 pixels a
// bar and 31 besides, 87 less than the screen at most; a frame of 14 pixels and a title bar of 28.
constexpr int kMinWidth = 200;
constexpr int kScreenMarginX = 44;
constexpr int kBarHeight = 48;
constexpr int kExtraHeight = 31;
constexpr int kScreenMarginY = 87;
constexpr int kSheetNumber = 40;

// Bars: one every 47 pixels from y 30; the trough 15 high, 7 bands lighter towards the middle.
constexpr int kFirstBarY = 30;
constexpr int kBarStep = 47;
constexpr int kBands = 7;
constexpr int kBandLightening = 10;   // percent per band

struct Progress {
    int on = 1;
    ProgressSpec *layout = nullptr;
    char text[PROGRESS_BARS][100] = {};
    int value[PROGRESS_BARS] = {};
    int maximum[PROGRESS_BARS] = {};
    int bar_colour = 0, background = 0;
    int area = -1;
    int cx = 0, cy = 0;
    bool centre_set = false;
    int width = 0;   // bounded content width
};
Progress pg;

bool bar_exists(int bar) { return bar >= 0 && bar < PROGRESS_BARS; }
bool shown() { return pg.layout && pg.on; }
int round_half_away(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

void draw_bar(int k) {
    const int W = pg.width;
    const int y = kFirstBarY + kBarStep * k;
    const bool active = pg.maximum[k] > 0;
    Set_Widget_Font(4096);
    Set_Widget_Colour(active ? BLACK_CI : Nearest_RGB_Color(120, 120, 120));
    Widget_Label(20, y, pg.layout->bars[k].label, Widget_Always_On());
    if (!active) {
        Set_Widget_Colour(Nearest_RGB_Color(80, 80, 80));
        World_Rectangle(20, y + 7, W - 40, y + 22);
        Set_Widget_Fill_Colour(Nearest_RGB_Color(225, 225, 225));
        World_Filled_Rectangle(22, y + 9, W - 42, y + 20);
        return;
    }
    // The bar's text and its counter stand on the label's line: the text centred over the bar,
    // the counter at its right end.
    Set_Widget_Colour(BLACK_CI);
    if (pg.text[k][0] != '\0') {
        Set_Widget_Font(4098);
        Widget_Label_Aligned(20 + (W - 60) / 2, y, pg.text[k], 2, 4, Widget_Always_On());
    }
    char counter[64];
    if (pg.layout->bars[k].upper_bound == 1)
        std::snprintf(counter, sizeof counter, "%d von maximal %d", pg.value[k], pg.maximum[k]);
    else
        std::snprintf(counter, sizeof counter, "%d von %d", pg.value[k], pg.maximum[k]);
    Set_Widget_Font(0);
    Widget_Label_Aligned(W - 40, y, counter, 2, 1, Widget_Always_On());
    Set_Widget_Fill_Colour(Nearest_RGB_Color(255, 255, 225));
    World_Filled_Rectangle(20, y + 7, W - 40, y + 22);
    Set_Widget_Colour(BLACK_CI);
    World_Rectangle(20, y + 7, W - 40, y + 22);
    // Not held to the trough: a value above the maximum runs past it.
    const int L = round_half_away(static_cast<double>(W - 64) * pg.value[k] / pg.maximum[k]);
    for (int i = 0; i < kBands; ++i) {
        Set_Widget_Fill_Colour(i == 0 ? pg.bar_colour : Shade_Color(pg.bar_colour, kBandLightening * i));
        World_Filled_Rectangle(22, y + 9 + i, L + 22, y + 20 - i);
    }
}

void redraw() {
    if (!shown()) return;
    Clear_SVA(pg.area);
    Select_Widget_Area(pg.area);
    Set_SVA_Background(pg.area, pg.background);
    const int count = std::clamp(pg.layout->bar_count, 0, PROGRESS_BARS);
    for (int k = 0; k < count; ++k) draw_bar(k);
    Set_SVA_Activity(pg.area, 1);
    Show_SVA(pg.area);
}

}  // namespace

void Enable_Progress_Window(void) { pg.on = 1; }
void Disable_Progress_Window(void) { pg.on = 0; }
int Progress_Window_Open(void) { return shown() ? 1 : 0; }
int Progress_Window_Width(void) { return pg.width; }

void Init_ProgressSpec(ProgressSpec *layout, int bar_count) {
    layout->title[0] = '\0';
    layout->text[0] = '\0';
    for (int k = 0; k < std::min(bar_count, PROGRESS_BARS); ++k) {
        layout->bars[k].label[0] = '\0';
        layout->bars[k].maximum = 0;
        layout->bars[k].upper_bound = 0;
    }
    layout->width = -1;
    layout->bar_count = bar_count;
}

void Open_Progress_Window(ProgressSpec *layout) {
    if (!pg.on || !layout) return;
    pg.layout = layout;
    pg.bar_colour = Nearest_RGB_Color(0, 88, 176);
    pg.background = Nearest_RGB_Color(233, 240, 245);
    for (int k = 0; k < PROGRESS_BARS; ++k) {
        pg.text[k][0] = '\0';
        pg.value[k] = 0;
        pg.maximum[k] = layout->bars[k].maximum;
    }
    if (!pg.centre_set) {
        pg.cx = NPIXEL_X / 2;
        pg.cy = NPIXEL_Y / 2;
        pg.centre_set = true;
    }
    const int buffering = pxBuff(-1);
    const int W = std::max(kMinWidth, std::min(layout->width, NPIXEL_X - kScreenMarginX));
    const int H = std::min(kBarHeight * layout->bar_count + kExtraHeight, NPIXEL_Y - kScreenMarginY);
    pg.width = W;
    int x1 = pg.cx - (W + 14) / 2, y1 = pg.cy - (H + 42) / 2;
    int x2 = x1 + W + 13, y2 = y1 + H + 41;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    // The next progress window opens where this one is.
    pg.cx = x1 + (W + 14) / 2;
    pg.cy = y1 + (H + 42) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, layout->title, kSheetNumber, 1);
    pg.area = Define_Scrollable_View_Area(x1 + 14, y1 + 42, x2 - 14, y2 - 14, 0, 0);
    Activate_Prop_Sheet();
    pxBuff(buffering);
}

void Set_Progress_Text(int bar, const char *text) {
    if (!bar_exists(bar) || !text) return;
    Str_Copy_Zero_Fill(pg.text[bar], text, sizeof pg.text[bar]);
    redraw();
}

void Set_Progress_Maximum(int bar, int maximum) {
    if (!bar_exists(bar)) return;
    pg.maximum[bar] = maximum;
    pg.value[bar] = 0;
    redraw();
}

void Step_Progress(int bar) {
    if (!bar_exists(bar) || pg.maximum[bar] <= 0) return;
    ++pg.value[bar];
    redraw();
}

void Step_Progress_Text(int bar, const char *text) {
    if (!bar_exists(bar)) return;
    if (text) Str_Copy_Zero_Fill(pg.text[bar], text, sizeof pg.text[bar]);
    if (pg.maximum[bar] <= 0) return;
    ++pg.value[bar];
    redraw();
}

void Set_Progress_Value(int bar, int value) {
    if (!bar_exists(bar) || pg.maximum[bar] <= 0) return;
    pg.value[bar] = value;
    redraw();
}

int Get_Progress_Value(int bar) { return bar_exists(bar) ? pg.value[bar] : -1; }

void Disable_Progress_Bar(int bar) {
    if (!bar_exists(bar)) return;
    pg.value[bar] = 0;
    pg.maximum[bar] = -1;
    redraw();
}

void Close_Progress_Window(void) {
    if (shown()) {
        Undefine_SVA(pg.area);
        Undefine_Prop_Sheet();
    }
    pg.layout = nullptr;
}

void Progress_Window_Reset_For_Tests(void) { pg = Progress{}; }
