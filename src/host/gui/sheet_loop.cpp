// The wait point of a property sheet: Run_Sheet hit-tests the top sheet and answers the code of the
// element an event reaches (Edit_Prop_Sheet, and the modal boxes built as sheets), with tooltips,
// dragging by the title bar and the unattended policy. Its loop takes one input at a time and hands
// each kind of event to a function of its own; every key passes one step that offers it to the
// keyboard's focus first.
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
using zqhost::test::Elem;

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

// One wait of the top sheet: what the transcript calls it, and what a press began that a later
// event ends (a button held down, the title bar's "x", a drag of the title bar).
struct Wait {
    std::string who, what;
    Sheet *s = nullptr;
    int pressed = 0;
    bool close_box = false, dragging = false;
    int drag_x = 0, drag_y = 0;
    Tooltip tip;
};

// What an event made the sheet answer; nothing when `given` is false (the sheet waits on).
struct Answer {
    bool given = false;
    int code = 0;
    std::string how;
};

Answer Answered(int code, std::string how) { return Answer{true, code, std::move(how)}; }

// The code of the sheet's OK or break button (by role or picture), 0 when it has none.
int Role_Code(const Sheet &s, Elem elem) {
    for (const Element &e : s.elements)
        if (e.kind == ElemKind::Button && e.active > 0) {
            if (elem == Elem::Ok && (e.role == Role::Ok || e.raster == SYMBOLIC_OK_RASTER)) return e.code;
            if (elem == Elem::Break && (e.role == Role::Break || e.raster == SYMBOLIC_BREAK_RASTER)) return e.code;
        }
    return 0;
}

int Ok_Code(const Sheet &s) { return s.ok_code ? s.ok_code : Role_Code(s, Elem::Ok); }
int Break_Code(const Sheet &s) { return s.break_code ? s.break_code : Role_Code(s, Elem::Break); }

// The window manager's close request (the window's close button, Alt+F4). A wait that cannot
// answer it (a hover, a popup, a list, an editor, the print list's view) ends and leaves it
// pending: it is answered at this wait point, the first that comes, so that it is never lost. The
// program's close function asks its question; without one the sheet's break answers.
Answer Close_Request(Wait &w) {
    GuiState &g = Gui();
    g.close_pending = false;
    Note("close request at " + w.what);
    if (g.close_fct) {
        static bool asking = false;  // the question's own box: a second request joins the first
        if (asking) return {};
        asking = true;
        const int answer = g.close_fct();
        asking = false;
        if (answer == 0x8000) Close_Process(0);
        return {};  // refused: wait on
    }
    return w.s->break_code ? Answered(w.s->break_code, "close request") : Answer{};
}

// The one step of a key: the key at the front of the buffer (read ahead while the click that
// opened the sheet was being handled: typed for this sheet) or the one that has just arrived at its
// back. The keyboard's focus takes its keys first (taken from the buffer before they act: a help
// they show is a sheet of its own that must not find them there); then Enter and Esc take the
// sheet's OK and break from anywhere on the screen, as a dialog's default buttons do; a box longer
// than the screen scrolls by the page and arrow keys. A key read ahead that none of them takes
// stays for whoever reads the buffer next; one that arrived reports an active motion area under
// the pointer (and stays for the area's own editing), else it goes.
Answer Key_Step(Wait &w, int key, bool arrived) {
    GuiState &g = Gui();
    auto take = [&] {
        if (g.keys.empty()) return;
        if (arrived) g.keys.pop_back();
        else g.keys.pop_front();
    };
    const std::string ahead = arrived ? "" : " read ahead";
    if (Focus_Takes(*w.s, key)) {
        take();
        Answer a;
        a.given = Focus_Key(*w.s, key, a.code, a.how);
        a.how += ahead;
        return a;
    }
    const int code = key == KEY_ESC ? Break_Code(*w.s) : key == KEY_ENTER ? Ok_Code(*w.s) : 0;
    if (code) {
        take();
        return Answered(code, (key == KEY_ESC ? "Esc" : "Enter") + ahead);
    }
    if (Lines_Key(*w.s, key)) {
        take();
        return {};
    }
    if (!arrived) return {};
    const Element *e = Hit(*w.s, g.dev_x, g.dev_y);
    if (e && e->kind == ElemKind::Escape && e->motion && e->active > 0) return Answered(e->code, "key over area");
    take();  // no one takes it
    return {};
}

// Before the next input: a close request left pending, a move of the focus a field or a view left
// for this wait, keys typed before the sheet was opened (meant for something else: they go), the
// keys read ahead for it, each after what the one before left.
Answer Before_Input(Wait &w) {
    GuiState &g = Gui();
    for (;;) {
        if (g.close_pending) {
            if (Answer a = Close_Request(w); a.given) return a;
        }
        if (w.s->focus_move) {
            Answer a;
            a.given = Pending_Focus_Move(*w.s, a.code, a.how);
            if (a.given) return a;
        }
        while (!g.keys.empty() && g.keys.front().input <= w.s->opened_after) {
            Note(w.who + " key " + std::to_string(g.keys.front().code) + " typed before the sheet was opened: dropped");
            g.keys.pop_front();
        }
        const size_t keys = g.keys.size();
        if (keys == 0) return {};
        if (Answer a = Key_Step(w, g.keys.front().code, false); a.given) return a;
        if (g.keys.size() == keys) return {};  // the key stays for whoever reads the buffer
    }
}

