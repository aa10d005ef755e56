// State of the screen layer: the screen globals, configuration, the script of a scripted run,
// the unattended policy, script failures, and the test Session with its builders.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"
#include "zqhost/platform.h"
#include "zqhost/text_in.h"

int M_XPOS = 0, M_YPOS = 0, M_LEFT = 0, M_RIGHT = 0, M_SCROLL = 0;
int NPIXEL_X = 1280, NPIXEL_Y = 1024;
int LAST_SHEET_EDIT_KEY = 0;

namespace zqhost::detail {

// Status of a run stopped by the unattended policy ("fail") or by a sheet without a way out.
constexpr int kUnattendedStatus = 70;
// Status of a scripted run whose script has an error or a failed check.
constexpr int kScriptStatus = 71;

namespace {

// Script lines left when the run ends: named on standard output and in the script's status file.
std::string g_script_failure;  // the first error or failed check of a scripted run

void Script_End_Report() {
    GuiState &g = Gui();
    if (!g.scripted) return;
    // Checks and screenshots after the last wait point run at the end of the run.
    while (g.events.empty() && !g.queue.empty() && g_script_failure.empty()) {
        const test::Item it = g.queue.front();
        if (it.kind == test::ItemKind::Expect) {
            std::string why;
            if (!Run_Check(it, why)) {
                g_script_failure = "script line " + std::to_string(it.line) + ": " + why;
                std::printf("zqhost: %s\n", g_script_failure.c_str());
            }
        } else if (it.kind == test::ItemKind::Screenshot) {
            Screenshot(it.text);
        } else {
            break;
        }
        g.queue.pop_front();
    }
    std::string status = "complete";
    for (const test::Item &it : g.queue) {
        if (it.kind == test::ItemKind::ExpectExit) continue;
        status = "incomplete: script line " + std::to_string(it.line) + " not reached";
        std::printf("zqhost: Skriptzeile %d wurde nicht erreicht\n", it.line);
        break;
    }
    if (!g.events.empty()) status = "incomplete: input left";
    if (!g_script_failure.empty()) status = "failed: " + g_script_failure;
    const std::string dir = Out_Dir();
    if (dir.empty()) return;
    if (FILE *f = Open_New_Output(dir + "/script-status.txt")) {
        std::fprintf(f, "%s\n", status.c_str());
        std::fclose(f);
    }
}

void Load_Script(const char *path) {
    GuiState &g = Gui();
    FILE *f = Plat_Fopen(path, "rb");
    if (!f) {
        std::printf("zqhost: Skript %s kann nicht gelesen werden\n", path);
        std::fflush(stdout);
        std::exit(kScriptStatus);
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    g.scripted = true;
    std::atexit([] {
        // A run whose memory ran out ends here too: its report then stays unwritten.
        try {
            Script_End_Report();
        } catch (const std::bad_alloc &) {
        }
    });
    int w = 0, h = 0;
    std::vector<test::Item> items = Parse_Script(text, 1, &w, &h);
    if (w > 0 && h > 0) {
        NPIXEL_X = w;
        NPIXEL_Y = h;
    }
    g.queue.insert(g.queue.end(), items.begin(), items.end());
    Note(std::string("script ") + path + ": " + std::to_string(items.size()) + " items");
}

}  // namespace

GuiState &Gui() {
    static GuiState *g = new GuiState;  // outlives static destruction: atexit handlers use it
    return *g;
}

void Ensure_Init() {
    GuiState &g = Gui();
    if (g.initialised) return;
    g.initialised = true;
    Set_Tool_Said_Shower(Show_Tool_Said);
    int w = 1280, h = 1024;
    if (const char *s = Env("ZQHOST_SCREEN"); s && *s) {
        if (!Parse_Screen_Size(s, w, h)) {
            std::printf("zqhost: ZQHOST_SCREEN \"%s\" ist nicht BxH, 1280x1024 gilt\n", s);
        }
    }
    if (!g.session) {
        NPIXEL_X = w;
        NPIXEL_Y = h;
        if (const char *u = Env("ZQHOST_UNATTENDED"); u && std::strcmp(u, "fail") == 0)
            g.unattended = test::Unattended::Fail;
        if (const char *script = Env("ZQHOST_SCRIPT"); script && *script) Load_Script(script);
    }
    g.base_x1 = 0;
    g.base_y1 = 0;
    g.base_x2 = NPIXEL_X - 1;
    g.base_y2 = NPIXEL_Y - 1;
    g.dev_x = NPIXEL_X / 2;
    g.dev_y = NPIXEL_Y / 2;
}

void Reset_Gui() {
    GuiState &g = Gui();
    g = GuiState{};
    Drop_Screen();
    Reset_Pixels();
    Reset_Input();
    Reset_Bitmaps();
}

Sheet *Top_Sheet() {
    GuiState &g = Gui();
    return g.sheets.empty() ? nullptr : &g.sheets.back();
}

Element *Find_Element(int handle, Sheet **owner) {
    if (handle <= 0) return nullptr;
    for (Sheet &s : Gui().sheets) {
        for (Element &e : s.elements) {
            if (e.handle == handle) {
                if (owner) *owner = &s;
                return &e;
            }
        }
    }
    return nullptr;
}

namespace {

void Print_Transcript_Tail() {
    const auto &t = Transcript();
    const size_t from = t.size() > 20 ? t.size() - 20 : 0;
    for (size_t i = from; i < t.size(); ++i) std::printf("  %s\n", t[i].c_str());
}

}  // namespace

bool Unattended_Default(const std::string &what) {
    GuiState &g = Gui();
    Note("unattended: " + what);
    if (g.unattended != test::Unattended::Fail) return true;
    const std::string msg = "unanswered modal wait: " + what;
    if (g.session) {
        if (g.on_failure) g.on_failure(msg);
        return true;  // a test goes on with the default answer
    }
    std::printf("zqhost: %s (ZQHOST_UNATTENDED=fail)\n", msg.c_str());
    Screenshot("unattended");
    Print_Transcript_Tail();
    std::fflush(stdout);
    std::exit(kUnattendedStatus);
}

void Script_Failure(const std::string &message, int line) {
    GuiState &g = Gui();
    const std::string msg = line > 0 ? "script line " + std::to_string(line) + ": " + message : message;
    Note(msg);
    if (g.session) {
        if (g.on_failure) g.on_failure(msg);
        return;
    }
    std::printf("zqhost: %s\n", msg.c_str());
    if (g_script_failure.empty()) g_script_failure = msg;
    const std::string shot = Screenshot("failed-line-" + std::to_string(line));
    if (!shot.empty()) std::printf("zqhost: Bildschirmfoto %s\n", shot.c_str());
    Print_Transcript_Tail();
    std::fflush(stdout);
    std::exit(kScriptStatus);
}

void Close_Process(int status) {
    Note("close request accepted");
    std::fflush(nullptr);
    std::exit(status);
}

void Window_Lost(const char *why) {
    GuiState &g = Gui();
    static bool noted = false;
    static bool closing = false;  // the close function's own questions come back here
    if (!noted) {
        noted = true;
        Note(why ? std::string("run ended: ") + why : std::string("window lost"));
    }
    Drop_Window();
    Close_Box_Window();
    // The program's close function ends the run as it would on the environment's request; its
    // questions get their default answers, as in a run without a person.
    g.unattended = test::Unattended::Auto;
    if (closing) return;
    if (g.close_fct) {
        closing = true;
        const int answer = g.close_fct();
        closing = false;
        // The program finishes what it is doing first (a save) and comes back here at its end:
        // the one line on standard error says then how the run ended.
        if (answer != 0x8000) return;
    }
    std::fflush(stdout);
    const std::string outcome =
        g.lost_window_outcome.empty() ? "der Lauf endet ohne zu speichern" : g.lost_window_outcome;
    std::fprintf(stderr, "zqhost: %s; %s\n", why ? why : "Verbindung zum Fenster verloren (geschlossen oder Anzeige beendet)",
                 outcome.c_str());
    Plat_Safe_Abort_All();  // whatever was being replaced stays as it was
    Close_Process(0);
}

}  // namespace zqhost::detail

namespace zqhost::test {

using namespace zqhost::detail;

void Session::Start(const Options &options, std::function<void(const std::string &)> on_failure) {
    Reset_Platform();
    Reset_Gui();
    GuiState &g = Gui();
    g.session = true;
    g.unattended = options.unattended;
    g.on_failure = std::move(on_failure);
    NPIXEL_X = options.screen.first;
    NPIXEL_Y = options.screen.second;
    M_XPOS = M_YPOS = M_LEFT = M_RIGHT = M_SCROLL = 0;
    LAST_SHEET_EDIT_KEY = 0;
    Set_Virtual_Time(true, 0);
    Reset_Fonts();
    Ensure_Init();
}

Session::~Session() {
    GuiState &g = Gui();
    if (!failures_.empty()) {
        // For a person: what the screen showed and the last lines of the transcript.
        static int failed_sessions = 0;
        const std::string shot = Screenshot("failed-session-" + std::to_string(++failed_sessions));
        std::printf("screenshot: %s\ntranscript tail:\n", shot.c_str());
        const auto &t = Transcript();
        for (size_t i = t.size() > 20 ? t.size() - 20 : 0; i < t.size(); ++i) std::printf("  %s\n", t[i].c_str());
    }
    g.on_failure = nullptr;
    g.session = false;
    // What the test read stays with the test: no transcript file is left behind at exit.
    Clear_Transcript();
}

Session &Session::push(Item item) {
    Gui().queue.push_back(std::move(item));
    return *this;
}

Session &Session::move(int x, int y) {
    Item it;
    it.kind = ItemKind::Move;
    it.x = x;
    it.y = y;
    return push(it);
}

Session &Session::click(int x, int y, bool right) {
    Item it;
    it.kind = ItemKind::Click;
    it.x = x;
    it.y = y;
    it.button = right ? 2 : 1;
    return push(it);
}

Session &Session::press(int x, int y, int button) {
    Item it;
    it.kind = ItemKind::Press;
    it.x = x;
    it.y = y;
    it.button = button;
    return push(it);
}

Session &Session::release() {
    Item it;
    it.kind = ItemKind::Release;
    return push(it);
}

Session &Session::drag(int x1, int y1, int x2, int y2) {
    Item it;
    it.kind = ItemKind::Drag;
    it.x = x1;
    it.y = y1;
    it.x2 = x2;
    it.y2 = y2;
    return push(it);
}

Session &Session::wheel(int steps) {
    Item it;
    it.kind = ItemKind::Wheel;
    it.value = steps;
    return push(it);
}

Session &Session::hover(int x, int y, int rests) {
    Item it;
    it.kind = ItemKind::Hover;
    it.x = x;
    it.y = y;
    it.value = rests;
    return push(it);
}

Session &Session::idle(int rests) {
    Item it;
    it.kind = ItemKind::Idle;
    it.value = rests < 1 ? 1 : rests;
    return push(it);
}

Session &Session::wait(int ms) {
    Item it;
    it.kind = ItemKind::Wait;
    it.value = ms;
    return push(it);
}

Session &Session::key(int code) { return key({code}); }

Session &Session::key(std::initializer_list<int> codes) {
    Item it;
    it.kind = ItemKind::Key;
    it.keys.assign(codes.begin(), codes.end());
    return push(it);
}

Session &Session::key(const char *name) {
    const int code = Key_Code(name ? name : "");
    if (code < 0) {
        const std::string msg = std::string("unknown key name \"") + (name ? name : "") + "\"";
        if (Gui().on_failure) Gui().on_failure(msg);
        return *this;
    }
    return key(code);
}

Session &Session::type(const std::string &text) {
    Item it;
    it.kind = ItemKind::Key;
    it.keys = Key_Codes_Of_Text(text);
    return push(it);
}

Session &Session::click_element(Elem elem, int value) {
    Item it;
    it.kind = ItemKind::ClickElement;
    it.elem = elem;
    it.value = value;
    return push(it);
}

Session &Session::click_text(const std::string &text, int dx, int dy, int nth) {
    Item it;
    it.kind = ItemKind::ClickText;
    it.text = Cp850_From_Utf8(text, nullptr);
    it.x = dx;
    it.y = dy;
    it.nth = nth < 1 ? 1 : nth;
    return push(it);
}

Session &Session::drag_title(int dx, int dy) {
    Item it;
    it.kind = ItemKind::DragTitle;
    it.x = dx;
    it.y = dy;
    return push(it);
}

Session &Session::close_window() {
    Item it;
    it.kind = ItemKind::Close;
    return push(it);
}

Session &Session::answer(bool yes) {
    Item it;
    it.kind = ItemKind::Answer;
    it.answer = yes ? 1 : 0;
    return push(it);
}

Session &Session::choose_file(const std::string &path) {
    Item it;
    it.kind = ItemKind::ChooseFile;
    it.answer = path.empty() ? 0 : 1;
    it.text = path;  // as the file system names it
    return push(it);
}

Session &Session::pick_char(int byte) {
    Item it;
    it.kind = ItemKind::PickChar;
    it.answer = byte;
    return push(it);
}

Session &Session::menu(const std::string &path) {
    Item it;
    it.kind = ItemKind::Menu;
    it.text = Cp850_From_Utf8(path, nullptr);
    return push(it);
}

Session &Session::script(const std::string &text) {
    std::vector<Item> items = Parse_Script(text, 1, nullptr, nullptr);
    for (Item &it : items) push(std::move(it));
    return *this;
}

Session &Session::set_env(const char *name, const char *value) {
    Set_Env_Override(name, value);
    return *this;
}

Session &Session::on_spawn(const std::string &program,
                           std::function<int(const std::vector<std::string> &argv)> fn) {
    Set_Spawn_Handler(program, std::move(fn));
    return *this;
}

Session &Session::set_time(long ms) {
    Set_Virtual_Time(true, ms);
    return *this;
}

Session &Session::act(std::function<void()> fn) {
    Item it;
    it.kind = ItemKind::Act;
    it.act = std::move(fn);
    return push(std::move(it));
}

const std::vector<std::string> &Session::transcript() const { return Transcript(); }
const std::vector<BoxRecord> &Session::boxes() const { return Gui().boxes; }
const std::vector<SheetRecord> &Session::sheets_defined() const { return Gui().sheets_defined; }

std::vector<ScreenTextRecord> Session::text_on_screen() const {
    std::vector<ScreenTextRecord> out;
    for (const ScreenText &t : Scr().texts) out.push_back({t.text, t.x1, t.y1, t.x2, t.y2, t.base});
    return out;
}

bool Session::shows_text(const std::string &text) const {
    const std::string t = Cp850_From_Utf8(text, nullptr);
    for (const ScreenText &s : Scr().texts)
        if (s.text.find(t) != std::string::npos) return true;
    return false;
}

uint32_t Session::pixel(int x, int y) const { return Pixel_At(x, y); }
long Session::presents() const { return Scr().presents; }

Session &Session::record_pixel_calls(bool on) {
    Record_Pixel_Calls(on);
    return *this;
}
std::vector<std::string> Session::pixel_calls() const { return Pixel_Calls(); }
void Session::clear_pixel_calls() { Clear_Pixel_Calls(); }

std::string Session::screenshot(const std::string &name) const { return Screenshot(name); }

const std::string &Session::last_view_text() const { return Gui().last_view_text; }
bool Session::queue_empty() const { return Gui().queue.empty() && Gui().events.empty(); }

}  // namespace zqhost::test
