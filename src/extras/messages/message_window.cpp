// The message list window: a one-page register dialog of the widget kit whose page draws the
// list's lines through the message output's window mode, and the marked-line drawing of that mode.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "extras/message.h"
#include "extras/messages/message_windows.h"
#include "extras/widgetkit/widgetkit.h"
#include "itools/text_copies.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr unsigned char kMark = 0xCE;   // opens and closes a marked segment of a line

// Window geometry: 16 pixels a line, 50 pixels besides (70 with the check button), 40 pixels
// beside the widest line, at most 800 wide (then with a horizontal slider).
constexpr int kLineAdvance = 16;
constexpr int kExtraHeight = 50;
constexpr int kExtraHeightButton = 70;
constexpr int kExtraWidth = 40;
constexpr int kMaxWidth = 800;
constexpr int kWindowFont = 4096;
constexpr int kButtonWidth = 245;   // the check button and its text, centred in the window

struct ListWindow {
    int list = -1;               // message list shown by the open window
    int background = -1;         // negative: Nearest_RGB_Color(255, 245, 220)
    int switch_button = 0;       // 1 while Show_Hint_List_Once runs
    const char *option = nullptr;
    int ticked = 0;
    int width = 0, height = 0;
    bool page_ready = false;
    DialogPage page{};
};
ListWindow lw;

int round_half_away(double v) { return static_cast<int>(v >= 0 ? v + 0.5 : v - 0.5); }

// Draws n bytes of text plain at x, y; answers the width used.
int plain(int x, int y, const char *text, size_t n) {
    if (n == 0) return 0;
    const std::string part(text, n);
    return Widget_Label(x, y, part.c_str(), Widget_Always_On());
}

int shown_list_window(int slot) {
    DialogSpec layout;
    Init_Dialog_Spec(&layout);
    if (!lw.page_ready) {
        // Kept for the whole run: the window reopens at the scroll position it was left at.
        Init_Dialog_Pages(1, &lw.page);
        lw.page_ready = true;
    }
    const MessageList *list = Message_List_Slot(slot);
    layout.type = 1;   // one centred button "Weiter      "
    Str_Copy_Zero_Fill(layout.title, list->title, sizeof layout.title);
    const bool button = lw.switch_button || lw.option;
    layout.height = kLineAdvance * list->count + (button ? kExtraHeightButton : kExtraHeight);
    int widest = 0;
    for (int i = 0; i < list->count; ++i) {
        const int w = Widget_Text_Width(Message_List_Line(slot, i), kWindowFont);
        if (w > widest) widest = w;
    }
    int width = list->count > 0 ? widest + kExtraWidth : kExtraWidth;
    const bool cut = width > kMaxWidth;
    if (cut) width = kMaxWidth;
    layout.width = width;
    lw.page.hslider = cut ? 1 : 0;
    lw.page.vslider = 1;
    lw.page.content = Draw_Message_List_Window;
    lw.list = slot;
    lw.width = width;
    lw.height = layout.height;
    // The click that led here must not act in the new window.
    while (M_LEFT) Get_Mouse_Event();
    return Edit_Register_Dialog(&layout, 1, &lw.page);
}

}  // namespace

int Open_Message_List_Window(int slot) { return shown_list_window(slot); }

void Message_Window_Size(int *width, int *height, int *hslider) {
    if (width) *width = lw.width;
    if (height) *height = lw.height;
    if (hslider) *hslider = lw.page.hslider;
}

void Set_Message_Window_Background(int colour) { lw.background = colour; }

void Draw_Message_List_Window(int area, int) {
    Select_Widget_Area(area);
    Set_Widget_Fill_Colour(lw.background < 0 ? Nearest_RGB_Color(255, 245, 220) : lw.background);
    Set_SVA_Background(area, Widget_Fill_Colour());
    Set_Widget_Colour(BLACK_CI);
    Set_Message_Mode(MESSAGE_MODE_WINDOW);   // the cursor to 15, 20
    const int count = Message_List_Count(lw.list);
    for (int i = 0; i < count; ++i) Message_Printf("%s", Message_List_Line(lw.list, i));
    if (lw.switch_button || lw.option) {
        const int y = Message_Window_Cursor_Y() + 25;
        const int x = round_half_away((lw.width - kButtonWidth) / 2.0);
        if (lw.switch_button && !lw.option) {
            Set_Widget_Colour(Nearest_RGB_Color(130, 130, 130));
            Check_Button_Widget(x, y, "Diesen Hinweis nicht nochmal anzeigen", &lw.ticked, Widget_Always_On());
        } else {
            Set_Widget_Colour(BLACK_CI);
            Check_Button_Widget(x, y, lw.option, &lw.ticked, Widget_Always_On());
        }
    }
    Set_Widget_Colour(BLACK_CI);
}

int Show_Hint_List_Once(void) {
    lw.switch_button = 1;
    lw.ticked = 0;
    Show_Current_Message_List(MESSAGE_MODE_WINDOW);   // nothing when off or the list is free
    lw.switch_button = 0;
    return 1 - lw.ticked;
}

int Show_Message_List_Option(const char *text) {
    lw.ticked = 0;
    lw.option = text;
    Show_Current_Message_List(MESSAGE_MODE_WINDOW);
    lw.option = nullptr;
    return lw.ticked;
}

void Draw_Marked_Message_Line(int x, int y, const char *text) {
    const char *p = text;
    while (p && *p) {
        const char *mark = std::strchr(p, static_cast<char>(kMark));
        if (!mark) {
            x += plain(x, y, p, std::strlen(p));
            return;
        }
        x += plain(x, y, p, static_cast<size_t>(mark - p));
        if (mark[1] == '\0') return;
        const char code = static_cast<char>(mark[1] | 0x20);   // read without regard to case
        const char *segment = mark + 2;
        const char *close = std::strchr(segment, static_cast<char>(kMark));
        const size_t length = close ? static_cast<size_t>(close - segment) : std::strlen(segment);
        // The print list's two-character reset pair ends the segment; drawing goes on behind it
        // only when something is left after the pair.
        const char *rest = close && std::strlen(close) >= 3 ? close + 2 : nullptr;
        const std::string seg(segment, length);
        if (code == 'c') {
            // Colour segment: "<index> <text>"; the text in that colour, then the colour back.
            const int previous = Widget_Colour();
            int colour = 0;
            if (std::sscanf(seg.c_str(), "%d", &colour) == 1) Set_Widget_Colour(colour);
            const size_t blank = seg.find(' ');
            if (blank != std::string::npos && blank + 1 < seg.size()) x += plain(x, y, seg.c_str() + blank + 1, seg.size() - blank - 1);
            Set_Widget_Colour(previous);
        } else if (code == 'b' && length > 0) {
            x += Widget_Label_Pale(x, y, seg.c_str(), Widget_Always_On());
        }
        p = rest;
    }
}

void Message_List_Window_Reset_For_Tests(void) { lw = ListWindow{}; }
