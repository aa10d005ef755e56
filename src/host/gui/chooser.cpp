// The file chooser of the layer ("Dateiname"), a modal sheet of its own: a name field and the list
// of a folder, both reached by Tab; Up and Down walk the list, Return opens a folder or takes a
// file. The folder shown is kept as a path without "x/.." in it ("../" goes to its parent), so that
// it always names a folder of the file system, and a chosen file is that folder and its name joined
// by one "/". A folder that is gone (removed while it was shown) is said, and the nearest folder
// above it that is there is shown; a folder that cannot be read is said with the reason, and the
// chooser stays in the folder it showed (or, at its start, goes up to the nearest it can read).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "gui/fonts.h"
#include "gui/gui.h"
#include "gui/screen.h"
#include "platform/layer.h"
#include "zqhost/cp850.h"
#include "zqhost/platform.h"
#include "zqhost/text_in.h"

using namespace zqhost::detail;
using zqhost::test::ItemKind;
namespace fs = std::filesystem;

namespace {

// The 261-byte path buffer of a chooser record, owned by the layer for the record's lifetime,
// and what the record was set up with.
struct ChooserBuffer {
    char path[261];
    std::string title, dir, filter;
};

std::vector<ChooserBuffer *> &Owned() {
    static auto *owned = new std::vector<ChooserBuffer *>;
    return *owned;
}

ChooserBuffer *Buffer_Of(const KveWord *state) {
    auto *buf = reinterpret_cast<ChooserBuffer *>(state[KVE_CHOOSER_PATH]);
    for (ChooserBuffer *b : Owned())
        if (b == buf) return b;
    return nullptr;
}

// A path without "." and ".." steps inside it and without a trailing "/" ("." for the current
// folder).
fs::path Plain(const fs::path &p) {
    fs::path n = p.lexically_normal();
    if (n.empty()) return ".";
    if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
    return n.empty() ? fs::path(".") : n;
}

fs::path Parent(const fs::path &dir) { return Plain(dir / ".."); }
fs::path Child(const fs::path &dir, const std::string &name) { return Plain(dir / name); }

bool Is_Folder(const fs::path &p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder as the person reads it: its whole path in the program's characters.
std::string Shown(const fs::path &dir) {
    std::error_code ec;
    fs::path whole = fs::absolute(dir, ec);
    if (ec) whole = dir;
    return zqhost::Cp850_From_Outside(Plain(whole).string(), nullptr);
}

// The nearest folder at or above dir that is there (the root at the latest), as a whole path.
fs::path Nearest_Folder(const fs::path &dir) {
    std::error_code ec;
    fs::path p = Plain(fs::absolute(dir, ec));
    while (!Is_Folder(p) && p != p.root_path() && !p.empty()) p = p.parent_path();
    return p.empty() ? fs::path("/") : p;
}

// The names in dir: "../", folders (with a trailing "/"), then files, each in byte order; names
// beginning with "." are left out. False with the error when the folder cannot be read.
bool Listing(const fs::path &dir, std::vector<std::string> &out, std::error_code &ec) {
    std::vector<std::string> dirs, files;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kind;
        if (it->is_directory(kind)) dirs.push_back(name + "/");
        else files.push_back(name);
    }
    if (ec) return false;
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    out = {"../"};
    out.insert(out.end(), dirs.begin(), dirs.end());
    out.insert(out.end(), files.begin(), files.end());
    return true;
}

// "Ordner: <path>" within width pixels: a path too long keeps its end (the folder's own name and
// those nearest it), led by "...".
std::string Folder_Text(const std::string &path, int width) {
    const std::string head = "Ordner: ";
    std::string text = head + path;
    for (size_t cut = 0; cut < path.size() && Text_Width(RFONT_SANS, text.c_str(), static_cast<int>(text.size())) > width; ++cut)
        text = head + "..." + path.substr(cut + 1);
    return text;
}

// A path longer than the record's buffer is refused with a note: a path cut short would name
// another file, or none.
bool Path_Fits(const std::string &path, size_t buffer) {
    if (path.size() < buffer) return true;
    Note("chooser refused a path of " + std::to_string(path.size()) + " bytes");
    Note_Box("Dateiname", {"Der Pfad ist zu lang (" + std::to_string(path.size()) + " Zeichen,",
                           "höchstens "_cp + std::to_string(buffer - 1) + ").", "Bitte eine Datei in einem kürzeren Pfad wählen."_cp});
    return false;
}

// Codes of the chooser's sheet: OK, break, a row of the folder's list, the name field.
constexpr int kChooserOk = 1, kChooserBreak = 2, kChooserList = 3, kChooserName = 4;

// The sheet of one call: the folder shown, its names in the list, the row chosen, the name field.
struct ChooserSheet {
    Sheet *s = nullptr;
    int list = 0;
    size_t folder_label = 0;
    fs::path dir;              // the folder shown
    std::vector<std::string> names;
    int selected = -1;
    char field[261] = "";

