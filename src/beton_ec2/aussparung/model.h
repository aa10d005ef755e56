// Position model of the opening design: one beam (or slab) with a rectangular opening in its web,
// its materials, section and opening, design method, the reinforcement the engineer has chosen,
// print options, load combinations and the results of the last design run; clearing, defaults and
// the result array.
//
// Units: section, opening, covers and spacings in cm; strengths and moduli in N/mm²; strains in
// per mille, compression negative; density in kg/m³; areas in cm² (slabs cm²/m; stirrups cm²/m,
// slab stirrups cm²/m²); forces in N and Nmm. A bar size is an index into the bar-diameter list
// (material/bar_diameters.h).
#pragma once

#include <cstddef>

#include "beton_ec2/aussparung/cover.h"
#include "beton_ec2/aussparung/load_combinations.h"
#include "beton_ec2/aussparung/opening_methods.h"
#include "beton_ec2/aussparung/safety_factors.h"
#include "beton_ec2/print_options.h"

enum {
    DESIGN_CODE_BUILDINGS = 4,   // "EC 2 Hochbau"
    DESIGN_CODE_BRIDGES = 21,    // "EC 2 Betonbrücken"
};

// Design situations of the position.
enum {
    SITUATION_FUNDAMENTAL = 0,   // Grundkombination
    SITUATION_SEISMIC = 1,       // Erdbeben
    SITUATION_ACCIDENTAL = 2,    // außergewöhnliche Kombination
    SITUATION_USER_FACTORS = 3,  // "frei": the user's partial factors
};

enum {
    SECTION_RECTANGLE = 0,  // Rechteck
    SECTION_SLAB = 1,       // Platte (b is always 100 cm: values per metre)
    SECTION_T_BEAM = 2,     // Plattenbalken: top flange h_o, b_o
    SECTION_UPSTAND = 3,    // Überzug: bottom flange h_u, b_u
    SECTION_DOUBLE_T = 4,   // Doppel-T: both flanges
};

enum {
    CONCRETE_CLASS_COUNT = 33,  // table classes 0..32; 33 is the user's values ("frei")
    CONCRETE_CLASS_USER = 33,
    CONCRETE_CLASS_FIRST_LIGHTWEIGHT = 20,  // LC12/13 .. LC80/88 are 20..32
    STEEL_TYPE_COUNT = 11,      // table types 0..10; 11 is the user's values ("frei")
    STEEL_TYPE_USER = 11,
    EXPOSURE_ROW_COUNT = 12,    // corrosion rows of the annex record: 0 "---", X0, XC1 .. XS3
    ATTACK_CLASS_COUNT = 11,    // 0 "---", XF1..XF4, XA1..XA3, XM1..XM3
};

// Chords, faces of a chord, sides of the opening: the indices of the reinforcement arrays.
enum { CHORD_UPPER = 0, CHORD_LOWER = 1 };
enum { FACE_BOTTOM = 0, FACE_TOP = 1 };
enum { SIDE_LEFT = 0, SIDE_RIGHT = 1 };

enum { CHORD_LAYERS_MAX = 10 };  // bar layers of one chord face

// Bars the engineer has chosen for one chord.
struct ChordBars {
    int bars[2][CHORD_LAYERS_MAX];      // [face][layer]: number of bars (slabs: from the spacing)
    int bar_size[2][CHORD_LAYERS_MAX];  // [face][layer]: bar-diameter list index
    int stirrup_size;                   // bar-diameter list index of the stirrups
    int stirrup_legs;                   // legs (beams; slabs: set from the spacing across)
};

// The chosen reinforcement ("Bewehrung wählen"): the block the layer and axis-distance rules of
// chord_layers.h read.
struct ChosenReinforcement {
    int bond_conditions;                 // 0 "berechnen", 1 "gut", 2 "mäßig"
    int layer_count[2][2];               // [chord][face], each 0..CHORD_LAYERS_MAX
    ChordBars chord[2];                  // [chord]
    int hanger_size[2];                  // [group] bar size of the hanger reinforcement; the groups
                                         //   of the design method (opening_methods.h): left and
                                         //   right, or A_s1 and A_s2
    int hanger_legs[2];                  // [group] legs (beams only)
    int hanger_count[2];                 // [group] number of stirrups or bars
    double layer_spacing[2][2][CHORD_LAYERS_MAX];  // [chord][face][layer] beams: axis spacing
                                         // derived by the model check; slabs: the given spacing
    double stirrup_spacing[2];           // [chord]
    double hanger_spacing[2];            // [group]; 0: no hanger reinforcement of that group
    double slab_stirrup_spacing[2];      // [chord] slabs: spacing across, in place of legs
    double hanger_width[2];              // [group] slabs: distribution width, in place of legs
    double c_vu;                         // cover, bottom
    double c_vo;                         // cover, top
    double c_vr;                         // cover, side
    double c_vi;                         // cover, inside (faces next to the opening)
    double layer_distance[2][2];         // [chord][face]; below 0.01: the minimum per layer
};

