// Bolt groups of steel connections: the (weighted) centroid and second moments of a bolt group, the
// distribution of shear forces and a torsional moment over its bolts with the derivation in the print
// list, and the steel factor ε = √(235/fy · E/210000).
//
// Units at this border: N, mm, Nmm; the print shows kN, mm, kNm and cm².
#pragma once

#include <cstdio>

// Centroid (y_s, z_s), sum of weights and the second moments of n bolts (y_i, z_i) with weights w_i
// (null: 1 each) about the centroid (origin 0), the origin (origin 1) or (y0, z0) (any other value):
// sum_zz = Σ w (z − z_ref)², sum_yy = Σ w (y − y_ref)², I_p = sum_yy + sum_zz. Every output may be null.
void Bolt_Group_Centroid(int n, const double *y, const double *z, const double *w, double *y_s, double *z_s,
                         double *sum_w, double *sum_zz, double *sum_yy, double *I_p, int origin, double y0,
                         double z0);
// Forces of the bolts under V_y, V_z acting at (y_F, z_F) and the moment M_x. mode 0 (or less) takes
// the polar moment, mode 1 only Σ y'² (T_z resists the moment), mode 2 only Σ z'² (T_y resists it).
// bolt ≥ 0 with both T pointers asks for that bolt's force (its components in *T_y, *T_z); otherwise
// the largest bolt force is answered. *R_out gets the moment the group cannot take (0 when none).
// With a stream the derivation is written (details > 0: centroid, section values and formula too).
double Print_Bolt_Group_Forces(int n, const double *y, const double *z, const double *w, double V_y, double V_z,
                               double M_x, double y_F, double z_F, int bolt, int mode, double *T_y, double *T_z,
                               double *R_out, FILE *stream, int details);
// ε = √(E·(235/fy)/210000) (E below 0.001 counts as 210000; 0 for fy below 0.001), written with its
// derivation when a stream is given.
double Print_Steel_Epsilon(double fy, double E, FILE *stream);
