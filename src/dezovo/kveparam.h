// Parameter objects of the export library: the header of every exchanged item (type, number, ID,
// name, comment), its three counted value arrays (ints, doubles, texts), their text forms, and the
// TXB text block in which texts of any length are stored.
//
// Text forms (« and » are the code page 850 bytes 0xAE and 0xAF):
//   header line   "0x%x %d «name» %d %d\n"  type, number, name, ID, 1 when a comment follows;
//                 with a comment: its text block and the line "#EOC"
//   value block   "%d %d %d\n" counts; " %d" per int + "\n"; " %.6e" per double + "\n";
//                 "«text»\n" per string
//   text block    "TXB%d\n" length; chunks of at most 100 bytes as "«chunk»\n", line ends in the
//                 chunk written as the byte 0x01
// Every function accepts null records and streams and answers 0 (or null) for them. Memory comes
// from the tracked layer; a failed request is answered with 0 and leaves the record consistent
// (counts match arrays). Readers of files treat the end of the file inside an item as a failure.
#pragma once

#include <cstdio>

struct KveParam {
    int type = 0;              // written in hexadecimal
    int number = 0;
    int id = 0;
    char *name = nullptr;      // owned copy, or null
    char *comment = nullptr;   // owned text (text block), or null
};

struct KveParamValues {
    int n_int = 0;
    int n_double = 0;
    int n_string = 0;
    int *ints = nullptr;         // n_int entries, null for 0
    double *doubles = nullptr;   // n_double entries, null for 0
    char **strings = nullptr;    // n_string owned texts (each may be null), null for 0
};

// Longest name kept from a header line, and longest string value kept from a value block; a
// longer one is cut and its rest passed over up to its closing ».
enum { KVE_NAME_CHARS = 199, KVE_STRING_CHARS = 99 };

// ---- Header ------------------------------------------------------------------------------------

int Clear_KveParam_Header(KveParam *header);   // all fields 0 or null, nothing released; 1
// Sets type, number and ID and replaces the name by a copy of name (null: none). 1, 0 when the
// copy failed (the old name then stays) or the header is null.
int Set_KveParam_Header(int type, int number, int id, const char *name, KveParam *header);
// Replaces the comment by text; the header takes ownership of it. 1 (0 for a null header).
int Set_KveParam_Text(char *text, KveParam *header);
void Free_KveParam_Header(KveParam *header);   // releases name and comment, sets them null
// Reads a header line (and its comment block up to "#EOC"); releases what the header held before.
// 1 read, 0 failed.
int Read_KveParam_Header(FILE *stream, KveParam *header);
int Write_KveParam_Header(FILE *stream, const KveParam *header);   // 1 written, 0 failed

// ---- Values ------------------------------------------------------------------------------------

int Clear_KveParam_Values(KveParamValues *values);   // counts 0, arrays null, nothing released; 1
// Resizes ints, doubles and strings in that order (negative counts count as 0); new entries are
// 0 or null, strings beyond a new count are released. 1, or 0 at the first failed resize: that kind
// keeps its array and count, later kinds are left as they were.
int Resize_KveParam_Values(KveParamValues *values, int n_int, int n_double, int n_string);
void Zero_KveParam_Values(KveParamValues *values);   // values 0, strings released; counts stay
void Free_KveParam_Values(KveParamValues *values);   // releases everything, clears the record
// Target becomes a copy of source (null source: empty). 1, 0 when memory failed.
int Copy_KveParam_Values(KveParamValues *target, const KveParamValues *source);
int KveParam_Values_Any(const KveParamValues *values);   // 1 when a value is non-zero or set
int Get_KveParam_Int(const KveParamValues *values, int index);         // 0 outside the array
double Get_KveParam_Double(const KveParamValues *values, int index);   // 0 outside the array
// The string at index (null when unset); the empty text outside the array.
const char *Get_KveParam_String(const KveParamValues *values, int index);
// Fills each given output array (n > 0) with the record's first min(count, n) values and then with
// the defaults' entries (0 or the empty text without defaults). Strings are pointers into the
// record, not copies. 1, 0 for a null record.
int Get_KveParam_Values(const KveParamValues *values, int int_out[], const int int_defaults[], int n_int,
                        double double_out[], const double double_defaults[], int n_double,
                        const char *string_out[], const char *const string_defaults[], int n_string);
// Puts values into the record, per kind: source array, source index array or null, count, target
// index array or null. The kind's count grows to the largest target index + 1 (or to count without
// target indexes); entry i goes from source position (source index i, or i) to target position
// (target index i, or i); a negative position skips the entry, except that a string whose source
// position is negative (or whose source array is null) sets the target string to null. A null int
// or double source array puts zeros. 1, 0 when memory failed.
int Put_KveParam_Values(KveParamValues *values,
                        const int ints[], const int int_from[], int n_int, const int int_to[],
                        const double doubles[], const int double_from[], int n_double, const int double_to[],
                        const char *const strings[], const int string_from[], int n_string,
                        const int string_to[]);
// Reads a value block into the record (what it held is released first). A kind whose given count
// is negative has no count and no values in the stream. With flags bit 1 the record is sized by the
// counts in the stream, otherwise by the given counts; stream values beyond the record's size are
// read and dropped. A count that is no number counts as 0; a value that cannot be read, the end of
// the file before the block is complete, or a failed copy answers 0.
int Read_KveParam_Values(FILE *stream, int n_int, int n_double, int n_string, KveParamValues *values,
                         int flags);
int Write_KveParam_Values(FILE *stream, const KveParamValues *values);   // 1 written, 0 failed

// ---- Text blocks and small text routines -------------------------------------------------------

// Writes the text block of text (null: "TXB0" only). 1 written, 0 failed.
int Write_Text_Block(FILE *stream, const char *text);
// Reads a text block: the text (plain heap, at most the declared length), or null for a missing
// head, a length of 0 or less, or a failed allocation.
char *Read_Text_Block(FILE *stream);
// Zeroed heap block of n + 1 bytes holding at most n characters of text; for a null text the block
// holds a line end (when n >= 1). Null for negative n or on failure.
char *Dup_String_N(const char *text, int n);
int Text_Size(const char *text);   // length + 1, 0 for null
char *Free_Text(char *text);       // releases a text of Read_Text_Block or Dup_String_N; null
