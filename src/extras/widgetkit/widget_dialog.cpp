// Single-page and register dialogs of the widget kit: a host property sheet placed where the last
// dialog was left, the buttons of the dialog type, one scrollable view area per page that the
// page's content callback rebuilds on every pass, the register bar, and the loop that hands each
// event to the page and ends with the edited values written back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "extras/pixel/screen_texts.h"
#include "extras/widgetkit/widget_internal.h"
#include "extras/widgetkit/widgetkit.h"
#include "screenkit/panels.h"
#include "screenkit/row_table.h"
#include "screenkit/sva.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

constexpr int kLevelSlots = 16;   // per-level arrays; the value registries allow 5 levels
constexpr int kSlider = 17;       // a slider takes this much of the area's rectangle
constexpr int kRowHeight = 20;

struct Level {
    DialogSpec *layout = nullptr;
    DialogPage *pages = nullptr;
    int count = 0;
    int selected = 0;
    std::vector<int> members;     // host member numbers per page; empty without a register
    std::vector<int> tables;      // row table per page, -1 none
    std::vector<int> table_drawing;
};
Level levels[kLevelSlots];
int level = 0;   // dialogs open now

int centre_x = 0, centre_y = 0;
bool centre_set = false;
int origin_x = 0, origin_y = 0;
int leave_cancelled = 0, leave_confirmed = 0, rebuild = 0;
int mouse_jump = 1;

Level *Inner() { return level >= 1 ? &levels[level - 1] : nullptr; }

// The rectangle and bands of one open dialog, and the per-call handles of its pages.
struct Sheet {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int start_x = 0, start_y = 0;
    int T = 33, B = 27;
    int m = 0, R = 0;             // margin around the page areas, register bar height
    int bar_x1 = 0, bar_y1 = 0, bar_x2 = 0, bar_y2 = 0;
    int tab = 0;                  // tab width
    int help_x = 0;
    int default_button = 0;
    int dx = 0, dy = 0;           // the user's displacement, kept up to date by the host
    int carried_x = 0, carried_y = 0;   // the part of it the remembered centre holds already
    std::vector<int> escapes, areas;
};

bool Full_Screen(unsigned type) { return type == 4 || type == 8; }
bool Unregistered(unsigned type) { return type == 1 || type == 3; }   // no hover for these

int Visible_Index(const DialogPage *pages, int k) {
    int i = 0;
    for (int p = 0; p < k; ++p)
        if (pages[p].state != -2) ++i;
    return i;
}

// The caption lines of a page's tab: an upper caption small above the caption, or the caption
// alone; fn(x, y, text, font) draws one line.
template <class Fn>
void Caption_Lines(const Sheet &s, const DialogPage *pages, int k, Fn fn) {
    const DialogPage &p = pages[k];
    const int x = s.bar_x1 + 8 + (s.tab + 1) * Visible_Index(pages, k);
    if (p.upper_caption[0]) {
        fn(x, s.bar_y2 - 18, p.upper_caption, 0x1002);
        fn(x, s.bar_y2 - 6, p.caption, 0x1000);
    } else {
        fn(x, s.bar_y2 - 10, p.caption, 0x1000);
    }
}

// The caption of a page drawn in a colour (over the sheet's own label: the disabled colour of a
// page that cannot be selected).
void Draw_Caption_In(const Sheet &s, const DialogPage *pages, int k, int colour) {
    Caption_Lines(s, pages, k, [&](int x, int y, const char *t, int font) {
        Draw_Text_Font_Color(x, y, t, font, colour);
    });
}

// Tab captions of the visible pages: as sheet labels when the bar is built, drawn directly in
// black when it is drawn again over the activated sheet.
void Draw_Captions(const Sheet &s, const DialogPage *pages, int n, bool funny) {
    for (int k = 0; k < n; ++k) {
        if (pages[k].state == -2) continue;
        if (funny)
            Caption_Lines(s, pages, k, [](int x, int y, const char *t, int font) {
                Draw_Funny_Text_to_PS(x, y, t, font, 2);
            });
        else
            Draw_Caption_In(s, pages, k, BLACK_CI);
    }
}

