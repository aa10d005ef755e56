// The records of a chord design beside a web opening: the opening and its forces for one load
// combination with the results of both chords (ChordSection, ChordResults), the layouts of a
// chord's bars and a chord refused for them, and the records one design works in (ChordWork). The
// chord files (chord_geometry.h, chord_truss.h, chord_bars.h) read and write these; the frame that
// designs an opening (chord_design.h) includes them as well.
//
// Units of the chord record: lengths cm, forces kN (tension positive), moments kNm (positive when
// they compress the top edge), bar areas cm², stirrups cm²/m. A required area of -1 marks a value
// for which no design was found.
#pragma once

#include <algorithm>

#include "beton_ec2/aussparung/opening_methods.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"
#include "mechanics/shear_record.h"

struct MaterialSet;

// Warning bits of ChordSection::warnings.
enum {
    kChordWarnNearSupport = 1,  // |M/V| < 1 m: the opening lies close to a support
    kChordWarnSmallOpening = 2, // the opening is shorter than 1.5 z cot θ of a chord's shear design
};

// The layout of a chord's longitudinal bars (ChordResults::layout): which designs of its two ends
// each layer is the larger of, or the pair of least steel that carries both ends. The ends are
// designed in their own mode (Chord_End_Bending_Mode), some with equal bars in both faces besides;
// the chord takes the layout with the least steel within the largest reinforcement of a beam
// (Chord_Bar_Layout, chord_bars.h).
enum ChordLayout {
    kChordLayersEachEnd = 0,  // each end its own design
    kChordLayersEqual,        // equal bars at both ends: the larger of their symmetric designs
    kChordLayersEqualLeft,    // equal bars at the left end, the right end its own design
    kChordLayersEqualRight,   // equal bars at the right end, the left end its own design
    kChordLayersTopRaised,    // the pair of least steel with its bottom layer at a limit of each
                              // layer
    kChordLayersBottomRaised, // the pair of least steel with its top layer at that limit
    kChordLayersLeastPair,    // the pair of layers of least steel that carries both ends
};

// How the share of V in the compression chord was found.
enum ChordShareSource {
    CHORD_SHARE_GIVEN = 0,      // the engineer's share
    CHORD_SHARE_GROSS = 1,      // by the gross stiffnesses I of the chords
    CHORD_SHARE_EFFECTIVE = 2,  // by the effective stiffnesses k I, iterated with the chord bars
};

// The steel by which the largest reinforcement of a beam judges a chord's two layers (m² or cm²
// alike): both together under a limit of both (both_layers), the larger under a limit of each.
inline double Chord_Limit_Measure(bool both_layers, double top, double bottom) {
    return both_layers ? top + bottom : std::max(top, bottom);
}

// A chord refused because its longitudinal bars exceed the largest reinforcement of a beam
// (Beam_Max_Reinforcement, material/detailing.h): the least any layout tried needs, and what the
// rule admits.
struct ChordSteelBeyond {
    double A_top, A_bottom;  // the bars of that layout at the top and at the bottom
    double ratio;            // the rule's ratio of the chord's concrete area
    double A_max;            // ratio·A_c: the limit of each layer, or of both together; 0 for a
                             // chord not refused so
    bool both_layers;
    int layout;              // ChordLayout of the layout named
};

// Forces and results of one chord (the part above or below the opening).
struct ChordResults {
    double N;           // normal force
    double M_l, M_r;    // moments at the left and the right opening edge
    double V;           // shear force
    double A_s_bottom;  // required bottom bars, -1 = not designable
    double A_s_top;     // required top bars, -1 = not designable
    double a_sb;        // required stirrups, -1 = not designable
    int tension;        // 1: the governing shear design found the section entirely in tension
    int shear_mode;     // 2: only the minimum shear reinforcement governs, else 1
    double V_Rdc;       // shear resistance without shear reinforcement of the governing end
    double rho_l;       // longitudinal reinforcement ratio of that design (%)
    double V_Rdmax;     // strut resistance
    double theta;       // strut angle, degrees
    double z;           // inner lever arm of the shear design, cm
    int layout;               // ChordLayout of the bars taken
    double stiffness_top, stiffness_bottom;  // the layers its stiffness follows (ChordBarLayout)
    ChordSteelBeyond beyond;  // a chord refused for bars beyond the maximum (its areas are -1)
    ShearStrutLimit strut;    // the limits its cot θ was chosen between (6.2.3 (2))
    bool strut_steepened;     // θ then steepened so that V_Rd,max carries V_Ed
};

