// Print-list paragraph writer: paragraph blocks, their records, tab stops and the picture records.
// One module state follows the print list being written; it decides when a block must change.
#include "printlist/oli_writer.h"

#include <bit>
#include <cstring>
#include <vector>

#include "itools/position_files.h"
#include "itools/textfile.h"
#include "zqhost/platform.h"

namespace {

// The default format is a constant; a reset copies it.
constexpr OliParaFormat kDefaultFormat = {
    0, nullptr, nullptr, 4, 0.0, 0.0, 2, 2, 0.0, 0.0, 2, 2, 1.0, 0, 0, nullptr, 0,
};

struct OliParaState {
    int code = 0;  // 0 not set up, 1 no block, 2 block open at line start, 3 line begun
    OliParaFormat current = kDefaultFormat;
    OliParaFormat written = kDefaultFormat;
    int current_count = 0;
    int written_count = 0;
    int tab_count = 0;  // 0 none, -1 one stop set by Oli_Set_Tab, else 1..100
    int tab_units[OLI_MAX_TABS] = {};
    double tab_positions[OLI_MAX_TABS] = {};
};

OliParaState S;

const OliPictureOptions kDefaultPictureOptions = {0, 300, 1.0, 1.0, 10.0, 10.0};
const OliPictureInfo kDefaultPictureInfo = {"???", 0, 0, 300, 0.0, 0.0};

void set_up() {
    if (S.code != 0) return;
    S.current = kDefaultFormat;
    S.written = kDefaultFormat;
    S.tab_count = 0;
    S.current_count = 0;
    S.written_count = 0;
    S.code = 1;
}

bool same_bits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Two formats are equal when every field is identical bit for bit.
bool formats_equal(const OliParaFormat &a, const OliParaFormat &b) {
    return a.flags == b.flags && a.header1 == b.header1 && a.header2 == b.header2 &&
           a.style == b.style && same_bits(a.space, b.space) && same_bits(a.space_b, b.space_b) &&
           a.space_units == b.space_units && a.space_b_units == b.space_b_units &&
           same_bits(a.measure_c, b.measure_c) && same_bits(a.measure_d, b.measure_d) &&
           a.measure_c_units == b.measure_c_units && a.measure_d_units == b.measure_d_units &&
           same_bits(a.factor, b.factor) && a.pair_1 == b.pair_1 && a.pair_2 == b.pair_2 &&
           a.tab_callback == b.tab_callback && a.callback_data == b.callback_data;
}

uint32_t recomputed_flags(const OliParaFormat &f) {
    uint32_t flags = f.flags & ~uint32_t(OLI_PARA_HEADER1 | OLI_PARA_HEADER2 | OLI_PARA_SPACE |
                                         OLI_PARA_MEASURES | OLI_PARA_TABS | OLI_PARA_PAIR |
                                         OLI_PARA_FACTOR | OLI_PARA_SPACE_B);
    if (f.header1) flags |= OLI_PARA_HEADER1;
    if (f.header2) flags |= OLI_PARA_HEADER2;
    if (f.space != 0.0) flags |= OLI_PARA_SPACE;
    if (f.measure_c != 0.0 || f.measure_d != 0.0) flags |= OLI_PARA_MEASURES;
    if (f.tab_callback) flags |= OLI_PARA_TABS;
    if (f.pair_1 != 0 || f.pair_2 != 0) flags |= OLI_PARA_PAIR;
    if (f.factor != 1.0) flags |= OLI_PARA_FACTOR;
    if (f.space_b != 0.0) flags |= OLI_PARA_SPACE_B;
    return flags;
}

// The margin record written when a block ends: it carries the pending space of the current
// format, which is thereby consumed (it is never written again in the next paragraph record).
OliMarginRecord block_change_margin() {
    OliMarginRecord m{0, S.current.space, 2};
    if ((S.current.flags & 0x80) && (S.written.flags & 0x80)) m.flags |= 0x100;
    if (m.value != 0.0) m.flags |= 0x1000;
    if (S.written.flags & OLI_PARA_CLOSE) m.flags |= OLI_PARA_CLOSE;
    S.current.space = 0.0;
    return m;
}

// Writes the text piece by piece: each line starts with one blank, a line feed ends it.
int write_text(FILE *stream, const char *text) {
    const char *p = text;
    while (*p) {
        const char *nl = std::strchr(p, '\n');
        const size_t len = nl ? size_t(nl - p) : std::strlen(p);
        if (S.code != 3) {
            if (Oli_Put(stream, " ") < 0) return -1;
            S.code = 3;
        }
        if (len > 0 && Oli_Put(stream, std::string(p, len).c_str()) < 0) return -1;
        if (!nl) return 0;
        if (Oli_Put(stream, "\n") < 0) return -1;
        S.code = 2;
        p = nl + 1;
    }
    return 0;
}

int write_formatted(FILE *stream, const std::string &text) {
    if (!stream) return -1;
    set_up();
    if (S.code == 1) {
        if (Oli_Write_Para_Record(stream, &S.current, 1) < 0) return -1;
        if (Oli_Put(stream, "-1\n") < 0) return -1;
        S.current.space = 0.0;
        S.written = S.current;
        S.current_count = 0;
        S.written_count = 0;
        S.code = 2;
    } else if (!formats_equal(S.current, S.written) || S.current_count != S.written_count) {
        if (S.code == 3) {
            if (Oli_Put(stream, "\n") < 0) return -1;
            S.code = 2;
        }
        const OliMarginRecord m = block_change_margin();
        if (Oli_End_Of_Text(stream) < 0) return -1;
        if (Oli_Write_Margin_Record(stream, &m, 0) < 0) return -1;
        if (Oli_Write_Para_Record(stream, &S.current, 0) < 0) return -1;
        if (Oli_Put(stream, "-1\n") < 0) return -1;
        S.written = S.current;
        S.written_count = S.current_count;
    }
    return write_text(stream, text.c_str());
}

void install_tab_callback() {
    S.current_count++;
    S.current.tab_callback = Oli_Tab_Callback;
}

}  // namespace