void Draw_Bar(const Sheet &s, const DialogSpec *layout, const DialogPage *pages, int n, bool funny) {
    pxFgc(GetKVEColor(-1));
    pxRect(s.bar_x1, s.bar_y1, s.bar_x2, s.bar_y2);
    if (layout->bar_bitmap[0]) {
        pxDrawTransparentDIB(layout->bar_bitmap, s.bar_x1, s.bar_y1, s.bar_x2, s.bar_y2, 201, -1, 192,
                             192, 192);
    } else {
        Draw_Captions(s, pages, n, funny);
    }
}

void Draw_Disabled_Caption(const Sheet &s, const DialogPage *pages, int k) {
    Draw_Caption_In(s, pages, k, pages[k].disabled_colour);
}

void Select_Member(Level &L, int page) {
    if (!L.members.empty() && page >= 0 && page < L.count) Set_Selected_Register_Member(L.members[page]);
}

// Buttons of the dialog type; answers the default button (0 none).
int Place_Buttons(Sheet &s, const DialogSpec *layout) {
    const unsigned type = layout->type;
    const int by = s.y2 - 29;
    const int mid = (s.x1 + s.x2) / 2;
    int cancel = 0, confirm = 0, next = 0;
    auto add_cancel = [&] {
        cancel = Add_Single_Button_to_PS(s.x1 + layout->left - 3, by, 1, DIALOG_CANCEL, nullptr,
                                         SYMBOLIC_BREAK_RASTER, 0);
        Set_Comment_to_Button_PS(cancel, "abbrechen");
    };
    auto add_help = [&] {
        s.help_x = layout->info ? s.x1 + layout->left + 32 : mid - 23;
        if (!layout->help_key[0]) return;
        const int help = Add_Help_to_PS(s.help_x, by, 1, 0, 0, layout->help_key);
        Set_Comment_to_Button_PS(help, "Hilfe");
    };
    auto add_confirm = [&] {
        confirm = Add_Single_Button_to_PS(s.x2 - layout->right - 23, by, 1, DIALOG_CONFIRM, nullptr,
                                          SYMBOLIC_OK_RASTER, 0);
        Set_Comment_to_Button_PS(confirm, "bestätigen"_cp);
    };
    auto add_next = [&](int code, int y) {
        next = Add_Single_Button_to_PS(mid - 50, y, 1, code, "Weiter      ", nullptr, 0);
    };
    s.help_x = layout->info ? s.x1 + layout->left + 32 : mid - 23;
    switch (type) {
        case 1: add_next(DIALOG_CANCEL, by); return next;
        case 2: case 4: return 0;
        case 3: add_next(DIALOG_CONFIRM, by); return next;
        case 5: add_cancel(); add_help(); add_confirm(); return confirm;
        case 6: add_confirm(); return confirm;
        case 7: add_cancel(); add_help(); return cancel;
        case 8: add_next(DIALOG_CONFIRM, s.y2 - 37); return next;
        case 9: add_help(); add_confirm(); return confirm;
        default: add_cancel(); add_help(); add_confirm(); return cancel;   // 0 and 10 or more
    }
}

void Define_Page_Area(Sheet &s, Level &L, int k, int x1, int y1, int x2, int y2, bool hover) {
    DialogPage &p = L.pages[k];
    if (p.x_offset >= 0) {
        x1 += p.x_offset;
        if (p.area_width > 0) x2 = std::min(x1 + p.area_width, x2);
    }
    if (p.y_offset >= 0) {
        y1 += p.y_offset;
        if (p.area_height > 0) y2 = std::min(y1 + p.area_height, y2);
    }
    const int esc = Add_Escape_Area_to_PS(x1, y1, x2 - (p.vslider ? kSlider : 0),
                                          y2 - (p.hslider ? kSlider : 0), 1, DIALOG_AREA + k);
    Set_Escape_Area_to_MouseMoveEvent(esc, 1);
    const int area = Define_Scrollable_View_Area(x1, y1, x2, y2, p.hslider ? 1 : 0, p.vslider ? 1 : 0);
    s.escapes[k] = esc;
    s.areas[k] = area;
    if (area < 0) return;
    if (hover) Widget_Hover_Register_Area(esc, area, x1, y1, x2, y2, &s.dx, &s.dy);
    const int right = p.table_width >= 1 ? p.table_x + p.table_width
                                         : (x2 - x1) - 10 - (p.vslider ? kSlider : 0);
    L.tables[k] = Define_Row_Table(area, p.table_y, p.table_x, right, kRowHeight, p.row_size, p.draw_row);
}

