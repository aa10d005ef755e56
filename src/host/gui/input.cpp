// Input: the one queue of scripted items and the events they expand into, the wait points that
// consume them (Get_Mouse_Event, GetKVEMessage, hitkey/getkey here; sheets, boxes, edits, menus
// elsewhere), device state kept apart from the globals the program reads and writes, the pointer
// restriction, and the trace of every consumed event.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
using zqhost::test::Item;
using zqhost::test::ItemKind;

namespace {

struct Pointer {
    int rx1 = -1, ry1 = -1, rx2 = -1, ry2 = -1;  // restriction, none while rx1 < 0
    std::vector<int> saved_restrictions;
    int saved_x = 0, saved_y = 0;
    int visible = 1;
};

Pointer &pointer() {
    static Pointer p;
    return p;
}

// A rest costs this much virtual time (tooltips and hover waits look at the clock).
constexpr long kRestMs = 100;
// A loop on timer ticks that finds no input this many times in a row has no way out.
constexpr int kMaxEmptyTimedWaits = 1000;
constexpr int kNoWayOutStatus = 70;

std::string Describe(const Event &ev) {
    char b[96];
    switch (ev.kind) {
        case EventKind::Motion: std::snprintf(b, sizeof b, "move %d,%d", ev.x, ev.y); break;
        case EventKind::Press:
            std::snprintf(b, sizeof b, "press%s %d,%d", ev.button == 2 ? " right" : "", ev.x, ev.y);
            break;
        case EventKind::Release:
            std::snprintf(b, sizeof b, "release%s %d,%d", ev.button == 2 ? " right" : "", ev.x, ev.y);
            break;
        case EventKind::Wheel: std::snprintf(b, sizeof b, "wheel %d at %d,%d", ev.wheel, ev.x, ev.y); break;
        case EventKind::Key: std::snprintf(b, sizeof b, "key %d", ev.key); break;
        case EventKind::Close:
            std::snprintf(b, sizeof b, "%s", ev.button == 1 ? "window-ok" : ev.button == 2 ? "window-break" : "close-window");
            break;
    }
    return b;
}

void Clamp_To_Restriction(Event &ev) {
    const Pointer &p = pointer();
    if (p.rx1 >= 0) {
        ev.x = std::clamp(ev.x, p.rx1, p.rx2);
        ev.y = std::clamp(ev.y, p.ry1, p.ry2);
    }
    ev.x = std::clamp(ev.x, 0, std::max(0, NPIXEL_X - 1));
    ev.y = std::clamp(ev.y, 0, std::max(0, NPIXEL_Y - 1));
}

void Apply(Event &ev) {
    GuiState &g = Gui();
    g.last_unclamped = ev;
    if (ev.kind != EventKind::Key && ev.kind != EventKind::Close) Clamp_To_Restriction(ev);
    ++g.input_count;
    switch (ev.kind) {
        case EventKind::Motion:
        case EventKind::Wheel:
            g.dev_x = ev.x;
            g.dev_y = ev.y;
            break;
        case EventKind::Press:
            g.dev_x = ev.x;
            g.dev_y = ev.y;
            (ev.button == 2 ? g.dev_right : g.dev_left) = true;
            g.last_press_input = g.input_count;
            // Whichever wait takes the press (the sheet's, an area's hover, an edit's), the
            // keyboard's focus goes where the person pressed.
            Focus_Follows_Press(ev.x, ev.y);
            break;
        case EventKind::Release:
            g.dev_x = ev.x;
            g.dev_y = ev.y;
            if (ev.button == 2) g.dev_right = false;
            else if (ev.button == 1) g.dev_left = false;
            else g.dev_left = g.dev_right = false;
            break;
        case EventKind::Key:
            if (g.keys.size() < 256) g.keys.push_back({ev.key, g.input_count});
            break;
        case EventKind::Close:
            if (ev.button == 0) g.close_pending = true;
            break;
    }
    Sync_Globals(&ev);
}

// ---- Expanding items into events -----------------------------------------------------------

void Push_Event(EventKind kind, int x, int y, int button = 0) {
    Event ev;
    ev.kind = kind;
    ev.x = x;
    ev.y = y;
    ev.button = button;
    Gui().events.push_back(ev);
}

// Three motions on the straight way from the pointer, then two at the target (a rest).
void Approach(int x, int y) {
    GuiState &g = Gui();
    const int x0 = g.dev_x, y0 = g.dev_y;
    for (int k = 1; k <= 3; ++k) Push_Event(EventKind::Motion, x0 + (x - x0) * k / 4, y0 + (y - y0) * k / 4);
    Push_Event(EventKind::Motion, x, y);
    Push_Event(EventKind::Motion, x, y);
}

void Click_At(int x, int y, int button) {
    Approach(x, y);
    Push_Event(EventKind::Press, x, y, button);
    Push_Event(EventKind::Release, x, y, button);
}

void Drag_From_To(int x1, int y1, int x2, int y2) {
    Approach(x1, y1);
    Push_Event(EventKind::Press, x1, y1, 1);
    for (int k = 1; k <= 4; ++k) Push_Event(EventKind::Motion, x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4);
    Push_Event(EventKind::Motion, x2, y2);
    Push_Event(EventKind::Release, x2, y2, 1);
}

std::string Sheet_Name(const Sheet *s) {
    if (!s) return "(kein Blatt)";
    return "\"" + (s->title.empty() ? std::string("(ohne Titel)") : s->title) + "\"";
}

// The element of the top sheet that click_element means; null when there is none.
const Element *Element_For(Sheet &s, Elem elem, int value) {
    auto by_role = [&s](Role role, const HostImage *raster) -> const Element * {
        for (const Element &e : s.elements)
            if (e.kind == ElemKind::Button && e.active > 0 && (e.role == role || (raster && e.raster == raster)))
                return &e;
        return nullptr;
    };
    switch (elem) {
        case Elem::Ok: return by_role(Role::Ok, SYMBOLIC_OK_RASTER);
        case Elem::Break: return by_role(Role::Break, SYMBOLIC_BREAK_RASTER);
        case Elem::More: return by_role(Role::More, SYMBOLIC_MORE_RASTER);
        case Elem::Help:
            for (const Element &e : s.elements)
                if (e.kind == ElemKind::Help && e.active > 0) return &e;
            return nullptr;
        case Elem::Code:
            for (const Element &e : s.elements) {
                if (e.active <= 0 || e.code != value) continue;
                switch (e.kind) {
                    case ElemKind::Button: case ElemKind::Escape: case ElemKind::Member: case ElemKind::Radio:
                    case ElemKind::Text: case ElemKind::Float: case ElemKind::Logical: case ElemKind::Stringlist:
                    case ElemKind::Copy:
                        return &e;
                    default: break;
                }
            }
            return nullptr;
        case Elem::Register: {
            int k = 0;
            for (const Element &e : s.elements)
                if (e.kind == ElemKind::Member && ++k == value) return e.active > 0 ? &e : nullptr;
            return nullptr;
        }
        case Elem::Close: return nullptr;
    }
    return nullptr;
}

// Resolves a selector item into events; false (reported) when it names nothing on screen.
void Expand(const Item &it) {
    GuiState &g = Gui();
    switch (it.kind) {
        case ItemKind::Move: Push_Event(EventKind::Motion, it.x, it.y); break;
        case ItemKind::Press: Push_Event(EventKind::Press, it.x, it.y, it.button); break;
        case ItemKind::Release: Push_Event(EventKind::Release, g.dev_x, g.dev_y, g.dev_right && !g.dev_left ? 2 : 1); break;
        case ItemKind::Click: Click_At(it.x, it.y, it.button); break;
        case ItemKind::Drag: Drag_From_To(it.x, it.y, it.x2, it.y2); break;
        case ItemKind::Wheel: {
            Event ev;
            ev.kind = EventKind::Wheel;
            ev.x = g.dev_x;
            ev.y = g.dev_y;
            ev.wheel = it.value;
            g.events.push_back(ev);
            break;
        }
        case ItemKind::Hover: {
            Approach(it.x, it.y);
            Item rest;
            rest.kind = ItemKind::Idle;
            rest.value = std::max(1, it.value);
            rest.line = it.line;
            g.queue.push_front(rest);
            break;
        }
        case ItemKind::Key:
            for (int k : it.keys) {
                Event ev;
                ev.kind = EventKind::Key;
                ev.key = k;
                ev.x = g.dev_x;
                ev.y = g.dev_y;
                g.events.push_back(ev);
            }
            break;
        case ItemKind::Close: Push_Event(EventKind::Close, g.dev_x, g.dev_y, 0); break;
        case ItemKind::ClickElement: {
            Sheet *s = Top_Sheet();
            if (it.elem == Elem::Close) {
                Push_Event(EventKind::Close, g.dev_x, g.dev_y, 0);
                break;
            }
            const Element *e = s ? Element_For(*s, it.elem, it.value) : nullptr;
            int x = 0, y = 0;
            if (e && Click_Point(*s, *e, x, y)) {
                Click_At(x, y, 1);
            } else if (s && it.elem == Elem::Ok && s->ok_code) {
                Push_Event(EventKind::Close, g.dev_x, g.dev_y, 1);  // the window's own OK
            } else if (s && it.elem == Elem::Break && s->break_code) {
                Push_Event(EventKind::Close, g.dev_x, g.dev_y, 2);  // the window's own break
            } else {
                Script_Failure("no such element on sheet " + Sheet_Name(s), it.line);
            }
            break;
        }
        case ItemKind::ClickText: {
            // The N-th text equal to the one asked for, else the N-th containing it.
            auto find = [&it](const std::vector<const ScreenText *> &texts, int &offset) -> const ScreenText * {
                int seen = 0;
                for (const ScreenText *t : texts)
                    if (t->text == it.text && ++seen == it.nth) return t;
                seen = 0;
                for (const ScreenText *t : texts) {
                    const size_t at = t->text.find(it.text);
                    if (at != std::string::npos && ++seen == it.nth) {
                        offset = Text_Width(t->font, t->text.c_str(), static_cast<int>(at));
                        return t;
                    }
                }
                return nullptr;
            };
            // The rows of an open drop-down list are searched before the sheet's texts under it.
            std::vector<const ScreenText *> all, popup;
            for (const ScreenText &t : Scr().texts) {
                all.push_back(&t);
                if (g.popup_open && t.x1 >= g.popup_x1 && t.x2 <= g.popup_x2 && t.y1 >= g.popup_y1 &&
                    t.y2 <= g.popup_y2)
                    popup.push_back(&t);
            }
            int offset = 0;
            const ScreenText *hit = find(popup, offset);
            if (!hit) hit = find(all, offset);
            if (!hit) {
                Script_Failure("no text \"" + it.text + "\" on screen", it.line);
                break;
            }
            Click_At(hit->x1 + offset + it.x, hit->base + it.y, 1);
            break;
        }
        case ItemKind::DragTitle: {
            Sheet *s = Top_Sheet();
            if (!s || !s->framed) {
                Script_Failure("no title bar on sheet " + Sheet_Name(s), it.line);
                break;
            }
            const int x = s->x1 + 40, y = s->y1 + kTitleHeight / 2;
            Drag_From_To(x, y, x + it.x, y + it.y);
            break;
        }
        default: break;
    }
}

// Runs the checks due and expands input items until an event is ready or the head of the queue
// is no input (an answer, a rest, the end).
void Fill_Events() {
    GuiState &g = Gui();
    while (g.events.empty() && !g.queue.empty()) {
        const Item it = g.queue.front();
        switch (it.kind) {
            case ItemKind::Expect: {
                g.queue.pop_front();
                std::string why;
                if (!Run_Check(it, why)) Script_Failure(why, it.line);
                break;
            }
            case ItemKind::Screenshot:
                g.queue.pop_front();
                Screenshot(it.text);
                break;
            case ItemKind::SetTime:
                g.queue.pop_front();
                Set_Virtual_Time(true, it.value);
                break;
            case ItemKind::Act:
                g.queue.pop_front();
                Note("test step");
                if (it.act) it.act();
                break;
            case ItemKind::ExpectExit:
            case ItemKind::Answer:
            case ItemKind::ChooseFile:
            case ItemKind::PickChar:
            case ItemKind::Menu:
            case ItemKind::Idle:
            case ItemKind::Wait:
                return;
            default:
                g.queue.pop_front();
                Expand(it);
                break;
        }
    }
}

// Every wait for the window's input passes here: a window that is gone ends the run at once.
bool Window_Input() {
    const GuiState &g = Gui();
    if (g.session || g.scripted) return false;
    if (Window_Gone()) {
        Window_Lost();
        return false;  // nobody answers: the wait takes its default
    }
    return Window_Open();
}

}  // namespace

