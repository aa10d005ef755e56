// The truss of a chord end beside a web opening: from the strain plane of the chord end's bending
// design, the effective depth d, the lever arm z and the tension bars of ρ_l that its shear design
// reads (EN 1992-1-1 6.2.2, 6.2.3), each passing without a step from one strain state of the chord to
// the next; the shear record of a section designed for bending; and the design of one chord at both
// opening edges for bending with axial force and for shear.
//
// Units: the chord's geometry in cm, its forces in kN and kNm as the ChordSection keeps them; the
// section solver's planes in m and m² (converted where they are read).
#pragma once

#include "beton_ec2/aussparung/chord_design.h"
#include "beton_ec2/aussparung/chord_geometry.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"
#include "mechanics/shear_record.h"

struct MaterialSet;

// DIN 1045 (7.88) 17.2.2, the older code's global safety factor of bending with axial force: 1.75
// where the tension bars are stretched to 3 ‰ or more, rising to 2.1 where they are not stretched
// (a failure without warning).
constexpr double kOlderCodeGlobalFactor = 1.75;
// The largest load factor a design state has (the older code's 2.1 above). A bending design that
// reports more has not found its plane at the design state: a section that needs no bars returns
// the ultimate plane along the load's eccentricity with the factor it reaches there. Its plane then
// gives no lever arm, and the shear design takes 0.9 d (EN 1992-1-1 6.2.3 (1)).
constexpr double kPlaneLoadFactor = 2.1;

// The truss of a chord end as its bending design leaves it.
struct ChordTruss {
    bool designed;    // false: the lever arm is not positive, the chord has no truss
    double d;         // effective depth (cm)
    double x;         // depth of the compression zone (cm); 0 none; beyond h compressed all over
    double z;         // lever arm (cm)
    double A_sl;      // tension bars counted for ρ_l (cm²)
};

// The mode of a chord end's bending design (N kN, M kNm as the record keeps them, the chord's depth
// cm): kDesignSymmetric, equal bars at both faces, for a compressed end whose force lies within the
// inner 35 % of the depth (e/h < 0.35); else kDesignTwoLayers, the bars its moment asks.
int Chord_End_Bending_Mode(double N, double M, double depth);

// The weight with which the symmetric design of a compressed chord end lowers the truss of its
// two-layer design (ChordEnd::symmetric_weight): 1 at the symmetric limit e/h = 0.35, falling to 0
// at twice the limit, 0 outside this band and for a chord not in compression.
double Chord_Symmetric_Weight(double N, double M, double depth);

// One chord end: the chord (shape; section, the same in the section solver as its bending design
// set it up), the plane of that design, and the chord's forces. A compressed chord end whose
// eccentricity lies in the band above the symmetric limit also has the plane of its symmetric design
// and the weight with which that lowers the truss (1 at the limit, 0 at the band's end); otherwise
// symmetric is null.
struct ChordEnd {
    const ChordSection *cs;       // material set and the switches of the shear design
    const ChordShape *shape;
    const SectionRecord *section;
    const DesignResult *plane;
    const DesignResult *symmetric;
    double symmetric_weight;
    double N, M, V;               // kN, kNm
};

// The truss of the chord end (d, x, z, the bars of ρ_l), and *s filled as the shear design of the
// chord end reads it: the chord's geometry, material and switches as Fill_Shear_Section sets them,
// and in place of that function's rules for the plane the chord's truss (d, x/d, z/d, the bars of
// ρ_l, z as the limit of a chord compressed all over, the distance of the bar layers) and its forces
// N, M, V. Where the truss is not designed, *s holds the geometry only and is not to be designed.
ChordTruss Chord_End_Truss(const ChordEnd &end, int code_flag, ShearSection *s);

// Designs one chord (forces in *c: N, M_l, M_r, V) at both opening edges for bending with axial
// force and for shear, working in *w, with the load factor of the section designs; the end with
// more stirrups (or, equal within 0.001, the steeper strut) governs. opening_need collects the
// length 1.5 z cot θ that each shear design's truss needs. 0 designed, 1 failed (areas and stirrups
// -1, the forces kept).
int Design_Chord_Ends(ChordWork *w, const ChordSection *cs, int code_flag, double factor,
                      const ChordShape &g, ChordResults *c, double *opening_need);
