// The longitudinal bars of a chord beside a web opening from the bending designs of its two ends:
// the layouts tried, the one the chord takes (the least steel within the largest reinforcement of
// a beam, EN 1992-1-1 9.2.1.1 (3)), and the least any of them needs where none keeps within it.
//
// Units: the solver's designs and section in m and m²; the layouts, the limit and the chord's
// concrete area in cm² as the chord record keeps them.
#pragma once

#include "beton_ec2/aussparung/chord_design.h"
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

// The bars a chord takes and, for each end, the plane of the design the layout takes there (its own
// design, its equal design, or the ultimate plane of the layout's bars along its forces) with the
// weight by which its truss passes from its own design's towards the lower of both: 1 where the
// layout needs clearly less steel than any that keeps the end's own design (2 % and 0.01 cm²), or
// no such layout keeps within the limit; falling to 0 where they need the same, so that the
// stirrups pass from one layout to the other without a step.
struct ChordBarLayout {
    int layout;                    // ChordLayout
    double A_top, A_bottom;        // cm²
    const DesignResult *plane[2];  // left and right end
    double lowered[2];             // 0 where the plane is the end's own design
    // The layers the chord's stiffness follows (cm²): the layout's, passing towards the mean of it
    // and the layout with the next least steel over the same band of 2 %, so that the effective
    // stiffness has no step where two layouts of nearly the same steel but other layers trade
    // places (a share of V iterated on the stiffnesses would find no share its bars give back).
    double stiffness_top, stiffness_bottom;
};

// Whether equal bars at end e could give a layout with less steel than the ends' own designs
// together (both found). Not where even the least area equal bars can have there (their tension at
// the steel's largest stress, EN 1992-1-1 3.2.7, balancing N and its moment with the concrete only
// compressed) gives every layout with them at least that steel: a tie whose force lies near the
// middle of its layers, or one beside an end that asks as much in its layers. ends[1 - e].equal is
// the other end's equal design where it is known; other_equal_possible, whether it may still come.
// Such an equal design is not worth the symmetric scan, which for a nearly centric tie walks every
// plane of its range without converging.
// Where the ends' own layers exceed the largest reinforcement (rule, A_c in cm² as for
// Chord_Bar_Layout) equal bars could always help: a layout with more steel may keep within it.
bool Chord_Equal_Could_Help(const SectionRecord *sec, const ChordEndBending ends[2], int e,
                            bool other_equal_possible, const MaxBeamReinforcement &rule, double A_c);

// Where the layouts of each end's own bars and of equal bars at either end or both all exceed
// the largest reinforcement of the rule and the limit holds each layer, a pair at the limit is
// tried as well: one layer at the limit, the other raised until both ends are carried (their
// ultimate planes along the forces at a load factor of at least 1, written into pair_planes).
// The chord takes the layout with the least steel of those within the limit; true. Where none
// keeps within it, false, and *beyond names the least steel any layout tried needs: the smallest
// larger layer under a limit of each layer, the smallest sum under a limit of both together.
// sec: the chord's section as the ends' designs set it up (read; the pair's planes are searched
// on it).
bool Chord_Bar_Layout(const SectionRecord *sec, const ChordEndBending ends[2],
                      const MaxBeamReinforcement &rule, double A_c, DesignResult pair_planes[2],
                      ChordBarLayout *out, ChordSteelBeyond *beyond);
