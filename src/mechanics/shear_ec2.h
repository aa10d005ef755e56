// Shear design to EN 1992-1-1 6.2 (and EN 1992-2) with the national annex family (DIN 1045-1,
// DIN-Fachbericht 102, ÖNORM B 4700): shear force, torsion, flange connections and construction joints
// of one ShearSection in one pass.
#pragma once

#include "mechanics/shear_record.h"

struct MaterialSet;

// Designs the record; returns the flag word (ShearFlag bits, or a bad-input word). Expects the
// presets and input checks of Design_Shear_Torsion; guards its own divisors and roots all the same.
int Design_Shear_EC2(ShearSection *s);

// The German national annex to EN 1992-1-1, 6.2.3 (1), as DIN 1045-1 10.3.4 (2) before it: the lever
// arm of the truss is z <= max(d - c_v,l - 30 mm, d - 2 c_v,l), c_v,l the cover of the longitudinal
// bars in the compression zone: the struts end at the stirrups that wrap those bars, not at the
// concrete's face. The limit (cm) for the effective depth d and the cover c (cm) under the rules of
// the material set: the national rules of the EC family and the DIN 1045-1 family take it; the EN
// recommended values and ÖNORM B 4700 do not, nor a section without such a cover (c <= 0.001 cm),
// for which the answer is +infinity. Every lever arm that the rule bounds takes it from here.
double Shear_Lever_Arm_Limit(const MaterialSet *m, double d, double c);
