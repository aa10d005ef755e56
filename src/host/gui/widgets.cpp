// Modal widgets of the layer: the in-place edit of a text or number (caret, Backspace, Delete,
// Home, End, Left, Right, characters, clipboard) and the popup menu at the mouse with sub-menus to
// the right. The character picker is in pickers.cpp, the file chooser in chooser.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"
#include "zqhost/cp850.h"
#include "zqhost/platform.h"
#include "zqhost/text_in.h"

using namespace zqhost::detail;
using zqhost::Event;
using zqhost::EventKind;
using zqhost::KEY_REFUSED_SIGN;
using zqhost::Refused_Sign_Note;
using zqhost::test::ItemKind;

namespace {

int g_next_text_capacity = 0;  // Set_Short_Edit_Text_Scrollmode for the next text edit

// Two presses at one spot within this time are a double click.
constexpr long kDoubleClickMs = 500;

// Width of the printf field of a format ("%8.2f" -> 8); 0 when it has none.
int Format_Width(const char *format) {
    const char *p = format ? std::strchr(format, '%') : nullptr;
    if (!p) return 0;
    ++p;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '0' || *p == '#') ++p;
    return std::atoi(p);
}

std::string Trimmed(const std::string &s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// The edit starts from the shown text, so a format with literal text around its number ("1/%-3.0f")
// puts that text into the field: take it off again before the number is read, or an edited
// "1/400" would not read as a number and the old value would stay without a word.
std::string Without_Format_Literals(std::string t, const char *format) {
    const char *pc = format ? std::strchr(format, '%') : nullptr;
    if (!pc) return t;
    const std::string prefix = Trimmed(std::string(format, pc));
    const char *conv = pc + 1;
    while (*conv && !std::strchr("diouxXeEfFgGaA", *conv)) ++conv;
    const std::string suffix = *conv ? Trimmed(conv + 1) : std::string();
    if (!prefix.empty() && t.compare(0, prefix.size(), prefix) == 0) t = Trimmed(t.substr(prefix.size()));
    if (!suffix.empty() && t.size() >= suffix.size() &&
        t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0)
        t = Trimmed(t.substr(0, t.size() - suffix.size()));
    return t;
}

// The caret and the selection of a line being edited: the selection runs from the anchor to the
// caret (empty when they are equal).
struct Edit_Caret {
    size_t caret = 0, anchor = 0;
    size_t lo() const { return std::min(anchor, caret); }
    size_t hi() const { return std::max(anchor, caret); }
    bool selected() const { return anchor != caret; }
    // Moves the caret; with shift the selection follows it, without a selection is left.
    void move_to(size_t c, size_t size, bool shift) {
        caret = std::min(c, size);
        if (!shift) anchor = caret;
    }
};

void Erase_Selection(std::string &text, Edit_Caret &c) {
    if (!c.selected()) return;
    text.erase(c.lo(), c.hi() - c.lo());
    c.caret = c.anchor = c.lo();
}

// Typed or pasted signs replace the selection, as many as the field holds.
void Insert_Signs(std::string &text, Edit_Caret &c, int capacity, const std::string &s) {
    Erase_Selection(text, c);
    for (char ch : s) {
        if (static_cast<int>(text.size()) >= capacity) break;
        text.insert(text.begin() + static_cast<long>(c.caret), ch);
        ++c.caret;
    }
    c.anchor = c.caret;
}

// What a key does to the line being edited: -1 when the edit goes on, else the edit ends with 1
// (taken) or 0 (Esc: the caller puts back the text the field held before the edit began).
int Edit_Key(std::string &text, Edit_Caret &c, int capacity, int k) {
    const bool shift = (k & KEY_SHIFT_BIT) != 0;
    const auto selected_text = [&] { return c.selected() ? text.substr(c.lo(), c.hi() - c.lo()) : text; };
    switch (k & ~KEY_SHIFT_BIT) {
        case KEY_ENTER:
        case KEY_TAB: return 1;
        case KEY_UP:
        case KEY_DOWN:
            // In a sheet's own field the arrows go nowhere: the edit goes on, and the letters
            // typed after them reach the field.
            return Gui().edit_keeps_arrows ? -1 : 0;
        case KEY_SHIFT_TAB:
        case KEY_ESC: return 0;
        case KEY_BACKSPACE:
            if (c.selected()) {
                Erase_Selection(text, c);
            } else if (c.caret > 0) {
                text.erase(--c.caret, 1);
                c.anchor = c.caret;
            }
            return -1;
        case KEY_DEL:
            if (c.selected()) Erase_Selection(text, c);
            else if (c.caret < text.size()) text.erase(c.caret, 1);
            return -1;
        case KEY_LEFT:
            if (c.selected() && !shift) c.move_to(c.lo(), text.size(), false);
            else c.move_to(c.caret > 0 ? c.caret - 1 : 0, text.size(), shift);
            return -1;
        case KEY_RIGHT:
            if (c.selected() && !shift) c.move_to(c.hi(), text.size(), false);
            else c.move_to(c.caret + 1, text.size(), shift);
            return -1;
        case KEY_HOME: c.move_to(0, text.size(), shift); return -1;
        case KEY_END: c.move_to(text.size(), text.size(), shift); return -1;
        case KEY_CTRL_A:
            c.anchor = 0;
            c.caret = text.size();
            return -1;
        case KEY_CTRL_C: KVESetClipboardText(selected_text().c_str()); return -1;
        case KEY_CTRL_X:
            KVESetClipboardText(selected_text().c_str());
            if (!c.selected()) c.anchor = 0, c.caret = text.size();
            Erase_Selection(text, c);
            return -1;
        case KEY_CTRL_V: {
            char buf[5000];
            const int n = KVEGetClipboardText(buf, sizeof buf);
            std::string s(buf, static_cast<size_t>(std::max(n, 0)));
            std::erase_if(s, [](char ch) { return ch == '\n' || ch == '\r' || ch == '\t'; });
            Insert_Signs(text, c, capacity, s);
            return -1;
        }
        default:
            if (k >= 32 && k < 256 && k != 127 && k != 0xCE) Insert_Signs(text, c, capacity, std::string(1, static_cast<char>(k)));
            else if (k >= KEY_REFUSED_SIGN) Note_Box("Zeichen abgelehnt", {Refused_Sign_Note(k)});
            return -1;
    }
}

}  // namespace

