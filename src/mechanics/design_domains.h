// Design strategies beside the strain iteration and the symmetric scan: the design by strain
// domains (all design bars with one common area, the plane iterated inside one strain domain of
// EN 1992-1-1, 6.1 (5) after the other), the two layer areas of a given plane, the least-area
// objective of a plane, and a stand-alone least-steel scan of strain planes.
#pragma once

#include "mechanics/design_result.h"
#include "mechanics/section.h"

// count bars at work_bar_depth on the solver's working section, one common area.
// 0 found; 1 nothing found; -1 found by the nested two-layer design (areas made equal); -2 the best
// candidate, only when its plane with its area carries the factored actions (otherwise 1); other
// codes of the nested design or of the ultimate plane are passed on.
int Design_By_Domains_Bars(int count, DesignResult* result, double N, double M, double factor);
// The same for the two bars at work_bar_depth[0] and [1].
int Design_By_Domains_Layers(DesignResult* result, double N, double M, double factor);

// Areas of the two bar layers of any section for the plane eps_t at z_bars_top, eps_b at
// z_bars_bottom; returns A_top/A_bottom, or 1e10 when A_bottom is 0.
double Bar_Areas_From_Strains(const SectionRecord* section, double M, double N, double eps_t,
                              double eps_b, double* N_c, double* M_c, double* A_top,
                              double* A_bottom);

struct EquilibriumParams {
    double eps_A;  // start strain at the compressed edge
    double eps_B;  // start strain at the opposite edge
    const SectionRecord* section;
    double factor;  // |factor| < 1e-5: strain-dependent factor
    double N;
    double M;
    int compression_at_top;
};

// Minimum-search objective (user = EquilibriumParams): |A_top| + |A_bottom| of the plane moved by x.
double Equilibrium_Residual(double x, void* user);

// Two-layer design that scans strain planes for the least total area. 0 a design, 1 none.
int Design_Least_Steel_Scan(const SectionRecord* section, double N, double M, double factor,
                            DesignResult* result);
