// Environment tools: one protocol for the tools that run in a window of their own (check that the
// window is not open yet, start without waiting, a wait panel with a running light while the
// window exists), the component selection and its result file, plan editing, the image viewer,
// and the archive extractor.
#include "screenkit/env_tools.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "zqhost/cp850.h"
#include "zqhost/host.h"

namespace {

// One tool that runs in a window of its own, as the environment ships it.
struct WindowTool {
    const char *program;
    const char *title;       // window title bytes
    int title_chars;         // how many of them are compared
    const char *busy[3];     // the message when the window is already open
    const char *waiting;     // text of the wait panel
    int text_dx;             // where the panel text starts, left of the centre
};

// The section-force selection window's title is stored in the Windows code page 1252 (ö = 0xF6,
// ß = 0xDF): it is compared with the environment's window titles byte for byte.
const WindowTool kSectionForces = {
    "DarUzuve.exe",
    "KVE - Schnittgr\xF6\xDF" "enauswahl",
    26,
    {"Das KVE-Werkzeug zur Auswahl von Schnittgrößen-"_cp, "sätzen ist bereits aktiv. Bitte schließen Sie"_cp,
     "das Fenster und versuchen es erneut."_cp},
    "Bitte wählen Sie Schnittgrößen aus"_cp,
    110,
};
const WindowTool kComponents = {
    "KVOSelct.exe",
    "KVE - Bauteilauswahl",
    20,
    {"Das KVE-Werkzeug zur Auswahl von Bauteilen"_cp, "ist bereits aktiv. Bitte schließen Sie"_cp,
     "das Fenster und versuchen es erneut."_cp},
    "Bitte wählen Sie ein Bauteil aus"_cp,
    110,
};
const WindowTool kPlanEditing = {
    "Grivel.exe",
    "KVE - Planbearbeitung",
    21,
    {"Das KVE-Werkzeug zur Planbearbeitung"_cp, "ist bereits aktiv. Bitte schließen Sie"_cp,
     "das Fenster und versuchen es erneut."_cp},
    "Warte auf Ende des Planerstellungsmoduls"_cp,
    130,
};

constexpr int kAppearTries = 30;      // the window gets 30 x 100 ms to appear
constexpr int kAppearStepMs = 100;
constexpr int kLightStepMs = 120;     // pace of the running light
constexpr int kLights = 10;
constexpr int kFontPanel = 4096;
constexpr int kCursorWait = 6;
constexpr int kCursorNormal = 0;
constexpr int kPathMax = 261;         // the paths of the environment (MAX_PATH)

// The image viewer started last; -1 before the first.
int g_viewer_pid = -1;

void Message_Lines(const char *title, std::initializer_list<const char *> lines) {
    Init_Message();
    if (title) Set_Message_Title(title);
    for (const char *l : lines) Fill_Message(l);
    Draw_Message();
}

// A tool that should run but could not be started: said once, so that the caller's failure is
// never silent.
void Report_Not_Started(const char *program) {
    const std::string line = std::string("- ") + program + " -";
    Message_Lines("Installationsproblem", {"Das KVE-Werkzeug", line.c_str(), "konnte nicht gestartet werden!"});
}

void Frame(int x1, int y1, int x2, int y2) {
    pxLine(x1, y1, x2, y1);
    pxLine(x2, y1, x2, y2);
    pxLine(x2, y2, x1, y2);
    pxLine(x1, y2, x1, y1);
}

// The wait panel: a white box in the middle of the screen with the tool's text and ten boxes in
// which a light runs while the tool's window exists.
void Wait_For_Window(const WindowTool &tool, int black, int white, int blue) {
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    Save_Screen_Rectangle(cx - 130, cy - 30, cx + 130, cy + 30);
    pxFgc(white);
    pxRect(cx - 130, cy - 30, cx + 130, cy + 30);
    pxFgc(black);
    Frame(cx - 130, cy - 30, cx + 130, cy + 30);
    Pop_RFont(kFontPanel);
    const int n = static_cast<int>(std::strlen(tool.waiting));
    pxText(cx - tool.text_dx, cy - 10, tool.waiting, n);  // twice, a pixel apart: bold
    pxText(cx - tool.text_dx + 1, cy - 10, tool.waiting, n);
    Push_RFont();
    const auto box_x = [&](int k) { return cx - 110 + 23 * k; };
    pxFgc(blue);
    for (int k = 0; k < kLights; ++k) Frame(box_x(k), cy, box_x(k) + 15, cy + 15);
    setMouseCursor(kCursorWait);
    pxFlsh();

    // The run's own window closed meanwhile ends the run at once (Grafik_Window_Lost); the tool
    // goes on in its own window.
    bool seen = false;
    for (int i = 0; i < kAppearTries && !seen; ++i) {
        Grafik_Window_Lost();
        if (FindKVEWindow(tool.title, tool.title_chars)) seen = true;
        else KVESleep(kAppearStepMs);
    }
    int lit = 0;
    while (seen && FindKVEWindow(tool.title, tool.title_chars)) {
        Grafik_Window_Lost();
        pxFgc(white);
        pxRect(box_x(lit), cy, box_x(lit) + 15, cy + 15);
        pxFgc(blue);
        Frame(box_x(lit), cy, box_x(lit) + 15, cy + 15);
        lit = (lit + 1) % kLights;
        pxFgc(blue);
        pxRect(box_x(lit), cy, box_x(lit) + 15, cy + 15);
        pxFgc(black);
        Frame(box_x(lit), cy, box_x(lit) + 15, cy + 15);
        pxFlsh();
        KVESleep(kLightStepMs);
    }
    setMouseCursor(kCursorNormal);
    Restore_Screen_Rectangle();
}

// The protocol shared by the window tools: 1 after the tool's window has gone, 0 when its window
// was already open, "EXEC" is not set or the tool did not start. args follow the program path.
int Run_Window_Tool(const WindowTool &tool, const std::vector<std::string> &args) {
    const int black = Nearest_RGB_Color(0, 0, 0);
    const int white = Nearest_RGB_Color(255, 255, 255);
    const int blue = Nearest_RGB_Color(0, 128, 255);
    if (FindKVEWindow(tool.title, tool.title_chars)) {
        Message_Lines(nullptr, {tool.busy[0], tool.busy[1], tool.busy[2]});
        return 0;
    }
    const char *exec = KVEGetEnv("EXEC");
    if (!exec) return 0;
    char path[kPathMax];
    if (Plat_Path_Join(path, sizeof path, exec, tool.program) < 0) return 0;
    std::vector<const char *> argv{path};
    for (const std::string &a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    if (KVESpawnv(1, path, argv.data()) < 0) {
        Report_Not_Started(tool.program);
        return 0;
    }
    Wait_For_Window(tool, black, white, blue);
    return 1;
}

// The path of name in the "TEMP" folder; false when TEMP is unset or the path does not fit.
bool Temp_Path(const char *name, char (&out)[kPathMax]) {
    const char *temp = KVEGetEnv("TEMP");
    return temp && Plat_Path_Join(out, kPathMax, temp, name) >= 0;
}

bool Is_Blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }


ComponentRecord g_component;

}  // namespace

