// The wait point of a property sheet: Run_Sheet hit-tests the top sheet and answers the code of the
// element an event reaches (Edit_Prop_Sheet, and the modal boxes built as sheets), with tooltips,
// dragging by the title bar and the unattended policy.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"

using namespace zqhost::detail;
using zqhost::Event;
using zqhost::EventKind;

namespace {

// A loop that ignores every unattended answer of a sheet would never end; after this many answers
// in a row the sheet counts as one without a way out.
constexpr int kMaxUnattendedAnswers = 1000;
constexpr int kNoWayOutStatus = 70;

std::string Title_Of(const Sheet &s) {
    return s.title.empty() ? std::string("(ohne Titel)") : s.title;
}

// Tooltip of the element under the pointer after a rest; removed by the next event.
struct Tooltip {
    bool shown = false;
    Saved under;
};

void Show_Tooltip(Tooltip &tip, const Element &e, int x, int y) {
    if (tip.shown || e.comment.empty()) return;
    const int font = RFONT_TOOLTIP;
    const int w = Text_Width(font, e.comment.c_str(), static_cast<int>(e.comment.size())) + 8;
    const FontLine line = Font_Line(font);
    const int h = line.height + 4;
    int tx = x + 12, ty = y + 18;
    tx = std::min(tx, NPIXEL_X - w - 1);
    ty = std::min(ty, NPIXEL_Y - h - 1);
    tip.under = Save_Pixels(tx, ty, tx + w - 1, ty + h - 1);
    Fill_Rect(tx, ty, tx + w - 1, ty + h - 1, kTooltipBg);
    Frame_Rect(tx, ty, tx + w - 1, ty + h - 1, kText);
    Draw_Text(tx + 4, ty + 2 + line.ascent, e.comment, font, kText);
    tip.shown = true;
    Note("tooltip \"" + e.comment + "\"");
}

void Hide_Tooltip(Tooltip &tip) {
    if (!tip.shown) return;
    Restore_Pixels(tip.under);
    tip.shown = false;
}

const char *Kind_Name(ElemKind k) {
    switch (k) {
        case ElemKind::Button: return "button";
        case ElemKind::Escape: return "area";
        case ElemKind::Member: return "tab";
        case ElemKind::Radio: return "radio";
        case ElemKind::Text: return "text field";
        case ElemKind::Float: return "number field";
        case ElemKind::Logical: return "check box";
        case ElemKind::Stringlist: return "list";
        case ElemKind::Copy: return "copy button";
        default: return "element";
    }
}

}  // namespace

