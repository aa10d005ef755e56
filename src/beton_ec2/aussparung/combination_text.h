// The text of one designed load combination in the print list: the method's warnings, the forces
// at the middle of the opening, the shear distribution, each chord's forces, bars and shear, and
// the hanger reinforcement. Combination_Findings reads the design record of the combination and its
// result and says what the text reports, with the case of each part; Print_Prepared_LC writes it.
// Neither designs anything.
#pragma once

#include <cstdio>

#include "beton_ec2/aussparung/opening_design.h"
#include "beton_ec2/aussparung/opening_methods.h"

struct OpeningModel;

// Where the moment zero point of the chords lies, measured from the left opening edge.
enum ZeroPointCase {
    ZERO_POINT_NOT_SHOWN,     // in the middle (by the method or the option), or no shear
    ZERO_POINT_INSIDE,        // within the opening
    ZERO_POINT_BEFORE_LEFT,   // outside, before the left edge
    ZERO_POINT_BEYOND_RIGHT,  // outside, beyond the right edge
};

// The chord's shear design (EN 1992-1-1 6.2).
enum ChordShearCase {
    CHORD_SHEAR_NOT_DESIGNED,  // the stirrups could not be determined (a_sb -1)
    CHORD_SHEAR_NONE,          // no stirrups needed: "konstruktiv"
    CHORD_SHEAR_WITHOUT,       // |V_Ed| ≤ V_Rd,c (6.2.2): stirrups of the chord's own rule or the minimum
    CHORD_SHEAR_STRUTS,        // V_Rd,c < |V_Ed| ≤ V_Rd,max (6.2.3): stirrups of the truss
    CHORD_SHEAR_BEYOND,        // |V_Ed| > V_Rd,max (6.2.3 (3)): the load exceeds the strut's capacity
};

// What the text of one chord reports (kN, kNm, cm, cm², cm²/m).
struct ChordFindings {
    ZeroPointCase zero_point;
    bool zero_of_shear;  // the zero point of the chord shear's moment alone (chord moment from stresses)
    double zero_ratio;   // x0/l_A inside the opening (0.5 for an opening without length)
    double zero_x0;      // x0 inside; the distance beyond the edge outside
    double N, V, M_l, M_r;
    bool one_moment;     // the end moments are ±M alike: one value |M_l|
    bool stresses_shown;  // the chord force and moment from the stresses of the whole section
    double N_stresses, M_stresses;
    bool bars_designed;  // false: the bars could not be determined (and no shear is reported)
    ChordSteelBeyond beyond;  // bars refused beyond the largest reinforcement (A_max > 0)
    bool bars_needed;    // A_so or A_su at least 0.01 cm²
    double A_top, A_bottom;
    int layout;          // ChordLayout of the bars: which designs of the two ends they come from
    ChordShearCase shear;
    const char *shear_clause;
    double a_sb, V_abs, V_Rdc, V_Rdmax;
    bool minimum_governs;  // only the minimum shear reinforcement governs
    bool tension;          // the section of the governing shear design is entirely in tension
    double rho_l, theta, cot_theta, z;
    ShearStrutLimit strut;  // the limits cot θ was chosen between
    bool strut_steepened;   // and then steepened for V_Rd,max
};

// The compression zone of the whole section's plane whose stresses give the chord forces.
enum CompressionZoneCase {
    ZONE_NONE,        // no strain below zero: no compression zone
    ZONE_WHOLE,       // no strain above zero: the whole section compressed
    ZONE_FROM_TOP,    // x from the top edge
    ZONE_FROM_BOTTOM, // x from the bottom edge
};

struct PlaneFindings {
    bool shown;  // a plane from the stresses, with "Zwischenergebnisse" at the detail of the text
    double eps_top, eps_bottom;  // ‰
    CompressionZoneCase zone;
    double x;             // depth of the compression zone, cm
    double plane_factor;  // the stresses divided by it when above 1
    double N_web;         // the stresses in the web across the opening, kN
};

// What the chord forces were found from (detail 1 and more): the lever arm z and the distance a of
// the upper chord force above the centroid of the whole section, by the lever rule
// N_o = ((z - a) N - M)/z, N_u = (M + a N)/z, or, where the method takes the forces from the stresses
// of the whole section and they differ from that rule, from those stresses.
struct LeverFindings {
    bool shown;
    double z, a;      // cm
    bool lever_rule;  // the chord forces are those of the lever rule at z and a
};

// What the text of one combination reports.
struct CombinationFindings {
    LeverFindings lever;
    bool share_shown;          // the share of V in the compression chord (detail 1 and more)
    double share_percent;
    bool share_upper;          // the compression chord is the upper chord
    bool share_chord_compressed;  // that chord's force is compressive (else it is only named)
    int share_source;          // ChordShareSource: given, or the stiffnesses below
    double share_k_o, share_k_u, share_I_o, share_I_u;
    HangerTerms hanger_terms;  // the terms of the hanger forces (detail 1 and more), where the
                               // method has them
    PlaneFindings plane;
    ChordFindings chord[2];    // [CHORD_UPPER], [CHORD_LOWER]
    HangerGroup hangers[HANGER_GROUP_COUNT];
    bool hangers_designed;     // false: a group without design
    bool hangers_beside_both_edges;  // each edge carries the sum of both groups
    double hangers_sum;        // A_s1 + A_s2 then
};

// The decimals a refused chord's steel and the limit it exceeds print with: two, and more (up to
// six) where two do not tell them apart (17.603 > 17.600 cm², never 17.60 > 17.60).
int Chord_Beyond_Decimals(double steel, double limit);

// What the text of combination index (from 0), designed by Design_Prepared_LC, reports at a detail
// (0 or less the short text, 1 the standard text, 2 and more the detailed text), from its design
// record and its result (model->results[index]).
// Nothing found for a combination that was not designed.
CombinationFindings Combination_Findings(const OpeningModel *model, int index, const CombinationDesign *lc,
                                         int detail);

// The text of that combination from what was found at the same detail: the method's warnings and
// the chords, or the material error line. Nothing for a zero combination or a combination without
// section.
void Print_Prepared_LC(const OpeningModel *model, const CombinationDesign *lc,
                       const CombinationFindings &findings, FILE *stream, int detail);
