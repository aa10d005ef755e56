// Print-list paragraph writer: the "#SHOWPARA" blocks that carry all running text of a print list.
// Callers set a paragraph format and write text with Oli_Printf; the writer opens, changes and
// closes blocks by itself whenever the format changes, and Oli_End_Text closes the open block.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// Writers that format for their callers come in two forms: a function template with printf-style
// arguments (checked by the compiler), and a plain form for a text without arguments, which a call
// with no arguments after the text picks (plain functions win over templates).
#define OLI_PRINTF_LIKE(f, a) __attribute__((format(printf, f, a)))

// Header and tab callbacks of a paragraph record: write their lines into the stream, return
// non-zero on success. The data word is the format's callback data.
using OliCallback = int (*)(FILE *stream, intptr_t data);

// The paragraph format: what the next text is to look like. Measures are in cm; the unit flags
// before each measure become the unit code written to the viewer (see Oli_Unit_Code).
struct OliParaFormat {
    uint32_t flags;            // record flag word; bits 0x8, 0x80, 0x100 set by callers
    OliCallback header1;       // first header callback, lines right after the flag word
    OliCallback header2;       // second header callback
    int style;                 // paragraph style code of the viewer (4 default, 3 remark, 7 text)
    double space;              // pending vertical space before the next paragraph, cm
    double space_b;
    int space_units;
    int space_b_units;
    double measure_c;
    double measure_d;
    int measure_c_units;
    int measure_d_units;
    double factor;
    int pair_1;
    int pair_2;
    OliCallback tab_callback;  // writes the tab-stop record
    intptr_t callback_data;    // passed to all three callbacks
};

// The record that follows every "#END_OF_TEXT".
struct OliMarginRecord {
    uint32_t flags;  // OliMarginFlag bits; others pass through to the viewer
    double value;    // cm
    int units;
};

// Flag bits of the margin record.
enum OliMarginFlag : uint32_t {
    OLI_MARGIN_NEXT_PARA = 0x4,  // another paragraph record follows at once (the block goes on)
    OLI_MARGIN_LINKED = 0x100,   // both blocks around the change are linked (OLI_PARA_LINKED)
    OLI_MARGIN_VALUE = 0x1000    // the value line follows (set exactly when the value is not 0)
};

// Flag bits of the paragraph record that the writer recomputes from the field values.
enum OliParaFlag : uint32_t {
    OLI_PARA_HEADER1 = 0x1,
    OLI_PARA_HEADER2 = 0x2,
    OLI_PARA_SPACE = 0x10,
    OLI_PARA_MEASURES = 0x20,
    OLI_PARA_TABS = 0x40,
    OLI_PARA_PAIR = 0x200,
    OLI_PARA_FACTOR = 0x400,
    OLI_PARA_SPACE_B = 0x800,
    OLI_PARA_LINKED = 0x80,        // caller bit that also links the margin records of block changes
    OLI_PARA_CALLER_BITS = 0x188,  // the bits Oli_Set_Para_Flags may change
    OLI_PARA_CLOSE = 0x2000        // in the last-written format: carried into the closing margin
};

// A print list keeps at most this many tab stops per paragraph.
constexpr int OLI_MAX_TABS = 100;

// A text line of the print list is 0.38 cm high; callers convert lines to space with it.
constexpr double OLI_LINE_CM = 0.38;

// ---- text and blocks -------------------------------------------------------------------------

// Formats the text and writes it in the current format; 0 written (also an empty text), -1 without
// stream or on a failed write. Every line of text begins with one blank; a text without final line
// feed leaves the line open for the next call. A text is never dropped for its length.
int Oli_Vprintf(FILE *stream, const char *format, va_list args);

// The same for a text handed over as a format without arguments: "%%" becomes "%", and any other
// "%" stands as it is and reads nothing, so text from data cannot reach for missing arguments.
// A call with only stream and text picks this form.
int Oli_Printf(FILE *stream, const char *text);

// The formatting form (a call with arguments after the format).
template <int = 0>
OLI_PRINTF_LIKE(2, 3) inline int Oli_Printf(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const int result = Oli_Vprintf(stream, format, args);
    va_end(args);
    return result;
}

// Closes the open block ("#END_OF_TEXT" and the closing margin record); -1 when none was open or
// there is no stream. Resets the current format in every case.
int Oli_End_Text(FILE *stream);

// Resets the current format and drops the tab stops so that the next text starts a new block.
const OliParaFormat *Oli_Begin_Paragraph();

