// Anchorage lengths of reinforcing bars: bond condition, design bond strength fbd, basic length
// lb,rqd, minimum length lb,min and design length lb after EN 1992-1-1 8.4 and its national variants,
// and after DIN 1045 (7.88) for the old rules; with a print-list stream the derivation line by line.
//
// Units: lengths and diameters in cm, areas in cm², strengths in N/mm² (MN/m²).
#pragma once

#include <cstdio>

struct NadEC2Params;

// Modes: 0 the anchorage length, 1 the variant with an absolute minimum of 20 cm, other: lengths 0.
enum { Anchorage_Mode_Length = 0, Anchorage_Mode_Min20 = 1 };

// Flag or-ed into *flags for a bar in poor bond conditions.
enum { Anchorage_Flag_Poor_Bond = 1 };

// code: 0 or negative the old rules, 1 DIN 1045-1, 3 ÖNORM B 4700, 4 EN 1992-1-1, 21 EN 1992-2.
// pos[0] is the depth of concrete below the bar, pos[1] above it (their sum is the section depth).
// alpha is the product of the factors αi on lb,rqd, u the minimum factor (lb,min ≥ u·ø where the
// rules say so). *lb_rqd and *lb_min may be null. nad is required for code ≥ 1.
// Returns lb in cm, or -1 on bad input (both out-values then 0, nothing printed).
double Anchorage_Length(int code, int steel, double fyk, double gamma_s, int grade, double fck,
                        double density, double fctm, double gamma_c, const double pos[2],
                        double dia, double As_req, double As_prov, double alpha, double u,
                        double *lb_rqd, double *lb_min, int mode, const NadEC2Params *nad,
                        int *flags, FILE *stream);
