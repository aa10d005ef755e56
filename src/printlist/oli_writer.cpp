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

// Where the writer stands in the print list. The values are the state codes tests read.
enum class ParaState : int {
    NotSetUp = 0,   // nothing written since the run began
    NoBlock = 1,    // no text block open
    LineStart = 2,  // a block is open and the stream stands at the start of a line
    LineBegun = 3   // a block is open and a line was begun but not ended
};

struct OliParaState {
    ParaState state = ParaState::NotSetUp;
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

// Internally every writing step answers whether all its bytes were written; the public functions
// turn that into their own results: 0 / -1 for the record writers, 1 / 0 for the tab writers and
// callbacks (which follow the callback contract: non-zero = written).
int record_result(bool ok) { return ok ? 0 : -1; }
int callback_result(bool ok) { return ok ? 1 : 0; }

bool put(FILE *stream, const char *text) { return Oli_Put(stream, text) >= 0; }

// The text of a paragraph block ends with this line; its margin record follows.
bool put_end_of_text(FILE *stream) { return put(stream, "#END_OF_TEXT\n"); }

OLI_PRINTF_LIKE(2, 3) bool put_format(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Oli_Vformat(format, args);
    va_end(args);
    return Oli_Put(stream, text.c_str()) >= 0;
}

void set_up() {
    if (S.state != ParaState::NotSetUp) return;
    S.current = kDefaultFormat;
    S.written = kDefaultFormat;
    S.tab_count = 0;
    S.current_count = 0;
    S.written_count = 0;
    S.state = ParaState::NoBlock;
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
    if ((S.current.flags & OLI_PARA_LINKED) && (S.written.flags & OLI_PARA_LINKED))
        m.flags |= OLI_MARGIN_LINKED;
    if (m.value != 0.0) m.flags |= OLI_MARGIN_VALUE;
    if (S.written.flags & OLI_PARA_CLOSE) m.flags |= OLI_PARA_CLOSE;
    S.current.space = 0.0;
    return m;
}

// Writes the text piece by piece: each line starts with one blank, a line feed ends it.
bool write_text(FILE *stream, const char *text) {
    const char *p = text;
    while (*p) {
        const char *nl = std::strchr(p, '\n');
        const size_t len = nl ? size_t(nl - p) : std::strlen(p);
        if (S.state != ParaState::LineBegun) {
            if (!put(stream, " ")) return false;
            S.state = ParaState::LineBegun;
        }
        if (len > 0 && !put(stream, std::string(p, len).c_str())) return false;
        if (!nl) return true;
        if (!put(stream, "\n")) return false;
        S.state = ParaState::LineStart;
        p = nl + 1;
    }
    return true;
}

bool write_para_record(FILE *stream, const OliParaFormat *format, bool with_keyword);
bool write_margin_record(FILE *stream, const OliMarginRecord *record, bool closing);

bool write_formatted(FILE *stream, const std::string &text) {
    if (!stream) return false;
    set_up();
    if (S.state == ParaState::NoBlock) {
        if (!write_para_record(stream, &S.current, true) || !put(stream, "-1\n")) return false;
        S.current.space = 0.0;
        S.written = S.current;
        S.current_count = 0;
        S.written_count = 0;
        S.state = ParaState::LineStart;
    } else if (!formats_equal(S.current, S.written) || S.current_count != S.written_count) {
        if (S.state == ParaState::LineBegun) {
            if (!put(stream, "\n")) return false;
            S.state = ParaState::LineStart;
        }
        const OliMarginRecord m = block_change_margin();
        if (!put_end_of_text(stream) || !write_margin_record(stream, &m, false) ||
            !write_para_record(stream, &S.current, false) || !put(stream, "-1\n"))
            return false;
        S.written = S.current;
        S.written_count = S.current_count;
    }
    return write_text(stream, text.c_str());
}

bool write_tab_record(FILE *stream, int unit_flags, const int *units, const double *positions,
                      int n) {
    if (n < 0) n = 0;
    if (!put_format(stream, "0x%x %d\n", 0u, n)) return false;
    for (int i = 0; i < n && positions; ++i) {
        const int code = Oli_Unit_Code(units ? units[i] : unit_flags);
        if (!put_format(stream, "%d %.6g\n", code, positions[i])) return false;
    }
    return true;
}

// The record of exactly one tab stop: flag word 2, then unit code and position.
bool write_single_tab(FILE *stream, int unit_flags, double position) {
    return put_format(stream, "0x%x\n", 2u) &&
           put_format(stream, "%d %.6g\n", Oli_Unit_Code(unit_flags), position);
}

bool write_para_record(FILE *stream, const OliParaFormat *format, bool with_keyword) {
    OliParaFormat f = kDefaultFormat;
    if (format) f = *format;
    if (with_keyword && !put(stream, "\n#SHOWPARA\n")) return false;
    const uint32_t flags = recomputed_flags(f);
    if (!put_format(stream, "0x%x\n", flags)) return false;
    if ((flags & OLI_PARA_HEADER1) && !f.header1(stream, f.callback_data)) return false;
    if ((flags & OLI_PARA_HEADER2) && !f.header2(stream, f.callback_data)) return false;
    if (!put_format(stream, "%d\n", f.style)) return false;
    if ((flags & OLI_PARA_SPACE) &&
        !put_format(stream, "%d %.6g\n", Oli_Unit_Code(f.space_units), f.space))
        return false;
    if ((flags & OLI_PARA_MEASURES) &&
        !put_format(stream, "%d %.6g %d %.6g\n", Oli_Unit_Code(f.measure_c_units), f.measure_c,
                    Oli_Unit_Code(f.measure_d_units), f.measure_d))
        return false;
    if ((flags & OLI_PARA_TABS) && !f.tab_callback(stream, f.callback_data)) return false;
    // Factor, space B and the integer pair follow in this order, not in the order of their bits.
    if ((flags & OLI_PARA_FACTOR) && !put_format(stream, "%.6g\n", f.factor)) return false;
    if ((flags & OLI_PARA_SPACE_B) &&
        !put_format(stream, "%d %.6g\n", Oli_Unit_Code(f.space_b_units), f.space_b))
        return false;
    if ((flags & OLI_PARA_PAIR) && !put_format(stream, "%d %d\n", f.pair_1, f.pair_2))
        return false;
    return true;
}

bool write_margin_record(FILE *stream, const OliMarginRecord *record, bool closing) {
    OliMarginRecord m{0, 0.0, 2};
    if (record) m = *record;
    uint32_t flags = m.flags;
    if (m.value != 0.0) flags |= OLI_MARGIN_VALUE;
    else flags &= ~uint32_t(OLI_MARGIN_VALUE);
    if (closing) flags &= ~uint32_t(OLI_MARGIN_NEXT_PARA);
    else flags |= OLI_MARGIN_NEXT_PARA;
    if (!put_format(stream, "0x%x\n", flags)) return false;
    if ((flags & OLI_MARGIN_VALUE) &&
        !put_format(stream, "%d %.6g\n", Oli_Unit_Code(m.units), m.value))
        return false;
    return !closing || put(stream, "-1\n");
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
    return record_result(write_formatted(stream, Oli_Vformat(format, args)));
}

int Oli_Printf(FILE *stream, const char *text) {
    if (!stream) return -1;
    return record_result(write_formatted(stream, Oli_Literal_Format(text)));
}

int Oli_End_Text(FILE *stream) {
    bool closed = false;
    if (S.state == ParaState::NotSetUp) {
        S.written = kDefaultFormat;
        S.written_count = 0;
        S.current_count = 0;
    } else if (S.state != ParaState::NoBlock && stream) {
        if (S.state == ParaState::LineBegun) put(stream, "\n");  // its failure shows below
        if (put_end_of_text(stream)) {
            const OliMarginRecord m = block_change_margin();
            closed = write_margin_record(stream, &m, true);
        }
    }
    S.current = kDefaultFormat;
    S.current_count++;
    S.tab_count = 0;
    S.state = ParaState::NoBlock;
    return record_result(closed);
}

const OliParaFormat *Oli_Begin_Paragraph() {
    if (S.state == ParaState::NotSetUp) {
        S.state = ParaState::NoBlock;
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
    if (!stream) return callback_result(false);
    if (S.tab_count == -1)
        return callback_result(write_single_tab(stream, S.tab_units[0], S.tab_positions[0]));
    return callback_result(write_tab_record(stream, 17, S.tab_units, S.tab_positions, S.tab_count));
}

int Oli_Write_Tab_Record(FILE *stream, int unit_flags, const int *units, const double *positions,
                         int n) {
    if (!stream) return callback_result(false);
    return callback_result(write_tab_record(stream, unit_flags, units, positions, n));
}

int Oli_Write_Single_Tab(FILE *stream, int unit_flags, double position) {
    if (!stream) return callback_result(false);
    return callback_result(write_single_tab(stream, unit_flags, position));
}

// ---- record writers ----------------------------------------------------------------------------

int Oli_Unit_Code(int unit_flags) {
    if (unit_flags & 0x2) return 2;
    if (unit_flags & 0x1) return 1;
    return 4;
}

int Oli_Write_Para_Record(FILE *stream, const OliParaFormat *format, int with_keyword) {
    if (!stream) return -1;
    return record_result(write_para_record(stream, format, with_keyword != 0));
}

int Oli_Write_Showpara(FILE *stream, const OliParaFormat *format) {
    return Oli_Write_Para_Record(stream, format, 1);
}

int Oli_Write_Margin_Record(FILE *stream, const OliMarginRecord *record, int closing) {
    if (!stream) return -1;
    return record_result(write_margin_record(stream, record, closing != 0));
}

int Oli_Write_Next_Para(FILE *stream, const OliMarginRecord *record, const OliParaFormat *format) {
    if (!stream) return -1;
    return record_result(write_margin_record(stream, record, false) &&
                         write_para_record(stream, format, false));
}

int Oli_Write_Close_Record(FILE *stream, const OliMarginRecord *record) {
    if (!stream) return -1;
    return record_result(write_margin_record(stream, record, true));
}

int Oli_Write_End_Marker(FILE *stream) { return record_result(put(stream, "-1\n")); }

int Oli_End_Of_Text(FILE *stream) { return record_result(put_end_of_text(stream)); }

namespace {

// A title line of the graphic header: the caller's callback, or an empty title.
bool write_title(FILE *stream, OliCallback title, intptr_t data) {
    return title ? title(stream, data) != 0 : put(stream, "0 0 0\n");
}

bool write_grafik_header(FILE *stream, const OliGrafikHeader *header) {
    if (!put(stream, "\n\n#SHOWGRAFIC\n")) return false;
    if (!header) return put(stream, "0 0 0\n0 0 0\n1\n0 10 0 5\n");
    const OliGrafikHeader &h = *header;
    if (!write_title(stream, h.title1, h.callback_data) ||
        !write_title(stream, h.title2, h.callback_data))
        return false;
    if (h.flags != 0 && !put_format(stream, "-999 %d ", int(h.flags))) return false;
    if (!put_format(stream, "%d\n", h.type)) return false;
    if ((h.flags & OLI_GRAFIK_SECOND_FRAME) &&
        !put_format(stream, "%.6g %.6g %.6g %.6g\n", h.x1b, h.x2b, h.y1b, h.y2b))
        return false;
    if (!put_format(stream, "%.6g %.6g %.6g %.6g\n", h.x1, h.x2, h.y1, h.y2)) return false;
    return h.type != 3 || put_format(stream, "%.6g\n", h.extra);
}

// The picture file's bytes in hex between braces, 64 bytes a line.
bool write_embedded_file(FILE *stream, const char *path) {
    FILE *in = Plat_Fopen(path, "rb");
    if (!in) return false;
    bool ok = put(stream, "{");
    int column = 0;
    int c;
    while (ok && (c = std::fgetc(in)) != EOF) {
        ok = put_format(stream, "%.2x", unsigned(c));
        if (ok && ++column == 64) {
            column = 0;
            ok = put(stream, "\n");
        }
    }
    std::fclose(in);
    return ok && put(stream, "}\n");
}

bool write_picture(FILE *stream, double x, double y, const char *path,
                   const OliPictureOptions &o) {
    if (!put_format(stream, "75 %d %.6g %.6g", o.flags, x, y)) return false;
    if ((o.flags & OLI_PICTURE_INTEGER) && !put_format(stream, " %d", o.integer)) return false;
    if ((o.flags & OLI_PICTURE_SCALE) && !put_format(stream, " %.6g %.6g", o.scale_x, o.scale_y))
        return false;
    if ((o.flags & OLI_PICTURE_SIZE) && !put_format(stream, " %.6g %.6g", o.size_x, o.size_y))
        return false;
    // An embedded picture names only its kind, by the extension from the last "." on.
    std::string name = path;
    if (o.flags & OLI_PICTURE_EMBEDDED) {
        const size_t dot = name.rfind('.');
        name = dot == std::string::npos ? std::string() : name.substr(dot);
    }
    if (!put(stream, " ") || Write_Delimited_String(stream, name.c_str(), '\xAE', '\xAF') != 0 ||
        !put(stream, "\n"))
        return false;
    return !(o.flags & OLI_PICTURE_EMBEDDED) || write_embedded_file(stream, path);
}

}  // namespace

int Oli_Write_Grafik_Header(FILE *stream, const OliGrafikHeader *header) {
    if (!stream) return -1;
    return record_result(write_grafik_header(stream, header));
}

int Oli_Write_Grafik_End(FILE *stream) { return record_result(put(stream, "0\n\n")); }

int Oli_Write_Picture(FILE *stream, double x, double y, const char *path,
                      const OliPictureOptions *options) {
    if (!stream || !path) return -1;
    return record_result(write_picture(stream, x, y, path, options ? *options : kDefaultPictureOptions));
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

int Oli_Para_State_Code() { return static_cast<int>(S.state); }

void Oli_Reset_Writer_For_Tests() { S = OliParaState{}; }
