// The position's print list: its opening with the head (contents entry, version line), its close,
// and the small tools around it (file copy, symbol drawing, list items, number cells, module codes).
#include "printlist/oli_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "itools/numeric.h"
#include "itools/oli_table_block.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "itools/version_file.h"
#include "printlist/oli_writer.h"
#include "printlist/redidoz.h"
#include "printlist/verdict.h"
#include "zqhost/oli.h"
#include "zqhost/platform.h"

namespace {

// The contents line of the viewer's outline holds at most 255 characters.
constexpr size_t kContentsLimit = 255;

// The version line stands as a one-line table this far from the left, level with the contents.
constexpr float kVersionLeftCm = 12.5f;
constexpr int kVersionSlot = 1;

// Modules of the host applications 125 to 128 (letter + "B") and 150 to 181 (two letters and a
// two-digit module number; "??" where an application number has no module).
constexpr char kLetterModules[4] = {'V', 'W', 'Z', 'T'};
constexpr int kFirstModuleApp = 150;
constexpr int kLastModuleApp = 181;
constexpr const char *kModuleFirstLetters = "SSSSSSSSSSHHHHHHHHHHBBBBBBBBBBVV";
constexpr const char *kModuleSecondLetters = "ABCDEFGHJKABCDEFGHJKABCDEFGHJKAB";
constexpr const char *kModuleNumbers[32] = {
    "01", "02", "03", "04", "05", "06", "07", "08", "??", "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "??", "20", "21", "22", "23", "24", "25", "26", "27", "28", "??", "30", "31", "32",
};

// The opening design program itself (application 771) is module 01 of the EC 2 family, code "AB"
// (as the letter family: A for the opening, "Aussparung", followed by B); its version text lies in
// "ZQ-EC201" below "EXEC".
constexpr int kOwnApp = 771;
constexpr const char *kOwnDirectory = "ZQ-EC201";
constexpr const char *kOwnCode = "AB";
constexpr const char *kOwnNumber = "01";

// Room for a cell of the widest value a double gives in fixed notation.
constexpr int kFixedSize = 400;

bool letter_app(int app) { return app >= 125 && app <= 128; }
bool module_app(int app) { return app >= kFirstModuleApp && app <= kLastModuleApp; }

void set_two(char out[2], const char *two) {
    out[0] = two[0];
    out[1] = two[1];
}

// Directory of the host application's module below "EXEC".
std::string module_directory(int app) {
    if (letter_app(app)) return "VI-ZU20" + std::to_string(app - 124);
    if (app == kOwnApp) return kOwnDirectory;
    char digits[2];
    set_two(digits, module_app(app) ? kModuleNumbers[app - kFirstModuleApp] : "??");
    return std::string("ZQ-EC3") + digits[0] + digits[1];
}

std::string contents_line(const char *number, const char *title) {
    const std::string n = number ? number : "", t = title ? title : "";
    std::string line;
    if (!n.empty()) line = " POS. " + n + (t.empty() ? "" : ": " + t);
    else if (!t.empty()) line = " " + t;
    return line.substr(0, kContentsLimit);
}

// The value right-aligned in its width, after a blank when asked.
void append_fixed(std::string &row, bool blank, double value, int width, int decimals) {
    char number[kFixedSize + 1] = " ";
    const int n = Oli_Format_Fixed(number + 1, kFixedSize, value, width, decimals);
    if (n >= 0) row.append(blank ? number : number + 1, static_cast<size_t>(n + (blank ? 1 : 0)));
}

// The value in its width, between the marks of emphasis when asked.
void append_emphasised(std::string &row, double value, int width, int decimals, bool emphasis) {
    if (emphasis) row += "\xCEu";
    append_fixed(row, false, value, width, decimals);
    if (emphasis) row += "\xCEr";
}

void put_row(FILE *stream, const std::string &row) {
    if (!row.empty()) Oli_Put(stream, row.c_str());
}

}  // namespace

