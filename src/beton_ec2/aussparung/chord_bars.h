// The longitudinal bars of a chord beside a web opening from the bending designs of its two ends:
// the layouts tried, the one the chord takes (the least steel within the largest reinforcement of
// a beam, EN 1992-1-1 9.2.1.1 (3)), and the least any of them needs where none keeps within it.
//
// Units: the solver's designs and section in m and m²; the layouts, the limit and the chord's
// concrete area in cm² as the chord record keeps them.
#pragma once

#include "beton_ec2/aussparung/chord_records.h"
#include "material/detailing.h"
#include "mechanics/design_result.h"
#include "mechanics/section.h"

// The bending designs of one chord end under its forces N (kN) and M (kNm): the design in the
// end's own mode (Chord_End_Bending_Mode) and the design with equal bars in both faces as a layout
// of the chord, the same record where the end's own mode is the symmetric one; null where the
// solver found none (or the equal design is no layout). symmetric is the end's symmetric design
// where the solver converged on it, which lowers the truss of an end in the band above the
// symmetric limit (Chord_Symmetric_Weight), whether or not it is a layout.
struct ChordEndBending {
    const DesignResult *own;
    const DesignResult *equal;
    const DesignResult *symmetric;
    double N, M;
};

// A plane towards which the truss of a chord end is lowered, with the weight of the lowering: 1
// takes each of d, z and the bars of ρ_l as the smaller of the end's own design's and the plane's,
// 0 leaves the own design's (Chord_End_Truss).
struct ChordTrussLowering {
    const DesignResult *plane;
    double weight;
};

// How many layouts a chord weighs: each end's own designs, equal layers at both ends or at either,
// and the pair of least steel.
constexpr int kChordLayoutsMax = 5;

// The bars a chord takes, the plane the layout takes at each end (its own design, its equal design,
// or the ultimate plane of the layout's bars along the end's forces), and the planes its truss is
// lowered towards. The layouts within the limit are ranked by their steel, each beyond the first
// in the order of preference (each end's own designs, the pair of least steel, equal layers at both
// ends, at the left, at the right end) counted 0.1 % higher a place: the chord takes the first, and
// of layouts within about as much steel the preferred one, so that neither the bars nor the list's
// remark alternate where two layouts need the same within the solver's round-off. Every layout
// within the band of 2 % of the one taken lowers each end's truss towards its plane there with the
// weight of the band (Chord_Layout_Band_Weight), 1 for the layout taken, falling to 0 at 2 % more
// steel, so that the stirrups pass from one layout to the next without a step where they trade
// places; a layout that keeps an end's own design there lowers nothing, and the pair lowers it in
// the measure in which it holds less than that design in a layer (fully from 2 % less on).
struct ChordBarLayout {
    int layout;                    // ChordLayout
    double A_top, A_bottom;        // cm²
    const DesignResult *plane[2];  // left and right end
    ChordTrussLowering lowering[2][kChordLayoutsMax];
    int lowerings[2];
    // The layers the chord's stiffness follows (cm²): the mean of those of the layouts within the
    // band, each by its weight, so that the effective stiffness has no step where two layouts of
    // nearly the same steel but other layers trade places (a share of V iterated on the
    // stiffnesses would find no share its bars give back).
    double stiffness_top, stiffness_bottom;
};

// The weight of a layout of the steel T' (ranked: its steel raised by its place in the order of
// preference) beside the least T'_min of the layouts within the limit: 1 at T'_min, falling to 0
// at 2 % (and a hundredth of a cm²) more. Steels in m² or cm² alike, floor in the same unit.
double Chord_Layout_Band_Weight(double ranked, double least_ranked, double floor);

// The layouts of the chord's bars from the designs of its ends (each end its own, equal layers at
// both ends or at either where an end has an equal design) and the pair of least steel that
// carries both ends (Chord_Least_Pairs, chord_pair.h; not searched where one end's own design with
// bars in one layer holds the other's, the least of that end alone): under a limit of each layer
// the least sum with each layer within it, named as a pair at the limit where one layer stands at
// it. The chord takes the first within the limit by
// the ranked steel (ChordBarLayout); true. Where none keeps within it, false, and *beyond names the
// least steel found as the rule measures it: the smallest larger layer under a limit of each layer,
// the smallest sum under a limit of both together. sec: the chord's section as the ends' designs
// set it up (read; the pair is searched on it). pair_planes: storage for the pair's planes.
bool Chord_Bar_Layout(const SectionRecord *sec, const ChordEndBending ends[2],
                      const MaxBeamReinforcement &rule, double A_c, DesignResult pair_planes[2],
                      ChordBarLayout *out, ChordSteelBeyond *beyond);
