// The pickers of the layer, modal sheets of their own: the character picker (a 16 x 8 grid of the
// bytes 0x80-0xFF) and the file chooser ("Dateiname": a name field and the folder's list, both
// reached by Tab; Up and Down walk the list, Return opens a folder or takes a file).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
using zqhost::test::ItemKind;

// ---- Character picker ----------------------------------------------------------------------------

int Get_UserSelected_SpecialCharacter(void) {
    Ensure_Init();
    GuiState &g = Gui();
    constexpr int kCell = 26, kCols = 16, kRows = 8;
    const int w = kCols * kCell + 24, h = kTitleHeight + kRows * kCell + 24 + 40;
    Sheet s;
    s.handle = g.next_handle++;
    s.title = "Sonderzeichen";
    s.x1 = std::max(0, (NPIXEL_X - w) / 2);
    s.y1 = std::max(0, (NPIXEL_Y - h) / 2);
    s.x2 = s.x1 + w - 1;
    s.y2 = s.y1 + h - 1;
    s.answer_kind = ItemKind::PickChar;
    s.describe = "character picker";
    for (int b = 0x80; b <= 0xFF; ++b) {
        Element e;
        e.kind = ElemKind::Button;
        e.handle = g.next_handle++;
        e.text = std::string(1, static_cast<char>(b == 0xCE ? ' ' : b));
        e.code = b;
        e.active = b == 0xCE ? 0 : 1;  // the markup escape is no sign
        const int i = b - 0x80;
        e.x1 = s.x1 + 12 + (i % kCols) * kCell;
        e.y1 = s.y1 + kTitleHeight + 10 + (i / kCols) * kCell;
        e.x2 = e.x1 + kCell - 2;
        e.y2 = e.y1 + kCell - 2;
        s.elements.push_back(e);
    }
    Element cancel;
    cancel.kind = ElemKind::Button;
    cancel.handle = g.next_handle++;
    cancel.raster = SYMBOLIC_BREAK_RASTER;
    cancel.code = -1;
    cancel.role = Role::Break;
    cancel.x1 = s.x1 + 12;
    cancel.y1 = s.y2 - 34;
    cancel.x2 = cancel.x1 + 27;
    cancel.y2 = cancel.y1 + 23;
    s.elements.push_back(cancel);
    s.break_code = -1;
    g.sheets.push_back(std::move(s));
    Activate_Prop_Sheet();
    int code = Run_Sheet("character picker");
    if (code == kAnswerTaken) code = g.taken.answer >= 0x80 && g.taken.answer <= 0xFF ? g.taken.answer : -1;
    Undefine_Prop_Sheet();
    Note("character picker -> " + std::to_string(code));
    return code;
}

// ---- File chooser ---------------------------------------------------------------------------------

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

