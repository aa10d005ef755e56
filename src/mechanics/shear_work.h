// Working values of one shear and torsion design to EN 1992-1-1 and its national family, shared by the
// stages of shear_ec2.cpp (shear), torsion.cpp (torsion) and flange_joint.cpp (construction joint and
// flange connections). Internal to these three files; other modules call Design_Shear_EC2.
//
// Units inside: lengths in mm, forces in N, moments in Nmm, stresses in N/mm²; A_c stays in cm² and
// h, x, h_x in cm as the record holds them.
#pragma once

#include "mechanics/shear_record.h"

struct MaterialSet;
struct NadEC2Params;

// Code family of a material set, from its flags and the annex record's rules indicator (no record:
// no national rules).
struct ShearFamily {
    bool old_code;      // the material set asks for DIN 1045 (7.88)
    bool ec_1_1;        // EN 1992-1-1 flag
    bool bridge;        // EN 1992-2 flag
    bool ec;            // either of them
    bool national;      // EC with the national rules of the annex (rules indicator not 0)
    bool recommended;   // EC with the EN-recommended rules
    bool onorm;         // ÖNORM B 4700 (and no EC flag)
    bool din;           // DIN 1045-1 or DIN 1045 (7.88): every new-code set outside EC and ÖNORM
    bool fb102;         // DIN-Fachbericht 102
};
ShearFamily Shear_Family(const MaterialSet *m);

struct ShearWork {
    ShearSection *s;
    int flags;

    // Code family (from the material set's flags and the annex record's rules indicator).
    bool ec;            // EN 1992-1-1 or EN 1992-2 flag
    bool ec_1_1;        // EN 1992-1-1 flag
    bool bridge;        // EN 1992-2 flag
    bool national;      // EC with the national rules of the annex (rules indicator not 0)
    bool recommended;   // EC with the EN-recommended rules
    bool onorm;         // ÖNORM B 4700 (and no EC flag)
    bool din;           // DIN 1045-1 or DIN 1045 (7.88): every new-code set outside EC and ÖNORM
    bool old_code;      // the material set asks for DIN 1045 (7.88)
    bool fb102;         // DIN-Fachbericht 102
    int edition;        // 1 = DIN 1045-1 (7.01), 0 = (8.08)

    // Materials of the first concrete entry, the set's factors, the steel of the stirrups.
    double fck, fctm, fcd, eta1;
    int grade;
    bool lightweight;
    double gamma_c, gamma_s;
    double f_ywk, f_ywd;
    bool lattice;       // lattice girder as shear reinforcement
    bool glass_long;    // glass-fibre longitudinal bars

    // Annex values as used (lightweight and bridge values already chosen).
    const NadEC2Params *nad;
    double C;                       // C_Rd,c/γc
    double v_min_value; int v_min_fixed;
    double k1;
    double nu_V; int nu_fixed;      // ν for shear; the same choice serves ν for torsion
    double nu_T;
    double nu_1; int nu_1_fixed;
    double alpha_cw;
    double cot_min, cot_max;
    double eta;                     // national factor of high-strength concrete
    double tau;                     // Austrian shear stress of the grade

    double thr1, thr2, cap;         // spacing-range thresholds and cap of the strut factor
    double f_ctd, f_ct_lim, f_ct_max;

    // Stirrup angle α and the strut.
    double alpha, cot_a, sin_a, cos_a;
    double cot_in, theta_in;        // strut angle given by the user
    double cot_t, tan_t;            // strut angle θ used
    double cot_lower;               // L of a θ chosen between L and U; 0 for a fixed angle
    double sf;                      // strut factor (cot α + cot θ)/(1 + cot²θ)
    double nu_p;                    // strut efficiency ν' of V_Rd,max (and T_Rd,max in later passes)

    // Section.
    int n_p;                        // parts designed: web, top flange, bottom flange
    double k_c;                     // circle factor on the stirrup resistance
    double h, A_c, x, h_x;          // cm, cm², cm, cm (h and A_c after any reduction to x)
    double b, d, z;                 // mm
    double w_T;                     // box: width of the torsion section (cm)
    double f_V, f_a;                // oblique shear: divisor of V_Rd,max, factor on the stirrups
    double A_sl;                    // longitudinal tension reinforcement (mm²)
    bool tension, compressed, uncracked, z_limited;

    // Forces.
    double V_N, V0_N, V_max, T_N, sigma_cp;
    double V_comb, V_part;

    // Resistances.
    double k;                       // size factor of V_Rd,c
    double V_base, V_Rd_max, V_Rd_c;

    // Torsion section.
    bool v_present;
    double t, A_k, u_k, z_i;
    double T_base, T_Rd_max;
    bool torsion_steepened;         // the torsion stage steepened the strut (once only)
    bool bad_root;                  // a root met a negative argument: no design, bad input
};

// Stages shared across the three files.

// Torsion section and the combined shear force of the web (before the strut angle).
void Shear_Torsion_Section(ShearWork &w);
// Last stage of every design: torsion resistance, reinforcement and interaction; returns the flag word.
int Shear_Torsion_Stage(ShearWork &w);
// Shear at a construction joint, then the flange connections.
void Shear_Joint_Stage(ShearWork &w);
void Shear_Flange_Stage(ShearWork &w);
// The shear stages from V_Rd,max on (run again after the torsion stage steepened the strut): what
// follows them, or Done when the design ends with w.flags (or with bad input when w.bad_root).
enum class ShearNext { Joint, Torsion, Done };
ShearNext Shear_Resistance_Stages(ShearWork &w, bool second_pass);

// Adds 0x1 when a failure bit is set: the closing rule of every return of the EN 1992 design.
inline int Shear_Close_Flags(int flags) {
    if (flags & (SHEAR_NO_DESIGN | SHEAR_TORSION_FAILED | SHEAR_INTERACTION)) flags |= SHEAR_FAILED;
    return flags;
}
