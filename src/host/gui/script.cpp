// The script language of scripted sessions (*.zqs): one command a line, "#" starts a comment,
// texts in double quotes (UTF-8, turned into code page 850), coordinates as numbers or sums with
// W and H (the screen's width and height). Also the checks a script runs at a wait point.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/layer.h"
#include "zqhost/text_in.h"

using zqhost::test::Check;
using zqhost::test::Elem;
using zqhost::test::Item;
using zqhost::test::ItemKind;

namespace zqhost::detail {

int Key_Code(const std::string &name) {
    static const struct {
        const char *name;
        int code;
    } kKeys[] = {
        {"Enter", KEY_ENTER}, {"Esc", KEY_ESC}, {"Tab", KEY_TAB}, {"BS", KEY_BACKSPACE},
        {"Del", KEY_DEL}, {"Ins", KEY_INS}, {"Up", KEY_UP}, {"Down", KEY_DOWN}, {"Left", KEY_LEFT},
        {"Right", KEY_RIGHT}, {"Home", KEY_HOME}, {"End", KEY_END}, {"PgUp", KEY_PGUP},
        {"PgDn", KEY_PGDN}, {"Ctrl-A", KEY_CTRL_A}, {"Ctrl-C", KEY_CTRL_C}, {"Ctrl-V", KEY_CTRL_V},
        {"Ctrl-X", KEY_CTRL_X}, {"Ctrl-Home", KEY_CTRL_HOME}, {"Ctrl-End", KEY_CTRL_END},
        {"Shift-Tab", KEY_SHIFT_TAB},
        {"Shift-Left", KEY_SHIFT_LEFT}, {"Shift-Right", KEY_SHIFT_RIGHT}, {"Shift-Home", KEY_SHIFT_HOME},
        {"Shift-End", KEY_SHIFT_END}, {"F11", KEY_F11}, {"F12", KEY_F12},
    };
    for (const auto &k : kKeys)
        if (name == k.name) return k.code;
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int f = std::atoi(name.c_str() + 1);
        if (f >= 1 && f <= 10) return KEY_F1 + f - 1;
    }
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
        char *end = nullptr;
        const long v = std::strtol(name.c_str(), &end, 0);
        if (end && *end == '\0' && v >= 0 && v < 1024) return static_cast<int>(v);
    }
    return -1;
}

namespace {

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits a line into words and quoted texts; an unquoted "#" ends the line. False on an
// unterminated quote.
bool Tokenise(const std::string &line, std::vector<Token> &out) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#' && (i + 1 >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i + 1])))) break;
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    t.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                t.text += line[i++];
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        out.push_back(t);
    }
    return true;
}

// Coordinates, offsets, wheel steps and counts of a script stay within this magnitude: far beyond
// any screen, and small enough that the player's sums of them (a text's place plus an offset, the
// steps of an approach) stay within an int.
constexpr long kLargestScreenNumber = 1000000;

// A coordinate: terms of numbers, W and H joined by + and -.
bool Coordinate(const std::string &s, int w, int h, int &out) {
    if (s.empty()) return false;
    long v = 0;
    int sign = 1;
    size_t i = 0;
    bool term = false;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '+' || c == '-') {
            if (term) {
                term = false;
            } else if (i != 0) {
                return false;
            }
            sign = c == '-' ? -1 : 1;
            ++i;
            continue;
        }
        if (term) return false;
        if (c == 'W' || c == 'H') {
            v += sign * (c == 'W' ? w : h);
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            long n = 0;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
                n = n * 10 + (s[i++] - '0');
                if (n > kLargestScreenNumber) return false;
            }
            v += sign * n;
        } else {
            return false;
        }
        term = true;
        sign = 1;
    }
    if (!term || v < -kLargestScreenNumber || v > kLargestScreenNumber) return false;
    out = static_cast<int>(v);
    return true;
}