int Read_Tool_Text(FILE *f, char *field, int size, bool *cut) {
    if (cut) *cut = false;
    if (!f || !field || size < 1) return -1;
    int c;
    do c = std::fgetc(f);
    while (c != EOF && Is_Blank(c));
    if (c == EOF) return -1;
    if (c != 0xAE) return 0;
    std::string text;
    while ((c = std::fgetc(f)) != EOF && c != 0xAF) text.push_back(static_cast<char>(c));
    if (cut) *cut = text.size() > ENV_TOOL_TEXT_MAX || text.size() > static_cast<size_t>(size - 1);
    if (text.size() > ENV_TOOL_TEXT_MAX) text.resize(ENV_TOOL_TEXT_MAX);
    std::snprintf(field, static_cast<size_t>(size), "%s", text.c_str());  // cut to the field
    return 1;
}

int DarUzuve_Available(void) {
    const char *exec = KVEGetEnv("EXEC");
    if (!exec) return 0;
    char path[kPathMax];
    if (Plat_Path_Join(path, sizeof path, exec, kSectionForces.program) < 0) return 0;
    return Plat_Access(path, 1) == 0 ? 1 : 0;
}

int Run_DarUzuve(const char *export_file, int a, int b, int c, int d, int n, const char *const *extra) {
    std::vector<std::string> args{export_file ? export_file : "", std::to_string(a), std::to_string(b),
                                  std::to_string(c), std::to_string(d)};
    if (n != 0) args.push_back(std::to_string(n));
    for (int i = 0; i < n && extra; ++i) args.emplace_back(extra[i] ? extra[i] : "");
    return Run_Window_Tool(kSectionForces, args);
}

