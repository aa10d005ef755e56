// Environment tools: the programs of the desktop environment in the "EXEC" folder that the screen
// kit starts and waits for (section-force selection, component selection, plan editing), the image
// viewer, and the archive extractor 7za that unpacks a component's export into "TEMP".
#pragma once

#include <cstdio>

// The component chosen with the component-selection tool. One static instance, overwritten by
// every Select_Component; texts are cut to their fields, and cut says which were (COMPONENT_CUT_*).
// A path that does not fit its field is never cut: the component is refused.
struct ComponentRecord {
    int first;          // the tool's two numbers
    int second;
    int archive_flag;   // non-zero: the export lies in the archive at archive_path
    char name[40];
    char text2[40];
    char last_action[40];
    char path[260];     // the export file is this path followed by ".EX2"
    char text5[40];
    char text6[40];
    char archive_path[260];
    int cut;            // COMPONENT_CUT_* of the texts that were longer than their fields
};

enum {
    ENV_TOOL_TEXT_MAX = 255,      // the most bytes a «» text of a result file may hold
    // Texts of the component record that were cut to their fields.
    COMPONENT_CUT_NAME = 1,
    COMPONENT_CUT_LAST_ACTION = 2,
    COMPONENT_CUT_OTHER = 4,
    // Archive extraction results.
    EXTRACT_OK = 0,
    EXTRACT_ARCHIVE_UNREADABLE = 1,
    EXTRACT_TARGET_NOT_WRITABLE = 2,
    EXTRACT_NO_EXEC = 3,
    EXTRACT_NO_TEMP = 4,
    EXTRACT_FAILED = 5            // the extractor reported failure or left no member behind
};

// Starts the component-selection tool with mode as its argument, waits until its window has gone
// and reads its result "KVOSelct.tmp" in "TEMP" (then removed). The record, or null when the
// tool's window was already open, "EXEC" or "TEMP" is not set, the tool did not start, or it left
// no result; also when its component path or archive path is longer than the field that passes it
// on (a cut path would name another file): a note says so.
ComponentRecord *Select_Component(int mode);

// Plan editing of a plot file in the plot viewer (extra: one more argument or null). 1 once the
// viewer has closed; 0 when its window was already open, "EXEC" is not set or it did not start.
int Run_Plan_Editor(const char *plot_file, const char *extra);
int Edit_Plan(const char *plot_file);

// Starts the image viewer "BILVOR.EXE" with the argument, or brings the one started before
// forward while it still runs. A missing program or "EXEC" is reported in a message box.
void Start_Image_Viewer(const char *argument);

// Extracts member from archive into target_dir with "EXEC"/7za, started with an argument vector
// (never through a shell); its output goes to "7zprot.txt" in "TEMP". A file of the member's name
// in target_dir is removed first, so that a failed extraction never leaves an old one to be used.
// EXTRACT_* result.
int Extract_From_Archive(const char *archive, const char *member, const char *target_dir);

// Section-force selection: 1 when "EXEC" is set and "EXEC"/DarUzuve.exe may be executed.
int DarUzuve_Available(void);
// Starts the section-force selection tool with the export file and a, b, c, d (and, for n > 0, n
// and n extra texts; for n < 0 n alone) and waits until its window has gone. 1 after the wait;
// 0 when its window was already open, "EXEC" is not set or the tool did not start.
int Run_DarUzuve(const char *export_file, int a, int b, int c, int d, int n, const char *const *extra);

// A «» text of a tool's result file after blanks, tabs and line ends: 1 read (at most
// ENV_TOOL_TEXT_MAX bytes, cut further to size; the stream stands after the closing », so a long
// text never spills into the next field), 0 when the next byte is another one (consumed, field
// unchanged), -1 at the end of the file. With cut, *cut becomes true when the text was longer than
// the field (or than ENV_TOOL_TEXT_MAX) and was cut.
int Read_Tool_Text(FILE *stream, char *field, int size, bool *cut = nullptr);

// For tests: forgets the image viewer started before.
void Env_Tools_Reset(void);
