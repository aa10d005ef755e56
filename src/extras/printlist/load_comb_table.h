// Table of load combinations: running number "LK", optionally the combination's name and design
// situation, and its factorisation, a compact text such as 1.35·(Lf1+Lf2)+1.5·0.7·Lf3 that groups
// the load cases sharing one pair of factors. The factor texts of the last table stay available.
#pragma once

#include <cstdio>

struct FactorCombination {
    char *name;        // owned by the list; null: none
    int situation;
    double *factors_a;  // [case count]
    double *factors_b;  // [case count]
};

struct LoadCombinationList {
    int extra_record;     // non-zero: the table's second column-line record
    int hide_names;       // non-zero: no "Bezeichnung" column
    int hide_situations;  // non-zero: no "Bemessungssit." column
    int case_count;
    int *case_numbers;    // printed number of each case; -1 leaves the case out of every text
    int combination_count;
    FactorCombination *combinations;
    const char *(*situation_name)(int situation);
    const char *(*case_name)(int case_index);
};

void Load_Comb_Init(int ncases, int ncombos, LoadCombinationList *list);
void Load_Comb_Free(LoadCombinationList *list);
// Builds the factor texts and, with a file, writes the table.
void Load_Comb_Table(FILE *file, LoadCombinationList *list);
// The factor text of combination k of the last table; "???" outside it.
const char *Load_Comb_Factor_Text(int k);