namespace zqhost::detail {

void Sync_Globals(const Event *ev) {
    GuiState &g = Gui();
    M_XPOS = g.dev_x;
    M_YPOS = g.dev_y;
    M_LEFT = g.dev_left ? 1 : 0;
    M_RIGHT = g.dev_right ? 1 : 0;
    M_SCROLL = ev && ev->kind == EventKind::Wheel ? ev->wheel : 0;
}

Got Take_Input(Event &ev, const std::string &who, int timeout_ms) {
    GuiState &g = Gui();
    g.last_message_valid = false;
    // A stop signal ends the run at this wait. Where it cannot end yet (a save under way, which is
    // finished first), nobody answers any more: the wait takes its default, as after a lost window.
    if (Plat_Stop_Signal() != 0) {
        Plat_Stop_Point();
        g.unattended = test::Unattended::Auto;
        return Got::Empty;
    }
    if (g.always_on && g.always_fn) g.always_fn();
    if (g.sometimes_fn) g.sometimes_fn();
    Open_Window_If_Named();
    Present(true);
    Fill_Events();
    if (!g.events.empty()) {
        ev = g.events.front();
        g.events.pop_front();
        g.empty_timed_waits = 0;
        Apply(ev);
        Note("#" + std::to_string(++g.event_seq) + " " + Describe(ev) + " -> " + who);
        return Got::Event;
    }
    if (!g.queue.empty()) {
        Item &it = g.queue.front();
        if (it.kind == ItemKind::Idle) {
            Advance_Virtual_Time(kRestMs);
            if (--it.value <= 0) g.queue.pop_front();
            return Got::Idle;
        }
        if (it.kind == ItemKind::Wait) {
            Advance_Virtual_Time(it.value);
            g.queue.pop_front();
            return Got::Idle;
        }
        if (it.kind != ItemKind::ExpectExit) return Got::Answer;
    }
    if (Window_Input()) {
        if (Scr().backend->next_event(ev, timeout_ms)) {
            Apply(ev);
            return Got::Event;
        }
        return Got::Idle;
    }
    return Got::Empty;
}

bool Take_Answer(ItemKind kind, Item &out, const std::string &who) {
    GuiState &g = Gui();
    Fill_Events();
    if (!g.events.empty() || g.queue.empty()) return false;
    const Item &it = g.queue.front();
    switch (it.kind) {
        case ItemKind::Answer: case ItemKind::ChooseFile: case ItemKind::PickChar: case ItemKind::Menu: break;
        default: return false;
    }
    out = it;
    g.queue.pop_front();
    if (out.kind == kind) return true;
    Script_Failure("script answer does not fit " + who, out.line);
    return false;
}

void Unread_Event(const Event &ev) { Gui().events.push_front(ev); }

int Peek_Key() {
    GuiState &g = Gui();
    if (!g.keys.empty()) return g.keys.front().code;
    Fill_Events();
    if (!g.events.empty() && g.events.front().kind == EventKind::Key) {
        Event ev;
        Take_Input(ev, "hitkey");
        return g.keys.empty() ? -1 : g.keys.front().code;
    }
    if (g.events.empty() && Window_Input()) {
        // Only a key is taken here; any other event of the window stays the next one, for the
        // wait point that comes (a press read here and applied would be a click nobody sees).
        Event ev;
        if (Scr().backend->next_event(ev, 0)) {
            if (ev.kind != EventKind::Key) {
                Unread_Event(ev);
                return -1;
            }
            Apply(ev);
        }
        if (!g.keys.empty()) return g.keys.front().code;
    }
    return -1;
}

}  // namespace zqhost::detail

