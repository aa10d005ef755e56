// Print options of the steel design programs ("Ausdrucksteuerung"): which sections their print
// lists hold, how results are printed, the drawing scale, the tolerance of the final result and the
// engineer's preliminary remark; defaults by host application, copy, file form and the sheet.
#pragma once

#include <cstdio>

struct SteelPrintOptions {
    int drawing;                  // "Grafik"
    int additional_information;   // "zusätzliche Informationen"
    int material_safety_factors;  // "Materialsicherheitsbeiwerte"
    int input_parameters;         // "Eingabeparameter"
    int annex_parameters;         // "Parameter des nationalen Anhangs"
    int rules;                    // "Vorschriften"
    int design_values;            // "Bemessungsgrößen" / optimised table, by application
    int intermediate_results;     // "Zwischenergebnisse"
    int explanatory_sketches;     // "Erläuterungsskizzen"
    int results_mode;             // 0 minimal, 1 standard, 2 ausführlich, 3 tabellarisch, 4 governing
    int detail;                   // tabular mode: 0 none, 1 the governing combination, -n combination n
    int no_section_numbering;     // "Abschnittsnummerierung unterdrücken"
    // Not on the sheet: set by default for the programs 157 and 170 with their tabular results;
    // this module only keeps it and stores it in the file.
    int tabular_switch;
    double drawing_scale;         // 1 : x; 0 = automatic
    double tolerance;             // of the final result, percent, 0 to 10
    char *remark;                 // owned, lines separated by "\n"; null for none
};

// Defaults by the host's application number (the remark is freed).
void Steel_Print_Options_Defaults(SteelPrintOptions *options);
// Defaults into target, then every field of source with a private copy of a non-empty remark.
void Steel_Print_Options_Copy(const SteelPrintOptions *source, SteelPrintOptions *target);
// 0 written; 1 for a missing argument or a failed write.
int Write_Steel_Print_Options(FILE *file, SteelPrintOptions *options);
// 0 read; 1 for a refused version, a missing field or a remark cut short by the end of the file
// (the fields read so far stay, the others keep what they had).
int Read_Steel_Print_Options(FILE *file, SteelPrintOptions *options);

// The modal sheet; the options are changed in place (OK and break alike keep the changes).
void Steel_Print_Options_Sheet(SteelPrintOptions *options);
// The sheet's page in a view area, and its remark editing (1 when the comment editor ran; the
// remark is re-wrapped and its lines counted in every call).
void Steel_Print_Options_Page(SteelPrintOptions *options, int area);
int Steel_Print_Options_Remarks(SteelPrintOptions *options);
// Line count of the remark after the last wrap, as the page shows it.
int Steel_Print_Options_Remark_Lines(void);
// Change callback of the tolerance field: the value is kept within 0 to 10 percent.
void Check_Tolerance_Range(double *value);
