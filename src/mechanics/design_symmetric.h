// Design with symmetric reinforcement: all design bars with one common area. The chain of
// admissible strain planes is walked from uniform tension towards uniform compression; at every
// plane the normal force gives the common area, and a change of sign of the remaining residuals
// between neighbouring planes is refined by Brent's root search.
#pragma once

#include "mechanics/design_result.h"

// Two bars at work_bar_depth[0] and [1] of the solver's working state. 0 found, 1 none.
int Design_Symmetric_Layers(DesignResult* result, double N, double M, double factor);

// count bars (1 to 64) at work_bar_depth[0 .. count-1]. 0 found, 1 none.
int Design_Symmetric_Bars(int count, DesignResult* result, double N, double M, double factor);

// A one-layer section of constant width, its moment axis at mid-depth, no further bars and the
// count design bars at depth[] placed in mirrored pairs (or on the axis): turned upside down it is
// the same section, so a design under -M is the mirror image of the one under M.
bool Section_Is_Own_Mirror(const SectionRecord* section, const double depth[], int count);
