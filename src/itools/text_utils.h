// Text and stream utilities of the screen kit: keyword search in a text file, «» fields, trimming
// and padding copies, blank/question-mark swap, German letters between code page 850, the
// Windows code page and HTML entities, the check of a typed file name, apostrophe replacement.
// The copying functions return their own static 512-byte buffer, overwritten by their next call.
#pragma once

#include <cstdio>

enum { TEXT_UTIL_BUFFER_SIZE = 512, QUOTED_FIELD_SIZE = 256 };

// Rewinds; 1 when a line begins with key (the stream then stands after it; *value gets a "%d"
// right after the key when one reads), 0 at the end of the file.
int Find_Keyword_in_File(const char *key, FILE *stream, int *value);
int Read_Quoted_Field(FILE *stream, char *buffer);   // buffer of 256; length, -1 when no «
int Skip_Blank_Chars(FILE *stream);
char *Read_Text_Line(char *buffer, int size, FILE *stream);  // null when nothing read
char *Trim_Blanks_Copy(const char *text);
int Text_Length_Trimmed(const char *text);
char *Pad_Text_Copy(const char *text, int n);
int Blank_To_Question(char *text);
int Question_To_Blank(char *text);
char *Latin1_To_CP850(const char *text);
char *CP850_To_Latin1(const char *text);
char *CP850_To_HTML(const char *text);
int Check_File_Name(const char *name, int message_flag);   // 1 acceptable, 0 not
char *Replace_Apostrophes(const char *text);
// A number written in text that shows no digit but 0 keeps no minus sign ("  -0.0" becomes
// "   0.0", "-0" becomes "0"): a value that rounds to zero has no sign to show. A sign after a
// blank becomes a blank (the width of a right-aligned field stays), another is taken out; a minus
// after a digit, a letter or a point ("1e-00") is left alone.
void Drop_Sign_Of_Zero(char *text);
