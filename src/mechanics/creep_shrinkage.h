// Creep and shrinkage of concrete: the creep coefficient φ(t, t0) of EN 1992-1-1 Annex B, the total
// shrinkage strain εcs of EN 1992-1-1 3.1.4 with Annex B.2, the strength development βcc(t) of
// 3.1.2 (6), the same model with the national (DIN 1045-1) constants for every other design code,
// and the small sheet that computes the final values while the user edits the inputs.
//
// Units at this border: times in days (every time is limited to 25550 d = 70 years, which counts as
// infinite), the notional size h0 in mm for the computing functions and in cm on the sheet, RH in %,
// fcm and fck in MN/m², shrinkage strains in per mille (negative = shortening).
#pragma once

#include <cstdio>

// Strength class of the cement, 0-5: "32.5 N", "32.5 R", "42.5 N", "42.5 R", "52.5 N", "52.5 R".
// EN 1992-1-1 3.1.2 (6) and B.1 (2) put them into the cement groups S (32.5 N), N (32.5 R, 42.5 N)
// and R (42.5 R, 52.5 N, 52.5 R). A value outside 0-5 is taken as the nearest class.
using CementClass = int;

enum {
    Cement_32_5_N = 0,
    Cement_32_5_R = 1,
    Cement_42_5_N = 2,
    Cement_42_5_R = 3,
    Cement_52_5_N = 4,
    Cement_52_5_R = 5
};

// The longest time the model looks at: 70 years of 365 days, the "infinite" time of the final values.
inline constexpr double Creep_Time_Infinite = 25550.0;

// Selects the rules of the following computations: design code 4 (EC 2 buildings) and 21 (EC 2
// bridges) the EN rules, every other code the national rules. Initially 1. Returns the code.
int Set_Creep_Code(int code);

// Creep coefficient φ(t, t0) (EN 1992-1-1 B.1); 0 for h0 or fcm not above 0.001. h0 in mm. With a
// print-list stream the derivation is written as a paragraph.
double Creep_Coefficient(double RH, CementClass cement, double h0, double t0, double t, double fcm,
                         FILE *oli);

// Total shrinkage strain εcs(t) in per mille, drying from the age ts; 0 for h0 not above 0.001.
double Shrinkage_Strain(double RH, CementClass cement, double h0, double ts, double t, double fcm,
                        double fck, FILE *oli);

// The same for any h0 (under the EN rules h0 = 0 leaves the autogenous shrinkage alone). With a
// print-list stream and the EN rules the derivation is written as a paragraph.
double Shrinkage_Strain_Calc(CementClass cement, FILE *oli, double RH, double h0, double ts, double t,
                             double fcm, double fck);

// Strength development βcc(t) = fcm(t)/fcm (EN 1992-1-1 3.1.2 (6)); 0 for t not above 0.
double Strength_Development(CementClass cement, double t);

// The sheet "Kriechzahl und Schwindmaß" (mode 0), "Endkriechzahl" (mode 1) or "Endschwindmaß"
// (mode 2). h0, A and u in cm and cm²; *h0 = -1 means "from A and u". εcs is negative. Answers 1
// when the user confirmed (the values are written back), 0 when cancelled (nothing is written).
int Creep_Shrinkage_Sheet(int mode, double *phi, double *eps_cs, int *compute_phi, int *compute_eps_cs,
                          int *cement_class, double *RH, double *A, double *u, double *h0, double *t0,
                          double *factor, double fcm, double fck);

// For tests: the design code back to its start value and the sheet back to its first-use place.
void Creep_Reset_For_Tests();
