// Shear and torsion design record: the section, the strain state the bending design left, the forces,
// the switches and the results of one shear and torsion design of a beam section, and the flag word.
//
// Units at this border: section lengths and depths in cm, areas in cm², second moments in cm⁴, forces in
// kN (N positive in tension), moments in kNm, stresses in MN/m², stirrups and distributed reinforcement
// in cm²/m, angles in degrees. The designs work inside in mm and N.
#pragma once

#include <algorithm>

struct MaterialSet;

// Lever arm of the shear design in a rectangular section compressed all over, as a share of its
// depth: with no crack pattern to take a truss from, the lever arm of the uncracked section's shear
// stresses, z = I/S = (b h³/12)/(b h²/8) = 2/3 h (τ_max = V S/(I b) = V/(b z)).
constexpr double kCompressedLeverRatio = 2.0 / 3.0;

// How the design bounded the strut angle θ it chose freely (EN 1992-1-1 6.2.3 (2)): the values a
// checking engineer retraces cot θ from. Stresses N/mm², forces kN.
enum ShearStrutRule : int {
    SHEAR_STRUT_FIXED = 0,        // an angle not chosen between limits (given, simplified, lattice)
    SHEAR_STRUT_NATIONAL = 1,     // the national formula (NA-DE (6.7aDE)) within min and max cot θ
    SHEAR_STRUT_RECOMMENDED = 2,  // the recommended limits min and max cot θ
};
struct ShearStrutLimit {
    int rule;            // ShearStrutRule
    double sigma_cd;     // σ_cd = N_Ed/A_c of the formula, compression positive as the annex writes
                         // it (the σ_cp of the design with the opposite sign, at most 0.2 f_cd)
    bool sigma_limited;  // σ_cd is the limit 0.2 f_cd, not N_Ed/A_c
    double A_c;          // the area σ_cd is taken on (cm²)
    double f_cd, f_ctm;  // N/mm²
    double V_Rd_cc;      // concrete share 0.24 η1 (1 - 1.2 σ_cd/f_cd) f_ck^(1/3) b_w z
    double V_Ed;         // the shear force the formula takes
    double formula;      // (1.2 + 1.4 σ_cd/f_cd)/(1 - V_Rd,cc/V_Ed); 0 where V_Ed ≤ V_Rd,cc sets
                         // no limit
    double cot_min, cot_max;
    double upper;        // the formula's value within min and max cot θ, or max cot θ without it
    double band;         // σ_cp/f_ctm of a member in axial tension, within 0 and 1; 0 otherwise
    double limit;        // the upper limit after the tension band: upper - band (upper - min cot θ)
};