// ---- shared helpers ----------------------------------------------------------------------------

std::string Oli_Vformat(const char *format, va_list args) {
    if (!format) return std::string();
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::vector<char> big(size_t(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    return std::string(big.data(), size_t(n));
}

std::string Oli_Literal_Format(const char *text) {
    std::string out;
    if (!text) return out;
    for (const char *p = text; *p; ++p) {
        out += *p;
        if (p[0] == '%' && p[1] == '%') ++p;  // a doubled sign is one; a lone one stays as written
    }
    return out;
}

int Oli_Put(FILE *stream, const char *text) {
    if (!stream) return -1;
    const int n = (KVE_STDIO_FCT && KVE_STDIO_FCT->fprintf_fn)
                      ? KVE_STDIO_FCT->fprintf_fn(stream, "%s", text)
                      : std::fprintf(stream, "%s", text);
    return n < 0 ? -1 : n;
}

int Oli_Put_Format(FILE *stream, const char *format, ...) {
    if (!stream) return -1;
    va_list args;
    va_start(args, format);
    const std::string text = Oli_Vformat(format, args);
    va_end(args);
    return Oli_Put(stream, text.c_str());
}

// ---- text and blocks ---------------------------------------------------------------------------

int Oli_Vprintf(FILE *stream, const char *format, va_list args) {
    if (!stream) return -1;
    return write_formatted(stream, Oli_Vformat(format, args));
}

int Oli_Printf(FILE *stream, const char *text) {
    if (!stream) return -1;
    return write_formatted(stream, Oli_Literal_Format(text));
}

int Oli_End_Text(FILE *stream) {
    int result = -1;
    if (S.code == 0) {
        S.written = kDefaultFormat;
        S.written_count = 0;
        S.current_count = 0;
    } else if ((S.code == 2 || S.code == 3) && stream) {
        if (S.code == 3) Oli_Put(stream, "\n");
        if (Oli_End_Of_Text(stream) >= 0) {
            const OliMarginRecord m = block_change_margin();
            result = Oli_Write_Margin_Record(stream, &m, 1);
        }
    }
    S.current = kDefaultFormat;
    S.current_count++;
    S.tab_count = 0;
    S.code = 1;
    return result;
}

const OliParaFormat *Oli_Begin_Paragraph() {
    if (S.code == 0) {
        S.code = 1;
        S.written_count = 0;
        S.written = kDefaultFormat;
        S.current_count = 1;
    } else {
        S.current_count++;
    }
    S.tab_count = 0;
    S.current = kDefaultFormat;
    return &kDefaultFormat;
}

// ---- format setters and getters ----------------------------------------------------------------

int Oli_Set_Paragraph_Style(int style) {
    set_up();
    return S.current.style = style;
}
void Oli_Add_Vertical_Space(double cm) {
    set_up();
    S.current.space += cm;
}
void Oli_Set_Para_Space_B(double value) {
    set_up();
    S.current.space_b = value;
}
void Oli_Set_Para_Factor(double value) {
    set_up();
    S.current.factor = value;
}
void Oli_Set_Para_Measure_C(double value) {
    set_up();
    S.current.measure_c = value;
}
void Oli_Set_Para_Measure_D(double value) {
    set_up();
    S.current.measure_d = value;
}
int Oli_Para_Style() {
    set_up();
    return S.current.style;
}
double Oli_Para_Space_B() {
    set_up();
    return S.current.space_b;
}
double Oli_Para_Factor() {
    set_up();
    return S.current.factor;
}
double Oli_Para_Measure_C() {
    set_up();
    return S.current.measure_c;
}
double Oli_Para_Measure_D() {
    set_up();
    return S.current.measure_d;
}
uint32_t Oli_Set_Para_Flags(uint32_t bits) {
    set_up();
    S.current.flags = (S.current.flags & ~uint32_t(OLI_PARA_CALLER_BITS)) |
                      (bits & OLI_PARA_CALLER_BITS);
    return S.current.flags;
}
void Oli_Set_Close_Flag() {
    set_up();
    S.written.flags |= OLI_PARA_CLOSE;
}

// ---- tab stops ---------------------------------------------------------------------------------

void Oli_Set_Tabs(int unit_flags, const int *units, const double *positions, int n) {
    if (n <= 0 || !positions) {
        if (S.tab_count == 0) return;
        S.tab_count = 0;
        install_tab_callback();
        return;
    }
    const int kept = n < OLI_MAX_TABS ? n : OLI_MAX_TABS;  // further stops are dropped
    for (int i = 0; i < kept; ++i) {
        S.tab_units[i] = units ? units[i] : unit_flags;
        S.tab_positions[i] = positions[i];
    }
    S.tab_count = kept;
    install_tab_callback();
}

void Oli_Set_Tab(int unit_flags, double position) {
    if (position > 0.0) {
        S.tab_units[0] = unit_flags;
        S.tab_positions[0] = position;
        S.tab_count = -1;
        install_tab_callback();
        return;
    }
    Oli_Set_Tabs(unit_flags, nullptr, nullptr, 0);
}

void Oli_Reset_Tabs() {
    if (S.tab_count == 0) return;
    S.tab_count = 0;
    install_tab_callback();
}

int Oli_Tab_Callback(FILE *stream, intptr_t) {
    if (!stream) return 0;
    if (S.tab_count == -1) return Oli_Write_Single_Tab(stream, S.tab_units[0], S.tab_positions[0]);
    return Oli_Write_Tab_Record(stream, 17, S.tab_units, S.tab_positions, S.tab_count);
}

int Oli_Write_Tab_Record(FILE *stream, int unit_flags, const int *units, const double *positions,
                         int n) {
    if (!stream) return 0;
    if (n < 0) n = 0;
    if (Oli_Put_Format(stream, "0x%x %d\n", 0u, n) < 0) return 0;
    for (int i = 0; i < n && positions; ++i) {
        const int code = Oli_Unit_Code(units ? units[i] : unit_flags);
        if (Oli_Put_Format(stream, "%d %.6g\n", code, positions[i]) < 0) return 0;
    }
    return 1;
}

int Oli_Write_Single_Tab(FILE *stream, int unit_flags, double position) {
    if (!stream) return 0;
    if (Oli_Put_Format(stream, "0x%x\n", 2u) < 0) return 0;
    if (Oli_Put_Format(stream, "%d %.6g\n", Oli_Unit_Code(unit_flags), position) < 0) return 0;
    return 1;
}

// ---- record writers ----------------------------------------------------------------------------

int Oli_Unit_Code(int unit_flags) {
    if (unit_flags & 0x2) return 2;
    if (unit_flags & 0x1) return 1;
    return 4;
}

int Oli_Write_Para_Record(FILE *stream, const OliParaFormat *format, int with_keyword) {
    if (!stream) return -1;
    OliParaFormat f = kDefaultFormat;
    if (format) f = *format;
    if (with_keyword && Oli_Put(stream, "\n#SHOWPARA\n") < 0) return -1;
    const uint32_t flags = recomputed_flags(f);
    if (Oli_Put_Format(stream, "0x%x\n", flags) < 0) return -1;
    if ((flags & OLI_PARA_HEADER1) && !f.header1(stream, f.callback_data)) return -1;
    if ((flags & OLI_PARA_HEADER2) && !f.header2(stream, f.callback_data)) return -1;
    if (Oli_Put_Format(stream, "%d\n", f.style) < 0) return -1;
    if ((flags & OLI_PARA_SPACE) &&
        Oli_Put_Format(stream, "%d %.6g\n", Oli_Unit_Code(f.space_units), f.space) < 0)
        return -1;
    if ((flags & OLI_PARA_MEASURES) &&
        Oli_Put_Format(stream, "%d %.6g %d %.6g\n", Oli_Unit_Code(f.measure_c_units), f.measure_c,
                       Oli_Unit_Code(f.measure_d_units), f.measure_d) < 0)
        return -1;
    if ((flags & OLI_PARA_TABS) && !f.tab_callback(stream, f.callback_data)) return -1;
    // Factor, space B and the integer pair follow in this order, not in the order of their bits.
    if ((flags & OLI_PARA_FACTOR) && Oli_Put_Format(stream, "%.6g\n", f.factor) < 0) return -1;
    if ((flags & OLI_PARA_SPACE_B) &&
        Oli_Put_Format(stream, "%d %.6g\n", Oli_Unit_Code(f.space_b_units), f.space_b) < 0)
        return -1;
    if ((flags & OLI_PARA_PAIR) && Oli_Put_Format(stream, "%d %d\n", f.pair_1, f.pair_2) < 0)
        return -1;
    return 0;
}

int Oli_Write_Showpara(FILE *stream, const OliParaFormat *format) {
    return Oli_Write_Para_Record(stream, format, 1);
}

int Oli_Write_Margin_Record(FILE *stream, const OliMarginRecord *record, int closing) {
    if (!stream) return -1;
    OliMarginRecord m{0, 0.0, 2};
    if (record) m = *record;
    uint32_t flags = m.flags;
    if (m.value != 0.0) flags |= 0x1000;
    else flags &= ~0x1000u;
    if (closing) flags &= ~0x4u;
    else flags |= 0x4u;
    if (Oli_Put_Format(stream, "0x%x\n", flags) < 0) return -1;
    if ((flags & 0x1000) &&
        Oli_Put_Format(stream, "%d %.6g\n", Oli_Unit_Code(m.units), m.value) < 0)
        return -1;
    if (closing && Oli_Put(stream, "-1\n") < 0) return -1;
    return 0;
}

int Oli_Write_Next_Para(FILE *stream, const OliMarginRecord *record, const OliParaFormat *format) {
    if (!stream) return -1;
    if (Oli_Write_Margin_Record(stream, record, 0) < 0) return -1;
    return Oli_Write_Para_Record(stream, format, 0);
}

int Oli_Write_Close_Record(FILE *stream, const OliMarginRecord *record) {
    if (!stream) return -1;
    return Oli_Write_Margin_Record(stream, record, 1);
}

int Oli_Write_End_Marker(FILE *stream) { return Oli_Put(stream, "-1\n") < 0 ? -1 : 0; }

int Oli_End_Of_Text(FILE *stream) { return Oli_Put(stream, "#END_OF_TEXT\n") < 0 ? -1 : 0; }

int Oli_Write_Grafik_Header(FILE *stream, const OliGrafikHeader *header) {
    if (!stream) return -1;
    if (Oli_Put(stream, "\n\n#SHOWGRAFIC\n") < 0) return -1;
    if (!header) {
        if (Oli_Put(stream, "0 0 0\n0 0 0\n1\n0 10 0 5\n") < 0) return -1;
        return 0;
    }
    const OliGrafikHeader &h = *header;
    if (h.title1) {
        if (!h.title1(stream, h.callback_data)) return -1;
    } else if (Oli_Put(stream, "0 0 0\n") < 0) {
        return -1;
    }
    if (h.title2) {
        if (!h.title2(stream, h.callback_data)) return -1;
    } else if (Oli_Put(stream, "0 0 0\n") < 0) {
        return -1;
    }
    if (h.flags != 0 && Oli_Put_Format(stream, "-999 %d ", int(h.flags)) < 0) return -1;
    if (Oli_Put_Format(stream, "%d\n", h.type) < 0) return -1;
    if ((h.flags & 0x10000) &&
        Oli_Put_Format(stream, "%.6g %.6g %.6g %.6g\n", h.x1b, h.x2b, h.y1b, h.y2b) < 0)
        return -1;
    if (Oli_Put_Format(stream, "%.6g %.6g %.6g %.6g\n", h.x1, h.x2, h.y1, h.y2) < 0) return -1;
    if (h.type == 3 && Oli_Put_Format(stream, "%.6g\n", h.extra) < 0) return -1;
    return 0;
}

int Oli_Write_Grafik_End(FILE *stream) { return Oli_Put(stream, "0\n\n") < 0 ? -1 : 0; }

int Oli_Write_Picture(FILE *stream, double x, double y, const char *path,
                      const OliPictureOptions *options) {
    if (!stream || !path) return -1;
    const OliPictureOptions &o = options ? *options : kDefaultPictureOptions;
    if (Oli_Put_Format(stream, "75 %d %.6g %.6g", o.flags, x, y) < 0) return -1;
    if ((o.flags & 0x30) && Oli_Put_Format(stream, " %d", o.integer) < 0) return -1;
    if ((o.flags & 0x1) && Oli_Put_Format(stream, " %.6g %.6g", o.scale_x, o.scale_y) < 0)
        return -1;
    if ((o.flags & 0xE) && Oli_Put_Format(stream, " %.6g %.6g", o.size_x, o.size_y) < 0)
        return -1;
    // An embedded picture names only its kind, by the extension from the last "." on.
    std::string name = path;
    if (o.flags & 0x1000) {
        const size_t dot = name.rfind('.');
        name = dot == std::string::npos ? std::string() : name.substr(dot);
    }
    if (Oli_Put(stream, " ") < 0) return -1;
    if (Write_Delimited_String(stream, name.c_str(), '\xAE', '\xAF') != 0) return -1;
    if (Oli_Put(stream, "\n") < 0) return -1;
    if (o.flags & 0x1000) {
        FILE *in = Plat_Fopen(path, "rb");
        if (!in) return -1;
        int result = Oli_Put(stream, "{") < 0 ? -1 : 0;
        int column = 0;
        int c;
        while (result == 0 && (c = std::fgetc(in)) != EOF) {
            if (Oli_Put_Format(stream, "%.2x", unsigned(c)) < 0) result = -1;
            if (++column == 64) {  // 64 bytes a line
                column = 0;
                if (Oli_Put(stream, "\n") < 0) result = -1;
            }
        }
        std::fclose(in);
        if (result == 0 && Oli_Put(stream, "}\n") < 0) result = -1;
        return result;
    }
    return 0;
}

int Oli_Write_Picture_Info(FILE *file, const OliPictureInfo *info) {
    if (!file) return 0;
    const OliPictureInfo &i = info ? *info : kDefaultPictureInfo;
    if (std::fprintf(file, "OLI_GRAPHIC_Picture_Info\n") < 0) return 0;
    if (std::fprintf(file, "\xAE%s\xAF\n", i.name) < 0) return 0;
    if (std::fprintf(file, "%d %d\n", i.a, i.b) < 0) return 0;
    if (std::fprintf(file, "%d\n", i.c) < 0) return 0;
    if (std::fprintf(file, "%.4f %.4f\n", i.r1, i.r2) < 0) return 0;
    return 1;
}

int Oli_Read_Picture_Info(FILE *file, OliPictureInfo *info) {
    if (!info) return 0;
    *info = kDefaultPictureInfo;
    if (!file) return 0;
    char word[32];
    if (std::fscanf(file, " %31s", word) != 1 || std::strcmp(word, "OLI_GRAPHIC_Picture_Info") != 0)
        return 0;
    char name[sizeof info->name];
    if (Read_Delimited_String(file, name, int(sizeof name), '\xAE', '\xAF') <= 0) return 0;
    std::memcpy(info->name, name, sizeof name);
    if (std::fscanf(file, " %d%d", &info->a, &info->b) != 2) return 0;
    if (std::fscanf(file, " %d", &info->c) != 1) return 0;
    if (std::fscanf(file, " %lf%lf", &info->r1, &info->r2) != 2) return 0;
    return 1;
}

int Oli_Query_Picture_Info(const char *picture_path, OliPictureInfo *info) {
    if (info) *info = kDefaultPictureInfo;
    if (!picture_path) return 0;
    char temp[POSITION_PATH_SIZE];
    if (!Temp_File_Name(temp)) return 0;
    if (const char *exec = Plat_Getenv("EXEC")) {
        char tool[261];
        if (Plat_Path_Join(tool, sizeof tool, exec, "ncvtinfo.exe") >= 0) {
            const char *argv[] = {tool, picture_path, temp, nullptr};
            KVESpawnv(0, tool, argv);
        }
    }
    int result = 0;
    if (FILE *in = Plat_Fopen(temp, "r")) {
        result = Oli_Read_Picture_Info(in, info);
        std::fclose(in);
    }
    KVERemoveFile(temp, 0);
    return result;
}

// ---- test support ------------------------------------------------------------------------------

int Oli_Para_State_Code() { return S.code; }

void Oli_Reset_Writer_For_Tests() { S = OliParaState{}; }
