// Number and token reading of the annex files: the bodies are whitespace-separated numbers, and a
// file from outside may hold anything. Every read here is bounded and reports failure instead of
// leaving a value half-read, so a record reader can stop at the first token that is not a number.
#pragma once

#include <cstddef>
#include <cstdio>

// Skips white space (blanks, tabs, line ends) and reads one token; at most size - 1 bytes are kept,
// the rest of an over-long token is consumed. 1 read, 0 end of file.
int NAD_Scan_Token(FILE *file, char *out, std::size_t size);
// One token that is a whole decimal integer within the range of int. 1 read, 0 not.
int NAD_Scan_Int(FILE *file, int *value);
// One token that is a whole finite decimal number. 1 read, 0 not.
int NAD_Scan_Double(FILE *file, double *value);
// Converts a kept token as the double scan would; 1 converted, 0 not.
int NAD_Parse_Double(const char *token, double *value);
int NAD_Parse_Int(const char *token, int *value);

// Reads several values in a row; stops at the first failure. 1 all read, 0 not.
int NAD_Scan_Doubles(FILE *file, double *values, int count);

// Reads one line (up to size - 1 bytes kept, the rest of the line consumed), without its line end
// ("\n" or "\r\n"). 1 read, 0 end of file.
int NAD_Read_Line(FILE *file, char *out, std::size_t size);

// Bounded copy that always terminates the destination.
void NAD_Copy_Text(char *dst, std::size_t size, const char *src);