// The opening and its forces for one load combination, and the design's results.
struct ChordSection {
    // Outline: kShapeRectangle; kShapeTSection, a top part over a bottom part of another width (a T
    // beam's flange over its web, or an upstand beam's web over its wide bottom flange);
    // kShapeISection, a double T.
    SectionShape shape;
    double b;      // width of the bottom part (rectangle: the width; slab: 100)
    double h;      // total depth
    double b_t;    // width of the top part
    double h_t;    // depth of the top part from the top edge
    double b_u;    // double T: bottom flange width
    double h_u;    // double T: bottom flange depth
    double e_o;    // depth of the upper chord
    double e_u;    // depth of the lower chord
    double l_A;    // length of the opening
    double d_uo;   // axis distance of the upper chord's bottom bars from the opening's top edge
    double d_oo;   // axis distance of the upper chord's top bars from the top edge
    double d_uu;   // axis distance of the lower chord's bottom bars from the bottom edge
    double d_ou;   // axis distance of the lower chord's top bars from the opening's bottom edge
    double A_so0;  // given base reinforcement at the top of the upper chord
    double A_su0;  // given base reinforcement at the bottom of the lower chord
    double N;      // normal force at the middle of the opening
    double M;      // bending moment at the middle of the opening
    double V;      // shear force at the middle of the opening
    MaterialSet *material_set;
    int steel_index;           // steel of the stirrups and hangers: steel index of entry 0
    int shear_special_mode;    // always 0: the ordinary shear design
    int method;                // design method METHOD_* (opening_methods.h)
    int zero_point_option;     // 1: moment zero point after Heft 459; 0: in the middle
    int strut_angle_option;    // 1: simplified strut angle; 0: minimal strut angle
    int tension_chord_option;  // 1: no minimum shear reinforcement in a chord under tension
    // Diameters of the outermost chosen bars of the four chord faces (0: no bars chosen). A face's
    // bar cover is its axis distance less half the diameter; without bars it is taken as the axis
    // distance, which is never less than the cover.
    double phi_uo, phi_oo, phi_uu, phi_ou;
    ChordResults upper;
    ChordResults lower;
    double share;  // share of V in the compression chord as given (0: from the chord stiffnesses);
                   // the design overwrites it with the compression chord's share it used, also
                   // when it found the share from the stiffnesses. The compression chord is the
                   // one the moment compresses (Chord_Upper_Compressed).
    double A_sl, A_sr;  // hanger reinforcement of the method's two hanger groups (left and right,
                        // or A_s1 and A_s2), cm²
    int warnings;       // kChordWarn... bits
    double T_vl, T_vr;  // hanger forces of the two groups (T_v,l and T_v,r, or T_v1 and T_v2), kN
    double w_1, w_2;    // distribution widths of the two groups, cm
    double zero_point;  // moment zero point of the chords' shear, cm from the left opening edge
    // 1 when the method took the chord forces from the stresses of the whole section's design:
    // the plane whose stresses it read, as strains at the top and the bottom face (‰, tension
    // positive), and the stresses over each chord's own concrete and bars: their force, and their
    // moment about the chord's centroid, the chord moment both end moments hold beside the moment
    // of the chord's shear (kN, kNm).
    int stresses_read;
    double eps_top, eps_bottom;
    ChordForces stresses;
    double plane_factor;  // 1, or the factor the plane's stresses were divided by to carry the
                          // loads (the ultimate plane of a design without bars)
    // What the forces of the chords were found from, as the list states them (cm, cm⁴, kN):
    // the lever arm z of the chord forces and the distance a from the whole section's centroid up
    // to the upper chord force, as the method's rule gave them; the share's source, and the
    // factors k on the chords' second moments I whose stiffnesses k I share V (k = 1 for the gross
    // ones); the terms of the method's hanger forces.
    double lever_z, lever_a;
    int share_source;  // ChordShareSource
    double share_k_o, share_k_u, share_I_o, share_I_u;
    HangerTerms hanger_terms;
};

// The records one chord design works in: the section solver's section, its results for the whole
// section and for a chord at either opening edge, and the shear record. Their contents live only
// for one design; whoever designs keeps one per thread (a local is enough).
struct ChordWork {
    SectionRecord section;
    DesignResult whole;  // the whole section at the middle of the opening
    DesignResult left;   // a chord at the left opening edge, designed in its own mode
    DesignResult right;  // a chord at the right opening edge
    DesignResult left_equal, right_equal;  // the ends designed with equal bars in both faces
    DesignResult pair[2];  // the ends' planes under the pair of layers of least steel
    ShearSection shear;
};