// ---- format setters and getters --------------------------------------------------------------

int Oli_Set_Paragraph_Style(int style);
void Oli_Add_Vertical_Space(double cm);
void Oli_Set_Para_Space_B(double value);
void Oli_Set_Para_Factor(double value);
void Oli_Set_Para_Measure_C(double value);
void Oli_Set_Para_Measure_D(double value);
int Oli_Para_Style();
double Oli_Para_Space_B();
double Oli_Para_Factor();
double Oli_Para_Measure_C();
double Oli_Para_Measure_D();
uint32_t Oli_Set_Para_Flags(uint32_t bits);
void Oli_Set_Close_Flag();

// ---- tab stops (the writer must be set up: a print list is open) -------------------------------

void Oli_Set_Tabs(int unit_flags, const int *units, const double *positions, int n);
void Oli_Set_Tab(int unit_flags, double position);
void Oli_Reset_Tabs();
int Oli_Tab_Callback(FILE *stream, intptr_t data);
int Oli_Write_Tab_Record(FILE *stream, int unit_flags, const int *units, const double *positions,
                         int n);
int Oli_Write_Single_Tab(FILE *stream, int unit_flags, double position);

// ---- record writers --------------------------------------------------------------------------

int Oli_Unit_Code(int unit_flags);
int Oli_Write_Para_Record(FILE *stream, const OliParaFormat *format, int with_keyword);
int Oli_Write_Showpara(FILE *stream, const OliParaFormat *format);
int Oli_Write_Margin_Record(FILE *stream, const OliMarginRecord *record, int closing);
int Oli_Write_Next_Para(FILE *stream, const OliMarginRecord *record, const OliParaFormat *format);
int Oli_Write_Close_Record(FILE *stream, const OliMarginRecord *record);
int Oli_Write_End_Marker(FILE *stream);
// The line that ends the text of a paragraph block ("#END_OF_TEXT"); a margin record follows it.
int Oli_End_Of_Text(FILE *stream);

// Generic graphic block header.
struct OliGrafikHeader {
    uint32_t flags;  // OLI_GRAFIK_SECOND_FRAME: a second frame is present
    OliCallback title1;
    OliCallback title2;
    int type;
    double x1, x2, y1, y2;
    double extra;  // written for type 3
    double x1b, x2b, y1b, y2b;
    intptr_t callback_data;
};
constexpr uint32_t OLI_GRAFIK_SECOND_FRAME = 0x10000;
int Oli_Write_Grafik_Header(FILE *stream, const OliGrafikHeader *header);
int Oli_Write_Grafik_End(FILE *stream);

// Picture command and picture-information record.
struct OliPictureOptions {
    int flags;  // OliPictureFlag bits
    int integer;
    double scale_x, scale_y;
    double size_x, size_y;
};
// Which parts the picture command carries; any bit of a group brings its part.
enum OliPictureFlag : int {
    OLI_PICTURE_SCALE = 0x1,      // the scale pair
    OLI_PICTURE_SIZE = 0xE,       // the size pair
    OLI_PICTURE_INTEGER = 0x30,   // the integer
    OLI_PICTURE_EMBEDDED = 0x1000 // the picture file's bytes follow in hex
};
struct OliPictureInfo {
    char name[20];
    int a, b;
    int c;
    double r1, r2;
};
int Oli_Write_Picture(FILE *stream, double x, double y, const char *path,
                      const OliPictureOptions *options);
int Oli_Write_Picture_Info(FILE *file, const OliPictureInfo *info);
int Oli_Read_Picture_Info(FILE *file, OliPictureInfo *info);
int Oli_Query_Picture_Info(const char *picture_path, OliPictureInfo *info);

// ---- helpers shared by the text writers ------------------------------------------------------

// printf into a text of any length.
std::string Oli_Vformat(const char *format, va_list args);

// A text used as a format without arguments: "%%" becomes "%", every other "%" stays as it is.
std::string Oli_Literal_Format(const char *text);

// Writes preformatted bytes into the print-list stream through the host's stdio table, so that the
// host's own records and ours share one runtime and one order. -1 on a failed write.
int Oli_Put(FILE *stream, const char *text);
int Oli_Put_Format(FILE *stream, const char *format, ...) OLI_PRINTF_LIKE(2, 3);

// For tests: the writer's state code (0 not set up, 1 no block, 2 line start, 3 line begun), and a
// return to the state of a fresh run.
int Oli_Para_State_Code();
void Oli_Reset_Writer_For_Tests();