    void Show_Folder_Line() {
        Element &label = s->elements[folder_label];
        label.text = Folder_Text(Shown(dir), s->x2 - 14 - label.x1);
        label.x2 = label.x1 + Text_Width(RFONT_SANS, label.text.c_str(), static_cast<int>(label.text.size()));
        label.int_value = label.y1 + 12;  // the baseline, where a moved sheet has put it
        if (s->active) {
            Fill_Rect(s->x1 + 2, label.y1, s->x2 - 2, label.y2 + 1, kSheetBg);
            Draw_Element(*s, label);
        }
    }

    // Shows the folder to; shown_before says whether a folder was shown until now (the chooser
    // goes back to it when to cannot be read). A folder that is gone, or cannot be read, is said.
    void Go(fs::path to, bool shown_before) {
        std::vector<std::string> rows;
        for (int tries = 0; tries < 64; ++tries) {
            if (!Is_Folder(to)) {
                const fs::path near = Nearest_Folder(to);
                Note("chooser: folder gone " + to.string());
                Note_Box("Dateiname", {"Der Ordner", Shown(to), "ist nicht mehr vorhanden.",
                                       "Gezeigt wird der nächste Ordner darüber, der da ist:"_cp, Shown(near)});
                to = near;
            }
            std::error_code ec;
            if (Listing(to, rows, ec)) break;
            const int error = ec.value();
            Note("chooser: folder not read " + to.string() + ": " + ec.message());
            const bool back = shown_before && Plain(to) != Plain(dir) && Is_Folder(dir);
            const fs::path next = back ? dir : Parent(fs::absolute(to, ec));
            Note_Box("Dateiname", {"Der Ordner", Shown(to), std::string("kann nicht gelesen werden (") + Plat_Error_Text(error) + ").",
                                   back ? "Gezeigt wird weiter der Ordner davor:" : "Gezeigt wird der Ordner darüber:"_cp,
                                   Shown(next)});
            rows = {"../"};
            if (Plain(next) == Plain(to)) break;  // the root itself: nothing above it
            to = next;
        }
        dir = Plain(to);
        names = rows;
        Show_Folder_Line();
        selected = -1;  // before the rows are drawn: no row of the folder before stays marked
        Truncate_Stringlist_of_PS(list, 0);
        for (const std::string &n : names) Fill_Stringlist_of_PS(list, zqhost::Cp850_From_Outside(n, nullptr).c_str());
    }
};

}  // namespace

void InitKVEGetFileNameEx(KveWord *state, int mode, const char *title, const char *dir,
                          const char *filter, int, int, int, int) {
    if (!state) return;
    // A record set up again keeps its buffer; the word of a record set up for the first time may
    // hold anything and is trusted only when it is one of ours. Records live for the run.
    ChooserBuffer *buf = Buffer_Of(state);
    if (!buf) {
        for (int i = 0; i < KVE_CHOOSER_WORDS; ++i) state[i] = 0;
        buf = new ChooserBuffer{};
        Owned().push_back(buf);
    }
    buf->path[0] = '\0';
    buf->title = title ? title : "";
    buf->dir = dir ? Normalise(dir) : "";
    buf->filter = filter ? filter : "";
    state[KVE_CHOOSER_MODE] = mode;
    state[KVE_CHOOSER_PATH] = reinterpret_cast<KveWord>(buf);
    Note(std::string("chooser set up \"") + buf->title + "\" " + (dir ? dir : "") + " " + buf->filter);
}

