// Popups, hover and tooltips of scrollable view areas: the modal lists of choice lists and image
// drop-downs, the wait while the mouse rests in an area (sprite buttons light up, hot areas and
// sprite buttons set their cursor and show their tooltip), and the tooltip box itself. Everything
// is drawn straight onto the screen and restored from saved screen rectangles.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screenkit/sva.h"
#include "screenkit/sva_internal.h"
#include "zqhost/host.h"

namespace {

const uint16_t kUpArrow[13] = {0xFFF8, 0x8008, 0x8008, 0x8008, 0x8208, 0x8708, 0x8F88,
                               0x9FC8, 0xBFE8, 0x8008, 0x8008, 0x8008, 0xFFF8};
const uint16_t kDownArrow[13] = {0xFFF8, 0x8008, 0x8008, 0x8008, 0x8008, 0xBFE8, 0x9FC8,
                                 0x8F88, 0x8708, 0x8208, 0x8008, 0x8008, 0xFFF8};
const uint16_t kOpenDot[11] = {0x0000, 0x1F00, 0x3F80, 0x7FC0, 0x7FC0, 0x7FC0,
                               0x7FC0, 0x7FC0, 0x3F80, 0x1F00, 0x0000};

struct PopupColours {
    int background, highlight, track, black, white, red;
};

const PopupColours &Colours() {
    static PopupColours c{-1, -1, -1, -1, -1, -1};
    if (c.background < 0) {
        c.background = Nearest_Color_Index(235, 255, 255);
        c.highlight = Nearest_Color_Index(0, 80, 150);
        c.track = Nearest_Color_Index(201, 237, 237);
        c.black = Nearest_Color_Index(0, 0, 0);
        c.white = Nearest_Color_Index(255, 255, 255);
        c.red = Nearest_Color_Index(255, 0, 0);
    }
    return c;
}

// The state of one open popup list.
struct Popup {
    SvaItem *item = nullptr;
    bool images = false;     // image drop-down (else a choice list)
    int left = 0, top = 0, right = 0, bottom = 0;
    int sx = 0;              // text position of the rows (choice list)
    int row = 13;            // row height
    int n = 0, v = 0, f = 0, c = 0;
    int L = 0, t = 0, r = 0; // thumb length (0: no slider), thumb offset, range of f
    double s = 0;            // pixels of thumb travel per entry
    bool marked = true;      // the current row is highlighted (not while the mouse is outside)
};

void Set_Slider(Popup &p, int index) {
    const int H = p.bottom - p.top;
    if (p.v < p.n) {
        p.L = std::max(6, p.v * (H - 32) / p.n);
        p.r = p.n - p.v;
        p.s = static_cast<double>(H - 32 - p.L) / p.r;
        p.f = std::clamp(index - p.v / 2, 0, p.r);
    } else {
        p.L = 0;
        p.r = 0;
        p.f = 0;
        p.s = 0;
    }
    p.t = p.s > 0 ? static_cast<int>(p.f * p.s + 0.5) : 0;
}

void Update_Thumb(Popup &p) { p.t = p.s > 0 ? static_cast<int>(p.f * p.s + 0.5) : 0; }

void Draw_Slider(const Popup &p, int strip_colour) {
    const PopupColours &c = Colours();
    const int right = p.right, top = p.top, bottom = p.bottom;
    pxFgc(strip_colour);
    pxRect(right - 15, top + 1, right - 1, bottom - 1);
    pxFgc(c.black);
    SVA_Glyph(kUpArrow, 13, right - 15, top + 3, right - 3, top + 15);
    SVA_Glyph(kDownArrow, 13, right - 15, bottom - 15, right - 3, bottom - 3);
    pxFgc(c.track);
    pxRect(right - 13, top + 16, right - 5, bottom - 16);
    pxFgc(strip_colour);
    pxRect(right - 15, top + 16 + p.t, right - 3, top + 16 + p.t + p.L);
    pxFgc(c.black);
    pxLine(right - 15, top + 16 + p.t, right - 3, top + 16 + p.t);
    pxLine(right - 3, top + 16 + p.t, right - 3, top + 16 + p.t + p.L);
    pxLine(right - 3, top + 16 + p.t + p.L, right - 15, top + 16 + p.t + p.L);
    pxLine(right - 15, top + 16 + p.t + p.L, right - 15, top + 16 + p.t);
}

void Draw_Popup_Frame(const Popup &p, int background) {
    const PopupColours &c = Colours();
    pxFgc(background);
    pxRect(p.left, p.top, p.right, p.bottom);
    pxFgc(c.black);
    SVA_Dotted_Frame(p.left, p.top, p.right, p.bottom);
}

}  // namespace

