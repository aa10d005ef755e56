// Design methods of a web opening: the rules by which each method divides the forces at the middle
// of the opening between the chords (lever arm and position of the chord forces, stiffnesses that
// share the shear force, span of the chords and their moment zero point, chord forces and moments
// taken from the whole section's stresses) and finds the hanger reinforcement beside the opening, with its names, literature
// and hints. One record per method, each in a file of its own (method_*.cpp); the chord design
// (chord_design.h), the sheet and the print list read the record of the chosen method and test no
// method themselves.
//
// Units inside the opening design, the rules of the methods and the chord design alike: lengths cm,
// areas cm² (second moments cm⁴), forces kN, moments kNcm, strengths kN/cm². The chord design
// converts at its edges only: the moments of the ChordSection (kNm) on the way in and the chord end
// moments on the way out, the depths (m) and bar areas (m²) of the section solver's results, and
// the strengths of the material set (N/mm²); a method's rule that reads the whole section's design
// itself (chord_stresses) converts its depths and moments where it reads them.
#pragma once

// The factors at those edges.
constexpr double kM2ToCm2 = 10000.0;     // bar areas of the section solver's results
constexpr double kMToCm = 100.0;         // depths of the section solver's results
constexpr double kKNmToKNcm = 100.0;     // the moments of the ChordSection
constexpr double kKNcmToKNm = 0.01;      // the chord end moments handed to it
constexpr double kNmm2ToKNcm2 = 0.1;     // strengths of the material set
constexpr double kStrainToPerMille = 1000.0;  // strains of the section solver's results

// Design methods of the opening, numbered as the position model and its input file keep them; the
// records of their rules in opening_methods.cpp follow the same order.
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

// The forces of both chords in one load combination: normal forces, and the chord moments about
// each chord's centroid that both of its end moments take (kN, kNcm).
struct ChordForces {
    double N_o, N_u;
    double M_o, M_u;
};

// The opening as the rules of a method read it, filled by the chord design for one load
// combination (cm, cm², cm⁴, kN, kNcm).
struct OpeningStatics {
    double h, e_o, e_u, l_A;       // depth, chord depths and opening length
    double d_oo, d_uu;             // axis distances of the outermost top and bottom bars
    double z_o, z_u, z_s;          // centroids: upper chord below the top edge, lower chord below
                                   // the opening, whole section below the top edge
    double A_o, A_u, A_c;          // areas of the chords and of the whole section
    double I_o, I_u;               // second moments of area of the chords
    double N, M, V;                // forces at the middle of the opening (M in kNcm)
    double xi;                     // x/d of the whole section's design (its shear record); 0
                                   // where its plane compresses no concrete
    double z_tension;              // depth of the tensile bar resultant of the whole section;
                                   // without a bar in tension the bars at the face its plane
                                   // compresses less, where tension begins
    double z_compression;          // depth of the concrete compression resultant; without a
                                   // compression zone the face the plane stretches less
    // The stresses of the whole section's design over each chord's own concrete and bar layer:
    // force and moment about the chord's centroid, for the loads N and M (filled by the method's
    // rule chord_stresses where it has one). What the design's plane puts into the web
    // across the opening, where there is no concrete, is in neither.
    ChordForces plane;
    double plane_eps_top, plane_eps_bottom;  // the plane those stresses come from (the solver's
                                             // strains, not in ‰)
    double plane_factor;  // 1, or the factor its stresses were divided by to carry the loads
    // Set by the chord design from the rules, in this order:
    double z, a;                   // lever arm of the chord forces, distance from the centroid of
                                   // the whole section up to the upper chord force
    double l;                      // span of the chords
    bool zero_point_moved;         // the zero point was moved by the method's rule
};

// The whole section's design at the middle of the opening as the section solver gave it: its record
// and result (depths m, areas m²) and the loads it was designed for (kN, kNm).
struct SectionRecord;
struct DesignResult;
struct WholeSectionDesign {
    const SectionRecord *section;
    const DesignResult *result;
    double N, M;
};

