// Log of the section-force imports beside the position ("_NN.EXP"): which component exported the
// forces, its last action, the check point and the time of each import.
#pragma once

#include <cstdio>

// With remove non-zero the log is deleted and null answered; otherwise it is opened for reading
// (read non-zero) or appending; null when it cannot be opened.
FILE *Open_Import_Info_File(int remove, int read);
// Reads of up to 199 characters (a longer line counts more than once); 0 without a log.
int Count_Import_Info_Lines(void);
// Draw callback of the inquiry dialog that shows the log: its title, then every read of the log
// from (x, *y) downwards, 18 pixels apart; *y is handed back below it. Without a log nothing is
// drawn. data is not used.
int Draw_Import_Info(int area, int x, int *y, void *data);
