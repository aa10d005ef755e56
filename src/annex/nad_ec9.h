// EN 1999 annex record: partial factors and the constant C of EN 1999-1-1 (aluminium) of one annex
// set; the "#EC9" body of a set file.
#pragma once

#include <cstdio>

struct NadEC9Params {
    int rules_indicator;
    int version;          // 5 after the defaults; the version read
    double gamma_m0;      // 6.1.3(1) cross-section failure
    double gamma_m1;      // 6.1.3(1) member instability
    double gamma_m2;      // 6.1.3(1) fracture in tension
    double gamma_mp;      // 8.1.1(2) pin connections
    double gamma_mw;      // 8.1.1(2) welded connections
    double gamma_m3_ser;  // 8.1.1(2) slip resistance, serviceability
    double gamma_m3_ult;  // 8.1.1(2) slip resistance, ultimate limit state
    double gamma_ma;      // 8.1.1(2) adhesive connections
    double gamma_mp_ser;  // 8.1.1(2) pins at serviceability
    double c_constant;    // 6.2.1(5) constant C, note 2
};

NadEC9Params *Init_NAD_EC9(NadEC9Params *rec);
NadEC9Params *Init_NAD_EC9_Alt(NadEC9Params *rec);
int Write_NAD_EC9(FILE *file, const NadEC9Params *rec);
// 0 read, 1 short read (values read so far stay).
int Read_NAD_EC9(FILE *file, NadEC9Params *rec);
// 1 when equal (the opposite sense of the Compare_ functions), 0 when different or null.
int Equal_NAD_EC9(const NadEC9Params *a, const NadEC9Params *b);
void Copy_NAD_EC9(NadEC9Params *dst, const NadEC9Params *src);
void Set_NAD_EC9_RulesFlag(int *field, int value);