// The shear force of the chords in one pass of the design (kN).
struct ChordShears {
    double share;     // share of V in the compression chord (the one the moment compresses,
                      // Chord_Upper_Compressed), given or from the stiffnesses
    double V_o, V_u;  // shear force of the upper and the lower chord
};

// Hanger reinforcement beside the opening: a method hangs up its forces in two groups of stirrups,
// one beside each edge of the opening or two that stand beside both edges alike. A group's number
// is its slot wherever the hangers are kept: A_s,l and w_1 or A_s,r and w_2 of the chord record and
// the results, the envelope's two hanger areas and widths, and the two entries of the hangers the
// engineer chooses.
enum { HANGER_GROUP_COUNT = 2 };

// Where a group stands: beside the left edge, beside the right edge, or beside both alike (bits
// 1 << SIDE_LEFT and 1 << SIDE_RIGHT of the model's sides).
enum { HANGERS_LEFT = 1, HANGERS_RIGHT = 2, HANGERS_BOTH_SIDES = 3 };

// A group of hangers as its method arranges it: where it stands and its names. Groups beside both
// edges are named by what they carry, groups of one edge by their side.
struct HangerGroupKind {
    const char *label;        // its row in the sheet and its line in the print list ("links",
                              // "Verankerung der Gurtbewehrung")
    const char *check_label;  // its line among the checks of the chosen bars ("Bügelbew. links")
    const char *index;        // the index of its area and force after "s" and "v": ",l" gives
                              // A_s,l and T_v,l; "1" gives A_s1 and T_v1
    int sides;                // HANGERS_*
};

// A group needs hangers where its area shows in the list and on the sheet (two decimals: from
// 0.005 cm² on it reads 0.01): only then are they spread over a distribution width, in the
// combination and in the envelope, so that an area that shows never stands beside a width of 0.
inline constexpr double kHangerAreaNeeded = 0.005;

// One group of one load combination: the method's rule fills its force and distribution width,
// the chord design the area that hangs the force up.
struct HangerGroup {
    const HangerGroupKind *kind;
    double T;  // force to hang up, kN
    double w;  // distribution width, cm
    double A;  // required area, cm²; -1: no design
};

// The terms of the hanger forces of Heft 599 (which Heft 399 uses) as the list states them: each
// edge hangs up T_v = |V_chord| k + T_N + T_M, the shear of the chord that ends there by its factor
// k = 0.1 l/d + l/(3 e) + 1 (cm, kN).
struct HangerTerms {
    bool computed;     // false: the method has no such terms
    double l;          // span of the chords
    double d;          // effective depth of the whole section (100 cm without a moment)
    double e_o, e_u;   // depths of the chords
    double k_o, k_u;   // the factor of each chord
    double T_N, T_M;   // the shares of the normal force and of the moment
};

// Whether a group stands beside an edge of the opening (SIDE_LEFT or SIDE_RIGHT).
inline bool Hanger_Group_At(const HangerGroupKind &kind, int side) {
    return (kind.sides & (1 << side)) != 0;
}

// Whether all groups of a method stand beside both edges alike: each edge then needs their sum
// (A_s,l = A_s,r = A_s1 + A_s2).
inline bool Hanger_Groups_Beside_Both_Edges(const HangerGroupKind *groups) {
    for (int g = 0; g < HANGER_GROUP_COUNT; ++g)
        if (groups[g].sides != HANGERS_BOTH_SIDES) return false;
    return true;
}

// Literature of a method in the print list: authors and the beginning of the title, then the
// rest of the title with the source (the list indents it below the title).
struct MethodLiterature {
    const char *title;
    const char *source;
};

// One design method: its names, its literature and every rule that is its own.
struct OpeningMethodRules {
    const char *name;        // in the sheet's choice of methods ("Heft 599, DAfStb")
    const char *cited_as;    // in the print list's "Bemessungsverfahren n. ..."
    MethodLiterature literature;
    bool superseded;         // no longer the state of the art: shown grey in the choice
    const char *hint;        // hint before every combination in the print list, or null