// A whole number within [-limit, limit] (decimal, or hexadecimal with "0x").
bool Number(const std::string &s, int &out, long limit = INT_MAX) {
    if (s.empty()) return false;
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (!end || *end || errno == ERANGE || v < -limit || v > limit) return false;
    out = static_cast<int>(v);
    return true;
}

// An offset, a wheel step or a count: a number of screen magnitude.
bool Screen_Number(const std::string &s, int &out) { return Number(s, out, kLargestScreenNumber); }

// The words of a script line after its command, and the screen's size that its coordinates
// (pixels or fractions of the screen) are read against.
struct LineWords {
    const std::vector<Token> &tk;
    size_t nargs;
    int w, h;
    const std::string &arg(size_t k) const { return tk[k].text; }
    bool coords(size_t from, int &x, int &y) const {
        return nargs >= from + 1 && Coordinate(arg(from), w, h, x) && Coordinate(arg(from + 1), w, h, y);
    }
};

// How a command's words were read: into the item, not readable, read and already said wrong, or
// no command of the group.
enum class Parsed { Ok, Bad, Said, Unknown };

Parsed Result_Of(bool ok) { return ok ? Parsed::Ok : Parsed::Bad; }

// The commands that act as a person does: the pointer, the keys, the waits and the answers to
// dialogs.
Parsed Parse_Action(const std::string &cmd, const LineWords &words, Item &it) {
    const size_t nargs = words.nargs;
    const std::vector<Token> &tk = words.tk;
    auto arg = [&words](size_t k) -> const std::string & { return words.arg(k); };
    auto coords = [&words](size_t from, int &x, int &y) { return words.coords(from, x, y); };
    bool ok = true;
    if (cmd == "move" || cmd == "press" || cmd == "click") {
        it.kind = cmd == "move" ? ItemKind::Move : cmd == "press" ? ItemKind::Press : ItemKind::Click;
        ok = coords(1, it.x, it.y) && (nargs == 2 || (nargs == 3 && arg(3) == "right" && cmd != "move"));
        if (nargs == 3) it.button = 2;
    } else if (cmd == "release") {
        it.kind = ItemKind::Release;
        ok = nargs == 0;
    } else if (cmd == "drag") {
        it.kind = ItemKind::Drag;
        ok = nargs == 4 && coords(1, it.x, it.y) && coords(3, it.x2, it.y2);
    } else if (cmd == "wheel") {
        it.kind = ItemKind::Wheel;
        ok = nargs == 1 && Screen_Number(arg(1), it.value);
    } else if (cmd == "hover") {
        it.kind = ItemKind::Hover;
        it.value = 1;
        ok = (nargs == 2 || nargs == 3) && coords(1, it.x, it.y) && (nargs == 2 || Screen_Number(arg(3), it.value));
    } else if (cmd == "idle") {
        it.kind = ItemKind::Idle;
        it.value = 1;
        ok = nargs == 0 || (nargs == 1 && Screen_Number(arg(1), it.value) && it.value > 0);
    } else if (cmd == "wait") {
        it.kind = ItemKind::Wait;
        ok = nargs == 1 && Number(arg(1), it.value) && it.value >= 0;
    } else if (cmd == "key") {
        it.kind = ItemKind::Key;
        ok = nargs >= 1;
        for (size_t k = 1; k <= nargs && ok; ++k) {
            const int code = Key_Code(arg(k));
            if (code < 0) {
                Script_Failure("unknown key " + arg(k), it.line);
                return Parsed::Said;
            }
            it.keys.push_back(code);
        }
    } else if (cmd == "type") {
        it.kind = ItemKind::Key;
        ok = nargs == 1 && tk[1].quoted;
        if (ok)
            it.keys = Key_Codes_Of_Text(arg(1));
    } else if (cmd == "click-element") {
        it.kind = ItemKind::ClickElement;
        ok = nargs == 1;
        if (ok) {
            const std::string &a = arg(1);
            if (a == "ok") it.elem = Elem::Ok;
            else if (a == "break") it.elem = Elem::Break;
            else if (a == "more") it.elem = Elem::More;
            else if (a == "help") it.elem = Elem::Help;
            else if (a == "close") it.elem = Elem::Close;
            else if (a.rfind("code=", 0) == 0) { it.elem = Elem::Code; ok = Number(a.substr(5), it.value); }
            else if (a.rfind("register=", 0) == 0) { it.elem = Elem::Register; ok = Number(a.substr(9), it.value); }
            else ok = false;
        }
    } else if (cmd == "drag-title") {
        it.kind = ItemKind::DragTitle;
        ok = nargs == 2 && Screen_Number(arg(1), it.x) && Screen_Number(arg(2), it.y);
    } else if (cmd == "click-text") {
        it.kind = ItemKind::ClickText;
        ok = nargs >= 1 && tk[1].quoted;
        if (ok) it.text = Cp850_From_Utf8(arg(1), nullptr);
        size_t k = 2;
        if (ok && nargs >= 3 && arg(2)[0] != '#') {
            ok = Screen_Number(arg(2), it.x) && Screen_Number(arg(3), it.y);
            k = 4;
        }
        if (ok && k <= nargs) ok = k == nargs && arg(k).size() > 1 && arg(k)[0] == '#' && Number(arg(k).substr(1), it.nth) && it.nth > 0;
    } else if (cmd == "answer") {
        it.kind = ItemKind::Answer;
        ok = nargs == 1 && (arg(1) == "yes" || arg(1) == "no" || arg(1) == "ok");
        it.answer = ok && arg(1) != "no" ? 1 : 0;
    } else if (cmd == "choose-file") {
        it.kind = ItemKind::ChooseFile;
        ok = nargs == 1;
        if (ok && !tk[1].quoted && arg(1) == "cancel") it.answer = 0;
        else if (ok) { it.answer = 1; it.text = arg(1); }  // a path as the file system names it
    } else if (cmd == "pick-char") {
        it.kind = ItemKind::PickChar;
        ok = nargs == 1 && Number(arg(1), it.answer) && it.answer >= 0 && it.answer < 256;
    } else if (cmd == "menu") {
        it.kind = ItemKind::Menu;
        ok = nargs == 1 && tk[1].quoted;
        if (ok) it.text = Cp850_From_Utf8(arg(1), nullptr);
    } else {
        return Parsed::Unknown;
    }
    return Result_Of(ok);
}

