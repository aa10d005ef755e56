// The opening design program's entry and its runs: the exit statuses, the program's main (the
// command line, the environment checks, the batch run "-refresh" that reads, designs and rewrites
// the print list, or the interactive run), loading the position input, writing the print list,
// the clean-ups at a discard and at every end, the environment's close request and the state of an
// interactive run that the request asks after.
#pragma once

// Exit statuses of the program.
enum {
    EXIT_USAGE = 0,        // too few or unusable arguments
    EXIT_DISCARDED = 0,    // interactive run ended without saving
    EXIT_BATCH_DONE = 1,   // every batch run, also after a read error
    EXIT_SAVED = 1,        // interactive run saved
    // An environment value or the private data path missing: nothing was run. Neither 1, which
    // the environment takes for a written list or a saved input, nor 0, which a caller takes for
    // a run that went well.
    EXIT_NO_ENVIRONMENT = 2,
};

// Results of Load_Position_Input.
enum {
    POSITION_LOADED = 0,        // read, new, missing (cleared) or reset to defaults after a note
    POSITION_READ_FAILED = 1,   // the run must end: a batch run's input cannot be read, or any
                                // run's input file or annex set is there but cannot be opened
};

// The program: command line "Bauteilkennung Icon-Id File-Id Pos-Id [-refresh]"; answers the exit
// status.
int Aussparung_Main(int argc, char **argv);

// Loads the position's input file into the model, backs up the import log and activates the
// annex set the position names. A missing file clears the model. A read error in a batch run
// writes a diagnostic line, removes the backup and answers POSITION_READ_FAILED. An input file or
// an annex set file that is there but cannot be opened or read is a read error in both modes: a
// batch run says so in a line, an interactive run in a note "Lesefehler"; POSITION_READ_FAILED.
int Load_Position_Input(void);
// Writes the whole print list of the position into "_NN.OLI" (16 cm reserved on the first page
// with the drawing, else 6 cm). A list that cannot be opened or written is named on standard
// output. 0 written, 1 not. Interactively the sheet calls it with its edit variables stored in
// the model.
int Write_Print_List(void);
// Discarding the run: the import log back to its state at start-up, temporary print lists gone.
void Cancel_Cleanup(void);
// End of every run: the import-log backup and the temporary print-list names removed.
void Exit_Cleanup(void);
// The environment asks to close the program (or the window is gone): 0x8000 when the user agrees
// (the run is discarded) or the sheet is already closed, 0 to go on editing or while a save is
// under way.
int Close_Request(void);
// Where the interactive run is, for the close request: editing (a close asks and discards), a save
// under way (finished first, so that input, import log and print list belong together), or the
// sheet closed after a save or a discard (nothing is left to discard).
enum { RUN_EDITING = 0, RUN_SAVING = 1, RUN_ENDED = 2 };
void Set_Interactive_Run_State(int state);