// Names in dir: folders first (with a trailing "/"), then files, each in byte order.
std::vector<std::string> Listing(const std::string &dir) {
    std::vector<std::string> dirs, files;
    std::error_code ec;
    for (const auto &entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        (entry.is_directory(ec) ? dirs : files).push_back(entry.is_directory(ec) ? name + "/" : name);
    }
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    std::vector<std::string> out{"../"};
    out.insert(out.end(), dirs.begin(), dirs.end());
    out.insert(out.end(), files.begin(), files.end());
    return out;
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

namespace {

// Codes of the chooser's sheet: OK, break, a row of the folder's list, the name field.
constexpr int kChooserOk = 1, kChooserBreak = 2, kChooserList = 3, kChooserName = 4;

// A path longer than the record's buffer is refused with a note: a path cut short would name
// another file, or none.
bool Path_Fits(const std::string &path, size_t buffer) {
    if (path.size() < buffer) return true;
    Note("chooser refused a path of " + std::to_string(path.size()) + " bytes");
    Note_Box("Dateiname", {"Der Pfad ist zu lang (" + std::to_string(path.size()) + " Zeichen,",
                           "höchstens "_cp + std::to_string(buffer - 1) + ").", "Bitte eine Datei in einem kürzeren Pfad wählen."_cp});
    return false;
}

}  // namespace

int KVEGetFileNameEx(KveWord *state) {
    Ensure_Init();
    if (!state) return 1;
    ChooserBuffer *buf = Buffer_Of(state);
    if (!buf) return 1;
    GuiState &g = Gui();
    // The folder shown: the record's, unless it does not exist here (a drive letter).
    std::string dir = buf->dir;
    struct stat st{};
    if (dir.empty() || ::stat(Resolve_Existing(dir.c_str()).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) dir = ".";
    char field[261] = "";
    int selected = -1;
    const int w = 460, h = 380;
    Define_Prop_Sheet((NPIXEL_X - w) / 2, (NPIXEL_Y - h) / 2, (NPIXEL_X + w) / 2 - 1, (NPIXEL_Y + h) / 2 - 1, 1, 1,
                      "Dateiname", 5, 1);
    Sheet *s = Top_Sheet();
    s->answer_kind = ItemKind::ChooseFile;
    s->describe = "file chooser \"" + buf->title + "\"";
    const int x1 = s->x1, y1 = s->y1;
    Draw_Funny_Text_to_PS(x1 + 14, y1 + kTitleHeight + 22, buf->title.empty() ? "Dateiname" : buf->title.c_str(), RFONT_SANS, 2);
    Add_Text_to_PS(x1 + 14, y1 + kTitleHeight + 30, field, 60, sizeof field, kChooserName);
    // The folder the list shows, as a whole path: a name typed in the field is taken in it too.
    Draw_Funny_Text_to_PS(x1 + 14, y1 + kTitleHeight + 72, "", RFONT_SANS, 2);
    const size_t folder_label = s->elements.size() - 1;
    const int list = Add_Stringlist_to_PS(x1 + 14, y1 + kTitleHeight + 80, s->x2 - 14, s->y2 - 46, kChooserList, &selected);
    Add_Single_Button_to_PS(x1 + 14, s->y2 - 36, 1, kChooserBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(s->x2 - 42, s->y2 - 36, 1, kChooserOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(kChooserBreak);
    std::vector<std::string> names;
    auto show_folder = [&]() {
        Sheet &top = *s;
        Element &label = top.elements[folder_label];
        std::error_code ec;
        std::filesystem::path shown = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
        if (ec) shown = std::filesystem::absolute(dir, ec).lexically_normal();
        label.text = Folder_Text(zqhost::Cp850_From_Outside(shown.string(), nullptr), top.x2 - 14 - label.x1);
        label.x2 = label.x1 + Text_Width(RFONT_SANS, label.text.c_str(), static_cast<int>(label.text.size()));
        label.int_value = label.y1 + 12;  // the baseline, where a moved sheet has put it
        if (top.active) {
            Fill_Rect(top.x1 + 2, label.y1, top.x2 - 2, label.y2 + 1, kSheetBg);
            Draw_Element(top, label);
        }
    };
    // The names of the file system are UTF-8, the list and the field show the program's text: a
    // name picked from the list is taken as it is while the field shows it, a name typed goes to
    // the file system in UTF-8.
    std::string picked = buf->path, picked_shown = zqhost::Cp850_From_Outside(picked, nullptr);
    std::snprintf(field, sizeof field, "%s", picked_shown.c_str());
    auto fill = [&]() {
        show_folder();
        names = Listing(dir);
        selected = -1;  // before the rows are drawn: no row of the folder before stays marked
        Truncate_Stringlist_of_PS(list, 0);
        for (const std::string &n : names) Fill_Stringlist_of_PS(list, zqhost::Cp850_From_Outside(n, nullptr).c_str());
    };
    fill();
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
        // Return in the name field confirms it, as OK does.
        bool confirm = code == kChooserOk || (code == kChooserName && LAST_SHEET_EDIT_KEY == KEY_ENTER);
        if (code == kChooserList && selected >= 0 && selected < static_cast<int>(names.size())) {
            // Return on a row the keys chose: a folder opens, a file is taken and confirmed, as a
            // click on the row and OK do.
            const bool by_key = s->focus == list && s->focus_shown;
            const std::string &n = names[static_cast<size_t>(selected)];
            if (n.back() == '/') {
                dir = n == "../" ? (dir == "." ? ".." : dir + "/..") : (dir == "." ? n.substr(0, n.size() - 1) : dir + "/" + n.substr(0, n.size() - 1));
                fill();
            } else {
                picked = n;
                picked_shown = zqhost::Cp850_From_Outside(n, nullptr);
                std::snprintf(field, sizeof field, "%s", picked_shown.c_str());
                for (Element &e : s->elements)
                    if (e.kind == ElemKind::Text) Draw_Element(*s, e);
                confirm = by_key;
            }
        }
        if (!confirm || !field[0]) continue;
        const std::string name = !picked.empty() && picked_shown == field ? picked : zqhost::Utf8_From_Cp850(field);
        const std::string path = name[0] == '/' || dir == "." ? name : dir + "/" + name;
        if (!Path_Fits(path, sizeof buf->path)) continue;
        std::snprintf(buf->path, sizeof buf->path, "%s", path.c_str());
        result = 0;
        break;
    }
    Undefine_Prop_Sheet();
    Note(std::string("chooser -> ") + (result == 0 ? buf->path : "cancelled"));
    return result;
}
