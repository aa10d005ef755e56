// Message boxes, notes, help pages, the frame title and hooks. A box is a small modal sheet in the
// middle of the screen under a title bar with its close cross, with its lines and buttons ("OK",
// or "Ja" and "Nein"); Enter takes the default, Esc and the cross no/OK; title, lines and answer
// go to the transcript and the test API. What a tool the run waited for said is shown as a note.
// A box grows with its text up to the height of the screen; a text longer still scrolls in it
// (wheel, arrow and page keys), so that every line can be read.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "grft/oli_table_internal.h"
#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "gui/sheet_parts.h"
#include "platform/layer.h"
#include "zqhost/text_in.h"

using namespace zqhost::detail;

namespace {

std::string Joined(const std::vector<std::string> &lines) {
    std::string s;
    for (const std::string &l : lines) s += (s.empty() ? "" : " | ") + l;
    return s;
}

std::vector<std::string> Split_Lines(const char *text) {
    std::vector<std::string> lines;
    std::string cur;
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (*p != '\r') {
            cur += *p;
        }
    }
    lines.push_back(cur);
    return lines;
}

constexpr int kLineHeight = 16;
// A box's height beside its lines: the title bar and the gap below it, the row of buttons with its
// gaps; and the room it keeps from the screen's edges.
constexpr int kBoxFoot = 16 + 24 + 12;
constexpr int kScreenRoom = 4;

// Every box stands under a title bar with its close cross; a box given no title (a note) is
// titled "Hinweis" there.
constexpr int kTopPad = kTitleHeight + 14;
std::string Bar_Title(const std::string &title) { return title.empty() ? std::string("Hinweis") : title; }

// The lines a box on this screen shows at once: as many as it holds, up to the screen's height.
int Lines_Fitting(size_t lines) {
    const int room = (NPIXEL_Y - kScreenRoom - kTopPad - kBoxFoot) / kLineHeight;
    return std::min(static_cast<int>(lines), std::max(1, room));
}

// Records a box, shows it and answers the index of the button chosen.
int Box(const std::string &kind, const std::string &title, const std::vector<std::string> &lines,
        const std::vector<std::string> &buttons, int default_button, int cancel_button) {
    Ensure_Init();
    GuiState &g = Gui();
    zqhost::test::BoxRecord box;
    box.kind = kind;
    box.title = title;
    box.lines = lines;
    const int chosen = Run_Box_Sheet(title, lines, buttons, default_button, cancel_button, kind, box);
    box.answer = buttons[static_cast<size_t>(chosen)];
    Note(kind + " \"" + title + "\" " + Joined(lines) + " -> " + box.answer);
    g.boxes.push_back(box);
    return chosen;
}

}  // namespace

