// Builders of the annex parameter sheets. Each fills the caller's scrollable view area with the
// clause table of one record and answers 0; editable 0 builds a read-only view.
#pragma once

#include "annex/nad_ec0.h"
#include "annex/nad_ec2.h"
#include "annex/nad_ec3.h"
#include "annex/nad_ec5.h"
#include "annex/nad_ec6.h"
#include "annex/nad_ec9.h"

int NAD_EC0_Sheet(int area, NadEC0Params *record, int editable);
int NAD_EC2_Sheet(int area, NadEC2Params *record, int editable);
int NAD_EC3_Sheet(int area, NadEC3Params *record, int editable);
int NAD_EC5_Sheet(int area, NadEC5Params *record, int editable);
int NAD_EC6_Sheet(int area, NadEC6Params *record, int editable);
int NAD_EC9_Sheet(int area, NadEC9Params *record, int editable);

// The two halves of the EN 1993 sheet; they share the running y and neither clear nor show the
// area.
void Sheet_EC3_1_Parameter(int area, int *y, NadEC3_1Params *record, int editable);
void Sheet_EC3_8_Parameter(int area, int *y, NadEC3_8Params *record, int editable);
