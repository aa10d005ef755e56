// Stdio table handed to the host, and the small text-file routines of every reader and writer.
// Texts in guillemets are one token of a data file: « and » are the code page 850 bytes 0xAE and
// 0xAF. A null stream is accepted everywhere and means there is nothing to read or write.
// Readers accept "\r\n" line ends as well as "\n".
#pragma once

#include <cstdio>

#define ZQ_PRINTF(f, a) __attribute__((format(printf, f, a)))
#define ZQ_SCANF(f, a) __attribute__((format(scanf, f, a)))

// The system's own formatted-I/O entries of the stdio table (slots 6, 7, 17, 18), C99 conversions.
int Stdio_Fscanf(FILE *stream, const char *format, ...) ZQ_SCANF(2, 3);
int Stdio_Fprintf(FILE *stream, const char *format, ...) ZQ_PRINTF(2, 3);
int Stdio_Sscanf(const char *text, const char *format, ...) ZQ_SCANF(2, 3);
int Stdio_Sprintf(char *out, const char *format, ...) ZQ_PRINTF(2, 3);

// Hands the 18-slot table to the host (KVESetStdioFctPtr); afterwards KVE_STDIO_FCT points at it.
void Register_Stdio_Table(void);
// Register_Stdio_Table, then the host's mouse wheel on. Called once by main.
void Init_Mouse_Wheel_and_Stdio(void);

// Output.
int Fprintf_Checked(FILE *stream, const char *format, ...) ZQ_PRINTF(2, 3);  // null: 0, no effect
char *Format_Short(const char *format, ...) ZQ_PRINTF(1, 2);  // shared 100-byte buffer; "" when too long
int Write_Quoted_String(FILE *stream, const char *text);      // «text»; 0 written, 1 not
int Write_Delimited_String(FILE *stream, const char *text, char open, char close);
int Write_Quoted_Line(FILE *stream, const char *text);        // «text» and a line end

// Input.
int Skip_Blanks(FILE *stream);                          // first char after blanks/tabs/line ends
enum { QUOTED_STRING_SIZE = 100, QUOTED_TEXT_SIZE = 101 };
int Read_Quoted_String(FILE *stream, char *buffer);     // buffer of 100; length (at most 99)
int Read_Delimited_String(FILE *stream, char *buffer, int size, char open, char close);
int Read_Quoted_Text(FILE *stream, char *buffer);       // buffer of 101; 0 read, 1 not
int Find_Keyword_Line(FILE *stream, const char *key, int from_start);  // 1 found
int Skip_Line(FILE *stream);                            // last char read (line end or EOF)
int Read_Line(FILE *stream, char *buffer, int size);    // chars stored + 1; -1 bad buffer
int Read_Doubles_Line(FILE *stream, double values[], int n);  // 1 a line was read
int Read_Ints_Line(FILE *stream, int values[], int n);
int Read_Doubles(FILE *stream, double values[], int n);       // number read
int Read_Ints(FILE *stream, int values[], int n);

// Text fields.
enum { TRIM_LEADING = 1, TRIM_TRAILING = 2, PAD_TO_SIZE = 4 };
int Trim_Text(char *text, int flags);                   // new length
int Copy_Text_Field(const char *source, char *destination, int size, int flags);  // length