// ---- Mouse and events --------------------------------------------------------------------------

void Get_Mouse_Event(void) {
    Ensure_Init();
    GuiState &g = Gui();
    for (;;) {
        Fill_Events();
        const bool mouse_next = !g.events.empty() && g.events.front().kind != EventKind::Key &&
                                g.events.front().kind != EventKind::Close;
        const bool rest_next = g.events.empty() && !g.queue.empty() &&
                               (g.queue.front().kind == ItemKind::Idle || g.queue.front().kind == ItemKind::Wait);
        if (mouse_next || rest_next) {
            Event ev;
            Take_Input(ev, "Get_Mouse_Event");
            return;
        }
        if (g.events.empty() && Window_Input()) {
            // The window: the next mouse event, waiting only while a button is held.
            Event ev;
            Present(true);
            const bool held = g.dev_left || g.dev_right;
            if (Scr().backend->next_event(ev, held ? 50 : 0)) {
                Apply(ev);
                if (ev.kind == EventKind::Key || ev.kind == EventKind::Close) continue;
                return;
            }
            if (held) continue;
            Sync_Globals(nullptr);
            return;
        }
        if (g.dev_left || g.dev_right) {
            // A held button and no input: the pointer is let go, so a drag loop ends.
            Unattended_Default("mouse button held -> released");
            g.dev_left = g.dev_right = false;
        }
        Sync_Globals(nullptr);
        return;
    }
}

