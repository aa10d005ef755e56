// The file dialog of the keyword number files: a small sheet with the path field, a browse button
// that opens the host's file chooser, break and OK; the reader behind it and the ring-section
// template written through it.
//
// The field holds the program's text (code page 850), the file system names files in UTF-8: a
// name typed in the field goes to the file system as the signs the person sees, and a path the
// chooser gives comes into the field as the program shows it. A chosen file whose name holds a
// sign the program cannot show (shown as its plain form or "?") opens as the file it is while the
// field shows it unchanged; a name typed by hand can only hold signs the program has.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/textfile.h"
#include "screenkit/keyword_file.h"
#include "zqhost/cp850.h"
#include "zqhost/host.h"
#include "zqhost/text_in.h"

namespace {

// Elements of the sheet, as the loop tells them apart.
enum { kField = 14, kCancel = 15, kOk = 16, kBrowse = 17 };
constexpr int kHalfWidth = 215;    // the sheet is 430 x 123 pixels around its centre
constexpr int kHalfHeightUp = 62;
constexpr int kHalfHeightDown = 61;
constexpr int kChooserWrite = 8196;  // the host chooser's modes for saving and for opening
constexpr int kChooserRead = 4105;
constexpr int kFontDialog = 4096;

struct DialogState {
    bool placed = false;
    int cx = 0, cy = 0;                       // centre, following where the user left the sheet
    char name[FILE_DIALOG_NAME_MAX + 1] = {};  // the last name, blank-filled to 260 characters
    std::string start_dir = "C:\\";
    bool chooser_ready = false;
    KveWord chooser[KVE_CHOOSER_WORDS] = {};
    std::string chosen_path;   // the file system's path of the file last chosen
    std::string chosen_shown;  // and that path as the field shows it
    bool not_opened = false;   // the last OK named a file that did not open (a note said why)
};

DialogState d;

void Pad_Name(char *name) {
    const size_t n = std::strlen(name);
    for (size_t i = n; i < FILE_DIALOG_NAME_MAX; ++i) name[i] = ' ';
    name[FILE_DIALOG_NAME_MAX] = '\0';
}

void Set_Name(const char *text) {
    std::snprintf(d.name, sizeof d.name, "%s", text ? text : "");
    Pad_Name(d.name);
}

// The name of the field without the blanks that fill it.
std::string Trimmed_Name() {
    std::string name = d.name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// The file system's name of what the field shows: the chosen file's own path while the field
// shows it, else the field's signs in UTF-8.
std::string File_System_Name(const std::string &shown) {
    if (!d.chosen_path.empty() && shown == d.chosen_shown) return d.chosen_path;
    return zqhost::Utf8_From_Cp850(shown);
}

// Why the file did not open, in words, from the error of the open (or of its first read).
const char *Why_Not_Opened(const std::string &path, bool write, int error) {
    if (error == EISDIR) return "ein Ordner";
    if (error == PLAT_ENOTREG) return Plat_Error_Text(error);
    if (!write) {
        const int why = Plat_Open_Error(path.c_str(), error);
        return why == 0 ? "nicht vorhanden" : Plat_Error_Text(why);
    }
    if (error == EACCES || error == EPERM || error == EROFS) return "keine Schreibberechtigung";
    if (error == ENOENT || error == ENOTDIR) return "der Ordner ist nicht vorhanden";
    return Plat_Error_Text(error);
}

// The file opened for reading or writing; null with *error set when it does not open. A folder
// opens for reading but reads nothing (its first read fails): it is refused at once, so that no
// reader takes it for an empty file. Something that is no file (a FIFO, a device) is refused for
// writing as well: an open to write a FIFO would wait for a reader that never comes, and a device
// would take the bytes.
FILE *Open_Named(const std::string &path, bool write, int *error) {
    if (write) {
        errno = 0;
        if (FILE *probe = Plat_Fopen(path.c_str(), "r")) {
            std::fclose(probe);
        } else if (errno == PLAT_ENOTREG || errno == EISDIR) {
            *error = errno;
            return nullptr;
        }
    }
    errno = 0;
    FILE *f = Plat_Fopen(path.c_str(), write ? "w" : "r");
    *error = errno;
    if (f && !write) {
        errno = 0;
        const int first = std::fgetc(f);
        if (first == EOF && std::ferror(f)) {
            *error = errno ? errno : EIO;
            std::fclose(f);
            return nullptr;
        }
        if (first != EOF) std::ungetc(first, f);
        else std::clearerr(f);
    }
    return f;
}

void Chooser_Setup(int mode) {
    InitKVEGetFileNameEx(d.chooser, mode, "Dateiname", d.start_dir.c_str(), "alle Dateien (*.*)", 0, 0, 0, 261);
    d.chooser_ready = true;
}

// The host's chooser; true when the user chose a file (it is then the dialog's name).
bool Browse(int mode) {
    if (!d.chooser_ready) Chooser_Setup(mode);
    d.chooser[KVE_CHOOSER_MODE] = mode;
    if (KVEGetFileNameEx(d.chooser) != 0) return false;
    const char *chosen = reinterpret_cast<const char *>(d.chooser[KVE_CHOOSER_PATH]);
    if (!chosen) return false;
    const std::string path = chosen;
    Set_Name(zqhost::Cp850_From_Outside(path, nullptr).c_str());
    d.chosen_path = path;
    d.chosen_shown = Trimmed_Name();
    // The chooser starts next time in the folder of this file.
    char dir[FILE_DIALOG_NAME_MAX + 1] = "";
    Plat_Split_Path(path.c_str(), dir, sizeof dir, nullptr, 0, nullptr, 0);
    if (dir[0]) d.start_dir = dir;
    Chooser_Setup(mode);
    return true;
}

void Write_Circle(FILE *f, double radius, int points) {
    const double pi = std::acos(-1.0);
    for (int k = 0; k < points; ++k) {
        const double a = k * 2.0 * pi / points;
        std::fprintf(f, " %f %f\n", radius * std::cos(a), radius * std::sin(a));
    }
}

}  // namespace

FILE *Open_File_Dialog(int write) {
    d.not_opened = false;
    if (!d.placed) {
        d.cx = NPIXEL_X / 2;
        d.cy = NPIXEL_Y / 2;
        d.placed = true;
        Pad_Name(d.name);
    }
    int left = d.cx - kHalfWidth, top = d.cy - kHalfHeightUp;
    int right = d.cx + kHalfWidth, bottom = d.cy + kHalfHeightDown;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    d.cx = left + kHalfWidth;
    d.cy = top + kHalfHeightUp;
    const char *title = Format_Short("DATEI ÖFFNEN ZUM %s"_cp, write ? "SCHREIBEN" : "LESEN");
    Define_Prop_Sheet(left, top, right, bottom, 1, 1, title, 5, 1);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Draw_Funny_Text_to_PS(left + 11, top + 51, "Bitte geben Sie den Dateinamen mit dem gesamten Pfad ein:", kFontDialog, 2);
    char field[FILE_DIALOG_NAME_MAX + 1];
    std::memcpy(field, d.name, sizeof field);
    const int text = Add_Text_to_PS(left + 12, top + 59, field, 45, FILE_DIALOG_NAME_MAX + 1, kField);
    Set_Text_Button_to_ScrollMode(text);
    const int cancel = Add_Single_Button_to_PS(left + 12, top + 95, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(left + 394, top + 95, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    const int browse = Add_Escape_Area_to_PS(left + 394, top + 59, left + 417, top + 80, 1, kBrowse);
    Set_Escape_Area_to_Tab_Stop(browse, TAB_STOP_BUTTON);  // Tab reaches it as a button
    Set_Windows_Break_Button(kCancel);  // the window's close box breaks off, as the cross does
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Activate_Prop_Sheet();
    const auto draw_browse = [&] {
        pxDrawTransparentDIB("expl_but.bmp", left + dx + 397, top + dy + 61, left + dx + 414, top + dy + 78, 201, -1,
                             255, 255, 255);
    };
    draw_browse();
    const int mode = write ? kChooserWrite : kChooserRead;
    for (;;) {
        LAST_SHEET_EDIT_KEY = 0;  // the key of this edit, not of one before
        const int code = Edit_Prop_Sheet();
        if (code == kField) {
            Set_Name(field);
            if (LAST_SHEET_EDIT_KEY == KEY_ENTER) break;  // Return in the field confirms, as OK does
        } else if (code == kCancel) {
            d.cx += dx;
            d.cy += dy;
            Undefine_Prop_Sheet();
            return nullptr;
        } else if (code == kOk) {
            break;
        } else if (code == kBrowse) {
            if (Browse(mode)) {
                std::memcpy(field, d.name, sizeof field);
                Change_Activity_PS(text, 0);  // redrawn with the chosen name
                Change_Activity_PS(text, 1);
            }
            draw_browse();
        }
    }
    d.cx += dx;
    d.cy += dy;
    Set_Name(field);
    const std::string name = Trimmed_Name();
    const std::string path = File_System_Name(name);
    int error = 0;
    FILE *f = name.empty() ? nullptr : Open_Named(path, write != 0, &error);
    d.not_opened = f == nullptr;
    if (!f) {
        // Said once, with the reason: the caller reads nothing and adds no note of its own.
        const std::string why =
            name.empty() ? "kein Name angegeben" : Plat_Reason_Shown(Why_Not_Opened(path, write != 0, error), path.c_str());
        const std::string note = "Die Datei: " + zqhost::Control_Signs_Shown(name) +
                                 " kann nicht geöffnet werden ("_cp + why + ").";
        PrintMessage(note.c_str());
    }
    Undefine_Prop_Sheet();
    return f;
}

int Read_Block_From_Chosen_File(int per_row, int max_rows, int name_size, char key, KeywordBlock *block) {
    if (!block) return 0;
    FILE *f = Open_File_Dialog(0);
    if (!f) {
        // Nothing was read: no line to name. A file that did not open has had its note.
        *block = KeywordBlock{};
        block->end.reason = d.not_opened ? KEYWORD_END_NOT_OPENED : KEYWORD_END_NOT_READ;
        return 0;
    }
    const int rows = Read_Keyword_Block(f, per_row, max_rows, name_size, key, block);
    std::fclose(f);
    return rows;
}

int Read_Values_From_Chosen_File(double values[], int *rows, int per_row, int stride, int max_rows,
                                 char texts[], int text_len, char key) {
    FILE *f = Open_File_Dialog(0);
    if (!f) return 1;
    const long capacity = static_cast<long>(per_row) * (max_rows > 0 ? max_rows : 0);
    const int result = Read_Keyword_Value_Block(f, values, per_row, stride, static_cast<int>(capacity), texts,
                                                text_len, key, rows);
    std::fclose(f);
    return result;
}

int Write_Ring_Section_Template(double outer_radius, double inner_radius, double outer_distance,
                                double inner_distance, int line_flag, int points) {
    FILE *f = Open_File_Dialog(1);
    if (!f) return 0;
    if (points < 1) points = 32;
    // The two lines with umlauts are kept in the Windows code page, as the section programs that
    // read these files expect.
    std::fputs("#Kommentar\n", f);
    std::fputs(" Die Daten sind steuerwortbezogen abzulegen. Die Steuerworte werden mit '#' am Anfang einer Zeile\n", f);
    std::fputs(" eingeleitet. Der Text im Anschluss an das Steuerwort wird ignoriert.\n", f);
    std::fputs(" In den folgenden Zeilen k\xF6nnen bis zu 6 verschiedene Argumente folgen, die mittels eines Leerzeichens,\n", f);
    std::fputs(" Semikolons oder Zeilenumbruchs getrennt sind. Es wird bis zum n\xE4" "chsten Steuerwort gelesen.\n", f);
    std::fputs("\n", f);
    std::fputs("#Berandung (je 2 Argumente: y-,z-Koordinate in cm)\n", f);
    Write_Circle(f, outer_radius, points);
    std::fputs("\n", f);
    const char *group = line_flag ? "#Linienbewehrungszug" : "#Einzelbewehrungsgruppe";
    std::fprintf(f, "%s 1 (je 2 Argumente: y-,z-Koordinate in cm)\n", group);
    Write_Circle(f, outer_radius - outer_distance, points);
    std::fputs("\n", f);
    if (inner_radius > 0.01) {
        std::fputs("#Aussparung (je 2 Argumente: y-,z-Koordinate in cm)\n", f);
        Write_Circle(f, inner_radius, points);
        std::fputs("\n", f);
        std::fprintf(f, "%s 2 (je 2 Argumente: y-,z-Koordinate in cm)\n", group);
        Write_Circle(f, inner_radius + inner_distance, points);
        std::fputs("\n", f);
    }
    std::fclose(f);
    return 1;
}

void Show_Read_Unavailable(void) { PrintMessage("Lesen z.Zt. nicht möglich"_cp); }

void File_Dialog_Reset(void) { d = DialogState{}; }