FILE *Open_Oli_File(const char *number, const char *title, int no_page_break, double reserve_cm,
                    int heading_mode) {
    // The list is written beside its place and takes it only when whole (Close_Oli_File): a run
    // that breaks off leaves the previous list as it was.
    const char *path = Position_Path(Position_File_Names()->print_list_suffix);
    FILE *stream = path != nullptr ? Plat_Safe_Open(path, "w") : nullptr;
    const int app = CurOb_Application_Number();
    if (!stream) return nullptr;

    // Numbers followed by a blank (no hanging indent); without numbers when the heading mode asks.
    Oli_Init_Headings(0, 0, heading_mode ? 3 : 1);
    Oli_Set_Bookmark_Depth(6);
    Oli_Set_Bookmark_Limit(1);
    if (no_page_break == 0) Oli_Printf(stream, "#NEWPAGE\n");
    Oli_End_Text(stream);
    Oli_Begin_Paragraph();
    OLI_reserveSpaceCM(stream, float(reserve_cm));
    std::fprintf(stream, "#CONTENTS\n%s\n", contents_line(number, title).c_str());

    const char *version = Read_Version_File(module_directory(app).c_str());
    if (!version) return stream;
    std::string text = version;
    // Characters 7 and 8 of the version text name the module; a shorter text stays as it is.
    if (text.size() >= 8) {
        char code[2] = {'?', '?'};
        if (letter_app(app) || app == kOwnApp) App_Letter_Code(code);
        else if (module_app(app)) App_Module_Letters(code);
        text[6] = code[0];
        text[7] = code[1];
    }
    OLI_storeYPosition(stream, kVersionSlot);
    OLI_setMarginsCM(stream, 1, kVersionLeftCm, 0.0f);
    const std::string line = "\xCES" + text;  // in the title style
    Oli_Table_Text_Block(stream, line.c_str());
    OLI_restoreYPosition(stream, kVersionSlot);
    OLI_setMarginsCM(stream, 1, 0.0f, 0.0f);
    return stream;
}

int Oli_Chars_Beside_Version(int style) {
    return std::max(0, Oli_Chars_Within(style, kVersionLeftCm) - 1);
}

int Close_Oli_File(FILE *stream) { return Close_Oli_File_With_Plot(stream, nullptr); }

int Close_Oli_File_With_Plot(FILE *stream, FILE *plot) {
    if (!stream) {
        if (plot) Plat_Safe_Abort(plot);
        return 1;
    }
    Oli_End_Text(stream);
    FILE *const both[2] = {stream, plot};
    return Plat_Safe_Commit_All(both, plot ? 2 : 1) == 0 ? 0 : 1;
}

int Copy_Text_File(const char *source, const char *target) {
    if (!source || !target) return 1;
    FILE *in = Plat_Fopen(source, "r");
    if (!in) return 1;
    FILE *out = Plat_Fopen(target, "w");
    if (!out) {
        std::fclose(in);
        return 1;
    }
    int c;
    while ((c = std::fgetc(in)) != EOF) std::fputc(c, out);
    std::fclose(in);
    std::fclose(out);
    return 0;
}

void Oli_Symbol_Graphic(FILE *stream, const char *symbol, double width_cm, double height_cm) {
    if (!stream || !symbol || !*symbol || width_cm < 1.0 || height_cm < 0.5) return;
    std::fprintf(stream, "#SHOWGRAFIC\n0 0 0\n0 0 0\n");
    std::fprintf(stream, "-1\n");
    std::fprintf(stream, "0 %lf 0 %lf\n", width_cm, height_cm);
    std::fprintf(stream, "27 0 %lf %%FONT%%\\%s.ocm\n", height_cm, symbol);
    std::fprintf(stream, "-1\n");
}

int Oli_List_Item(FILE *stream, int index, int per_line, const char *text) {
    if (!stream || !text || !*text) return index;
    if (per_line <= 0) per_line = 3;
    if (index > 0) Oli_Printf(stream, index % per_line != 0 ? ";  " : "\n");
    return Oli_Printf(stream, text);
}

// ---- number cells ------------------------------------------------------------------------------

int Oli_Format_Fixed(char *out, int size, double value, int width, int decimals) {
    if (out == nullptr || size < 1) return -1;
    value = Unsigned_Zero(value, decimals);  // a value that rounds to zero has no sign
    char digits[kFixedSize];
    const std::to_chars_result r =
        std::isfinite(value) && decimals >= 0
            ? std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
            : std::to_chars_result{digits, std::errc::value_too_large};
    if (r.ec != std::errc()) {
        const int n = std::snprintf(out, static_cast<size_t>(size), "%*.*f", width, decimals, value);
        return n < size ? n : -1;
    }
    const int length = static_cast<int>(r.ptr - digits);
    const int pad = width > length ? width - length : 0;
    if (pad + length >= size) return -1;
    std::memset(out, ' ', static_cast<size_t>(pad));
    std::memcpy(out + pad, digits, static_cast<size_t>(length));
    out[pad + length] = '\0';
    return pad + length;
}

void Oli_Cell_7_2(std::string &row, double reference, double value) {
    if (reference < -1.1) {
        append_fixed(row, true, value, 7, 2);
    } else if (value > 0.0001) {
        row += ' ';
        append_emphasised(row, value, 7, 2, std::fabs(reference - value) < 0.0001);
    } else if (value > -0.0001) {
        row += "    --- ";
    } else {
        row.append(Oli_Color_Red()).append("  Fehler").append(Oli_Color_Reset());
    }
}

