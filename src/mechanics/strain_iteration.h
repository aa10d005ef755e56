// Strain iteration for given actions: design of two independent bar layers (the classical design
// for bending with axial force, EN 1992-1-1, 6.1). A closed form for tension inside the bar layers,
// a per-mille iteration along the strain domains (with compression reinforcement once the tension
// steel would fall below its design strain eps_ud), and a scan of strain planes for the least total
// area when the iteration fails.
#pragma once

#include "mechanics/design_result.h"
#include "mechanics/section.h"

// One bar layer of the per-mille iteration (one bar position; its capacity is unlimited in effect).
struct PermilleLayer {
    int count;       // bar positions, 1 here
    double fy_t;     // kN/m²
    double Es_t;     // stress per per mille (Es·0.001)
    double k_t;
    double fy_c;
    double Es_c;
    double k_c;
    double depth;     // m
    double capacity;  // m², area one position can take
};

// Strain limits in per mille, read from the tension layer of the branch iterated.
struct PermilleLimits {
    double eps_ct_lim;
    double eps_ct1;
    double eps_cu;
    double eps_c2;
    double eps_u_t;
    double eps_u_c;
    double eps_ud_t;
    double n;
};

struct PermilleResult {
    double eps_edge;    // strain at the compressed edge (per mille)
    double eps_layer;   // strain at the tension layer (per mille)
    double lever;       // |M_c/N_c| of the concrete force (m)
    double area_lower;  // m²
    double area_upper;  // m²
    int compression_at_top;  // the edge the converged pass compressed
};

// Designs the two bar layers of the solver's working section for factor·N and factor·M (N kN,
// M kNm about z_ref); |factor| < 1e-5 selects the strain-dependent factor. 0 designed, 1 none.
int Design_Strain_Iteration(DesignResult* result, double N, double M, double factor);

// The plane of the scan's family (the compressed edge at eps_cu) on which one layer carries no
// force and stays empty, the concrete and the other layer carrying factor·N and factor·M, where it
// needs the least steel of such planes (the working section, as Design_Strain_Iteration). 0 found
// and written into result, 1 none.
int Design_Zero_Force_Plane(DesignResult* result, double N, double M, double factor);

// The scan of planes passes over blocks of planes whose bounds show that none of them can change
// its outcome (on by default). Off, on the calling thread, it evaluates every plane: the results
// are the same, which the tests compare.
void Strain_Scan_Block_Bounds(bool on);

// The scan also takes the planes on which one layer carries no force (off by default; off, it
// still takes them where its best plane gives area to a layer carrying next to no stress). The
// two-layer design turns it on, on the calling thread, for a second attempt where the first
// found no design.
void Strain_Scan_Zero_Force_Planes(bool on);

// 1 converged, -1 converged with compression reinforcement, 0 failed.
int Permille_Strain_Iteration(const SectionRecord* sec, const PermilleLayer* upper,
                              const PermilleLayer* lower, const ConcreteLaw* concrete,
                              const SteelLaw* upper_law, const SteelLaw* lower_law,
                              int load_below_upper_layer, double N, double M, double gamma,
                              int further_count, const double* further_area,
                              const double* further_depth, PermilleResult* out);

// Moment about the top edge of the further bars and of the layer for the plane e0 (per mille) at
// z = 0 and e1 at depth z1; *area the layer area that balances the normal force N0 + layer force.
double Fill_Layer_Bars(const PermilleLayer* layer, const ConcreteLaw* concrete, const SteelLaw* law,
                       double N0, double e0, double e1, double z1, double* area, int further_count,
                       const double* further_area, const double* further_depth);
// The same for the plane e0 at depth z0 and e1 at depth z1.
double Fill_Layer_Bars_Two_Points(const PermilleLayer* layer, const ConcreteLaw* concrete,
                                  const SteelLaw* law, double N0, double e0, double z0, double e1,
                                  double z1, double* area, int further_count,
                                  const double* further_area, const double* further_depth);

// Builds the per-mille layer record of a bar layer at the given depth.
void Permille_Layer_From_Law(PermilleLayer* layer, const SteelLaw* law, double depth);

// work_section_2 := the working section turned upside down (laws 0 and 1 exchanged).
void Build_Upside_Down_Section(const SectionRecord* sec, SectionRecord* out);