// The checks of one word each, by what their one argument is: none, a text as the screen shows
// it, a text of the print list's view, or a word.
enum class CheckArg { None, ScreenText, ViewText, Word };
struct CheckWord {
    const char *word;
    Check check;
    CheckArg arg;
};
constexpr CheckWord kCheckWords[] = {
    {"expect-sheet", Check::Sheet, CheckArg::ScreenText},      {"expect-title", Check::Title, CheckArg::ScreenText},
    {"expect-text", Check::Text, CheckArg::ScreenText},        {"expect-no-text", Check::NoText, CheckArg::ScreenText},
    {"expect-box", Check::Box, CheckArg::ScreenText},          {"expect-view", Check::View, CheckArg::ViewText},
    {"expect-texts-apart", Check::TextsApart, CheckArg::None}, {"expect-help", Check::Help, CheckArg::Word},
    {"expect-printed", Check::Printed, CheckArg::None},
};

// The commands that check what the program shows or wrote, take a screenshot, close the window,
// set the clock or expect the program's end (ended: the last line has come).
Parsed Parse_Check(const std::string &cmd, const LineWords &words, Item &it, bool &ended) {
    const size_t nargs = words.nargs;
    const std::vector<Token> &tk = words.tk;
    auto arg = [&words](size_t k) -> const std::string & { return words.arg(k); };
    for (const CheckWord &c : kCheckWords) {
        if (cmd != c.word) continue;
        it.kind = ItemKind::Expect;
        it.check = c.check;
        if (c.arg == CheckArg::None) return Result_Of(nargs == 0);
        if (nargs != 1 || (c.arg != CheckArg::Word && !tk[1].quoted)) return Parsed::Bad;
        // The screen's texts are the program's (code page 850); the print list's view is its
        // text rendering, in UTF-8 as the script.
        it.text = c.arg == CheckArg::ScreenText ? Cp850_From_Utf8(arg(1), nullptr) : arg(1);
        return Parsed::Ok;
    }
    bool ok = true;
    if (cmd == "expect-file") {
        it.kind = ItemKind::Expect;
        it.check = Check::File;
        ok = nargs == 1 || (nargs == 3 && arg(2) == "contains" && tk[3].quoted);
        if (ok) it.text = arg(1);
        if (ok && nargs == 3) it.text2 = Cp850_From_Utf8(arg(3), nullptr);
    } else if (cmd == "screenshot") {
        it.kind = ItemKind::Screenshot;
        ok = nargs == 1;
        if (ok) it.text = arg(1);
    } else if (cmd == "close-window") {
        it.kind = ItemKind::Close;
        ok = nargs == 0;
    } else if (cmd == "set-time") {
        it.kind = ItemKind::SetTime;
        ok = nargs == 1 && Number(arg(1), it.value) && it.value >= 0;
    } else if (cmd == "expect-exit") {
        it.kind = ItemKind::ExpectExit;
        ok = nargs == 1 && Number(arg(1), it.value);
        ended = ok;
    } else {
        return Parsed::Unknown;
    }
    return Result_Of(ok);
}

}  // namespace

