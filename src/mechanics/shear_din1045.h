// Single shear rules of the library (minimum links of columns, ρ_w,min, V_Rd,c, plain-concrete shear,
// the resistance of given shear reinforcement, a principal-stress check, torsion constants of a
// rectangle) and the shear and torsion design to the working-stress code DIN 1045 (7.88).
// Units as in shear_record.h unless a line says otherwise.
#pragma once

#include "mechanics/shear_record.h"

struct MaterialSet;
struct NadEC2Params;

// Minimum links of a column (cm²/m) for the longitudinal bar diameter phi (mm), the large-bar flag,
// the section dimensions b and c (cm; shape 3 = circular, diameter c) and the distance e (m) to a
// beam or slab, within which the spacing is reduced to 0.6 of it (EN 1992-1-1 9.5.3).
double Min_Link_Reinforcement(double phi, int large_bars, double b, double c, int shape, double e);

// ρ_w,min of the minimum shear reinforcement (9.2.2 (5)) by design code (0 DIN 1045 (7.88), 3 ÖNORM
// B 4700, 4 and 21 EN 1992, other DIN 1045-1).
double Min_Shear_Reinf_Ratio(int code, double fck, double fctm, double fyk, const NadEC2Params *nad);

// V_Rd,c (kN, never negative) of a cracked section (6.2.2 (1)); d, b_w in mm, A_sl in mm², σ_cp
// N/mm² compression negative, factor on the result. *vmin_flag (may be null) gets 0x10000 when v_min
// governs, else 0.
double Shear_Resistance_Vrdc(const MaterialSet *set, int vmin_switch, double d, double b_w, double A_sl,
                             double sigma_cp, double factor, int *vmin_flag);

// Shear resistance of an unreinforced section (12.6.3): 0, 0x2000 when the reduced section of depth x
// was used, 9 for a reinforced or cracked section. Writes resistance[0], z and f_ctd.
int Plain_Concrete_Shear(ShearSection *s);

// Resistance of given shear reinforcement a_s (cm²/m): mode 0 stirrups V_Rd,s (kN, 6.13), other modes
// the joint reinforcement (N/mm). -1 for the older codes, ÖNORM B 4700 or an unusable steel.
double Reinforcement_Shear_Resistance(ShearSection *s, double a_s, int mode);

// Principal stresses of a section (a..d as for Section_Properties, four further values ignored):
// 1 when the section has none (box), else 0.
int Principal_Stress_Check(int type, double a, double b, double c, double d, double unused_1, double unused_2,
                           double unused_3, double unused_4, double N, double M, double V, double *sigma1_max,
                           double *sum_max, double *tau_max, double *sigma2_min);

// Torsion constants of a rectangle b x d: I_t = α b³ d, W_t = β b² d with b the shorter side's length
// as passed first (the ratio d/b picks α and β).
void Torsion_Constants_Rect(double b, double d, double *W_t, double *I_t);

// Shear and torsion design to DIN 1045 (7.88) under working loads with the global safety factor
// in global_factor; returns the flag word.
int Design_Shear_Old_Code(ShearSection *s);