// A modal answer of the script for this sheet: the sheet's own kind (chooser, picker) is taken as
// it is (kAnswerTaken), yes and no press OK and break.
Answer Script_Answer(Wait &w) {
    GuiState &g = Gui();
    Sheet &s = *w.s;
    if (s.answer_kind != zqhost::test::ItemKind::Answer && !g.queue.empty() && g.queue.front().kind == s.answer_kind) {
        Take_Answer(s.answer_kind, g.taken, w.what);
        return Answered(kAnswerTaken, "");
    }
    zqhost::test::Item it;
    if (!Take_Answer(zqhost::test::ItemKind::Answer, it, w.what)) return {};
    const int code = it.answer ? (Role_Code(s, Elem::Ok) ? Role_Code(s, Elem::Ok) : s.ok_code)
                               : (Role_Code(s, Elem::Break) ? Role_Code(s, Elem::Break) : s.break_code);
    if (code) return Answered(code, it.answer ? "answer ok" : "answer no");
    Script_Failure("answer does not fit " + w.what, it.line);
    return {};
}

// No input: the windows OK code, else the break button's or the windows break code; a sheet
// without any ends the run.
int No_Input(Wait &w) {
    Sheet &s = *w.s;
    int code = s.ok_code;
    if (!code) code = Role_Code(s, Elem::Break);
    if (!code) code = s.break_code;
    if (!code || ++s.unattended_answers > kMaxUnattendedAnswers) {
        std::printf("zqhost: %s hat ohne Eingabe keinen Ausweg\n", Title_Of(s).c_str());
        Note("no way out: " + w.what);
        Screenshot("no-way-out");
        std::fflush(nullptr);
        std::exit(kNoWayOutStatus);
    }
    Unattended_Default(w.what + " -> code " + std::to_string(code));
    s.answered_unattended = true;
    return code;
}

Answer On_Motion(Wait &w, const Event &ev) {
    if (w.dragging) {
        Move_Sheet(*w.s, ev.x - w.drag_x, ev.y - w.drag_y);
        w.drag_x = ev.x;
        w.drag_y = ev.y;
        return {};
    }
    if (w.pressed) return {};
    const Element *e = Hit(*w.s, ev.x, ev.y);
    if (e && e->kind == ElemKind::Escape && e->motion && e->active > 0) return Answered(e->code, "motion");
    return {};
}

// A press on an element of the sheet: what the element does at once (a button waits for its
// release).
Answer Press_Element(Wait &w, Element &e, const Event &ev) {
    Sheet &s = *w.s;
    switch (e.kind) {
        case ElemKind::Button:
        case ElemKind::Copy:
        case ElemKind::Help:
            if (ev.button != 1) return {};
            w.pressed = e.handle;
            Bevel(e.x1, e.y1, e.x2, e.y2, false);
            return {};
        case ElemKind::Escape: return Answered(e.code, "press");
        case ElemKind::Member:
            s.selected_member = e.handle;
            return Answered(e.code, "tab");
        case ElemKind::Radio:
            if (e.int_var) *e.int_var = e.int_value;
            for (Element &o : s.elements)
                if (o.kind == ElemKind::Radio && o.int_var == e.int_var) Draw_Element(s, o);
            return Answered(e.code, "radio");
        case ElemKind::Logical:
            if (e.int_var) *e.int_var = *e.int_var ? 0 : 1;
            Draw_Element(s, e);
            return Answered(e.code, "check box");
        case ElemKind::Text:
        case ElemKind::Float: {
            bool up = false;
            if (e.kind == ElemKind::Float && Step_Press(s, e, ev.x, ev.y, up))
                return Answered(e.code, up ? "step up" : "step down");
            const Answer a = Answered(e.code, e.kind == ElemKind::Text ? "text field" : "number field");
            Edit_Focus_Field(s, e, false);
            return a;
        }
        case ElemKind::Stringlist: {
            int row = -1;
            if (List_Press(s, e, ev.x, ev.y, ev.button, w.who, row)) return Answered(e.code, "list row " + std::to_string(row));
            return {};
        }
        case ElemKind::Slider: Slider_Press(s, e, ev.x, ev.y); return {};
        default: return {};
    }
}

