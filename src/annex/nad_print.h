// Annex parameter lists in the print list: the EN 1992 clause table of the active set, the framed
// list with its fire and bridge parts, and the lists of the other Eurocode records.
#pragma once

#include <cstdio>

void Print_NAD_EC2_Params(FILE *stream);
void Print_NAD_EC2_Fire_Params(FILE *stream);
void Print_NAD_EC2_Bridge_Params(FILE *stream);
void Print_NAD_EC2(FILE *stream);

int Print_NAD_EC0(FILE *stream);
void Print_NAD_EC3(FILE *stream);
int Print_NAD_EC5(FILE *stream);
void Print_NAD_EC6(FILE *stream);
void Print_NAD_EC9(FILE *stream);
void Print_NAD_Params_Used(FILE *stream);
int Print_NAD_LoadFactors_If_Used(FILE *stream);
