// The pair of bar layers of least steel that carries both ends of a chord beside a web opening: for
// a top layer, the least bottom layer with which the ultimate strain planes of both ends along their
// forces (N, M) reach a load factor of at least 1 (EN 1992-1-1 6.1: the resistance of the section
// with these bars bounded by the strain limits of Figure 6.1), and the top layer of least sum.
//
// The resistance of a chord with layers A_top, A_bottom is bounded by the resultants of its
// ultimate strain planes, each the concrete's force and moment and each layer's per unit area:
// R(p) = C(p) + A_top S_top(p) + A_bottom S_bottom(p), linear in the areas. So the pairs with which
// an end's forces P lie on that boundary are, plane by plane, the solution of two linear equations
// R(p) = P: a curve in the plane of the two areas that bounds the pairs carrying the end. Whether a
// larger layer enters or leaves the carrying pairs there follows from the direction in which that
// layer moves the boundary past P. A chord compressed deeply is carried by more bars in one layer
// only up to a point (they move the plastic centroid away from the force): carrying is no
// monotone property of one layer, and the pairs that carry are read from the curve, not bisected.
//
// Units: the solver's section in m, its forces in kN and kNm about z_ref; areas m².
#pragma once

#include "mechanics/design_result.h"
#include "mechanics/section.h"

// The forces of the chord's two ends (kN, kNm about the section's z_ref), and whether the concrete
// alone carries each (1: its design needs no bars, 0: it needs bars, -1: not known, read off the
// boundary).
struct ChordEndForces {
    double N[2], M[2];
    int bare[2];
};

struct ChordPair {
    double top, bottom;  // m²
};

// The pairs a search finds; a pair that was not found has both areas -1.
struct ChordPairSearch {
    ChordPair least_sum;     // least top + bottom with each layer within layer_limit
    ChordPair least_larger;  // least larger layer of the two, whatever the limit
    // The end at which least_sum meets the boundary (-1: none found there), and its ultimate plane
    // along that end's forces as the record of a design with those bars.
    int bound_end;
    DesignResult bound_plane;
};

// The least pairs that carry both ends at the load factor kChordPairFactor. layer_limit (m²) bounds
// each layer of least_sum (0: no bound); top_bound (m²) is the largest top layer scanned (a layout
// already known needs no more steel than it). The scan reads the boundary as the polygon of its
// planes, about its least on planes eight times as close, where the crossings of the polygon lie
// within a ten-thousandth of the boundary's (it lies within the boundary: its pairs need the steel
// the boundary's own planes need or a trifle more); where an end's curve turns along a line of one
// layer, the least stays on the loop's polygon, within a few parts in a thousand of the boundary.
// least_larger is searched only with want_larger.
// The section is the chord's as Set_Section_Shape set it up (two bar layers, no further bars with
// area). False where the section gives no boundary to search (no height, no bars' strain range).
bool Chord_Least_Pairs(const SectionRecord *sec, const ChordEndForces &ends, double layer_limit,
                       double top_bound, bool want_larger, ChordPairSearch *out);

// The ultimate strain plane along the forces (N, M) of the section with the layers top, bottom as
// the record of a design with these bars at the load factor it reaches (safety_factor, within a
// ten-thousandth of the factor at which the ray meets the boundary); false where the forces lie on
// no boundary plane's ray (none carried).
bool Chord_Pair_Plane(const SectionRecord *sec, double top, double bottom, double N, double M,
                      DesignResult *plane);

// The load factor the pairs of a search reach at the end that bounds them (the polygon of the
// closer planes meets the boundary within a ten-thousandth, on its inner side). No margin: near a force whose ray runs
// almost along the boundary a margin of 0.05 % of the load asked 2.5 % more bars (a 45 × 17 chord
// under +62.6 kN and ±119.5 kNm needed a top layer of 29.98 cm² at the factor 1 and 30.73 at
// 1.0005).
constexpr double kChordPairFactor = 1.0;