void Build_Page(Sheet &s, Level &L, int k) {
    const int area = s.areas[k];
    DialogPage &p = L.pages[k];
    if (area < 0 || !p.content) return;
    for (int build = 0; build < 2; ++build) {   // never more than twice in a pass
        Clear_SVA(area);
        Select_Widget_Area(area);
        p.content(area, L.tables[k]);
        if (L.table_drawing[k] && L.tables[k] >= 0) Draw_Row_Table(L.tables[k]);
        if (p.saved_scroll_x > 0 || p.saved_scroll_y > 0) {
            if (ScrollViewArea *slot = SVA_Slot(area)) {
                slot->scroll_x = std::max(p.saved_scroll_x, 0);
                slot->scroll_y = std::max(p.saved_scroll_y, 0);
            }
            p.saved_scroll_x = p.saved_scroll_y = -1;
        }
        Set_SVA_Activity(area, 1);
        Show_SVA(area);
        Change_Activity_PS(s.escapes[k], 1);
        if (!rebuild) break;
        rebuild = 0;
    }
    rebuild = 0;
}

void Leave_Page(Sheet &s, int k) {
    if (k < 0 || k >= static_cast<int>(s.areas.size()) || s.areas[k] < 0) return;
    Set_SVA_Activity(s.areas[k], 0);
    Change_Activity_PS(s.escapes[k], 0);
}

void Info_Panel(const Sheet &s, const DialogSpec *layout) {
    if (!layout->info) return;
    char text[201] = {};
    layout->info(text);
    text[200] = '\0';
    const unsigned t = layout->type;
    const bool short_panel = t == 1 || t == 2 || t == 3 || t == 4 || t == 8;
    const int x2 = short_panel ? (s.x1 + s.x2) / 2 - 20 : s.x2 - layout->right - 43;
    Draw_Text_Panel(s.help_x + 30 + s.dx, s.y2 - 26 + s.dy, x2 + s.dx, s.y2 - 9 + s.dy, text, 209,
                          1, WIDGET_FONT, BLACK_CI, BUTTON_CI);
}

// The next dialog opens where the user left this one; a refused end and a second try count the
// displacement once.
void Carry_Displacement(Sheet &s) {
    centre_x += s.dx - s.carried_x;
    centre_y += s.dy - s.carried_y;
    s.carried_x = s.dx;
    s.carried_y = s.dy;
}

void Hook_Off_For_Callback() { Activate_Call_Allways_Function(0); }
void Hook_Back_After_Callback() { Activate_Call_Allways_Function(Widget_Hover_On() ? 1 : 0); }

