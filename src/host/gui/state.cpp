// State of the headless screen layer: the screen globals, configuration, the scripted input queue,
// the unattended policy and the test Session.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "platform/layer.h"

int M_XPOS = 0, M_YPOS = 0, M_LEFT = 0, M_RIGHT = 0, M_SCROLL = 0;
int NPIXEL_X = 1280, NPIXEL_Y = 1024;
int LAST_SHEET_EDIT_KEY = 0;

namespace zqhost::detail {

// Status of a run stopped by the unattended policy ("fail") or by a sheet without a way out.
constexpr int kUnattendedStatus = 70;

GuiState &Gui() {
    static GuiState *g = new GuiState;  // outlives static destruction: atexit handlers use it
    return *g;
}

void Ensure_Init() {
    GuiState &g = Gui();
    if (g.initialised) return;
    g.initialised = true;
    int w = 1280, h = 1024;
    if (const char *s = Env("ZQHOST_SCREEN"); s && *s) {
        int sw = 0, sh = 0;
        if (std::sscanf(s, "%dx%d", &sw, &sh) == 2 && sw >= 320 && sh >= 200 && sw <= 8192 &&
            sh <= 8192) {
            w = sw;
            h = sh;
        } else {
            std::printf("zqhost: ZQHOST_SCREEN \"%s\" ist nicht BxH, 1280x1024 gilt\n", s);
        }
    }
    if (!g.session) {
        NPIXEL_X = w;
        NPIXEL_Y = h;
        if (const char *u = Env("ZQHOST_UNATTENDED"); u && std::strcmp(u, "fail") == 0)
            g.unattended = test::Unattended::Fail;
    }
    g.base_x1 = 0;
    g.base_y1 = 0;
    g.base_x2 = NPIXEL_X - 1;
    g.base_y2 = NPIXEL_Y - 1;
}

void Reset_Gui() {
    GuiState &g = Gui();
    g = GuiState{};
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
    const auto &t = Transcript();
    const size_t from = t.size() > 20 ? t.size() - 20 : 0;
    for (size_t i = from; i < t.size(); ++i) std::printf("  %s\n", t[i].c_str());
    std::fflush(stdout);
    std::exit(kUnattendedStatus);
}

const test::Item *Next_Item(std::initializer_list<test::ItemKind> wanted, const std::string &what,
                            test::Item &storage) {
    GuiState &g = Gui();
    if (g.queue.empty()) return nullptr;
    storage = g.queue.front();
    g.queue.erase(g.queue.begin());
    for (test::ItemKind k : wanted)
        if (k == storage.kind) return &storage;
    const std::string msg = "script item does not fit " + what;
    Note(msg);
    if (g.on_failure) g.on_failure(msg);
    return nullptr;
}

void Close_Process(int status) {
    Note("close request accepted");
    std::fflush(nullptr);
    std::exit(status);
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
}

Session::~Session() {
    GuiState &g = Gui();
    g.on_failure = nullptr;
    g.session = false;
    // What the test read stays with the test: no transcript file is left behind at exit.
    Clear_Transcript();
}

Session &Session::answer(bool yes) {
    Item it;
    it.kind = ItemKind::Answer;
    it.answer = yes ? 1 : 0;
    Gui().queue.push_back(it);
    return *this;
}

Session &Session::click_element(Elem elem, int value) {
    Item it;
    it.kind = ItemKind::ClickElement;
    it.elem = elem;
    it.value = value;
    Gui().queue.push_back(it);
    return *this;
}

Session &Session::set_env(const char *name, const char *value) {
    Set_Env_Override(name, value);
    return *this;
}

const std::vector<std::string> &Session::transcript() const { return Transcript(); }
const std::vector<BoxRecord> &Session::boxes() const { return Gui().boxes; }
const std::vector<SheetRecord> &Session::sheets_defined() const { return Gui().sheets_defined; }
const std::string &Session::last_view_text() const { return Gui().last_view_text; }
bool Session::queue_empty() const { return Gui().queue.empty(); }

}  // namespace zqhost::test
