// EN 1991 tables: up to ten numeric wind and snow tables of an annex set, their shape from the
// shipped definition file "WUSL-Tabs.def", their values from a value file per annex set.
#pragma once

#include <cstdio>

struct NadEC1Table {
    char *title;           // second line of its definition
    char *subtitle;        // third line of its definition
    char *value_set_name;  // line after the table's "~TAB" line in a value file
    char *note;            // text at the end of the definition's last line
    int columns;
    int rows;
    int has_values;        // 1 when values were read or copied
    int layout[8];         // x1, y1, two ints, width, height, two ints
    double *values;        // columns × rows, row by row: column k of row j at k + j·columns
};

struct NadEC1Tables {
    int variant;               // 1 or 2 (chosen by the set's rules indicator)
    int data_values[2];        // second and third number of the "~DATA" line
    int list_values[10];       // numbers of the "~TAB99" block
    NadEC1Table *tables[10];   // tables 1 to 10; null when not defined
};

// Reads the definitions; answers the number of complete tables (0 when the file is missing).
int Read_NAD_EC1_Table_Defs(NadEC1Tables *rec);
// Data values 2 and 2, then the entry "EC-Standardparameter" of the shipped value file.
int Init_NAD_EC1(NadEC1Tables *rec);
// The entry of the named set from the user value file (user_set non-zero) or the shipped one.
int Read_NAD_EC1_Tables(int user_set, const char *name, NadEC1Tables *rec);
int Read_NAD_EC1_Entry(const char *path, const char *name, NadEC1Tables *rec);
int Read_NAD_EC1_Values(FILE *file, NadEC1Tables *rec);
// Picks the table variant by the rules indicator; answers the table it disabled (or null).
NadEC1Table *Set_NAD_EC1_Variant(NadEC1Tables *rec, int rules_indicator);
void Write_NAD_EC1_Values(FILE *file, const NadEC1Tables *rec);
int Write_NAD_EC1_User_Entry(int append, const char *name, const NadEC1Tables *rec);
int Compare_NAD_EC1(const NadEC1Tables *a, const NadEC1Tables *b);
void Copy_NAD_EC1(NadEC1Tables *dst, const NadEC1Tables *src);
void Free_NAD_EC1_Tables(NadEC1Tables *rec);
// Reads the shipped entry "DIN 1055-(4+5)" into the active set's tables.
int Load_NAD_EC1_DIN1055_Tables();