// One shear and torsion design. The caller fills the inputs, calls Design_Shear_Torsion once and reads
// the results and the returned flag word. "in/out" fields are rewritten by the design.
struct ShearSection {
    int section_type;              // 0 rectangle, 1 T (flange on top), 2 I, 3 circular or annular, 4 box
    double web_width;              // b_w; box: outer web width (in/out); circular: width used for shear
    double flange_width;           // b_f of the top flange; box: outer width of the box
    double bottom_flange_width;    // width of the bottom flange (I section)
    double height;                 // h; circular: outer diameter
    double flange_depth;           // h_f of the top flange; circular: outer radius R
    double bottom_flange_depth;    // h_f of the bottom flange (I section); circular: inner radius r (0 = solid)
    double xd_ratio;               // x/d from the bending design, 99 = no compression zone (in/out)
    double lever_ratio;            // z/d from the bending design; below 0.001: z = 0.9 d
    double eff_depth;              // d
    double area;                   // cross-section area, must be positive; σ_cp = N/area (rectangle, T, I)
    double second_moment;          // second moment of area, must be positive (checked only)
    double centroid_depth;         // depth of the centroid below the top face (in/out)
    double axis_dist_top;          // axis of the top longitudinal bars below the top face (in/out)
    double axis_dist_bottom;       // axis of the bottom longitudinal bars above the bottom face (in/out)
    double web_thickness_1;        // box: thickness of the first web (in/out)
    double web_thickness_2;        // box: thickness of the second web (in/out)
    double slab_thickness_top;     // box: thickness of the top slab (in/out)
    double slab_thickness_bottom;  // box: thickness of the bottom slab (in/out)
    double cover_long_bars;        // cover of the longitudinal bars in the compression zone (0 = not used)
    double compressed_lever_depth; // fully compressed section: depth of the less compressed bars below the
                                   // more compressed face, the d of the national lever-arm limit (0 = none)
    double compressed_lever_arm;   // fully compressed section: upper limit of its lever arm from the bending
                                   // design, measured from those bars (0 = none)
    double bar_layer_distance;     // distance of the two bar layers the stirrups enclose: upper limit of z
                                   // whatever the strain state (0 = none)
    double flange_share_top;       // share of a tension chord force in the top flange overhang (in/out)
    double flange_share_bottom;    // the same for the bottom flange (in/out)
    double stirrup_angle;          // inclination α of the shear reinforcement, normalised by the design
    double steel_stress;           // longitudinal steel stress for the Austrian strut-angle limits
    double compression_steel;      // compression reinforcement for the Austrian strut reduction
    double N;                      // axial force, tension positive
    double M;                      // bending moment
    double long_reinf;             // A_s,l for V_Rd,c (cm²)
    double global_factor;          // older code: the global safety factor γ of the design forces (1.75)
    double V;                      // design shear force for the shear reinforcement
    double V_y;                    // second shear component at right angles (rectangles only)
    double V_0;                    // shear force without reduction, for the strut checks
    double T;                      // torsional moment
    double flange_length;          // Δx of the flange force change (m; 0 = no flange connection design)
    double moment_change;          // ΔM over Δx (kNm)
    double stirrups_provided;      // provided stirrups (0 = none); used to steepen the strut
    MaterialSet *material_set;     // materials, code flags and the annex EN 1992 record
    int member_kind;               // 0 beam, 1 minimum shear reinforcement by b/h, 2 slab
    int steel_index;               // steel of the shear reinforcement (steel grade index)
    int min_reinf_switch;          // 1: apply the minimum shear reinforcement
    int principal_check;           // 1: check the principal tensile stress for uncracked regions
    int special_mode;              // <0: principal compressive stress only; see the designs
    int limit_to_d;                // 1: a compression zone reaching d counts as the whole section
    int vmin_switch;               // 1: V_Rd,c not below v_min b_w d
    int joint_switch;              // 1: design the shear at a construction joint
    int joint_roughness;           // 0 "verzahnt", 1 "rau", 2 "glatt", 3 "sehr glatt" (in/out)
    int joint_dynamic;             // 1: fatigue or dynamic loading of the joint (in/out)
    int joint_only;                // 1: design the joint only
    int simplified_strut;          // 1: cot θ = 1.2 (1.0 under axial tension) unless θ is given
    double strut_angle_given;      // θ given by the user (0 = free); older code: slab rule selector
    double joint_angle;            // inclination of the joint reinforcement (0 = the strut angle)
    double joint_beta;             // share β of the longitudinal force in the new concrete (in/out)
    double joint_normal_force;     // normal force across the joint (kN/m), tension positive (in/out)
    double joint_width;            // width b_i of the joint (0 = the shear width)
    double circle_factor;          // circular sections: factor on the stirrup resistance, 0.1 to 1
    double stress_factor;          // factor on η1 f_cd as the principal compressive stress limit

    // Results; index 0 the web, 1 the top flange, 2 the bottom flange.
    double transverse_reinf[3];    // [0] stirrups a_sw, [1], [2] flange connection reinforcement
    double torsion_stirrups[3];    // stirrups for torsion
    double torsion_long[3];        // longitudinal reinforcement for torsion (cm²)
    double resistance[3];          // [0] V_Rd,c (kN); [1], [2] resistance of the flange connections
    double ratio[3];               // [0] ρ_l used for V_Rd,c (%); [1], [2] cot θ_f of the flanges
    double delta_Ftd;              // additional tensile force ΔF_td (kN)
    double V_Rd_max;               // V_Rd,max (kN)
    double theta;                  // strut angle θ used (degrees)
    double z;                      // inner lever arm (cm)
    double a_sw_min;               // minimum shear reinforcement
    double a_sw_calc;              // stirrups before the minimum was applied
    double V_comb[3];              // [0] shear force of the design (kN); [1], [2] flange forces
    double T_Rd_max;               // T_Rd,max (kNm)
    double interaction[3];         // utilisation of the interaction of shear and torsion
    double t_ef;                   // effective wall thickness of the torsion section (cm; in/out)
    double core_height;            // height z_i of the torsion core parallel to V (cm)
    double f_ctd;                  // design tensile strength used
    double T_limit;                // torsion that needs no design (kNm)
    double V_limit;                // shear force of the torsion-free test (kN)
    int spacing_class[3];          // range of V/V_Rd,max for the stirrup spacing rules, 1 to 3
    double v_Edi;                  // shear of the joint per unit length or stress
    double v_Rdi_c;                // joint resistance without reinforcement
    double joint_angle_used;       // strut angle of the joint design; Austrian rules: friction factor
    double a_si;                   // joint reinforcement (cm²/m), -1 when the joint cannot be designed
    double v_Rdi_max;              // upper limit of the joint resistance
    double z_joint;                // lever arm used for the joint (cm)
    int joint_class;               // spacing range of the joint 1 to 3, -1 when it cannot be designed
    ShearStrutLimit strut_limit;   // the limits θ was chosen between
};