bool Parse_Screen_Size(std::string_view text, int &w, int &h) {
    // Decimal digits only, read no further than the largest size: no sign, blank, base prefix or
    // overflow gets through.
    auto read = [&text](size_t &i, int low, int &out) {
        const size_t start = i;
        long v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + (text[i++] - '0');
            if (v > kLargestScreenSide) return false;
        }
        if (i == start || v < low) return false;
        out = static_cast<int>(v);
        return true;
    };
    size_t i = 0;
    int sw = 0, sh = 0;
    if (!read(i, 320, sw) || i >= text.size() || text[i++] != 'x' || !read(i, 200, sh) || i != text.size())
        return false;
    w = sw;
    h = sh;
    return true;
}

std::vector<Item> Parse_Script(const std::string &text, int first_line, int *w_out, int *h_out) {
    std::vector<Item> items;
    int w = NPIXEL_X, h = NPIXEL_Y;
    int line_no = first_line - 1;
    size_t pos = 0;
    bool any = false;
    bool ended = false;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        std::vector<Token> tk;
        auto error = [&](const std::string &what) { Script_Failure(what, line_no); };
        if (!Tokenise(line, tk)) {
            error("unterminated text");
            continue;
        }
        if (tk.empty()) {
            if (end == text.size()) break;
            continue;
        }
        if (ended) {
            error("expect-exit must be the last line");
            continue;
        }
        const std::string cmd = tk[0].text;
        const LineWords words{tk, tk.size() - 1, w, h};
        if (cmd == "screen") {
            int sw = 0, sh = 0;
            if (any || words.nargs != 1 || !Parse_Screen_Size(words.arg(1), sw, sh)) {
                error(any ? "screen belongs on the first line" : "screen WxH expected");
            } else {
                w = sw;
                h = sh;
                if (w_out) *w_out = sw;
                if (h_out) *h_out = sh;
            }
            any = true;
            continue;
        }
        any = true;
        Item it;
        it.line = line_no;
        Parsed parsed = Parse_Action(cmd, words, it);
        if (parsed == Parsed::Unknown) parsed = Parse_Check(cmd, words, it, ended);
        if (parsed == Parsed::Unknown) {
            error("unknown command " + cmd);
            continue;
        }
        if (parsed != Parsed::Ok) {
            if (parsed == Parsed::Bad) error("cannot read \"" + line + "\"");
            continue;
        }
        items.push_back(it);
        if (end == text.size()) break;
    }
    return items;
}