int KVEGetFileNameEx(KveWord *state) {
    Ensure_Init();
    if (!state) return 1;
    ChooserBuffer *buf = Buffer_Of(state);
    if (!buf) return 1;
    GuiState &g = Gui();
    ChooserSheet c;
    const int w = 460, h = 380;
    Define_Prop_Sheet((NPIXEL_X - w) / 2, (NPIXEL_Y - h) / 2, (NPIXEL_X + w) / 2 - 1, (NPIXEL_Y + h) / 2 - 1, 1, 1,
                      "Dateiname", 5, 1);
    Sheet *s = c.s = Top_Sheet();
    s->answer_kind = ItemKind::ChooseFile;
    s->describe = "file chooser \"" + buf->title + "\"";
    const int x1 = s->x1, y1 = s->y1;
    Draw_Funny_Text_to_PS(x1 + 14, y1 + kTitleHeight + 22, buf->title.empty() ? "Dateiname" : buf->title.c_str(), RFONT_SANS, 2);
    Add_Text_to_PS(x1 + 14, y1 + kTitleHeight + 30, c.field, 60, sizeof c.field, kChooserName);
    // The folder the list shows, as a whole path: a name typed in the field is taken in it too.
    Draw_Funny_Text_to_PS(x1 + 14, y1 + kTitleHeight + 72, "", RFONT_SANS, 2);
    c.folder_label = s->elements.size() - 1;
    c.list = Add_Stringlist_to_PS(x1 + 14, y1 + kTitleHeight + 80, s->x2 - 14, s->y2 - 46, kChooserList, &c.selected);
    Add_Single_Button_to_PS(x1 + 14, s->y2 - 36, 1, kChooserBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(s->x2 - 42, s->y2 - 36, 1, kChooserOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(kChooserBreak);
    // The names of the file system are UTF-8, the list and the field show the program's text: a
    // name picked from the list is taken as it is while the field shows it, a name typed goes to
    // the file system in UTF-8.
    std::string picked = buf->path, picked_shown = zqhost::Cp850_From_Outside(picked, nullptr);
    std::snprintf(c.field, sizeof c.field, "%s", picked_shown.c_str());
    // The folder of the record, unless it is not there (a drive letter): then the current one.
    const std::string start = buf->dir.empty() ? std::string() : Resolve_Existing(buf->dir.c_str());
    c.dir = Plain(!start.empty() && Is_Folder(start) ? fs::path(start) : fs::path("."));
    c.Go(c.dir, false);
    Activate_Prop_Sheet();
    int result = 1;
    for (;;) {
        LAST_SHEET_EDIT_KEY = 0;  // the key that ends an edit of this wait, not of one before
        const int code = Run_Sheet("file chooser");
        if (code == kAnswerTaken) {
            if (g.taken.answer && Path_Fits(g.taken.text, sizeof buf->path)) {
                std::snprintf(buf->path, sizeof buf->path, "%s", g.taken.text.c_str());
                result = 0;
            }
            break;
        }
        if (code == kChooserBreak) break;
        // The folder went away while it was shown: what the person acted on is gone with it.
        if (!Is_Folder(c.dir)) {
            c.Go(c.dir, true);
            continue;
        }
        // Return in the name field confirms it, as OK does.
        bool confirm = code == kChooserOk || (code == kChooserName && LAST_SHEET_EDIT_KEY == KEY_ENTER);
        if (code == kChooserList && c.selected >= 0 && c.selected < static_cast<int>(c.names.size())) {
            // Return on a row the keys chose: a folder opens, a file is taken and confirmed, as a
            // click on the row and OK do.
            const bool by_key = s->focus == c.list && s->focus_shown;
            const std::string n = c.names[static_cast<size_t>(c.selected)];
            if (n.back() == '/') {
                c.Go(n == "../" ? Parent(c.dir) : Child(c.dir, n.substr(0, n.size() - 1)), true);
            } else {
                picked = n;
                picked_shown = zqhost::Cp850_From_Outside(n, nullptr);
                std::snprintf(c.field, sizeof c.field, "%s", picked_shown.c_str());
                for (Element &e : s->elements)
                    if (e.kind == ElemKind::Text) Draw_Element(*s, e);
                confirm = by_key;
            }
        }
        if (!confirm || !c.field[0]) continue;
        const std::string name = !picked.empty() && picked_shown == c.field ? picked : zqhost::Utf8_From_Cp850(c.field);
        const std::string path = name[0] == '/' ? name : Child(c.dir, name).string();
        if (!Path_Fits(path, sizeof buf->path)) continue;
        std::snprintf(buf->path, sizeof buf->path, "%s", path.c_str());
        result = 0;
        break;
    }
    Undefine_Prop_Sheet();
    Note(std::string("chooser -> ") + (result == 0 ? buf->path : "cancelled"));
    return result;
}
