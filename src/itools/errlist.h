// Error list, message boxes and print-list signs: fixed boxes for read, write and data errors, an
// error list collected as a print-list table beside the position, the contents entry that opens a
// position's print list, the comparison signs of check lines, and a stripper of print-list markup.
#pragma once

#include <cstdio>

// A host message box with the text as its one line.
void Show_Message(const char *text);
int Show_Read_Error();   // "Lesefehler !!!", 101
int Show_Write_Error();  // "Schreibfehler !!!", 102
int Show_Data_Error();   // "Datenfehler !!!", 103

// The print-list library's table colours, set once per run.
void Init_Table_Colours();

// The error list: a print-list table file beside the position (base path + suffix).
FILE *Open_Error_List(const char *suffix);
int Error_List_Line(FILE *stream, int result, const char *text);  // returns result unchanged
void Show_Error_List(FILE *stream);
int Copy_Error_List(FILE *target, FILE *list);      // 0 copied, 1 a stream missing
int Write_Proof_Failed(FILE *target, FILE *list);   // 0 written, 1 no target

// The position's print list opened for writing with its contents entry; null when it cannot be.
FILE *Open_Contents_Print_List(const char *number, const char *title, int no_newpage);

// Signs of a check line: "<", ">", or the font's less-or-equal (0xF3) / greater-or-equal (0xF2)
// when the two values are equal (also when they do not compare).
const char *Oli_Sign_Le(float a, float b);
const char *Oli_Sign_Ge(float a, float b);

// In place: with strip, leaves out the markup (0xCE with its character, 0xCE{...} groups); with
// convert, turns code page 850 into code page 1252.
void Oli_Strip_Markup(char *text, int strip, int convert);

// The sheet description of the error-list table viewer (for tests): 13 words.
const int *Error_List_Sheet();
