// Register 3: the reinforcement the engineer chooses (bond conditions, covers, hanger bars, and
// per chord the bar layers of both faces as row tables, the stirrups, the axis distances they give
// and the anchorage lengths), each beside the value the design requires while the online
// calculation runs.
#pragma once

struct OpeningModel;

// One row of a layer table.
struct LayerTableRow {
    double bars;     // number of bars, as typed
    double spacing;  // slabs: bar spacing [cm]
    int size;        // bar-size index 0..11
    int active;      // activity of the bar choice (1)
};

// Commits the face's table and builds it anew from the model, draws it; y advances by 30 plus
// its height. Answers the height (rows x 22 + 15).
int Build_Layer_Table(int area, int *y, int label_x, int table_x, OpeningModel *model, int chord,
                      int face, int slab);
int Draw_Layer_Row(int mode, int area, int x, int y, void *row);
// Writes the face's rows back into the model's layers and frees the table.
void Commit_Layer_Table(OpeningModel *model, int chord, int face);
// All four faces, lower chord bottom and top, then upper chord bottom and top.
void Commit_All_Layer_Tables(OpeningModel *model);
// Offers a click to the four tables: 2 rows changed, -1 handled, 0 not in a table.
int Edit_Layer_Tables(void);
// Back to the start of a run (tests).
void Reset_Layer_Tables(void);