namespace zqhost::detail {

int Run_Box_Sheet(const std::string &title, const std::vector<std::string> &lines_in,
                  const std::vector<std::string> &buttons, int default_button, int cancel_button,
                  const std::string &who, zqhost::test::BoxRecord &record) {
    GuiState &g = Gui();
    const std::vector<std::string> &lines = lines_in;
    const int rows = Lines_Fitting(lines.size());
    const bool scrolls = static_cast<int>(lines.size()) > rows;
    const int font = RFONT_SANS;
    int w = 240;
    for (const std::string &l : lines) w = std::max(w, Text_Width(font, l.c_str(), static_cast<int>(l.size())) + 40);
    if (scrolls) w += kListBar + 8;  // the bar that shows where the rows shown lie
    const std::string bar = Bar_Title(title);
    w = std::max(w, Text_Width(RFONT_HEADING, bar.c_str(), static_cast<int>(bar.size())) + 60);
    std::vector<int> bw;
    int total = 0;
    for (const std::string &b : buttons) {
        bw.push_back(std::max(72, Text_Width(font, b.c_str(), static_cast<int>(b.size())) + 24));
        total += bw.back() + 12;
    }
    w = std::min(std::max(w, total + 28), NPIXEL_X - kScreenRoom);
    const int top_pad = kTopPad;
    const int h = std::min(top_pad + rows * kLineHeight + kBoxFoot, NPIXEL_Y - kScreenRoom);
    Sheet s;
    s.handle = g.next_handle++;
    s.is_box = true;
    s.title = bar;
    s.x1 = (g.base_x1 + g.base_x2 - w) / 2;
    s.y1 = (g.base_y1 + g.base_y2 - h) / 2;
    s.x1 = std::clamp(s.x1, 0, std::max(0, NPIXEL_X - w));
    s.y1 = std::clamp(s.y1, 0, std::max(0, NPIXEL_Y - h));
    s.x2 = s.x1 + w - 1;
    s.y2 = s.y1 + h - 1;
    s.describe = who + " \"" + title + "\" " + Joined(lines_in);
    int bx = s.x1 + (w - total + 12) / 2;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Element e;
        e.kind = ElemKind::Button;
        e.handle = g.next_handle++;
        e.text = buttons[i];
        e.code = static_cast<int>(i) + 1;
        e.x1 = bx;
        e.x2 = bx + bw[i] - 1;
        e.y1 = s.y2 - 12 - 23;
        e.y2 = s.y2 - 12;
        // The first button says yes or OK, a second one no.
        if (i == 0) e.role = Role::Ok;
        else if (i + 1 == buttons.size()) e.role = Role::Break;
        bx += bw[i] + 12;
        s.elements.push_back(e);
    }
    s.ok_code = default_button + 1;
    s.break_code = cancel_button + 1;
    Element text;
    text.kind = ElemKind::Lines;
    text.handle = g.next_handle++;
    text.list = lines;
    text.code = font;
    text.int_value = kLineHeight;
    text.x1 = s.x1 + 20;
    text.x2 = s.x2 - 10;
    text.y1 = s.y1 + top_pad;
    text.y2 = text.y1 + rows * kLineHeight - 1;
    s.elements.push_back(text);
    g.sheets.push_back(std::move(s));
    const Sheet &box = g.sheets.back();
    Activate_Prop_Sheet();
    const int code = Run_Sheet(who);
    record.unattended = box.answered_unattended;
    Undefine_Prop_Sheet();
    Present(true);
    return std::clamp(code - 1, 0, static_cast<int>(buttons.size()) - 1);
}

}  // namespace zqhost::detail

void Init_Message(void) {
    Ensure_Init();
    GuiState &g = Gui();
    g.msg_title.clear();
    g.msg_lines.clear();
    g.msg_symbol = 0;
}

void Set_Message_Title(const char *title) { Gui().msg_title = title ? title : ""; }

void Fill_Message(const char *line) { Gui().msg_lines.emplace_back(line ? line : ""); }

void Set_Message_Symbol(int symbol, int, int, int) { Gui().msg_symbol = symbol; }

void Draw_Message(void) {
    GuiState &g = Gui();
    Box("message", g.msg_title, g.msg_lines, {"OK"}, 0, 0);
}

int Answer_is_Yes(int default_answer) {
    GuiState &g = Gui();
    const int chosen = Box("question", g.msg_title, g.msg_lines, {"Ja", "Nein"}, default_answer ? 0 : 1, 1);
    return chosen == 0 ? 1 : 0;
}

void Show_Message(void) {
    Ensure_Init();
    GuiState &g = Gui();
    Note("message shown \"" + g.msg_title + "\" " + Joined(g.msg_lines));
    zqhost::test::BoxRecord box{"shown", g.msg_title, g.msg_lines, "", false};
    g.boxes.push_back(box);
    // A box that stays without waiting, until Quit_Message.
    if (g.message_shown) Restore_Pixels(g.shown_message);
    const int font = RFONT_SANS;
    int w = 200;
    for (const std::string &l : g.msg_lines) w = std::max(w, Text_Width(font, l.c_str(), static_cast<int>(l.size())) + 40);
    // It does not wait, so it cannot scroll: it grows up to the screen's height.
    const int rows = Lines_Fitting(g.msg_lines.size());
    const int h = 28 + rows * kLineHeight + 12;
    const int x1 = (NPIXEL_X - w) / 2, y1 = (NPIXEL_Y - h) / 2;
    g.shown_message = Save_Pixels(x1, y1, x1 + w - 1, y1 + h - 1);
    g.message_shown = true;
    Fill_Rect(x1, y1, x1 + w - 1, y1 + h - 1, kSheetBg);
    Bevel(x1, y1, x1 + w - 1, y1 + h - 1, true);
    int y = y1 + 14 + 11;
    if (!g.msg_title.empty()) Draw_Text(x1 + 12, y1 + 17, g.msg_title, RFONT_HEADING, kText), y += 8;
    for (size_t i = 0; i < g.msg_lines.size() && static_cast<int>(i) < rows; ++i, y += kLineHeight)
        Draw_Text(x1 + 20, y, g.msg_lines[i], font, kText);
    Present(true);
    // Before the run's window is open the box is all there is to see: a window of its own.
    if (!Window_Open()) Show_Box_Window(x1, y1, x1 + w - 1, y1 + h - 1);
}

