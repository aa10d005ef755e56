// Imports of section forces into the load table: from another component of the project through the
// environment's section-force selection tool (confirmed, logged, rounded to 0.01 kN/kNm and named
// "Import Lk %d"), or from a text file with a "#S" block (taken as it stands, in the table's
// units). The imports answer rows in the table's display units; where they go in the table is
// Place_Imported_Loads' rule, carried out by the load table.
#pragma once

#include <array>
#include <vector>

#include "beton_ec2/aussparung/load_combinations.h"

// Data of the two confirmation dialogs: kind (1), values per combination (3), the most
// combinations (10000).
struct LoadImportInfo {
    int kind;
    int values;
    int max_rows;
};

// One imported combination: name padded with blanks to 40 characters, forces in display units.
struct ImportedLoad {
    char name[LC_NAME_CHARS + 1];
    double N, M, V;
};

// The largest force (kN) or moment (kNm) the load table takes, imported or typed. No member of a
// building or a bridge comes within orders of magnitude of it; a value beyond it is a damaged file,
// a unit mix-up or an overflow (1e39, 0x1p200, or a set of the tool whose float overflowed to inf),
// and would be saved as a number no reader of the input expects.
constexpr double LOAD_LARGEST_FORCE = 1e8;

enum {
    // Values a set of the section-force tool must hold: N, V and M are values 1, 3 and 5 (counted
    // from one) of a set N, V_y, V_z, M_x, M_y, M_z.
    LOAD_IMPORT_MIN_VALUES = 5,
};

// Import from a component for a table in unit_choice (LC_UNITS_*), once the user has confirmed it
// (Inquiry_Dialog(1, 330, 140, …, Draw_Component_Import_Info)): the component (the last one is
// offered again), the tool, the import log. The rows; none when broken off, when nothing came, or
// when the tool's sets hold fewer values than are read (the user is told). A set whose N, V or M is
// not a number or lies beyond 10^8 kN or kNm is left out with a note naming its number; a name or
// last action of the component cut to its field is said.
std::vector<ImportedLoad> Component_Import_Rows(int unit_choice);
// Import from a text file for a table in unit_choice, once confirmed (Inquiry_Dialog(1, 390, 230,
// …, Draw_Textfile_Import_Info)): the file dialog, the "#S" block with three values and a name per
// row, at most LC_MAX_COMBINATIONS rows (more: the user is told). Nothing read gives the note
// "Es wurden keine Schnittgrößenkombinationen eingelesen." and no rows. A token that is no number
// as a whole ("95.0kNm") ends the reading, and the note names its line and the token. A row whose
// values are not numbers or lie beyond 10^8 kN or kNm is left out, a name beyond 40 characters cut;
// one note names the lines of both, and the lines whose values were read with thousands separators
// ("1,234.5" = 1234.5, Keyword_Number's rule).
std::vector<ImportedLoad> Textfile_Import_Rows(int unit_choice);

// Whether a row's forces (display units) all lie within 0.01 of zero: the row holds no load.
bool Load_Forces_Empty(const std::array<double, 3> &forces);

// Where the imported sets go in a table whose rows hold the forces rows[i][0..2] (N, M, V): walking
// from the first row, a set replaces the current row when all its forces lie within 0.01 of zero
// (and the walk moves on), else it is appended; once the walk is past the last row or has met a
// row with a force, every further set is appended. target[k] is the row set k replaces, or -1.
std::vector<int> Place_Imported_Loads(const std::vector<std::array<double, 3>> &rows, int sets);

// Draw callbacks of the confirmation dialogs (info: LoadImportInfo).
int Draw_Component_Import_Info(int area, int x, int *y, void *info);
int Draw_Textfile_Import_Info(int area, int x, int *y, void *info);
