// Error list, message boxes and print-list signs: the small services around messages and the
// print list that the library code shares.
#include "itools/errlist.h"

#include <cstring>

#include "itools/oli_table_block.h"
#include "itools/position_context.h"
#include "itools/position_files.h"
#include "zqhost/cp850.h"
#include "zqhost/glyphmap.h"
#include "zqhost/host.h"

namespace {

// Host record code of the print list: the layout of a contents list.
constexpr int kContentsLayout = 4115;

// Lines of an error list are copied in pieces of at most 199 characters.
constexpr int kCopyLine = 200;

bool colours_set = false;
bool sheet_set = false;
int sheet[13] = {};

int message_box(const char *text, int result) {
    Show_Message(text);
    return result;
}

void copy_lines(FILE *target, FILE *list) {
    std::rewind(list);
    char line[kCopyLine];
    while (std::fgets(line, sizeof line, list)) std::fputs(line, target);
}

// Code page 1252 byte of a code page 850 byte: the same character where 1252 has it, else the
// nearest plain sign (box drawing becomes "+", "-" or a broken bar, shades "_").
unsigned char to_cp1252(unsigned char c) {
    switch (c) {
    case 0x0F: return 0xA4;
    case 0x14: return 0xB6;
    case 0x15: return 0xA7;
    case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xF2: case 0xFE: return '_';
    case 0xDF: return 0xB7;
    case 0xB3: case 0xB4: case 0xB9: case 0xBA: case 0xCC: return 0xA6;
    case 0xBB: case 0xBC: case 0xBF: case 0xC0: case 0xC3: case 0xC5: case 0xC8: case 0xC9:
    case 0xCE: case 0xD9: case 0xDA: return '+';
    case 0xC1: case 0xC2: case 0xC4: case 0xCA: case 0xCB: case 0xCD: return '-';
    case 0xD5: return 'i';
    case 0xFF: return ' ';
    default: break;
    }
    if (c < 0x80) return c;
    const char32_t u = zqhost::kCp850ToUnicode[c];
    if (u >= 0xA0 && u <= 0xFF) return static_cast<unsigned char>(u);
    // The characters that code page 1252 keeps in 0x80..0x9F.
    static constexpr struct { char32_t u; unsigned char b; } kHigh[] = {
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
        {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
        {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
        {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
        {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
        {0x017E, 0x9E}, {0x0178, 0x9F},
    };
    for (const auto &h : kHigh)
        if (h.u == u) return h.b;
    return '_';
}

}  // namespace

void Show_Message(const char *text) {
    Init_Message();
    Fill_Message(text ? text : "");
    Draw_Message();
}

int Show_Read_Error() { return message_box("Lesefehler !!!", 101); }
int Show_Write_Error() { return message_box("Schreibfehler !!!", 102); }
int Show_Data_Error() { return message_box("Datenfehler !!!", 103); }

void Init_Table_Colours() {
    if (colours_set) return;
    int record[OLI_TABLE_COLOUR_WORDS] = {};
    if (getOLITableColours(record)) {
        record[0] = record[1] = Nearest_Color_Index(240, 240, 240);
        record[4] = BUTTON_CI;
        setOLITableColours(record);
    }
    colours_set = true;
}

FILE *Open_Error_List(const char *suffix) {
    FILE *stream = Open_Position_File(suffix, "w+");
    if (stream) {  // a table of the simplest form, one message a row
        Oli_Table_Begin(stream, 0, 0, 0);
        Oli_Table_No_Columns(stream);
    }
    return stream;
}

int Error_List_Line(FILE *stream, int result, const char *text) {
    if (stream) Oli_Table_Line(stream, text);
    return result;
}

void Show_Error_List(FILE *stream) {
    if (!stream) return;
    std::fseek(stream, 0, SEEK_END);
    Oli_Table_End(stream);
    std::rewind(stream);
    Init_Table_Colours();
    if (!sheet_set) {
        const int w = NPIXEL_X, h = NPIXEL_Y;
        const int words[13] = {512, 5, 5, w - 12, h - 12, (w - 7) / 2, (h - 7) / 2, 0, 0, 0, 0, 0, 0};
        std::memcpy(sheet, words, sizeof sheet);
        sheet_set = true;
    }
    if (OliTable *table = readOLITableFromFILE(stream)) {
        OLITablePropSheet("Fehlermeldungen", 0, table, sheet);
        deleteOLITable(table);
    }
}

const int *Error_List_Sheet() { return sheet; }

int Copy_Error_List(FILE *target, FILE *list) {
    if (!target || !list) return 1;
    copy_lines(target, list);
    Oli_Table_End(target);
    return 0;
}

int Write_Proof_Failed(FILE *target, FILE *list) {
    if (!target) return 1;
    std::fprintf(target, " \xCE" "b%s\xCEr\n", "Der Nachweis kann nicht geführt werden ==>"_cp);
    Oli_Table_End(target);
    if (list) {
        copy_lines(target, list);
        Oli_Table_End(target);
    }
    return 0;
}

FILE *Open_Contents_Print_List(const char *number, const char *title, int no_newpage) {
    FILE *stream = Open_Position_File(Position_File_Names()->print_list_suffix, "w");
    if (!stream) return nullptr;
    if (!no_newpage) std::fputs("#NEWPAGE\n", stream);
    Oli_Layout_Text(stream);
    OLI_setLayout(stream, kContentsLayout);
    std::fprintf(stream, "#CONTENTS\n POS. %s: %s\n", number ? number : "", title ? title : "");
    return stream;
}

const char *Oli_Sign_Le(float a, float b) {
    if (a < b) return "<";
    if (a > b) return ">";
    return "\xF3";
}

const char *Oli_Sign_Ge(float a, float b) {
    if (a > b) return ">";
    if (a < b) return "<";
    return "\xF2";
}

void Oli_Strip_Markup(char *text, int strip, int convert) {
    if (!text) return;
    if (strip) {
        char *out = text;
        const char *p = text;
        while (*p) {
            if (*p != '\xCE') {
                *out++ = *p++;
                continue;
            }
            if (p[1] == '\0') break;  // a lone escape at the end ends the text
            if (p[1] != '{') {
                p += 2;
                continue;
            }
            // A colour group runs to its "}", or to a line end, which stays.
            p += 2;
            while (*p && *p != '}' && *p != '\n') ++p;
            if (*p == '}') ++p;
            else if (*p == '\0') break;
        }
        *out = '\0';
    }
    if (convert)
        for (char *p = text; *p; ++p) *p = char(to_cp1252(static_cast<unsigned char>(*p)));
}