void Quit_Message(void) {
    GuiState &g = Gui();
    Note("message removed");
    Close_Box_Window();
    if (g.message_shown) {
        Restore_Pixels(g.shown_message);
        g.message_shown = false;
        Present(true);
    }
}

void PrintMessage(const char *text) { Box("note", "", Split_Lines(text), {"OK"}, 0, 0); }

void zqhost::detail::Note_Box(const std::string &title, const std::vector<std::string> &lines) {
    Box("note", title, lines, {"OK"}, 0, 0);
}

void zqhost::detail::Show_Tool_Said(const std::string &program, const std::string &said) {
    std::string title = program;
    if (title.size() > 4 && Same_Name_Ignoring_Case(title.substr(title.size() - 4), ".exe")) title.resize(title.size() - 4);
    std::vector<std::string> lines = Split_Lines(zqhost::Cp850_From_Outside(said, nullptr).c_str());
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    Note_Box(title, lines);
}

// ---- Help -----------------------------------------------------------------------------------

void Init_Helpview(const char *datapath, const char *file) {
    Ensure_Init();
    GuiState &g = Gui();
    g.help_dir = datapath ? datapath : "";
    g.help_file = file ? file : "";
}

void Helpview(const char *key) {
    Ensure_Init();
    GuiState &g = Gui();
    const std::string k = key ? key : "";
    // The page of key: <data path>/help/<file without .HLP>/<key>.txt, else a stand-in line.
    std::string base = g.help_file;
    if (const size_t dot = base.find_last_of('.'); dot != std::string::npos) base.resize(dot);
    std::vector<std::string> lines;
    if (!g.help_dir.empty() && !base.empty()) {
        const std::string page = g.help_dir + "/help/" + base + "/" + k + ".txt";
        if (FILE *f = Plat_Fopen(page.c_str(), "r")) {
            char buf[1024];
            while (std::fgets(buf, sizeof buf, f)) {
                std::string l = buf;
                while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
                lines.push_back(l);
            }
            std::fclose(f);
        }
    }
    if (lines.empty()) lines.push_back("Hilfe zu " + k);
    Note("help " + k);
    g.last_help = k;
    Box("help", "Hilfe", lines, {"OK"}, 0, 0);
    g.boxes.back().title = k;
}

// ---- Frame, close request, hooks ------------------------------------------------------------

void KVESetFrameTitle(const char *title) {
    Ensure_Init();
    GuiState &g = Gui();
    g.frame_title = title ? title : "";
    Note("frame title \"" + g.frame_title + "\"");
    if (Window_Open()) Scr().backend->set_title(g.frame_title);
}

void KVESetCloseFct(int (*fn)(void)) { Gui().close_fct = fn; }

void Set_CallSometimesFunc_to_PS(void (*fn)(void)) { Gui().sometimes_fn = fn; }
void Define_Call_Allways_Function(void (*fn)(void)) { Gui().always_fn = fn; }
void Activate_Call_Allways_Function(int on) { Gui().always_on = on != 0; }

// ---- Clipboard --------------------------------------------------------------------------------

void KVESetClipboardText(const char *text) {
    GuiState &g = Gui();
    g.clipboard = text ? text : "";
    if (Window_Open()) Scr().backend->set_clipboard(g.clipboard);
}

int KVEGetClipboardText(char *buffer, int size) {
    if (!buffer || size < 1) return 0;
    GuiState &g = Gui();
    std::string c = g.clipboard;
    if (Window_Open()) {
        std::string desk;
        if (Scr().backend->get_clipboard(desk)) c = desk;
    }
    const size_t n = std::min(c.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, c.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// ---- Error-list table viewer ----------------------------------------------------------------

int OLITablePropSheet(const char *title, int, OliTable *table, const int *) {
    std::vector<std::string> rows;
    if (table) rows = table->rows;
    Box("table", title ? title : "", rows, {"OK"}, 0, 0);
    return 1;
}