namespace zqhost::detail {

int Edit_Line(int x, int y, int width_px, std::string &text, int capacity, const std::string &who) {
    GuiState &g = Gui();
    const int font = RFONT_SANS;
    const FontLine line = Font_Line(font);
    const int bx1 = x - 3, by1 = y - line.ascent - 3, bx2 = x + std::max(20, width_px) + 2, by2 = y + line.descent + 2;
    const Saved under = Save_Pixels(bx1, by1, bx2, by2);
    const std::string original = text;
    capacity = std::max(1, capacity);
    if (static_cast<int>(text.size()) > capacity) text.resize(static_cast<size_t>(capacity));
    // The field is entered with its whole text selected: the first character typed replaces it.
    Edit_Caret sel{text.size(), 0};
    size_t from = 0;  // first character shown (the text scrolls so that the caret stays visible)
    bool dragging = false;
    long last_press_ms = -1000000;
    int last_press_x = -100, last_press_y = -100;
    auto width_of = [&](size_t a, size_t n) { return Text_Width(font, text.c_str() + a, static_cast<int>(n)); };
    auto draw = [&]() {
        Fill_Rect(bx1, by1, bx2, by2, kFieldBg);
        Frame_Rect(bx1, by1, bx2, by2, kHighlight);
        from = std::min(from, sel.caret);
        while (from < sel.caret && width_of(from, sel.caret - from) > bx2 - x - 2) ++from;
        std::string shown = text.substr(from);
        while (!shown.empty() && Text_Width(font, shown.c_str(), static_cast<int>(shown.size())) > bx2 - x - 2) shown.pop_back();
        const size_t lo = std::clamp(sel.lo(), from, from + shown.size());
        const size_t hi = std::clamp(sel.hi(), from, from + shown.size());
        if (hi > lo)
            Fill_Rect(x + width_of(from, lo - from), by1 + 2, x + width_of(from, hi - from) - 1, by2 - 2, Rgb(178, 203, 240));
        Draw_Text(x, y, shown, font, kText);
        const int cx = x + width_of(from, sel.caret - from);
        Fill_Rect(cx, y - line.ascent, cx, y + line.descent - 1, kText);
    };
    auto finish = [&](int result, int key) {
        LAST_SHEET_EDIT_KEY = key;
        Restore_Pixels(under);
        Present(false);
        Note(who + " -> \"" + text + "\" key " + std::to_string(key));
        return result;
    };
    // The caret position nearest to the pointer's x.
    auto position_at = [&](int px) {
        size_t c = from;
        while (c < text.size() && x + width_of(from, c - from) + width_of(c, 1) / 2 < px) ++c;
        return c;
    };
    draw();
    for (;;) {
        if (!g.keys.empty()) {
            const int k = g.keys.front().code;
            g.keys.pop_front();
            if (const int ended = Edit_Key(text, sel, capacity, k); ended >= 0) {
                if ((k & ~KEY_SHIFT_BIT) == KEY_ESC) text = original;
                return finish(ended, k);
            }
            draw();
            continue;
        }
        Event ev;
        const Got got = Take_Input(ev, who);
        if (got == Got::Idle) continue;
        if (got == Got::Answer) {
            zqhost::test::Item it;
            if (!Take_Answer(ItemKind::Answer, it, who)) continue;
            if (it.answer) return finish(1, KEY_ENTER);
            text = original;
            return finish(0, KEY_ESC);
        }
        if (got == Got::Empty) {
            Unattended_Default(who + " -> unchanged");
            text = original;
            return finish(0, KEY_ESC);
        }
        const bool inside = ev.x >= bx1 && ev.x <= bx2 && ev.y >= by1 && ev.y <= by2;
        if (ev.kind == EventKind::Press && ev.button == 1 && inside) {
            // A click places the caret (a drag selects); a second click at the same spot soon
            // after selects the word under it.
            const long now = Plat_Clock();
            const bool twice = now - last_press_ms < kDoubleClickMs && std::abs(ev.x - last_press_x) <= 3 &&
                               std::abs(ev.y - last_press_y) <= 3;
            last_press_ms = twice ? -1000000 : now;
            last_press_x = ev.x;
            last_press_y = ev.y;
            const size_t c = position_at(ev.x);
            if (twice) {
                size_t a = c, b = c;
                while (a > 0 && text[a - 1] != ' ') --a;
                while (b < text.size() && text[b] != ' ') ++b;
                sel.anchor = a;
                sel.caret = b;
            } else {
                sel.anchor = sel.caret = c;
                dragging = true;
            }
            draw();
            continue;
        }
        if (ev.kind == EventKind::Motion && dragging) {
            sel.caret = position_at(ev.x);
            draw();
            continue;
        }
        if (ev.kind == EventKind::Release) {
            dragging = false;
            continue;
        }
        if (ev.kind == EventKind::Press || ev.kind == EventKind::Wheel) {
            // A press outside ends the edit; the press stays for the next wait point. So does the
            // wheel: the text is taken and the page under it scrolls, as a person scrolls a form
            // while a field holds the caret (an edit chain keeps one open nearly all the time).
            Unread_Event(ev);
            return finish(0, 0);
        }
        if (ev.kind == EventKind::Close) {
            Unread_Event(ev);
            g.close_pending = false;
            return finish(0, 0);
        }
    }
}

}  // namespace zqhost::detail