void InitKVEMessage(int *record) {
    if (!record) return;
    for (int i = 0; i < KVE_MSG_WORDS; ++i) record[i] = 0;
}

namespace {

int Deliver(int kind, const Event *ev, int *record) {
    if (record) {
        record[KVE_MSG_KIND] = kind;
        record[KVE_MSG_X] = M_XPOS;
        record[KVE_MSG_Y] = M_YPOS;
        record[KVE_MSG_BUTTONS] = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
        record[KVE_MSG_WHEEL] = ev && ev->kind == EventKind::Wheel ? ev->wheel : 0;
    }
    return kind;
}

}  // namespace

int GetKVEMessage(int mask, int *record) {
    Ensure_Init();
    GuiState &g = Gui();
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", mask);
    const std::string who = std::string("GetKVEMessage ") + hex;
    if ((mask & ~KVE_EV_TIMEOUT) == KVE_EV_RELEASE) {
        // Never waits: a release next in the queue is taken.
        Fill_Events();
        if (!g.events.empty() && g.events.front().kind == EventKind::Release) {
            Event ev;
            Take_Input(ev, who);
            return Deliver(KVE_EV_RELEASE, &ev, record);
        }
        if (g.events.empty() && Window_Input()) {
            Event ev;
            if (Scr().backend->next_event(ev, 0)) {
                if (ev.kind != EventKind::Release) {
                    Unread_Event(ev);  // not this wait's: it stays the next event
                    return 0;
                }
                Apply(ev);
                return Deliver(KVE_EV_RELEASE, &ev, record);
            }
        }
        return 0;
    }
    const int timeout = (mask & KVE_EV_TIMEOUT) && record ? std::max(0, record[KVE_MSG_TIMEOUT]) : -1;
    for (;;) {
        if ((mask & KVE_EV_KEY) && !g.keys.empty()) {
            const int key = g.keys.front().code;
            // A key put back goes to the head of the buffer, where it was.
            g.last_key = g.keys.front();
            g.last_message_key = true;
            g.last_message_valid = true;
            g.keys.pop_front();
            Deliver(KVE_EV_KEY, nullptr, record);
            if (record) record[KVE_MSG_KEY] = key;
            return KVE_EV_KEY;
        }
        Event ev;
        const Got got = Take_Input(ev, who, timeout);
        if (got == Got::Event) {
            int kind = 0;
            switch (ev.kind) {
                case EventKind::Release: kind = KVE_EV_RELEASE; break;
                case EventKind::Motion: kind = KVE_EV_MOTION; break;
                case EventKind::Press: kind = ev.button == 2 ? KVE_EV_RIGHT : KVE_EV_LEFT; break;
                case EventKind::Wheel: kind = KVE_EV_WHEEL; break;
                case EventKind::Key: continue;  // in the buffer now: taken above when asked for
                case EventKind::Close: kind = KVE_EV_SHEET; break;
            }
            if (mask & kind) {
                // Put back, the event is the one the person made: a press that a restriction
                // held at a popup's edge lands where it was made once the popup has gone.
                g.last_message = g.last_unclamped;
                g.last_message_key = false;
                g.last_message_valid = kind != KVE_EV_SHEET;
                return Deliver(kind, &ev, record);
            }
            if (kind == KVE_EV_SHEET && ev.button == 0) {
                // A close request at a wait that does not ask for it (a popup, a list, an editor,
                // the button bar): the answer is outside the mask, which such a wait takes for the
                // end of input, and the request stays pending for the sheet's wait point, which
                // asks the program. Waiting on here would leave the person's request unanswered.
                g.last_message_valid = false;
                return Deliver(KVE_EV_SHEET, &ev, record);
            }
            continue;  // applied and consumed
        }
        if (got == Got::Idle && !(mask & KVE_EV_TIMEOUT)) {
            if (Window_Input()) continue;
            continue;
        }
        if (mask & KVE_EV_TIMEOUT) {
            if (got == Got::Empty) {
                // No input will come: a loop that waits for it on timer ticks (the button bar's
                // hover) passes the unattended policy here like any wait point, and one that
                // goes on waiting ends as a wait without a way out.
                Unattended_Default("timed event wait " + std::string(hex));
                if (++g.empty_timed_waits > kMaxEmptyTimedWaits) {
                    std::printf("zqhost: %s wartet ohne Eingabe\n", who.c_str());
                    Screenshot("no-way-out");
                    std::fflush(nullptr);
                    std::exit(kNoWayOutStatus);
                }
            }
            if (got != Got::Idle || !Window_Input()) Advance_Virtual_Time(timeout);
            return Deliver(KVE_EV_TIMEOUT, nullptr, record);
        }
        // Nothing will come: a loop waiting for it must not hang.
        Unattended_Default("event wait " + std::string(hex) + " -> release");
        g.dev_left = g.dev_right = false;
        Sync_Globals(nullptr);
        return Deliver(KVE_EV_RELEASE, nullptr, record);
    }
}

