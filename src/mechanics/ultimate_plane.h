// Ultimate strain plane along a load eccentricity: by which factor λ can the actions (N, M) grow
// until the section with given bars fails, and what is the strain plane at failure. The boundary
// of the admissible strain planes (EN 1992-1-1, 6.1 (5)) is searched for the plane whose resultant
// points in the direction of (N, M).
#pragma once

#include "mechanics/section.h"

// Status codes of Ultimate_Strain_Plane.
enum {
    kUltimateFound = 0,
    kUltimatePureLoadFailed = 1,  // the pure-load search or the plain-concrete start failed
    kUltimateScanFailed = 2,      // the eccentric scan found no plane down to its smallest step
};

// λ = (N·N_s + M·M_s)/(N² + M²) of the failure plane and its edge strains. count may be 0
// (concrete and the record's further bars only); the bars are evaluated by Section_Forces_NM with
// same_law. On failure all three outputs are 0. Not re-entrant.
int Ultimate_Strain_Plane(const SectionRecord* sec, const double* area, const double* depth,
                          int count, double N, double M, int same_law, double* lambda,
                          double* eps_top, double* eps_bottom);

struct EccentricityParams {
    double eps_1;  // top strain of the start plane
    double eps_2;  // bottom strain of the start plane
    int compression_at_top;
    double zA, zS, zB, zC;
    double eps_su, eps_c2, eps_cu;
    const SectionRecord* section;
    const double* area;
    const double* depth;
    int count;
    double N, M;
    int same_law;
};

// Root-finder callback (user = EccentricityParams): the angle (radians, −π to π) from the action
// direction to the resultant of the start plane moved by t along the pivots.
double Eccentricity_Angle(double t, void* user);

// Evaluates the plane, returns the same angle and keeps the list of angle brackets of the scan.
double Track_Angle_Brackets(const SectionRecord* sec, const double* area, const double* depth,
                            int count, double N, double M, int same_law, double eps_top,
                            double eps_bottom, double x);