// Bits of the flag word returned by the shear and torsion designs; they combine.
enum ShearFlag : int {
    SHEAR_FAILED = 0x1,              // some design failed; with 0x8, 0x20, 0x40 (older code 0x80) and bad input
    SHEAR_MIN_GOVERNS = 0x2,         // minimum shear reinforcement governs (older code: principal stresses)
    SHEAR_ALL_TENSION = 0x4,         // section entirely in tension: the strut angle took its tension value
    SHEAR_NO_DESIGN = 0x8,           // the concrete strut fails, or shear reinforcement cannot be used
    SHEAR_TORSION_NONE = 0x10,       // the torsion needs no design
    SHEAR_TORSION_FAILED = 0x20,     // the torsion cannot be designed
    SHEAR_INTERACTION = 0x40,        // the interaction of shear and torsion is exceeded
    SHEAR_FLANGE_STRUT = 0x80,       // the strut of a flange connection fails
    SHEAR_RAISED_RATIO = 0x100,      // no stirrups when ρ_l is raised to the value returned
    SHEAR_STEEPENED = 0x200,         // strut steepened to meet V_Rd,max or T_Rd,max
    SHEAR_SLAB_NO_MIN = 0x400,       // slab without shear reinforcement although b_w/h is below 5
    SHEAR_JOINT_NO_LINKS = 0x800,    // joint needs reinforcement but the member has none, or member skipped
    SHEAR_JOINT_FRICTION = 0x1000,   // joint: friction reduction factor below 0.995
    SHEAR_REDUCED_SECTION = 0x2000,  // principal-stress check worked on the reduced section of depth x
    SHEAR_UNCRACKED_TORSION = 0x4000,  // uncracked section with torsion
    SHEAR_UNCRACKED = 0x8000,        // the principal-stress check found the section uncracked
    SHEAR_VMIN_GOVERNS = 0x10000,    // v_min governs V_Rd,c
    SHEAR_STEEPENED_LINKS = 0x20000, // strut steepened to the provided stirrups
    SHEAR_JOINT_VMAX = 0x40000,      // joint: v_Rdi,max limited to V_Rd,max/z
    SHEAR_JOINT_TENSION = 0x80000,   // joint: tension across the joint ignored
};

// Whole flag words for bad input: by whether a shear force or a torsional moment is present.
constexpr int SHEAR_BAD_INPUT = 0x1;       // neither V nor T
constexpr int SHEAR_BAD_INPUT_V = 0x9;     // with V
constexpr int SHEAR_BAD_INPUT_T = 0x21;    // with T only
constexpr int SHEAR_BAD_INPUT_VT = 0x69;   // with V and T
constexpr int SHEAR_BAD_STEEL = 0x29;      // steel unusable, web vanishes, or lever arm not positive

// The bad-input flag word of a record by whether a shear force and a torsional moment are present.
inline int Shear_Bad_Input_Flags(double V, double T) {
    const bool v = V > 0.001 || V < -0.001;
    const bool t = T > 0.001 || T < -0.001;
    if (v && t) return SHEAR_BAD_INPUT_VT;
    if (v) return SHEAR_BAD_INPUT_V;
    if (t) return SHEAR_BAD_INPUT_T;
    return SHEAR_BAD_INPUT;
}

// Box section: the width that carries the shear. With all four wall thicknesses given it is the sum of
// the two webs; otherwise the box counts as solid, its width growing from b_w at the compression zone
// to the outer width b_f, and the wall thicknesses are cleared. Writes the new width into web_width and
// answers the width of the torsion section, the mean of the outer width and the web width before.
inline double Shear_Box_Web_Width(ShearSection *s) {
    const double web_before = s->web_width;
    double *walls[4] = {&s->web_thickness_1, &s->web_thickness_2, &s->slab_thickness_top, &s->slab_thickness_bottom};
    bool all = true;
    for (double *t : walls) all = all && *t > 0.001;
    if (all) {
        s->web_width = s->web_thickness_1 + s->web_thickness_2;
    } else {
        const double bf = s->flange_width, bw = s->web_width;
        s->web_width = std::min(bf, std::max(bw, (bf - bw) * (1.0 - s->xd_ratio) + bw));
        for (double *t : walls) *t = 0.0;
    }
    return (s->flange_width + web_before) / 2.0;
}