static void Draw_Choice_Popup_Rows(const Popup &p) {
    const PopupColours &c = Colours();
    const int buffer = pxBuff(-1);
    Draw_Popup_Frame(p, c.background);
    Pop_RFont(p.item->font);
    for (int k = 0; k < p.v && p.f + k < p.n; ++k) {
        const int i = p.f + k;
        const int base = p.top + 13 + 13 * k;
        const char *text = p.item->entries[i].text ? p.item->entries[i].text : "";
        if (p.marked && i == p.c) {
            pxFgc(c.highlight);
            pxRect(p.left + 2, base - 11, p.right - 2, base + 3);
            pxFgc(c.background);
        } else {
            pxFgc(p.item->entries[i].colour);
        }
        pxText(p.sx, base, text, static_cast<int>(std::strlen(text)));
    }
    Push_RFont();
    if (p.L > 0) Draw_Slider(p, c.background);
    pxBuff(buffer);
}

static void Draw_Drop_Down_Rows(const Popup &p) {
    const PopupColours &c = Colours();
    const int buffer = pxBuff(-1);
    Draw_Popup_Frame(p, c.background);
    const int w = p.item->x2, h = p.item->y2, R = p.row;
    for (int k = 0; k < p.v && p.f + k < p.n; ++k) {
        const int i = p.f + k;
        const int ri = p.top + R * k;
        if (p.marked && i == p.c) {
            pxFgc(c.white);
            pxRect(p.left + 3, ri + 3, p.left + 2 + w, ri + 2 + h);
            pxFgc(c.highlight);
            for (int y : {ri + 1, ri + 2, ri + h + 3, ri + h + 4}) pxLine(p.left + 1, y, p.left + w + 4, y);
            for (int x : {p.left + 1, p.left + 2, p.left + w + 3, p.left + w + 4})
                pxLine(x, ri + 1, x, ri + h + 4);
        }
        pxDrawPartialTransparentDIB(p.item->text, 0, i * h, w - 1, i * h + h - 1, p.left + 3, ri + 3,
                                    p.left + 2 + w, ri + 2 + h, 201, -1, 255, 255, 255);
    }
    if (p.L > 0) Draw_Slider(p, c.white);
    pxBuff(buffer);
}

