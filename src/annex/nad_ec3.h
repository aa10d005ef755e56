// EN 1993 annex record: partial factors and choices of EN 1993-1-1 and 1-2 (part 1) and of
// EN 1993-1-8, 1-5, 1-9 and EN 1993-6 (part 8) of one annex set; the "#EC3" body of a set file.
#pragma once

#include <cstdio>

struct NadEC3_1Params {
    int version;            // 5 after the defaults; the version read
    double gamma_m0;        // 6.1(1) cross-section failure
    double gamma_m1;        // 6.1(1) member instability
    double gamma_m2;        // 6.1(1) fracture in tension
    double gamma_m0_acc;    // accidental situation
    double gamma_m1_acc;
    double gamma_m2_acc;
    int use_f_modification; // 6.3.2.2(2): 1 = the factor f modifies χLT
    double gamma_m_fi;      // EN 1993-1-2 2.3(1)
    double lambda_lt0;      // 6.3.2.3(1)
    double beta_lt;         // 6.3.2.3(1)
    int f_given;            // 6.3.2.3(2): non-zero = f is f_value
    double f_value;
    int kc_from_table;      // 6.3.2.3(2): non-zero = kc from Table 6.6
    double kc_value;
    double e0_elastic[5];   // 5.3.2(3)b) L/e0, buckling curves a0, a, b, c, d, elastic analysis
    double e0_plastic[5];   // the same for plastic analysis
};

struct NadEC3_8Params {
    int version;            // 4 after the defaults; the version read
    double gamma_m3;        // EN 1993-1-8 2.2(2) slip resistance category C, ULS
    double gamma_m4;        // injection bolts
    double gamma_m5;        // joints of hollow sections in lattice girders
    double gamma_m6_ser;    // pins at serviceability
    double gamma_m7;        // preload of high-strength bolts
    double gamma_m3_ser;    // slip resistance category B, serviceability
    int shear_lag_note;     // EN 1993-1-5 3.1(1) number of the note applied
    double eta_shear;       // EN 1993-1-5 5.1(2)
    double gamma_mf[4];     // EN 1993-1-9 3(7)
    double gamma_m_ser;     // EN 1993-6 7.5(1)
};

struct NadEC3Params {
    int rules_indicator;
    NadEC3_1Params part_1;
    NadEC3_8Params part_8;
};

void Init_NAD_EC3(NadEC3Params *rec);
void Init_NAD_EC3_Alt(NadEC3Params *rec);
NadEC3_1Params *Init_EC3_1_Parameter(NadEC3_1Params *part);
NadEC3_1Params *Init_EC3_1_Parameter_Alt(NadEC3_1Params *part);
NadEC3_8Params *Init_EC3_8_Parameter(NadEC3_8Params *part);
NadEC3_8Params *Init_EC3_8_Parameter_Alt(NadEC3_8Params *part);

void Write_NAD_EC3(FILE *file, const NadEC3Params *rec);
void Write_EC3_1_Parameter(FILE *file, const NadEC3_1Params *part);
void Write_EC3_8_Parameter(FILE *file, const NadEC3_8Params *part);
// Part readers: 0 read, 1 failure.
int Read_EC3_1_Parameter(FILE *file, NadEC3_1Params *part);
int Read_EC3_8_Parameter(FILE *file, NadEC3_8Params *part);
// Section reader; with in_nad_file 0 the blocks are searched before the next "#NAD" of an older store.
// 0 read, 1 short read, 2 a block's key line not found (fields not read keep their defaults).
int Read_NAD_EC3(FILE *file, NadEC3Params *rec, int in_nad_file);

int Compare_NAD_EC3(const NadEC3Params *a, const NadEC3Params *b);
int Compare_EC3_1_Parameter(const NadEC3_1Params *a, const NadEC3_1Params *b);
int Compare_EC3_8_Parameter(const NadEC3_8Params *a, const NadEC3_8Params *b);
void Copy_NAD_EC3(NadEC3Params *dst, const NadEC3Params *src);
void Copy_EC3_1_Parameter(NadEC3_1Params *dst, const NadEC3_1Params *src);
void Copy_EC3_8_Parameter(NadEC3_8Params *dst, const NadEC3_8Params *src);
void Set_NAD_EC3_RulesFlag(int *field, int value);
