// The truss of a chord end beside a web opening: from the strain plane of the chord end's bending
// design, the effective depth d, the lever arm z and the tension bars of ρ_l that its shear design
// reads (EN 1992-1-1 6.2.2, 6.2.3), each passing without a step from one strain state of the chord to
// the next; the shear record of a section designed for bending (Init_Shear_Section,
// Fill_Shear_Section); and the design of one chord at both opening edges for bending with axial
// force and for shear.
//
// Units: the chord's geometry in cm, its forces in kN and kNm as the ChordSection keeps them; the
// section solver's planes in m and m² (converted where they are read).
#pragma once

#include "beton_ec2/aussparung/chord_bars.h"
#include "beton_ec2/aussparung/chord_records.h"
#include "beton_ec2/aussparung/chord_geometry.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"
#include "mechanics/shear_record.h"

struct MaterialSet;

// The shear record: every field zero, then the defaults of an ordinary stirrup design (90°, one-fold
// factors).
void Init_Shear_Section(ShearSection *s);

// What the shear record of a section designed for bending is filled from (cm, cm², cm⁴).
struct ShearSectionInput {
    int shape;               // SectionShape; 5 counts as a rectangle
    int code_flag;           // 0 the older code (its global factor goes to the record), else EN 1992
    double h, b;             // depth and web width
    double h_t, b_t;         // top flange depth and width
    double h_u, b_u;         // bottom flange depth and width
    double a_top, a_bottom;  // axis distances of the top and bottom bars from their faces
    MaterialSet *material_set;
    int steel_index;         // steel of the stirrups
    int special_mode;        // the shear design's special mode (0 ordinary)
    int strut_option;        // 1: simplified strut angle
    int tension_chord_flag;  // 1: no minimum shear reinforcement
    double z_ref, A, I;      // centroid below the top face, area, second moment
    const DesignResult *plane;  // the bending design; null: the geometry and switches only
};

// The shear record of a section designed for bending: geometry, material and switches, and from the
// plane (read only) the effective depth, compression zone, lever arm and longitudinal
// reinforcement; a plane beyond the brittle load factor 2.1 gives no lever arm
// (kGlobalFactorBrittle). Returns 1.
int Fill_Shear_Section(ShearSection *s, const ShearSectionInput &in);

// The force within which a chord's force counts as zero in its shear design (kN): the noise of the
// whole section's plane that the chord forces are shared from, 0.5 % of N and of M over the lever
// arm between the chords.
double Chord_Force_Tolerance(const ChordSection &cs);

// The truss of a chord end as its bending design leaves it.
struct ChordTruss {
    bool designed;    // false: no lever ratio the shear design can read
    bool forms_truss;  // false: the lever arm is below the least a truss of stirrups needs, and only
                       // the minimum stirrups stand (where V_Rd,c carries V_Ed)
    double d;         // effective depth (cm) the lever arm's rules read
    double x;         // depth of the compression zone (cm); 0 none; beyond h compressed all over
    double z;         // lever arm (cm)
    double A_sl;      // tension bars counted for ρ_l (cm²)
    double d_v;       // effective depth of V_Rd,c (cm): d, with the zone the forces ask (below)
};

// The mode of a chord end's bending design (N kN, M kNm as the record keeps them, the chord's depth
// cm): kDesignSymmetric, equal bars at both faces, for a compressed end whose force lies within the
// inner 35 % of the depth (e/h < 0.35); else kDesignTwoLayers, the bars its moment asks.
int Chord_End_Bending_Mode(double N, double M, double depth);

// The weight with which the symmetric design of a compressed chord end lowers the truss of its
// two-layer design (a lowering of ChordEnd): 1 at the symmetric limit e/h = 0.35, falling to 0
// at twice the limit, 0 outside this band and for a chord not in compression.
double Chord_Symmetric_Weight(double N, double M, double depth);

// One chord end: the chord (shape; section, the same in the section solver as its bending design
// set it up), the plane of the end's own bending design, the planes its truss is lowered towards
// with their weights (the symmetric design of a compressed end in the band above the symmetric
// limit, Chord_Symmetric_Weight; the planes of the chord's layouts within their band at this end,
// ChordBarLayout), and the chord's forces.
struct ChordEnd {
    const ChordSection *cs;       // material set and the switches of the shear design
    const ChordShape *shape;
    const SectionRecord *section;
    const DesignResult *design;
    ChordTrussLowering lowering[kChordLayoutsMax + 1];
    int lowerings;
    double N, M, V;               // kN, kNm
};

// The truss of the chord end (d, x, z, the bars of ρ_l), and *s filled as the shear design of the
// chord end reads it: the chord's geometry, material and switches as Fill_Shear_Section sets them,
// and in place of that function's rules for the plane the chord's truss (d, x/d, z/d, the bars of
// ρ_l, z as the limit of a chord compressed all over, the distance of the bar layers) and its forces
// N, M, V. Where the truss is not designed, *s holds the geometry only and is not to be designed.
// Where it forms no truss, the shear design of *s stands only where its minimum stirrups govern.
ChordTruss Chord_End_Truss(const ChordEnd &end, int code_flag, ShearSection *s);

// Designs one chord (forces in *c: N, M_l, M_r, V) at both opening edges for bending with axial
// force and for shear, working in *w, with the load factor of the section designs; the end with
// more stirrups governs (equal within 0.001: the smaller V_Rd,c, then the steeper strut). Each end
// is designed in its own mode (and with equal bars in both faces where that found none, or in the
// band above the symmetric limit); the chord's bars are the layout of the least steel within the
// largest reinforcement of a beam (Chord_Bar_Layout, c->layout), and a chord no layout keeps
// within it is refused with the least steel found in c->beyond. opening_need
// collects the length 1.5 z cot θ that each shear design's truss needs. 0 designed, 1 failed
// (areas and stirrups -1, the forces kept).
int Design_Chord_Ends(ChordWork *w, const ChordSection *cs, int code_flag, double factor,
                      const ChordShape &g, ChordResults *c, double *opening_need);