namespace {

void Draw_Rows(const Popup &p) {
    if (p.images)
        Draw_Drop_Down_Rows(p);
    else
        Draw_Choice_Popup_Rows(p);
}

// Waits for the left button's release without taking other input.
void Wait_Release() { SVA_Wait_Release(); }

// The press on the slider of a popup: arrows repeat, the track jumps, the thumb drags.
void Slider_Press(Popup &p) {
    const int my = M_YPOS;
    int record[KVE_MSG_WORDS];
    auto move_by = [&p](int d) {
        const int nf = std::clamp(p.f + d, 0, p.r);
        p.c = std::clamp(p.c + (nf - p.f), 0, p.n - 1);
        p.f = nf;
        Update_Thumb(p);
        Draw_Rows(p);
    };
    if (my <= p.top + 14 || (my >= p.bottom - 14 && my <= p.bottom - 4)) {
        const int d = my <= p.top + 14 ? -1 : 1;
        // One entry every 100 ms while the button is held (at most 200 s, should the release
        // never come).
        for (int guard = 0; M_LEFT && guard < 2000; ++guard) {
            move_by(d);
            InitKVEMessage(record);
            record[KVE_MSG_TIMEOUT] = 100;
            const int kind = GetKVEMessage(KVE_EV_TIMEOUT | KVE_EV_RELEASE, record);
            if (kind != KVE_EV_TIMEOUT) break;
        }
        Wait_Release();
        return;
    }
    const int thumb_top = p.top + 16 + p.t, thumb_bottom = thumb_top + p.L;
    if (my < thumb_top || my > thumb_bottom) {
        move_by(my < thumb_top ? -p.f : p.r - p.f);
        Wait_Release();
        return;
    }
    // The thumb follows the mouse; a track without travel (a popup of very few rows) cannot be
    // dragged: its step would be 0 or less.
    if (p.s <= 0) {
        Wait_Release();
        return;
    }
    const int t0 = p.t;
    for (;;) {
        InitKVEMessage(record);
        const int kind = GetKVEMessage(KVE_EV_MOTION | KVE_EV_RELEASE, record);
        if (kind != KVE_EV_MOTION) break;
        const int nf = std::clamp(static_cast<int>(((M_YPOS + t0 - my) - 0.5) / p.s), 0, p.r);
        if (nf != p.f) move_by(nf - p.f);
    }
    Wait_Release();
}

// The event loop shared by both popups; answers the popup's result.
int Run_Popup(Popup &p) {
    const int mask = KVE_EV_KEY | KVE_EV_WHEEL | KVE_EV_LEFT | KVE_EV_MOTION;
    int record[KVE_MSG_WORDS];
    for (;;) {
        InitKVEMessage(record);
        const int kind = GetKVEMessage(mask, record);
        if (!(kind & mask)) return 0;  // no more input: closed as with Esc
        if (kind == KVE_EV_KEY) {
            const int key = record[KVE_MSG_KEY];
            // Tab takes the entry and moves on as Enter does: in a form, Tab from an open list
            // leaves it for the next field, and a list that shut on Tab without its entry would
            // end the chain with no field to take the next keys. Shift+Tab takes it and goes back.
            if (key == KEY_ENTER || key == KEY_TAB || key == KEY_SHIFT_TAB) {
                *p.item->variable = p.c;
                return key == KEY_SHIFT_TAB ? -1 : 1;
            }
            if (key != KEY_UP && key != KEY_DOWN) return 0;
            p.c = std::clamp(p.c + (key == KEY_UP ? -1 : 1), 0, p.n - 1);
            if (p.c < p.f) p.f = p.c;
            if (p.c >= p.f + p.v) p.f = p.c - p.v + 1;
            p.f = std::clamp(p.f, 0, p.r);
            Update_Thumb(p);
            p.marked = true;
            Draw_Rows(p);
            continue;
        }
        const int mx = M_XPOS, my = M_YPOS;
        if (mx <= p.left || mx >= p.right || my <= p.top || my >= p.bottom) {
            if (p.marked) {
                p.marked = false;
                Draw_Rows(p);
            }
            if (kind == KVE_EV_LEFT) {
                // A press outside chooses nothing and closes the popup; it is the person's next
                // click (on a button of the page, say) and goes back to the sheet to act there.
                Unget_KVEMessage();
                return 0;
            }
            continue;
        }
        if (kind == KVE_EV_WHEEL) {
            if (p.L > 0) {
                if (M_SCROLL < 0 && p.f < p.r) {
                    ++p.f;
                    ++p.c;
                } else if (M_SCROLL > 0 && p.f > 0) {
                    --p.f;
                    --p.c;
                }
                Update_Thumb(p);
                Draw_Rows(p);
            }
            continue;
        }
        const bool on_slider = p.L > 0 && mx >= p.right - 15;
        if (!on_slider || mx >= p.right - 3) {
            p.c = std::clamp((my - p.top - 2) / p.row + p.f, 0, p.n - 1);
            p.marked = true;
            Draw_Rows(p);
            if (kind == KVE_EV_LEFT) {
                Wait_Release();
                *p.item->variable = p.c;
                return 0;
            }
            continue;
        }
        if (kind == KVE_EV_LEFT && mx >= p.right - 14 && mx <= p.right - 4) Slider_Press(p);
    }
}

// Opens, runs and closes a placed popup.
int Open_Popup(Popup &p, int pointer_x, int pointer_y) {
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    pxView(p.left, p.top, p.right, p.bottom);
    Save_Screen_Rectangle(p.left, p.top, p.right, p.bottom);
    Save_Mouse_Position();
    Pop_Mouse_Move_Restriction(p.left, p.top, p.right, p.bottom);
    msStCu(pointer_x, pointer_y);
    Draw_Rows(p);
    const int result = Run_Popup(p);
    Restore_Screen_Rectangle();
    pxView(cx1, cy1, cx2, cy2);
    Push_Mouse_Move_Restriction();
    Restore_Mouse_Position();
    return result;
}

void Open_Dot(int x1, int y1, int x2, int y2) {
    pxFgc(Colours().red);
    SVA_Glyph(kOpenDot, 11, x1, y1, x2, y2);
}

// At least one row and never more than the list holds.
int Rows_Between(int rows, int count) { return std::clamp(rows, 1, std::max(count, 1)); }

}  // namespace

