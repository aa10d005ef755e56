// File utilities of the library code: a text replaced in every line of a text file, and the
// once-per-run test whether the sibling cross-section program is installed.
#pragma once

// Replaces every occurrence of pattern by replacement, line by line (a line is read in pieces of
// at most 1023 characters, so a pattern split between two pieces is not found). The new text goes
// to path + ".tmp", which then replaces the file. The number of replacements, or -1 when an
// argument is null, the pattern is empty, a file cannot be opened, written or replaced, or a
// piece would grow beyond 4095 characters; on -1 the file at path is as it was.
int Replace_In_Text_File(const char *path, const char *pattern, const char *replacement);
// 1 when EXEC\ZQ-VOLN\Q.exe exists; the first answer of the run is kept.
int Section_Program_Present(void);
// Tests only: forget the kept answer, so that the next call looks for the program again.
void Section_Program_Reset_For_Tests(void);