// The one dialog engine: n == 1 is the single-page dialog, more pages get the register bar.
int Run_Dialog(DialogSpec *layout, int n, DialogPage *pages) {
    if (!layout || !pages || n < 1) return 0;
    // Dialogs nest at most five deep: the value registries keep their entries per level.
    if (level >= WIDGET_MAX_LEVELS) return 0;
    Widget_Hover_Handler();   // put back a box or image left from the page below
    if (!centre_set) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
        centre_set = true;
    }
    const int buffering = pxBuff(-1);
    const unsigned type = layout->type;
    const bool multi = n > 1;
    Sheet s;
    s.T = Full_Screen(type) ? 0 : 33;
    s.B = Full_Screen(type) || type == 2 ? 0 : 27;
    s.m = multi ? 10 : 0;
    s.R = multi ? (layout->bar_height > 0 ? layout->bar_height : 30) : 0;
    const int number = multi ? layout->sheet_number + 100 + 5 * n : layout->sheet_number + 105;
    int content_w = 0;
    if (Full_Screen(type)) {
        Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        Set_Prop_Sheet_Screen_Base(2, 2, NPIXEL_X - 10, NPIXEL_Y - 10);
        if (type == 8) KVESetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
        s.x1 = 0;
        s.y1 = 0;
        s.x2 = NPIXEL_X - 1;
        s.y2 = NPIXEL_Y - 1;
        content_w = s.x2 - s.x1 + 1 - layout->left - layout->right;
        Set_NoFrameFlag_to_Next_PropSheet();
        if (type == 8) {
            pxBgc(MENUE_CI);
            pxCls();
        }
        Define_Prop_Sheet(s.x1, s.y1, s.x2, s.y2, 0, 0, "", number, 1);
    } else {
        int w, h, sw, sh;
        if (!multi) {
            w = std::min(layout->width, NPIXEL_X - layout->left - layout->right - 15);
            h = std::min(layout->height,
                         NPIXEL_Y - s.T - layout->top - layout->bottom - s.B - 30);
            sw = layout->left + w + layout->right;
            sh = s.T + layout->top + h + layout->bottom + s.B;
        } else {
            w = std::min(layout->width, NPIXEL_X - 2 * s.m - layout->left - layout->right - 15) + 2 * s.m;
            h = std::min(layout->height, NPIXEL_Y - 2 * s.m - s.R - s.T - layout->top - layout->bottom -
                                           s.B - 30);
            sw = layout->left + w + layout->right;
            sh = h + (s.R + 10) + s.m + s.T + layout->top + layout->bottom + s.B;
        }
        content_w = w;
        s.x1 = centre_x - sw / 2;
        s.y1 = centre_y - sh / 2;
        s.x2 = s.x1 + sw - 1;
        s.y2 = s.y1 + sh - 1;
        Check_Prop_Sheet_Frames(&s.x1, &s.y1, &s.x2, &s.y2);
        Define_Prop_Sheet(s.x1, s.y1, s.x2, s.y2, 1, 0, layout->title, number, 1);
    }
    s.start_x = s.x1;
    s.start_y = s.y1;
    origin_x = s.x1;
    origin_y = s.y1;

    ++level;
    Level &L = levels[level - 1];
    L = Level{};
    L.layout = layout;
    L.pages = pages;
    L.count = n;
    L.selected = 0;
    L.tables.assign(static_cast<std::size_t>(n), -1);
    L.table_drawing.assign(static_cast<std::size_t>(n), 1);
    s.escapes.assign(static_cast<std::size_t>(n), -1);
    s.areas.assign(static_cast<std::size_t>(n), -1);

    int shown = 0;   // the page shown in the previous pass
    if (multi) {
        s.bar_x1 = s.x1 + layout->left;
        s.bar_y1 = s.y1 + s.T + layout->top;
        s.bar_x2 = s.x2 - layout->right;
        s.bar_y2 = s.bar_y1 + s.R;
        int visible = 0;
        for (int k = 0; k < n; ++k)
            if (pages[k].state != -2) ++visible;
        const bool shared = layout->tab_width < 1;
        s.tab = !shared ? layout->tab_width : visible > 0 ? (content_w - (visible - 1)) / visible : content_w;
        Draw_Bar(s, layout, pages, n, true);
        const int reg = Add_Register_to_PS(s.bar_x1, s.bar_y1, s.x2 - layout->right,
                                           s.y2 - layout->bottom - s.B, s.bar_y2);
        L.members.assign(static_cast<std::size_t>(n), 0);
        int last_visible = -1;
        for (int k = 0; k < n; ++k)
            if (pages[k].state != -2) last_visible = k;
        for (int k = 0; k < n; ++k) {
            if (pages[k].state == -2) {
                L.members[k] = Add_Member_to_Register(reg, s.x2 - layout->right, s.x2 - layout->right, 0,
                                                      DIALOG_REGISTER + k);
                continue;
            }
            const int left = s.bar_x1 + Visible_Index(pages, k) * (s.tab + 1);
            const int right = shared && k == last_visible ? s.x2 - layout->right : left + s.tab;
            L.members[k] = Add_Member_to_Register(reg, left, right, 1, DIALOG_REGISTER + k);
        }
        // Start page: where the dialog was left, or the last visible page before a hidden one.
        int p0 = layout->last_page >= 0 ? std::min(layout->last_page, n - 1) : 0;
        if (Full_Screen(type)) {
            L.selected = 0;
            shown = p0;
        } else {
            if (pages[p0].state == -2 && last_visible >= 0) p0 = last_visible;
            Select_Member(L, p0);
            L.selected = p0;
            shown = p0;
        }
        for (int k = 0; k < n; ++k) {
            if (pages[k].state == -2 || !pages[k].content) continue;
            Define_Page_Area(s, L, k, s.x1 + s.m + layout->left, s.y1 + s.m + s.T + layout->top + s.R,
                             s.x2 - s.m - layout->right, s.y2 - s.m - layout->bottom - s.B,
                             !Unregistered(type));
        }
    } else if (pages[0].state != -2 && pages[0].content) {
        Define_Page_Area(s, L, 0, s.x1 + layout->left, s.y1 + s.T + layout->top, s.x2 - layout->right,
                         s.y2 - layout->bottom - s.B, !Unregistered(type));
    }

    // The page areas lie on one another: only the page shown takes the events.
    for (int k = 0; k < n; ++k)
        if (k != L.selected) Leave_Page(s, k);
    s.default_button = Place_Buttons(s, layout);
    if (layout->frame) layout->frame(s.x1, s.y1, s.x2, s.y2);
    for (int k = 0; k < n; ++k)
        if (pages[k].table && s.areas[k] >= 0) pages[k].table(L.tables[k]);
    if (mouse_jump && s.default_button) Move_Mouse_Cursor_to_Button_of_PS(s.default_button, 0, 0);
    Activate_Prop_Sheet();
    // The layer paints the sheet when it is activated: the bar is drawn again on top.
    if (multi) Draw_Bar(s, layout, pages, n, false);
    pxBuff(buffering);
    Prop_Sheet_Displacement(&s.dx, &s.dy);

    int result = 0;
    for (;;) {
        Info_Panel(s, layout);
        if (s.default_button) Change_Activity_PS(s.default_button, 1);
        const int pass_buffering = pxBuff(-1);
        if (layout->pass) layout->pass(L.selected);
        // Page change, subject to the caller's check.
        if (L.selected != shown) {
            Leave_Page(s, shown);
            if (layout->page_change_check && layout->page_change_check(shown, L.selected) != 0)
                L.selected = shown;
        }
        if (multi && L.selected >= 0 && L.selected < n && pages[L.selected].state == 0) {
            int to = shown;
            if (L.selected == shown) {
                to = L.selected;
                for (int k = 0; k < n; ++k)
                    if (pages[k].state != 0 && pages[k].state != -2) {
                        to = k;
                        break;
                    }
            }
            L.selected = to;
            Select_Member(L, to);
        } else if (multi) {
            Select_Member(L, L.selected);   // a refused change puts the old tab back
        }
        if (multi && !layout->bar_bitmap[0])
            for (int k = 0; k < n; ++k)
                if (pages[k].state == 0 && k != L.selected) Draw_Disabled_Caption(s, pages, k);
        shown = L.selected;
        if (shown >= 0 && shown < n) Build_Page(s, L, shown);
        pxBuff(pass_buffering);

        int code;
        if (layout->preset_event >= 0) {
            code = layout->preset_event;
            layout->preset_event = -1;
        } else {
            code = Edit_Prop_Sheet();
        }
        origin_x = s.start_x + s.dx;
        origin_y = s.start_y + s.dy;

        bool handled_leave = false;
        for (;;) {
            if (code == DIALOG_CANCEL) {
                Carry_Displacement(s);
                if (layout->cancel_check && layout->cancel_check() != 0) {
                    leave_cancelled = leave_confirmed = 0;
                    break;
                }
                result = 0;
                handled_leave = true;
                break;
            }
            if (code == DIALOG_CONFIRM) {
                Carry_Displacement(s);
                if (Commit_Register_Values(level - 1) != 0 ||
                    (layout->confirm_check && layout->confirm_check() != 0)) {
                    leave_cancelled = leave_confirmed = 0;
                    break;
                }
                result = 1;
                handled_leave = true;
                break;
            }
            int handled = 0;
            if (layout->event) {
                Hook_Off_For_Callback();
                handled = layout->event(code);
                Hook_Back_After_Callback();
            }
            if (!handled) {
                if (multi && code >= DIALOG_REGISTER && code < DIALOG_REGISTER + 1000) {
                    const int k = code - DIALOG_REGISTER;
                    if (k < n) L.selected = k;   // taken in the next pass
                } else if (code >= DIALOG_AREA && code < DIALOG_AREA + 1000) {
                    const int k = code - DIALOG_AREA;
                    if (k < n && s.areas[k] >= 0) {
                        int r = 0;
                        if (L.tables[k] >= 0) r = Edit_Row_Table(L.tables[k]);
                        if (r == 0) Edit_SVA(s.areas[k]);
                    }
                }
            }
            if (leave_cancelled) {
                leave_cancelled = 0;
                code = DIALOG_CANCEL;
                continue;
            }
            if (leave_confirmed) {
                leave_confirmed = 0;
                code = DIALOG_CONFIRM;
                continue;
            }
            break;
        }
        if (handled_leave) break;
    }

    // Ending: the level's values written back, the page areas removed.
    Widget_End_Level_Values(level - 1);
    for (int k = 0; k < n; ++k) {
        const int area = s.areas[k];
        if (area < 0) continue;
        Inquire_SVA_Scroll(area, &pages[k].saved_scroll_x, &pages[k].saved_scroll_y);
        Free_Row_Tables_of_Area(area);
        Undefine_SVA(area);
        if (!Unregistered(type)) Widget_Hover_Unregister_Area();
    }
    if (layout->end) layout->end();
    layout->last_page = shown;
    Undefine_Prop_Sheet();
    L = Level{};
    --level;
    leave_cancelled = leave_confirmed = 0;
    return result;
}

}  // namespace

