// Files of the position: the base path stem, the file id's suffix and the names composed from them,
// the position description (number and title), temporary names and a small table of temporary
// files.
// All files of one position (input file, print list, import log, ...) lie beside one path stem,
// set once per run from the component identifier.
#pragma once

#include <cstdio>

enum {
    POSITION_PATH_SIZE = 261,       // a composed name holds at most 260 characters
    POSITION_NUMBER_SIZE = 7,       // position number: at most 6 characters
    POSITION_TITLE_SIZE = 51,       // position title: at most 50 characters
    TEMP_FILE_SLOTS = 5,
};

// Number and title of the position as the environment's description file gives them; the window
// title, the print-list heading and the plot show them.
struct PositionTitle {
    char number[POSITION_NUMBER_SIZE];
    char title[POSITION_TITLE_SIZE];
};

// Keeps the first 260 characters of path (null: empty) and derives the directory: up to the last
// "\" (which goes), else up to and including the last ":", else the current working directory.
const char *Set_Position_Base_Path(const char *path);
const char *Get_Position_Base_Path(void);
const char *Get_Position_Directory(void);

// "_%02d" of the run's file id (Position_Context), the stem of every suffix of the position's
// files ("_01.INP", "_01.EXP", "_01.SAV", ...), in one static buffer rewritten by every call.
const char *Position_Suffix(void);
// base path + suffix (null suffix = empty) into out of size bytes. Null when out is null or the
// name does not fit; out then holds the first size-1 characters.
char *Compose_Position_Path(char *out, const char *suffix, unsigned size);
// base path + suffix in one shared 261-byte buffer (overwritten by the next call, and by
// Position_File_Exists and Remove_Position_File); null when longer than 260 characters.
const char *Position_Path(const char *suffix);
FILE *Open_Position_File(const char *suffix, const char *mode);
int Position_File_Exists(const char *suffix);          // 1 exists, 0 not (or name too long)
int Remove_Position_File(const char *suffix);          // 0 removed, 1 not
int Copy_Position_File(const char *source_suffix, const char *target_suffix, int flag);  // 1 ok
int Remove_Position_Files(const char *pattern_suffix);  // matches found; -1 pattern too long
int Rename_Position_File(const char *old_suffix, const char *new_suffix);  // 1 renamed

// Reads the description file named by the first four characters of the component identifier
// and the description suffix of PositionFileNames. Results as Read_Position_Text.
int Read_Position_Description(const char *component_id);
// Number from line 2 and title from line 3, or "number:title" on a single line.
// 0 read, 1 missing or short.
int Read_Position_Text(const char *path);
// Why the last Read_Position_Text found no text to read although something stands under the name:
// the error of its open (EACCES, EISDIR, PLAT_ENOTREG for a FIFO or a device, ...), 0 when the file
// was read or is missing.
int Position_Text_Error(void);
const PositionTitle *Get_Position_Title(void);

// A fresh temporary name in the directory of "TEMP" into out, which must hold
// POSITION_PATH_SIZE bytes; the buffer, or null when out is null or no name could be made.
char *Temp_File_Name(char *out);
FILE *Open_Temp_File(const char *mode);    // null when all 5 slots are taken or open failed
int Close_Temp_File(FILE *stream);         // 1 closed (and removed) without error, else 0
