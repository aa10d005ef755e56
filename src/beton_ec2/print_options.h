// Print options of a concrete design position: which sections the print list holds (input
// protocol, drawing, annex values, standards), how results are printed, the drawing scale and the
// engineer's preliminary remark; their defaults, copy, the sub-record of the input file and the
// remark editing.
#pragma once

#include <cstdio>

#include "printlist/remarks.h"

// Results modes of the print list.
enum {
    PRINT_RESULTS_MINIMAL = 0,
    PRINT_RESULTS_STANDARD = 1,
    PRINT_RESULTS_DETAILED = 2,      // "ausführlich"
    PRINT_RESULTS_TABLE = 3,         // "tabellarisch"
    PRINT_RESULTS_GOVERNING = 4,     // the governing combination in detail
    PRINT_RESULTS_ONE_COMBINATION = 5,  // "Lastkombination detailliert: Nr."
};


struct PrintOptions {
    int drawing;                  // "Grafik": section drawing; also 16 cm instead of 6 cm reserved
    int additional_information;   // "zusätzliche Informationen": gross centroid and area
    int material_safety_factors;  // "Materialsicherheitsbeiwerte": stored, not consulted
    int input_parameters;         // "Eingabeparameter": the input protocol
    int annex_parameters;         // "Parameter des nationalen Anhangs" at the end of the list
    int regulations;              // "Vorschriften": standards and literature at the end
    int switch_a;                 // stored and read back only
    int intermediate_results;     // "Zwischenergebnisse"
    int explanatory_sketches;     // "Erläuterungsskizzen": symbol drawings beside tables
    int results_mode;             // PRINT_RESULTS_*
    int detailed_combination;     // tabular mode: 0 none, 1 the governing one, -n combination n
    int no_section_numbering;     // "Abschnittsnummerierung unterdrücken"
    int switch_b;                 // stored and read back only
    double drawing_scale;         // "im Maßstab  1 :" of the section drawing; 0 = automatic
    char *remark;                 // owned; lines separated by "\n"; null for none
};

// The largest drawing scale ("1 : 10000", a site plan's): the reader refuses a file with a scale
// outside 0 to this, the print options a scale typed beyond.
inline constexpr double PRINT_DRAWING_SCALE_MAX = 10000.0;

// Defaults (the remark is freed). Nothing for null.
void Init_Print_Options(PrintOptions *options);
// target := source with its own copy of a non-empty remark (target's remark freed first).
void Copy_Print_Options(const PrintOptions *source, PrintOptions *target);
// Releases the remark (the options stay otherwise as they are).
void Free_Print_Options(PrintOptions *options);

// Sub-record of the input file. Write: 0 written, 1 write error or null argument. Read: 0 read,
// 1 refused sub-version, a missing token, a detailed combination outside -10000 to 1, or a remark
// cut short by the end of the file.
int Write_Print_Options(FILE *stream, PrintOptions *options);
int Read_Print_Options(FILE *stream, PrintOptions *options);

// The modal dialog "Ausdrucksteuerung": the options are changed in place (OK and break alike keep
// what was changed on the page). Answers 0.
int Print_Options_Dialog(PrintOptions *options);
// Builds the dialog's page into a view area (content pixels; the area's own slot number).
void Print_Option_Page(PrintOptions *options, int area);

// The remark editing behind the button "Vorbemerkungen" of the print-option page. In every call
// the remark is re-wrapped (Wrap_Remark_Lines) and its line count kept for the page
// (Remark_Line_Count). 1 when the remark was edited and the page must be rebuilt, else 0.
int Edit_Preliminary_Remarks(PrintOptions *options);
int Remark_Line_Count(void);

// With a non-empty text: "Vorbemerkungen" in bold, the text as a wrapped user comment and 0.3 cm
// of space. Nothing without stream or text.
void Print_Preliminary_Remarks(FILE *stream, const char *text);
