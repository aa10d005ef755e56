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

// What the anchorage rule found for one bar. Lengths in cm, strengths in N/mm².
struct AnchorageDesign {
    int computed;   // 0: bad input (lb = -1, both out-values 0)
    int old_rules;  // 1: DIN 1045 (7.88), which has no print text
    int mode;
    int bond_checked;  // the bond condition was taken (EN 1992-1-1 8.4.2 (2), Figure 8.2)
    int good_bond;     // 1 good, 0 poor
    int national;      // the lengths of the national rules (8.4.4 as the annex sets them)
    double h, pos[2];  // depth of the section, concrete below and above the bar
    double f;          // f_ck the bond strength takes, at most that of C60/75
    double dia;        // bar diameter
    double fyd, fbd;   // design yield stress; design bond strength (8.2)
    double lb_rqd_fyd;  // basic anchorage length for σsd = fyd (8.3)
    double alpha, u;    // product of the factors αi; minimum factor
    double As_req, As_prov;
    double before_min;  // the design length before the minimum (8.4)
    double lb_min;      // minimum anchorage length (8.6)
    double lb_rqd;      // the basic length handed out (reduced by As,req/As,prov in the EN branch)
    double lb;          // the design length (8.4), -1 on bad input
};

// code: 0 or negative the old rules, 1 DIN 1045-1, 3 ÖNORM B 4700, 4 EN 1992-1-1, 21 EN 1992-2.
// pos[0] is the depth of concrete below the bar, pos[1] above it (their sum is the section depth).
// alpha is the product of the factors αi on lb,rqd, u the minimum factor (lb,min ≥ u·ø where the
// rules say so). nad is required for code ≥ 1.
AnchorageDesign Anchorage_Length_Design(int code, int steel, double fyk, double gamma_s, int grade, double fck,
                                        double density, double fctm, double gamma_c, const double pos[2],
                                        double dia, double As_req, double As_prov, double alpha, double u,
                                        int mode, const NadEC2Params *nad);

// The derivation of what the rule found, line by line (nothing for the old rules or bad input).
void Print_Anchorage_Length(FILE *stream, const AnchorageDesign &design);

// The rule with its out-values (*lb_rqd and *lb_min may be null; *flags or-ed with the poor-bond
// flag) and, with a stream, its derivation. Returns lb in cm, or -1 on bad input (both out-values
// then 0, nothing printed).
double Anchorage_Length(int code, int steel, double fyk, double gamma_s, int grade, double fck,
                        double density, double fctm, double gamma_c, const double pos[2],
                        double dia, double As_req, double As_prov, double alpha, double u,
                        double *lb_rqd, double *lb_min, int mode, const NadEC2Params *nad,
                        int *flags, FILE *stream);
