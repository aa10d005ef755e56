// The text of one designed load combination in the print list: the method's warnings, the forces
// at the middle of the opening, the shear distribution, each chord's forces, bars and shear, and
// the hanger reinforcement. It reads the design record of the combination and its result; it
// designs nothing.
#pragma once

#include <cstdio>

#include "beton_ec2/aussparung/opening_design.h"

struct OpeningModel;

// The text of a combination designed by Design_Prepared_LC, at the detail of Design_Opening_LC:
// the method's warnings and the chords, or the material error line. Nothing for a zero combination
// or a combination without section.
void Print_Prepared_LC(const OpeningModel *model, int index, const CombinationDesign *lc, FILE *stream,
                       int detail);
