// Strain plane under which a section with given bars carries given actions N and M exactly
// (equilibrium, not the ultimate state), in four interchangeable variants: a pattern search, a
// secant iteration, a bracketing scan and MINPACK's hybrid Powell method. The plane is carried as
// a mean strain m and a half difference k: eps_top = m − k, eps_bottom = m + k.
#pragma once

#include "mechanics/section.h"

// Bit of same_law that stops each scan of the bracketing variant at its first bracket; it is
// removed before the section forces are evaluated.
constexpr int kStrainPlaneFirstBracket = 0x10000;

// 0 converged, 1 evaluation budget used up.
int Strain_Plane_Compass(const SectionRecord* sec, const double* area, const double* depth,
                         int count, double N, double M, int same_law, double* eps_top,
                         double* eps_bottom);
// 0 converged, 1 budget used up.
int Strain_Plane_Secant(const SectionRecord* sec, const double* area, const double* depth,
                        int count, double N, double M, int same_law, double* eps_top,
                        double* eps_bottom);
// 0 admissible plane, -1 the ultimate plane matches (load factor 0.995 to 1.005), 1 budget,
// 2 no bracket, 3 plane outside the admissible domain.
int Strain_Plane_Bracketing(const SectionRecord* sec, const double* area, const double* depth,
                            int count, double N, double M, int same_law, double* eps_top,
                            double* eps_bottom);
// 0 admissible, 2 outside the admissible domain; after a hand-over to the bracketing variant its
// result.
int Strain_Plane_Hybrid(const SectionRecord* sec, const double* area, const double* depth,
                        int count, double N, double M, int same_law, double* eps_top,
                        double* eps_bottom);
// Test dispatcher: cycles through the variants (2 bracketing, 3 secant, 4 compass, 5 hybrid).
int GetEps1A(const SectionRecord* sec, const double* area, const double* depth, int count,
             double N, double M, int same_law, double* eps_top, double* eps_bottom);
// Diagnostic: the residual over a grid of strain planes into two text files.
void Residual_Grid_Dump(const SectionRecord* sec, const double* area, const double* depth,
                        int count, double N, double M, int same_law);
// Function of the nonlinear-equation solver (cminpack's signature): fvec = (N_s − N, M_s − M) of
// the plane x = (m, k); returns -1 to stop the solver once the residual is within tolerance.
int Residual_NM(void* user, int n, const double* x, double* fvec, int iflag);
