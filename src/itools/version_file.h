// The program version file "VERSION" below the environment's program directory, and the
// version word at the end of a version text ("7/2025-b": first 7, second 2025, suffix "b").
#pragma once

enum { VERSION_TEXT_SIZE = 256, VERSION_SUFFIX_SIZE = 4 };

// Line 1 of EXEC/<dir>/VERSION (at most 255 signs, its control signs left out, a tab as a blank),
// patched by every later "<xy" (the last two characters become xy); a module buffer overwritten by
// the next call. One bounded read of the file's first 64 KiB, whatever its size: patch lines
// beyond are not read. Null without "EXEC" or file; a FIFO, a device or a folder under the name is
// no file (never waited on).
const char *Read_Version_File(const char *dir);
// Why the last Read_Version_File gave no text, in words ("nicht vorhanden", "keine gewoehnliche
// Datei", "keine Leseberechtigung", "EXEC nicht gesetzt", ...), and the file it looked for into
// path (size bytes; "EXEC/<dir>/VERSION" without EXEC); null when it read its text.
const char *Version_File_Problem(char *path, int size);
// The text that stands for the version of a module without a readable version file: the
// directory name (at most 98 characters) in upper case followed by " Version: ???"; a module
// buffer overwritten by the next call.
const char *Unknown_Version_Text(const char *dir);
// Fills the outputs that are given; defaults 0, 0, "???".
void Version_Token_Parse(const char *text, int *first, int *second, char suffix[VERSION_SUFFIX_SIZE]);
// 1 when text1 is the later version, -1 when the earlier, else the sign of the suffix comparison.
int Version_Token_Compare(const char *text1, const char *text2);
// Second number of the installed version word; the last value read when the file is missing.
int Program_Version_Number(const char *dir);
