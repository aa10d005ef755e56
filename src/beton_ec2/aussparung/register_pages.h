// Register pages of the main sheet and the sheet's edit variables: the three pages that the main
// sheet builds into its page area (materials, section, opening and results; method and load
// combinations; chosen reinforcement), the rules that make their items editable, and the few
// inputs that the pages show in another form than the model keeps them (a switch for the design
// code, a percentage for the shear share, counts as numbers).
#pragma once

#include <cstdint>

struct OpeningModel;
struct SafetyFactorSet;

// Sheet values that are not bound to the model directly.
struct SheetEditVariables {
    int bridge_design;       // 1: design code 21, 0: design code 4
    int method;              // METHOD_*
    int shear_split_given;   // 1: the shear share is given as a percentage
    double shear_percent;    // share of V in the compression chord [%]
    double stirrups[2];      // [chord] beam: legs; slab: stirrup spacing across [cm]
    double hanger_legs[2];   // [side] beam: legs; slab: the slab value shown as s [cm]
    double hanger_count[2];  // [side] number of hanger bars
    int loaded;              // 1 while the variables hold the sheet's values
    int shear_split_taken;   // 1 once the split switch was taken from the model in this run
};
SheetEditVariables *Sheet_Edit_Variables(void);
// Back to the start of a run (tests).
void Reset_Sheet_Edit_Variables(void);

// Largest count a sheet field stores (legs, hanger counts, bars of a layer): a typed number is
// clamped to 0..this before it becomes an int.
inline constexpr int SHEET_COUNT_MAX = 9999;
// A count typed as a number: clamped, then v + 0.1 truncated (1.95 gives 2, 1.85 gives 1).
int Sheet_Count(double value);

// Fills the edit variables from the model unless they are loaded already.
void Load_Edit_Variables(OpeningModel *model);
// When loaded: writes the variables back with their conversions and rules, commits the load
// table and the layer tables into the model and checks the model silently.
void Store_Edit_Variables(OpeningModel *model);

// Change callback of a percentage field: below 0 becomes 0, above 100 becomes 100.
double *Clamp_Percent(double *value);

// The pages; x, y the top left of the page in the area's content, right its right edge. Each
// begins with Reset_Field_States. Page 1 answers what its results band answers (1 when it showed
// results); the others 0.
int Register_Page_1(OpeningModel *model, int area, int x, int y, int right);
int Register_Page_2(OpeningModel *model, int area, int x, int y, int right);
int Register_Page_3(OpeningModel *model, int area, int x, int y, int right);

// Parts of register 1; each returns the y below what it added.
int Sheet_Material_Column(OpeningModel *model, int area, int x, int y, int row, int group,
                          int width);
int Sheet_Geometry_Column(OpeningModel *model, int area, int x, int y, int row, int group);
int Sheet_Results_Column(OpeningModel *model, int area, int x, int y, int row, int group,
                         int width);

// Register 2: the design parameters and the load table.
int Sheet_Method_Loads(OpeningModel *model, int area, int x, int y, int row, int group, int width);
// Register 3: the chosen reinforcement with its layer tables.
int Sheet_Reinforcement(OpeningModel *model, int area, int x, int y, int row, int group,
                        int width);

// Shared helpers of the pages.
// The next entry of the field-activity table (999 wraps to 0), set to value.
int *Next_Field_State(int value);
// A label with an index: the letter in the normal font, the index in the small font 2 px lower.
// Answers the x after the index.
int Add_Indexed_Label(int area, int x, int y, const char *letter, const char *index, int colour);
// Editable rows of the partial safety factors in a page area: one 22-pixel line per limit state (flags
// SF_PRINT_*, 0 selects all) with the concrete and steel fields side by side, or one line per
// material in the two-line layout. The fields are editable only when editable is non-zero and the
// set holds user values; y advances below the rows, and the next entry of the field-activity
// table is left at the rows' own switch (active when editable).
void Add_Safety_Factor_Rows(SafetyFactorSet *set, int area, int x, int *y, int editable, int width,
                            int flags, int two_lines);

// Export and import requests of register 1's buttons, carried out by the main sheet.
int *Export_Request(void);
int *Import_Request(void);
