// Annex parameter lists in the print list: the EN 1992 clause table of the active set, the framed
// list with its fire and bridge parts, and the lists of the other Eurocode records.
#pragma once

#include <cstdio>

void Print_NAD_EC2_Params(FILE *stream);
// The parameters a design to EN 1992-2 (concrete bridges) takes from the active set: the bridge
// list under the name of EN 1992-2 and the set's name, then the rows of the building list that the
// bridge list does not replace, under the name of EN 1992-1-1.
void Print_NAD_EC2_Bridge_Design_Params(FILE *stream);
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
