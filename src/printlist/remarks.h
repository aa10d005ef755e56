// Preliminary remarks ("Vorbemerkungen") of a calculation: the engineer's remark text at the head
// of the print list, under its bold heading; and the handling of the remark text that every
// print-options record shares (its line wrapping and its counted form in a record file).
#pragma once

#include <cstdio>

// "Vorbemerkungen" in bold, the remark as a wrapped user comment, then 0.3 cm of space. Nothing
// without a stream or for an absent or empty text.
void Oli_Preliminary_Remarks(FILE *stream, const char *text);

// Lines of a remark are broken at a blank within their first 110 characters.
inline constexpr int REMARK_LINE_WIDTH = 110;
// A remark of at most this many characters counts as none.
inline constexpr int REMARK_MIN_LENGTH = 4;

// Breaks every remark line longer than REMARK_LINE_WIDTH at its last blank within that width (the
// blank becomes a line end) and goes on with the rest of the line; a line without such a blank,
// and the last line, stay. Answers the number of line ends. Null or empty: 0.
int Wrap_Remark_Lines(char *text);

// Writes the counted remark of a record file: " %d" with its length (0 for none), then the text
// as one token with its blanks as "~" (the text in memory is given its blanks back at once), and
// the line end. 0 written, 1 on a failed write.
int Write_Remark_Text(FILE *stream, char *text);

// Reads the counted remark of a record file, after its length was read: the single separator,
// then exactly length characters (a "\r\n" of a Windows file counts as one line end), with every
// "~" turned back into a blank. The characters are collected as they arrive, so a damaged length
// never asks for more memory than the file holds. Answers 0 with *text a new text of the tracked
// allocation layer (null for a length below 1), 1 when the file ends first, 2 when no memory was
// left for the text (the caller's fatal path).
int Read_Remark_Text(FILE *stream, int length, char **text);
