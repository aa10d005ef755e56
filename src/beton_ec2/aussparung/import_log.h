// Log of the section-force imports beside the position ("_NN.EXP"): which component exported the
// forces, its last action, the check point and the time of each import.
#pragma once

#include <cstdio>

// The log's two files beside the position: "_NN.EXP", the log, and "_NN_TMP.EXP", the working copy
// a window run appends to until its input is saved (each in a static buffer of its own).
const char *Import_Log_Suffix(void);
const char *Import_Log_Copy_Suffix(void);

// With remove non-zero the log is deleted and null answered; otherwise it is opened for reading
// (read non-zero) or appending; null when it cannot be opened. Between Import_Log_Begin and the
// commit or discard, "the log" is the run's working copy.
FILE *Open_Import_Info_File(int remove, int read);
// Reads of up to 199 characters (a longer line counts more than once); 0 without a log.
int Count_Import_Info_Lines(void);
// Draw callback of the inquiry dialog that shows the log: its title, then every read of the log
// from (x, *y) downwards, 18 pixels apart; *y is handed back below it. Without a log nothing is
// drawn. data is not used.
int Draw_Import_Info(int area, int x, int *y, void *data);

// An interactive run works on a copy of the log from its start: imports append to the copy,
// emptying the table removes it, and the log itself stays as it was until the input is saved.
// Begin makes the copy (none without a log); 1 when a log could not be copied (or something else
// than a copy of the program stands under the copy's name, which stays), and then the run works on
// the log itself; 2 when something else than a file of one name stands under the log's name (a
// link, a folder, a FIFO, a second name of a file elsewhere): the run then neither copies it nor
// appends to it nor removes it, and its imports are not recorded (Import_Log_Left_Alone says why,
// in words, until the next Begin). The run appends only to the very file it found or made.
int Import_Log_Begin(void);
const char *Import_Log_Left_Alone(void);
// The input was saved: the working copy becomes the log (no copy: the log is removed). 0 done,
// 1 when the log could not be replaced or removed.
int Import_Log_Commit(void);
// The run ends without saving (or after the commit): the working copy goes; the log stays.
void Import_Log_Discard(void);
