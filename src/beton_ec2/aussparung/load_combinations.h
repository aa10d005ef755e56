// Load combinations of the position: name and the design section forces N, M, V at the middle of
// the opening, stored in N and Nmm; the zero test that decides which combinations are designed,
// the file sub-record and the table "Bemessungsgrößen" of the input protocol.
#pragma once

#include <cstdio>

struct OpeningModel;

enum {
    LC_NAME_SIZE = 48,          // text field of the name
    LC_NAME_CHARS = 40,         // characters of the name in use and in the file
    LC_MAX_COMBINATIONS = 10000,  // a load table holds at most this many combinations
};

// Units of the load table: input and print only, storage is always N and Nmm.
enum {
    LC_UNITS_KN_KNM = 0,
    LC_UNITS_KN_KNCM = 1,
    LC_UNITS_N_NM = 2,
};

struct LoadCombination {
    char name[LC_NAME_SIZE];  // trimmed; a new record holds a single blank
    double N;                 // normal force [N]
    double M;                 // bending moment [Nmm]
    double V;                 // shear force [N]
};

// Frees the old array and allocates max(count, 1) zeroed combinations named " "; the model's
// count follows. Out of memory ends the program.
void Alloc_Load_Combinations(OpeningModel *model, int count);
void Copy_Load_Combination(const LoadCombination *source, LoadCombination *target);

// Sub-record of the input file: 0 written / read, 1 error. A count below 0 is a read error, one
// above LC_MAX_COMBINATIONS (2) too, before anything is allocated; Refused_Load_Count then
// answers it (0 after any other read).
int Write_Load_Combinations(FILE *stream, OpeningModel *model);
int Read_Load_Combinations(FILE *stream, OpeningModel *model);
int Refused_Load_Count(void);

// Non-zero: |N| > 1 N or |M| > 1000 Nmm or |V| > 1 N (0.001 kN, 0.001 kNm).
int LC_Is_Nonzero(const LoadCombination *lc);
int Count_Nonzero_LC(const OpeningModel *model);
int Any_Nonzero_LC(const OpeningModel *model);

// The table "Bemessungsgrößen" of the input protocol; nothing without a stream.
// heading_level: the print list's current heading level (the protocol's sub-headings).
void Print_Load_Table(const OpeningModel *model, FILE *stream, int heading_level);
