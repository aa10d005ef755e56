// Versioned text data files. A file carries one data version; each record in it carries its own
// structure version; each field is read against a since version, the first structure version in
// which the field exists. A newer program reads every older file field by field (a field an older
// writer did not know takes its default); an older program refuses a newer file with a message.
// The library never opens or closes a stream: the caller hands it an open one.
//
// Field types by letter: 'c' one byte, 'd' double, 'i' int, 's' a token without blanks, 't' a
// text that may hold blanks.
//
// Buffer sizes: every 's' and 't' destination holds VERFILE_TEXT_SIZE bytes. A stored token is
// at most 254 bytes; the reader stores at most that many and passes over the rest of a longer
// token, so that the fields after it stay in step.
#pragma once

#include <cstdio>

constexpr int VERFILE_TEXT_SIZE = 255;
constexpr int VERFILE_BLOB_MAX = 1048576;
constexpr int VERFILE_LEVELS = 20;   // the data version and at most 19 nested records

// ---- writing ----
int VerFile_Begin_Write(FILE *out, double version);
int VerFile_Write_StructVersion(double version);
// 1 for another letter, a failed write, or a token that could not be read back: an 's' token that
// is empty or holds blanks, and an 's' or 't' token that begins with "#" or holds control bytes.
int VerFile_Write_Field(void *value, char type);
int VerFile_Write_Placeholder(char type);
int VerFile_Write_Blob(char **text);   // 1 also for a text longer than VERFILE_BLOB_MAX
int VerFile_Write_Comment(const char *text);
int VerFile_Write_Newline(void);
int VerFile_Write_End_Record(void);

// ---- reading ----
// 0, 1 no number, -1 data version -1.0, 2 newer than supported (after the message).
int VerFile_Begin_Read(FILE *in, double supported);
int VerFile_Begin_Record(double supported);   // 0, 1 no number, 2 newer than supported
int VerFile_Read_Field(void *dst, char type, double since, double deflt);
int VerFile_Read_Text_Default(char *dst, double since, const char *deflt);
int VerFile_Read_Blob(char **dst, double since, const char *deflt);
int VerFile_Read_Int(void);
int VerFile_Read_Int_Since(double since, double deflt);
int VerFile_Skip_Field(char type);
int VerFile_Skip_Field_Since(char type, double since);
int VerFile_End_Record(void);
int VerFile_Push_Version(double version);

double VerFile_Current_Version(void);
void VerFile_Set_Current_Version(double version);
long VerFile_Tell(void);
int VerFile_Seek(long offset);
FILE *VerFile_Input_File(void);
FILE *VerFile_Output_File(void);

// In-place conversions of a text field: blanks to byte 0x8C (the empty text first becomes one
// blank, so the buffer holds at least two bytes), and back (a lone blank and the empty-text marker
// become the empty text). Both return the length (decoding: before a lone
// blank is dropped).
int VerFile_Encode_Text(char *text);
int VerFile_Decode_Text(char *text);
