// The files a run keeps beside the position, finishes or leaves alone (run_files.cpp): the kept
// copies of the print list and the plot file, the save's mark, the import log's working copy, the
// journal of a cut commit and the temporaries of a killed writer.
#pragma once

// The whole path of a position file for a diagnostic line (absolute where it can be), in a static
// buffer rewritten by every call.
const char *Run_File_Shown(const char *suffix);

// A print list and plot file cut apart by a kill put back together (the journals of their joint
// commit settled), first thing under the lock. What could not be finished is named (the text),
// else null; journals that are none of the program's are said and left.
const char *Run_Mend_List_And_Plot_File(void);
// What could not be mended, in one line on standard output.
void Run_Tell_Unmended(const char *problem);
// What a killed run of the position left behind, put back or removed; true when a save was cut
// (its mark stands).
bool Run_Remove_Leftovers(void);
// The print list and the plot file kept as they are at the start of a window run.
void Run_Keep_Print_List(void);
// The kept print list and plot file put back (a discarded run).
void Run_Restore_Kept_Files(void);
// The kept copies removed (every end of a run). Allocates nothing where the names stand as given.
void Run_Remove_Kept_Copies(void);
// The working copy of the import log of a window run; a log that is no file is said and left.
void Run_Begin_Import_Log(void);
// The notes of a window run for the files left alone since the last ones.
void Run_Show_Left_Alone(void);

// The steps of a save, marked beside the position ("_NN.SAV") so that a save cut between the input
// and its print list (a kill, a signal, a full disk, memory gone) is known to the next run of the
// position. One function a step:
// - Save_Mark_Begin, before the input is written: 0, or 1 when no mark can stand (something the
//   program did not make under its name, or a mark that cannot be made): the save must not begin,
//   and Run_Tell_Save_Refused says why, in a line on standard output and a note;
// - Save_Mark_Input_Written, as soon as the input is: from then on the mark says what is true;
// - Save_Mark_Undone, when the input was not written after all: a mark this save made goes, that of
//   an earlier cut save stays;
// - Save_Mark_Done, once the print list of the saved input is written: the copies kept for a
//   discard go first, then the mark (this save's, or that of a cut save the run found at its start).
int Save_Mark_Begin(void);
void Save_Mark_Input_Written(void);
void Save_Mark_Undone(void);
void Save_Mark_Done(void);
void Run_Tell_Save_Refused(void);
// At every end of a run: the mark of a save of this run that ended before its input was written
// goes (the mark stands only beside a saved input). Allocates nothing where the name stands as
// given.
void Run_Settle_Save_Mark(void);
