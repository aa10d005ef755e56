// Elastic section values and principal stresses of the parametric sections of the shear design
// (rectangle, T, I, circle or annulus), used to find uncracked regions and to check the principal
// compressive stress.
//
// Section parameters in cm, depths measured down from the top face: type (0 rectangle, 1 T, 2 I,
// 3 circle or annulus, 4 box, which has no values here), a = height h, b = web width b_w, c = thickness
// of the top flange, d = width of the top flange, e = thickness of the bottom flange, f = width of the
// bottom flange. Circles: a = outer diameter, b = inner diameter (0 = solid); c to f are not used.
// Forces: N in kN (tension positive), M in kNm (tension at the bottom face positive), V in kN.
// Stresses in MN/m².
#pragma once

// A in cm², I_y about the horizontal and I_z about the vertical centroidal axis in cm⁴, z_s the depth
// of the centroid; I_yz is always 0. All outputs are set to 0 first. Returns 0 for a box, else 1.
int Section_Properties(int type, double a, double b, double c, double d, double e, double f,
                       double *A, double *I_y, double *z_s, double *I_z, double *I_yz);

// Normal stress at depth z below the top face: 10 N/A + 1000 (M (z - z_s) - M_2 e_2)/I_y (M_2 and e_2
// enter only through their product, kNm times cm). Returns 0 (σ = 0) for a box or an empty section.
int Fibre_Stress(int type, double a, double b, double c, double d, double e, double f,
                 double N, double M, double M_2, double e_2, double z, double *sigma);

// Principal stresses at 11 points over the height: the largest principal tensile stress, the
// smallest principal compressive stress, the largest shear stress and the largest |σ1| + |σ2|. The
// outputs start at 0, so σ1_max >= 0 and σ2_min <= 0. Returns 1, or 0 for a box or an empty section.
int Get_Principal_Stresses(int type, double a, double b, double c, double d, double e, double f,
                           double N, double M, double V,
                           double *sigma1_max, double *sigma2_min, double *tau_max, double *sum_max);