void Unget_KVEMessage(void) {
    GuiState &g = Gui();
    if (!g.last_message_valid) return;
    g.last_message_valid = false;
    if (g.last_message_key) {
        g.keys.push_front(g.last_key);
        Note("key put back: " + std::to_string(g.last_key.code));
        return;
    }
    Unread_Event(g.last_message);
    Note("event put back: " + Describe(g.last_message));
}

int hitkey(void) {
    Ensure_Init();
    return Peek_Key();
}

int getkey(void) {
    Ensure_Init();
    GuiState &g = Gui();
    if (Peek_Key() < 0) return -1;
    const int k = g.keys.front().code;
    g.keys.pop_front();
    return k;
}

void dropkeys(void) {
    Ensure_Init();
    GuiState &g = Gui();
    if (!g.keys.empty()) Note("keys typed before dropped: " + std::to_string(g.keys.size()));
    g.keys.clear();
}

int getkeymask(void) {
    const GuiState &g = Gui();
    if (g.close_pending) return 1;
    return Window_Open() && !Scr().backend->pointer_inside() ? 1 : 0;
}

void msStCu(int x, int y) {
    Ensure_Init();
    Pointer &p = pointer();
    if (p.rx1 >= 0) {
        x = std::clamp(x, p.rx1, p.rx2);
        y = std::clamp(y, p.ry1, p.ry2);
    }
    GuiState &g = Gui();
    g.dev_x = x;
    g.dev_y = y;
    M_XPOS = x;
    M_YPOS = y;
    if (Window_Open()) Scr().backend->warp_pointer(x, y);
}