int Edit_Dialog(DialogSpec *layout, DialogPage *page) { return Run_Dialog(layout, 1, page); }

int Edit_Register_Dialog(DialogSpec *layout, int n, DialogPage *pages) {
    return Run_Dialog(layout, n, pages);
}

// ---- The innermost open dialog ----------------------------------------------------------------

int Dialog_Level(void) { return level; }

void Set_Page_State(int page, int state) {
    Level *L = Inner();
    if (L && page >= 0 && page < L->count) L->pages[page].state = state;
}

int Page_State(int page) {
    Level *L = Inner();
    return L && page >= 0 && page < L->count ? L->pages[page].state : -2;
}

void Select_Dialog_Page(int page) {
    Level *L = Inner();
    if (!L || page < 0 || page >= L->count || page == L->selected) return;
    const int old = L->selected;
    L->selected = page;
    Select_Member(*L, page);
    if (L->layout && L->layout->page_change_check && L->layout->page_change_check(old, page) != 0)
        L->selected = old;
}

int Current_Dialog_Page(void) {
    Level *L = Inner();
    return L ? L->selected : 0;
}

void Set_Page_Table_Drawing(int page, int flag) {
    Level *L = Inner();
    if (L && page >= 0 && page < L->count) L->table_drawing[page] = flag;
}

