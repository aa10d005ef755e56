// EN 1996 annex record: the partial factors γM of masonry (EN 1996-1-1) of one annex set; the "#EC6"
// body of a set file.
#pragma once

#include <cstdio>

struct NadEC6Params {
    int rules_indicator;
    double gamma_m_masonry[4];  // 2.4.3 persistent/transient, accidental, earthquake; 2.4.4 serviceability
};

NadEC6Params *Init_NAD_EC6(NadEC6Params *rec);
NadEC6Params *Init_NAD_EC6_Alt(NadEC6Params *rec);
int Write_NAD_EC6(FILE *file, const NadEC6Params *rec);
// 0 read, 1 short read (values read so far stay).
int Read_NAD_EC6(FILE *file, NadEC6Params *rec);
// 1 when equal (note: the opposite sense of the Compare_ functions), 0 when different or null.
int Equal_NAD_EC6(const NadEC6Params *a, const NadEC6Params *b);
void Copy_NAD_EC6(NadEC6Params *dst, const NadEC6Params *src);
void Set_NAD_EC6_RulesFlag(int *field, int value);