namespace {

// Where the kit puts an in-place edit: the top left corner of the field's box.
constexpr int kEditTextDx = 8, kEditBaselineDy = 14;

struct FloatLimits {
    bool set = false;
    double min = 0, max = 0;
    int flags = 0;
    std::string name;
};
FloatLimits g_next_float_limits;  // Set_Short_Edit_Float_Limits for the next number edit

std::string Number_Text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// What the limits admit, as the note says it.
std::string Admitted(const FloatLimits &l) {
    const bool lo = l.set && std::isfinite(l.min), hi = l.set && std::isfinite(l.max);
    const std::string a = Number_Text(l.min), b = Number_Text(l.max);
    if (lo && hi && !(l.flags & (SHORT_EDIT_ABOVE_MIN | SHORT_EDIT_BELOW_MAX)))
        return "Zulässig ist eine Zahl von "_cp + a + " bis " + b + ".";
    std::string t = "Zulässig ist eine Zahl"_cp;
    if (lo) t += (l.flags & SHORT_EDIT_ABOVE_MIN) ? " größer als "_cp + a : " nicht kleiner als " + a;
    if (lo && hi) t += " und";
    if (hi) t += (l.flags & SHORT_EDIT_BELOW_MAX) ? " kleiner als " + b : " nicht größer als "_cp + b;
    return t + ".";
}

// The number of an edited text, or why it is refused (empty when it is taken).
std::string Refusal(const std::string &edited, const char *format, const FloatLimits &l, double &v) {
    std::string t = Without_Format_Literals(Trimmed(edited), format);
    std::replace(t.begin(), t.end(), ',', '.');
    char *end = nullptr;
    v = std::strtod(t.c_str(), &end);
    const bool number = !t.empty() && end && end != t.c_str() && Trimmed(end).empty() && std::isfinite(v) &&
                        t.find_first_of("xXpP") == std::string::npos;  // no hex numbers or inf/nan words
    if (!number) return "\"" + Trimmed(edited) + "\" ist keine Zahl.";
    const bool low = l.set && ((l.flags & SHORT_EDIT_ABOVE_MIN) ? v <= l.min : v < l.min);
    const bool high = l.set && ((l.flags & SHORT_EDIT_BELOW_MAX) ? v >= l.max : v > l.max);
    if (low || high) return Trimmed(edited) + " liegt nicht im zulässigen Bereich."_cp;
    return "";
}

}  // namespace