namespace zqhost::detail {

int Run_Sheet(const std::string &who_in) {
    GuiState &g = Gui();
    Sheet *s = Top_Sheet();
    const std::string what = s->describe.empty() ? "sheet \"" + Title_Of(*s) + "\"" : s->describe;
    const std::string who = who_in + " [" + Title_Of(*s) + "]";
    s->answered_unattended = false;
    int pressed = 0;           // handle of the button held down
    bool close_box = false;    // the title bar's "x" held down
    bool dragging = false;
    int drag_x = 0, drag_y = 0;
    Tooltip tip;
    auto code_of_role = [&](zqhost::test::Elem elem) {
        for (const Element &e : s->elements)
            if (e.kind == ElemKind::Button && e.active > 0) {
                if (elem == zqhost::test::Elem::Ok && (e.role == Role::Ok || e.raster == SYMBOLIC_OK_RASTER)) return e.code;
                if (elem == zqhost::test::Elem::Break && (e.role == Role::Break || e.raster == SYMBOLIC_BREAK_RASTER))
                    return e.code;
            }
        return 0;
    };
    auto done = [&](int code, const std::string &how) {
        Hide_Tooltip(tip);
        s->unattended_answers = 0;
        Note(who + " " + how + " -> code " + std::to_string(code));
        return code;
    };
    // Enter and Esc take the sheet's OK and break (its codes, else its buttons) from anywhere on
    // the screen, as a dialog's default buttons do: the code a key answers, 0 for another key.
    auto default_answer = [&](int key) {
        if (key == KEY_ESC) return s->break_code ? s->break_code : code_of_role(zqhost::test::Elem::Break);
        if (key == KEY_ENTER) return s->ok_code ? s->ok_code : code_of_role(zqhost::test::Elem::Ok);
        return 0;
    };
    // The window manager's close request (the window's close button, Alt+F4). A wait that cannot
    // answer it (a hover, a popup, a list, an editor, the print list's view) ends and leaves it
    // pending: it is answered at this wait point, the first that comes, so that it is never lost.
    // The program's close function asks its question; without one the sheet's break answers.
    // 0: the sheet goes on.
    auto close_request = [&]() -> int {
        g.close_pending = false;
        Note("close request at " + what);
        if (g.close_fct) {
            static bool asking = false;  // the question's own box: a second request joins the first
            if (asking) return 0;
            asking = true;
            const int answer = g.close_fct();
            asking = false;
            if (answer == 0x8000) Close_Process(0);
            return 0;  // refused: wait on
        }
        return s->break_code ? done(s->break_code, "close request") : 0;
    };
    g.tab_entry = 0;  // an entry by Tab belongs to the code it came with
    // A key that acts on the keyboard's focus (Focus_Takes): taken from the buffer first (the
    // help it may show is a sheet of its own that must not find it there), then acted on.
    auto focus_key = [&](int key, bool front, int &code, std::string &how) {
        if (front) g.keys.pop_front();
        else if (!g.keys.empty()) g.keys.pop_back();
        const bool answered = Focus_Key(*s, key, code, how);
        s = Top_Sheet();
        return answered;
    };
    for (;;) {
        // A box the last pass showed (the close request's question, a help page) may have moved
        // the stack of sheets in memory: the top sheet is found anew.
        s = Top_Sheet();
        if (g.close_pending) {
            if (const int code = close_request()) return code;
            s = Top_Sheet();
        }
        if (s->focus_move) {
            int code = 0;
            std::string how;
            const bool answered = Pending_Focus_Move(*s, code, how);
            s = Top_Sheet();
            if (answered) return done(code, how);
        }
        // Enter or Esc read ahead into the key buffer while the click that opened this sheet was
        // still being handled (a fast hand types it before the sheet is up) was typed for this
        // sheet: it answers it as if it came now. Other keys stay for whoever reads the buffer.
        // A key typed before that click was meant for something else (a stray key that nothing
        // took): it never answers this sheet and goes.
        while (!g.keys.empty() && g.keys.front().input <= s->opened_after) {
            Note(who + " key " + std::to_string(g.keys.front().code) + " typed before the sheet was opened: dropped");
            g.keys.pop_front();
        }
        if (!g.keys.empty()) {
            const int key = g.keys.front().code;
            if (Focus_Takes(*s, key)) {
                int code = 0;
                std::string how;
                if (focus_key(key, true, code, how)) return done(code, how + " read ahead");
                continue;
            }
            if (const int code = default_answer(key)) {
                g.keys.pop_front();
                return done(code, key == KEY_ESC ? "Esc read ahead" : "Enter read ahead");
            }
        }
        Event ev;
        const Got got = Take_Input(ev, who, g.sometimes_fn ? 200 : -1);
        s = Top_Sheet();  // hooks may not change the stack, but stay safe
        if (got == Got::Idle) {
            if (const Element *e = Hit(*s, g.dev_x, g.dev_y)) Show_Tooltip(tip, *e, g.dev_x, g.dev_y);
            continue;
        }
        if (got == Got::Answer) {
            zqhost::test::Item it;
            if (s->answer_kind != zqhost::test::ItemKind::Answer && !g.queue.empty() &&
                g.queue.front().kind == s->answer_kind) {
                Take_Answer(s->answer_kind, g.taken, what);
                Hide_Tooltip(tip);
                return kAnswerTaken;
            }
            if (!Take_Answer(zqhost::test::ItemKind::Answer, it, what)) continue;
            int code = 0;
            if (it.answer) {
                code = code_of_role(zqhost::test::Elem::Ok);
                if (!code) code = s->ok_code;
            } else {
                code = code_of_role(zqhost::test::Elem::Break);
                if (!code) code = s->break_code;
            }
            if (code) return done(code, it.answer ? "answer ok" : "answer no");
            Script_Failure("answer does not fit " + what, it.line);
            continue;
        }
        if (got == Got::Empty) {
            // No input: the windows OK code, else the break button's or the windows break code.
            int code = s->ok_code;
            if (!code) code = code_of_role(zqhost::test::Elem::Break);
            if (!code) code = s->break_code;
            if (!code || ++s->unattended_answers > kMaxUnattendedAnswers) {
                std::printf("zqhost: %s hat ohne Eingabe keinen Ausweg\n", Title_Of(*s).c_str());
                Note("no way out: " + what);
                Screenshot("no-way-out");
                std::fflush(nullptr);
                std::exit(kNoWayOutStatus);
            }
            Unattended_Default(what + " -> code " + std::to_string(code));
            s->answered_unattended = true;
            Hide_Tooltip(tip);
            return code;
        }
        Hide_Tooltip(tip);
        const int x = ev.x, y = ev.y;
        switch (ev.kind) {
            case EventKind::Motion: {
                if (dragging) {
                    Move_Sheet(*s, x - drag_x, y - drag_y);
                    drag_x = x;
                    drag_y = y;
                    break;
                }
                if (pressed) break;
                const Element *e = Hit(*s, x, y);
                if (e && e->kind == ElemKind::Escape && e->motion && e->active > 0) return done(e->code, "motion");
                break;
            }
            case EventKind::Press: {
                Focus_Pressed(*s, Inside(*s, x, y) ? Hit(*s, x, y) : nullptr);
                if (!Inside(*s, x, y)) {
                    if (s->click_outside) return done(s->click_outside, "press outside");
                    break;
                }
                if (ev.button == 1 && In_Close_Box(*s, x, y)) {
                    close_box = true;
                    break;
                }
                if (ev.button == 1 && In_Title(*s, x, y)) {
                    dragging = true;
                    drag_x = x;
                    drag_y = y;
                    break;
                }
                Element *e = Hit(*s, x, y);
                if (!e || e->active <= 0) break;
                switch (e->kind) {
                    case ElemKind::Button:
                    case ElemKind::Copy:
                    case ElemKind::Help:
                        if (ev.button != 1) break;
                        pressed = e->handle;
                        Bevel(e->x1, e->y1, e->x2, e->y2, false);
                        break;
                    case ElemKind::Escape: return done(e->code, "press");
                    case ElemKind::Member:
                        s->selected_member = e->handle;
                        return done(e->code, "tab");
                    case ElemKind::Radio:
                        if (e->int_var) *e->int_var = e->int_value;
                        for (Element &o : s->elements)
                            if (o.kind == ElemKind::Radio && o.int_var == e->int_var) Draw_Element(*s, o);
                        return done(e->code, "radio");
                    case ElemKind::Logical:
                        if (e->int_var) *e->int_var = *e->int_var ? 0 : 1;
                        Draw_Element(*s, *e);
                        return done(e->code, "check box");
                    case ElemKind::Text:
                    case ElemKind::Float: {
                        bool up = false;
                        if (e->kind == ElemKind::Float && Step_Press(*s, *e, x, y, up))
                            return done(e->code, up ? "step up" : "step down");
                        const int code = e->code, handle = e->handle;
                        const bool text = e->kind == ElemKind::Text;
                        Edit_Field(*s, *e);
                        // Tab or Shift+Tab that ended the edit moves the focus on at the next wait.
                        s = Top_Sheet();
                        if (s->focus == handle && (LAST_SHEET_EDIT_KEY == KEY_TAB || LAST_SHEET_EDIT_KEY == KEY_SHIFT_TAB))
                            Field_Left(*s, LAST_SHEET_EDIT_KEY);
                        return done(code, text ? "text field" : "number field");
                    }
                    case ElemKind::Stringlist: {
                        int row = -1;
                        if (List_Press(*s, *e, x, y, ev.button, who, row))
                            return done(e->code, "list row " + std::to_string(row));
                        break;
                    }
                    case ElemKind::Slider: Slider_Press(*s, *e, x, y); break;
                    default: break;
                }
                break;
            }
            case EventKind::Release: {
                if (dragging) {
                    dragging = false;
                    Note(who + " moved to " + std::to_string(s->x1) + "," + std::to_string(s->y1));
                    break;
                }
                if (close_box) {
                    close_box = false;
                    if (In_Close_Box(*s, x, y)) {
                        int code = s->break_code;
                        if (!code) code = code_of_role(zqhost::test::Elem::Break);
                        if (code) return done(code, "title bar x");
                    }
                    break;
                }
                if (!pressed) break;
                Element *e = Find_Element(pressed);
                pressed = 0;
                if (!e) break;
                Bevel(e->x1, e->y1, e->x2, e->y2, true);
                if (!Inside(*e, x, y)) break;
                if (e->kind == ElemKind::Help) {
                    Helpview(e->text.c_str());
                    break;
                }
                return done(e->code, std::string(Kind_Name(e->kind)) + (e->text.empty() ? "" : " \"" + e->text + "\""));
            }
            case EventKind::Wheel: {
                if (!g.wheel_on) break;
                if (Area_Wheel(*s, x, y, ev.wheel)) break;
                Element *e = Hit(*s, x, y);
                if (e && e->kind == ElemKind::Stringlist && e->active > 0 && List_Wheel(*s, *e, ev.wheel)) break;
                if (e && e->kind == ElemKind::Escape && e->active > 0) return done(e->code, "wheel");
                break;
            }
            case EventKind::Key: {
                const int key = g.keys.empty() ? ev.key : g.keys.back().code;
                if (Focus_Takes(*s, key)) {
                    int code = 0;
                    std::string how;
                    if (focus_key(key, false, code, how)) return done(code, how);
                    break;
                }
                if (const int code = default_answer(key)) {
                    if (!g.keys.empty()) g.keys.pop_back();
                    return done(code, key == KEY_ESC ? "Esc" : "Enter");
                }
                // Over an active motion area the key reports the area (and stays in the buffer for
                // the area's own editing); this happens once, when the key arrives.
                const Element *e = Hit(*s, g.dev_x, g.dev_y);
                if (e && e->kind == ElemKind::Escape && e->motion && e->active > 0) return done(e->code, "key over area");
                if (!g.keys.empty()) g.keys.pop_back();  // no one takes it
                break;
            }
            case EventKind::Close: {
                if (ev.button == 1) {
                    const int code = s->ok_code ? s->ok_code : code_of_role(zqhost::test::Elem::Ok);
                    if (code) return done(code, "window OK");
                    break;
                }
                if (ev.button == 2) {
                    const int code = s->break_code ? s->break_code : code_of_role(zqhost::test::Elem::Break);
                    if (code) return done(code, "window break");
                    break;
                }
                if (const int code = close_request()) return code;
                break;
            }
        }
    }
}

}  // namespace zqhost::detail