    // Lever arm z between the chord forces and distance a from the centroid of the whole section up
    // to the upper chord force. The chord design falls back to the chord centroids when the rule
    // gives no positive lever arm.
    void (*lever_arm)(const OpeningStatics &o, double *z, double *a);
    bool warns_near_support;  // |M/V| below 1 m is flagged: the method may not suit it

    // Factor k on the gross stiffness I of a cracked chord from its axial force ratio
    // nu = N/(f_cd A) and the ratios rho_1, rho_2 (%) of its two bar layers: V is shared by the
    // effective stiffnesses k I of the chords, iterated with their bars. Null: V is shared by the
    // gross stiffnesses.
    double (*stiffness_factor)(double nu, double rho_1, double rho_2);

    // Where the moment zero point of the chords lies: its place by the method (ZERO_POINT_*), and
    // the rule that moves it from the middle of the span l (set in o) by e·l with the name of its
    // source in the sheet's choice and the print list ("n. Heft 459, DAfStb"); null: always in the
    // middle.
    int zero_point;
    double (*zero_point_shift)(const OpeningStatics &o);
    const char *zero_point_label;
    double clamped_span;      // span of the chords over l_A when the zero point moves: 1.0, or
                              // more for chords clamped a little inside the solid beam

    // The stresses of the whole section's design over each chord, set in o->plane for the method's
    // chord forces; null: the method does not read them.
    void (*chord_stresses)(const WholeSectionDesign &whole, OpeningStatics *o);
    // Chord normal forces and chord moments, together N and about the centroid of the whole section
    // M, from the lever arm and the stresses of the whole section's design (set in o); null: the
    // normal forces at the ends of the lever arm z, a, and no chord moment.
    void (*chord_forces)(const OpeningStatics &o, ChordForces *out);
    // The hanger groups of the method (HANGER_GROUP_COUNT, in the order of their slots), and the
    // rule that fills their forces and widths from the chords' shear forces as designed in this
    // pass.
    const HangerGroupKind *hanger_groups;
    void (*hangers)(const OpeningStatics &o, const ChordShears &v,
                    HangerGroup groups[HANGER_GROUP_COUNT]);
    // The terms that rule takes its forces from, for the list; null: it states none.
    HangerTerms (*hanger_terms)(const OpeningStatics &o);
};

// The rules of a method; a number outside the methods gets those of "F. Leonhardt".
const OpeningMethodRules *Opening_Method_Rules(int method);

// The moment zero-point option (1 after Heft 459, 0 in the middle) as a method allows it: the
// engineer's choice, or the method's own place.
int Opening_Zero_Point_Option(int method, int chosen);

// Rules several methods share, each in the file of the method it comes from: the chord forces at
// the chord centroids (Leonhardt, Heft 459, and the web across the opening in Heft 599) by the
// lever rule, the zero point of Heft 459 (which Heft 399 and 599 offer), the effective stiffness of
// Heft 399 (which Heft 599 uses) and the hangers of Heft 599 (which Heft 399 uses); and the hanger
// groups one beside each edge of the opening, which every method but Heft 459 has
// (opening_methods.cpp).
void Centroid_Lever_Arm(const OpeningStatics &o, double *z, double *a);
// The lever rule: forces at two depths, the upper one a above the centroid of the whole section and
// the lower one z below the upper, that together are N and about the centroid M.
void Lever_Rule_Forces(double N, double M, double z, double a, double *N_upper, double *N_lower);
double Heft459_Zero_Point_Shift(const OpeningStatics &o);
inline constexpr const char *kHeft459ZeroPointLabel = "n. Heft 459, DAfStb";
double Heft399_Stiffness_Factor(double nu, double rho_1, double rho_2);
void Heft599_Hangers(const OpeningStatics &o, const ChordShears &v,
                     HangerGroup groups[HANGER_GROUP_COUNT]);
HangerTerms Heft599_Hanger_Terms(const OpeningStatics &o);
extern const HangerGroupKind kHangersLeftRight[HANGER_GROUP_COUNT];
