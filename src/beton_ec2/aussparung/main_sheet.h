// Main property sheet of the interactive run: one full-screen sheet with three registers, the
// button bar and one scrollable page area, and the loop that keeps page, model and (with the online
// calculation) the results in step until the engineer ends the run and saves or discards.
#pragma once

struct OpeningModel;

// The interactive run: 1 when it ended with the input saved, 0 when discarded.
int Main_Property_Sheet(void);

// Whether the results of the model belong to its current input (the online calculation ran after
// the last change); pages read it, changes clear it.
int Online_Results_Valid(void);
void Invalidate_Online_Results(void);
// Whether the pages show the results as numbers: the online calculation is on, its results are
// valid, and the model passed its check (a refused input has no results, only its error).
int Online_Results_Shown(const OpeningModel *m);

// The register shown (1..3).
int Current_Register(void);

// Draw callback of the inquiry before printing more than 20 combinations.
int Draw_Many_Collectives_Hint(int area, int x, int *y, void *data);

// Print list of the governing combination only, shown at once (the load table's row button);
// Preview_LC the same for combination n (1-based).
void Preview_Governing_LC(void);
void Preview_LC(int n);

// The more-than-20-combinations question of a preview or print: 1 go on, 0 broken off. Asks
// only once per run and only for the results modes that print every combination.
int Ask_Many_Combinations(OpeningModel *model);

// The parts of the loop, for the benchmark and tests: the sheet with its registers, bar and page
// area, and the position loaded; one pass up to the wait (the silent design when the results are
// stale, the bar, the current page built and shown; 0 when an export or import of the input was
// carried out and the page must be built again); the handling of a change on the page (results
// stale, the page's items dropped before the tables are committed, the model checked); the end.
// Set-up answers 0 when the input or its annex set cannot be read (the run must end, the sheet is
// closed again), else 1.
int Main_Sheet_Set_Up(void);
int Main_Sheet_Show_Page(OpeningModel *model);
void Main_Sheet_Page_Changed(OpeningModel *model);
void Main_Sheet_Close(void);
// Saving at the end of the run: the input through the safe writer (temporary file, then rename),
// then the run's import log, then the print list. 1 when the input is on disk (a list that could
// not be written is said in a box); 0 after the writer's note, or the note that the save's mark
// cannot stand beside the position, input, log and list untouched (the run then stays in the
// editor).
int Main_Sheet_Save(OpeningModel *model);
// The page area of the sheet (-1 before the set-up).
int Main_Sheet_Area(void);
void Set_Current_Register(int reg);

// Back to the start of a run (tests).
void Reset_Main_Sheet(void);