SvaPopupPlace Choice_Popup_Place(int sy, int count) {
    const int n = std::max(count, 0);
    int H = 13 * n + 6;
    const int below = NPIXEL_Y - sy;
    if (H < below - 30) return {sy + 5, n, H};
    if (H < sy - 30) return {sy - H - 13, n, H};
    // With a slider, on the side with more room. Near a small screen's edge the room may hold no
    // row at all: the popup still shows one.
    if (below < sy) {
        const int v = Rows_Between((sy - 48) / 13, n);
        H = 13 * v + 6;
        return {sy - H - 13, v, H};
    }
    const int v = Rows_Between((below - 48) / 13, n);
    H = 13 * v + 6;
    return {sy + 5, v, H};
}

SvaPopupPlace Drop_Down_Popup_Place(int view_y1, int view_y2, int sy, int image_h, int count) {
    const int n = std::max(count, 0);
    const int R = image_h + 4;
    const int B = image_h + 5 + ((image_h & 1) ? 0 : 1);
    int H = n * R + 6;
    const int sb = view_y2 - sy - B, sa = sy - view_y1;
    SvaPopupPlace p{sy + B, n, H};
    if (H < sb - 7) {
        p = {sy + B, n, H};
    } else if (H < sa - 15) {
        p = {sy - H, n, H};
    } else if (sb < sa - 8) {
        const int v = Rows_Between((sa - 33) / R, n);
        p = {sy - (v * R + 6), v, v * R + 6};
    } else {
        const int v = Rows_Between((sb - 25) / R, n);
        p = {sy + B, v, v * R + 6};
    }
    // A long list of which little fits into the view uses the screen below the view.
    const int vmax = (NPIXEL_Y - sy - R - 10) / R;
    if (p.rows * 3 < n && vmax > p.rows) {
        const int v = Rows_Between(std::min(vmax, n / 2), n);
        p = {sy + B, v, v * R + 6};
    }
    return p;
}

