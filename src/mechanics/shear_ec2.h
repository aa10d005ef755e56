// Shear design to EN 1992-1-1 6.2 (and EN 1992-2) with the national annex family (DIN 1045-1,
// DIN-Fachbericht 102, ÖNORM B 4700): shear force, torsion, flange connections and construction joints
// of one ShearSection in one pass.
#pragma once

#include "mechanics/shear_record.h"

// Designs the record; returns the flag word (ShearFlag bits, or a bad-input word). Expects the
// presets and input checks of Design_Shear_Torsion; guards its own divisors and roots all the same.
int Design_Shear_EC2(ShearSection *s);