void msStat(int *x, int *y, int *buttons) {
    const GuiState &g = Gui();
    if (x) *x = g.dev_x;
    if (y) *y = g.dev_y;
    if (buttons) *buttons = (g.dev_left ? 1 : 0) | (g.dev_right ? 2 : 0);
}

void msVisi(int visible) { pointer().visible = visible; }

void setMouseCursor(int shape) {
    GuiState &g = Gui();
    if (g.cursor != shape) Note("cursor " + std::to_string(shape));
    g.cursor = shape;
    if (Window_Open()) Scr().backend->set_cursor(shape);
}

int currentMouseCursor(void) { return Gui().cursor; }

void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
    Pointer &p = pointer();
    p.saved_restrictions.clear();
    p.rx1 = std::min(x1, x2);
    p.ry1 = std::min(y1, y2);
    p.rx2 = std::max(x1, x2);
    p.ry2 = std::max(y1, y2);
}

void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
    Pointer &p = pointer();
    p.saved_restrictions.insert(p.saved_restrictions.end(), {p.rx1, p.ry1, p.rx2, p.ry2});
    p.rx1 = std::min(x1, x2);
    p.ry1 = std::min(y1, y2);
    p.rx2 = std::max(x1, x2);
    p.ry2 = std::max(y1, y2);
}

void Push_Mouse_Move_Restriction(void) {
    Pointer &p = pointer();
    if (p.saved_restrictions.size() < 4) {
        p.rx1 = p.ry1 = p.rx2 = p.ry2 = -1;
        return;
    }
    auto &v = p.saved_restrictions;
    p.ry2 = v.back(); v.pop_back();
    p.rx2 = v.back(); v.pop_back();
    p.ry1 = v.back(); v.pop_back();
    p.rx1 = v.back(); v.pop_back();
}

void Init_Mouse_Position(int x, int y) { msStCu(x, y); }

void Save_Mouse_Position(void) {
    pointer().saved_x = Gui().dev_x;
    pointer().saved_y = Gui().dev_y;
}

void Restore_Mouse_Position(void) { msStCu(pointer().saved_x, pointer().saved_y); }

void Set_MouseWheel_Activity(int on) { Gui().wheel_on = on; }

int KVESetTimer(int n) {
    GuiState &g = Gui();
    const int prev = g.timer;
    g.timer = n;
    return prev;
}

namespace zqhost::detail {

void Reset_Input() {
    pointer() = Pointer{};
}

}  // namespace zqhost::detail
