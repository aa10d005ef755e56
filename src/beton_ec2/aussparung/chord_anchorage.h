// Anchorage lengths of the chord bars beside the opening: the bottom bars of the upper chord and
// the top bars of the lower chord continue beyond both opening edges by the anchorage length of
// EN 1992-1-1 8.4.4, shifted by the distance of the chord's bar layers and by the hanger stirrups.
#pragma once

#include <cstdio>

struct OpeningModel;

// Computes the required lengths beyond the left and right opening edge of both chords (cm) into the
// model (anchorage_required[chord][side]) for the chosen reinforcement; nothing when the
// reinforcement is not chosen. The derivation is written only with a stream, detail 1 or more and
// the print option "Zwischenergebnisse". A chord whose anchorage length cannot be computed (no bars
// provided in that face, no steel or concrete) gets -1 on both sides, never a length.
void Print_Anchorage_Lengths(OpeningModel *model, FILE *stream, int detail);
