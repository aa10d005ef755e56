// Load table of register 2: the design section forces N, M, V at the middle of the opening, one
// row per load combination, shown in the units the engineer chooses and kept in the model in N
// and Nmm. The rows live in a row table of the screen kit between two page builds: every build
// first commits the rows into the model, then builds the table anew from it.
#pragma once

#include "beton_ec2/aussparung/load_combinations.h"

struct OpeningModel;

// One row: the combination in the display units, its utilisation and the governing mark.
struct LoadTableRow {
    LoadCombination lc;   // name padded with blanks to 40 characters
    double utilisation;   // [%]; -1 without result; 0 without valid results
    int governing;        // 1 on the governing combination's row
};

// Display factors from the stored units (N, Nmm) for a unit choice.
void Load_Unit_Factors(int units, double *force, double *moment);

// Adds the pictures, commits and rebuilds the table; answers the y below it.
int Draw_Load_Page(OpeningModel *model, int area, int x, int y);
// Defines the row table at the place and fills it from the model (null: empty); the handle.
int Build_Load_Table(int area, int y, int x1, int x2, int row_height, OpeningModel *model);
int Draw_Load_Row(int mode, int area, int x, int y, void *row);
// Replaces the model's combinations by the rows (at least one combination).
void Commit_Load_Table(int *count, LoadCombination **combinations);
// Commits the table into the model and frees it; nothing without model or table.
void Store_Load_Table(OpeningModel *model);
// Answer of the table editors when the event was a mouse move that the page's hover wait took
// (no press followed): nothing changed, the pass ends.
inline constexpr int TABLES_HOVERED = 3;

// Pending request first (import, emptying: -1; emptying that the person declined when asked:
// TABLES_HOVERED), else the row table's answer (0, 1, 2), or TABLES_HOVERED.
int Edit_Load_Table(void);

// The page's request switches (sprite and action buttons store 1 into them).
struct LoadTableRequests {
    int import_component;
    int import_textfile;
    int empty_table;
    int show_governing;
};
LoadTableRequests *Load_Table_Requests(void);
// Whether the environment's section-force selection tool is present (asked once per run).
int Load_Table_Tool_Present(void);
// The table handle, -1 when there is none.
int Load_Table_Handle(void);
// The imports behind the two import buttons: each carries out its request and answers -1.
int Import_Loads_From_Component(void);
int Import_Loads_From_Textfile(void);
// Back to the start of a run (tests).
void Reset_Load_Table(void);