int Short_Edit_Float(int x, int y, const char *format, double *value) {
    Ensure_Init();
    GuiState &g = Gui();
    FloatLimits limits = g_next_float_limits;
    g_next_float_limits = FloatLimits{};
    if (!value) return 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, format && *format ? format : "%g", *value);
    const std::string shown = Trimmed(buf);
    std::string text = shown;
    // As wide as the field's number (room for a few digits more scrolls).
    const int chars = std::max(4, Format_Width(format));
    for (;;) {
        const int r = Edit_Line(x + kEditTextDx, y + kEditBaselineDy, chars * 7, text, 40, "in-place number edit");
        const int key = LAST_SHEET_EDIT_KEY;
        if (key == KEY_ESC || Trimmed(text) == shown) return r;
        double v = 0;
        const std::string why = Refusal(text, format, limits, v);
        if (why.empty()) {
            *value = v;
            return r;
        }
        // Refused at the field: the note names the field and what it admits, the field keeps its
        // value and shows it again (the refused text is gone, so nothing refuses it a second
        // time). A press that ended the edit waits until the note is read; Enter, Tab and the
        // arrows go back into the field for a new entry.
        const bool pressed_out = key == 0 && !g.events.empty();
        Event held;
        if (pressed_out) {
            held = g.events.front();
            g.events.pop_front();
        }
        const std::string name = limits.name.empty() ? std::string("Eingabe") : limits.name;
        Note_Box("Eingabe abgelehnt", {name + ": " + why, Admitted(limits), "Der Wert bleibt " + shown + "."});
        if (pressed_out) Unread_Event(held);
        text = shown;
        if (key == 0) {
            LAST_SHEET_EDIT_KEY = key;
            return 0;
        }
    }
}

void Set_Short_Edit_Float_Limits(double min, double max, int flags, const char *name) {
    g_next_float_limits = FloatLimits{true, min, max, flags, name ? name : ""};
}

int Short_Edit_Text(int x, int y, char *buffer, int visible, int /*flags*/) {
    Ensure_Init();
    if (!buffer) return 0;
    const int capacity = g_next_text_capacity > 0 ? g_next_text_capacity : std::max(1, visible);
    g_next_text_capacity = 0;
    // A text padded with blanks to its length (a name of a fixed-width record) is edited without
    // the padding, so that there is room to type and the caret stands after the last character;
    // the padding is put back when the text is stored.
    // A text without padding (a part of a longer text, cut where the edit's room ends) keeps its
    // length as edited: no blank may be put between it and the rest.
    const std::string stored = buffer;
    std::string text = stored;
    const size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    const bool padded = text.size() < stored.size();
    const int r = Edit_Line(x + kEditTextDx, y + kEditBaselineDy, std::max(1, visible) * 7, text, capacity,
                            "in-place text edit");
    if (padded && text.size() < stored.size()) text.resize(stored.size(), ' ');
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return r;
}