int Choice_List_Popup(int SX, int SY, SvaItem *item) {
    if (!item || item->aux2 <= 0 || !item->entries) return 0;
    Popup p;
    p.item = item;
    p.n = item->aux2;
    const int a = item->aux;
    const int W = a + 32 + (a & 1);
    const SvaPopupPlace place = Choice_Popup_Place(SY, p.n);
    p.left = SX - 7;
    p.right = p.left + W;
    p.top = place.top;
    p.bottom = place.top + place.height;
    p.v = place.rows;
    p.sx = SX;
    p.row = 13;
    // An index outside the list highlights the first entry; the stored value changes only when
    // the user chooses.
    const int index = *item->variable;
    p.c = index >= 0 && index < p.n ? index : 0;
    Set_Slider(p, p.c);
    Open_Dot(p.left + W - 14, SY - 9, p.left + W - 4, SY + 1);
    return Open_Popup(p, p.left + W / 2, p.top + 6 + 13 * (p.c - p.f));
}

int Drop_Down_Popup(int Y1, int Y2, int SX, int SY, SvaItem *item) {
    if (!item || item->aux2 <= 0) return 0;
    Popup p;
    p.item = item;
    p.images = true;
    p.n = item->aux2;
    const int w = item->x2, h = item->y2;
    const int W = w + 20 + (w & 1);
    const SvaPopupPlace place = Drop_Down_Popup_Place(Y1, Y2, SY, h, p.n);
    p.left = SX;
    p.right = SX + W;
    p.top = place.top;
    p.bottom = place.top + place.height;
    p.v = place.rows;
    p.row = h + 4;
    const int index = *item->variable;
    p.c = index >= 0 && index < p.n ? index : 0;
    Set_Slider(p, p.c);
    Open_Dot(SX + W - 14, SY + 4, SX + W - 4, SY + 15);
    return Open_Popup(p, SX + W / 2, p.top + p.row / 2 + p.row * (p.c - p.f));
}

// ---- Tooltip ----------------------------------------------------------------------------------

