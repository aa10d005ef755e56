// Section forces of a strain plane, the bar areas that make a plane carry given actions, and the
// walk along the boundary of the admissible strain planes (the strain domains of EN 1992-1-1,
// 6.1 (5) and Figure 6.1).
// N in kN (tension positive), M in kNm about the axis at z_ref, positive when it compresses the
// top edge: M = sum of F·(z − z_ref).
#pragma once

#include "mechanics/section.h"

// N and M of the concrete layers, the record's further bars (steel law 3) and count given bars for
// the plane eps_top at z = 0, eps_bottom at z = h. With same_law 0 and two given bars the
// shallower uses steel law 0 and the deeper steel law 1; otherwise every given bar uses law 2.
int Section_Forces_NM(const SectionRecord* sec, const double* area, const double* depth, int count,
                      double eps_top, double eps_bottom, int same_law, double* N, double* M);

void Section_Forces_Two_Layers(const SectionRecord* sec, double A_top, double A_bottom,
                               double eps_top, double eps_bottom, int same_law, double* N,
                               double* M);

// The stress (kN/m²) Two_Layer_Areas divides by for a layer whose stress is exactly zero: it gives
// an area no caller accepts, and times that area the force the layer would have to carry, as on
// either side of that plane.
inline constexpr double kStandInStress = 1e-10;

// Areas of the upper and lower bar layer of the solver's working section (unclamped, negative when
// a layer would have to push) for the strain eps_t at z_bars_top and eps_b at z_bars_bottom; Nc and
// Mc return the concrete force and its moment about z_ref.
void Two_Layer_Areas(double* Nc, double* Mc, double* A_top, double M, double N, double eps_t,
                     double eps_b, double* A_bottom);
// The same on the working section turned upside down.
void Two_Layer_Areas_Copy2(double* Nc, double* Mc, double* A_top, double M, double N, double eps_t,
                           double eps_b, double* A_bottom);
// The same on any section.
void Two_Layer_Areas_Of(const SectionRecord* sec, double* Nc, double* Mc, double* A_top, double M,
                        double N, double eps_t, double eps_b, double* A_bottom);

// Common area A >= 0 of count bars (bar i with laws[i] at depth[i]) that balances N, and the
// moment *M of the section with that area; per unit area the stress sum, its moment and the sum of
// |lever|·|stress|; Nc and Mc (about z_ref) of the concrete.
void Uniform_Area_Moment(const SectionRecord* sec, const SteelLaw* laws, const double* depth,
                         int count, double N, double eps_top, double eps_bottom, double* sum_sigma,
                         double* sum_sigma_lever, double* sum_abs, double* Nc, double* Mc,
                         double* M, double* A);

// The same on the working section with the depths of the working bars; returns the normal-force
// residual left once the area is chosen (non-zero only when the area had to be held at 0).
double Uniform_Area_Residual_N(const SteelLaw* laws, int count, double* sum_sigma, double N,
                               double eps_top, double eps_bottom, double* sum_sigma_lever,
                               double* sum_abs, double* Nc, double* Mc, double* M, double* A);

// Result codes of Pivot_Strain_Plane.
enum {
    kPivotMoved = 0,
    kPivotUniformTension = -1,
    kPivotUniformCompression = -2,
    kPivotOffPath = 1,
};

// Moves the plane (eps_A at the compressed edge zA, eps_B at the opposite edge zB) along the chain
// of admissible planes by the step x: steel pivot (eps_su at zS), concrete pivot (eps_cu at zA),
// pivot C (eps_c2 at zC). A negative step walks from tension towards compression.
int Pivot_Strain_Plane(double* eps_A, double* eps_B, double zA, double zS, double zB, double zC,
                       double eps_su, double eps_c2, double eps_cu, double x);

// Strain at depth z of the plane through (z1, e1) and (z2, e2); coinciding depths give the slope
// 1e100 (±1e100 by the sign of z) unless the strains are equal.
// Inline: the strain searches read it for every bar of every plane.
inline double Plane_Strain_Through(double z1, double e1, double z2, double e2, double z) {
    if (z1 == z2) {
        if (e1 == e2) return e1;
        return z >= 0.0 ? 1e100 : -1e100;
    }
    return e1 + (z - z1) * (e2 - e1) / (z2 - z1);
}

// DIN 1045 (7.88) 17.2.2, the older code's global safety factor on the actions of bending with or
// without axial force. 1.75 where the tension bars are stretched to 3 ‰ or more, so that the section
// announces its failure by wide cracks and deflection (a tie takes it too); 2.1 where they are not
// stretched, a failure of the concrete without warning (a section compressed all over). 2.1 is
// therefore also the largest load factor a design state has.
constexpr double kGlobalFactorDuctile = 1.75;
constexpr double kGlobalFactorBrittle = 2.1;
// The steel strain from which the ductile factor holds; below it the factor rises linearly to the
// brittle one at the strain 0, by (2.1 - 1.75)/3 ‰ per unit of strain.
constexpr double kGlobalFactorDuctileStrain = 0.003;
constexpr double kGlobalFactorSlope = 116.66666666666666;

// Global safety factor on the actions that depends on the strain of the tension steel: 1.75 from
// 0.003 on, 2.1 in compression, linear in between.
double Strain_Safety_Factor(double eps_s);
// The given factor, or the strain-dependent one when |factor| < 1e-5.
double Design_Factor(double factor, double eps_s);

struct DesignResidualParams {
    double eps_A;
    double eps_B;
    const SectionRecord* section;
    const SteelLaw* laws;  // one per bar
    int count;
    const double* depths;
    double factor;  // |factor| < 1e-5: strain-dependent factor
    double N;
    double M;
    int compression_at_top;
};

// Root-finder callback of the symmetric design (user = DesignResidualParams): the section moment
// with the common bar area of the plane moved by x, less the factored target moment.
double Design_Residual(double x, void* user);