void Oli_Cell_7_3_Ratio(std::string &row, double reference, double value) {
    if (reference < -1.1) {
        append_fixed(row, true, value, 7, 3);
    } else if (value > 0.0001) {
        row += ' ';
        const bool exceeded = value > 1.001;  // a utilisation above 1 is shown in red
        if (exceeded) row += Oli_Color_Red();
        append_emphasised(row, value, 7, 3, std::fabs(reference - value) < 0.0001);
        if (exceeded) row += Oli_Color_Reset();
    } else if (value > -0.0001) {
        row += "   ---  ";
    } else {
        row.append(Oli_Color_Red()).append("  Fehler").append(Oli_Color_Reset());
    }
}

void Oli_Cell_Fixed(std::string &row, double value, int width, int decimals) {
    append_fixed(row, true, value, width, decimals);
}

void Oli_Value_7_2(FILE *stream, double reference, double value) {
    if (!stream) return;
    std::string cell;
    Oli_Cell_7_2(cell, reference, value);
    put_row(stream, cell);
}

void Oli_Value_7_3_Ratio(FILE *stream, double reference, double value) {
    if (!stream) return;
    std::string cell;
    Oli_Cell_7_3_Ratio(cell, reference, value);
    put_row(stream, cell);
}

void Oli_Value_8_2_Either(FILE *stream, double a, double b, double value) {
    if (!stream) return;
    std::string cell = " ";
    append_emphasised(cell, value, 8, 2, std::fabs(a - value) < 0.001 || std::fabs(b - value) < 0.001);
    put_row(stream, cell);
}

void Oli_Value_8_3_Either(FILE *stream, double a, double b, double value) {
    if (!stream) return;
    std::string cell = " ";
    append_emphasised(cell, value, 8, 3,
                      std::fabs(a - value) < 0.0001 || std::fabs(b - value) < 0.0001);
    put_row(stream, cell);
}

namespace {

void put_fixed(FILE *stream, double value, int width, int decimals) {
    if (!stream) return;
    std::string cell;
    append_fixed(cell, true, value, width, decimals);
    put_row(stream, cell);
}

}  // namespace

void Oli_Value_8_1(FILE *stream, double value) { put_fixed(stream, value, 8, 1); }
void Oli_Value_7_1(FILE *stream, double value) { put_fixed(stream, value, 7, 1); }
void Oli_Value_6_1(FILE *stream, double value) { put_fixed(stream, value, 6, 1); }
void Oli_Value_4_1(FILE *stream, double value) { put_fixed(stream, value, 4, 1); }
void Oli_Value_9_2(FILE *stream, double value) { put_fixed(stream, value, 9, 2); }

// ---- paths and module codes --------------------------------------------------------------------

const char *Directory_Of_Path(const char *path) {
    static char directory[POSITION_PATH_SIZE];
    directory[0] = '\0';
    if (!path || !*path) return directory;
    char full[POSITION_PATH_SIZE];
    if (!Plat_Full_Path(full, path, int(sizeof full))) return directory;
    Plat_Split_Path(full, directory, int(sizeof directory), nullptr, 0, nullptr, 0);
    return directory;
}

char *App_Letter_Code(char out[2]) {
    const int app = CurOb_Application_Number();
    if (letter_app(app)) {
        out[0] = kLetterModules[app - 125];
        out[1] = 'B';
    } else if (app == kOwnApp) {
        set_two(out, kOwnCode);
    } else {
        set_two(out, "??");
    }
    return out;
}

char *App_Letter_Digits(char out[2]) {
    const int app = CurOb_Application_Number();
    if (letter_app(app)) {
        out[0] = '0';
        out[1] = char('0' + (app - 124));
    } else if (app == kOwnApp) {
        set_two(out, kOwnNumber);
    } else {
        set_two(out, "??");
    }
    return out;
}

char *App_Module_Letters(char out[2]) {
    const int app = CurOb_Application_Number();
    if (module_app(app) && std::strcmp(kModuleNumbers[app - kFirstModuleApp], "??") != 0) {
        out[0] = kModuleFirstLetters[app - kFirstModuleApp];
        out[1] = kModuleSecondLetters[app - kFirstModuleApp];
    } else {
        set_two(out, "??");
    }
    return out;
}

char *App_Module_Digits(char out[2]) {
    const int app = CurOb_Application_Number();
    set_two(out, module_app(app) ? kModuleNumbers[app - kFirstModuleApp] : "??");
    return out;
}