namespace {

struct Tooltip {
    bool shown = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

Tooltip &tooltip() {
    static Tooltip t;
    return t;
}

}  // namespace

void Show_Tooltip(const char *text, int first_line) {
    Tooltip &tip = tooltip();
    if (tip.shown) {
        Restore_Screen_Rectangle();
        tip.shown = false;
    }
    if (!text || first_line == 0) return;
    static int white = -1, black = -1;
    if (white < 0) {
        white = Nearest_Color_Index(255, 255, 255);
        black = Nearest_Color_Index(0, 0, 0);
    }
    std::vector<std::string> lines;
    for (const char *p = text;;) {
        const char *e = std::strchr(p, '\n');
        lines.emplace_back(p, e ? static_cast<size_t>(e - p) : std::strlen(p));
        if (!e) break;
        p = e + 1;
    }
    Pop_RFont(4096);
    int widest = 0;
    for (const std::string &l : lines) widest = std::max(widest, Text_Width(l.c_str()));
    const int W = widest + 10, H = RFONT_HEIGHT * static_cast<int>(lines.size()) + 5;
    int left = M_XPOS, top = M_YPOS + 20;
    if (left + W >= NPIXEL_X - 8) left = NPIXEL_X - 9 - W;
    if (top + H >= NPIXEL_Y - 8) top = NPIXEL_Y - 9 - H;
    Save_Screen_Rectangle(left, top, left + W, top + H);
    tip = {true, left, top, left + W, top + H};
    const int colour = pxQFgc();
    pxFgc(white);
    pxRect(left, top, left + W, top + H);
    pxFgc(black);
    pxLine(left, top, left + W, top);
    pxLine(left + W, top, left + W, top + H);
    pxLine(left + W, top + H, left, top + H);
    pxLine(left, top + H, left, top);
    int k = first_line;
    for (const std::string &l : lines) {
        pxText(left + 5, top + k * RFONT_HEIGHT, l.c_str(), static_cast<int>(l.size()));
        ++k;
    }
    pxFgc(colour);
    Push_RFont();
}

// ---- Hover ------------------------------------------------------------------------------------

namespace {

struct HoverWait {
    ScrollViewArea *s;
    int mask;
    int rx1, ry1, rx2, ry2;  // hover rectangle on the screen
    int record[KVE_MSG_WORDS];
    int kind = 0;
};

bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool Stopped(const HoverWait &h) { return h.s->hover_stop && *h.s->hover_stop != 0; }

// The next event of the wait; false when no more input comes.
bool Next(HoverWait &h) {
    InitKVEMessage(h.record);
    if (h.mask & KVE_EV_TIMEOUT) h.record[KVE_MSG_TIMEOUT] = 100;
    h.kind = GetKVEMessage(h.mask, h.record);
    return (h.kind & h.mask) != 0;
}

bool Short_Key_On(int key) {
    const SvaShortKeys k = SVA_Short_Keys();
    return (k.brk && key == KEY_ESC) || (k.ok && key == KEY_ENTER) || (k.help && key == KEY_F1);
}

bool Is_Tab(int key) { return key == KEY_TAB || key == KEY_SHIFT_TAB; }

// Whether the wait ends (the reasons of the hover wait, mouse position aside). A key that the
// message took from the buffer is kept for Edit_SVA's short keys; Tab and Shift+Tab go back into
// the buffer for the sheet, which moves its keyboard's focus with them, and so do Esc and Return
// where the sheet answers them (a dialog's or a warning's break and OK). Any other key is dropped
// as it arrives: nothing on the area takes it, and a key left in the buffer would answer whatever
// dialog comes next, long after it was typed.
bool Ends(const HoverWait &h) {
    if (M_LEFT || h.kind == KVE_EV_WHEEL || h.kind == KVE_EV_SHEET) return true;
    if (getkeymask() == 1) return true;
    if (h.s->hover_on_right && M_RIGHT) return true;
    if (h.kind == KVE_EV_KEY) {
        const int key = h.record[KVE_MSG_KEY];
        if (Is_Tab(key)) {
            Unget_KVEMessage();
            return true;
        }
        if (h.s->hover_on_key || Short_Key_On(key)) {
            SVA_Set_Pending_Key(key);
            return true;
        }
        if (Prop_Sheet_Answers_Key(key)) {
            Unget_KVEMessage();
            return true;
        }
        return false;
    }
    const int key = hitkey();
    if (key == -1) return false;
    if (h.s->hover_on_key || Short_Key_On(key) || Is_Tab(key) || Prop_Sheet_Answers_Key(key)) return true;
    getkey();
    return false;
}

bool Outside(const HoverWait &h) { return !Inside(M_XPOS, M_YPOS, h.rx1, h.ry1, h.rx2, h.ry2); }

// The wait ends on the pointer leaving the area or on the wheel: that event belongs to the sheet
// (a button bar beside the area, the area's slider), which takes it at its next wait point.
void Leave(const HoverWait &h) {
    if (h.kind == KVE_EV_WHEEL || ((h.kind & (KVE_EV_MOTION | KVE_EV_LEFT | KVE_EV_RIGHT)) && Outside(h) && !M_LEFT))
        Unget_KVEMessage();
}

}  // namespace

void Track_SVA_Hover(int area) {
    ScrollViewArea *s = SVA_Slot(area);
    if (!s || s->handle == SVA_RESERVED) return;
    const SvaScreenView v = SVA_Screen_View(*s);
    SVA_Sync_Bands(*s, v.oy, s->y2 - s->y1);
    SvaBusy busy(*s);
    HoverWait h{s, 0, v.x1, v.y1, v.x2, v.y2, {}, 0};
    if (s->hover_rect_on) {
        h.rx1 = v.x1 + s->hx1 - v.ox;
        h.ry1 = v.y1 + s->hy1 - v.oy;
        h.rx2 = v.x1 + s->hx2 - v.ox;
        h.ry2 = v.y1 + s->hy2 - v.oy;
    }
    // Keys are always asked for, also without short keys: so they are taken (and dropped when
    // nothing takes them) when they come.
    h.mask = s->hover_on_right ? 0x9402A : 0x94022;
    if (s->hover_stop) h.mask |= KVE_EV_TIMEOUT;

    if (Ends(h)) return;  // a key waits already
    for (;;) {
        if (Stopped(h)) return;
        if (!Next(h)) return;
        if (Outside(h) || Ends(h)) return Leave(h);
        if (h.kind == KVE_EV_TIMEOUT || h.kind == KVE_EV_KEY) continue;
        for (SvaItem *it = s->first; it; it = it->next) {
            const bool sprite = it->kind == SVA_SPRITE && SVA_Item_On(it);
            const bool hot = it->kind == SVA_HOT_AREA && (it->aux || it->text);
            // A number too long for its field shows its whole value on hover.
            const bool cut = it->kind == SVA_FLOAT && !SVA_Float_Shown_Whole(it);
            if (!sprite && !hot && !cut) continue;
            int sx = v.x1 + it->x1 - v.ox, sy = v.y1 + it->y1 - v.oy;
            int sx2 = v.x1 + it->x2 - v.ox, sy2 = v.y1 + it->y2 - v.oy;
            char whole[512] = "";
            if (cut) {
                char shown[512];
                sx2 = sx + Text_Width_in_Font(SVA_Float_Text(it, shown, sizeof shown), it->font) + 6;
                sy2 = sy + 5;
                sx -= 6;
                sy -= 13;
                std::snprintf(whole, sizeof whole, it->text, *it->value);
            }
            if (!Inside(M_XPOS, M_YPOS, sx, sy, sx2, sy2)) continue;
            const int cursor = sprite ? it->colour : cut ? 0 : it->aux;
            const char *tip = sprite ? it->text2 : cut ? whole : it->text;
            int cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
            if (sprite) {
                pxQVwp(&cx1, &cy1, &cx2, &cy2);
                pxView(v.x1, v.y1, v.x2, v.y2);
                const int w = it->x2 - it->x1, hh = it->y2 - it->y1;
                int r, g, b;
                pxQCR(it->aux2, &r, &g, &b);
                pxDrawPartialTransparentDIB(it->text, 2 * w, it->aux, 3 * w - 1, it->aux + hh - 1, sx, sy,
                                            sx2 - 1, sy2 - 1, 201, -1, r, g, b);
                pxView(cx1, cy1, cx2, cy2);
            }
            if (cursor) setMouseCursor(cursor);
            if (tip) Show_Tooltip(tip, 1);
            bool input = true;
            while (!Stopped(h) && (input = Next(h)) && !Ends(h) && !Outside(h) &&
                   Inside(M_XPOS, M_YPOS, sx, sy, sx2, sy2) && Inside(M_XPOS, M_YPOS, v.x1, v.y1, v.x2, v.y2)) {
            }
            if (tip) Show_Tooltip(nullptr, 0);
            if (sprite) {
                pxQVwp(&cx1, &cy1, &cx2, &cy2);
                pxView(v.x1, v.y1, v.x2, v.y2);
                const int w = it->x2 - it->x1, hh = it->y2 - it->y1;
                int r, g, b;
                pxQCR(it->aux2, &r, &g, &b);
                pxDrawPartialTransparentDIB(it->text, w, it->aux, 2 * w - 1, it->aux + hh - 1, sx, sy,
                                            sx2 - 1, sy2 - 1, 201, -1, r, g, b);
                pxView(cx1, cy1, cx2, cy2);
            }
            if (cursor) setMouseCursor(0);
            // Whatever ended the rest on the item (a press, the wheel, a key, the mouse leaving
            // the area) is the caller's to handle.
            if (!input) return;
            if (Stopped(h) || Ends(h) || Outside(h)) return Leave(h);
        }
    }
}

void Hover_SVA(int area) { Track_SVA_Hover(area); }
