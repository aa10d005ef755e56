// Entry of the shear and torsion design: presets the results of a ShearSection, checks the input and
// hands the record to the design of its code (EN 1992-1-1 family, DIN 1045 (7.88)) or to the check of
// the principal compressive stress.
#pragma once

#include "mechanics/shear_record.h"

// Code flag 0 selects DIN 1045 (7.88), any other value the EN 1992 family. Returns the flag word of
// the chosen design, 0 when it succeeded without remarks; bad input returns 1, 9, 0x21 or 0x69 (by V
// and T present) with the results left at their presets (-1 or 0). No result is ever NaN.
int Design_Shear_Torsion(int code_flag, ShearSection *s);

// Principal compressive stress against η1 f_cd times stress_factor (DIN 1045 (7.88): f_cd/2.1): the
// stress goes to delta_Ftd, the limit to V_Rd_max. 0 when it holds, 9 when it does not or the section
// has no principal stresses.
int Design_Shear_Special(ShearSection *s);
