// Result of a section design for bending with axial force, and the working state of the section
// solver that the design entry sets up and its strategies work on.
// Depths m from the top edge, areas m², strains plain numbers with tension positive.
#pragma once

#include "mechanics/section.h"

constexpr int kSolverMaxBars = 64;  // design bars: two layers, or 32 to 64 bars on circles
// Bars of a circular section's design: this many equal bars on the outer circle, and up to as many
// again on the inner one, so that both circles fit the solver's bars.
constexpr int kCircleBars = 32;
static_assert(2 * kCircleBars <= kSolverMaxBars);

struct DesignResult {
    double eps_top;          // strain at the top edge (z = 0)
    double eps_bottom;       // strain at the bottom edge (z = h)
    double eps_bars_top;     // strain at z_bars_top
    double eps_bars_bottom;  // strain at z_bars_bottom
    double z_compression;    // depth of the concrete compression resultant; 0 without compression
    double z_tension;        // depth of the tensile bar force resultant; -1 without tension
    double As_top;           // required area of the top layer; 0 for circle bars
    double As_bottom;        // required area of the bottom layer; 0 for circle bars
    double As_total;         // total required area (all circle bars together)
    double safety_factor;    // factor used, or the load factor reached where a step says so
    double inner_share;      // share k/32 of the inner bar circle
    int bar_count;           // further bars reported below
    double bar_area[kSectionMaxBars];
    double bar_depth[kSectionMaxBars];
    int flags;  // 1 minimum reinforcement raised the bars; 2 a two-layer design inside mode 1
};

enum {
    kResultMinimumRaised = 1,
    kResultTwoLayerInSymmetric = 2,
};

// Bits of SectionRecord::flags.
enum {
    kSectionUpsideDownBuilt = 1,  // work_section_2 holds the section turned upside down
    kSectionPermilleBuilt = 2,    // the per-mille records of the strain iteration are built
    kSectionCirclesSetUp = 4,     // the bar circles of modes 2 and 3 are in the working state
};

// Working state of the solver module: one instance per thread, not re-entrant.
struct SolverState {
    SectionRecord work_section;    // copy of the section being designed
    SectionRecord work_section_2;  // the same turned upside down (negative moments)
    int work_bar_count;
    SteelLaw work_bar_laws[kSolverMaxBars];
    double work_bar_depth[kSolverMaxBars];
    double work_bar_area[kSolverMaxBars];
    double work_inner_share;
    DesignResult spare_result;  // mode 0: the design without the further bars
};

SolverState* Solver_State();

// Writes the failure values: strains 0, depths and areas -1, factor 0.
void DesignResult_Set_Failure(DesignResult* r);
// Zeroes every field.
void DesignResult_Clear(DesignResult* r);

// Strain at depth z of the plane through eps_top at 0 and eps_bottom at h; for h = 0 with
// unequal strains ±1e100 by the sign of z.
// Inline: the strain searches read it for every bar of every plane.
inline double Plane_Strain_At(double eps_top, double eps_bottom, double h, double z) {
    if (h == 0.0) {
        if (eps_top == eps_bottom || z == 0.0) return eps_top;
        return z > 0.0 ? 1e100 : -1e100;
    }
    return eps_top + z * (eps_bottom - eps_top) / h;
}