bool Run_Check(const Item &it, std::string &why) {
    GuiState &g = Gui();
    auto shown = [](const std::string &t) {
        for (const ScreenText &s : Scr().texts)
            if (s.text.find(t) != std::string::npos) return true;
        return false;
    };
    switch (it.check) {
        case Check::Sheet: {
            const Sheet *s = Top_Sheet();
            if (s && s->title == it.text) return true;
            why = "expected sheet \"" + it.text + "\", the top sheet is " + (s ? "\"" + s->title + "\"" : "none");
            return false;
        }
        case Check::Title:
            if (g.frame_title == it.text) return true;
            why = "expected title \"" + it.text + "\", it is \"" + g.frame_title + "\"";
            return false;
        case Check::Text:
            if (shown(it.text)) return true;
            why = "text \"" + it.text + "\" is not on screen";
            return false;
        case Check::NoText:
            if (!shown(it.text)) return true;
            why = "text \"" + it.text + "\" is on screen";
            return false;
        case Check::TextsApart: {
            // No text drawn over another: a value too long for its field runs over its label or
            // the next field. Texts that share a few pixels of their boxes (an index beside its
            // letter, the ascent of the next line) and a text drawn twice for its shadow are apart.
            const std::vector<ScreenText> &t = Scr().texts;
            auto blank = [](const std::string &x) { return x.find_first_not_of(' ') == std::string::npos; };
            for (size_t i = 0; i < t.size(); ++i) {
                if (blank(t[i].text)) continue;
                for (size_t j = i + 1; j < t.size(); ++j) {
                    const ScreenText &a = t[i], &b = t[j];
                    if (blank(b.text)) continue;
                    const int w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1) + 1;
                    const int h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1) + 1;
                    const int hmin = std::min(a.y2 - a.y1, b.y2 - b.y1) + 1;
                    if (w <= 2 || 2 * h <= hmin) continue;
                    if (a.text == b.text && std::abs(a.x1 - b.x1) <= 1 && std::abs(a.y1 - b.y1) <= 1) continue;
                    why = "text \"" + a.text + "\" at " + std::to_string(a.x1) + "," + std::to_string(a.y1) +
                          " lies over \"" + b.text + "\" at " + std::to_string(b.x1) + "," + std::to_string(b.y1);
                    return false;
                }
            }
            return true;
        }
        case Check::Box: {
            if (!g.boxes.empty()) {
                const test::BoxRecord &b = g.boxes.back();
                if (b.title.find(it.text) != std::string::npos) return true;
                for (const std::string &l : b.lines)
                    if (l.find(it.text) != std::string::npos) return true;
            }
            why = "the last box does not say \"" + it.text + "\"";
            return false;
        }
        case Check::View:
            if (g.last_view_text.find(it.text) != std::string::npos) return true;
            why = "the last view does not contain \"" + it.text + "\"";
            return false;
        case Check::Help:
            if (g.last_help == it.text) return true;
            why = "expected help \"" + it.text + "\", the last help shown is \"" + g.last_help + "\"";
            return false;
        case Check::Printed:
            if (g.prints > 0) return true;
            why = "nothing was printed";
            return false;
        case Check::File: {
            FILE *f = Plat_Fopen(it.text.c_str(), "rb");
            if (!f) {
                why = "file " + it.text + " does not exist";
                return false;
            }
            std::string content;
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
            std::fclose(f);
            if (it.text2.empty() || content.find(it.text2) != std::string::npos) return true;
            why = "file " + it.text + " does not contain \"" + it.text2 + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace zqhost::detail