Answer On_Press(Wait &w, const Event &ev) {
    Sheet &s = *w.s;
    const bool inside = Inside(s, ev.x, ev.y);
    if (!inside) return s.click_outside ? Answered(s.click_outside, "press outside") : Answer{};
    if (ev.button == 1 && In_Close_Box(s, ev.x, ev.y)) {
        w.close_box = true;
        return {};
    }
    if (ev.button == 1 && In_Title(s, ev.x, ev.y)) {
        w.dragging = true;
        w.drag_x = ev.x;
        w.drag_y = ev.y;
        return {};
    }
    Element *e = Hit(s, ev.x, ev.y);
    if (!e || e->active <= 0) return {};
    return Press_Element(w, *e, ev);
}

Answer On_Release(Wait &w, const Event &ev) {
    if (w.dragging) {
        w.dragging = false;
        Note(w.who + " moved to " + std::to_string(w.s->x1) + "," + std::to_string(w.s->y1));
        return {};
    }
    if (w.close_box) {
        w.close_box = false;
        const int code = In_Close_Box(*w.s, ev.x, ev.y) ? Break_Code(*w.s) : 0;
        return code ? Answered(code, "title bar x") : Answer{};
    }
    if (!w.pressed) return {};
    Element *e = Find_Element(w.pressed);
    w.pressed = 0;
    if (!e) return {};
    Bevel(e->x1, e->y1, e->x2, e->y2, true);
    if (!Inside(*e, ev.x, ev.y)) return {};
    if (e->kind == ElemKind::Help) {
        Helpview(e->text.c_str());
        return {};
    }
    return Answered(e->code, std::string(Kind_Name(e->kind)) + (e->text.empty() ? "" : " \"" + e->text + "\""));
}

Answer On_Wheel(Wait &w, const Event &ev) {
    Sheet &s = *w.s;
    if (!Gui().wheel_on) return {};
    if (Area_Wheel(s, ev.x, ev.y, ev.wheel) || Lines_Wheel(s, ev.wheel)) return {};
    Element *e = Hit(s, ev.x, ev.y);
    if (e && e->kind == ElemKind::Stringlist && e->active > 0 && List_Wheel(s, *e, ev.wheel)) return {};
    if (e && e->kind == ElemKind::Escape && e->active > 0) return Answered(e->code, "wheel");
    return {};
}

// The window's OK (button 1), its break (2), or its close request.
Answer On_Close(Wait &w, const Event &ev) {
    if (ev.button == 1 || ev.button == 2) {
        const int code = ev.button == 1 ? Ok_Code(*w.s) : Break_Code(*w.s);
        return code ? Answered(code, ev.button == 1 ? "window OK" : "window break") : Answer{};
    }
    return Close_Request(w);
}

Answer On_Event(Wait &w, const Event &ev) {
    switch (ev.kind) {
        case EventKind::Motion: return On_Motion(w, ev);
        case EventKind::Press: return On_Press(w, ev);
        case EventKind::Release: return On_Release(w, ev);
        case EventKind::Wheel: return On_Wheel(w, ev);
        case EventKind::Key: return Key_Step(w, Gui().keys.empty() ? ev.key : Gui().keys.back().code, true);
        case EventKind::Close: return On_Close(w, ev);
    }
    return {};
}

}  // namespace

namespace zqhost::detail {

int Run_Sheet(const std::string &who) {
    GuiState &g = Gui();
    Wait w;
    w.s = Top_Sheet();
    w.what = w.s->describe.empty() ? "sheet \"" + Title_Of(*w.s) + "\"" : w.s->describe;
    w.who = who + " [" + Title_Of(*w.s) + "]";
    w.s->answered_unattended = false;
    g.tab_entry = 0;  // an entry by Tab belongs to the code it came with
    auto done = [&](const Answer &a) {
        Hide_Tooltip(w.tip);
        if (a.code == kAnswerTaken) return a.code;
        w.s->unattended_answers = 0;
        Note(w.who + " " + a.how + " -> code " + std::to_string(a.code));
        return a.code;
    };
    for (;;) {
        if (const Answer a = Before_Input(w); a.given) return done(a);
        Event ev;
        const Got got = Take_Input(ev, w.who, g.sometimes_fn ? 200 : -1);
        if (got == Got::Idle) {
            if (const Element *e = Hit(*w.s, g.dev_x, g.dev_y)) Show_Tooltip(w.tip, *e, g.dev_x, g.dev_y);
            continue;
        }
        if (got == Got::Empty) {
            Hide_Tooltip(w.tip);
            return No_Input(w);
        }
        if (got == Got::Answer) {
            if (const Answer a = Script_Answer(w); a.given) return done(a);
            continue;
        }
        Hide_Tooltip(w.tip);
        w.s->focus_moves_unheard = 0;  // someone acts: the focus may go round again
        if (const Answer a = On_Event(w, ev); a.given) return done(a);
    }
}

}  // namespace zqhost::detail

int Prop_Sheet_Answers_Key(int key) {
    Ensure_Init();
    const Sheet *s = Top_Sheet();
    if (!s) return 0;
    return (key == KEY_ESC && Break_Code(*s) != 0) || (key == KEY_ENTER && Ok_Code(*s) != 0) ? 1 : 0;
}