// Provided reinforcement of one chord as the chosen bars give it.
struct ChordProvided {
    double bars[2];  // [face] longitudinal bars
    double stirrups;
};

// The results of one chord of a load combination (the upper chord's values are N_o, M_ol, M_or,
// ..., the lower's N_u, M_ul, M_ur, ...).
struct OpeningChordResult {
    double N;        // normal force
    double M_l;      // moment at the left opening edge
    double M_r;      // moment at the right opening edge
    double V;        // shear force
    double theta;    // strut angle of the governing shear design [degrees]
    double A_su;     // required bottom bars
    double A_so;     // required top bars
    double a_sb;     // required stirrups
    double tension;  // 1 when the chord section is entirely in tension (a flag in a double slot)
    double V_Rdc;    // shear resistance without shear reinforcement
    double V_Rdmax;  // strut resistance
    double rho_l;    // longitudinal reinforcement ratio of the shear design
};

// Results of one load combination: 33 values of the size of a double. Forces in kN and kNm
// unless stated; a required area of -1 means that no design was found.
struct OpeningResult {
    double N;          // normal force of the combination [N] (below 1 N set to 0)
    double M;          // moment [Nmm] (below 1000 Nmm set to 0)
    double V;          // shear force [N] (below 1 N set to 0)
    OpeningChordResult chord[2];  // [chord]: the upper chord's twelve values, then the lower's
    double A_s_l;      // hanger reinforcement of the method's first group: left of the opening,
                       // or A_s1 (opening_methods.h)
    double A_s_r;      // of its second group: right of the opening, or A_s2
    double w_1;        // distribution width of the first group [cm]
    double w_2;        // distribution width of the second group [cm]
    double rho;        // (A_su,o + A_so,o + A_so,u + A_su,u) / A_c; -1 when a chord had no design
    double share;      // shear share of the design: V's share in the compression chord
};
static_assert(sizeof(OpeningResult) == 33 * sizeof(double));
static_assert(offsetof(OpeningResult, chord[CHORD_LOWER].N) == 15 * sizeof(double) &&
              offsetof(OpeningResult, A_s_l) == 27 * sizeof(double),
              "the 33 values in their order: N, M, V, the upper chord, the lower chord, the hangers");
static_assert(HANGER_GROUP_COUNT == 2, "a result keeps two hanger groups: A_s,l and w_1, A_s,r and w_2");

// Envelope values of the model: maxima of the required areas, minima of the distribution widths,
// and the reinforcement ratio of the governing combination.
enum {
    ENV_A_SU_O = 0,
    ENV_A_SO_O = 1,
    ENV_A_SB_O = 2,
    ENV_A_SU_U = 3,
    ENV_A_SO_U = 4,
    ENV_A_SB_U = 5,
    ENV_A_S_L = 6,
    ENV_A_S_R = 7,
    ENV_W_1 = 8,
    ENV_W_2 = 9,
    ENV_RHO = 10,
    ENV_COUNT = 11,
};
static_assert(ENV_A_S_R == ENV_A_S_L + 1 && ENV_W_2 == ENV_W_1 + 1,
              "the hanger groups' areas and widths in the envelope: ENV_A_S_L + group, ENV_W_1 + group");

// What the durability check found at one face of the member (FACE_BOTTOM, FACE_TOP): its label in
// the print list ("unten", "oben", or empty where the bottom face is the only one checked) and the
// cover rule with the face's exposure classes, f_ck and, where the reinforcement is chosen and the
// face has bars, the bars and the chosen cover.
struct DurabilityFace {
    int face;
    const char *label;
    ConcreteCover cover;
};

// The position. A model starts zeroed (static storage, or OpeningModel m{}): the set-up operations
// release the arrays a model holds before they fill it. Fields marked "derived" are filled by Check_Model (model_check.h), fields marked
// "design" by a design run; the input file stores the rest.
struct OpeningModel {
    int design_code;            // DESIGN_CODE_*
    int online;                 // 1: design again without print list after every change
    int situation;              // SITUATION_*
    int choose_reinforcement;   // 1: "Bewehrung wählen": the chosen bars are checked and printed
    SafetyFactorSet safety;     // partial safety factors in use
    int durability;             // 1: cover and durability are determined and printed
    int corrosion_bottom;       // exposure row 0..11 of the annex record
    int corrosion_top;          // the same; equals the bottom row for sections other than slabs
    int attack_bottom;          // attack class 0..10
    int attack_top;
    int exposure_extra_bottom;  // stored with the position; nothing else reads them
    int exposure_extra_top;

