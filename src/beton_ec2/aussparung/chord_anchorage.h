// Anchorage lengths of the chord bars beside the opening: the bottom bars of the upper chord and
// the top bars of the lower chord continue beyond both opening edges by the anchorage length of
// EN 1992-1-1 8.4.4, shifted by the distance of the chord's bar layers and by the hanger stirrups.
// Chord_Anchorage_Lengths is the rule; Print_Anchorage_Lengths writes what it found.
#pragma once

#include <cstdio>

#include "mechanics/anchorage.h"

struct OpeningModel;

// What the rule found for one chord (lengths in cm).
struct ChordAnchorage {
    AnchorageDesign bars;  // the anchorage length of the chord's bars (EN 1992-1-1 8.4)
    double l_b;            // its design length, -1 when it cannot be computed
    double delta_d;        // distance of the chord's bar layers: the strut reaches the bars there
    double length[2];      // [side] required beyond that opening edge; -1 with l_b
};

// What the rule found for both chords.
struct AnchorageLengths {
    int computed;     // 0 without chosen reinforcement: nothing found
    int strut_angle;  // the strut-angle option the lengths take (0: cot θ = 2, else cot θ = 1)
    double d_b[2];    // [side] the hanger term: side cover, half the group's width, half a hanger bar
    ChordAnchorage chord[2];
};

// The required lengths beyond the left and right opening edge of both chords for the chosen
// reinforcement. A chord whose anchorage length cannot be computed (no bars provided in that
// face, no steel or concrete) gets -1 on both sides, never a length.
AnchorageLengths Chord_Anchorage_Lengths(const OpeningModel *model);

// The rule's lengths kept in the model (anchorage_required[chord][side]), where the checks and the
// sheet compare them with the lengths given; nothing without chosen reinforcement. Answers what the
// rule found.
AnchorageLengths Set_Anchorage_Lengths(OpeningModel *model);

// The derivation of the lengths found: written only with a stream, detail 1 or more and the print
// option "Zwischenergebnisse" of the model.
void Print_Anchorage_Lengths(const OpeningModel *model, const AnchorageLengths &lengths, FILE *stream,
                             int detail);

// Whether Print_Anchorage_Lengths writes the derivation at that detail.
bool Anchorage_Derivation_Printed(const OpeningModel *model, int detail);

// What a chord's required lengths follow from, in two lines beside their checks (lines of the
// checks' tab stops): l_b,rqd with its bond condition, the factors α, l_b,min and l_bd, and the
// shift by the bar layers' distance and the hanger terms. Nothing for a chord without length.
void Print_Anchorage_Summary(FILE *stream, const AnchorageLengths &lengths, int chord);
