// KXP keyed records: a marker line "<KXP", a line of seven integer keys separated by "|" and a value
// block. A reader looks for the next record whose keys fit a pattern (-1 matches anything). The
// seventh key is the record's kind; kinds 0 to 3 name their doubles through two value-name tables
// (displacements, rotations and end forces of a member in local or global directions).
#pragma once

#include <cstdio>

#include "dezovo/kveparam.h"

enum { KXP_KEY_COUNT = 7, KXP_KEY_KIND = 6 };

struct KxpValueName {
    const char *name;
    const char *unit;
    int key;
};

struct KxpValueNames {
    int version;                   // 2
    int count;                     // 13
    const KxpValueName *entries;
};

struct KxpKeyRecord {
    int keys[KXP_KEY_COUNT];       // -1: unset (in a pattern: any)
    KveParamValues values;
    int words[3];                  // kept 0; no operation touches them
    const KxpValueNames *names;    // null: chosen by the kind
};

KxpKeyRecord *New_KXP_Key_Record(void);   // keys -1, no values, no table; null when memory is short
// Sets up a fresh record (what it held is not released); the record.
KxpKeyRecord *Init_KXP_Key_Record(KxpKeyRecord *record);
// Keys -1 and values released; 1 (0 for null).
int Init_KXP_Keys(KxpKeyRecord *record);
void Free_KXP_Key_Record(KxpKeyRecord *record);   // a record of New_KXP_Key_Record
int Resize_KXP_Record_Values(KxpKeyRecord *record, int n_int, int n_double, int n_string);
void Free_KXP_Record_Values(KxpKeyRecord *record);

int Get_KXP_Key(const int keys[KXP_KEY_COUNT], int index);   // 0 outside 0..6
// 1 when pattern is null or every pattern key is -1 or equal to the key.
int KXP_Keys_Match(const int keys[KXP_KEY_COUNT], const int pattern[KXP_KEY_COUNT]);

int Write_KXP_Key_Marker(FILE *stream);                                  // "\n<KXP\n"; 1/0
int Write_KXP_Keys(FILE *stream, const int keys[KXP_KEY_COUNT]);         // "3|1|-1|...\n"; 1/0
int Write_KXP_Key_Record(FILE *stream, const KxpKeyRecord *record);      // 1/0
int Find_KXP_Key_Line(FILE *stream, int from_start);                     // 1 when found
// Keys of one line; the missing ones stay -1. 1 read, 0 when a key is no number or is followed by
// anything but "|" or the line end.
int Read_KXP_Keys(FILE *stream, int keys[KXP_KEY_COUNT]);
// From the current position, the next record whose keys fit pattern (null: any) into record (what
// its values held is released). 1 when one was read whole, 0 otherwise.
int Read_KXP_Key_Record(FILE *stream, const int pattern[KXP_KEY_COUNT], KxpKeyRecord *record);

int Get_KXP_Record_Int(const KxpKeyRecord *record, int index);
double Get_KXP_Record_Double(const KxpKeyRecord *record, int index);
const char *Get_KXP_Record_String(const KxpKeyRecord *record, int index);

const KxpValueNames *KXP_Value_Names(int kind);   // kinds 0, 2 / 1, 3; null for others
const KxpValueNames *KXP_Record_Value_Names(const KxpKeyRecord *record);
int Find_KXP_Value_Index(const KxpValueNames *table, int key);             // -1 when none
const KxpValueName *Find_KXP_Value_Name(const KxpValueNames *table, int key);   // null when none
// out[0..n-1]: with keys, the doubles named by keys[i] in the record's table (0 where the table has
// no such key); without keys, doubles 0..n-1 (0 beyond the count). 1 filled; 0 for a null record
// or a record without table when keys are given (out then zeros), and for a null out.
int Get_KXP_Record_Doubles(const KxpKeyRecord *record, const int keys[], int n, double out[]);
double Get_KXP_Record_Kmod(const KxpKeyRecord *record);       // double 12 of kinds 2 and 3, else 0
int Get_KXP_Record_First_Int(const KxpKeyRecord *record);     // int 0 of kinds 2 and 3, else 0