ComponentRecord *Select_Component(int mode) {
    // An old result must never pass for the answer of this run.
    char result[kPathMax];
    if (Temp_Path("KVOSelct.tmp", result)) Plat_Remove(result);
    if (!Run_Window_Tool(kComponents, {std::to_string(mode)})) return nullptr;
    if (!Temp_Path("KVOSelct.tmp", result)) return nullptr;
    FILE *f = Plat_Fopen(result, "r");
    if (!f) return nullptr;
    ComponentRecord &r = g_component;
    r.archive_flag = 0;
    r.archive_path[0] = '\0';
    r.cut = 0;
    bool path_cut = false;
    int first = 0, second = 0;
    const bool numbers = std::fscanf(f, "%d%d", &first, &second) == 2;
    if (numbers) {
        r.first = first;
        r.second = second;
        struct Field {
            char *text;
            int size;
            int cut_flag;  // 0: a path
        } fields[] = {{r.name, sizeof r.name, COMPONENT_CUT_NAME},
                      {r.text2, sizeof r.text2, COMPONENT_CUT_OTHER},
                      {r.last_action, sizeof r.last_action, COMPONENT_CUT_LAST_ACTION},
                      {r.path, sizeof r.path, 0},
                      {r.text5, sizeof r.text5, COMPONENT_CUT_OTHER},
                      {r.text6, sizeof r.text6, COMPONENT_CUT_OTHER}};
        for (const Field &fd : fields) {
            bool cut = false;
            Read_Tool_Text(f, fd.text, fd.size, &cut);
            if (cut && fd.cut_flag) r.cut |= fd.cut_flag;
            else if (cut) path_cut = true;
        }
        int flag = 0;
        if (std::fscanf(f, "%d", &flag) == 1 && flag != 0) {
            r.archive_flag = flag;
            bool cut = false;
            Read_Tool_Text(f, r.archive_path, sizeof r.archive_path, &cut);
            path_cut = path_cut || cut;
        }
    }
    std::fclose(f);
    Plat_Remove(result);
    // A file without the tool's two numbers is no answer of the tool.
    if (!numbers) return nullptr;
    if (path_cut) {
        // A path cut to its field names another file, maybe another component's export: the
        // component is refused rather than its forces taken from there.
        // The limit said is the one enforced: a «» text of the tool holds at most
        // ENV_TOOL_TEXT_MAX bytes, fewer than the path fields could.
        static_assert(ENV_TOOL_TEXT_MAX < sizeof r.path && ENV_TOOL_TEXT_MAX < sizeof r.archive_path);
        char line[80];
        std::snprintf(line, sizeof line, "ist länger als %d Zeichen und kann nicht"_cp, ENV_TOOL_TEXT_MAX);
        Message_Lines("Bauteilauswahl", {"Der Pfad des gewählten Bauteils"_cp, line, "übergeben werden."_cp});
        return nullptr;
    }
    return &r;
}

int Run_Plan_Editor(const char *plot_file, const char *extra) {
    std::vector<std::string> args{plot_file ? plot_file : ""};
    if (extra) args.emplace_back(extra);
    return Run_Window_Tool(kPlanEditing, args);
}

int Edit_Plan(const char *plot_file) { return Run_Plan_Editor(plot_file, nullptr); }

void Start_Image_Viewer(const char *argument) {
    if (g_viewer_pid >= 0 && CheckKVEProcess(g_viewer_pid) != 1) {
        ShowKVEProcessWindow(g_viewer_pid, 4);
        return;
    }
    const char *exec = KVEGetEnv("EXEC");
    if (!exec) {
        Message_Lines("Installationsfehler", {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"});
        return;
    }
    char path[kPathMax];
    if (Plat_Path_Join(path, sizeof path, exec, "BILVOR.EXE") < 0 || Plat_Access(path, 1) != 0) {
        Message_Lines("Installationsproblem", {"Das KVE-Werkzeug", "- BILVOR -", "ist nicht installiert!"});
        return;
    }
    const char *argv[] = {path, argument ? argument : "", nullptr};
    g_viewer_pid = KVESpawnv(2, path, argv);
}

int Extract_From_Archive(const char *archive, const char *member, const char *target_dir) {
    if (!archive || Plat_Access(archive, 4) != 0) return EXTRACT_ARCHIVE_UNREADABLE;
    if (!target_dir || Plat_Access(target_dir, 2) != 0) return EXTRACT_TARGET_NOT_WRITABLE;
    const char *exec = Plat_Getenv("EXEC");
    if (!exec) return EXTRACT_NO_EXEC;
    const char *temp = Plat_Getenv("TEMP");
    if (!temp) return EXTRACT_NO_TEMP;
    if (!member || !*member) return EXTRACT_FAILED;
    char program[kPathMax], log[kPathMax], extracted[kPathMax], archive_path[kPathMax];
    if (Plat_Path_Join(program, sizeof program, exec, "7za") < 0 || Plat_Path_Join(log, sizeof log, temp, "7zprot.txt") < 0 ||
        Plat_Path_Join(extracted, sizeof extracted, target_dir, member) < 0 ||
        Plat_Full_Path(archive_path, archive, sizeof archive_path) == nullptr)
        return EXTRACT_FAILED;
    // What lies there from an earlier extraction must not pass for this one's member.
    Plat_Remove(extracted);
    const int cursor = currentMouseCursor();
    setMouseCursor(kCursorWait);
    // Every path is one argument of its own: blanks, quotes and shell signs in them stay text. No
    // path is ever part of a switch: 7za extracts into its working folder, the target (an "-o"
    // switch would put the archive's name in place of a "*" of the folder's path), and "-spd"
    // makes "*" and "?" in the archive's name plain signs (else "arc?.7z" would also open a
    // neighbouring "arcX.7z"). The switches come first and "--" ends them, and the archive is
    // named by its whole path, so that an archive or member named "-ssc" or "-oSOMEWHERE" is a
    // name and never a switch.
    const char *argv[] = {program, "e", "-y", "-spd", "--", archive_path, member, nullptr};
    const int status = Plat_Run_In(argv, log, target_dir);
    setMouseCursor(cursor);
    if (status != 0) return EXTRACT_FAILED;
    // 7za ends with 0 also when the archive lacks the member.
    return Plat_Access(extracted, 4) == 0 ? EXTRACT_OK : EXTRACT_FAILED;
}

void Env_Tools_Reset(void) { g_viewer_pid = -1; }
