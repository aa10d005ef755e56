// Message boxes, notes, help pages, the file chooser, menus and the character picker, headless:
// each modal call takes its answer from the script queue, else from the unattended policy, and
// goes into the transcript with its title, lines and answer.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "grft/oli_table_internal.h"
#include "gui/gui.h"
#include "platform/layer.h"

using namespace zqhost::detail;

namespace {

std::string Joined(const std::vector<std::string> &lines) {
    std::string s;
    for (const std::string &l : lines) s += (s.empty() ? "" : " | ") + l;
    return s;
}

// Records a box and answers it: scripted yes/no/ok, else the default.
int Run_Box(const std::string &kind, const std::string &title, const std::vector<std::string> &lines,
            bool question, int default_answer) {
    Ensure_Init();
    GuiState &g = Gui();
    zqhost::test::BoxRecord box;
    box.kind = kind;
    box.title = title;
    box.lines = lines;
    zqhost::test::Item storage;
    const std::string what = kind + " \"" + title + "\" " + Joined(lines);
    int answer = default_answer;
    if (const zqhost::test::Item *it = Next_Item({zqhost::test::ItemKind::Answer}, what, storage)) {
        answer = it->answer;
    } else {
        box.unattended = true;
        Unattended_Default(what);
    }
    box.answer = question ? (answer ? "Ja" : "Nein") : "OK";
    Note(what + " -> " + box.answer);
    g.boxes.push_back(box);
    return answer;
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

}  // namespace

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
    Run_Box("message", g.msg_title, g.msg_lines, false, 1);
}

int Answer_is_Yes(int default_answer) {
    GuiState &g = Gui();
    return Run_Box("question", g.msg_title, g.msg_lines, true, default_answer ? 1 : 0) ? 1 : 0;
}

void Show_Message(void) {
    Ensure_Init();
    GuiState &g = Gui();
    Note("message shown \"" + g.msg_title + "\" " + Joined(g.msg_lines));
    zqhost::test::BoxRecord box{"shown", g.msg_title, g.msg_lines, "", false};
    g.boxes.push_back(box);
}

void Quit_Message(void) { Note("message removed"); }

void PrintMessage(const char *text) { Run_Box("note", "", Split_Lines(text), false, 1); }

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
    zqhost::test::BoxRecord box{"help", k, lines, "", false};
    g.boxes.push_back(box);
}

// ---- Frame, close request, hooks ------------------------------------------------------------

void KVESetFrameTitle(const char *title) {
    Ensure_Init();
    Gui().frame_title = title ? title : "";
    Note("frame title \"" + Gui().frame_title + "\"");
}

void KVESetCloseFct(int (*fn)(void)) { Gui().close_fct = fn; }

void Set_CallSometimesFunc_to_PS(void (*fn)(void)) { Gui().sometimes_fn = fn; }
void Define_Call_Allways_Function(void (*fn)(void)) { Gui().always_fn = fn; }
void Activate_Call_Allways_Function(int on) { Gui().always_on = on != 0; }

// ---- File chooser ---------------------------------------------------------------------------

namespace {

// The 261-byte path buffer of a chooser record, owned by the layer for the record's lifetime.
struct ChooserBuffer {
    char path[261];
};

}  // namespace

void InitKVEGetFileNameEx(KveWord *state, int mode, const char *title, const char *dir,
                          const char *filter, int, int, int, int) {
    if (!state) return;
    // A record set up again keeps its buffer; a new one gets one.
    auto *buf = reinterpret_cast<ChooserBuffer *>(state[KVE_CHOOSER_PATH]);
    // Records live for the run, so their buffers are never released; the word of a record set up
    // for the first time may hold anything and is trusted only when it is one of ours.
    static auto *owned = new std::vector<ChooserBuffer *>;
    bool known = false;
    for (ChooserBuffer *b : *owned) known = known || b == buf;
    if (!known) {
        for (int i = 0; i < KVE_CHOOSER_WORDS; ++i) state[i] = 0;
        buf = new ChooserBuffer{};
        owned->push_back(buf);
    }
    buf->path[0] = '\0';
    state[KVE_CHOOSER_MODE] = mode;
    state[KVE_CHOOSER_PATH] = reinterpret_cast<KveWord>(buf);
    Note(std::string("chooser set up \"") + (title ? title : "") + "\" " + (dir ? dir : "") + " " +
         (filter ? filter : ""));
}

int KVEGetFileNameEx(KveWord *state) {
    Ensure_Init();
    if (!state || !state[KVE_CHOOSER_PATH]) return 1;
    // Choosing a file needs the screen layer or a scripted path; until then: cancelled.
    Unattended_Default("file chooser -> cancelled");
    return 1;
}

// ---- Menus, picker, clipboard, keys ---------------------------------------------------------

int Menue_Manager(KveWord *menu) {
    Ensure_Init();
    const long count = menu ? static_cast<long>(menu[KVE_MENU_COUNT]) : 0;
    Unattended_Default("menu of " + std::to_string(count) + " entries -> nothing");
    return -1;
}

int Get_UserSelected_SpecialCharacter(void) {
    Ensure_Init();
    Unattended_Default("character picker -> none");
    return -1;
}

void KVESetClipboardText(const char *text) { Gui().clipboard = text ? text : ""; }

int KVEGetClipboardText(char *buffer, int size) {
    if (!buffer || size < 1) return 0;
    const std::string &c = Gui().clipboard;
    const size_t n = c.size() < static_cast<size_t>(size - 1) ? c.size() : static_cast<size_t>(size - 1);
    std::memcpy(buffer, c.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// ---- Error-list table viewer ----------------------------------------------------------------

int OLITablePropSheet(const char *title, int, OliTable *table, const int *) {
    std::vector<std::string> rows;
    if (table) rows = table->rows;
    return Run_Box("table", title ? title : "", rows, false, 1);
}
