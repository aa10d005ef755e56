// Concrete grades: characteristic strengths, moduli, limit strains and names of every concrete grade,
// by grade index and rule selector (MaterialCodeType, see material_set.h).
//
// Units: MN/m², kg/m³, strains in per mille with compression negative. Every function is pure except
// Concrete_Grade_Name, which answers a static buffer (copy it before the next call).
#pragma once

#include "material/material_set.h"

// Grade index: 0-4 old grades " B15" ... " B55", 5-19 " C12/15" ... " C100/115", 20-29 the Austrian
// grades, 30 the user-defined grade "frei". Lightweight concrete is a C grade with density < 2001.
inline constexpr int Concrete_Old_Grade_Count = 5;        // also the first C-grade index
inline constexpr int Concrete_Normal_C_Grade_Count = 9;   // C12/15 to C50/60
inline constexpr int Concrete_Table_Grade_Count = 25;     // 15 C grades and 10 Austrian grades
inline constexpr int Concrete_Austrian_Grade_Count = 10;
inline constexpr int Concrete_Lightweight_Grade_Count = 13;
inline constexpr int Concrete_User_Grade = 30;

double Concrete_Fck(int flag, int idx);
// Cube strength fck,cube of a table grade (indices 5-29); 0 for any other index.
double Concrete_Fck_Cube(int idx);
double Concrete_Fcm(MaterialCodeType type, double fck, double density);
double Concrete_Ecm(MaterialCodeType type, int idx, double fck, double density, double *Ec);
double Concrete_Ec0(MaterialCodeType type, int idx, double fck, double density);
double Concrete_Secant_Ratio(MaterialCodeType type, double fcm);
double Concrete_K_Factor(MaterialCodeType type, double fcm, double Ecm, double eps_c1);
double Concrete_Fctm(MaterialCodeType type, int idx, double fck, double density, double fallback);
// 1.575·fctm = 2.25·0.7·fctm, the basis of the design bond strength (EN 1992-1-1 8.4.2 (2)).
double Bond_Strength_Basis(MaterialCodeType type, int idx, double fck, double density, double fallback);
double Concrete_Exponent_n(MaterialCodeType type, int idx, double fck);
// Parabola-rectangle law (EN 1992-1-1 Table 3.1): returns εc2, *eps_cu2 gets εcu2 (may be null).
double Concrete_Eps_c2(MaterialCodeType type, int idx, double fck, double density, double *eps_cu2);
// Bilinear law: returns εc3, *eps_cu3 gets εcu3 (may be null).
double Concrete_Eps_c3(MaterialCodeType type, int idx, double fck, double density, double *eps_cu3);
// Nonlinear law: returns εc1, *eps_cu1 gets εcu1 (may be null).
double Concrete_Eps_c1(MaterialCodeType type, int idx, double fck, double density, double *eps_cu1);
double Shear_Stress_Tau(int idx, double fck);
// Limit of the relative depth x/d of the compression zone for the set's first concrete, or value.
double Concrete_Xd_Limit(const MaterialSet *set, double value);
// Row 0-23 of the grade table for a user strength, 24 when none fits.
int Grade_Row_For_Fck(double fck);
int Old_Grade_For_Strength(double beta_wn);
const char *Concrete_Grade_Name(int idx);
// Name of the lightweight grade that belongs to grade index idx (5-17: " LC12/13" ... " LC80/88"),
// the empty text for any other index.
const char *Lightweight_Grade_Name(int idx);
// Library functions without a caller in the design program, kept with their stated results.
double Exp_Saturation_Value(double x);
double Old_Rules_Factor(int a, int flag);
double Percent_Or_Default(int flag, int flag2, double x);
