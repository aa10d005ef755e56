// Stress-strain laws of concrete and reinforcing steel, and the integration of the concrete
// stresses over the trapezoid layers of a section for a plane strain distribution.
// Stresses kN/m² (tension positive), strains plain numbers, depths m from the top edge.
#pragma once

#include "mechanics/section.h"

// Nonlinear curve of EN 1992-1-1, 3.1.5 (3.14): a·eta·(k − eta) / (1 + (k − 2)·eta).
double Concrete_Nonlinear_Curve(double a, double k, double eta);

// Parabola of EN 1992-1-1, 3.1.7 (3.17): a·(1 − (1 − eta)^n), 0 beyond eta = 1 of the parabola.
double Parabola_Rectangle_Curve(double a, double n, double eta);

double ConcreteLaw_Stress(const ConcreteLaw* law, double eps);

// Stress of a bar; with a concrete law and net_of_concrete set, net of the concrete it displaces.
double SteelLaw_Stress(const SteelLaw* steel, const ConcreteLaw* concrete, double eps);

// Adds to *N and *M the force and first moment (about z = 0) of the curve over the strip
// za <= z <= zb of a layer of width b0 + s·z, the strain being t + k·z per mille.
void Gauss_Layer_Integral(int law, double* N, double* M, double b0, double s, double za, double zb,
                          double t, double k, double scale, double eps_ref, double exponent);

// N (kN) and first moment about the top edge (kNm) of all concrete layers for the plane through
// eps_1 at depth z_1 and eps_2 at depth z_2.
void Integrate_Concrete_Layers(const ConcreteLaw* law, int n_layers, const double* z_top,
                               const double* z_bottom, const double* slope, const double* b_zero,
                               double eps_1, double eps_2, double z_1, double z_2, double* N,
                               double* M);

// Number of layer integrations on this thread since its last reset (benchmark counter).
long Concrete_Integration_Count();
void Concrete_Integration_Count_Reset();