void Set_Short_Edit_Text_Scrollmode(int capacity) { g_next_text_capacity = std::clamp(capacity, 0, 511); }

// ---- Menus ------------------------------------------------------------------------------------

namespace {

struct MenuEntry {
    std::string text, shortcut;
    bool active = true;
    KveWord *submenu = nullptr;
    void (*handler)(void) = nullptr;
};

std::vector<MenuEntry> Entries(KveWord *menu) {
    std::vector<MenuEntry> out;
    if (!menu) return out;
    const long count = static_cast<long>(menu[KVE_MENU_COUNT]);
    auto *entries = reinterpret_cast<KveWord *>(menu[KVE_MENU_ENTRIES]);
    if (!entries || count <= 0 || count > 200) return out;
    for (long i = 0; i < count; ++i) {
        const KveWord *e = entries + i * KVE_MENU_WORDS;
        MenuEntry m;
        if (const auto *t = reinterpret_cast<const char *>(e[KVE_ENTRY_TEXT])) m.text = t;
        if (const auto *t = reinterpret_cast<const char *>(e[KVE_ENTRY_SHORTCUT])) m.shortcut = t;
        m.active = e[KVE_ENTRY_ACTIVE] != 0;
        m.submenu = reinterpret_cast<KveWord *>(e[KVE_ENTRY_SUBMENU]);
        m.handler = reinterpret_cast<void (*)(void)>(e[KVE_ENTRY_HANDLER]);
        out.push_back(m);
    }
    return out;
}

constexpr int kMenuRow = 18;

struct Chosen {
    int index = -1;
    void (*handler)(void) = nullptr;
};

// One level of the menu, drawn at x, y; answers the entry chosen (in this menu or a sub-menu).
// A sub-menu that does not fit right of its parent opens left of it (parent_x: the parent's left
// edge), so that it never hides the entry that opened it.
Chosen Run_Menu(KveWord *menu, int x, int y, int depth, int parent_x = -1) {
    GuiState &g = Gui();
    const std::vector<MenuEntry> entries = Entries(menu);
    Chosen none;
    if (entries.empty()) return none;
    const int font = RFONT_SANS;
    int w = static_cast<int>(menu[KVE_MENU_WIDTH]) * 7;
    for (const MenuEntry &e : entries)
        w = std::max(w, Text_Width(font, e.text.c_str(), static_cast<int>(e.text.size())) +
                            (e.shortcut.empty() ? 0 : 24 + Text_Width(font, e.shortcut.c_str(), static_cast<int>(e.shortcut.size()))));
    w += 30;
    const int h = static_cast<int>(entries.size()) * kMenuRow + 6;
    if (parent_x >= 0 && x + w > NPIXEL_X) x = parent_x - w + 4;
    x = std::clamp(x, 0, std::max(0, NPIXEL_X - w));
    y = std::clamp(y, 0, std::max(0, NPIXEL_Y - h));
    const int x2 = x + w - 1, y2 = y + h - 1;
    const Saved under = Save_Pixels(x, y, x2, y2);
    int hot = -1;
    auto draw = [&]() {
        Fill_Rect(x, y, x2, y2, kSheetBg);
        Bevel(x, y, x2, y2, true);
        for (size_t i = 0; i < entries.size(); ++i) {
            const int top = y + 3 + static_cast<int>(i) * kMenuRow;
            const bool lit = static_cast<int>(i) == hot && entries[i].active;
            if (lit) Fill_Rect(x + 3, top, x2 - 3, top + kMenuRow - 1, kHighlight);
            const uint32_t c = !entries[i].active ? kDisabled : lit ? kFieldBg : kText;
            Draw_Text(x + 10, top + 13, entries[i].text, font, c);
            if (!entries[i].shortcut.empty()) {
                const int sw = Text_Width(font, entries[i].shortcut.c_str(), static_cast<int>(entries[i].shortcut.size()));
                Draw_Text(x2 - 10 - sw, top + 13, entries[i].shortcut, font, c);
            }
            if (entries[i].submenu)
                for (int k = 0; k < 4; ++k) Fill_Rect(x2 - 9 + k, top + 5 + k, x2 - 9 + k, top + 12 - k, c);
        }
    };
    auto row_at = [&](int px, int py) {
        if (px < x || px > x2 || py < y + 3 || py > y2 - 3) return -1;
        const int r = (py - y - 3) / kMenuRow;
        return r < static_cast<int>(entries.size()) ? r : -1;
    };
    auto close = [&](Chosen c) {
        Restore_Pixels(under);
        Present(false);
        return c;
    };
    auto choose = [&](int i) -> Chosen {
        if (i < 0 || !entries[static_cast<size_t>(i)].active) return {};
        const MenuEntry &e = entries[static_cast<size_t>(i)];
        if (e.submenu) return Run_Menu(e.submenu, x2 - 4, y + 3 + i * kMenuRow, depth + 1, x);
        Note("menu -> \"" + e.text + "\"");
        return {i, e.handler};
    };
    draw();
    bool pressed = false;
    for (;;) {
        Event ev;
        const Got got = Take_Input(ev, "menu");
        if (got == Got::Idle) continue;
        if (got == Got::Empty) {
            Unattended_Default("menu of " + std::to_string(entries.size()) + " entries -> nothing");
            return close(none);
        }
        if (got == Got::Answer) {
            zqhost::test::Item it;
            if (!Take_Answer(ItemKind::Menu, it, "menu")) continue;
            // "A/B": the entry A, then B of its sub-menu.
            KveWord *m = menu;
            Chosen c;
            std::string path = it.text;
            while (m) {
                const size_t slash = path.find('/');
                const std::string part = path.substr(0, slash);
                const std::vector<MenuEntry> es = Entries(m);
                int found = -1;
                for (size_t i = 0; i < es.size() && found < 0; ++i)
                    if (es[i].text == part && es[i].active) found = static_cast<int>(i);
                if (found < 0) {
                    Script_Failure("no active menu entry \"" + part + "\"", it.line);
                    return close(none);
                }
                if (slash == std::string::npos || !es[static_cast<size_t>(found)].submenu) {
                    c = {found, es[static_cast<size_t>(found)].handler};
                    Note("menu -> \"" + es[static_cast<size_t>(found)].text + "\"");
                    break;
                }
                m = es[static_cast<size_t>(found)].submenu;
                path = path.substr(slash + 1);
            }
            return close(c);
        }
        switch (ev.kind) {
            case EventKind::Motion: {
                const int r = row_at(ev.x, ev.y);
                if (r != hot) {
                    hot = r;
                    draw();
                }
                break;
            }
            case EventKind::Press:
                if (row_at(ev.x, ev.y) < 0) return close(none);  // a press outside closes it
                pressed = true;
                break;
            case EventKind::Release: {
                if (!pressed) break;
                pressed = false;
                const int r = row_at(ev.x, ev.y);
                if (r < 0) break;
                const Chosen c = choose(r);
                if (c.index >= 0 || entries[static_cast<size_t>(r)].submenu) return close(c);
                break;
            }
            case EventKind::Key: {
                const int k = g.keys.empty() ? ev.key : g.keys.back().code;
                if (!g.keys.empty()) g.keys.pop_back();
                if (k == KEY_ESC) return close(none);
                if (k == KEY_UP || k == KEY_DOWN) {
                    const int n = static_cast<int>(entries.size());
                    hot = hot < 0 ? (k == KEY_DOWN ? 0 : n - 1) : (hot + (k == KEY_DOWN ? 1 : n - 1)) % n;
                    draw();
                }
                if (k == KEY_ENTER && hot >= 0) {
                    const Chosen c = choose(hot);
                    if (c.index >= 0 || entries[static_cast<size_t>(hot)].submenu) return close(c);
                }
                break;
            }
            case EventKind::Close: return close(none);
            default: break;
        }
    }
}

}  // namespace

int Menue_Manager(KveWord *menu) {
    Ensure_Init();
    const GuiState &g = Gui();
    const Chosen c = Run_Menu(menu, g.dev_x, g.dev_y, 0);
    if (c.handler) c.handler();
    return c.index;
}