void Dialog_Sheet_Origin(int *x, int *y) {
    if (x) *x = origin_x;
    if (y) *y = origin_y;
}

void Leave_Dialog_Cancelled(void) { leave_cancelled = 1; }
void Leave_Dialog_Confirmed(void) { leave_confirmed = 1; }
void Rebuild_Dialog_Page(void) { rebuild = 1; }
void Set_Dialog_Mouse_Jump(int flag) { mouse_jump = flag; }
void Dialog_Mouse_Jump_On(void) { mouse_jump = 1; }
void Dialog_Mouse_Jump_Off(void) { mouse_jump = 0; }


int Widget_Dialog_Page_Count(int li) {
    return li >= 0 && li < level ? levels[li].count : 0;
}

DialogPage *Widget_Dialog_Page(int li, int page) {
    if (li < 0 || li >= level || page < 0 || page >= levels[li].count) return nullptr;
    return &levels[li].pages[page];
}

int Widget_Dialog_Row_Table(int li, int page) {
    if (li < 0 || li >= level || page < 0 || page >= levels[li].count) return -1;
    return levels[li].tables[static_cast<std::size_t>(page)];
}

// ---- The register dialog with help ----------------------------------------------------------------

namespace {

int help_centre_x = 0, help_centre_y = 0;
bool help_centre_set = false;
int help_selected[kLevelSlots] = {};   // the page each nesting depth left selected last


}  // namespace