    int concrete_class;         // 0-4 old DIN, 5-19 C12/15..C100/115, 20-32 LC, 33 "frei"
    double fck;
    double eps_c2, eps_cu2;     // parabola-rectangle law
    double n;                   // exponent of the parabola
    double Ecm;
    double density;             // 2200 for normal concrete; lightweight kept within 800..2200
    double fcm;
    double fctm;
    double eps_c1, eps_cu1;     // nonlinear law
    double eps_c3, eps_cu3;     // bilinear law
    int steel_type_top;         // 0-2 BSt, 3 B500A, 4 B500B, 5 glass fibre, 6 lattice girder,
    int steel_type_bottom;      //   7 B550A, 8 B550B, 9 B600A, 10 B600B, 11 "frei"
    double fyk_top, fyk_bottom;
    double ftk_top, ftk_bottom;
    double eps_ud_top, eps_ud_bottom;
    double Es_top, Es_bottom;
    double modular_ratio_top, modular_ratio_bottom;  // E_s / E_c handed to the material set
    int concrete_law;           // law selector of the material set; not stored (0 after reading)
    int lightweight;            // derived
    double fcd;                 // derived: α_cc f_ck / γ_c
    double gamma_c, gamma_s;    // design: from the safety factors
    double fyd_top, fyd_bottom; // design: f_yk / γ_s
    double ftd_top, ftd_bottom; // design: f_tk / γ_s

    int section_type;           // SECTION_*
    double h;                   // total height
    double b;                   // web width; slabs 100
    double h_o, b_o;            // top flange (T beam, double T)
    double h_u, b_u;            // bottom flange (upstand, double T)
    double e_o;                 // distance of the opening from the top edge
    double e_u;                 // distance of the opening from the bottom edge
    double l_A;                 // length of the opening
    double axis_distance[2][2]; // [chord][face]: d_u,o, d_o,o, d_u,u, d_o,u
    int round_edges;            // "runde Seitenränder"
    double y_s, z_s;            // derived: centroid of the gross section
    double A_c;                 // derived: gross area [cm²]
    double h_A;                 // derived: clear height h - (e_o + e_u)
    double A_so_0, A_su_0;      // basic reinforcement: upper chord top, lower chord bottom
    double shear_share;         // fraction of V in the compression chord; 0: from the stiffnesses
    int method;                 // METHOD_*
    int moment_zero_point;      // 1 "n. Heft 459, DAfStb", 0 "in Mitte der Öffnung"
    int strut_angle;            // 1 simplified (NA-DE 6.2.3 (2)), 0 minimal
    int tension_chord_no_min_shear;  // "Zuggurt ohne Mindestquerkraftbewehrung"

    ChosenReinforcement reinf;
    double anchorage_length[2][2];    // [chord][side]: chord bars beyond the opening
    double anchorage_required[2][2];  // design: [chord][side]
    ChordProvided provided[2];        // derived: [chord]
    double provided_hanger[2];        // derived: [side]
    double required_cover[2];         // derived: c_nom [face] for the chosen bars
    double required_cover_inner[2];   // derived: c_nom [chord] of the face toward the opening
    double required_cover_side[2];    // derived: c_nom [chord] of the sides (0 for a slab)
    double bar_axis_width_lower;      // derived: width for the bar axes, lower chord
    double bar_axis_width_upper;      // derived: the same, upper chord
    double chosen_axis_distance[2][2];   // derived: [chord][face] as the chosen bars give them
    double compare_axis_distance[2][2];  // derived: copies of axis_distance

    PrintOptions print;
    int lc_count;               // number of load combinations (0 only before the first load)
    int lc_units;               // LC_UNITS_*
    LoadCombination *lc;        // owned, lc_count entries
    OpeningResult *results;     // owned, lc_count entries
    double envelope[ENV_COUNT]; // design: ENV_*
    DurabilityFace durability_faces[2];  // derived: the faces the durability check looked at
    int durability_face_count;           // derived: 0 without exposure classes
    int durability_warning;     // derived: 1 when a face's concrete is below its minimum class or
                                // its chosen cover below c_nom
    int design_error;           // 1 when a combination was not designable
    int input_error;            // 1 when the model check refused the input: nothing was designed
    int chosen_error;           // 1 when a check of the chosen reinforcement failed
    int governing_lc;           // design: 1-based combination with the largest ratio; -1 none
};

// The one model of the run (static storage; starts with no arrays).
OpeningModel *Opening_Model(void);

// Every field 0, design code 4, print options to their defaults, unit choice 0, one load
// combination " " with zero forces and its result.
void Clear_Model(OpeningModel *model);
// Clear_Model, the defaults of a new position, the safety factors of the annex set for the
// fundamental situation, then a silent Check_Model.
void Set_Model_Defaults(OpeningModel *model);
// One zeroed result per load combination; envelope, the three flags zeroed, governing -1.
void Alloc_Results(OpeningModel *model);
void Clear_Envelope(OpeningModel *model);
// Releases the arrays and the remark (count 0); for the end of a run and for tests.
void Release_Model(OpeningModel *model);

// Grade index of the material tables for the model's concrete class; *lightweight (may be null)
// receives the lightweight flag. Classes 20..32 are lightweight; 33 is the user-defined grade,
// lightweight for a density below 2000.001.
int Concrete_Class_Table_Index(int concrete_class, int *lightweight, double density);
// Steel index of the material tables: the type up to 10, else the user-defined steel 13.
int Steel_Class_Table_Index(int steel_type);

// Three doubles: zeroed (null: nothing); copied (no source: target zeroed; neither: nothing).
void Clear_Real_Triple(double *triple);
void Copy_Real_Triple(const double *source, double *target);
