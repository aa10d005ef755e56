// Design methods of a web opening: the rules by which each method divides the forces at the middle
// of the opening between the chords (lever arm and position of the chord forces, span of the chords
// and their moment zero point, secondary moments of a tension chord), finds the hanger
// reinforcement beside the opening and iterates the shear share, with the hints it gives. One
// record of rules per method, each in a file of its own (method_*.cpp); the chord design
// (chord_design.h) applies the record of the chosen method and tests no method itself.
//
// Units inside the opening design, the rules of the methods and the chord design alike: lengths cm,
// areas cm² (second moments cm⁴), forces kN, moments kNcm, strengths kN/cm². The chord design
// converts at its edges only: the moments of the ChordSection (kNm) on the way in and the chord end
// moments on the way out, the depths (m) and bar areas (m²) of the section solver's results, and
// the strengths of the material set (N/mm²).
#pragma once

struct ChordSection;

// Design methods of the opening, numbered as the position model and its input file keep them.
enum {
    METHOD_LEONHARDT = 0,  // "F. Leonhardt": Vorlesungen über Massivbau, Teil 3
    METHOD_HEFT_399 = 1,   // "Heft 399, DAfStb"
    METHOD_HEFT_459 = 2,   // "Heft 459, DAfStb"
    METHOD_HEFT_599 = 3,   // "Heft 599, DAfStb"
    METHOD_COUNT = 4,
};

// How a method places the moment zero point of the chords (the model's option "Momentennulldurchgang").
enum {
    ZERO_POINT_CHOSEN = -1,  // as the engineer chooses: in the middle, or after Heft 459
    ZERO_POINT_MIDDLE = 0,   // always in the middle of the opening
    ZERO_POINT_MOVED = 1,    // always moved by the moment after Heft 459
};

// A moment below 0.001 kNm counts as none (kNcm).
constexpr double kOpeningNoMoment = 0.1;

// The opening as the rules of a method read it, filled by the chord design for one load
// combination (cm, cm², cm⁴, kN, kNcm).
struct OpeningStatics {
    const ChordSection *cs;        // the opening and its chords as the chord design keeps them
    double h, e_o, e_u, l_A;       // depth, chord depths and opening length
    double d_oo, d_uu;             // axis distances of the outermost top and bottom bars
    double z_o, z_u, z_s;          // centroids: upper chord below the top edge, lower chord below
                                   // the opening, whole section below the top edge
    double A_o, A_u, A_c;          // areas of the chords and of the whole section
    double I_o, I_u;               // second moments of area of the chords
    double N, M, V;                // forces at the middle of the opening (M in kNcm)
    double xi;                     // x/d of the whole section's design (its shear record)
    double z_tension;              // depth of the tensile bar resultant of the whole section;
                                   // negative: no bar in tension
    double z_compression;          // depth of the concrete compression resultant
    bool compression_zone;         // the whole section has a compressed edge
    // Set by the chord design from the rules, in this order:
    double z, a;                   // lever arm of the chord forces, distance from the centroid of
                                   // the whole section up to the upper chord force
    double l;                      // span of the chords
    bool zero_point_moved;         // the zero point was moved after Heft 459
};

// Hanger reinforcement beside the opening: the forces to hang up and the widths to spread them over.
struct HangerForces {
    double T_l, T_r;  // left and right of the opening (two groups: T_v1 and T_v2), kN
    double w_1, w_2;  // distribution widths, cm
};

// The rules of one design method.
struct OpeningMethodRules {
    // Lever arm z between the chord forces and distance a from the centroid of the whole section up
    // to the upper chord force. The chord design falls back to the chord centroids when the rule
    // gives no positive lever arm.
    void (*lever_arm)(const OpeningStatics &o, double *z, double *a);
    // Secondary moments of the chords under their normal forces N_o and N_u, added to both end
    // moments of the upper (*M_o) and the lower chord (*M_u); null: none.
    void (*secondary_moments)(const OpeningStatics &o, double N_o, double N_u, double *M_o,
                              double *M_u);
    // Hanger forces and widths, from the chords' forces as designed in this pass.
    void (*hangers)(const OpeningStatics &o, HangerForces *out);
    int zero_point;           // ZERO_POINT_*
    double clamped_span;      // span of the chords over l_A when the zero point moves: 1.0, or
                              // more for chords clamped a little inside the solid beam
    bool iterates_share;      // without a given share: V shared by the effective stiffnesses of
                              // the cracked chords, iterated with their bars; else by gross ones
    bool warns_near_support;  // |M/V| below 1 m is flagged: the method may not suit it
    bool hangers_in_two_groups;  // anchorage of the chord bars (A_s1) and the transfer of its
                                 // forces (A_s2) in place of hangers left and right
    const char *hint;         // hint before every combination in the print list, or null
};

// The rules of a method; a number outside the methods gets those of "F. Leonhardt".
const OpeningMethodRules *Opening_Method_Rules(int method);

// The moment zero-point option (1 after Heft 459, 0 in the middle) as a method allows it: the
// engineer's choice, or the method's own place.
int Opening_Zero_Point_Option(int method, int chosen);

// Rules two methods share: the chord forces at the chord centroids (Leonhardt, Heft 459, and Heft
// 599 without resultants), and the hangers of Heft 599, which Heft 399 uses as well.
void Centroid_Lever_Arm(const OpeningStatics &o, double *z, double *a);
void Heft599_Hangers(const OpeningStatics &o, HangerForces *out);