int Edit_Register_Dialog_Help(int height, int width, const char *title, int n, DialogPage *pages,
                              void (*info)(char *text), const char *help_key) {
    if (n < 1 || !pages) return 0;
    if (level >= WIDGET_MAX_LEVELS) return 0;
    for (int k = 0; k < n; ++k)
        if (!pages[k].content) return 0;   // every page of this form needs its content
    Widget_Hover_Handler();
    if (!help_centre_set) {
        help_centre_x = NPIXEL_X / 2;
        help_centre_y = NPIXEL_Y / 2;
        help_centre_set = true;
    }
    const int buffering = pxBuff(-1);
    const bool multi = n > 1;
    const int m = multi ? 10 : 7;
    const int title_h = multi ? 40 : 35;
    const int button_h = multi ? 35 : 30;
    const int bar = multi ? 30 : 0;
    const int side = multi ? 20 : 14;
    int w, h, sw, sh;
    if (multi) {
        w = std::min(width, NPIXEL_X - 20 - 30);
        h = std::min(height, NPIXEL_Y - 40 - 35 - 30 - 45);
        sh = h + 40 + 10 + 40 + 35;
        sw = w + 40;
    } else {
        w = std::min(width, NPIXEL_X - 14 - 30);
        h = std::min(height, NPIXEL_Y - 35 - 30 - 45);
        sh = h + 7 + 7 + 35 + 30;
        sw = w + 28;
    }
    Sheet s;
    s.x1 = help_centre_x - sw / 2;
    s.y1 = help_centre_y - sh / 2;
    s.x2 = s.x1 + sw - 1;
    s.y2 = s.y1 + sh - 1;
    Check_Prop_Sheet_Frames(&s.x1, &s.y1, &s.x2, &s.y2);
    help_centre_x = (s.x1 + s.x2) / 2;
    help_centre_y = (s.y1 + s.y2) / 2;
    Define_Prop_Sheet(s.x1, s.y1, s.x2, s.y2, 1, 0, title ? title : "", 140, 1);
    s.start_x = origin_x = s.x1;
    s.start_y = origin_y = s.y1;

    ++level;
    Level &L = levels[level - 1];
    L = Level{};
    L.pages = pages;
    L.count = n;
    L.selected = std::min(help_selected[level - 1], n - 1);
    L.tables.assign(static_cast<std::size_t>(n), -1);
    L.table_drawing.assign(static_cast<std::size_t>(n), 1);
    s.escapes.assign(static_cast<std::size_t>(n), -1);
    s.areas.assign(static_cast<std::size_t>(n), -1);
    std::vector<int> last_state(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) last_state[k] = pages[k].state;

    const int bar_y1 = s.y1 + title_h;
    const int bar_y2 = bar_y1 + bar;
    const int tab = (w + 2 * m - (n - 1)) / n;
    auto tab_x = [&](int k) { return s.x1 + m + k * (tab + 1); };
    s.bar_x1 = s.x1 + m;   // captions at bar x1 + 8 + k (t + 1): every page has a tab here
    s.bar_y1 = bar_y1;
    s.bar_y2 = bar_y2;
    s.tab = tab;
    if (multi) {
        pxFgc(GetKVEColor(-1));
        pxRect(s.x1 + m, bar_y1, s.x2 - m, bar_y2);
        const int reg = Add_Register_to_PS(s.x1 + m, s.y1 + 40, s.x2 - m, s.y2 - 35, bar_y2);
        L.members.assign(static_cast<std::size_t>(n), 0);
        for (int k = 0; k < n; ++k)
            L.members[k] = Add_Member_to_Register(reg, tab_x(k), k == n - 1 ? s.x2 - m : tab_x(k) + tab,
                                                  pages[k].state == 0 ? -1 : 1, DIALOG_REGISTER + k);
        Select_Member(L, L.selected);
    }
    for (int k = 0; k < n; ++k)   // every page of this form has its area, always registered
        Define_Page_Area(s, L, k, s.x1 + side, s.y1 + m + title_h + bar, s.x2 - side,
                         s.y2 - button_h - m, true);
    const int by = s.y2 - 29;
    const int cancel = Add_Single_Button_to_PS(s.x1 + m - 3, by, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    s.help_x = info ? s.x1 + m + 30 : (s.x1 + s.x2) / 2;
    const int help = Add_Help_to_PS(s.help_x, by, 1, 0, 0, help_key ? help_key : "");
    Set_Comment_to_Button_PS(help, "Hilfe");
    const int confirm = Add_Single_Button_to_PS(s.x2 - m - 20, by, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(confirm, "bestätigen"_cp);
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);   // this form always offers cancel first
    Activate_Prop_Sheet();
    pxBuff(buffering);
    Prop_Sheet_Displacement(&s.dx, &s.dy);

    // Tabs follow the page states: members (in)active, the selection off a disabled page, the
    // captions of the other tabs in their colours.
    auto follow_states = [&] {
        if (!multi) return;
        for (int k = 0; k < n; ++k)
            if (pages[k].state != last_state[k]) {
                Change_Activity_PS(L.members[k], pages[k].state == 0 ? -1 : 1);
                last_state[k] = pages[k].state;
            }
        if (pages[L.selected].state == 0) {
            L.selected = L.selected == 0 ? 1 : L.selected - 1;
            Select_Member(L, L.selected);
        }
        pxFgc(GetKVEColor(-1));
        pxRect(s.x1 + m, bar_y1, s.x2 - m, bar_y2);
        for (int k = 0; k < n; ++k)
            Draw_Caption_In(s, pages, k,
                            pages[k].state == 0 && k != L.selected ? pages[k].disabled_colour
                                                                   : pages[k].caption_colour);
    };

    int result = 0;
    for (;;) {
        if (info) {
            char text[201] = {};
            info(text);
            text[200] = '\0';
            Draw_Text_Panel(s.help_x + 30 + s.dx, s.y2 - 26 + s.dy, s.x2 - m - 40 + s.dx,
                                  s.y2 - 9 + s.dy, text, 209, 1, WIDGET_FONT, BLACK_CI, BUTTON_CI);
        }
        const int pass_buffering = pxBuff(-1);
        follow_states();
        const int k = L.selected;
        // The areas of the pages left stay active, but on this host the escape areas lie on one
        // another and the latest defined would take every event: only the page shown reports.
        for (int j = 0; j < n; ++j)
            if (j != k && s.escapes[j] > 0) Change_Activity_PS(s.escapes[j], 0);
        for (int build = 0; build < 2 && k >= 0 && k < n; ++build) {
            Build_Page(s, L, k);
            bool changed = false;
            for (int j = 0; j < n; ++j) changed = changed || pages[j].state != last_state[j];
            if (!changed) break;
            follow_states();   // a content callback changed a state: tabs and the page again
        }
        pxBuff(pass_buffering);
        const int code = Edit_Prop_Sheet();
        origin_x = s.start_x + s.dx;
        origin_y = s.start_y + s.dy;
        if (code == 1) {
            result = 0;
            break;
        }
        if (code == 2) {
            if (Commit_Register_Values(level - 1) != 0) continue;
            result = 1;
            break;
        }
        if (multi && code >= DIALOG_REGISTER && code < DIALOG_REGISTER + 1000) {
            if (code - DIALOG_REGISTER < n) L.selected = code - DIALOG_REGISTER;
        } else if (code >= DIALOG_AREA && code < DIALOG_AREA + 1000) {
            const int j = code - DIALOG_AREA;
            if (j < n && s.areas[j] >= 0) {
                int r = 0;
                if (L.tables[j] >= 0) r = Edit_Row_Table(L.tables[j]);
                if (r == 0) Edit_SVA(s.areas[j]);
            }
        }
    }
    Widget_End_Level_Values(level - 1);
    for (int k = 0; k < n; ++k) {
        if (s.areas[k] < 0) continue;
        Inquire_SVA_Scroll(s.areas[k], &pages[k].saved_scroll_x, &pages[k].saved_scroll_y);
        Free_Row_Tables_of_Area(s.areas[k]);
        Undefine_SVA(s.areas[k]);
        Widget_Hover_Unregister_Area();
    }
    help_selected[level - 1] = L.selected;
    Undefine_Prop_Sheet();
    L = Level{};
    --level;
    return result;
}
